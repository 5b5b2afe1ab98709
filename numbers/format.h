// SPDX-License-Identifier: MIT
#pragma once
// Writing ScaledReal values as text.
#include <cstdint>

#include "numbers/scaledreal.h"

// Output formats.
constexpr int16_t FormatAutomatic = 0;
constexpr int16_t FormatScientific = 1;
constexpr int16_t FormatDecimal = 2;
constexpr int16_t FormatDecimalCommas = 3;

// The one text written for a value that cannot be shown.
constexpr const char* OutOfRangeText = "Result is out of range.";

// Longest text FormatScaledReal writes, terminator excluded: a negative
// value whose ten digits round up to 10^10 in Decimal with Commas, such as
// -1,000,000,000,000.0000000 (exponent 11, 7 decimals).
constexpr int MaxFormattedLength = 26;

// The form FormatScaledReal writes a value of the given exponent in: the
// decimals it shows (0..10), scientific or decimal, trailing zeros after
// the point removed (Automatic), digit groups (Decimal with Commas). A
// decimal format whose text would be too long is written scientific with
// 10 decimals.
struct OutputForm {
  bool Scientific;
  bool Strip;
  bool Group;
  uint8_t Decimals;
};
OutputForm FormOfOutput(int16_t format, uint8_t decimals, int32_t exponent);

// Writes x into buffer (256 characters) in the given output format with the
// given decimal places (0..10; more counts as 10). Decimal forms show at most
// ten significant digits, padded with zeros; scientific forms decimals + 1
// significant digits, "E" and the exponent without plus sign or leading
// zeros. A scientific mantissa that rounds up to ten at exponent 32760 gives
// "Result is out of range.". A format other than 1..3 counts as Automatic.
void FormatScaledReal(const ScaledReal& x, char* buffer, uint8_t decimals, int16_t format);

// Writes the number of the formula line: value rounded with ToReal6 (callers
// pass magnitudes below 2^127), normalised and written in Automatic with 10
// decimals. buffer holds 256 characters.
void FormulaNumberText(double value, char* buffer);

// The fixed-point text of v with exactly d decimals (d above 10 counts as
// 10): v is taken to 18 significant digits (nearest), then that digit string
// is rounded half up at the last shown decimal. A negative v keeps its minus
// sign even when every shown digit is zero. buffer holds 256 characters.
void FixedText(const Real6& v, uint8_t d, char* buffer);

// The same text as FixedText, worked out from the full decimal expansion of
// v in base-10^9 limbs: FixedText's route where v is outside what its 128-bit
// integers hold, and the reference it is tested against.
void FixedTextExact(const Real6& v, uint8_t d, char* buffer);

// If buffer contains a point: removes trailing zeros, then a trailing point.
void StripTrailingZeros(char* buffer);

// Inserts separator between groups of groupSize digits left of the point
// (or of the end); a leading minus sign is not a digit. buffer holds 256
// characters; a text that would not fit is left unchanged.
void InsertGroupSeparators(char* buffer, char separator, int groupSize);
