// SPDX-License-Identifier: MIT
// Fonts, colours and display text of the FLTK backend.
#include "platform/fltk/look.h"

#include <FL/Fl.H>
#include <FL/fl_utf8.h>

int PixelSizeOfPoints(int points) { return (points * 96 + 36) / 72; }

Fl_Fontsize FontSizeOf(HWND dialog) {
  if (dialog != nullptr && dialog->Kind == WindowKind::Control) dialog = dialog->Owner;
  int points = dialog != nullptr && dialog->Template != nullptr ? dialog->Template->PointSize : 8;
  return PixelSizeOfPoints(points);
}

int MenuBarHeight(int fontSize) { return fontSize + 9; }

Fl_Color HighlightColour() { return fl_rgb_color(0, 0, 128); }
Fl_Color WindowColour() { return FL_WHITE; }

std::string DisplayText(const std::string& text) {
  if (fl_utf8test(text.c_str(), static_cast<unsigned>(text.size())) != 0) return text;
  std::string out(text.size() * 2 + 1, '\0');
  unsigned n = fl_utf8froma(&out[0], static_cast<unsigned>(out.size()), text.c_str(), static_cast<unsigned>(text.size()));
  out.resize(n);
  return out;
}

std::vector<unsigned char> IconBytes(const IconTemplate& icon) {
  std::vector<unsigned char> rgba(static_cast<size_t>(icon.Width) * icon.Height * 4);
  for (int i = 0; i < icon.Width * icon.Height; ++i) {
    uint32_t p = icon.Pixels[i];
    rgba[i * 4 + 0] = static_cast<unsigned char>(p >> 16);
    rgba[i * 4 + 1] = static_cast<unsigned char>(p >> 8);
    rgba[i * 4 + 2] = static_cast<unsigned char>(p);
    rgba[i * 4 + 3] = static_cast<unsigned char>(p >> 24);
  }
  return rgba;
}
