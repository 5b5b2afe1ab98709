// SPDX-License-Identifier: MIT
#pragma once
// Results with a number of significant digits (--digits): the conversion
// writes its result in Scientific Notation with digits - 1 decimals, which
// rounds it as the window rounds, and the text is then laid out in the
// notation asked, without adding or removing a digit of the value.
#include <cstdint>

// Fewest and most significant digits taken.
constexpr int MinDigits = 1, MaxDigits = 10;

// text, a Scientific Notation result ("9.46E12"), := the same digits in
// format (0 Automatic, 1 Scientific, 2 Decimal, 3 Decimal with Commas):
// "9460000000000" in Decimal, "9,460,000,000,000" with commas; Automatic
// drops trailing zeros of the fraction as the window does. A text that is
// no such number (a message) is left as it is.
void SignificantLayout(char* text, int16_t format);
