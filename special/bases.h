// SPDX-License-Identifier: MIT
#pragma once
// Number bases: a whole number written in one base (2..36) written again in
// another. Digits are 0-9 and upper-case A-Z (10..35). Result buffers hold
// 256 characters.
#include <cstdint>

constexpr uint8_t LowestBase = 2;
constexpr uint8_t HighestBase = 36;

// Most characters a text in base may have, so that its value stays below
// 2^31 / base: (the largest k with base^k <= 2147483647) - 1, e.g. 29 for
// base 2 and 8 for base 10. 0 for a base outside 2..36.
uint8_t BaseDigitLimit(uint8_t base);

// Value of a digit character: 0-9 give 0..9, any other character its code
// minus 55 (A 10, Z 35).
int16_t DigitValue(char c);

// Character of a digit value: 0..9 give '0'..'9', 10 and above code v + 55.
char DigitChar(uint8_t value);

// 1 multiplied exponent times by base, in 32-bit two's complement.
int32_t IntegerPower(uint8_t base, uint8_t exponent);

// True (failure) when some character of text is not a digit of base.
bool CheckDigits(const char* text, uint8_t base);

// result := text, read in base fromBase, written in base toBase, or
// "Out of range for conversion" (text longer than fromBase allows, or a base
// outside 2..36), "Invalid digits", "Result string is too long." (24
// characters or more). Returns false when result holds a message.
bool ChangeBase(const char* text, uint8_t fromBase, uint8_t toBase, char* result);

// toText := "0" for an empty fromText, else ChangeBase from base
// fromPos + 2 to base toPos + 2; a position outside 0..34 (-1 for no
// selection included) gives "Out of range for conversion". toText holds 256
// characters. Returns false when toText holds a message in place of a
// result.
bool ConvertBaseText(const char* fromText, int32_t fromPos, int32_t toPos, char* toText);
