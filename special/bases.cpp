// SPDX-License-Identifier: MIT
#include "special/bases.h"

#include <cstring>

#include "numbers/textbuffer.h"

namespace {

// Indexed by base; see BaseDigitLimit.
const uint8_t DigitLimits[HighestBase + 1] = {
    0,  0,                                  // no bases 0 and 1
    29, 18, 14, 12, 10, 10, 9,  8,  8,      // 2..10
    7,  7,  7,  7,                          // 11..14
    6,  6,  6,  6,  6,  6,  6,              // 15..21
    5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  // 22..35
    4};                                     // 36

// Only base 2 results can reach this length (values from 2^23).
constexpr size_t ResultLengthLimit = 23;

bool IsBase(uint8_t base) { return base >= LowestBase && base <= HighestBase; }

// Writes value (>= 0) in base, most significant digit first, no leading
// zeros; digits holds at least 32 characters.
void WriteInBase(int32_t value, uint8_t base, char* digits) {
  // Finds the highest power of base not above value, so that the first digit written is not a
  // zero. For 255 in base 16 the loop counts 16 and stops at 256, which gives exponent 1 and the
  // digits FF; for 0 it counts nothing and a single 0 is written.
  uint8_t exponent = 0;
  for (int32_t power = base; power <= value; power *= base) {
    ++exponent;
    // Tested before the next multiplication, which would overflow a signed integer: for 2^30 in
    // base 2 the next power would be 2^31.
    if (power > INT32_MAX / base) break;
  }
  size_t length = 0;
  for (int32_t p = IntegerPower(base, exponent); p > 1; p /= base) {
    digits[length++] = DigitChar(static_cast<uint8_t>(value / p));
    value %= p;
  }
  digits[length++] = DigitChar(static_cast<uint8_t>(value));
  digits[length] = '\0';
}

}  // namespace

uint8_t BaseDigitLimit(uint8_t base) { return IsBase(base) ? DigitLimits[base] : 0; }

int16_t DigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<int16_t>(c - '0');
  return static_cast<int16_t>(static_cast<unsigned char>(c) - 55);
}

char DigitChar(uint8_t value) {
  return static_cast<char>(value < 10 ? '0' + value : value + 55);
}

int32_t IntegerPower(uint8_t base, uint8_t exponent) {
  // Unsigned, because overflow then wraps, where a signed product would be undefined.
  uint32_t power = 1;
  for (uint8_t i = 0; i < exponent; ++i) power *= base;
  return static_cast<int32_t>(power);
}

bool CheckDigits(const char* text, uint8_t base) {
  for (size_t i = 0; text[i] != '\0'; ++i) {
    char c = text[i];
    // Tested before DigitValue, which maps other characters into the digit range too: ':' has code
    // 58 and would pass as 3.
    bool digit = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
    if (!digit || DigitValue(c) >= base) return true;
  }
  return false;
}

bool ChangeBase(const char* text, uint8_t fromBase, uint8_t toBase, char* result) {
  // The length is tested before the digits, so an over-long text gets this message even if it also
  // holds invalid digits. Leading zeros count towards the length.
  if (!IsBase(fromBase) || !IsBase(toBase) || std::strlen(text) > BaseDigitLimit(fromBase)) {
    CopyCutText(result, "Out of range for conversion");
    return false;
  }
  if (CheckDigits(text, fromBase)) {
    CopyCutText(result, "Invalid digits");
    return false;
  }
  // The length limit keeps value * fromBase below 2^31.
  int32_t value = 0;
  for (size_t i = 0; text[i] != '\0'; ++i) value = value * fromBase + DigitValue(text[i]);
  char digits[32];
  WriteInBase(value, toBase, digits);
  // 8388607 in base 2 is 23 ones and fits; 8388608 needs 24 digits and is replaced by the message.
  bool fits = std::strlen(digits) <= ResultLengthLimit;
  CopyCutText(result, fits ? digits : "Result string is too long.");
  return fits;
}

bool ConvertBaseText(const char* fromText, int32_t fromPos, int32_t toPos, char* toText) {
  if (fromText[0] == '\0') {
    CopyCutText(toText, "0");
    return true;
  }
  // Positions 0..34 stand for bases 2..36; any other has no base.
  auto baseAt = [](int32_t pos) -> uint8_t {
    // 0 is no base, so ChangeBase answers it with its range message.
    return pos >= 0 && pos <= HighestBase - LowestBase ? static_cast<uint8_t>(pos + LowestBase) : 0;
  };
  return ChangeBase(fromText, baseAt(fromPos), baseAt(toPos), toText);
}
