#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "numbers/format.h"
#include "numbers/parse.h"

namespace {

ScaledReal Parsed(const char* text) {
  ScaledReal x{};
  int16_t err = 0;
  ParseScaledReal(text, x, err, false);
  EXPECT_EQ(err, 0) << text;
  return x;
}

std::string Formatted(const ScaledReal& x, int decimals, int format) {
  char buffer[256];
  std::memset(buffer, '#', sizeof buffer);
  FormatScaledReal(x, buffer, uint8_t(decimals), int16_t(format));
  return buffer;
}

struct FormatRow {
  const char* Value;
  int Decimals;
  const char* Texts[4];  // Automatic, Scientific, Decimal, Decimal with Commas
};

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

}  // namespace
