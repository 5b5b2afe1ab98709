// SPDX-License-Identifier: MIT
#pragma once
// Values with arithmetic, in the extended-range numbers:
//   expr   := term (('+' | '-') term)*
//   term   := factor (('*' | '/') factor)*
//   factor := ('+' | '-') factor | mixed | NUMBER | '(' expr ')'
//   mixed  := DIGITS ' '+ DIGITS '/' DIGITS
// NUMBER is a number as the window's From field reads it ("1.5", "2e3",
// "1E30000"); DIGITS is a run of decimal digits. A mixed number is the
// whole plus the fraction ("1 3/4" is 1.75); it is taken only when the
// last DIGITS are not followed by '.', 'e' or 'E' ("1 3/4.5" is refused at
// the "3"). Blanks (spaces and tabs) may stand between any two tokens.
#include <cstddef>
#include <string>

#include "cli/exact.h"
#include "numbers/scaledreal.h"

// Most parentheses open at once; a deeper one is a fault ("parentheses
// nested too deeply"), so that no text can exhaust the stack.
constexpr int MaxExpressionNesting = 100;

// Why an expression failed: the 1-based position in the text and what was
// wrong there ("expected a number", "division by zero", ...).
struct ExpressionError {
  size_t Position;
  std::string What;
};

// The value of an expression exactly, when it stays within the bounds of
// cli/exact.h.
struct ExactValue {
  bool Known = false;
  ExactNumber Number;
};

// Reads the longest expression at the start of text[0..length); stop := the
// offset just past it (trailing blanks not taken). False on a fault. A lone
// number (signs aside) is value as the window's number reader gives it;
// arithmetic is worked out exactly and rounded once (RoundExact), and in
// the working form step by step only where the exact value would leave its
// bounds. exact, when given, := the exact value.
bool ReadExpression(const char* text, size_t length, ScaledReal& value, size_t& stop,
                    ExpressionError& error, ExactValue* exact = nullptr);

// value := text read whole as an expression; false with error otherwise.
bool EvaluateExpression(const char* text, ScaledReal& value, ExpressionError& error);

// Turns the ASCII small letters of text[0..length) into capitals, as the
// window's From field does with every letter typed into it: the exponent of
// "1e-40", the Roman numeral "mcmxciv" and the base digits "ff" are read as
// the window reads them. The numbers of an expression are read so.
void CapitaliseAsTyped(char* text, size_t length);

// "position N: WHAT".
std::string ErrorText(const ExpressionError& error);
