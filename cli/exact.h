// SPDX-License-Identifier: MIT
#pragma once
// Exact rational numbers for the arithmetic of a VALUE: the decimal numbers
// typed and their sums, differences, products and quotients, kept exactly
// while numerator and denominator stay within MaxExactBits, then rounded
// once into the working form. So 12*12-144 is 0 and 0.1+0.2 is what 0.3
// is, where a step-by-step ScaledReal would leave a crumb of each rounding.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "numbers/scaledreal.h"

// Largest numerator or denominator kept, in bits: about 616 decimal digits.
// A value that needs more is worked out in the working form (1E-32000 +
// 1E32000); within it the slowest VALUE of 255 characters takes a few
// microseconds.
constexpr size_t MaxExactBits = 2048;

// Numerator / Denominator, each a magnitude in 32-bit limbs, least
// significant first, without high zero limbs. Zero has no numerator limbs
// and is never negative; the denominator is never zero.
struct ExactNumber {
  bool Negative = false;
  std::vector<uint32_t> Numerator;
  std::vector<uint32_t> Denominator{1};
};

// exact := the number text[0..length) as the From field reads it: decimal
// digits with at most one point, optionally "E" (or "e"), a sign and decimal
// digits or "$" and hexadecimal digits. False when text is no such number
// or its value needs more than MaxExactBits.
bool ReadExactNumber(const char* text, size_t length, ExactNumber& exact);

// exact := value cut to the 15 significant digits its scientific real text
// has (catalogue/convert.h); false when value is not finite.
bool ExactFromScientific(long double value, ExactNumber& exact);

// a := a + b, a * b, a / b (b not zero). False, with a unspecified, when
// the result would need more than MaxExactBits. b may be a.
bool AddExact(ExactNumber& a, const ExactNumber& b);
bool MultiplyExact(ExactNumber& a, const ExactNumber& b);
bool DivideExact(ExactNumber& a, const ExactNumber& b);
void NegateExact(ExactNumber& a);
bool IsZeroExact(const ExactNumber& a);

// value := exact rounded to 19 significant digits (half away from zero),
// written as "D.DDDDDDDDDDDDDDDDDDE<exponent>" and read by the window's
// number reader: a value that is a decimal of up to 19 digits is the value
// the window reads for it in that form. False when its exponent lies beyond
// the working form's range.
bool RoundExact(const ExactNumber& exact, ScaledReal& value);
