// SPDX-License-Identifier: MIT
// Any bytes as the From text of the Roman numeral, date and number base
// conversions; the first two bytes pick the list positions. Each result is
// a terminated text of at most 255 characters, and results that are values
// convert back: a numeral to its number and back to the same value, a date
// to the other calendar and back to the same day, a number to another base
// and back to the same digits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "numbers/textbuffer.h"
#include "special/bases.h"
#include "special/dates.h"
#include "special/roman.h"
#include "tests/fuzz/fuzzcheck.h"

namespace {

bool IsNumeral(const char* text) {
  if (*text == '\0') return false;
  for (; *text; ++text)
    if (RomanLetterValue(*text) == 0) return false;
  return true;
}

bool IsDecimal(const char* text) {
  if (*text == '\0') return false;
  for (; *text; ++text)
    if (*text < '0' || *text > '9') return false;
  return true;
}

void CheckText(const char* text) { FUZZ_CHECK(std::memchr(text, 0, TextBufferSize) != nullptr); }

void CheckRoman(const char* text) {
  char numeral[TextBufferSize], number[TextBufferSize], back[TextBufferSize];
  RomanToArabic(text, number);
  CheckText(number);
  if (IsDecimal(number)) {
    long value = std::strtol(number, nullptr, 10);
    FUZZ_CHECK(value >= 0 && value <= 21 * 1000);
    if (value > 0 && value <= 9999) {
      WriteRoman(static_cast<uint16_t>(value), numeral);
      RomanToArabic(numeral, back);
      FUZZ_CHECK(std::strcmp(back, number) == 0);
    }
  }
  ArabicToRoman(text, numeral);
  CheckText(numeral);
  if (IsNumeral(numeral)) {
    RomanToArabic(numeral, back);
    FUZZ_CHECK(std::strtol(back, nullptr, 10) == std::strtol(text, nullptr, 10));
  }
}

void CheckDate(const char* text) {
  for (Calendar c : {Calendar::Julian, Calendar::Gregorian}) {
    DateRecord date = ParseDate(text, c);
    if (date.Invalid) continue;
    FUZZ_CHECK(date.Year >= 1 && date.Year <= 9999);
    FUZZ_CHECK(date.Month >= 1 && date.Month <= 12);
    FUZZ_CHECK(date.Day >= 1 && date.Day <= DaysInMonth(date.Month, date.Year, c));
    DateRecord moved = date;
    NextDay(moved, c);
    FUZZ_CHECK(DateBefore(date, moved));
    PreviousDay(moved, c);
    FUZZ_CHECK(!DateBefore(date, moved) && !DateBefore(moved, date));
  }
  char other[TextBufferSize], back[TextBufferSize], same[TextBufferSize];
  JulianToGregorian(text, other);
  CheckText(other);
  DateRecord julian = ParseDate(text, Calendar::Julian);
  DateRecord gregorian = ParseDate(other, Calendar::Gregorian);
  // The Julian range ends later in absolute days than the Gregorian one, so
  // only a result inside the Gregorian range converts back.
  if (!julian.Invalid && InConversionRange(julian, Calendar::Julian) && !gregorian.Invalid &&
      InConversionRange(gregorian, Calendar::Gregorian)) {
    GregorianToJulian(other, back);
    RewriteDate(text, Calendar::Julian, same);
    FUZZ_CHECK(std::strcmp(back, same) == 0);
  }
  GregorianToJulian(text, other);
  CheckText(other);
}

void CheckBases(const char* text, uint8_t fromBase, uint8_t toBase) {
  char result[TextBufferSize], back[TextBufferSize];
  ChangeBase(text, fromBase, toBase, result);
  CheckText(result);
  if (fromBase < LowestBase || fromBase > HighestBase || toBase < LowestBase || toBase > HighestBase) return;
  if (text[0] == '\0' || CheckDigits(result, toBase) || result[0] == '\0') return;
  FUZZ_CHECK(std::strlen(result) < 24);
  // A base with fewer allowed digits may refuse to read the result back.
  if (std::strlen(result) > BaseDigitLimit(toBase)) return;
  ChangeBase(result, toBase, fromBase, back);
  // Leading zeros of the input are not written again.
  const char* digits = text;
  while (digits[0] == '0' && digits[1] != '\0') ++digits;
  if (std::strlen(digits) >= 24) FUZZ_CHECK(std::strcmp(back, "Result string is too long.") == 0);
  else FUZZ_CHECK(std::strcmp(back, digits) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  int32_t fromPos = static_cast<int8_t>(data[0]);
  int32_t toPos = static_cast<int8_t>(data[1]);
  std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  text = text.substr(0, 255).c_str();
  char result[TextBufferSize];
  ConvertRomanText(text.c_str(), fromPos, toPos, result);
  CheckText(result);
  ConvertDateText(text.c_str(), fromPos, toPos, result);
  CheckText(result);
  ConvertBaseText(text.c_str(), fromPos, toPos, result);
  CheckText(result);
  CheckRoman(text.c_str());
  CheckDate(text.c_str());
  CheckBases(text.c_str(), static_cast<uint8_t>(fromPos + 2), static_cast<uint8_t>(toPos + 2));
  return 0;
}
