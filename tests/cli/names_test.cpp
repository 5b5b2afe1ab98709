// SPDX-License-Identifier: MIT
// Finding units by what a user types: catalogue names, aliases, names in
// any case, without their parenthesised part, prefixes; pairs settled by
// the other name.
#include <clocale>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "cli/names.h"

namespace {

const char Catalogue[] =
    "CLength\\\r\n"
    " Metre\\ 1 1\r\n Kilometre\\ 0.001 2\r\n Inch\\ 39.37007874015748 3\r\n"
    " Micrometre (micron)\\ 1000000 4\r\n Foot\\ 3.2808398950131234 5\r\n"
    " Foot (US survey)\\ 3.280833333333333 6\r\n Yard\\ 1.0936132983377078 22\r\n"
    "CMass\\\r\n Kilogram\\ 1 7\r\n Pound\\ 2.2046226218487757 8\r\n Gram\\ 1000 9\r\n GRAM\\ 1000 10\r\n"
    "CTypography\\\r\n Point\\ 2834.6456692913386 11\r\n Inch\\ 39.37007874015748 12\r\n"
    " Metre\\ 1 13\r\n Yard\\ 1.0936132983377078 23\r\n"
    "CPrinting\\\r\n Inch\\ 40 14\r\n Metre\\ 1 15\r\n"
    "CCharge\\\r\n Coulomb\\ 1 16\r\n Millicoulomb\\ 1000 17\r\n"
    "TTemperature\\\r\n Degrees Celsius\\ 1 18\r\n Degrees Fahrenheit\\ 1 19\r\n"
    " Kelvin\\ 1 20\r\n Degrees Rankine\\ 1 21\r\n"
    "CEnergy\\\r\n Joule\\ 1 24\r\n Calorie (thermochemical)\\ 0.2390057361376673 25\r\n"
    " Foot-pound-force\\ 0.7375621492772654 26\r\n"
    "CPower\\\r\n Watt\\ 1 27\r\n Calorie (th) per second\\ 0.2390057361376673 28\r\n"
    "CPressure\\\r\n Pascal\\ 1 29\r\n Foot of water\\ 0.00033455256555148 30\r\n"
    "CNautical\\\r\n Metre\\ 1 31\r\n Nautical mile\\ 0.0005399568034557236 32\r\n"
    " Nautical mile per hour (knot)\\ 1.9438444924406046 33\r\n"
    " Faraday\\ 0.000010364272 34\r\n"
    "Z\r\n";

const char Aliases[] =
    "# symbols\n"
    "km\tLength\tKilometre\n"
    "\xC2\xB5m\tLength\tMicrometre (micron)\n"
    "lb\tMass\tPound\n"
    "C\tTemperature\tDegrees Celsius\n"
    "C\tCharge\tCoulomb\n"
    "F\tTemperature\tDegrees Fahrenheit\n"
    "mC\tCharge\tMillicoulomb\n"
    "ft\tLength\tFoot\n"
    "ft\tLength\tFoot (US survey)\n"
    "\n"
    "gone\tLength\tFurlong\n";  // not in this catalogue: passed over

// Every case runs with the names hashed (as for lines of requests) and
// searched in the catalogue (as for one request): both must answer alike.
class Names : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    CatalogueFault fault{};
    ScanCatalogue(Catalogue, sizeof Catalogue - 1, catalogue, fault);
    ASSERT_EQ(fault.Status, 0);
    BuildNameIndex(catalogue, "", index, GetParam());
    index.AliasesRead = true;  // no file; the aliases come from the bytes above
    AddAliases(index, Aliases, sizeof Aliases - 1);
  }
  void TearDown() override { FreeCatalogue(catalogue); }

  UnitCatalogue catalogue{};
  NameIndex index;
};

TEST_P(Names, Pairs) {
  struct Row {
    const char *From, *To;
    int16_t Category;  // -1: any
    int16_t WantCategory;
    int32_t WantFrom, WantTo;
  } rows[] = {
      {"Kilometre", "Metre", -1, 0, 1, 0},             // exact
      {"km", "Metre", -1, 0, 1, 0},                    // alias
      {"\xC2\xB5m", "Metre", -1, 0, 3, 0},             // UTF-8 alias
      {"\xCE\xBCm", "Metre", -1, 0, 3, 0},             // Greek mu for the micro sign
      {"KILOMETRE", "metre", 0, 0, 1, 0},              // case-folded, in a given category
      {"Micrometre", "Metre", -1, 0, 3, 0},            // without the parenthesised part
      {"micron", "Metre", -1, -1, 0, 0},               // no alias for it here: unknown
      {"Nautical", "Metre", -1, 9, 1, 0},             // the start of a name, at a word
      {"C", "F", -1, 5, 0, 1},                         // settled by the other name
      {"C", "mC", -1, 4, 0, 1},
      {"Inch", "Metre", 1, -1, 0, 0},                  // not in Mass
      // Length and Typography convert the same: no ambiguity; Printing differs.
      {"Inch", "Yard", -1, 0, 2, 6},
      {"Inch", "Point", -1, 2, 1, 0},
  };
  for (const Row& row : rows) {
    UnitPair pair{};
    std::string message;
    bool found = FindUnitPair(index, row.Category, row.From, row.To, pair, message);
    std::string request = std::string(row.From) + " -> " + row.To;
    EXPECT_EQ(found, row.WantCategory >= 0) << request << ": " << message;
    if (!found || row.WantCategory < 0) continue;
    EXPECT_EQ(pair.CategoryIndex, row.WantCategory) << request;
    EXPECT_EQ(pair.FromPos, row.WantFrom) << request;
    EXPECT_EQ(pair.ToPos, row.WantTo) << request;
  }
}

TEST_P(Names, FailuresSayWhy) {
  struct Row {
    const char *From, *To;
    const char* Message;
  } rows[] = {
      {"Inch", "Metre", "units 'Inch' and 'Metre' are in more than one category: Length, Typography, Printing (-c CATEGORY chooses one)"},
      {"gram", "Kilogram", "ambiguous unit 'gram' in category 'Mass': Gram, GRAM"},
      {"ft", "Metre", "ambiguous unit 'ft' in category 'Length': Foot, Foot (US survey)"},
      {"Kilomter", "Metre", "unknown unit 'Kilomter' (did you mean 'Kilometre'?)"},
      {"Foo", "Metre", "unknown unit 'Foo' (did you mean 'Foot', 'Foot (US survey)'?)"},  // of Length only
      {"Metre", "Pound", "no category has both units 'Metre' and 'Pound'"},
      {"qqqqqqq", "Metre", "unknown unit 'qqqqqqq'"},
      // Suggestions: about one edit in three characters, a swap of
      // neighbours one edit, one suggestion per unit, closest first.
      {"Kiolmetre", "Metre", "unknown unit 'Kiolmetre' (did you mean 'Kilometre'?)"},
      {"Yrad", "Metre", "unknown unit 'Yrad' (did you mean 'Yard'?)"},
      {"Pundo", "Metre", "unknown unit 'Pundo'"},  // two edits from Pound: too far for five letters
      {"Millicoulmob", "C", "unknown unit 'Millicoulmob' (did you mean 'Millicoulomb'?)"},
      {"Degrees Celsiux", "F", "unknown unit 'Degrees Celsiux' (did you mean 'Degrees Celsius'?)"},
      {"Gran", "Kilogram", "unknown unit 'Gran' (did you mean 'Gram', 'GRAM'?)"},
  };
  for (const Row& row : rows) {
    UnitPair pair{};
    std::string message;
    EXPECT_FALSE(FindUnitPair(index, -1, row.From, row.To, pair, message)) << row.From;
    EXPECT_EQ(message, row.Message) << row.From;
  }
}

// Case is folded for ASCII letters alone: the prompt reads keys in the
// user's locale, and a Turkish one would not fold i and I.
TEST_P(Names, CaseFoldedWhateverTheLocale) {
  std::string before = std::setlocale(LC_CTYPE, nullptr);
  if (!std::setlocale(LC_CTYPE, "tr_TR.UTF-8")) GTEST_SKIP() << "no Turkish locale here";
  struct Row {
    const char *From, *To;
  } rows[] = {{"MICROMETRE", "kilometre"}, {"micrometre", "KILOMETRE"}, {"INCH", "Point"}, {"kilogram", "lb"}};
  for (const Row& row : rows) {
    UnitPair pair{};
    std::string message;
    EXPECT_TRUE(FindUnitPair(index, -1, row.From, row.To, pair, message)) << row.From << ": " << message;
  }
  std::setlocale(LC_CTYPE, before.c_str());
}

// The start of a longer name is taken for it only at a word of that name,
// and only when the words after it leave the quantity as it is; otherwise
// the name is refused, the longer names suggested.
TEST_P(Names, StartOfANameOnlyForTheSameQuantity) {
  struct Row {
    const char *From, *To;
    const char* Taken;    // the From unit found, or nullptr
    const char* Message;  // when refused
  } rows[] = {
      {"Nautical", "Metre", "Nautical mile", ""},       // "mile" qualifies it; not "per hour"
      {"nautical mile", "Metre", "Nautical mile", ""},
      {"Micrometre", "Metre", "Micrometre (micron)", ""},  // without its parenthesised part
      {"Calorie", "Joule", "Calorie (thermochemical)", ""},
      {"Calorie", "Watt", nullptr, "no category has both"},  // a unit itself: not "Calorie (th) per second"
      {"Calorie (th)", "Watt", nullptr, "unknown unit 'Calorie (th)' (did you mean 'Calorie (th) per second'?)"},
      {"Foot", "Pascal", nullptr, "no category has both units 'Foot' and 'Pascal'"},  // not "Foot of water"
      {"Foot-pound", "Joule", nullptr, "unknown unit 'Foot-pound' (did you mean 'Foot-pound-force'?)"},
      {"farad", "Metre", nullptr, "unknown unit 'farad' (did you mean 'Faraday'?)"},  // inside a word
  };
  for (const Row& row : rows) {
    UnitPair pair{};
    std::string message;
    bool found = FindUnitPair(index, -1, row.From, row.To, pair, message);
    EXPECT_EQ(found, row.Taken != nullptr) << row.From << " -> " << row.To << ": " << message;
    if (found && row.Taken) {
      EXPECT_STREQ(catalogue.Categories[pair.CategoryIndex]->Units[pair.FromPos]->Name, row.Taken) << row.From;
    } else if (!found) {
      EXPECT_NE(message.find(row.Message), std::string::npos) << row.From << ": " << message;
    }
  }
}

TEST_P(Names, AliasFileReadOnlyForNamesNotInTheCatalogue) {
  NameIndex fresh;
  BuildNameIndex(catalogue, "/nonexistent/vardomex.sym", fresh, GetParam());
  UnitPair pair{};
  std::string message;
  ASSERT_TRUE(FindUnitPair(fresh, -1, "Kilometre", "Metre", pair, message)) << message;
  EXPECT_FALSE(fresh.AliasesRead);
  EXPECT_FALSE(FindUnitPair(fresh, -1, "km", "Metre", pair, message));
  EXPECT_TRUE(fresh.AliasesRead);
  EXPECT_EQ(ResolveAllAliases(fresh), 0u);
  EXPECT_EQ(ResolveAllAliases(index), 9u);  // the line of a unit this catalogue lacks is not taken
  // Once all are resolved, lookups answer the same.
  UnitPair again{};
  ASSERT_TRUE(FindUnitPair(index, -1, "km", "Metre", again, message)) << message;
  EXPECT_EQ(again.FromPos, 1);
}

INSTANTIATE_TEST_SUITE_P(HashedOrSearched, Names, testing::Bool());

}  // namespace
