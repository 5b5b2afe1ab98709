// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "special/roman.h"

namespace {

// One conversion by list positions, with the result or message expected in the same output text.
struct RomanCase {
  int32_t FromPos, ToPos;
  std::string Input, Expected;
};

// Returns the result as a string, so the buffer may end with the call and the table can compare by
// value.
std::string Convert(const RomanCase& c) {
  char result[256];
  ConvertRomanText(c.Input.c_str(), c.FromPos, c.ToPos, result);
  return result;
}

// The pairs 0 to 1, 1 to 0 and 0 to 0 have conversions of their own. Any other pair in the table,
// -1 and out-of-range positions included, rewrites a Roman numeral in its regular form.
constexpr int32_t Arabic = 0, Roman = 1;

// Shows that the value survives for 1 to 9999. It can't show the spelling, because the reader also
// takes irregular forms such as IIII; the table below covers that.
TEST(Roman, EveryWrittenNumeralReadsBack) {
  for (uint16_t n = 1; n <= 9999; ++n) {
    char numeral[256], back[256];
    WriteRoman(n, numeral);
    RomanToArabic(numeral, back);
    ASSERT_EQ(std::to_string(n), back) << "numeral " << numeral;
  }
}

// The order of the tests decides which message appears. From Arabic, digits are checked first and
// then the length, so 01234 is refused for its five digits although its value is 1234. From Roman,
// the letters come before the length limit of 21, then subtractors and constructs. The limit of
// 9999 applies to writing Roman, not to reading it: 21 M give 21000, but ten M can't be rewritten.
TEST(Roman, CaseTable) {
  // Irregular numerals are read group by group: IXX is 9 + 10 = 19, XIIX is 10 + 1 + 9 = 20, and
  // MCMC is 1000 + 900 + 100 = 2000. The integer reader takes leading blanks, a sign and
  // hexadecimal after $, but no blank at the end. Its result must fit -32768 to 32767: $FFFFFFFF
  // is -1 as a 32-bit number and passes, while $FFFF is 65535 and is refused.
  const RomanCase cases[] = {
      // Arabic to Roman
      {Arabic, Roman, "1994", "MCMXCIV"},
      {Arabic, Roman, "9999", "MMMMMMMMMCMXCIX"},
      {Arabic, Roman, "9888", "MMMMMMMMMDCCCLXXXVIII"},  // the longest numeral, 21 letters
      {Arabic, Roman, "4", "IV"},
      {Arabic, Roman, "0004", "IV"},
      {Arabic, Roman, "0", ""},
      {Arabic, Roman, "", ""},
      {Arabic, Roman, "12345", "Number greater than 9999."},
      {Arabic, Roman, "01234", "Number greater than 9999."},
      {Arabic, Roman, "-5", "Invalid digits"},
      {Arabic, Roman, " 5", "Invalid digits"},
      {Arabic, Roman, "12a", "Invalid digits"},
      {Arabic, Roman, "123456a", "Invalid digits"},  // the digit test comes first
      {Arabic, Roman, std::string(300, '1'), "Number greater than 9999."},
      // Roman to Arabic
      {Roman, Arabic, "", "0"},
      {Roman, Arabic, "MCMXCIV", "1994"},
      {Roman, Arabic, "mcm", "Invalid Roman digits"},
      {Roman, Arabic, std::string(21, 'M'), "21000"},
      {Roman, Arabic, std::string(22, 'M'), "Roman number too long"},
      {Roman, Arabic, std::string(22, 'M') + "x", "Invalid Roman digits"},  // letters before length
      {Roman, Arabic, std::string(300, 'I'), "Roman number too long"},
      {Roman, Arabic, "VX", "Invalid subtractors"},
      {Roman, Arabic, "DM", "Invalid subtractors"},  // before the construct test
      {Roman, Arabic, "IC", "Invalid (-) construct"},
      {Roman, Arabic, "IL", "Invalid (-) construct"},
      {Roman, Arabic, "XD", "Invalid (-) construct"},
      {Roman, Arabic, "MIM", "Invalid (-) construct"},
      {Roman, Arabic, "IIX", "Invalid order of digits"},
      {Roman, Arabic, "XCM", "Invalid order of digits"},  // a later pair above the first group
      {Roman, Arabic, "VV", "Invalid consecutive digits"},
      {Roman, Arabic, "MLL", "Invalid consecutive digits"},
      {Roman, Arabic, "CM", "900"},
      {Roman, Arabic, "IVI", "5"},     // the reference stays at V
      {Roman, Arabic, "IIII", "4"},
      {Roman, Arabic, "XIIX", "20"},
      {Roman, Arabic, "IXX", "19"},
      {Roman, Arabic, "MCMC", "2000"},
      {Roman, Arabic, "V", "5"},
      // Roman to Roman, also for every other pair of positions
      {Roman, Roman, "IIII", "IV"},
      {Roman, Roman, "MCMC", "MM"},
      {Roman, Roman, std::string(10, 'M'), "Number greater than 9999."},
      {Roman, Roman, "ABC", "Invalid digits"},
      {Roman, Roman, "VX", "Invalid digits"},
      {Roman, Roman, "", ""},
      {-1, -1, "IIII", "IV"},
      {Arabic, -1, "IIII", "IV"},
      {-1, Arabic, "IIII", "IV"},
      {2, Arabic, "IIII", "IV"},
      {INT32_MIN, INT32_MAX, "IIII", "IV"},
      // Arabic to Arabic, through the integer reader
      {Arabic, Arabic, "42", "42"},
      {Arabic, Arabic, "-42", "-42"},
      {Arabic, Arabic, "$2A", "42"},
      {Arabic, Arabic, " +007", "7"},
      {Arabic, Arabic, "32767", "32767"},
      {Arabic, Arabic, "-32768", "-32768"},
      {Arabic, Arabic, "$FFFFFFFF", "-1"},  // two's complement 32-bit
      {Arabic, Arabic, "32768", "Invalid Arabic number"},
      {Arabic, Arabic, "-32769", "Invalid Arabic number"},
      {Arabic, Arabic, "$FFFF", "Invalid Arabic number"},
      {Arabic, Arabic, "42 ", "Invalid Arabic number"},
      {Arabic, Arabic, "", "Invalid Arabic number"},
      {Arabic, Arabic, std::string(300, '1'), "Invalid Arabic number"},
  };
  // A failure names positions and input, since the entries carry no names of their own.
  for (const RomanCase& c : cases)
    EXPECT_EQ(c.Expected, Convert(c)) << c.FromPos << " -> " << c.ToPos << " of \"" << c.Input << "\"";
}

}  // namespace
