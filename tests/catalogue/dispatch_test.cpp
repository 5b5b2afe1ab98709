// SPDX-License-Identifier: MIT
// The To and Formula texts of each kind of category, through the one
// dispatch the window and the command line share.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "catalogue/categorykind.h"
#include "catalogue/convert.h"
#include "catalogue/dispatch.h"
#include "numbers/format.h"

namespace {

// Tests address categories and units by their position in this text, so the order of lines is part
// of every expectation. Length is category 0 and Bases category 4; Celsius, Fahrenheit, Kelvin and
// Rankine are units 0 to 3, which makes Celsius to Fahrenheit pair 01. The factors 0 and 1e300 are
// there to provoke the two range errors.
const char FixtureCatalogue[] =
    "CLength\\\r\n"
    " Metre\\ 1 1\r\n"
    " Kilometre\\ 0.001 2\r\n"
    " Nothing\\ 0 3\r\n"
    " Huge\\ 1e300 4\r\n"
    "TTemperature\\\r\n"
    " Celsius\\ 1 5\r\n Fahrenheit\\ 1 6\r\n Kelvin\\ 1 7\r\n Rankine\\ 1 8\r\n"
    "RRoman\\\r\n Arabic\\ 1 9\r\n Roman\\ 1 10\r\n"
    "DDates\\\r\n Gregorian\\ 1 11\r\n Julian\\ 1 12\r\n"
    "BBases\\\r\n Base 2\\ 1 13\r\n Base 3\\ 1 14\r\n"
    "Z\r\n";

class Dispatch : public testing::Test {
 protected:
  void SetUp() override {
    CatalogueFault fault{};
    // The size leaves out the literal's terminating zero, so the scanner sees just the bytes a
    // file would hold.
    ScanCatalogue(FixtureCatalogue, sizeof FixtureCatalogue - 1, Catalogue, fault);
    // A fatal failure here makes GoogleTest skip the test body, so no test indexes into a
    // catalogue that did not load.
    ASSERT_EQ(fault.Status, 0);
    ASSERT_EQ(Catalogue.CategoryCount, 5);
  }
  void TearDown() override { FreeCatalogue(Catalogue); }

  std::string To(int16_t category, int32_t from, int32_t to, const char* text,
                 int16_t format = FormatAutomatic, uint8_t decimals = 9) {
    char result[TextBufferSize];
    // The buffer starts full of x, so a call that writes nothing cannot pass for one that gives an
    // empty text, which several rows expect.
    std::memset(result, 'x', sizeof result);
    ConvertToText(Catalogue, category, from, to, text, format, decimals, result);
    return result;
  }
  std::string Formula(int16_t category, int32_t from, int32_t to) {
    char result[TextBufferSize];
    std::memset(result, 'x', sizeof result);
    FormulaToText(Catalogue, category, from, to, result);
    return result;
  }

  // GoogleTest builds a new fixture object for each test, so each one scans and frees its own
  // catalogue.
  UnitCatalogue Catalogue{};
};

TEST_F(Dispatch, ToTextOfEachKind) {
  // From and To are unit positions within Category. A factor row divides by the From factor and
  // multiplies by the To factor: 2.5 / 0.001 * 1 gives 2500. Unit 2 has factor 0 and fails at the
  // division (2), while 1E32700 * 1e300 passes the first step and fails at the second (3).
  struct Row {
    int16_t Category;
    int32_t From, To;
    const char* Input;
    int16_t Format;
    uint8_t Decimals;
    const char* Expected;
  } rows[] = {
      {0, 1, 0, "2.5", FormatDecimal, 2, "2500.00"},
      {0, 1, 0, "2.5", FormatScientific, 3, "2.500E3"},
      {0, 0, 1, "", FormatAutomatic, 9, ""},
      {0, 0, 1, "abc", FormatAutomatic, 9, "Invalid expression entered (1)."},
      {0, 2, 0, "1", FormatAutomatic, 9, "Intermediate value out of range (2)."},
      {0, 0, 3, "1E32700", FormatAutomatic, 9, "Result out of range (3)."},
      {1, 0, 1, "100", FormatDecimal, 1, "212.0"},   // pair 01
      {1, 2, 0, "0", FormatDecimal, 2, "-273.15"},   // pair 20
      {1, 0, 0, "", FormatAutomatic, 9, ""},
      {2, 0, 1, "1994", FormatAutomatic, 9, "MCMXCIV"},
      {2, 1, 0, "MCMXCIV", FormatAutomatic, 9, "1994"},
      {2, 1, 0, "ABC", FormatAutomatic, 9, "Invalid Roman digits"},
      {3, 1, 0, "1582-10-5", FormatAutomatic, 9, "1582-10-15"},
      {3, 1, 0, "1582-10-4", FormatAutomatic, 9, "Out of range [1582-10-5 to 9998-12-31]"},
      {4, 0, 1, "101", FormatAutomatic, 9, "12"},
      {4, 0, 1, "", FormatAutomatic, 9, "0"},  // the base category converts an empty text too
      // Positions or categories that do not exist give nothing.
      {0, 4, 0, "1", FormatAutomatic, 9, ""},
      {0, -1, 0, "1", FormatAutomatic, 9, ""},
      {5, 0, 0, "1", FormatAutomatic, 9, ""},
      {-1, 0, 0, "1", FormatAutomatic, 9, ""},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(To(r.Category, r.From, r.To, r.Input, r.Format, r.Decimals), r.Expected)
        << "category " << r.Category << " " << r.From << "->" << r.To << " of '" << r.Input << "'";
  }
}

TEST_F(Dispatch, FromTextIsReadUpTo255Characters) {
  std::string blanks(254, ' ');
  // The text is 256 characters long and its 255th is the 5. The x falls just past the limit; were
  // it read, the expression would be invalid instead of 5.0.
  EXPECT_EQ(To(0, 0, 0, (blanks + "5x").c_str(), FormatDecimal, 1), "5.0");
}

TEST_F(Dispatch, FormulaTextOfEachKind) {
  EXPECT_EQ(Formula(0, 0, 1), "Metre * 0.001 = Kilometre");
  EXPECT_EQ(Formula(0, 2, 0), "Some values in the formula are out of range.");
  EXPECT_EQ(Formula(1, 1, 2), "(Degrees Fahrenheit - 32) * 5/9 + 273.15 = Kelvin");  // pair 12
  // Category 1 has no unit 5, and a temperature pair that matches no formula gives an empty text
  // rather than N/A.
  EXPECT_EQ(Formula(1, 5, 5), "");
  for (int16_t special : {2, 3, 4}) EXPECT_EQ(Formula(special, 0, 1), "N/A");
  EXPECT_EQ(Formula(0, 0, 9), "");
}

TEST_F(Dispatch, KindOfEachCategory) {
  const struct {
    int Category;
    CategoryKind Kind;
  } rows[] = {
      {0, CategoryKind::Factor}, {1, CategoryKind::Temperature}, {2, CategoryKind::Roman},
      {3, CategoryKind::Date},   {4, CategoryKind::Base},
      // An index past the categories is none of the marked ones, even the
      // index that stands for "no such category".
      {5, CategoryKind::Factor}, {-1, CategoryKind::Factor}, {NoCategory, CategoryKind::Factor},
  };
  for (const auto& r : rows) EXPECT_EQ(KindOfCategory(Catalogue, r.Category), r.Kind) << r.Category;
  // Categories 2 to 4 are Roman, Dates and Bases; factor and temperature categories yield a
  // numeric value instead.
  for (int c = 0; c < 5; ++c)
    EXPECT_EQ(IsConvertedByCode(KindOfCategory(Catalogue, c)), c >= 2) << c;
}

TEST(DispatchUnmarked, WithoutMarksEveryCategoryIsFactor) {
  const char text[] = "CLength\\\r\n Metre\\ 1 1\r\nCMass\\\r\n Gram\\ 1 2\r\nZ\r\n";
  UnitCatalogue catalogue{};
  CatalogueFault fault{};
  ScanCatalogue(text, sizeof text - 1, catalogue, fault);
  ASSERT_EQ(fault.Status, 0);
  ASSERT_EQ(catalogue.CategoryCount, 2);
  for (int c = 0; c < 2; ++c) EXPECT_EQ(KindOfCategory(catalogue, c), CategoryKind::Factor);
  // This test does not use the fixture, so it has to free its catalogue itself.
  FreeCatalogue(catalogue);
}

// The value the table writer converts with, beside the To text's.
TEST_F(Dispatch, ConvertValueGivesWhatTheToTextShows) {
  ScaledReal result{};
  // Starting from -1 shows that a success really stores ConversionOk.
  int16_t err = -1;
  ASSERT_TRUE(ConvertValue(Catalogue, 1, 0, 1, "100", result, err));
  EXPECT_EQ(err, ConversionOk);
  char text[TextBufferSize];
  FormatScaledReal(result, text, 1, FormatDecimal);
  EXPECT_STREQ(text, "212.0");
  EXPECT_EQ(To(1, 0, 1, "100", FormatDecimal, 1), text);

  err = -1;
  // The return value only says that there was something to convert; a range failure still returns
  // true and is told through err.
  ASSERT_TRUE(ConvertValue(Catalogue, 0, 0, 3, "1E32700", result, err));
  EXPECT_EQ(err, ConversionResultRange);
  // Nothing to convert: the code-converted categories and missing units.
  for (int16_t category : {2, 3, 4}) EXPECT_FALSE(ConvertValue(Catalogue, category, 0, 1, "1", result, err));
  EXPECT_FALSE(ConvertValue(Catalogue, 0, 0, 4, "1", result, err));
  EXPECT_FALSE(ConvertValue(Catalogue, 5, 0, 0, "1", result, err));
}

// Positions whose pair index would wrap around 16 bits onto a real pair
// (6553 * 10 + 7 = 65537, which is pair 01 in 16 bits) match no pair.
TEST_F(Dispatch, TemperaturePairDoesNotWrapOntoAnotherPair) {
  EXPECT_EQ(TemperaturePair(0, 1), 1);
  // The pair is From * 10 + To, so 3 and 2 give 32.
  EXPECT_EQ(TemperaturePair(3, 2), 32);
  EXPECT_EQ(TemperaturePair(6553, 7), -1);
  // -3277 * 10 is -32770, just below the 16-bit minimum of -32768.
  EXPECT_EQ(TemperaturePair(-3277, 0), -1);
  ScaledReal result{};
  int16_t err = -1;
  // Unlike a missing unit in a factor category, an unmatched temperature pair still returns true
  // and passes the input through.
  ASSERT_TRUE(ConvertValue(Catalogue, 1, 6553, 7, "100", result, err));
  char text[TextBufferSize];
  FormatScaledReal(result, text, 1, FormatDecimal);
  EXPECT_STREQ(text, "100.0");  // unchanged, not Celsius to Fahrenheit
}

}  // namespace
