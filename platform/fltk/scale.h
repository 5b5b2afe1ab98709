// SPDX-License-Identifier: MIT
#pragma once
// The desktop's scale for the window backend: how many screen pixels stand
// for one pixel of a 96 dpi layout. Pure functions, so the rules can be
// tested without a display.
#include <cstring>
#include <type_traits>

// The scale from the three places a desktop states it, each nullptr when
// absent: VARDOMEX_SCALE (a number from 1 to 4, taken as it is, a number
// outside clamped into that range), else the Xft.dpi resource divided by
// 96 and rounded to the nearest quarter, else GDK_SCALE. A value that is
// not a positive number is passed over. The result lies in [1, 4].
double DesktopScale(const char* vardomexScale, const char* xftDpi, const char* gdkScale);

// The scale the window backend draws at, set once when it opens the
// display; 1 until then.
void SetUiScale(double scale);
double UiScale();

// Lengths of a 96 dpi layout in pixels at a scale. Each hand-built window,
// and the look the controls share, makes one record of its lengths from
// this once, so that its layout's numbers stand together in one place.
struct Pixels {
  double Scale = 1.0;
  // A length; never below 1 for a positive one.
  int operator()(int length) const;
  // A measure of the 96 dpi layout that is not whole (a font's average
  // character width), to the nearest pixel.
  int Round(double length) const;
  // The pixel size of a font of that many points on a 96 dpi screen, to
  // the nearest pixel, and taken up to the next whole pixel.
  int Points(int points) const;
  int PointsUp(int points) const;
  // A record made of int lengths only, each of them at the scale.
  template <class Lengths>
  Lengths Record(Lengths lengths) const {
    static_assert(std::is_trivially_copyable_v<Lengths> && sizeof(Lengths) % sizeof(int) == 0,
                  "a record of int lengths");
    int each[sizeof(Lengths) / sizeof(int)];
    std::memcpy(each, &lengths, sizeof lengths);
    for (int& length : each) length = (*this)(length);
    std::memcpy(&lengths, each, sizeof lengths);
    return lengths;
  }
};
// At the scale the backend draws at.
Pixels UiPixels();
