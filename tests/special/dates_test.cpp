// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "special/dates.h"

namespace {

// Julian day numbers by the usual closed formulas, independent of the
// stepping the conversions do.
long DayNumber(long year, long month, long day, Calendar c) {
  // January and February count as months 10 and 11 of the year before (a is 1), March as month 0,
  // so a leap day falls at the end of the counted year. Adding 4800 keeps y positive, so the
  // integer divisions below round down.
  long a = (14 - month) / 12;
  long y = year + 4800 - a;
  long m = month + 12 * a - 3;
  // (153 * m + 2) / 5 is the number of days before month m counted from March: 0, 31, 61 and so
  // on.
  long n = day + (153 * m + 2) / 5 + 365 * y + y / 4;
  // Only the Gregorian count takes out century leap days and puts back every fourth one. Gregorian
  // 1582-10-15 and Julian 1582-10-5 both give 2299161, the pair at which the two range tests
  // start.
  return c == Calendar::Gregorian ? n - y / 100 + y / 400 - 32045 : n - 32083;
}

// Takes the distance between the firsts of two neighbouring months, so leap years need no rule of
// their own: February 1900 has 28 days in the Gregorian calendar and 29 in the Julian.
long MonthLength(long year, long month, Calendar c) {
  long nextYear = month == 12 ? year + 1 : year;
  long nextMonth = month == 12 ? 1 : month + 1;
  return DayNumber(nextYear, nextMonth, 1, c) - DayNumber(year, month, 1, c);
}

struct Ymd {
  long Year, Month, Day;
};

Ymd ReadYmd(const char* text) {
  Ymd d = {0, 0, 0};
  char tail = 0;
  // The %c must find nothing. Text after the day makes the count 4, and a message such as "Out of
  // range" gives 0, so either one fails here. The test still goes on, with 0 in the fields that
  // were not read.
  EXPECT_EQ(3, std::sscanf(text, "%ld-%ld-%ld%c", &d.Year, &d.Month, &d.Day, &tail)) << text;
  return d;
}

// Calls visit(text, year, month, day) for every day of calendar c from
// first to last.
template <typename Visit>
void ForEachDay(Ymd first, Ymd last, Calendar c, Visit visit) {
  // Whole years are walked and trimmed by day number: for a first day of 1582-10-15 the days from
  // January 1 to October 14 are passed over.
  for (long y = first.Year; y <= last.Year; ++y)
    for (long m = 1; m <= 12; ++m)
      for (long d = 1; d <= MonthLength(y, m, c); ++d) {
        long n = DayNumber(y, m, d, c);
        if (n < DayNumber(first.Year, first.Month, first.Day, c)) continue;
        if (n > DayNumber(last.Year, last.Month, last.Day, c)) return;
        char text[64];
        // Written without leading zeros, as the conversions write their results, because
        // CheckEveryDay compares this text with the one that comes back.
        std::snprintf(text, sizeof text, "%ld-%ld-%ld", y, m, d);
        visit(text, n);
      }
}

using ConvertRoutine = bool (*)(const char*, char*);

// For every day of calendar from, from first to 9998-12-31: convert gives
// the same day number in the other calendar, and back gives the text again
// while the converted date stays within the years that back accepts.
void CheckEveryDay(Ymd first, Calendar from, ConvertRoutine convert, ConvertRoutine back) {
  Calendar to = from == Calendar::Julian ? Calendar::Gregorian : Calendar::Julian;
  long days = 0;
  // A failed ASSERT leaves only this lambda, so the walk goes on to the next day, but that day
  // misses ++days and the total below fails too.
  ForEachDay(first, {9998, 12, 31}, from, [&](const char* text, long n) {
    char converted[256], again[256];
    convert(text, converted);
    Ymd d = ReadYmd(converted);
    ASSERT_EQ(n, DayNumber(d.Year, d.Month, d.Day, to)) << text << " -> " << converted;
    if (d.Year <= 9998) {
      back(converted, again);
      ASSERT_STREQ(text, again) << "via " << converted;
    }
    ++days;
  });
  // Both ends count, hence the + 1: the Gregorian run has 5373119 - 2299161 + 1 = 3073959 days.
  // Without this check a loop that visited nothing would pass.
  EXPECT_EQ(DayNumber(9998, 12, 31, from) - DayNumber(first.Year, first.Month, first.Day, from) + 1, days);
}

TEST(Dates, GregorianToJulianAndBackForEveryDayOfTheRange) {
  CheckEveryDay({1582, 10, 15}, Calendar::Gregorian, GregorianToJulian, JulianToGregorian);
}

// From Julian 9998-10-20 on the Gregorian date lies in 9999: only the day
// number is compared there.
TEST(Dates, JulianToGregorianAndBackForEveryDayOfTheRange) {
  CheckEveryDay({1582, 10, 5}, Calendar::Julian, JulianToGregorian, GregorianToJulian);
}

struct DateCase {
  int32_t FromPos, ToPos;
  std::string Input, Expected;
};

// Positions as ConvertDateText takes them, plain integers apart from the Calendar values used by
// the helpers above.
constexpr int32_t Gregorian = 0, Julian = 1;

TEST(Dates, CaseTable) {
  // Equal positions only rewrite the date, different ones convert it. The rows around 1700-2-29
  // show the gap growing: Julian 1700-2-28 is 10 days behind and 1700-3-1 is 11 behind, as only
  // the Julian year has the leap day. The range message names the first day of the calendar
  // converted from.
  const DateCase cases[] = {
      {Gregorian, Gregorian, "2000-01-05", "2000-1-5"},
      {Gregorian, Gregorian, "1900-2-29", "Invalid date"},
      {Gregorian, Gregorian, "2000-2-29", "2000-2-29"},
      {Gregorian, Gregorian, "0001-1-1", "1-1-1"},
      {Gregorian, Gregorian, "9999-12-31", "9999-12-31"},
      {Gregorian, Gregorian, "00002000-0001-" + std::string(300, '0') + "31", "2000-1-31"},
      {Gregorian, Gregorian, "2000-2-30", "Invalid date"},
      {Julian, Julian, "1900-2-29", "1900-2-29"},
      {Julian, Julian, "1901-2-29", "Invalid date"},
      {Julian, Julian, "1-1-1", "1-1-1"},
      {-1, -1, "1900-2-29", "1900-2-29"},  // no selection: Julian rewrite
      {Gregorian, 7, "1900-2-29", "1900-2-29"},
      {Julian, Gregorian, "1582-10-5", "1582-10-15"},
      {Julian, Gregorian, "1582-10-4", "Out of range [1582-10-5 to 9998-12-31]"},
      {Julian, Gregorian, "1599-12-22", "1600-1-1"},
      {Julian, Gregorian, "1700-2-28", "1700-3-10"},
      {Julian, Gregorian, "1700-2-29", "1700-3-11"},
      {Julian, Gregorian, "1700-3-1", "1700-3-12"},
      {Julian, Gregorian, "1999-12-19", "2000-1-1"},
      {Julian, Gregorian, "9998-12-31", "9999-3-14"},
      {Julian, Gregorian, "9999-1-1", "Out of range [1582-10-5 to 9998-12-31]"},
      {Julian, Gregorian, "2000-2-30", "Incorrect date format"},
      {Julian, Gregorian, "1-1-1", "Out of range [1582-10-5 to 9998-12-31]"},
      {Gregorian, Julian, "1582-10-15", "1582-10-5"},
      {Gregorian, Julian, "1582-10-14", "Out of range [1582-10-15 to 9998-12-31]"},
      {Gregorian, Julian, "1600-1-1", "1599-12-22"},
      {Gregorian, Julian, "1700-2-28", "1700-2-18"},
      {Gregorian, Julian, "1700-3-1", "1700-2-19"},
      {Gregorian, Julian, "2000-1-1", "1999-12-19"},
      {Gregorian, Julian, "9998-12-31", "9998-10-19"},
      {Gregorian, Julian, "9999-1-1", "Out of range [1582-10-15 to 9998-12-31]"},
      {Gregorian, Julian, "1900-2-29", "Incorrect date format"},  // before the range test
      {Gregorian, Julian, "1500-2-29", "Incorrect date format"},
      {Gregorian, Julian, "2000-2-30", "Incorrect date format"},
  };
  for (const DateCase& c : cases) {
    char result[256];
    // The padded input has 316 characters, more than result holds, yet gives just the nine of
    // 2000-1-31.
    ConvertDateText(c.Input.c_str(), c.FromPos, c.ToPos, result);
    EXPECT_EQ(c.Expected, result) << c.FromPos << " -> " << c.ToPos << " of \"" << c.Input << "\"";
  }
}

TEST(Dates, MalformedTextsAreRefusedByEveryConversion) {
  // Each text goes through all four conversions, so it has to be wrong in both calendars:
  // 2000-2-30 fits, 1900-2-29 would not. 65537 is 2^16 + 1, which a 16-bit field would wrap to a
  // valid 1.
  const std::string texts[] = {
      "", "2000/1/5", "2000-1", "-2000-1-5", "2000--5", "2000-1-", " 2000-1-5", "2000-1-5 ",
      "2000-13-1", "2000-1-32", "2000-2-30", "0-1-1", "10000-1-1", "2000-0-1", "2000-1-0",
      "65537-1-1", "2000-65537-1", "2000-1-65537",
      // 2^32 + 2000 and 2^32 + 1: values that a 32-bit field would wrap to valid ones
      "4294969296-1-1", "2000-4294967297-1", "2000-1-4294967297",
      std::string(300, '9') + "-1-1", "2000-1-" + std::string(300, '1'), "+2000-1-5", "2000-1-5-",
  };
  // Input stays empty here, since the loop supplies the text. The refusal differs by kind:
  // "Invalid date" for a rewrite, "Incorrect date format" for a conversion.
  const DateCase conversions[] = {
      {Gregorian, Gregorian, "", "Invalid date"},
      {Julian, Julian, "", "Invalid date"},
      {Gregorian, Julian, "", "Incorrect date format"},
      {Julian, Gregorian, "", "Incorrect date format"},
  };
  for (const std::string& text : texts)
    for (const DateCase& c : conversions) {
      char result[256];
      ConvertDateText(text.c_str(), c.FromPos, c.ToPos, result);
      EXPECT_EQ(c.Expected, result) << c.FromPos << " -> " << c.ToPos << " of \"" << text << "\"";
    }
}

}  // namespace
