// SPDX-License-Identifier: MIT
// The desktop's scale (see scale.h).
#include "platform/fltk/scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <X11/Xlib.h>
#include <X11/Xresource.h>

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
  // The number must be the whole text, so "1.5x" fails; text without a number leaves end at its
  // start and fails too. strtod also reads "inf" and "nan", which isfinite turns away.
  return *end == '\0' && std::isfinite(value) && value > 0;
}

double Bounded(double scale) { return std::clamp(scale, MinScale, MaxScale); }

}  // namespace

double DesktopScale(const char* vardomexScale, const char* xftDpi, const char* gdkScale) {
  double value = 0;
  if (ReadPositive(vardomexScale, value)) return Bounded(value);
  // 120 dpi gives 1.25; 110 gives 1.146, rounded to 1.25; 72 gives 0.75, raised to 1.
  if (ReadPositive(xftDpi, value)) return Bounded(std::round(value / 96.0 * 4.0) / 4.0);
  if (ReadPositive(gdkScale, value)) return Bounded(value);
  return MinScale;
}

std::string XftDpiResource(const char* resources) {
  if (resources == nullptr) return std::string();
  XrmInitialize();
  XrmDatabase database = XrmGetStringDatabase(resources);
  if (database == nullptr) return std::string();
  char* type = nullptr;
  XrmValue value{};
  std::string dpi;
  // The size of a string resource includes its closing zero, which is left off. The value lies in
  // the database's memory, so it is copied before the database is destroyed.
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr)
    dpi.assign(value.addr, value.size > 0 ? value.size - 1 : 0);
  XrmDestroyDatabase(database);
  return dpi;
}

namespace {
double CurrentScale = 1.0;
}

void SetUiScale(double scale) { CurrentScale = Bounded(scale); }
double UiScale() { return CurrentScale; }

int Scaled(int pixels) {
  // At scale 1.25 a length of 7 is 8.75 and becomes 9.
  int scaled = static_cast<int>(std::lround(pixels * CurrentScale));
  return pixels > 0 ? std::max(1, scaled) : scaled;
}
