// SPDX-License-Identifier: MIT
// Any bytes as a value to write: FixedText and FormatScaledReal must give
// the texts of the reference way of writing them (FixedTextExact,
// ReferenceFormatScaledReal), character for character. Bytes 0..5 are the
// mantissa, 6..7 the exponent, 8 the decimal count and 9 the format, taken
// as they are; the same value is then tried again with its mantissa brought
// between 1 and 16 and its exponent near the middle, where the formats
// change form.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "numbers/format.h"
#include "tests/fuzz/fuzzcheck.h"
#include "tests/numbers/format_reference.h"

namespace {

void Check(const ScaledReal& x, uint8_t decimals, int16_t format) {
  char quick[256], earlier[256];
  FixedText(x.Mantissa, decimals, quick);
  FixedTextExact(x.Mantissa, decimals, earlier);
  if (std::strcmp(quick, earlier) != 0) std::fprintf(stderr, "FixedText: %s against %s\n", quick, earlier);
  FUZZ_CHECK(std::strcmp(quick, earlier) == 0);
  FormatScaledReal(x, quick, decimals, format);
  ReferenceFormatScaledReal(x, earlier, decimals, format);
  if (std::strcmp(quick, earlier) != 0) std::fprintf(stderr, "FormatScaledReal: %s against %s\n", quick, earlier);
  FUZZ_CHECK(std::strcmp(quick, earlier) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 10) return 0;
  ScaledReal x{};
  std::memcpy(x.Mantissa.Bytes, data, 6);
  x.Exponent = int16_t(data[6] | data[7] << 8);
  Check(x, data[8], int16_t(data[9]));
  x.Mantissa.Bytes[0] = uint8_t(129 + data[0] % 4);
  x.Exponent = int16_t(x.Exponent % 46 - 15);
  Check(x, uint8_t(data[8] % 11), int16_t(data[9] % 4));
  return 0;
}
