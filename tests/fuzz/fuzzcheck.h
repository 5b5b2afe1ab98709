#pragma once
// What the fuzz targets share: a failed property prints what failed and
// aborts, so libFuzzer keeps the input as a crash.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "numbers/scaledreal.h"

#define FUZZ_CHECK(condition)                                                    \
  do {                                                                           \
    if (!(condition)) {                                                          \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                              \
    }                                                                            \
  } while (0)

// a and b, both normalised, agree to within tolerance relative to a.
inline bool ScaledClose(const ScaledReal& a, const ScaledReal& b, long double tolerance) {
  int shift = a.Exponent - b.Exponent;
  if (shift < -1 || shift > 1) return false;
  long double x = FromReal6(a.Mantissa) * std::pow(10.0L, shift), y = FromReal6(b.Mantissa);
  return std::fabs(x - y) <= tolerance * std::fabs(x);
}
