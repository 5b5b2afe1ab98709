// SPDX-License-Identifier: MIT
#pragma once
// Roman numerals: conversions between Arabic numbers (list position 0) and
// Roman numerals (list position 1). Every result is a text of at most 255
// characters (buffers of 256): a number, a numeral, or a message.
#include <cstdint>

// Value of an upper-case Roman letter (I 1, V 5, X 10, L 50, C 100, D 500,
// M 1000); every other character, the terminator included, is 0.
uint16_t RomanLetterValue(char c);

// result := the Roman numeral of value (0..9999): one "M" per thousand, then
// the hundreds, tens and units by their digit tables. 0 gives "". A value
// above 9999 is taken modulo 10000.
void WriteRoman(uint16_t value, char* result);

// result := the numeral of text, which must be at most 4 decimal digits
// ("" counts as 0). Otherwise "Invalid digits" (any other character) or
// "Number greater than 9999." (more than 4 characters, all digits).
// Returns false when result holds a message.
bool ArabicToRoman(const char* text, char* result);

// result := the decimal text of the numeral text, or its first failure:
// "Invalid Roman digits", "Roman number too long" (more than 21 letters),
// "Invalid subtractors", "Invalid (-) construct", "Invalid order of digits",
// "Invalid consecutive digits". Every later group is compared with the
// value of the first group only, so IIX is refused and IVI reads as 5.
// Returns false when result holds a message.
bool RomanToArabic(const char* text, char* result);

// toText := the conversion of fromText between the notations at the From
// and To list positions: 0 0 Arabic to Arabic, 0 1 Arabic to Roman, 1 0
// Roman to Arabic, any other pair (-1 for no selection included) Roman to
// Roman. Arabic to Arabic reads the whole text with the integer reader and
// refuses, as "Invalid Arabic number", a failure or a value outside
// -32768..32767. toText holds 256 characters. Returns false when toText
// holds a message in place of a result.
bool ConvertRomanText(const char* fromText, int32_t fromPos, int32_t toPos, char* toText);
