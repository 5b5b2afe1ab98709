// SPDX-License-Identifier: MIT
#pragma once
// The look every window of the FLTK backend shares: the dialog font, the
// colours of the 3-D look, and text as FLTK shows it. Only this folder
// includes FLTK.
#include <FL/Enumerations.H>

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/fltk/scale.h"

// The font every dialog draws with: sans-serif at the pixel size nearest to
// the template's point size on a 96 dpi screen, times the scale.
constexpr Fl_Font DialogFace = FL_HELVETICA;
int PixelSizeOfPoints(int points);
// The pixel size of a dialog's font; a control takes its dialog's.
Fl_Fontsize FontSizeOf(HWND dialog);
// Height of a menu bar for a font of fontSize pixels.
int MenuBarHeight(int fontSize);

// The lengths the controls of every dialog draw with, given at 96 dpi;
// Look() has them at the scale.
struct LookMetrics {
  int Line = 1;          // a border, a bevel's ring, the focus frame's line
  int ScrollBar = 16;    // a scroll bar's width
  int MenuBarPad = 9;    // a menu bar's height beyond its font
  int RadioMark = 12;    // a radio button's circle
  int LabelGap = 4;      // from a mark to its text
  int FocusMargin = 2;   // the focus frame around a button's text
  int GroupClear = 6;    // where a group box's line opens for its title
  int GroupText = 8;     // where the title starts
  int GroupPad = 4;      // the opening beyond the title's width
  int ComboPad = 8;      // a closed drop-down list's height beyond its font
  // A closed drop-down list's parts.
  int DropButton = 17;   // the arrow button's width
  int DropInset = 2;     // the button inside the field's edge, the text inside its band
  int DropInsets = 4;    // both edges' insets of the button
  int DropText = 3;      // the selected text's band inside the field
  int DropTextCut = 6;   // the band's height less than the field's
  int DropTextEnd = 7;   // the band's end before the button
  int DropArrow = 4;     // half the arrow's width
  int DropArrowHalf = 2; // half its height
};
const LookMetrics& Look();

// Windows 3.x colours of the 3-D look.
Fl_Color HighlightColour();  // selected list items
Fl_Color WindowColour();     // face of edits and lists

// Text as FLTK shows it: UTF-8; bytes that are not UTF-8 are taken as
// Latin-1.
std::string DisplayText(const std::string& text);

// Text in room pixels measured by width: the whole text when it fits, else
// as many of its characters as fit beside an ellipsis, kept from its end
// (keepEnd) or from its start; the ellipsis alone when none fits.
std::string TextThatFits(const std::string& text, int room, int (*width)(const std::string&), bool keepEnd);

// An icon's pixels as RGBA bytes, row by row, for Fl_RGB_Image.
std::vector<unsigned char> IconBytes(const IconTemplate& icon);
// The icon as an image at the scale (scale.h); the caller owns it.
class Fl_RGB_Image;
Fl_RGB_Image* ScaledIcon(const IconTemplate& icon);
// The icon as an image size pixels square.
Fl_RGB_Image* IconAtSize(const IconTemplate& icon, int size);
// The dotted focus frame inside x, y, w, h, its line as thick as the scale.
void DrawFocusFrame(int x, int y, int w, int h);
// At a scale above 1, FLTK's bevelled and bordered boxes and its scroll
// bars are replaced by ones as many times thicker.
void ScaleBoxes();
