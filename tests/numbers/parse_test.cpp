// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "numbers/parse.h"

namespace {

// Checks the three text readers, from a plain integer, through a long double number, to a decimal
// mantissa with its own exponent. Tables pair a text with the error and value it must give. Error
// 0 means success; otherwise it is the 1-based position where reading stopped, so "12a" gives 3
// and an empty text gives 1, while ParseScaledReal also uses 1 for texts and values it refuses as
// a whole. Later tests pin down rounding, by repeating the expected long double and Real6 steps,
// and texts far longer than a normal entry.
TEST(ReadInteger, Cases) {
  struct Row {
    const char* Text;
    int Err;
    int32_t Value;
  };
  const Row rows[] = {
      {"42", 0, 42},
      {"  -17", 0, -17},
      {"+5", 0, 5},
      {"$1F", 0, 31},
      {"$ff", 0, 255},
      {"-$10", 0, -16},
      {"$FFFFFFFF", 0, -1},  // 32 bits, two's complement
      {"$80000000", 0, INT32_MIN},
      {"-$80000000", 0, INT32_MIN},
      {"$000000001", 0, 1},
      {"2147483647", 0, INT32_MAX},
      {"-2147483648", 0, INT32_MIN},
      {"2147483648", 10, 0},
      {"-2147483649", 11, 0},
      {"$100000000", 10, 0},
      {"", 1, 0},
      {"   ", 4, 0},
      {"-", 2, 0},
      {"$", 2, 0},
      {"- 5", 2, 0},
      {"5 ", 2, 0},
      {"12a", 3, 0},
      {"1.0", 2, 0},
      {"$1G", 3, 0},
  };
  for (const Row& row : rows) {
    // No row expects 77 or 99, so a reader that leaves either output unwritten fails here. Rows
    // with an error expect 0, which means a failed read must also clear the value.
    int32_t value = 77;
    int16_t err = 99;
    ReadInteger(row.Text, value, err);
    EXPECT_EQ(err, row.Err) << '"' << row.Text << '"';
    EXPECT_EQ(value, row.Value) << '"' << row.Text << '"';
  }
}

TEST(ReadNumber, Cases) {
  struct Row {
    const char* Text;
    int Err;
    long double Value;
  };
  // Exponents must lie strictly between -4999 and 4999. "1e4999" is refused by that limit and
  // "1e-4998" only by the overflowing power, yet both stop one past the end of the text, at 7 and
  // 8.
  const Row rows[] = {
      {"1.5", 0, 1.5L},
      {"  -2.25", 0, -2.25L},
      {".", 0, 0},
      {"-.", 0, 0},
      {"5.", 0, 5},
      {".5", 0, 0.5L},
      {"1e5", 0, 1e5L},
      {"1E5", 0, 1e5L},
      {"1e+5", 0, 1e5L},
      {"25e-1", 0, 2.5L},
      {"1e$10", 0, 1e16L},
      {"1e4900", 0, 1e4900L},
      {"1e-4998", 8, 0},  // 10^4998 itself overflows
      {"1e4999", 7, 0},
      {"1e-4999", 8, 0},
      {"1e", 3, 0},
      {"1e 5", 3, 0},
      {"1e5 ", 4, 0},
      {"", 1, 0},
      {"  ", 3, 0},
      {"-", 2, 0},
      {"+e5", 2, 0},
      {"1,000", 2, 0},
      {"1.2.3", 4, 0},
      {"12x", 3, 0},
  };
  for (const Row& row : rows) {
    long double value = 77;
    int16_t err = 99;
    ReadNumber(row.Text, value, err);
    EXPECT_EQ(err, row.Err) << '"' << row.Text << '"';
    EXPECT_EQ(value, row.Value) << '"' << row.Text << '"';
  }
}

TEST(ReadNumber, AccumulatesDigitsAsOneIntegerThenScales) {
  // 1234567.891 is 1234567891 / 10^3, one division in working precision.
  long double value = 0;
  int16_t err = 0;
  ReadNumber("1234567.891", value, err);
  // Both operands are exact in long double, so the division is the only rounding. Adding .8, .09
  // and .001 one by one would round more often and could miss this value.
  EXPECT_EQ(value, 1234567891.0L / 1000.0L);
  // Beyond 10^27 the power of ten is the correctly rounded one.
  ReadNumber("3e-40", value, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(value, 3.0L / 1e40L);
}

// The exponent 4940 passes the reader's own limit, but long double ends near 1.19e4932, so the
// power overflows. The 6000 nines overflow without any exponent, while the digits are being
// accumulated.
TEST(ReadNumber, OverflowOfWorkingFormatFails) {
  long double value = 1;
  int16_t err = 0;
  ReadNumber("9e4940", value, err);
  EXPECT_NE(err, 0);
  EXPECT_EQ(value, 0);
  std::string digits(6000, '9');
  ReadNumber(digits.c_str(), value, err);
  EXPECT_NE(err, 0);
}

constexpr ScaledTextForm Typed = ScaledTextForm::Typed;
constexpr ScaledTextForm Scientific = ScaledTextForm::Scientific;

// Mantissa and Exponent are compared only when Err is 0; failing rows carry zeros there as filler.
struct ParseRow {
  const char* Text;
  ScaledTextForm Form;
  int Err;  // 0, 1, or the reader's stop position
  long double Mantissa;
  int Exponent;
};

TEST(ParseScaledReal, Cases) {
  // Only a capital E separates the exponent; a small e belongs to the mantissa. "2e3E4" therefore
  // reads 2000 with exponent 4 and normalises to 2E7. A stop inside the exponent text counts from
  // that text's start, so "1E5 " gives 2, not 4.
  const ParseRow rows[] = {
      {"1.5E3", Typed, 0, 1.5L, 3},
      {"  -2.5E-7", Typed, 0, -2.5L, -7},
      {"12345", Typed, 0, 1.2345L, 4},
      {"0", Typed, 0, 0, 0},
      {"-0", Typed, 0, 0, 0},
      {".", Typed, 0, 0, 0},
      {"0E5", Typed, 0, 0, 0},
      {"", Typed, 1, 0, 0},
      {"   ", Typed, 4, 0, 0},
      {"-", Typed, 2, 0, 0},
      {"1E32760", Typed, 0, 1, 32760},
      {"1E32761", Typed, 1, 0, 0},
      {"10E32760", Typed, 1, 0, 0},
      {"0.001E-32758", Typed, 1, 0, 0},
      {"1E0000005", Typed, 1, 0, 0},  // exponent text of seven characters
      {"1E 5", Typed, 0, 1, 5},
      {"1E5 ", Typed, 2, 0, 0},
      {"1E", Typed, 1, 0, 0},
      {"E5", Typed, 1, 0, 0},
      {"1E$10", Typed, 0, 1, 16},
      {"1.2.3", Typed, 1, 0, 0},
      {"1E5E3", Typed, 1, 0, 0},
      {"1,000", Typed, 2, 0, 0},
      {"1e5", Typed, 0, 1, 5},
      {"1e-50", Typed, 0, 0, 0},  // read value below the Real6 range
      {"2e3E4", Typed, 0, 2, 7},
      {"1e5000", Typed, 7, 0, 0},
      {"1e 5", Typed, 3, 0, 0},
      {"x1E5", Typed, 1, 0, 0},
      {"1Ex", Typed, 1, 0, 0},
      // A mantissa the Real6 cannot hold.
      {"1e39", Typed, 1, 0, 0},
      {"170141183460469231731687303715884105728", Typed, 1, 0, 0},  // 2^127
      {"170141183460000000000000000000000000000", Typed, 0, 1.7014118346L, 38},
      {"2E32760", Typed, 0, 2, 32760},
      {" 1.23456789012345E+0012", Scientific, 0, 1.23456789012345L, 12},
      {" 0.00000000000000E+0000", Scientific, 0, 0, 0},
      {"-2.54000000000000E-0002", Scientific, 0, -2.54L, -2},
      {" 9.99999999999999E+0300", Scientific, 0, 9.99999999999999L, 300},
  };
  for (const ParseRow& row : rows) {
    ScaledReal x{};
    int16_t err = 99;
    ParseScaledReal(row.Text, x, err, row.Form);
    EXPECT_EQ(err, row.Err) << '"' << row.Text << '"';
    if (row.Err != 0 || err != 0) continue;
    long double m = FromReal6(x.Mantissa);
    // Zero is checked exactly, because the tolerance below would also accept a tiny nonzero
    // mantissa.
    if (row.Mantissa == 0) {
      EXPECT_TRUE(IsZeroReal6(x.Mantissa)) << '"' << row.Text << '"';
    } else {
      // Real6 values between 8 and 10 lie 2^-36 apart, about 1.5e-11, so one correct rounding is
      // off by at most 7.3e-12 and stays within the tolerance.
      EXPECT_NEAR(static_cast<double>(m), static_cast<double>(row.Mantissa), 1e-11) << '"' << row.Text << '"';
    }
    EXPECT_EQ(x.Exponent, row.Exponent) << '"' << row.Text << '"';
  }
}

TEST(ParseScaledReal, ScientificFormKeepsTheMantissaAsRead) {
  ScaledReal x{};
  int16_t err = 0;
  ParseScaledReal(" 1.23456789012345E+0012", x, err, ScaledTextForm::Scientific);
  ASSERT_EQ(err, 0);
  long double expected = FromReal6(ToReal6(123456789012345.0L / 1e14L));
  EXPECT_EQ(FromReal6(x.Mantissa), expected);
}

TEST(ParseScaledReal, NormalisationRoundsEachStep) {
  ScaledReal x{};
  int16_t err = 0;
  ParseScaledReal("1234567.891", x, err, ScaledTextForm::Typed);
  ASSERT_EQ(err, 0);
  long double m = FromReal6(ToReal6(1234567891.0L / 1000.0L));
  // Six steps bring 1234567.891 down to 1.234567891, narrowing after each one as the parser must;
  // a single division by 10^6 could differ in the last bit.
  for (int i = 0; i < 6; ++i) m = FromReal6(ToReal6(m / 10));
  EXPECT_EQ(FromReal6(x.Mantissa), m);
  EXPECT_EQ(x.Exponent, 6);
}

TEST(ParseScaledReal, LongAndStrangeTextsStayInsideTheirBuffers) {
  // Longer than any caller's buffer: read in place, never copied.
  std::string longDigits = "1" + std::string(400, '0');
  std::string longExponent = "1E" + std::string(400, '0');
  std::string longBlanks = std::string(40000, ' ') + "x";
  std::string manyZeros = "0." + std::string(30, '0') + "1E300";
  struct Row {
    std::string Text;
    int Err;
  };
  // 10^400 exceeds the Real6 range and the 400-character exponent is over the length limit, so
  // both give 1. The x after 40000 blanks sits at position 40001, which int16_t cannot hold, so
  // the error stops at 32767.
  const Row rows[] = {
      {longDigits, 1},
      {longExponent, 1},
      {longBlanks, 32767},
      {manyZeros, 0},
      {std::string("\xff\x80\x01", 3), 1},
  };
  for (const Row& row : rows) {
    ScaledReal x{};
    int16_t err = 99;
    ParseScaledReal(row.Text.c_str(), x, err, ScaledTextForm::Typed);
    EXPECT_EQ(err, row.Err) << row.Text.substr(0, 20);
  }
  ScaledReal x{};
  int16_t err = 0;
  ParseScaledReal(manyZeros.c_str(), x, err, ScaledTextForm::Typed);
  // Thirty zeros and a 1 after the point make 1E-31, still within Real6, so normalising takes 31
  // steps up and leaves 300 - 31 = 269.
  EXPECT_EQ(x.Exponent, 269);
}

}  // namespace
