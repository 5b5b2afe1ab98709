// SPDX-License-Identifier: MIT
#include "special/roman.h"

#include <cstdio>
#include <cstring>

#include "numbers/parse.h"
#include "numbers/textbuffer.h"

namespace {

const char* const HundredsTexts[10] = {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"};
const char* const TensTexts[10] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
const char* const UnitsTexts[10] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};

// The longest numeral written (9888) has 21 letters, so every numeral written
// can be read back.
constexpr size_t RomanLetterLimit = 21;
constexpr size_t ArabicDigitLimit = 4;

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// D, L and V: letters that never stand before a greater one nor twice.
bool IsFiveLetter(char c) { return c == 'D' || c == 'L' || c == 'V'; }

// I may only stand before V and X, X only before L and C.
bool IsInvalidConstruct(char smaller, char larger) {
  if (smaller == 'I') return larger == 'C' || larger == 'D' || larger == 'L' || larger == 'M';
  if (smaller == 'X') return larger == 'D' || larger == 'M';
  return false;
}

// Sums the numeral s (letters only, at least one). The first group fixes the
// reference value; later groups may not exceed it. Returns the message of
// the first failure, or nullptr with sum set.
const char* ScanRoman(const char* s, uint16_t& sum) {
  uint16_t reference = 0;  // 0: not yet set
  sum = 0;
  size_t i = 0;
  while (s[i] != '\0') {
    uint16_t value = RomanLetterValue(s[i]);
    uint16_t nextValue = RomanLetterValue(s[i + 1]);
    if (value < nextValue) {
      if (IsFiveLetter(s[i])) return "Invalid subtractors";
      if (IsInvalidConstruct(s[i], s[i + 1])) return "Invalid (-) construct";
      if (reference == 0) reference = nextValue;
      else if (nextValue > reference) return "Invalid order of digits";
      sum = static_cast<uint16_t>(sum + nextValue - value);
      i += 2;
    } else {
      if (s[i + 1] == s[i] && IsFiveLetter(s[i])) return "Invalid consecutive digits";
      if (reference == 0) reference = value;
      else if (value > reference) return "Invalid order of digits";
      sum = static_cast<uint16_t>(sum + value);
      i += 1;
    }
  }
  return nullptr;
}

// Arabic to Arabic: the whole text as one integer, shown as a plain
// decimal. Values that a 16-bit integer cannot hold are refused rather than
// shown cut to their low 16 bits.
bool ArabicToArabic(const char* text, char* result) {
  int32_t value = 0;
  int16_t err = 0;
  ReadInteger(text, value, err);
  if (err != 0 || value < INT16_MIN || value > INT16_MAX) {
    CopyCutText(result, "Invalid Arabic number");
    return false;
  }
  std::snprintf(result, TextBufferSize, "%d", static_cast<int>(value));
  return true;
}

// A message of the first step is no number: the second step says
// "Invalid digits" for it.
bool RomanToRoman(const char* text, char* result) {
  char arabic[TextBufferSize];
  RomanToArabic(text, arabic);
  return ArabicToRoman(arabic, result);
}

}  // namespace

uint16_t RomanLetterValue(char c) {
  switch (c) {
    case 'I': return 1;
    case 'V': return 5;
    case 'X': return 10;
    case 'L': return 50;
    case 'C': return 100;
    case 'D': return 500;
    case 'M': return 1000;
    default: return 0;
  }
}

void WriteRoman(uint16_t value, char* result) {
  value %= 10000;
  size_t length = 0;
  for (int thousands = value / 1000; thousands > 0; --thousands) result[length++] = 'M';
  result[length] = '\0';
  std::strcat(result, HundredsTexts[value % 1000 / 100]);
  std::strcat(result, TensTexts[value % 100 / 10]);
  std::strcat(result, UnitsTexts[value % 10]);
}

bool ArabicToRoman(const char* text, char* result) {
  size_t length = 0;
  uint16_t value = 0;
  for (; text[length] != '\0'; ++length) {
    if (!IsDecimalDigit(text[length])) {
      CopyCutText(result, "Invalid digits");
      return false;
    }
    if (length < ArabicDigitLimit) value = static_cast<uint16_t>(value * 10 + (text[length] - '0'));
  }
  if (length > ArabicDigitLimit) {
    CopyCutText(result, "Number greater than 9999.");
    return false;
  }
  WriteRoman(value, result);
  return true;
}

bool RomanToArabic(const char* text, char* result) {
  size_t length = 0;
  for (; text[length] != '\0'; ++length) {
    if (RomanLetterValue(text[length]) == 0) {
      CopyCutText(result, "Invalid Roman digits");
      return false;
    }
  }
  if (length > RomanLetterLimit) {
    CopyCutText(result, "Roman number too long");
    return false;
  }
  uint16_t sum = 0;
  const char* message = ScanRoman(text, sum);
  if (message != nullptr) {
    CopyCutText(result, message);
    return false;
  }
  std::snprintf(result, TextBufferSize, "%u", static_cast<unsigned>(sum));
  return true;
}

bool ConvertRomanText(const char* fromText, int32_t fromPos, int32_t toPos, char* toText) {
  if (fromPos == 0 && toPos == 0) return ArabicToArabic(fromText, toText);
  if (fromPos == 0 && toPos == 1) return ArabicToRoman(fromText, toText);
  if (fromPos == 1 && toPos == 0) return RomanToArabic(fromText, toText);
  return RomanToRoman(fromText, toText);
}
