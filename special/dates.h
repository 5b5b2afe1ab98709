// SPDX-License-Identifier: MIT
#pragma once
// Calendar dates: conversions between the Gregorian (list position 0) and
// the Julian (list position 1) calendar, and rewriting within one. Date
// texts are YEAR-MONTH-DAY in decimal digits; results carry no leading
// zeros (2000-1-5). Result buffers hold 256 characters.
#include <cstdint>

enum class Calendar : uint8_t { Julian = 0, Gregorian = 1 };

struct DateRecord {
  int16_t Year;     // 1..9999 once parsed
  uint8_t Month;    // 1..12
  uint8_t Day;      // 1..31
  uint8_t Invalid;  // 1 when the text was no valid date; the rest is then meaningless
};

bool IsLeapYear(int16_t year, Calendar c);

// 28..31 for month 1..12; 0 for any other month.
uint8_t DaysInMonth(uint8_t month, int16_t year, Calendar c);

// Moves date by one day in calendar c.
void NextDay(DateRecord& date, Calendar c);
void PreviousDay(DateRecord& date, Calendar c);

// a is earlier than b, comparing year, month and day.
bool DateBefore(const DateRecord& a, const DateRecord& b);

// Conversions accept Julian 1582-10-5 and Gregorian 1582-10-15 (the same
// day) up to the end of the year 9998.
bool InConversionRange(const DateRecord& date, Calendar c);

// Days by which the Gregorian date runs ahead of the Julian date of the same
// day: with Y' the year, less one in January and February,
// Y' div 100 - Y' div 400 - 2.
int16_t CalendarOffset(const DateRecord& date);

// Reads text as a date of calendar c: only digits and exactly two "-",
// year 1..9999, month 1..12, day 1..the month's length. Fields are compared
// by their exact value however many digits they have.
DateRecord ParseDate(const char* text, Calendar c);

// result := "Y-M-D" without leading zeros.
void FormatDate(const DateRecord& date, char* result);

// result := the date of text rewritten in calendar c, or "Invalid date".
// The conversions here return false when result holds a message.
bool RewriteDate(const char* text, Calendar c, char* result);

// result := the same day in the other calendar, or "Incorrect date format",
// or "Out of range [1582-10-5 to 9998-12-31]" (Julian input) /
// "Out of range [1582-10-15 to 9998-12-31]" (Gregorian input).
bool JulianToGregorian(const char* text, char* result);
bool GregorianToJulian(const char* text, char* result);

// toText := the conversion for the From and To list positions: 0 0
// Gregorian rewrite, 0 1 Gregorian to Julian, 1 0 Julian to Gregorian, any
// other pair (-1 for no selection included) Julian rewrite. toText holds
// 256 characters.
bool ConvertDateText(const char* fromText, int32_t fromPos, int32_t toPos, char* toText);
