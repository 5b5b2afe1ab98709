// SPDX-License-Identifier: MIT
// Fonts, colours and display text of the FLTK backend.
#include "platform/fltk/look.h"

#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/fl_draw.H>
#include <FL/fl_utf8.h>

#include <cmath>

#include "platform/fltk/scale.h"

// Turns the UI scale into the lengths, fonts, boxes and icons that widgets draw with, and fits
// text to the room it has. Look() holds one shared record of lengths for the current scale, which
// the bevels, the focus frame and the menu bar height read. ScaleBoxes hands the bevel functions
// to FLTK, which then calls them whenever a widget draws a replaced box type. The text helpers
// stand apart: DisplayText makes a string valid UTF-8, and TextThatFits shortens such a string
// with the caller's own measure.
int PixelSizeOfPoints(int points) { return UiPixels().Points(points); }

const LookMetrics& Look() {
  static LookMetrics look{};
  static double madeAt = 0;
  // The record is remade when the scale differs from the one it was made at. Callers hold a
  // reference to the same static object, so the values they see through it change with the scale.
  if (madeAt != UiScale()) {
    look = UiPixels().Record(LookMetrics{});
    madeAt = UiScale();
  }
  return look;
}

Fl_Fontsize FontSizeOf(HWND dialog) {
  if (dialog != nullptr && dialog->Kind == WindowKind::Control) dialog = dialog->Owner;
  // With no dialog or no template the size falls back to 8 points.
  int points = dialog != nullptr && dialog->Template != nullptr ? dialog->Template->PointSize : 8;
  return PixelSizeOfPoints(points);
}

int MenuBarHeight(int fontSize) { return fontSize + Look().MenuBarPad; }

namespace {

// The bevels of the 3-D look, each ring of grey levels (fl_frame's letters:
// top, left, bottom, right) as many pixels thick as the scale asks.
std::string Rings(const char* rings) {
  std::string out;
  int thickness = Look().Line;
  // A ring is four letters, so the string's length must be a multiple of four or the step would
  // jump over its end. At thickness 2, "WWAAUUNN" becomes "WWAAWWAAUUNNUUNN".
  for (const char* ring = rings; *ring != '\0'; ring += 4)
    for (int i = 0; i < thickness; ++i) out.append(ring, 4);
  return out;
}

void Bevel(const char* rings, int x, int y, int w, int h, Fl_Color fill, bool filled) {
  std::string frame = Rings(rings);
  fl_frame(frame.c_str(), x, y, w, h);
  if (!filled) return;
  // Four letters draw one ring a pixel thick, so 16 letters make a border of 4 pixels, and the
  // fill starts inside it.
  int inset = static_cast<int>(frame.size() / 4);
  fl_color(fill);
  fl_rectf(x + inset, y + inset, w - 2 * inset, h - 2 * inset);
}

const char* const Raised = "WWAAUUNN";
const char* const Sunken = "NNWWAARR";
const char* const Engraved = "NNWWWWNN";

void UpBox(int x, int y, int w, int h, Fl_Color c) { Bevel(Raised, x, y, w, h, c, true); }
void UpFrame(int x, int y, int w, int h, Fl_Color c) { Bevel(Raised, x, y, w, h, c, false); }
void DownBox(int x, int y, int w, int h, Fl_Color c) { Bevel(Sunken, x, y, w, h, c, true); }
void DownFrame(int x, int y, int w, int h, Fl_Color c) { Bevel(Sunken, x, y, w, h, c, false); }
void EngravedFrame(int x, int y, int w, int h, Fl_Color c) { Bevel(Engraved, x, y, w, h, c, false); }
void EngravedBox(int x, int y, int w, int h, Fl_Color c) { Bevel(Engraved, x, y, w, h, c, true); }
void BorderBox(int x, int y, int w, int h, Fl_Color c) { Bevel("AAAA", x, y, w, h, c, true); }
void BorderFrame(int x, int y, int w, int h, Fl_Color c) { Bevel("AAAA", x, y, w, h, c, false); }

}  // namespace

void ScaleBoxes() {
  if (UiScale() == 1.0) return;  // FLTK's own boxes are the look at scale 1
  int t = Look().Line;
  // The last four numbers are the border's left and top offsets and its total width and height.
  // They must match the rings drawn: two rings of t pixels on each side here, one ring for the
  // plain borders below.
  Fl::set_boxtype(FL_UP_BOX, UpBox, 2 * t, 2 * t, 4 * t, 4 * t);
  Fl::set_boxtype(FL_UP_FRAME, UpFrame, 2 * t, 2 * t, 4 * t, 4 * t);
  Fl::set_boxtype(FL_DOWN_BOX, DownBox, 2 * t, 2 * t, 4 * t, 4 * t);
  Fl::set_boxtype(FL_DOWN_FRAME, DownFrame, 2 * t, 2 * t, 4 * t, 4 * t);
  Fl::set_boxtype(FL_THIN_UP_BOX, UpBox, 2 * t, 2 * t, 4 * t, 4 * t);
  Fl::set_boxtype(FL_THIN_DOWN_BOX, DownBox, 2 * t, 2 * t, 4 * t, 4 * t);
  Fl::set_boxtype(FL_ENGRAVED_FRAME, EngravedFrame, 2 * t, 2 * t, 4 * t, 4 * t);
  Fl::set_boxtype(FL_ENGRAVED_BOX, EngravedBox, 2 * t, 2 * t, 4 * t, 4 * t);
  Fl::set_boxtype(FL_BORDER_BOX, BorderBox, t, t, 2 * t, 2 * t);
  Fl::set_boxtype(FL_BORDER_FRAME, BorderFrame, t, t, 2 * t, 2 * t);
  Fl::scrollbar_size(Look().ScrollBar);
}

void DrawFocusFrame(int x, int y, int w, int h) {
  int t = Look().Line;
  fl_color(FL_BLACK);
  fl_line_style(FL_DOT, t);
  // A line of width t is drawn centred on its path.
  int inset = t / 2;
  fl_rect(x + inset, y + inset, w - 2 * inset, h - 2 * inset);
  // The line style is global in FLTK, so it is reset or later lines would come out dotted.
  fl_line_style(0);
}

Fl_RGB_Image* ScaledIcon(const IconTemplate& icon) {
  std::vector<unsigned char> rgba = IconBytes(icon);
  // The image only points at the bytes in rgba; copy() gives the result its own data, so it
  // outlives both locals.
  Fl_RGB_Image image(rgba.data(), icon.Width, icon.Height, 4);
  Pixels px = UiPixels();
  return static_cast<Fl_RGB_Image*>(image.copy(px(icon.Width), px(icon.Height)));
}

Fl_RGB_Image* IconAtSize(const IconTemplate& icon, int size) {
  std::vector<unsigned char> rgba = IconBytes(icon);
  Fl_RGB_Image image(rgba.data(), icon.Width, icon.Height, 4);
  return static_cast<Fl_RGB_Image*>(image.copy(size, size));
}

std::string TextThatFits(const std::string& text, int room, int (*width)(const std::string&), bool keepEnd) {
  if (width(text) <= room) return text;
  static const std::string ellipsis = "\xE2\x80\xA6";
  std::vector<size_t> cuts;  // where characters start, after the first
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so no cut splits one.
  for (size_t i = 1; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) cuts.push_back(i);
  size_t n = cuts.size();
  // Shorter as kept grows; kept(n) is the ellipsis alone.
  auto kept = [&](size_t k) {
    if (k == n) return ellipsis;
    // For "abcd" the cuts are 1, 2, 3: kept(0) is "abc…" and kept(2) "a…", or "…bcd" and "…d" with
    // keepEnd.
    return keepEnd ? ellipsis + text.substr(cuts[k]) : text.substr(0, cuts[n - 1 - k]) + ellipsis;
  };
  size_t low = 0, high = n;  // the first that fits, found by halving
  while (low < high) {
    size_t middle = (low + high) / 2;
    if (width(kept(middle)) <= room) high = middle;
    else low = middle + 1;
  }
  // The search never measures kept(n), so the ellipsis alone comes back even when it is wider than
  // the room.
  return kept(high);
}

Fl_Color HighlightColour() { return fl_rgb_color(0, 0, 128); }
Fl_Color WindowColour() { return FL_WHITE; }

std::string DisplayText(const std::string& text) {
  if (fl_utf8test(text.c_str(), static_cast<unsigned>(text.size())) != 0) return text;
  // A Latin-1 byte takes at most two bytes in UTF-8, and one more is for the terminator; n leaves
  // that out.
  std::string out(text.size() * 2 + 1, '\0');
  unsigned n = fl_utf8froma(&out[0], static_cast<unsigned>(out.size()), text.c_str(), static_cast<unsigned>(text.size()));
  out.resize(n);
  return out;
}

std::vector<unsigned char> IconBytes(const IconTemplate& icon) {
  std::vector<unsigned char> rgba(static_cast<size_t>(icon.Width) * icon.Height * 4);
  for (int i = 0; i < icon.Width * icon.Height; ++i) {
    // The top byte is alpha, then red, green and blue: 0x80FF0000 becomes FF 00 00 80.
    uint32_t p = icon.Pixels[i];
    rgba[i * 4 + 0] = static_cast<unsigned char>(p >> 16);
    rgba[i * 4 + 1] = static_cast<unsigned char>(p >> 8);
    rgba[i * 4 + 2] = static_cast<unsigned char>(p);
    rgba[i * 4 + 3] = static_cast<unsigned char>(p >> 24);
  }
  return rgba;
}
