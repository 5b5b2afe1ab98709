// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "catalogue/convert.h"
#include "numbers/format.h"

namespace {

std::string Scientific10(const ScaledReal& value) {
  char text[256];
  FormatScaledReal(value, text, 10, FormatScientific);
  return text;
}

UnitRecord Unit(const char* name, double factor) {
  UnitRecord unit{};
  std::snprintf(unit.Name, sizeof unit.Name, "%s", name);
  unit.Factor = factor;
  return unit;
}

}  // namespace

TEST(ScientificRealText, FifteenDigitsRoundedHalfUpOnTheSixteenth) {
  struct Row {
    long double Value;
    const char* Text;
  } rows[] = {
      {0.0254L, " 2.54000000000000E-0002"},
      {1.0L / 0.0254, " 3.93700787401575E+0001"},  // 39.370078740157480...
      {1.0L / 3, " 3.33333333333333E-0001"},
      {0, " 0.00000000000000E+0000"},
      {-1.5L, "-1.50000000000000E+0000"},
      {9.9999999999999999L, " 1.00000000000000E+0001"},  // carry past the first digit
      {1000000000000005.0L, " 1.00000000000001E+0015"},  // an exact tie rounds up
      {1000000000000004.0L, " 1.00000000000000E+0015"},
      {1.5e300L, " 1.50000000000000E+0300"},
      {1.0L / 4.9406564584124654e-324, " 2.02402253307311E+0323"},  // beyond the double range
  };
  for (const Row& row : rows) {
    char text[ScientificRealLength + 1];
    ScientificRealText(row.Value, text);
    EXPECT_STREQ(text, row.Text) << static_cast<double>(row.Value);
  }
}

// The integer way and printf's expansion agree on value (and on -value
// where bothSigns).
std::string ScientificDifference(long double value, bool bothSigns = true) {
  for (long double v : {value, -value}) {
    if (!bothSigns && v != value) break;
    char quick[ScientificRealLength + 1], printed[ScientificRealLength + 1];
    std::memset(quick, 'x', sizeof quick);
    ScientificRealText(v, quick);
    ScientificRealTextByPrint(v, printed);
    if (std::memcmp(quick, printed, sizeof quick) != 0) {
      char shown[64];
      std::snprintf(shown, sizeof shown, "%.25Le", v);
      return std::string(shown) + ": " + std::string(quick, sizeof quick - 1) + " against " + printed;
    }
  }
  return "";
}

// A long double of the given 64-bit mantissa (top bit forced) times 2^binary.
long double FromParts(uint64_t mantissa, int binary) {
  return std::ldexp(static_cast<long double>(mantissa | 1ULL << 63), binary - 63);
}

TEST(ScientificRealText, SameAsPrintfAtTheEdges) {
  std::vector<long double> values = {0.0L, -0.0L, INFINITY, NAN, LDBL_MAX, LDBL_MIN, LDBL_TRUE_MIN,
                                     DBL_MAX, DBL_MIN, DBL_TRUE_MIN, 1.0L / DBL_TRUE_MIN, 1.0L / 3, 2.0L / 3};
  for (int k = -4950; k <= 4940; ++k) {  // powers of ten and their neighbours, inside and far outside
    if (k > 60 && k < 4900 && k % 97 != 0) continue;
    if (k < -60 && k > -4900 && k % 97 != 0) continue;
    long double p = std::pow(10.0L, k);
    values.insert(values.end(), {p, std::nextafter(p, 0.0L), std::nextafter(p, INFINITY)});
    long double q = static_cast<long double>(static_cast<double>(p));
    values.insert(values.end(), {q, 1.0L / q, 5 * p, 9.999999999999995L * p, 9.9999999999999949L * p});
  }
  for (int binary = -90; binary <= 140; ++binary) {  // the ends of the integer way
    for (uint64_t m : {0ULL, ~0ULL, 1ULL, 0x8000000000000001ULL >> 1, 0xCCCCCCCCCCCCCCCDULL}) {
      values.push_back(FromParts(m, binary));
    }
  }
  // Sixteenth digits of exactly 5 and 4 (ties round up), and a carry to a
  // new first digit.
  for (uint64_t n : {1000000000000005ULL, 1000000000000004ULL, 1234567890123455ULL, 9999999999999995ULL,
                     9999999999999994ULL, 4503599627370495ULL, 9007199254740991ULL}) {
    for (int k = -20; k <= 20; ++k) values.push_back(std::ldexp(static_cast<long double>(n), k));
    values.push_back(static_cast<long double>(n) / 10);
    values.push_back(static_cast<long double>(n) / 1000);
  }
  for (uint64_t n = 100000000000000; n < 100000000000000 + 2000; ++n) values.push_back(n + 0.5L);
  for (long double value : values) EXPECT_EQ(ScientificDifference(value), "");
}

TEST(ScientificRealText, SameAsPrintfForEveryShippedFactor) {
  std::ifstream in(std::string(VARDOMEX_SOURCE_DIR) + "/data/vardomex.dat", std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  UnitCatalogue catalogue{};
  CatalogueFault fault{};
  ScanCatalogue(bytes.data(), bytes.size(), catalogue, fault);
  ASSERT_EQ(fault.Status, 0);
  int units = 0;
  for (int c = 0; c < catalogue.CategoryCount; ++c) {
    const CategoryRecord& category = *catalogue.Categories[c];
    for (int u = 0; u < category.UnitCount; ++u) {
      double factor = category.Units[u]->Factor;
      EXPECT_EQ(ScientificDifference(factor), "") << category.Units[u]->Name;
      if (factor != 0) {
        EXPECT_EQ(ScientificDifference(1.0L / factor), "") << category.Units[u]->Name;
      }
      ++units;
    }
  }
  EXPECT_GT(units, 500);
  FreeCatalogue(catalogue);
}

TEST(ScientificRealText, SameAsPrintfForRandomValues) {
  std::mt19937_64 random(20261223);
  for (int i = 0; i < 3000000; ++i) {
    uint64_t bits = random();
    long double value;
    switch (i % 64 == 63 ? 3 : i % 3) {
      case 0:  // any mantissa, binary exponents over the integer way and past its ends
        value = FromParts(bits, int(random() % 260) - 100);
        break;
      case 1:  // a double and its reciprocal, as factors are
      {
        double d = std::ldexp(static_cast<double>(bits >> 11) + 0x1p53, int(random() % 200) - 130);
        value = (random() & 1) ? static_cast<long double>(d) : 1.0L / d;
        break;
      }
      case 2:  // short decimals, so that digits past the sixteenth are zeros
        value = static_cast<long double>(bits % 100000000) * std::pow(10.0L, int(random() % 40) - 30);
        break;
      default:  // now and then the whole range (slow for printf)
        value = FromParts(bits, int(random() % 32766) - 16382);
        break;
    }
    if (random() & 1) value = -value;
    std::string difference = ScientificDifference(value, false);
    ASSERT_EQ(difference, "") << i;
  }
}

TEST(ConvertByFactors, Conversions) {
  struct Row {
    const char* Input;
    double FromFactor, ToFactor;
    int16_t Code;
    const char* Result;  // in Scientific Notation with 10 decimals, when Code is 0
  } rows[] = {
      {"1", 1, 0.001, 0, "1.0000000000E-3"},
      {"1", 1, 39.37007874015748, 0, "3.9370078740E1"},
      {"123.456", 0.0254, 0.0254, 0, "1.2345600000E2"},  // same factor both sides
      {"-2", 1, 1, 0, "-2.0000000000E0"},
      {"5", 1, 0, 0, "0.0000000000E0"},  // To factor zero
      {"5", 0, 1, 2, nullptr},           // From factor zero: no division
      {"", 1, 1, 1, nullptr},
      {"abc", 1, 1, 1, nullptr},
      {"1E32761", 1, 1, 1, nullptr},
      {"1E32760", 1, 1, 0, "1.0000000000E32760"},
      {"1E32760", 1e-5, 1, 2, nullptr},   // first step needs 10^32765
      {"1E-32760", 1e5, 1, 2, nullptr},   // too small fails the same way
      {"1E32760", 1, 1000, 3, nullptr},   // survives the first step, not the second
      {"1E32760", 0.5, 1, 0, "2.0000000000E32760"},
      {"1", NAN, 1, 2, nullptr},  // factors the loader never gives: refused, not shown as 0
      {"1", 1, INFINITY, 3, nullptr},
  };
  for (const Row& row : rows) {
    UnitRecord from = Unit("From", row.FromFactor), to = Unit("To", row.ToFactor);
    ScaledReal result;
    int16_t code = -1;
    ConvertByFactors(row.Input, from, to, result, code);
    EXPECT_EQ(code, row.Code) << row.Input << " " << row.FromFactor << " " << row.ToFactor;
    if (row.Code == 0 && code == 0) {
      EXPECT_EQ(Scientific10(result), row.Result) << row.Input;
    }
  }
}

// Reciprocal units: a value x is factor / x of the base amount. Between two
// of them the factors' ratio applies as between plain units; a zero to
// divide by is the error of its step.
TEST(ConvertByFactors, ReciprocalUnits) {
  struct Row {
    const char* Input;
    double FromFactor;
    bool FromReciprocal;
    double ToFactor;
    bool ToReciprocal;
    int16_t Code;
    const char* Result;  // in Scientific Notation with 10 decimals, when Code is 0
  } rows[] = {
      {"30", 2.3521458333333333, false, 100, true, 0, "7.8404861111E0"},  // mpg (US) to L/100 km
      {"7.8404861111", 100, true, 2.3521458333333333, false, 0, "3.0000000000E1"},
      {"5", 100, true, 1, true, 0, "5.0000000000E-2"},     // L/100 km to L/km: 5 * 1 / 100
      {"-4", 1, false, 8, true, 0, "-2.0000000000E0"},
      {"0", 1, false, 100, true, 3, nullptr},  // no consumption for no distance
      {"0", 100, true, 1, false, 2, nullptr},
      {"0", 100, true, 1, true, 2, nullptr},
      {"5", 0, true, 1, false, 0, "0.0000000000E0"},  // a zero factor of a reciprocal unit divides nothing
      {"1E-32760", 10, true, 1, false, 2, nullptr},  // factor / value beyond the exponent range
      {"1E-32760", 1, false, 10, true, 3, nullptr},
      {"abc", 100, true, 1, false, 1, nullptr},
  };
  for (const Row& row : rows) {
    UnitRecord from = Unit("From", row.FromFactor), to = Unit("To", row.ToFactor);
    from.Reciprocal = row.FromReciprocal;
    to.Reciprocal = row.ToReciprocal;
    ScaledReal result;
    int16_t code = -1;
    ConvertByFactors(row.Input, from, to, result, code);
    std::string where = std::string(row.Input) + " " + std::to_string(row.FromFactor) + " " + std::to_string(row.ToFactor);
    EXPECT_EQ(code, row.Code) << where;
    if (row.Code == 0 && code == 0) {
      EXPECT_EQ(Scientific10(result), row.Result) << where;
    }
  }
}

TEST(BuildFormulaText, ReciprocalPairShowsTheirProduct) {
  struct Row {
    double FromFactor;
    bool FromReciprocal;
    double ToFactor;
    bool ToReciprocal;
    int16_t Status;
    const char* Text;
  } rows[] = {
      {2.3521458333333333, false, 100, true, 0, "From = 235.2145833 / To"},
      {100, true, 2.3521458333333333, false, 0, "From = 235.2145833 / To"},
      {100, true, 1, true, 0, "From * 0.01 = To"},  // two reciprocal units: the ratio
      {0, true, 1, false, 1, "From"},              // product 0
      {1e30, true, 1e30, false, 1, "From"},        // beyond what a Real6 holds
  };
  for (const Row& row : rows) {
    UnitRecord from = Unit("From", row.FromFactor), to = Unit("To", row.ToFactor);
    from.Reciprocal = row.FromReciprocal;
    to.Reciprocal = row.ToReciprocal;
    char text[256];
    int16_t status = -1;
    BuildFormulaText(from, to, text, status);
    EXPECT_EQ(status, row.Status) << row.FromFactor << " " << row.ToFactor;
    EXPECT_STREQ(text, row.Text) << row.FromFactor << " " << row.ToFactor;
  }
}

TEST(ConvertByFactors, SameUnitKeepsValueUpToFactorRounding) {
  UnitRecord inch = Unit("Inch", 0.0254);
  ScaledReal result;
  int16_t code;
  ConvertByFactors("7.25E-100", inch, inch, result, code);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(result.Exponent, -100);
  EXPECT_NEAR(static_cast<double>(FromReal6(result.Mantissa)), 7.25, 1e-10);
}

TEST(ConvertByFactors, KeptFactorFormsFollowEachUnitsFactor) {
  // Units converted again and again, in turns and with factors changed in
  // between, must give what fresh units give: a form kept from an earlier
  // factor, or taken from the other unit, would show here.
  const double factors[] = {1, 1000, 0.0254, 1.0 / 3, 1e300, 1e-300, 4.9406564584124654e-324, -2.5, 0, NAN};
  const char* inputs[] = {"1", "-123.456E-7", "9.87654321E300"};
  UnitRecord reused[2] = {Unit("A", 1), Unit("B", 1)};
  for (int round = 0; round < 2; ++round) {
    for (double f : factors) {
      for (double g : factors) {
        for (const char* input : inputs) {
          UnitRecord& from = reused[round];
          UnitRecord& to = reused[1 - round];
          from.Factor = f;
          to.Factor = g;
          UnitRecord freshFrom = Unit("A", f), freshTo = Unit("B", g);
          ScaledReal kept{}, fresh{};
          int16_t keptCode = -1, freshCode = -1;
          ConvertByFactors(input, from, to, kept, keptCode);
          ConvertByFactors(input, freshFrom, freshTo, fresh, freshCode);
          ASSERT_EQ(keptCode, freshCode) << f << " " << g << " " << input;
          if (keptCode == 0) {
            ASSERT_EQ(Scientific10(kept), Scientific10(fresh)) << f << " " << g << " " << input;
          }
        }
      }
    }
  }
}

TEST(ConvertByFactors, AsManyFactorsAsTheKeptFormsHoldAndMore) {
  // More distinct factors than are kept: those past the table's end are
  // worked out at each use, and every factor must convert the same the
  // second time as the first, whichever way its forms were found.
  std::vector<std::string> first;
  for (int pass = 0; pass < 2; ++pass) {
    for (int k = 0; k < 7000; ++k) {
      UnitRecord from = Unit("A", 1.0 + k / 8192.0), to = Unit("B", 1e-3 * (k + 1));
      ScaledReal result{};
      int16_t code = -1;
      ConvertByFactors("12.5", from, to, result, code);
      ASSERT_EQ(code, 0) << k;
      std::string text = Scientific10(result);
      if (pass == 0) {
        first.push_back(text);
      } else {
        ASSERT_EQ(text, first[size_t(k)]) << k;
      }
    }
  }
  // The value itself, for a few of them: 12.5 / f * g.
  for (int k : {0, 100, 6999}) {
    double value = 12.5 / (1.0 + k / 8192.0) * (1e-3 * (k + 1));
    EXPECT_NEAR(std::strtod(first[size_t(k)].c_str(), nullptr), value, value * 1e-9) << k;  // ten digits shown
  }
}

TEST(ConversionErrorText, Messages) {
  EXPECT_STREQ(ConversionErrorText(0), "");
  EXPECT_STREQ(ConversionErrorText(1), "Invalid expression entered (1).");
  EXPECT_STREQ(ConversionErrorText(2), "Intermediate value out of range (2).");
  EXPECT_STREQ(ConversionErrorText(3), "Result out of range (3).");
  EXPECT_STREQ(FormulaOutOfRangeText, "Some values in the formula are out of range.");
}

TEST(BuildFormulaText, RatioAndStatus) {
  struct Row {
    double FromFactor, ToFactor;
    int16_t Status;
    const char* Text;
  } rows[] = {
      {1, 100, 0, "From * 100 = To"},
      {0.0254, 0.0254, 0, "From * 1 = To"},
      {1, 0.3048, 0, "From * 0.3048 = To"},
      {3, 1, 0, "From * 0.3333333333 = To"},
      {1, 1e30, 0, "From * 1E30 = To"},
      {1, 1e-35, 0, "From * 1E-35 = To"},
      {1, 1e-39, 0, "From * 0 = To"},  // below the Real6 range, not below 1e-308
      {1, 1.7e38, 0, "From * 1.7E38 = To"},
      {1, 1e40, 1, "From"},  // a Real6 cannot hold it
      {1, 0, 1, "From"},     // ratio 0 is below 1e-308
      {0, 1, 1, "From"},     // no division by zero
      {1, -1, 1, "From"},    // negative ratio
      {1, 1e-309, 1, "From"},
      {1e-300, 1e10, 1, "From"},  // above 1e308
      // The extended ratio lies below 2^127, its double rounds up to 2^127.
      {0.42857142857142855, 7.291765005445365e+37, 1, "From"},
  };
  for (const Row& row : rows) {
    UnitRecord from = Unit("From", row.FromFactor), to = Unit("To", row.ToFactor);
    char text[256];
    int16_t status = -1;
    BuildFormulaText(from, to, text, status);
    EXPECT_EQ(status, row.Status) << row.FromFactor << " " << row.ToFactor;
    EXPECT_STREQ(text, row.Text) << row.FromFactor << " " << row.ToFactor;
  }
}

TEST(BuildFormulaText, RoundingToDoubleCanReachTwoToThe127) {
  // The fixture of the last row above really is the edge case.
  long double ratio = static_cast<long double>(static_cast<double>(1.0L / 0.42857142857142855)) *
                      7.291765005445365e+37;
  EXPECT_TRUE(FitsReal6(ratio));
  EXPECT_FALSE(FitsReal6(static_cast<double>(ratio)));
}
