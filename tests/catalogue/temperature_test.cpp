// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "catalogue/convert.h"
#include "catalogue/temperature.h"
#include "numbers/format.h"

namespace {

// Checks the stored temperature constants, the conversions between scales and the formula texts. A
// pair number holds the source scale in its tens digit and the target in its units digit, with 0
// for Celsius, 1 for Fahrenheit, 2 for Kelvin and 3 for Rankine, so 12 is Fahrenheit to Kelvin.
// Results are compared either as automatic text with 10 decimals or byte by byte, where the last
// place matters.
std::string Automatic10(const ScaledReal& value) {
  char text[256];
  FormatScaledReal(value, text, 10, FormatAutomatic);
  return text;
}

// Compares the stored bytes, so a difference of one unit in the last place shows.
bool SameBytes(const Real6& a, const Real6& b) { return std::memcmp(a.Bytes, b.Bytes, 6) == 0; }

}  // namespace

// The stored values, and that each but 5/9 is the nearest Real6 to its
// number while 5/9 is one step below the nearest.
TEST(Temperature, ConstantsHoldTheirExactValues) {
  struct Row {
    const Real6& Constant;
    const char* Exact;
    // The number before rounding. The offsets with 160/9 come from 32 * 5/9: 0 Fahrenheit is
    // -160/9 Celsius, and 273.15 - 160/9 = 255.3722 Kelvin.
    long double Number;
  } rows[] = {
      {TemperatureOnePointEight, "1.79999999999927240423858165740966796875", 1.8L},
      {TemperatureThirtyTwo, "32", 32},
      {TemperatureCelsiusToKelvin, "273.1499999999068677425384521484375", 273.15L},
      {TemperatureCelsiusToRankine, "491.66999999992549419403076171875", 491.67L},
      {TemperatureFahrenheitToRankine, "459.66999999992549419403076171875", 459.67L},
      {TemperatureFahrenheitToKelvin, "255.37222222215496003627777099609375", 273.15L - 160.0L / 9},
      {TemperatureFahrenheitToCelsius, "-17.77777777778101153671741485595703125", -160.0L / 9},
      {TemperatureKelvinToCelsius, "-273.1499999999068677425384521484375", -273.15L},
      {TemperatureRankineToFahrenheit, "-459.66999999992549419403076171875", -459.67L},
  };
  for (const Row& row : rows) {
    // The decimal text pins the stored value itself; the next check pins that rounding the ideal
    // number leads to the same bytes.
    EXPECT_EQ(FromReal6(row.Constant), std::strtold(row.Exact, nullptr)) << row.Exact;
    EXPECT_TRUE(SameBytes(ToReal6(row.Number), row.Constant)) << row.Exact;
  }
  EXPECT_EQ(FromReal6(TemperatureFiveNinths), std::strtold("0.5555555555547471158206462860107421875", nullptr));
  long double step = std::ldexp(1.0L, -40);  // one unit in the last place in [0.5, 1)
  // The stored value lies 8.1e-13 below 5/9 and one step is 9.1e-13, so the next Real6 is just
  // 1.0e-13 above 5/9 and is the nearer one.
  EXPECT_TRUE(SameBytes(ToReal6(FromReal6(TemperatureFiveNinths) + step), ToReal6(5.0L / 9)));
}

// Two rows traced: 300 with pair 21 gives (300 - 273.15) * 1.8 + 32 = 80.33, and 671.67 with pair
// 30 gives 671.67 * 5/9 - 273.15 = 100. Numbers that are not pairs hand the value back unchanged
// with code 0.
TEST(Temperature, Conversions) {
  struct Row {
    const char* Input;
    int16_t Pair;
    int16_t Code;
    const char* Result;  // Automatic, 10 decimals
  } rows[] = {
      {"100", 1, 0, "212"},
      {"212", 10, 0, "100"},
      {"-40", 1, 0, "-40"},
      {"-40", 10, 0, "-40"},
      {"0", 2, 0, "273.15"},  // add only
      {"0", 20, 0, "-273.15"},
      {"0", 3, 0, "491.67"},
      {"0", 13, 0, "459.67"},
      {"459.67", 31, 0, "0"},
      {"300", 23, 0, "540"},  // multiply only
      {"540", 32, 0, "300"},
      {"300", 21, 0, "80.33"},
      {"32", 12, 0, "273.15"},
      {"671.67", 30, 0, "100"},
      {"12.5", 22, 0, "12.5"},  // same scale: the parsed value
      {"1E-30000", 33, 0, "1E-30000"},
      {"9E32760", 1, 1, nullptr},  // 16.2E32760 needs one power of ten more
      {"9E32760", 2, 0, "9E32760"},
      {"-9E32760", 20, 0, "-9E32760"},
      {"abc", 1, 1, nullptr},
      {"", 0, 1, nullptr},
      {"7", 4, 0, "7"},  // not a pair of the four scales
      {"7", -1, 0, "7"},
      {"7", 99, 0, "7"},
  };
  for (const Row& row : rows) {
    ScaledReal result;
    // Neither of the expected codes, so a call that leaves code unset fails the row.
    int16_t code = -1;
    ConvertTemperature(row.Input, row.Pair, result, code);
    EXPECT_EQ(code, row.Code) << row.Input << " pair " << row.Pair;
    // Rows with an error have a null Result, and their converted value is not looked at.
    if (row.Code == 0 && code == 0) {
      EXPECT_EQ(Automatic10(result), row.Result) << row.Input << " pair " << row.Pair;
    }
  }
}

TEST(Temperature, HundredCelsiusLiesJustBelow212) {
  ScaledReal result;
  int16_t code;
  ConvertTemperature("100", 1, result, code);
  ASSERT_EQ(code, 0);
  // The value is the mantissa times ten to the exponent, so exponent 2 means a mantissa near 2.12
  // and the factor 100 below.
  ASSERT_EQ(result.Exponent, 2);
  // The stored 1.8 is 7.3e-13 too low, so 100 times it already falls 7.3e-11 short of 180.
  long double below = 212 - FromReal6(result.Mantissa) * 100;
  // Normalising and aligning 32 add to the 7.3e-11 of the stored 1.8.
  EXPECT_GT(below, 1.0e-10L);
  EXPECT_LT(below, 1.03e-10L);
}

TEST(Temperature, AddingToZeroGivesTheStoredConstant) {
  struct Row {
    int16_t Pair;
    const Real6& Constant;
  } rows[] = {{2, TemperatureCelsiusToKelvin}, {20, TemperatureKelvinToCelsius}};
  for (const Row& row : rows) {
    ScaledReal result, expected{row.Constant, 0};
    int16_t code, err;
    ConvertTemperature("0", row.Pair, result, code);
    // The constant starts with exponent 0, and the same number can be held with another mantissa
    // and exponent. Normalising it first lets the bytes be compared.
    ScaledNormalise(expected, err);
    ASSERT_EQ(code, 0);
    EXPECT_TRUE(SameBytes(result.Mantissa, expected.Mantissa)) << row.Pair;
    EXPECT_EQ(result.Exponent, expected.Exponent);
  }
}

TEST(Temperature, FormulaTexts) {
  struct Row {
    int16_t Pair;
    const char* Text;
  } rows[] = {
      {0, "Degrees Celsius * 1.0 = Degrees Celsius"},
      {1, "Degrees Celsius * 1.8 + 32 = Degrees Fahrenheit"},
      {2, "Degrees Celsius + 273.15 = Kelvin"},
      {3, "Degrees Celsius * 1.8 + 491.67 = Rankine"},
      {10, "(Degrees Fahrenheit - 32) * 5/9 = Degrees Celsius"},
      {11, "Degrees Fahrenheit * 1.0 = Degrees Fahrenheit"},
      {12, "(Degrees Fahrenheit - 32) * 5/9 + 273.15 = Kelvin"},
      {13, "Degrees Fahrenheit + 459.67 = Rankine"},
      {20, "Kelvin - 273.15 = Degrees Celsius"},
      {21, "(Kelvin - 273.15) * 1.8 + 32 = Degrees Fahrenheit"},
      {22, "Kelvin * 1.0 = Kelvin"},
      {23, "Kelvin * 1.8 = Rankine"},
      {30, "Rankine * 5/9 - 273.15 = Degrees Celsius"},
      {31, "Rankine - 459.67 = Degrees Fahrenheit"},
      {32, "Rankine * 5/9 = Kelvin"},
      {33, "Rankine * 1.0 = Rankine"},
  };
  for (const Row& row : rows) {
    char text[256] = "";
    TemperatureFormulaText(row.Pair, text);
    EXPECT_STREQ(text, row.Text) << row.Pair;
  }
  for (int16_t other : {4, 14, 34, -1, 40}) {
    // The marker shows that a number outside the sixteen pairs leaves the caller's buffer
    // untouched.
    char text[256] = "unchanged";
    TemperatureFormulaText(other, text);
    EXPECT_STREQ(text, "unchanged") << other;
  }
}
