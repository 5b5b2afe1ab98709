// SPDX-License-Identifier: MIT
#include "special/dates.h"

#include <cstdio>

#include "numbers/textbuffer.h"

namespace {

constexpr int16_t LastYear = 9999;
// One year less than can be parsed, because a converted Julian date moves forward: 9998-12-31
// gains 73 days and becomes 9999-3-14, still a four-digit year.
constexpr int16_t LastConversionYear = 9998;
const DateRecord JulianFirstDay = {1582, 10, 5, 0};
const DateRecord GregorianFirstDay = {1582, 10, 15, 0};

// Field values are compared by their exact value; anything above this cap
// is out of every field's range, so accumulation stops growing there.
constexpr uint32_t FieldCap = 100000;

// Reads the digits of text from position i up to the next "-" or the end.
// Leaves i on that "-" or terminator.
uint32_t ReadField(const char* text, size_t& i) {
  // An empty field stays 0, which ParseDate refuses because each field starts at 1.
  uint32_t value = 0;
  for (; text[i] != '\0' && text[i] != '-'; ++i) {
    value = value * 10 + static_cast<uint32_t>(text[i] - '0');
    if (value > FieldCap) value = FieldCap;
  }
  return value;
}

// Only digits and exactly two "-".
bool HasDateShape(const char* text) {
  int dashes = 0;
  for (size_t i = 0; text[i] != '\0'; ++i) {
    if (text[i] == '-') ++dashes;
    else if (text[i] < '0' || text[i] > '9') return false;
  }
  return dashes == 2;
}

// A Julian 29 February that the Gregorian year lacks becomes 1 March.
DateRecord AsGregorian(DateRecord date) {
  // Without this, NextDay would spend its first step on going from the missing day to 1 March and
  // the result would be a day early. Julian 1700-2-29 becomes 1 March and, 10 days on, 1700-3-11;
  // 1700-2-28 gives 1700-3-10.
  if (date.Month == 2 && date.Day == 29 && !IsLeapYear(date.Year, Calendar::Gregorian)) {
    date.Month = 3;
    date.Day = 1;
  }
  return date;
}

}  // namespace

bool IsLeapYear(int16_t year, Calendar c) {
  if (year % 4 != 0) return false;
  if (c == Calendar::Julian) return true;
  return year % 100 != 0 || year % 400 == 0;
}

uint8_t DaysInMonth(uint8_t month, int16_t year, Calendar c) {
  static const uint8_t Lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Also keeps the table index below within 0..11.
  if (month < 1 || month > 12) return 0;
  if (month == 2 && IsLeapYear(year, c)) return 29;
  return Lengths[month - 1];
}

void NextDay(DateRecord& date, Calendar c) {
  ++date.Day;
  if (date.Day > DaysInMonth(date.Month, date.Year, c)) {
    date.Day = 1;
    ++date.Month;
    if (date.Month > 12) {
      date.Month = 1;
      ++date.Year;
    }
  }
}

void PreviousDay(DateRecord& date, Calendar c) {
  if (date.Day > 1) {
    --date.Day;
    return;
  }
  --date.Month;
  if (date.Month == 0) {
    date.Month = 12;
    --date.Year;
  }
  // Read after month and year have moved, since the length needed is that of the month just
  // entered: from 1900-3-1 the Julian calendar goes to 29 February, the Gregorian to 28 February.
  date.Day = DaysInMonth(date.Month, date.Year, c);
}

bool DateBefore(const DateRecord& a, const DateRecord& b) {
  if (a.Year != b.Year) return a.Year < b.Year;
  if (a.Month != b.Month) return a.Month < b.Month;
  return a.Day < b.Day;
}

bool InConversionRange(const DateRecord& date, Calendar c) {
  const DateRecord& first = c == Calendar::Julian ? JulianFirstDay : GregorianFirstDay;
  return !DateBefore(date, first) && date.Year <= LastConversionYear;
}

int16_t CalendarOffset(const DateRecord& date) {
  // The calendars drift apart at the end of February, so January and February still count with the
  // year before: 1900-2-28 gives 18 - 4 - 2 = 12, 1900-3-1 gives 19 - 4 - 2 = 13.
  int yearBase = date.Month <= 2 ? date.Year - 1 : date.Year;
  return static_cast<int16_t>(yearBase / 100 - yearBase / 400 - 2);
}

DateRecord ParseDate(const char* text, Calendar c) {
  // Starts as invalid, so each early return below reports failure; the mark is cleared only after
  // the last check.
  DateRecord date = {0, 0, 0, 1};
  if (!HasDateShape(text)) return date;
  size_t i = 0;
  uint32_t year = ReadField(text, i);
  // ReadField stops on the "-", and the increment steps over it. HasDateShape has made sure of
  // both dashes, so i cannot pass the terminator.
  uint32_t month = ReadField(text, ++i);
  uint32_t day = ReadField(text, ++i);
  // The ranges are checked before the values are narrowed; a month of 257 cut to 8 bits would pass
  // as 1.
  if (year < 1 || year > static_cast<uint32_t>(LastYear)) return date;
  if (month < 1 || month > 12) return date;
  if (day < 1 || day > 31) return date;
  date.Year = static_cast<int16_t>(year);
  date.Month = static_cast<uint8_t>(month);
  date.Day = static_cast<uint8_t>(day);
  // Refuses days that the 1..31 test lets through, such as 2023-2-30. The calendar matters here:
  // 1900-2-29 is valid as a Julian date only.
  if (date.Day > DaysInMonth(date.Month, date.Year, c)) return date;
  date.Invalid = 0;
  return date;
}

void FormatDate(const DateRecord& date, char* result) {
  std::snprintf(result, TextBufferSize, "%d-%u-%u", date.Year, static_cast<unsigned>(date.Month),
                static_cast<unsigned>(date.Day));
}

bool RewriteDate(const char* text, Calendar c, char* result) {
  DateRecord date = ParseDate(text, c);
  if (date.Invalid) CopyCutText(result, "Invalid date");
  else FormatDate(date, result);
  return !date.Invalid;
}

namespace {

// The same day in the other calendar: the date moves by the calendar offset,
// stepped in the month lengths of the calendar it moves in.
bool ConvertCalendar(const char* text, Calendar from, char* result) {
  bool fromJulian = from == Calendar::Julian;
  DateRecord date = ParseDate(text, from);
  if (date.Invalid) {
    CopyCutText(result, "Incorrect date format");
    return false;
  }
  if (!InConversionRange(date, from)) {
    CopyCutText(result, fromJulian ? "Out of range [1582-10-5 to 9998-12-31]"
                                     : "Out of range [1582-10-15 to 9998-12-31]");
    return false;
  }
  // Taken from the date as entered, before AsGregorian may move it into March: for Julian
  // 1700-2-29 the offset is 10, but for 1 March it would be 11 and the result a day late.
  int16_t offset = CalendarOffset(date);
  if (fromJulian) {
    date = AsGregorian(date);
    for (int16_t step = 0; step < offset; ++step) NextDay(date, Calendar::Gregorian);
  } else {
    for (int16_t step = 0; step < offset; ++step) PreviousDay(date, Calendar::Julian);
  }
  FormatDate(date, result);
  return true;
}

}  // namespace

bool JulianToGregorian(const char* text, char* result) { return ConvertCalendar(text, Calendar::Julian, result); }

bool GregorianToJulian(const char* text, char* result) { return ConvertCalendar(text, Calendar::Gregorian, result); }

bool ConvertDateText(const char* fromText, int32_t fromPos, int32_t toPos, char* toText) {
  // List positions are not the values of Calendar: position 0 is Gregorian, whose enum value is 1,
  // so a position must not be cast to the enum.
  if (fromPos == 0 && toPos == 0) return RewriteDate(fromText, Calendar::Gregorian, toText);
  if (fromPos == 0 && toPos == 1) return GregorianToJulian(fromText, toText);
  if (fromPos == 1 && toPos == 0) return JulianToGregorian(fromText, toText);
  return RewriteDate(fromText, Calendar::Julian, toText);
}
