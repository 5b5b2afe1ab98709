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
int PixelSizeOfPoints(int points, double scale);
// The pixel size of a dialog's font; a control takes its dialog's.
Fl_Fontsize FontSizeOf(HWND dialog);
// Height of a menu bar for a font of fontSize pixels.
int MenuBarHeight(int fontSize);

// Windows 3.x colours of the 3-D look.
Fl_Color HighlightColour();  // selected list items
Fl_Color WindowColour();     // face of edits and lists

// Text as FLTK shows it: UTF-8; bytes that are not UTF-8 are taken as
// Latin-1.
std::string DisplayText(const std::string& text);

// An icon's pixels as RGBA bytes, row by row, for Fl_RGB_Image.
std::vector<unsigned char> IconBytes(const IconTemplate& icon);
// The icon as an image at the scale (scale.h); the caller owns it.
class Fl_RGB_Image;
Fl_RGB_Image* ScaledIcon(const IconTemplate& icon);
// The dotted focus frame inside x, y, w, h, its line as thick as the scale.
void DrawFocusFrame(int x, int y, int w, int h);
// At a scale above 1, FLTK's bevelled and bordered boxes and its scroll
// bars are replaced by ones as many times thicker.
void ScaleBoxes();
