// SPDX-License-Identifier: MIT
// The built-in alias image: a file holding exactly its bytes is searched in
// the image's sorted lines and answers as reading the file does; any other
// file is read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/image.h"
#include "cli/names.h"
#include "tests/common/tempfolder.h"

namespace {

const char Catalogue[] =
    "CLength\\\r\n Metre\\ 1 1\r\n Kilometre\\ 0.001 2\r\n Foot\\ 3.2808398950131234 3\r\n"
    " Foot (US survey)\\ 3.280833333333333 4\r\n"
    "CCharge\\\r\n Coulomb\\ 1 5\r\n Millicoulomb\\ 1000 6\r\n"
    "TTemperature\\\r\n Degrees Celsius\\ 1 7\r\n Degrees Fahrenheit\\ 1 8\r\n"
    " Kelvin\\ 1 9\r\n Degrees Rankine\\ 1 10\r\n"
    "Z\r\n";

// Lines a search must take or pass over as the scan of the file does: a
// comment holding tabs, an alias that starts a longer one, one alias on
// several lines and in two categories, a CR LF line, lines without a tab or
// without a unit, a unit the catalogue lacks, a last line without its end.
const char Aliases[] =
    "# comment\twith\ttabs\n"
    "kmh\tLength\tKilometre\n"
    "km\tLength\tKilometre\n"
    "k\tLength\tKilometre\n"
    "ft\tLength\tFoot\n"
    "C\tTemperature\tDegrees Celsius\n"
    "ft\tLength\tFoot (US survey)\n"
    "C\tCharge\tCoulomb\n"
    "mC\tCharge\tMillicoulomb\r\n"
    "no tab here\n"
    "half\tLength\n"
    "\tLength\tMetre\n"
    "gone\tLength\tFurlong\n"
    "F\tTemperature\tDegrees Fahrenheit";

class AliasImageTest : public TempFolderTest {
 protected:
  AliasImageTest() : TempFolderTest("alias-image") {}
  void SetUp() override {
    TempFolderTest::SetUp();
    CatalogueFault fault{};
    ScanCatalogue(Catalogue, sizeof Catalogue - 1, catalogue, fault);
    ASSERT_EQ(fault.Status, 0);
    text = std::string("\n") + Aliases;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    lines = SortedAliasLines(bytes, text.size());
    image = AliasImage{bytes, text.size() - 1, lines.data(), lines.size()};
  }
  void TearDown() override {
    FreeCatalogue(catalogue);
    TempFolderTest::TearDown();
  }

  // An index reading the alias file of the folder holding bytes, with the
  // image built in or not.
  void Read(const std::string& bytes, bool builtIn, NameIndex& index) {
    WriteFile("aliases.sym", bytes);
    BuildNameIndex(catalogue, Folder + "aliases.sym", index, false);
    if (builtIn) index.BuiltInAliases = &image;
    ReadAliases(index);
  }

  UnitCatalogue catalogue{};
  std::string text;
  std::vector<AliasLine> lines;
  AliasImage image{};
};

std::vector<std::pair<int, int>> Refs(NameIndex& index, const std::string& alias) {
  std::vector<std::pair<int, int>> refs;
  for (const UnitRef& ref : AliasUnits(index, alias)) refs.emplace_back(ref.Category, ref.Position);
  return refs;
}

TEST_F(AliasImageTest, TheSameBytesAnswerFromTheImageAsFromTheFile) {
  NameIndex read, built;
  Read(Aliases, false, read);
  Read(Aliases, true, built);
  EXPECT_EQ(read.AliasImageTaken, nullptr);
  EXPECT_EQ(built.AliasImageTaken, &image);
  for (const char* alias : {"km", "kmh", "k", "kilo", "ft", "C", "mC", "F", "half", "gone", "no tab here", "#",
                            "# comment", "", "Metre", "kmhx", "\xC2\xB5m"}) {
    EXPECT_EQ(Refs(built, alias), Refs(read, alias)) << alias;
  }
  EXPECT_EQ(Refs(built, "ft").size(), 2u);
  EXPECT_EQ(Refs(built, "C").size(), 2u);
  EXPECT_EQ(ResolveAllAliases(built), ResolveAllAliases(read));
  EXPECT_EQ(AllUnitNames(built), AllUnitNames(read));
}

TEST_F(AliasImageTest, AnyOtherFileIsRead) {
  std::string edited = Aliases;
  edited[edited.find("km\tLength\tKilometre")] = 'K';  // same size, one byte differs
  for (const std::string& bytes : {edited, std::string(Aliases) + "\n", std::string(Aliases).substr(1)}) {
    NameIndex index;
    Read(bytes, true, index);
    EXPECT_EQ(index.AliasImageTaken, nullptr);
  }
  NameIndex index;
  Read(edited, true, index);
  EXPECT_TRUE(AliasUnits(index, "km").empty());
  EXPECT_EQ(Refs(index, "Km"), (std::vector<std::pair<int, int>>{{0, 1}}));
}

}  // namespace
