// SPDX-License-Identifier: MIT
// Any text of up to 255 bytes as a VALUE's arithmetic: it ends in a
// normalised value or in a fault at a position inside it (or just past its
// end), exact route and working form alike, and the exact value, where
// there is one, rounds to the value given.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "cli/expression.h"
#include "tests/fuzz/fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size < 255 ? size : 255);
  text = text.c_str();  // up to the first NUL, as a field holds it
  ScaledReal value{};
  ExpressionError error{};
  if (!EvaluateExpression(text.c_str(), value, error)) {
    FUZZ_CHECK(error.Position >= 1 && error.Position <= text.size() + 1 && !error.What.empty());
    return 0;
  }
  long double m = FromReal6(value.Mantissa);
  bool zero = IsZeroReal6(value.Mantissa);
  FUZZ_CHECK(zero ? value.Exponent == 0 : (m >= 1 || m <= -1) && m < 10 && m > -10);
  FUZZ_CHECK(value.Exponent >= -MaxScaledExponent && value.Exponent <= MaxScaledExponent);
  ScaledReal again{};
  size_t stop = 0;
  ExactValue exact;
  FUZZ_CHECK(ReadExpression(text.c_str(), text.size(), again, stop, error, &exact));
  FUZZ_CHECK(std::memcmp(&again, &value, sizeof value) == 0);
  if (exact.Known) {
    ScaledReal rounded{};
    if (RoundExact(exact.Number, rounded) && !IsZeroReal6(rounded.Mantissa) && !zero) {
      // A lone number is the window reader's (which takes a magnitude below
      // the mantissa's range as 0), arithmetic the rounded exact value: the
      // two agree to the working form's precision. The reader rounds its
      // mantissa at each of up to 39 steps by ten, half a unit of 2^-39
      // each (.000...0001239472752153825, 33 zeros, is 1.03e-11 off).
      FUZZ_CHECK(ScaledClose(rounded, value, 5e-11L) || ScaledClose(value, rounded, 5e-11L));
    }
  }
  return 0;
}
