// SPDX-License-Identifier: MIT
// Any bytes as long doubles: the scientific real text worked out in
// integers must be printf's, character for character. The first ten bytes
// are taken as they are (mostly far outside the integer way); the same
// mantissa is then tried again with its exponent brought near the middle
// of the range, where the integer way is taken.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "catalogue/convert.h"
#include "tests/fuzz/fuzzcheck.h"

namespace {

void Check(long double value) {
  char quick[ScientificRealLength + 1], printed[ScientificRealLength + 1];
  ScientificRealText(value, quick);
  ScientificRealTextByPrint(value, printed);
  FUZZ_CHECK(std::memcmp(quick, printed, sizeof quick) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 10) return 0;
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, data, 10);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  Check(value);
  uint64_t mantissa;
  std::memcpy(&mantissa, data, 8);
  int binary = (data[8] | data[9] << 8) % 240 - 100;
  Check(std::ldexp(static_cast<long double>(mantissa | 1ULL << 63), binary - 63) * ((data[9] & 0x80) ? -1 : 1));
  return 0;
}
