// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "reportcatcher.h"

namespace {

// A catalogue scanned from bytes, freed when it goes.
struct Scanned {
  UnitCatalogue Catalogue;
  CatalogueFault Fault;
  explicit Scanned(const std::string& bytes) { ScanCatalogue(bytes.data(), bytes.size(), Catalogue, Fault); }
  ~Scanned() { FreeCatalogue(Catalogue); }
  const CategoryRecord& Category(int c) const { return *Catalogue.Categories[c]; }
  const UnitRecord& Unit(int c, int u) const { return *Catalogue.Categories[c]->Units[u]; }
};

std::string WriteFixture(const std::string& name, const std::string& bytes) {
  std::string path = testing::TempDir() + "/catalogue_" + name + "_" + std::to_string(getpid()) + ".dat";
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// Loads path with the throwing reporter; the report, or status 0 with the
// catalogue freed again.
SeenReport LoadReport(const std::string& path) {
  CatchReports catcher;
  UnitCatalogue catalogue;
  try {
    LoadCatalogue(path.c_str(), catalogue);
  } catch (const SeenReport& report) {
    return report;
  }
  FreeCatalogue(catalogue);
  return SeenReport{"", false, "", 0, 0};
}

std::string Repeat(const std::string& line, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += line;
  return out;
}

std::string Categories(int count) { return Repeat("CCat\\\r\n", count); }
std::string Units(int count) { return Repeat(" U\\1 1\r\n", count); }

}  // namespace

TEST(Catalogue, FirstRecordZGivesEmptyCatalogue) {
  Scanned s("Z\r\nCIgnored\\\r\n");
  EXPECT_EQ(s.Fault.Status, 0);
  EXPECT_EQ(s.Catalogue.CategoryCount, 0);
  EXPECT_EQ(s.Catalogue.TemperatureCategory, 255);
  EXPECT_EQ(s.Catalogue.RomanCategory, 255);
  EXPECT_EQ(s.Catalogue.DateCategory, 255);
  EXPECT_EQ(s.Catalogue.BaseCategory, 255);
}

TEST(Catalogue, ReadsCategoriesUnitsAndSpecialMarks) {
  Scanned s(
      "* comment line C not a category\r\n"
      "\r\n\r\n"
      "CLength\\ trailing text\r\n"
      " Metre\\1 17\r\n"
      " Kilometre\\  0.001\t18 text after the info number\r\n"
      "TFirst T\\\r\n"
      " Celsius\\1 1\r\n"
      "RRoman\\\r\nDDates\\\r\nBBases\\\r\n"
      "TTemperature\\\r\n"
      "Z\r\nthis is never read \\ 1.2.3\r\n");
  ASSERT_EQ(s.Fault.Status, 0);
  ASSERT_EQ(s.Catalogue.CategoryCount, 6);
  EXPECT_STREQ(s.Category(0).Name, "Length");
  ASSERT_EQ(s.Category(0).UnitCount, 2);
  EXPECT_STREQ(s.Unit(0, 0).Name, "Metre");
  EXPECT_EQ(s.Unit(0, 0).Factor, 1.0);
  EXPECT_EQ(s.Unit(0, 0).InfoNumber, 17);
  EXPECT_STREQ(s.Unit(0, 1).Name, "Kilometre");
  EXPECT_EQ(s.Unit(0, 1).Factor, 0.001);
  EXPECT_EQ(s.Unit(0, 1).InfoNumber, 18);
  EXPECT_STREQ(s.Category(1).Name, "First T");
  EXPECT_EQ(s.Category(1).UnitCount, 1);
  // The last T line wins; the first T category converts by factors.
  EXPECT_EQ(s.Catalogue.TemperatureCategory, 5);
  EXPECT_EQ(s.Catalogue.RomanCategory, 2);
  EXPECT_EQ(s.Catalogue.DateCategory, 3);
  EXPECT_EQ(s.Catalogue.BaseCategory, 4);
}

TEST(Catalogue, NameLengthRule) {
  const std::string thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd";
  {
    Scanned s("C" + thirty + "\\\r\n " + thirty + "\\2 3\r\nZ");
    ASSERT_EQ(s.Fault.Status, 0);
    EXPECT_STREQ(s.Category(0).Name, thirty.c_str());
    EXPECT_STREQ(s.Unit(0, 0).Name, thirty.c_str());
  }
  {
    // Category: the 31st character is dropped, the backslash goes with the line.
    Scanned s("C" + thirty + "e\\\r\nZ");
    ASSERT_EQ(s.Fault.Status, 0);
    EXPECT_STREQ(s.Category(0).Name, thirty.c_str());
  }
  {
    // Unit: the backslash after the dropped 31st character starts the factor.
    Scanned s("CX\\\r\n " + thirty + "e\\2 3\r\nZ");
    EXPECT_EQ(s.Fault.Status, 106);
    EXPECT_EQ(s.Catalogue.CategoryCount, 0);  // freed on the fault
  }
  {
    // Without a backslash a name runs over the line end until it has 30
    // characters; the 31st (a blank here) is dropped.
    Scanned s("CX\\\r\n Ab\r\ncdefghijklmnopqrstuvwxyz01 4 5\r\nZ");
    ASSERT_EQ(s.Fault.Status, 0);
    EXPECT_STREQ(s.Unit(0, 0).Name, "Ab\r\ncdefghijklmnopqrstuvwxyz01");
    EXPECT_EQ(s.Unit(0, 0).Factor, 4.0);
    EXPECT_EQ(s.Unit(0, 0).InfoNumber, 5);
  }
}

TEST(Catalogue, CharacterByCharacterRecordKinds) {
  // A lower-case c is passed over; the blank after "cx" starts a unit "y".
  Scanned s("CA\\\r\ncx y\\2.5 7 rest\r\nZ");
  ASSERT_EQ(s.Fault.Status, 0);
  ASSERT_EQ(s.Catalogue.CategoryCount, 1);
  EXPECT_STREQ(s.Category(0).Name, "A");
  ASSERT_EQ(s.Category(0).UnitCount, 1);
  EXPECT_STREQ(s.Unit(0, 0).Name, "y");
  EXPECT_EQ(s.Unit(0, 0).Factor, 2.5);
}

// Files saved with LF or CR line ends read as the CR LF file does; only a
// name without its backslash still runs across line ends.
TEST(Catalogue, EveryLineEndKind) {
  const std::string lines[] = {
      "* comment with C and a blank", "CLength\\ rest", " Metre\\1 17", " Kilometre\\0.001 18 rest", "",
      "TTemperature\\", " Celsius\\", "1", "2", "Z", "CNever\\"};
  for (const char* end : {"\r\n", "\n", "\r", "\n\r"}) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + end;
    Scanned s(bytes);
    ASSERT_EQ(s.Fault.Status, 0) << end;
    ASSERT_EQ(s.Catalogue.CategoryCount, 2) << end;
    EXPECT_STREQ(s.Category(0).Name, "Length");
    ASSERT_EQ(s.Category(0).UnitCount, 2) << end;
    EXPECT_STREQ(s.Unit(0, 1).Name, "Kilometre");
    EXPECT_EQ(s.Unit(0, 1).Factor, 0.001);
    EXPECT_EQ(s.Unit(0, 1).InfoNumber, 18);
    EXPECT_EQ(s.Catalogue.TemperatureCategory, 1);
    ASSERT_EQ(s.Category(1).UnitCount, 1) << end;
    EXPECT_EQ(s.Unit(1, 0).Factor, 1.0);
    EXPECT_EQ(s.Unit(1, 0).InfoNumber, 2);
  }
  Scanned s("CX\\\n Ab\ncd\refghijklmnopqrstuvwxyz01 4 5\nZ");
  ASSERT_EQ(s.Fault.Status, 0);
  EXPECT_STREQ(s.Unit(0, 0).Name, "Ab\ncd\refghijklmnopqrstuvwxyz01");
  EXPECT_EQ(s.Unit(0, 0).Factor, 4.0);
  EXPECT_EQ(s.Unit(0, 0).InfoNumber, 5);
}

// A factor token ending in /x marks a reciprocal unit, on a line read the
// quick way (padded to the quick reader's length) and the careful way (the
// factor on the next line).
TEST(Catalogue, ReciprocalMark) {
  struct Row {
    const char* Factor;
    int16_t Status;
    double Value;
    bool Reciprocal;
  } rows[] = {
      {"100/x", 0, 100, true},  {"1e2/x", 0, 100, true}, {"100", 0, 100, false}, {"-2.5/x", 0, -2.5, true},
      {"/x", 106, 0, false},    {"100/X", 106, 0, false}, {"100/xx", 106, 0, false}, {"100x", 106, 0, false},
      {"100//x", 106, 0, false}, {"1/x/x", 106, 0, false},
  };
  const std::string padding = "*" + std::string(120, '-') + "\r\nZ";
  for (const Row& row : rows) {
    for (const std::string& before : {std::string(""), std::string("\r\n")}) {
      Scanned s("CX\\\r\n U\\" + before + row.Factor + " 7\r\n" + padding);
      ASSERT_EQ(s.Fault.Status, row.Status) << row.Factor;
      if (row.Status) continue;
      EXPECT_EQ(s.Unit(0, 0).Factor, row.Value) << row.Factor;
      EXPECT_EQ(s.Unit(0, 0).Reciprocal, row.Reciprocal) << row.Factor;
      EXPECT_EQ(s.Unit(0, 0).InfoNumber, 7) << row.Factor;
    }
  }
}

TEST(Catalogue, NumberTokens) {
  struct Row {
    const char* Fields;  // what follows the unit's backslash
    double Factor;
    int16_t InfoNumber;
  } rows[] = {
      {"\r\n  1\r\n\t17\r\n", 1, 17},  // numbers on the following lines
      {"1e5 65537", 1e5, 1},           // low 16 bits
      {"-2.5E-3 -1", -2.5e-3, -1},
      {"0 70000", 0, 4464},
      {"1 $FFFF", 1, -1},
      {"1e-400 2", 0, 2},  // below the double range: zero, loads as it is
      {"", 0, 0},          // end of file while passing over blanks: zeros
      {"  \r\n", 0, 0},
      {"3", 3, 0},
  };
  for (const Row& row : rows) {
    Scanned s(std::string("CX\\\r\n U\\") + row.Fields);
    ASSERT_EQ(s.Fault.Status, 0) << row.Fields;
    ASSERT_EQ(s.Category(0).UnitCount, 1) << row.Fields;
    EXPECT_EQ(s.Unit(0, 0).Factor, row.Factor) << row.Fields;
    EXPECT_EQ(s.Unit(0, 0).InfoNumber, row.InfoNumber) << row.Fields;
  }
}

TEST(Catalogue, LimitsLoadExactly) {
  Scanned categories(Categories(64) + "Z");
  EXPECT_EQ(categories.Fault.Status, 0);
  EXPECT_EQ(categories.Catalogue.CategoryCount, 64);
  Scanned units("CA\\\r\n" + Units(250) + "CB\\\r\n" + Units(250) + "Z");
  EXPECT_EQ(units.Fault.Status, 0);
  EXPECT_EQ(units.Category(0).UnitCount, 250);
  EXPECT_EQ(units.Category(1).UnitCount, 250);
}

// Each unit knows its place in the unit block, where its factor forms are
// kept: through the block's growth, in whichever way its line was read.
TEST(Catalogue, UnitsKnowTheirPlaceInTheBlock) {
  Scanned full(Repeat("CCat\\\r\n" + Units(249) + " Unit read in pieces\\ 1 1 \r\n", 64) + "Z");
  ASSERT_EQ(full.Fault.Status, 0);
  for (int c = 0; c < 64; ++c) {
    for (int u = 0; u < 250; ++u) {
      const UnitRecord* unit = full.Category(c).Units[u];
      ASSERT_EQ(unit->Serial, c * 250 + u);
      ASSERT_EQ(unit, full.Catalogue.UnitBlock + unit->Serial);
    }
  }
}

TEST(Catalogue, FileWithoutZEndsAtEndOfFile) {
  Scanned s("CA\\\r\n U\\2 3\r\nCB");  // no backslash before the end either
  ASSERT_EQ(s.Fault.Status, 0);
  ASSERT_EQ(s.Catalogue.CategoryCount, 2);
  EXPECT_STREQ(s.Category(1).Name, "B");
  EXPECT_EQ(s.Unit(0, 0).Factor, 2.0);
}

// Every fault through the file loader and the reporting interface.
TEST(Catalogue, MalformedFilesReport) {
  const std::string longToken(10 * 1024 * 1024, '7');
  struct Row {
    const char* Name;
    std::string Bytes;
    int16_t Status;
    const char* Text;  // limit text, or nullptr for a run-time error
  } rows[] = {
      {"cats65", Categories(65) + "Z", 100, "Too many categories (>64)"},
      {"units251", "CA\\\r\n" + Units(251) + "Z", 100, "Too many (>250) units under one category."},
      {"units251after", Categories(63) + Units(250) + "CB\\\r\n" + Units(251) + "Z", 100,
       "Too many (>250) units under one category."},
      {"orphan", "* no category yet\r\n U\\1 1\r\nCA\\\r\nZ", 100, "Unit line before the first category line."},
      {"badfactor", "CA\\\r\n U\\abc 1\r\nZ", 106, nullptr},
      {"twopoints", "CA\\\r\n U\\1.2.3 1\r\nZ", 106, nullptr},
      {"badinfo", "CA\\\r\n U\\1 1.5\r\nZ", 106, nullptr},
      {"hugefactor", "CA\\\r\n U\\1e400 1\r\nZ", 106, nullptr},
      {"factor65", "CA\\\r\n U\\" + std::string(65, '1') + " 1\r\nZ", 106, nullptr},
      {"info33", "CA\\\r\n U\\1 " + std::string(33, '1') + "\r\nZ", 106, nullptr},
      {"info2e32", "CA\\\r\n U\\1 4294967296\r\nZ", 106, nullptr},
      {"token10mb", "CA\\\r\n U\\" + longToken, 106, nullptr},
      {"factor64", "CA\\\r\n U\\" + std::string(63, '0') + "1 " + std::string(31, '0') + "2\r\nZ", 0, nullptr},
      {"onlyClines", Repeat("C\r\n", 5000), 100, "Too many categories (>64)"},
      {"onlyC", Repeat("C", 5000), 0, nullptr},  // one name, then the rest of its line
  };
  for (const Row& row : rows) {
    std::string path = WriteFixture(row.Name, row.Bytes);
    SeenReport report = LoadReport(path);
    std::remove(path.c_str());
    EXPECT_EQ(report.Status, row.Status) << row.Name;
    if (row.Status == 0) continue;
    if (row.Text) {
      EXPECT_EQ(report.Text, row.Text) << row.Name;
      EXPECT_EQ(report.Caption, "Error Reading File") << row.Name;
      EXPECT_EQ(report.Flags, 0x0010) << row.Name;
    } else {
      EXPECT_EQ(report.Text.substr(0, 25), "Runtime error 106 at 0021") << row.Name;
      EXPECT_FALSE(report.HasCaption) << row.Name;
      EXPECT_EQ(report.Flags, 0x1010) << row.Name;
    }
  }
}

TEST(Catalogue, UnopenableFilesReportIoErrorNumbers) {
  std::string dir = testing::TempDir();
  EXPECT_EQ(LoadReport(dir + "/no-such-catalogue.dat").Text, "Runtime error 002 at 0021:0000.");
  EXPECT_EQ(LoadReport(dir + "/no-such-folder/vardomex.dat").Status, 3);
  EXPECT_EQ(LoadReport(dir).Status, 5);  // a folder: the read is refused
  // Devices and pipes are no data files: an endless one would never load.
  EXPECT_EQ(LoadReport("/dev/zero").Text, "Runtime error 005 at 0021:0000.");
  std::string pipe = dir + "/catalogue-pipe";
  std::remove(pipe.c_str());
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(LoadReport(pipe).Status, 5);  // refused at once, not waiting for a writer
  std::remove(pipe.c_str());
  if (geteuid() != 0) {
    std::string path = WriteFixture("noaccess", "Z");
    chmod(path.c_str(), 0);
    EXPECT_EQ(LoadReport(path).Status, 5);
    std::remove(path.c_str());
  }
}

TEST(Catalogue, LoadsFromFile) {
  std::string path = WriteFixture("good", "CLength\\\r\n Metre\\1 17\r\nZ");
  CatchReports catcher;
  UnitCatalogue catalogue;
  LoadCatalogue(path.c_str(), catalogue);
  std::remove(path.c_str());
  ASSERT_EQ(catalogue.CategoryCount, 1);
  EXPECT_STREQ(catalogue.Categories[0]->Units[0]->Name, "Metre");
  FreeCatalogue(catalogue);
  EXPECT_EQ(catalogue.CategoryCount, 0);
}

// Arbitrary bytes never crash or overrun a record; names stay terminated
// within their 31 bytes.
TEST(Catalogue, ArbitraryBytesStayInsideRecords) {
  std::mt19937 random(20261222);
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  std::vector<std::string> inputs = {all, std::string(4096, '\0'), "CA\\\r\n \\\\\\\\", "C\r\n \r\n \r\n"};
  for (int i = 0; i < 200; ++i) {
    std::string bytes(random() % 600, '\0');
    const char alphabet[] = "CTRDBZ* \\\r\n019.eE$-+x\0\xff";
    for (char& c : bytes) c = (random() % 2) ? alphabet[random() % (sizeof alphabet - 1)] : static_cast<char>(random());
    inputs.push_back(bytes);
  }
  for (const std::string& bytes : inputs) {
    Scanned s(bytes);
    ASSERT_LE(s.Catalogue.CategoryCount, 64);
    for (int c = 0; c < s.Catalogue.CategoryCount; ++c) {
      ASSERT_LE(s.Category(c).UnitCount, 250);
      ASSERT_LE(std::char_traits<char>::length(s.Category(c).Name), 30u);
    }
  }
}
