// SPDX-License-Identifier: MIT
#pragma once
// The desktop's scale for the window backend: how many screen pixels stand
// for one pixel of a 96 dpi layout. Pure functions, so the rules can be
// tested without a display.
#include <string>

// The scale from the three places a desktop states it, each nullptr when
// absent: VARDOMEX_SCALE (a number from 1 to 4, taken as it is, a number
// outside clamped into that range), else the Xft.dpi resource divided by
// 96 and rounded to the nearest quarter, else GDK_SCALE. A value that is
// not a positive number is passed over. The result lies in [1, 4].
double DesktopScale(const char* vardomexScale, const char* xftDpi, const char* gdkScale);

// The value of the Xft.dpi resource in an X resource string (what
// XResourceManagerString gives), matched as Xlib matches resources; empty
// when absent.
std::string XftDpiResource(const char* resources);

// The scale the window backend draws at, set once when it opens the
// display; 1 until then.
void SetUiScale(double scale);
double UiScale();
// A length of the 96 dpi layout in pixels at the scale, never below 1 for a
// positive length.
int Scaled(int pixels);
