// SPDX-License-Identifier: MIT
// The shipped unit catalogue, unit descriptions and help file, read from
// beside the programs as the programs read them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/categorykind.h"
#include "catalogue/dispatch.h"
#include "catalogue/infotext.h"
#include "catalogue/report.h"
#include "numbers/parse.h"
#include "table/htmlwriter.h"

namespace {

const std::string BinDir = VARDOMEX_BIN_DIR;
const std::string SourceDir = VARDOMEX_SOURCE_DIR;

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void ThrowReport(const char* text, const char*, uint16_t, int16_t status) {
  throw std::string(text) + " (status " + std::to_string(status) + ")";
}

// The shipped catalogue, loaded once through the real loader.
class ShippedCatalogue : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    SetReporter(ThrowReport);
    try {
      LoadCatalogue((BinDir + "/vardomex.dat").c_str(), Catalogue);
      Loaded = true;
    } catch (const std::string& report) {
      LoadReport = report;
    }
    SetReporter(nullptr);
  }
  static void TearDownTestSuite() {
    if (Loaded) FreeCatalogue(Catalogue);
  }
  void SetUp() override { ASSERT_TRUE(Loaded) << LoadReport; }

  static const CategoryRecord& Category(int c) { return *Catalogue.Categories[c]; }
  static std::vector<std::string> UnitNames(int c) {
    std::vector<std::string> names;
    for (int u = 0; u < Category(c).UnitCount; ++u) names.push_back(Category(c).Units[u]->Name);
    return names;
  }
  static bool IsSpecial(int c) { return KindOfCategory(Catalogue, c) != CategoryKind::Factor; }

  static UnitCatalogue Catalogue;
  static bool Loaded;
  static std::string LoadReport;
};

UnitCatalogue ShippedCatalogue::Catalogue;
bool ShippedCatalogue::Loaded = false;
std::string ShippedCatalogue::LoadReport;

TEST_F(ShippedCatalogue, CopiedBesideTheProgramsUnchanged) {
  for (const char* name : {"vardomex.dat", "vardinfo.dat", "vardomex.hlp", "vardomex.sym"}) {
    std::string shipped = ReadWhole(SourceDir + "/data/" + name);
    EXPECT_FALSE(shipped.empty()) << name;
    EXPECT_EQ(ReadWhole(BinDir + "/" + name), shipped) << name;
  }
}

// Saved selections name categories by position: the special ones keep
// theirs, 31 to 34, with the categories added since after them.
TEST_F(ShippedCatalogue, SpecialCategoriesInTheirPositions) {
  ASSERT_GE(Catalogue.CategoryCount, 35);
  EXPECT_STREQ(Category(0).Name, "Length");
  EXPECT_EQ(Catalogue.TemperatureCategory, 31);
  EXPECT_EQ(Catalogue.RomanCategory, 32);
  EXPECT_EQ(Catalogue.DateCategory, 33);
  EXPECT_EQ(Catalogue.BaseCategory, 34);

  using Names = std::vector<std::string>;
  EXPECT_EQ(UnitNames(Catalogue.TemperatureCategory),
            (Names{"Degrees Celsius", "Degrees Fahrenheit", "Kelvin", "Degrees Rankine"}));
  EXPECT_EQ(UnitNames(Catalogue.RomanCategory), (Names{"Arabic number", "Roman numeral"}));
  EXPECT_EQ(UnitNames(Catalogue.DateCategory), (Names{"Gregorian date", "Julian calendar date"}));
  Names bases = UnitNames(Catalogue.BaseCategory);
  ASSERT_EQ(bases.size(), 35u);
  // Position k stands for base k + 2: each name carries its own base.
  for (int k = 0; k < 35; ++k) EXPECT_EQ(bases[k].rfind("Base " + std::to_string(k + 2), 0), 0u) << bases[k];
  EXPECT_EQ(bases[8], "Base 10 (decimal)");
  EXPECT_EQ(bases[14], "Base 16 (hexadecimal)");
}

// Names are what the user picks from: none may repeat within a category.
TEST_F(ShippedCatalogue, NamesDistinctAndEnoughUnits) {
  int units = 0;
  std::set<std::string> categoryNames;
  for (int c = 0; c < Catalogue.CategoryCount; ++c) {
    const CategoryRecord& category = Category(c);
    EXPECT_TRUE(categoryNames.insert(category.Name).second) << category.Name;
    EXPECT_GT(category.UnitCount, 1) << category.Name;
    std::set<std::string> names;
    for (int u = 0; u < category.UnitCount; ++u) {
      const UnitRecord& unit = *category.Units[u];
      EXPECT_TRUE(names.insert(unit.Name).second) << category.Name << ": " << unit.Name;
      EXPECT_NE(unit.Name[0], ' ') << category.Name << ": '" << unit.Name << "'";
      EXPECT_GT(unit.InfoNumber, 0) << unit.Name;
    }
    units += category.UnitCount;
  }
  EXPECT_GE(units, 600);
}

// Fuel per distance and distance per fuel in one category: the reciprocal
// units convert through the one dispatch of the window and the command
// line, and through the table writer, with the relation as the formula
// and a message for a 0 that has no counterpart.
TEST_F(ShippedCatalogue, ReciprocalUnitsConvertThroughDispatchAndTable) {
  int fuel = -1, mpg = -1, consumption = -1;
  for (int c = 0; c < Catalogue.CategoryCount; ++c) {
    if (std::string(Category(c).Name) != "Fuel Economy") continue;
    fuel = c;
    std::vector<std::string> names = UnitNames(c);
    mpg = int(std::find(names.begin(), names.end(), "Mile per gallon (US)") - names.begin());
    consumption = int(std::find(names.begin(), names.end(), "Litre per 100 km") - names.begin());
  }
  ASSERT_GE(fuel, 0);
  ASSERT_TRUE(Category(fuel).Units[consumption]->Reciprocal);
  struct Row {
    int From, To;
    const char* Input;
    const char* Expected;
  } rows[] = {
      {mpg, consumption, "30", "7.840486111"},
      {consumption, mpg, "7.840486111", "30"},
      {consumption, consumption, "5", "5"},
      {mpg, consumption, "0", "Result out of range (3)."},
      {consumption, mpg, "0", "Intermediate value out of range (2)."},
  };
  for (const Row& row : rows) {
    char to[TextBufferSize];
    ConvertToText(Catalogue, fuel, row.From, row.To, row.Input, 0, 9, to);
    EXPECT_STREQ(to, row.Expected) << row.Input << " from " << row.From << " to " << row.To;
  }
  char formula[TextBufferSize];
  FormulaToText(Catalogue, fuel, mpg, consumption, formula);
  EXPECT_STREQ(formula, "Mile per gallon (US) = 235.2145833 / Litre per 100 km");

  char* bytes = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&bytes, &size);  // not tmpfile(), which uses /tmp whatever TMPDIR says
  ASSERT_NE(out, nullptr);
  ScaledReal start{}, step{};
  int16_t err = 0;
  ParseScaledReal("0", start, err, ScaledTextForm::Typed);
  ParseScaledReal("15", step, err, ScaledTextForm::Typed);
  WriteHtmlTableTo(out, start, step, 3, {&Catalogue, int16_t(fuel), mpg, consumption, 0, 9});
  std::fclose(out);
  std::string table(bytes, size);
  std::free(bytes);
  EXPECT_NE(table.find("<TD>30</TD><TD>7.840486111</TD>"), std::string::npos) << table;
  EXPECT_NE(table.find("<TD>0</TD><TD>Result out of range (3).</TD>"), std::string::npos) << table;
}

// A solid angle is not a plane angle: no category converts between them.
TEST_F(ShippedCatalogue, SolidAnglesApartFromPlaneAngles) {
  for (int c = 0; c < Catalogue.CategoryCount; ++c) {
    std::vector<std::string> names = UnitNames(c);
    bool solid = std::count(names.begin(), names.end(), "Steradian") > 0;
    bool plane = std::count(names.begin(), names.end(), "Radian") + std::count(names.begin(), names.end(), "Degree") > 0;
    EXPECT_FALSE(solid && plane) << Category(c).Name;
  }
}

// The conversions by code find their units by position; converting through
// the real dispatch shows that each position holds what its name says.
TEST_F(ShippedCatalogue, CodeConvertedUnitsWhereTheConversionsLook) {
  struct Row {
    uint8_t UnitCatalogue::*Category;
    int32_t From, To;
    const char* Input;
    const char* Expected;
  } rows[] = {
      {&UnitCatalogue::TemperatureCategory, 0, 1, "100", "212"},       // Celsius to Fahrenheit
      {&UnitCatalogue::TemperatureCategory, 2, 0, "0", "-273.15"},     // kelvin to Celsius
      {&UnitCatalogue::TemperatureCategory, 1, 3, "0", "459.67"},      // Fahrenheit to Rankine
      {&UnitCatalogue::RomanCategory, 0, 1, "1994", "MCMXCIV"},
      {&UnitCatalogue::RomanCategory, 1, 0, "MCMXCIV", "1994"},
      {&UnitCatalogue::DateCategory, 0, 1, "2000-1-1", "1999-12-19"},  // Gregorian to Julian
      {&UnitCatalogue::DateCategory, 1, 0, "1582-10-5", "1582-10-15"},
      {&UnitCatalogue::BaseCategory, 8, 14, "255", "FF"},              // base 10 to base 16
      {&UnitCatalogue::BaseCategory, 0, 8, "1010", "10"},
      {&UnitCatalogue::BaseCategory, 34, 8, "Z", "35"},
  };
  for (const Row& row : rows) {
    char to[TextBufferSize];
    ConvertToText(Catalogue, Catalogue.*row.Category, row.From, row.To, row.Input, 0, 3, to);
    EXPECT_STREQ(to, row.Expected) << row.Input << " from " << row.From << " to " << row.To;
  }
}

// The formula between the smallest and the largest unit of a category, in
// both directions, must stay within what the Formula field can show.
TEST_F(ShippedCatalogue, FormulasOfTheWidestPairsShowTheirRatio) {
  for (int c = 0; c < Catalogue.CategoryCount; ++c) {
    if (IsSpecial(c)) continue;
    const CategoryRecord& category = Category(c);
    int smallest = 0, largest = 0;
    for (int u = 0; u < category.UnitCount; ++u) {
      const UnitRecord& unit = *category.Units[u];
      EXPECT_TRUE(std::isfinite(unit.Factor) && unit.Factor > 0) << unit.Name << " " << unit.Factor;
      if (unit.Factor < category.Units[smallest]->Factor) smallest = u;
      if (unit.Factor > category.Units[largest]->Factor) largest = u;
    }
    for (auto pair : {std::make_pair(smallest, largest), std::make_pair(largest, smallest)}) {
      char formula[TextBufferSize];
      FormulaToText(Catalogue, c, pair.first, pair.second, formula);
      std::string text = formula;
      // A product, or a quotient beside a reciprocal unit.
      EXPECT_TRUE(text.find(" * ") != std::string::npos || text.find(" / ") != std::string::npos)
          << category.Name << ": " << text;
      EXPECT_EQ(text.find(" * 0 = "), std::string::npos) << category.Name << ": " << text;
      EXPECT_EQ(text.find(" = 0 / "), std::string::npos) << category.Name << ": " << text;
    }
  }
}

// Each factor is written so that it reads as the double nearest to it.
TEST_F(ShippedCatalogue, FactorsReadAsTheDoubleTheirTextNames) {
  std::istringstream lines(ReadWhole(BinDir + "/vardomex.dat"));
  std::string line;
  int c = -1, u = 0;
  while (std::getline(lines, line, '\r') && c < Catalogue.CategoryCount) {
    if (!line.empty() && line[0] == '\n') line.erase(0, 1);
    if (line.empty() || line[0] == 'Z') continue;
    if (std::strchr("CTRDB", line[0])) {
      ++c;
      u = 0;
    } else if (line[0] == ' ') {
      std::string factor = line.substr(line.find('\\') + 1);
      const UnitRecord& unit = *Category(c).Units[u++];
      EXPECT_EQ(unit.Factor, std::strtod(factor.c_str(), nullptr)) << unit.Name << ": " << factor;
    }
  }
}

// Every factor against GNU units, an independent table of definitions. The
// reference file gives, for each unit, the category's base amount and the
// unit as units expressions; units then gives how many of the unit make up
// the base amount, which is what our factor states. A fifth column says why
// a row does not use units' own unit of that name (the two differ on
// purpose there, and the expression gives our definition).
struct ReferenceRow {
  std::string Category, Unit, Base, Expression, Why;
};

// The lines of a tab-separated table, without blank and "#" comment lines,
// each split into its fields.
std::vector<std::vector<std::string>> ReadTabLines(const std::string& bytes) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(bytes);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream split(line);
    std::string field;
    while (std::getline(split, field, '\t')) fields.push_back(field);
    lines.push_back(fields);
  }
  return lines;
}

std::vector<ReferenceRow> ReadReferenceRows() {
  std::vector<ReferenceRow> rows;
  for (std::vector<std::string> fields : ReadTabLines(ReadWhole(SourceDir + "/tests/data/reference_units.txt"))) {
    fields.resize(5);
    rows.push_back({fields[0], fields[1], fields[2], fields[3], fields[4]});
  }
  return rows;
}

// Asks units for base/expression of every row in one run: each query is a
// dimensionless ratio and an empty "want", so each gives exactly one line.
std::vector<std::string> AskUnits(const std::vector<ReferenceRow>& rows) {
  std::string queries = testing::TempDir() + "/vardomex_units_queries.txt";
  {
    std::ofstream out(queries);
    for (const ReferenceRow& row : rows) out << "(" << row.Base << ")/(" << row.Expression << ")\n\n";
  }
  std::vector<std::string> answers;
  std::string command = "units -t -o %.17g < '" + queries + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return answers;
  char line[512];
  while (std::fgets(line, sizeof line, pipe)) {
    std::string answer(line);
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    answers.push_back(answer);
  }
  pclose(pipe);
  std::remove(queries.c_str());
  return answers;
}

TEST_F(ShippedCatalogue, FactorsAgreeWithGnuUnits) {
  if (std::system("units -t m ft >/dev/null 2>&1") != 0) GTEST_SKIP() << "GNU units is not installed";
  std::vector<ReferenceRow> rows = ReadReferenceRows();
  std::map<std::pair<std::string, std::string>, const UnitRecord*> factorUnits;
  for (int c = 0; c < Catalogue.CategoryCount; ++c) {
    if (IsSpecial(c)) continue;
    for (int u = 0; u < Category(c).UnitCount; ++u) factorUnits[{Category(c).Name, Category(c).Units[u]->Name}] = Category(c).Units[u];
  }
  std::vector<std::string> answers = AskUnits(rows);
  ASSERT_EQ(answers.size(), rows.size()) << "units answered a different number of lines";
  std::set<std::pair<std::string, std::string>> checked;
  int differentOnPurpose = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const ReferenceRow& row = rows[i];
    auto found = factorUnits.find({row.Category, row.Unit});
    if (found == factorUnits.end()) {
      ADD_FAILURE() << "reference row for a unit not in the catalogue: " << row.Category << ": " << row.Unit;
      continue;
    }
    checked.insert(found->first);
    char* end = nullptr;
    double reference = std::strtod(answers[i].c_str(), &end);
    if (answers[i].empty() || *end != '\0') {
      ADD_FAILURE() << row.Unit << ": units could not evaluate (" << row.Base << ")/(" << row.Expression
                    << "): " << answers[i];
      continue;
    }
    double factor = found->second->Factor;
    EXPECT_LT(std::fabs(factor - reference) / reference, 1e-12)
        << row.Category << ": " << row.Unit << " has " << factor << ", units " << row.Expression << " gives "
        << reference;
    differentOnPurpose += !row.Why.empty();
  }
  for (const auto& unit : factorUnits)
    EXPECT_TRUE(checked.count(unit.first)) << "no reference row for " << unit.first.first << ": " << unit.first.second;
  RecordProperty("DifferentOnPurpose", differentOnPurpose);
}

// The alias file of the command line: ALIAS, CATEGORY and UNIT a line,
// separated by tabs, names exactly as in the catalogue.
struct AliasLine {
  std::string Alias, Category, Unit;
};

std::vector<AliasLine> ReadAliasLines(const std::string& bytes) {
  std::vector<AliasLine> lines;
  for (std::vector<std::string> fields : ReadTabLines(bytes)) {
    EXPECT_EQ(fields.size(), 3u) << fields[0];
    fields.resize(3);
    lines.push_back({fields[0], fields[1], fields[2]});
  }
  return lines;
}

std::string FoldCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Each alias names a unit of the shipped catalogue, no alias stands twice
// for the same unit, and none hides the name of another unit of its
// category (names are found ignoring case as well).
TEST_F(ShippedCatalogue, AliasesNameShippedUnitsOnce) {
  std::string bytes = ReadWhole(BinDir + "/vardomex.sym");
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.find('\r'), std::string::npos) << "line ends are LF only";
  std::map<std::string, std::map<std::string, std::string>> units;  // category -> folded name -> name
  for (int c = 0; c < Catalogue.CategoryCount; ++c)
    for (int u = 0; u < Category(c).UnitCount; ++u)
      units[Category(c).Name][FoldCase(Category(c).Units[u]->Name)] = Category(c).Units[u]->Name;
  std::set<std::string> seen;
  std::vector<AliasLine> lines = ReadAliasLines(bytes);
  for (const AliasLine& line : lines) {
    std::string where = line.Alias + " -> " + line.Category + ": " + line.Unit;
    EXPECT_FALSE(line.Alias.empty() || line.Alias.front() == ' ' || line.Alias.back() == ' ') << where;
    auto category = units.find(line.Category);
    if (category == units.end()) {
      ADD_FAILURE() << "no such category: " << where;
      continue;
    }
    auto unit = category->second.find(FoldCase(line.Unit));
    EXPECT_TRUE(unit != category->second.end() && unit->second == line.Unit) << "no such unit: " << where;
    EXPECT_TRUE(seen.insert(line.Alias + "\t" + line.Category + "\t" + line.Unit).second) << "twice: " << where;
    EXPECT_EQ(category->second.count(FoldCase(line.Alias)), 0u) << "hides a unit name: " << where;
  }
  EXPECT_GE(lines.size(), 1000u);
}

// What the everyday symbols stand for: one unit, or every candidate where
// the symbol means several units of one category; categories apart are
// told by the other unit of a conversion.
TEST_F(ShippedCatalogue, AliasesMeanWhatPeopleType) {
  std::map<std::string, std::set<std::string>> meanings;  // alias -> "category: unit" lines
  for (const AliasLine& line : ReadAliasLines(ReadWhole(BinDir + "/vardomex.sym")))
    meanings[line.Alias].insert(line.Category + ": " + line.Unit);
  using Set = std::set<std::string>;
  struct Row {
    const char* Alias;
    Set Meanings;
  } rows[] = {
      {"km", {"Length: Kilometre"}},
      {"Mm", {"Length: Megametre"}},
      {"\xc2\xb5m", {"Length: Micrometre (micron)"}},
      {"um", {"Length: Micrometre (micron)"}},
      {"feet", {"Length: Foot"}},
      {"kilometer", {"Length: Kilometre"}},
      {"oz", {"Mass: Ounce"}},
      {"atm", {"Pressure: Atmosphere (standard)"}},
      {"\xc2\xb0""C", {"Temperature: Degrees Celsius"}},
      {"C", {"Temperature: Degrees Celsius", "Electric Charge: Coulomb"}},
      {"g", {"Mass: Gram", "Acceleration: Standard gravity (g)", "Mass (Atomic Scale): Gram"}},
      {"MB", {"Data Storage: Megabyte"}},
      {"Mb", {"Data Storage: Megabit"}},
      {"KiB", {"Data Storage: Kibibyte"}},
      {"gal", {"Volume and Capacity: Gallon (US liquid)", "Volume and Capacity: Gallon (US dry)",
               "Volume and Capacity: Gallon (imperial)"}},
      {"cup", {"Volume and Capacity: Cup (US customary)", "Volume and Capacity: Cup (US legal)",
               "Volume and Capacity: Cup (metric)", "Volume and Capacity: Cup (imperial)"}},
      {"Julian date", {"Calendar Dates: Julian calendar date"}},  // an old name
      {"deltaC", {"Temperature Interval: Celsius degree (interval)"}},
      {"L/100km", {"Fuel Economy: Litre per 100 km"}},
      {"ppm", {"Counting: Part per million (ppm)"}},  // the name in parentheses
      {"hexadecimal", {"Number Bases: Base 16 (hexadecimal)"}},
      // Symbols that differ only in case stay apart.
      {"H", {"Inductance: Henry"}},
      {"h", {"Time: Hour"}},
      {"S", {"Electric Conductance: Siemens"}},
      {"s", {"Time: Second"}},
      {"nM", {"Amount Concentration: Nanomole per litre"}},
      {"nm", {"Length: Nanometre"}},
      {"F", {"Temperature: Degrees Fahrenheit", "Electric Capacitance: Farad"}},
      {"V", {"Electric Potential: Volt"}},
      {"Da", {"Mass (Atomic Scale): Dalton (atomic mass unit)"}},
  };
  for (const Row& row : rows) EXPECT_EQ(meanings[row.Alias], row.Meanings) << row.Alias;
  for (const char* ambiguous : {"ton", "pt"}) {
    std::map<std::string, int> perCategory;
    for (const std::string& meaning : meanings[ambiguous]) ++perCategory[meaning.substr(0, meaning.find(':'))];
    EXPECT_GE(perCategory["Mass"] + perCategory["Volume and Capacity"], 2) << ambiguous;
  }
}

// Every unit's description is found by the real reader, and every number
// has exactly one header, so no description hides another.
TEST_F(ShippedCatalogue, EveryUnitHasItsOwnDescription) {
  std::string path = BinDir + "/vardinfo.dat";
  std::string bytes = ReadWhole(path);
  ASSERT_FALSE(bytes.empty()) << path;  // the reader would end the process
  std::map<int, int> headers;
  for (size_t at = 0; at < bytes.size(); at = bytes.find('\n', at) + 1) {
    if (bytes[at] == '_') ++headers[std::atoi(bytes.c_str() + at + 1)];
    if (bytes.find('\n', at) == std::string::npos) break;
  }
  std::set<int> used;
  for (int c = 0; c < Catalogue.CategoryCount; ++c) {
    for (int u = 0; u < Category(c).UnitCount; ++u) {
      const UnitRecord& unit = *Category(c).Units[u];
      used.insert(unit.InfoNumber);
      EXPECT_EQ(headers[unit.InfoNumber], 1) << unit.Name << " number " << unit.InfoNumber;
      char description[InfoDescriptionSize];
      ReadUnitInfo(path.c_str(), unit.InfoNumber, description);
      size_t length = std::strlen(description);
      // A trailing blank follows the last text line; below the limit, so
      // nothing was cut off.
      EXPECT_GT(length, 20u) << unit.Name;
      EXPECT_LT(length, size_t(InfoDescriptionSize - 1)) << unit.Name;
      EXPECT_EQ(std::strstr(description, "  "), nullptr) << unit.Name << ": " << description;
    }
  }
  for (const auto& header : headers) EXPECT_TRUE(used.count(header.first)) << "header _" << header.first << " unused";
}

// One factor of a number as descriptions write it: 12, 0.3048, 10^-10 or
// 1.602176634 * 10^-19. Returns the characters read, 0 when there is none.
size_t ReadDescribedTerm(const std::string& text, size_t from, long double& value) {
  if (text.compare(from, 3, "10^") == 0) {
    char* stop = nullptr;
    long exponent = std::strtol(text.c_str() + from + 3, &stop, 10);
    if (stop == text.c_str() + from + 3) return 0;
    value = std::pow(10.0L, exponent);
    return stop - text.c_str() - from;
  }
  size_t end = from;
  while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.')) ++end;
  if (end == from || !std::isdigit(static_cast<unsigned char>(text[from]))) return 0;
  if (text[end - 1] == '.') --end;  // a full stop after the number
  value = std::strtold(text.substr(from, end - from).c_str(), nullptr);
  if (text.compare(end, 6, " * 10^") == 0) {
    long double power = 0;
    size_t used = ReadDescribedTerm(text, end + 3, power);
    if (used == 0) return 0;
    value *= power;
    end += 3 + used;
  }
  return end - from;
}

// A number as descriptions write it, a quotient such as 1/3.6 included.
size_t ReadDescribedNumber(const std::string& text, size_t at, long double& value) {
  size_t used = ReadDescribedTerm(text, at, value);
  if (used == 0) return 0;
  if (at + used < text.size() && text[at + used] == '/') {
    long double divisor = 0;
    size_t more = ReadDescribedTerm(text, at + used + 1, divisor);
    if (more == 0) return 0;
    value /= divisor;
    used += 1 + more;
  }
  return used;
}

// Every "exactly N UNIT" in a description states the unit's size in another
// unit of its category (found by name, plural or alias); in a category of
// plain numbers "exactly N" alone gives the size in the base amount.
TEST_F(ShippedCatalogue, ExactSizesInDescriptionsAgreeWithFactors) {
  std::map<std::string, std::map<std::string, std::set<std::string>>> aliases;  // category -> alias -> units
  for (const AliasLine& line : ReadAliasLines(ReadWhole(BinDir + "/vardomex.sym")))
    aliases[line.Category][line.Alias].insert(line.Unit);
  std::string path = BinDir + "/vardinfo.dat";
  int checked = 0;
  for (int c = 0; c < Catalogue.CategoryCount; ++c) {
    if (IsSpecial(c)) continue;
    const CategoryRecord& category = Category(c);
    // The unit that words name in this category, or null.
    auto unitNamed = [&](std::string words) -> const UnitRecord* {
      while (!words.empty() && std::strchr(",.;:)", words.back())) words.pop_back();
      auto found = aliases[category.Name].find(words);
      for (const std::string& candidate : {words, words.size() > 1 ? words.substr(0, words.size() - 1) : words,
                                           words.size() > 2 ? words.substr(0, words.size() - 2) : words})
        for (int u = 0; u < category.UnitCount; ++u)
          if (FoldCase(category.Units[u]->Name) == FoldCase(candidate)) return category.Units[u];
      if (found != aliases[category.Name].end() && found->second.size() == 1)
        for (int u = 0; u < category.UnitCount; ++u)
          if (category.Units[u]->Name == *found->second.begin()) return category.Units[u];
      return nullptr;
    };
    for (int u = 0; u < category.UnitCount; ++u) {
      const UnitRecord& unit = *category.Units[u];
      char description[InfoDescriptionSize];
      ReadUnitInfo(path.c_str(), unit.InfoNumber, description);
      std::string text = description;
      for (size_t at = text.find("xactly "); at != std::string::npos; at = text.find("xactly ", at + 1)) {
        long double stated = 0;
        size_t start = at + 7, used = ReadDescribedNumber(text, start, stated);
        std::string where = std::string(category.Name) + ": " + unit.Name + ": \"" + text.substr(at - 1, 40) + "\"";
        if (used == 0) {
          ADD_FAILURE() << "no number after exactly: " << where;
          continue;
        }
        // The longest run of up to four words after the number that names a unit.
        std::vector<std::string> words;
        std::istringstream rest(text.substr(start + used));
        for (std::string word; words.size() < 4 && rest >> word;) words.push_back(word);
        const UnitRecord* other = nullptr;
        for (size_t n = words.size(); n > 0 && !other; --n) {
          std::string run = words[0];
          for (size_t k = 1; k < n; ++k) run += " " + words[k];
          other = unitNamed(run);
        }
        if (!other && category.Units[0]->Factor == 1 && std::string(category.Name) == "Counting") other = category.Units[0];
        if (!other) {
          ADD_FAILURE() << "no unit of the category after the number: " << where;
          continue;
        }
        long double ratio = static_cast<long double>(other->Factor) / unit.Factor;
        EXPECT_LT(std::fabs(ratio - stated) / stated, 1e-12L) << where << " but the factors give " << double(ratio);
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 50);
}

// The help file: numbered topics after comment lines, topics 1 to 4 present
// once each with a title and a body, and every link leading to a topic.
TEST(ShippedHelp, TopicsOneToFourAndTheirLinks) {
  std::ifstream in(BinDir + "/vardomex.hlp");
  std::map<int, std::string> bodies, titles;
  std::vector<int> links;
  int topic = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("@topic ", 0) == 0) {
      std::istringstream header(line.substr(7));
      header >> topic;
      EXPECT_FALSE(titles.count(topic)) << "topic " << topic << " twice";
      std::getline(header >> std::ws, titles[topic]);
      continue;
    }
    if (topic == 0) {
      EXPECT_TRUE(line.empty() || line[0] == '#') << "before the first topic: " << line;
      continue;
    }
    bodies[topic] += line + "\n";
    for (size_t at = line.find("href=\"#topic-"); at != std::string::npos; at = line.find("href=\"#topic-", at + 1))
      links.push_back(std::atoi(line.c_str() + at + 13));
  }
  for (int n = 1; n <= 4; ++n) {
    EXPECT_FALSE(titles[n].empty()) << "topic " << n;
    EXPECT_GT(bodies[n].size(), 500u) << "topic " << n;
  }
  for (int link : links) EXPECT_TRUE(titles.count(link)) << "link to missing topic " << link;
  for (const char* prefix : {"quetta", "ronna", "yotta", "kilo", "deca", "deci", "micro", "yocto", "ronto", "quecto",
                             "kibi", "yobi"})
    EXPECT_NE(bodies[2].find(prefix), std::string::npos) << prefix;
  for (const char* format : {"Automatic", "Scientific Notation", "Decimal", "Decimal with Commas"})
    EXPECT_NE(bodies[3].find(format), std::string::npos) << format;
  EXPECT_NE(bodies[4].find("256"), std::string::npos);
  // The help window shows text only: no pictures.
  for (const auto& body : bodies) EXPECT_EQ(FoldCase(body.second).find("<img"), std::string::npos) << body.first;
}

}  // namespace
