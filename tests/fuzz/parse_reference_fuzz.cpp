// SPDX-License-Identifier: MIT
// Any bytes as a text for the number readers: the integer routes must give
// the long double readers' results bit for bit, with the same error word
// and the same value left behind. With the first byte odd the bytes are
// taken as they are; otherwise each is turned into a character of numbers,
// so that most texts are numbers, near-numbers and the forms around them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "numbers/parse.h"
#include "tests/fuzz/fuzzcheck.h"
#include "tests/numbers/referenceparse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string text;
  const char numberChars[] = "0123456789012345678901234567890123456789012345.eE+- $";
  for (size_t i = 1; i < size; ++i) {
    char c = static_cast<char>(data[i]);
    text += (data[0] & 1) ? c : numberChars[data[i] % (sizeof numberChars - 1)];
  }
  for (bool scientific : {false, true}) {
    ScaledReal got{}, want{};
    int16_t gotErr = -1, wantErr = -1;
    ParseScaledReal(text.c_str(), got, gotErr, scientific);
    ReferenceParseScaledReal(text.c_str(), want, wantErr, scientific);
    FUZZ_CHECK(gotErr == wantErr);
    FUZZ_CHECK(std::memcmp(got.Mantissa.Bytes, want.Mantissa.Bytes, 6) == 0 && got.Exponent == want.Exponent);
  }
  long double got = 1, want = 2;
  int16_t gotErr = -1, wantErr = -1;
  ReadNumber(text.c_str(), got, gotErr);
  ReferenceReadNumber(text.c_str(), want, wantErr);
  FUZZ_CHECK(gotErr == wantErr && std::memcmp(&got, &want, 10) == 0);
  return 0;
}
