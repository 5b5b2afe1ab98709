// SPDX-License-Identifier: MIT
// Catalogue images: the records built into a program are the loader's own,
// and loading takes them only for the very file they were made from.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/image.h"
#include "data/shippedcatalogue.h"
#include "fixtureimage.h"
#include "reportcatcher.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A file of the tree, named from its top.
std::string SourceFile(const char* file) { return ReadAll(std::string(VARDOMEX_SOURCE_DIR) + "/" + file); }

const char ShippedFile[] = "data/vardomex.dat";
const char FixtureFile[] = "tests/catalogue/image_fixture.dat";

std::string WriteCopy(const std::string& name, const std::string& bytes) {
  std::string path = testing::TempDir() + "/image_" + name + "_" + std::to_string(getpid()) + ".dat";
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

uint64_t Bits(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The first difference between two catalogues, field by field and factors
// by their bits; empty when there is none.
std::string FirstDifference(const UnitCatalogue& a, const UnitCatalogue& b) {
  std::ostringstream why;
  if (a.CategoryCount != b.CategoryCount) return "category counts differ";
  const uint8_t specialA[] = {a.TemperatureCategory, a.RomanCategory, a.DateCategory, a.BaseCategory};
  const uint8_t specialB[] = {b.TemperatureCategory, b.RomanCategory, b.DateCategory, b.BaseCategory};
  if (std::memcmp(specialA, specialB, sizeof specialA) != 0) return "special categories differ";
  for (int c = 0; c < a.CategoryCount; ++c) {
    const CategoryRecord& x = *a.Categories[c];
    const CategoryRecord& y = *b.Categories[c];
    if (std::strcmp(x.Name, y.Name) != 0 || x.UnitCount != y.UnitCount) {
      why << "category " << c << ": '" << x.Name << "' of " << x.UnitCount << " units, '" << y.Name
          << "' of " << y.UnitCount;
      return why.str();
    }
    for (int u = 0; u < x.UnitCount; ++u) {
      const UnitRecord& p = *x.Units[u];
      const UnitRecord& q = *y.Units[u];
      if (std::strcmp(p.Name, q.Name) != 0 || Bits(p.Factor) != Bits(q.Factor) ||
          p.InfoNumber != q.InfoNumber || p.Serial != q.Serial || p.Reciprocal != q.Reciprocal) {
        why << "category " << c << " unit " << u << ": '" << p.Name << "' " << std::hexfloat << p.Factor
            << " " << p.InfoNumber << " #" << p.Serial << ", '" << q.Name << "' " << q.Factor << " "
            << q.InfoNumber << " #" << q.Serial;
        return why.str();
      }
    }
  }
  return "";
}

struct ImageRow {
  const char* Name;
  const CatalogueImage* Image;
  const char* File;  // from the top of the tree
};

void PrintTo(const ImageRow& row, std::ostream* out) { *out << row.Name; }

class ImageOfFile : public testing::TestWithParam<ImageRow> {};

// Made by the build from the file: a file changed since, or a generator
// that lost a name's byte or a factor's last bit, fails here.
TEST_P(ImageOfFile, HoldsTheFileAndTheLoadersRecords) {
  const ImageRow& row = GetParam();
  std::string path = std::string(VARDOMEX_SOURCE_DIR) + "/" + row.File;
  std::string bytes = SourceFile(row.File);
  const CatalogueImage& image = *row.Image;
  ASSERT_EQ(image.Size, bytes.size());
  EXPECT_EQ(std::memcmp(image.Bytes, bytes.data(), bytes.size()), 0);

  UnitCatalogue loaded{};
  LoadCatalogue(path.c_str(), loaded);
  UnitCatalogue taken{};
  ASSERT_TRUE(TakeImage(image, taken));
  EXPECT_EQ(FirstDifference(taken, loaded), "");
  size_t units = 0;
  for (int c = 0; c < loaded.CategoryCount; ++c) units += size_t(loaded.Categories[c]->UnitCount);
  EXPECT_EQ(image.UnitCount, units);
  FreeCatalogue(taken);
  FreeCatalogue(loaded);
}

INSTANTIATE_TEST_SUITE_P(Images, ImageOfFile,
                         testing::Values(ImageRow{"shipped", &ShippedCatalogue, ShippedFile},
                                         ImageRow{"escapes", &FixtureImage, FixtureFile}),
                         [](const testing::TestParamInfo<ImageRow>& info) { return info.param.Name; });

void Replace(std::string& bytes, const std::string& from, const std::string& to) {
  size_t at = bytes.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  bytes.replace(at, from.size(), to);
}

// Changes the first digit at or after offset to the next one: the size and
// every record stay as they were but for that digit.
void NextDigit(std::string& bytes, size_t offset) {
  size_t at = bytes.find_first_of("0123456789", offset);
  ASSERT_NE(at, std::string::npos);
  bytes[at] = bytes[at] == '9' ? '0' : char(bytes[at] + 1);
}

// Only the very bytes of the image take its records; whatever else the file
// holds gives what loading without the image gives, also where the file
// differs only after its first blocks or at a block's edge.
TEST(CatalogueImage, TakenOnlyForTheSameBytes) {
  struct Row {
    const char* Name;
    const CatalogueImage* Image;
    const char* File;
    std::function<void(std::string&)> Edit;
    bool Taken;
  } rows[] = {
      {"copy", &FixtureImage, FixtureFile, [](std::string&) {}, true},
      {"one_factor_digit", &FixtureImage, FixtureFile, [](std::string& b) { Replace(b, " -2.5 2", " -2.6 2"); }, false},
      {"last_byte", &FixtureImage, FixtureFile, [](std::string& b) { b.back() = '\r'; }, false},
      {"one_byte_fewer", &FixtureImage, FixtureFile, [](std::string& b) { b.pop_back(); }, false},
      {"one_byte_more", &FixtureImage, FixtureFile, [](std::string& b) { b += '\n'; }, false},
      {"empty", &FixtureImage, FixtureFile, [](std::string& b) { b.clear(); }, false},
      {"shipped_copy", &ShippedCatalogue, ShippedFile, [](std::string&) {}, true},
      {"shipped_first_block_end", &ShippedCatalogue, ShippedFile, [](std::string& b) { NextDigit(b, 4000); }, false},
      {"shipped_second_block_start", &ShippedCatalogue, ShippedFile, [](std::string& b) { NextDigit(b, 4096); }, false},
      {"shipped_third_block", &ShippedCatalogue, ShippedFile, [](std::string& b) { NextDigit(b, 8200); }, false},
      {"shipped_last_block", &ShippedCatalogue, ShippedFile, [](std::string& b) { NextDigit(b, b.size() - 200); }, false},
      {"shipped_last_byte", &ShippedCatalogue, ShippedFile, [](std::string& b) { b.back() = ' '; }, false},
      {"shipped_one_byte_more", &ShippedCatalogue, ShippedFile, [](std::string& b) { b += '\n'; }, false},
  };
  for (const Row& row : rows) {
    std::string bytes = SourceFile(row.File);
    row.Edit(bytes);
    std::string path = WriteCopy(row.Name, bytes);
    UnitCatalogue plain{};
    LoadCatalogue(path.c_str(), plain);
    UnitCatalogue catalogue{};
    LoadCatalogue(path.c_str(), catalogue, row.Image);
    EXPECT_EQ(catalogue.UnitBlockBuiltIn, row.Taken) << row.Name;
    EXPECT_EQ(catalogue.UnitBlock == row.Image->Units, row.Taken) << row.Name;
    EXPECT_EQ(FirstDifference(catalogue, plain), "") << row.Name;
    FreeCatalogue(catalogue);
    FreeCatalogue(plain);
    EXPECT_EQ(catalogue.CategoryCount, 0) << row.Name;
    EXPECT_FALSE(catalogue.UnitBlockBuiltIn) << row.Name;
    std::remove(path.c_str());
  }
  // Freeing a catalogue that took the image left the image as it was.
  EXPECT_STREQ(FixtureImage.Units[1].Name, "Pi ?? 3.14");
  EXPECT_EQ(FixtureImage.Units[1].Factor, -2.5);
}

SeenReport LoadReport(const std::string& path, const CatalogueImage* image) {
  CatchReports catcher;
  UnitCatalogue catalogue{};
  try {
    LoadCatalogue(path.c_str(), catalogue, image);
  } catch (const SeenReport& report) {
    return report;
  }
  FreeCatalogue(catalogue);
  return SeenReport{"", false, "", 0, 0};
}

// A file the image cannot stand for fails as it fails without one, at the
// same offset also when the fault lies past blocks equal to the image's.
TEST(CatalogueImage, FaultsReportedAsWithoutImage) {
  std::string badNumber = SourceFile(FixtureFile);
  Replace(badNumber, " -2.5 2", " -2.x 2");  // the image's size
  std::string shippedBadNumber = SourceFile(ShippedFile);
  Replace(shippedBadNumber, "\\ 1 624\r\n", "\\ x 624\r\n");
  struct Row {
    std::string Path;
    const CatalogueImage* Image;
  } rows[] = {
      {testing::TempDir() + "/image_no_such_file.dat", &FixtureImage},
      {testing::TempDir() + "/image_no_such_folder/vardomex.dat", &FixtureImage},
      {testing::TempDir(), &FixtureImage},  // a folder
      {WriteCopy("bad_number", badNumber), &FixtureImage},
      {WriteCopy("shipped_bad_number", shippedBadNumber), &ShippedCatalogue},
  };
  for (const Row& row : rows) {
    SeenReport plain = LoadReport(row.Path, nullptr);
    SeenReport imaged = LoadReport(row.Path, row.Image);
    EXPECT_NE(plain.Status, 0) << row.Path;
    EXPECT_EQ(imaged.Status, plain.Status) << row.Path;
    EXPECT_EQ(imaged.Text, plain.Text) << row.Path;
  }
  std::remove(rows[3].Path.c_str());
  std::remove(rows[4].Path.c_str());
}

}  // namespace
