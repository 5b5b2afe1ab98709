// SPDX-License-Identifier: MIT
// Any bytes as a typed value. What the reader accepts is normalised, and its
// scientific text with 9 decimals reads back as the same value to ten
// significant digits; the other forms hold only digits, one point, a
// leading minus sign, (with commas) separators and, where they turn
// scientific, "E" and the exponent.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "numbers/format.h"
#include "numbers/parse.h"
#include "tests/fuzz/fuzzcheck.h"

namespace {

void CheckNormalised(const ScaledReal& x) {
  long double m = std::fabs(FromReal6(x.Mantissa));
  if (m == 0) {
    FUZZ_CHECK(x.Exponent == 0);
    return;
  }
  FUZZ_CHECK(m >= 1 && m < 10);
  FUZZ_CHECK(x.Exponent >= -MaxScaledExponent && x.Exponent <= MaxScaledExponent);
}

void CheckScientificReadsBack(const ScaledReal& x) {
  char text[256];
  FormatScaledReal(x, text, 9, FormatScientific);
  if (std::strcmp(text, OutOfRangeText) == 0) return;
  ScaledReal back{};
  int16_t err = -1;
  ParseScaledReal(text, back, err, ScaledTextForm::Typed);
  if (err != 0) std::fprintf(stderr, "unreadable scientific text \"%s\"\n", text);
  FUZZ_CHECK(err == 0);
  if (!ScaledClose(x, back, 1e-9L)) std::fprintf(stderr, "\"%s\" reads back differently\n", text);
  FUZZ_CHECK(ScaledClose(x, back, 1e-9L));
}

void CheckDecimalCharacters(const ScaledReal& x, int16_t format) {
  for (uint8_t decimals = 0; decimals <= 10; ++decimals) {
    char text[256];
    FormatScaledReal(x, text, decimals, format);
    if (std::strcmp(text, OutOfRangeText) == 0) continue;
    FUZZ_CHECK(std::strlen(text) <= size_t(MaxFormattedLength));
    int points = 0;
    for (size_t i = 0; text[i]; ++i) {
      char c = text[i];
      bool ok = (c >= '0' && c <= '9') || (c == '-' && i == 0) || (c == ',' && format == FormatDecimalCommas) ||
                (c == '.' && ++points == 1) || c == 'E' || (c == '-' && text[i - 1] == 'E');
      if (!ok) std::fprintf(stderr, "format %d decimals %d: \"%s\"\n", format, decimals, text);
      FUZZ_CHECK(ok);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  ScaledReal x{};
  int16_t err = -1;
  ParseScaledReal(text.c_str(), x, err, ScaledTextForm::Typed);
  if (err != 0) return 0;
  CheckNormalised(x);
  CheckScientificReadsBack(x);
  for (int16_t format : {FormatAutomatic, FormatDecimal, FormatDecimalCommas}) CheckDecimalCharacters(x, format);
  return 0;
}
