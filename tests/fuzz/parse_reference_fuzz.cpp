// SPDX-License-Identifier: MIT
// Any bytes as a text for the number readers, the one reading of decimals
// behind the From field, the command line and the catalogue's factors: the
// readers must give the plain long double reference's results bit for bit,
// with the same error word and the same value left behind, read from a
// NUL-terminated text and from a span inside a larger buffer (whose next
// characters would change the value if they were read). With the first
// byte odd the bytes are taken as they are; otherwise each is turned into
// a character of numbers, so that most texts are numbers, near-numbers and
// the forms around them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "numbers/parse.h"
#include "tests/fuzz/fuzzcheck.h"
#include "tests/numbers/referenceparse.h"

namespace {

bool SameScaled(const ScaledReal& a, const ScaledReal& b) {
  return std::memcmp(a.Mantissa.Bytes, b.Mantissa.Bytes, 6) == 0 && a.Exponent == b.Exponent;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string text;
  const char numberChars[] = "0123456789012345678901234567890123456789012345.eE+- $";
  for (size_t i = 1; i < size; ++i) {
    char c = static_cast<char>(data[i]);
    text += (data[0] & 1) ? c : numberChars[data[i] % (sizeof numberChars - 1)];
  }
  text.resize(std::strlen(text.c_str()));  // a NUL ends the text for every reader
  // The text followed by more digits, exponent marks and a point.
  const std::string longer = text + "97E.5";
  for (ScaledTextForm form : {ScaledTextForm::Typed, ScaledTextForm::Scientific}) {
    ScaledReal got{}, span{}, want{};
    int16_t gotErr = -1, spanErr = -1, wantErr = -1;
    ParseScaledReal(text.c_str(), got, gotErr, form);
    ParseScaledReal(longer.data(), text.size(), span, spanErr, form);
    ReferenceParseScaledReal(text.c_str(), want, wantErr, form);
    FUZZ_CHECK(gotErr == wantErr && spanErr == wantErr);
    FUZZ_CHECK(SameScaled(got, want) && SameScaled(span, want));
  }
  long double got = 1, span = 3, want = 2;
  int16_t gotErr = -1, spanErr = -1, wantErr = -1;
  ReadNumber(text.c_str(), got, gotErr);
  ReadNumber(longer.data(), text.size(), span, spanErr);
  ReferenceReadNumber(text.c_str(), want, wantErr);
  FUZZ_CHECK(gotErr == wantErr && spanErr == wantErr);
  FUZZ_CHECK(std::memcmp(&got, &want, 10) == 0 && std::memcmp(&span, &want, 10) == 0);
  return 0;
}
