// SPDX-License-Identifier: MIT
#pragma once
// Reading numbers from text: the one reader of decimals in the program.
//
// Every reader takes a span (text and its length; nothing at or beyond
// text[length] is read, so a span may stand inside a larger buffer) or a
// NUL-terminated text, which it reads as the span up to its NUL.
// Every reader sets err to 0 on entry. A reader failure leaves in err the
// 1-based position at which reading stopped (leading blanks counted, at
// most 32767), and the value 0.
#include <cstddef>
#include <cstdint>

#include "numbers/scaledreal.h"

// The number reader. Accepts: leading spaces, one optional sign, decimal
// digits with at most one point (at least one digit or the point), then
// optionally "e" or "E" directly followed by an optional sign and decimal
// digits or "$" and hexadecimal digits, in -4998..4998; nothing after that.
// value = (all digits as one integer) * 10^(exponent - digits after point),
// in long double: the integer as digits * 10 + d at each digit, the power
// of ten correctly rounded, one multiplication or division. Overflow of
// long double anywhere is a failure. The value is not limited to the Real6
// range.
void ReadNumber(const char* text, size_t length, long double& value, int16_t& err);
void ReadNumber(const char* text, long double& value, int16_t& err);

// The integer reader. Accepts: leading spaces, one optional sign, then
// decimal digits within the signed 32-bit range, or "$" and hexadecimal
// digits (either case) of at most 32 bits taken as two's complement and
// negated after a minus sign; nothing after that.
void ReadInteger(const char* text, size_t length, int32_t& value, int16_t& err);
void ReadInteger(const char* text, int32_t& value, int16_t& err);

// The texts ParseScaledReal takes: any text, as typed into a field or on
// the command line; or the 23-character scientific real text a unit factor
// is written in (a blank or minus sign, one digit, a point, 14 digits, "E",
// a sign and four exponent digits, e.g. " 1.23456789012345E+0012").
enum class ScaledTextForm : uint8_t { Typed, Scientific };

// Reads text as a ScaledReal. The text is split at a single upper-case "E"
// into a mantissa part (number reader) and an exponent part (integer reader,
// at most 6 characters, |n| <= 32760). err is 1 for more than one "." or "E",
// an over-long or out-of-range exponent, a mantissa of 2^127 or more, or a
// normalisation beyond +-32760; otherwise the reader's stop position.
// A Typed text's result is normalised. A Scientific text's marks are not
// counted and its value is left as read.
void ParseScaledReal(const char* text, size_t length, ScaledReal& out, int16_t& err, ScaledTextForm form);
void ParseScaledReal(const char* text, ScaledReal& out, int16_t& err, ScaledTextForm form);
