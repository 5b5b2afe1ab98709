// SPDX-License-Identifier: MIT
// The desktop's scale (see scale.h).
#include "platform/fltk/scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double MinScale = 1.0, MaxScale = 4.0;

// A whole text read as a positive finite number; false for anything else.
bool ReadPositive(const char* text, double& value) {
  if (text == nullptr) return false;
  while (*text == ' ' || *text == '\t') ++text;
  if (*text == '\0') return false;
  char* end = nullptr;
  value = std::strtod(text, &end);
  while (*end == ' ' || *end == '\t') ++end;
  // Trailing text makes the whole value invalid, so "1.5x" is refused. strtod also reads "inf" and
  // "nan", which isfinite keeps out.
  return *end == '\0' && std::isfinite(value) && value > 0;
}

double Bounded(double scale) { return std::clamp(scale, MinScale, MaxScale); }

}  // namespace

double DesktopScale(const char* vardomexScale, const char* xftDpi, const char* gdkScale) {
  double value = 0;
  // A positive number outside the range still settles the scale: "0.5" gives 1 and the other two
  // sources are not asked.
  if (ReadPositive(vardomexScale, value)) return Bounded(value);
  // 120 dpi gives 120 / 96 * 4 = 5 quarters, a scale of 1.25; 100 dpi gives 4.17, rounded to 4
  // quarters, a scale of 1.
  if (ReadPositive(xftDpi, value)) return Bounded(std::round(value / 96.0 * 4.0) / 4.0);
  if (ReadPositive(gdkScale, value)) return Bounded(value);
  return MinScale;
}

namespace {
double CurrentScale = 1.0;
}

void SetUiScale(double scale) { CurrentScale = Bounded(scale); }
double UiScale() { return CurrentScale; }

Pixels UiPixels() { return Pixels{CurrentScale}; }

int Pixels::operator()(int length) const {
  int scaled = static_cast<int>(std::lround(length * Scale));
  return length > 0 ? std::max(1, scaled) : scaled;
}

int Pixels::Round(double length) const { return static_cast<int>(std::lround(length * Scale)); }
int Pixels::Points(int points) const { return static_cast<int>(std::lround(points * 96.0 * Scale / 72.0)); }
// 10 points at scale 1 are 13.33 pixels: 14 here, 13 from Points.
int Pixels::PointsUp(int points) const { return static_cast<int>(std::ceil(points * 96.0 * Scale / 72.0)); }
