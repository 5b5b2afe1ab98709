// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "numbers/format.h"
#include "numbers/parse.h"

namespace {

// Checks the number formatter and its helpers against fixed texts, then against properties that
// must hold for random values. Table rows give their input as text, which Parsed turns into a
// ScaledReal and Formatted turns back into text, so these tests rely on the parser as well. The
// random tests draw from RandomValue with fixed seeds, so a failure can be repeated. One of them
// reads the formatted text back and compares it with the value it came from.
ScaledReal Parsed(const char* text) {
  ScaledReal x{};
  int16_t err = 0;
  ParseScaledReal(text, x, err, ScaledTextForm::Typed);
  EXPECT_EQ(err, 0) << text;
  return x;
}

// The buffer is filled with '#' first, so a character the formatter skips shows up in the result.
// The narrowing to uint8_t still lets decimal counts up to 255 through unchanged.
std::string Formatted(const ScaledReal& x, int decimals, int format) {
  char buffer[256];
  std::memset(buffer, '#', sizeof buffer);
  FormatScaledReal(x, buffer, uint8_t(decimals), int16_t(format));
  return buffer;
}

// The position in Texts is the format number passed to FormatScaledReal, so the order of the four
// texts must not change.
struct FormatRow {
  const char* Value;
  int Decimals;
  const char* Texts[4];  // Automatic, Scientific, Decimal, Decimal with Commas
};

// Several rows sit where rounding or a change of form shows. 970000 without decimals has the
// mantissa 9.7, which rounds to 10 and becomes 1E6. 123456789012 keeps ten digits in the Decimal
// formats, so its last two turn into zeros. 1E40 is too large for them and falls back to an
// exponent with ten decimals.
const FormatRow EdgeTable[] = {
    {"0", 3, {"0", "0.000E0", "0.000", "0.000"}},
    {"1234567.891", 3, {"1234567.891", "1.235E6", "1234567.891", "1,234,567.891"}},
    {"1234567.891", 9, {"1234567.891", "1.234567891E6", "1234567.891000000", "1,234,567.891000000"}},
    {"1234567.891", 0, {"1234568", "1E6", "1234568", "1,234,568"}},
    {"1E-20", 3, {"1E-20", "1.000E-20", "0.000", "0.000"}},
    {"1E40", 3, {"1E40", "1.000E40", "1.0000000000E40", "1.0000000000E40"}},
    {"123456789012", 3, {"1.235E11", "1.235E11", "123456789000.000", "123,456,789,000.000"}},
    {"5E10", 3, {"50000000000", "5.000E10", "50000000000.000", "50,000,000,000.000"}},
    {"-1234.5", 3, {"-1234.5", "-1.235E3", "-1234.500", "-1,234.500"}},
    {"-123456", 0, {"-123456", "-1E5", "-123456", "-123,456"}},
    {"0.000123", 3, {"0", "1.230E-4", "0.000", "0.000"}},
    {"0.000123", 9, {"0.000123", "1.230000000E-4", "0.000123000", "0.000123000"}},
    {"-0.0004", 3, {"-0", "-4.000E-4", "-0.000", "-0.000"}},
    {"-999999", 3, {"-999999", "-1.000E6", "-999999.000", "-999,999.000"}},
    {"970000", 0, {"970000", "1E6", "970000", "970,000"}},
    {"1200", 0, {"1200", "1E3", "1200", "1,200"}},
    {"12345678.9", 5, {"12345678.9", "1.23457E7", "12345678.90000", "12,345,678.90000"}},
    {"1E16", 0, {"1E16", "1E16", "10000000000000000", "10,000,000,000,000,000"}},
    {"1E22", 0, {"1E22", "1E22", "1.0000000000E22", "1.0000000000E22"}},
    {"9.99999999999E32760", 3,
     {"Result is out of range.", "Result is out of range.", "Result is out of range.", "Result is out of range."}},
};

TEST(FormatScaledReal, EdgeCaseTableInAllFormats) {
  for (const FormatRow& row : EdgeTable) {
    ScaledReal x = Parsed(row.Value);
    for (int format = 0; format < 4; ++format)
      EXPECT_EQ(Formatted(x, row.Decimals, format), row.Texts[format])
          << row.Value << " with " << row.Decimals << " decimals in format " << format;
  }
}

// Single-format cases beyond the table above.
struct OneFormatRow {
  const char* Value;
  int Decimals;
  // Numbered like the positions in FormatRow::Texts: 0 Automatic, 1 Scientific, 2 Decimal, 3
  // Decimal with commas.
  int Format;
  const char* Text;
};

TEST(FormatScaledReal, FurtherCases) {
  const OneFormatRow rows[] = {
      // Ten digits that round up to 10^10 give the longest texts.
      {"-9.99999999999E12", 9, 2, "-10000000000000.000000000"},
      {"-9.99999999999E11", 7, 3, "-1,000,000,000,000.0000000"},   // the longest of all
      {"-9.99999999999E14", 3, 3, "-1,000,000,000,000,000.000"},
      {"1E12", 9, 2, "1000000000000.000000000"},
      {"1E13", 9, 2, "1.0000000000E13"},
      {"1E9", 9, 3, "1,000,000,000.000000000"},
      {"1E10", 9, 3, "1.0000000000E10"},
      {"1E17", 0, 3, "1.0000000000E17"},
      {"1E21", 0, 2, "1000000000000000000000"},
      // Below 10^-10 Decimal writes zero without a sign.
      {"-5E-11", 3, 2, "0.000"},
      {"-5E-10", 3, 2, "-0.000"},
      {"-5E-11", 3, 3, "0.000"},
      // Automatic changes form below 10^-6 and from 10^11.
      {"1.5E-6", 10, 0, "0.0000015"},
      {"1.5E-7", 10, 0, "1.5E-7"},
      {"99999999999", 3, 0, "100000000000"},  // ten digits, rounded up
      {"9.87654321E10", 0, 0, "98765432100"},
      // A scientific mantissa that rounds up to ten moves the exponent.
      {"9.9996E-5", 3, 1, "1.000E-4"},
      {"-9.9996E-32760", 3, 1, "-1.000E-32759"},
      {"9.96E32759", 1, 1, "1.0E32760"},
      {"9.96E32760", 1, 1, "Result is out of range."},
      {"9.96E32760", 2, 1, "9.96E32760"},
      {"1.5", 0, 1, "2E0"},
      // Ten significant digits in Decimal, the rest padded.
      {"3.14159265358979", 10, 2, "3.1415926540"},
      {"31415.9265358979", 9, 2, "31415.926540000"},
      {"9999999999.6", 2, 2, "10000000000.00"},
      {"1.25", 1, 2, "1.3"},
      {"-1.25", 1, 2, "-1.3"},
  };
  for (const OneFormatRow& row : rows)
    EXPECT_EQ(Formatted(Parsed(row.Value), row.Decimals, row.Format), row.Text)
        << row.Value << " with " << row.Decimals << " decimals in format " << row.Format;
}

// Both counts fit in uint8_t, 255 being its largest value, so they reach the formatter as they are
// and the limit of ten is applied there.
TEST(FormatScaledReal, DecimalsAboveTenCountAsTen) {
  ScaledReal x = Parsed("1.5E3");
  EXPECT_EQ(Formatted(x, 200, 2), Formatted(x, 10, 2));
  EXPECT_EQ(Formatted(x, 255, 3), Formatted(x, 10, 3));
}

// The value is narrowed to Real6 before it is written, so expected texts show the nearest Real6
// and not the literal: 1e20 comes out as 99999999999948619800.0.
std::string Fixed(long double v, int decimals) {
  char buffer[256];
  FixedText(ToReal6(v), uint8_t(decimals), buffer);
  return buffer;
}

// Values that are sums of powers of two, such as 0.125 or those built with ldexp, are held
// exactly, so their ties are real ones. 2^-11 is just under half of 0.001 and gives 0.000 with
// three decimals, but 0.0005 with four. A count of 20 is cut to ten places.
TEST(FixedText, Cases) {
  struct Row {
    long double Value;
    int Decimals;
    const char* Text;
  };
  const Row rows[] = {
      {9.96L, 1, "10.0"},
      {-0.0004L, 3, "-0.000"},
      {0, 3, "0.000"},
      {0, 0, "0"},
      {0.5L, 0, "1"},  // half up, not to even
      {2.5L, 0, "3"},
      {-2.5L, 0, "-3"},
      {0.125L, 2, "0.13"},
      {0.0625L, 3, "0.063"},
      {std::ldexp(1.0L, -11), 3, "0.000"},  // 0.00048828125
      {std::ldexp(1.0L, -11), 4, "0.0005"},
      {123.456L, 20, "123.4560000000"},
      {1e20L, 1, "99999999999948619800.0"},  // 18 digits, then zeros
      {-99.99L, 1, "-100.0"},
      // The 18-digit step first makes ...49999999981 a 5, which then rounds up.
      {std::ldexp(550043771063.0L, -39), 10, "1.0005237911"},
      // An exact tie at the 19th digit goes to even: ...562|5 stays ...562.
      {123456789.0L + std::ldexp(1.0L, -10), 9, "123456789.000976562"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(Fixed(row.Value, row.Decimals), row.Text) << static_cast<double>(row.Value) << ", " << row.Decimals;
}

TEST(FixedText, WritesTheWholeRangeOfReal6) {
  // All 39 fraction bits are set at the top exponent. The text has 39 integer digits: 18
  // significant ones, then zeros.
  std::string largest = Fixed(std::ldexp(2.0L - std::ldexp(1.0L, -39), 126), 10);
  EXPECT_EQ(largest, "170141183460314489000000000000000000000.0000000000");
  // The sign stays although no shown digit differs from zero.
  std::string smallest = Fixed(-std::ldexp(1.0L, -128), 10);
  EXPECT_EQ(smallest, "-0.0000000000");
}

// Only zeros after a point may go, so 100 stays whole. A point left with nothing behind it goes
// too, as in 2.000 and 10., and the sign of -0.000 is kept.
TEST(StripTrailingZeros, Cases) {
  const char* rows[][2] = {
      {"1.500", "1.5"}, {"2.000", "2"}, {"-0.000", "-0"}, {"100", "100"}, {"0", "0"}, {"", ""}, {"10.", "10"},
  };
  for (auto& row : rows) {
    char buffer[256];
    std::strcpy(buffer, row[0]);
    StripTrailingZeros(buffer);
    EXPECT_STREQ(buffer, row[1]) << row[0];
  }
}

// Groups are counted leftwards from the point, or from the end when there is none. Decimals get no
// separators, and a minus sign is not counted as a digit, so -123456 has no comma right after the
// sign.
TEST(InsertGroupSeparators, Cases) {
  const char* rows[][2] = {
      {"1234567.891", "1,234,567.891"},
      {"-123456", "-123,456"},
      {"-1234.5678", "-1,234.5678"},
      {"123", "123"},
      {"1234", "1,234"},
      {"-12", "-12"},
      {"0.123456", "0.123456"},
      {"", ""},
  };
  for (auto& row : rows) {
    char buffer[256];
    std::strcpy(buffer, row[0]);
    InsertGroupSeparators(buffer, ',', 3);
    EXPECT_STREQ(buffer, row[1]) << row[0];
  }
}

// The 255 digits and their terminator take up 256 characters, so even one of the 84 commas would
// not fit. The extra character at index 256 holds an X that shows any write past that size.
TEST(InsertGroupSeparators, TextThatWouldNotFitIsLeftAlone) {
  char buffer[257];
  std::memset(buffer, '7', 255);
  buffer[255] = 0;
  buffer[256] = 'X';
  InsertGroupSeparators(buffer, ',', 3);
  EXPECT_EQ(std::strlen(buffer), 255u);
  EXPECT_EQ(buffer[256], 'X');
}

// 1e-39 lies below the smallest Real6 magnitude, 2^-128 or about 2.9e-39, and is written as 0. One
// third shows the limit of ten decimals.
TEST(FormulaNumberText, Cases) {
  struct Row {
    double Value;
    const char* Text;
  };
  const Row rows[] = {
      {0.3048, "0.3048"},       {1609.344, "1609.344"}, {1.0 / 3.0, "0.3333333333"}, {1e-7, "1E-7"},
      {0.0000254, "0.0000254"}, {100, "100"},           {1e30, "1E30"},               {1e-39, "0"},
      {-4.5, "-4.5"},           {0, "0"},
  };
  for (const Row& row : rows) {
    char buffer[256];
    FormulaNumberText(row.Value, buffer);
    EXPECT_STREQ(buffer, row.Text) << row.Value;
  }
}

// Normalised values across the whole range, many of them just below a
// power of ten where the shown digits round up.
ScaledReal RandomValue(std::mt19937_64& random) {
  long double m;
  if (random() % 4 == 0) {
    // Real6 values between 8 and 16 are 2^-36 apart, so this is 0 to 63, or up to 99999, steps
    // below ten. The widest gap is about 1.5e-6.
    m = 10.0L - std::ldexp(static_cast<long double>(random() % (random() & 1 ? 64 : 100000)), -36);
  } else {
    m = 1 + static_cast<long double>(random() >> 11) / static_cast<long double>(uint64_t{1} << 53) * 9;
  }
  if (random() & 1) m = -m;
  // Gives -32760 to 32760, both ends included. A third of the draws are then replaced by -15 to
  // 25, where the formats change form.
  int e = int(random() % 65521) - 32760;
  if (random() % 3 == 0) e = int(random() % 41) - 15;
  ScaledReal x{ToReal6(m), int16_t(e)};
  int16_t err = 0;
  // Zero steps below ten leaves a mantissa of exactly 10, which has to be brought back under ten.
  ScaledNormalise(x, err);
  return x;
}

TEST(FormatScaledReal, TextsAreShortAndExponentsStayInRange) {
  std::mt19937_64 random(3);
  for (int i = 0; i < 20000; ++i) {
    ScaledReal x = RandomValue(random);
    for (int format = 0; format < 4; ++format) {
      for (int decimals = 0; decimals <= 10; ++decimals) {
        std::string text = Formatted(x, decimals, format);
        // This notice holds no number, so the exponent checks below do not apply to it.
        if (text == OutOfRangeText) continue;
        ASSERT_LE(text.size(), size_t(MaxFormattedLength)) << text;
        size_t mark = text.find('E');
        if (format == 1) {
          ASSERT_NE(mark, std::string::npos) << text;
        }
        // Formats other than Scientific may write a value without an exponent.
        if (mark == std::string::npos) continue;
        long exponent = std::strtol(text.c_str() + mark + 1, nullptr, 10);
        ASSERT_LE(std::labs(exponent), 32760) << text;
      }
    }
  }
}

// Ten decimals in Scientific give eleven significant digits. When the mantissa rounds up to ten,
// the text carries the next exponent, so the original mantissa is scaled by the difference before
// comparing: 9.99999999999E5 reads back as 1E6 and is compared as 0.999999999999.
TEST(FormatScaledReal, ScientificTextReadsBackToTheValue) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 20000; ++i) {
    ScaledReal x = RandomValue(random);
    std::string text = Formatted(x, 10, 1);
    if (text == OutOfRangeText) continue;
    ScaledReal back{};
    int16_t err = 0;
    ParseScaledReal(text.c_str(), back, err, ScaledTextForm::Typed);
    ASSERT_EQ(err, 0) << text;
    // Eleven significant digits: within half a unit of the last one, plus
    // the rounding of the mantissa itself.
    long double a = FromReal6(x.Mantissa) * std::pow(10.0L, x.Exponent - back.Exponent);
    long double b = FromReal6(back.Mantissa);
    // Neighbouring mantissas near ten are about 1.5e-11 apart, which the 2e-11 covers; the factor
    // 1.001 leaves room for errors in the long double arithmetic.
    ASSERT_LE(std::fabs(a - b), 0.5e-10L * 1.001L + 2e-11L) << text;
  }
}

}  // namespace
