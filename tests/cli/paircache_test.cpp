// SPDX-License-Identifier: MIT
// The batch's pair cache answers as the name index does, for names that
// settle a unit on their own and names that need the other name, and keeps
// caching once more pairs have come than it holds.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "cli/paircache.h"

namespace {

class PairCacheTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    LoadCatalogue(VARDOMEX_SOURCE_DIR "/data/vardomex.dat", Catalogue);
    for (int16_t c = 0; c < Catalogue.CategoryCount; ++c) {
      const CategoryRecord& category = *Catalogue.Categories[c];
      for (int32_t u = 0; u < category.UnitCount; ++u) {
        std::string name = category.Units[u]->Name;
        Spellings.push_back(name);
        Spellings.push_back(FoldAsciiCase(name.c_str()));
      }
    }
  }
  static void TearDownTestSuite() { FreeCatalogue(Catalogue); }

  void SetUp() override {
    ASSERT_GT(Catalogue.CategoryCount, 0);
    BuildNameIndex(Catalogue, VARDOMEX_SOURCE_DIR "/data/vardomex.sym", cached);
    BuildNameIndex(Catalogue, VARDOMEX_SOURCE_DIR "/data/vardomex.sym", plain);
  }

  // The cache's answer for FROM and TO, checked against FindUnitPair's.
  void Check(PairCache& cache, int16_t category, const std::string& from, const std::string& to) {
    std::string names = from + "\t" + to;
    UnitPair got{}, want{};
    const FactorPairForms* forms;
    const TemperatureForms* temperature;
    std::string gotWhy, wantWhy;
    bool found = FindCachedPair(cache, cached, category, names.data(), names.size(), from.size(), got, forms,
                                temperature, gotWhy);
    bool expected = FindUnitPair(plain, category, from.c_str(), to.c_str(), want, wantWhy);
    ASSERT_EQ(found, expected) << names << ": " << gotWhy << " / " << wantWhy;
    if (!found) {
      EXPECT_EQ(gotWhy, wantWhy) << names;
      return;
    }
    EXPECT_EQ(got.CategoryIndex, want.CategoryIndex) << names;
    EXPECT_EQ(got.FromPos, want.FromPos) << names;
    EXPECT_EQ(got.ToPos, want.ToPos) << names;
  }

  static UnitCatalogue Catalogue;
  static std::vector<std::string> Spellings;
  NameIndex cached, plain;
};

UnitCatalogue PairCacheTest::Catalogue{};
std::vector<std::string> PairCacheTest::Spellings;

TEST_F(PairCacheTest, AnswersAsTheNameIndex) {
  // Aliases, names in two categories (settled by the other name or not),
  // ambiguous and unknown names, the same name twice.
  const std::vector<std::string> chosen = {"km", "mile", "Inch", "Point", "Metre", "Yard", "C", "F", "K",
                                           "mC", "ft", "cup", "ml", "gallon", "Kilometre", "KM", "kms",
                                           "nosuchunit", "", "Nautical", "Calorie", "Pound", "lb"};
  for (int16_t category : {int16_t(-1), int16_t(0)}) {
    PairCache cache;
    for (const std::string& from : chosen) {
      for (const std::string& to : chosen) Check(cache, category, from, to);
    }
    std::mt19937 draw(28);
    for (int i = 0; i < 1000; ++i) {
      Check(cache, category, Spellings[draw() % Spellings.size()], Spellings[draw() % Spellings.size()]);
    }
  }
}

TEST(PairCache, KeepsCachingPastItsSize) {
  // One category of 200 units: 40,000 pairs, more than the cache holds.
  std::string text = "CLong\\\r\n";
  for (int u = 0; u < 200; ++u) text += " Unit " + std::to_string(u) + "\\ " + std::to_string(u + 1) + " 1\r\n";
  text += "Z\r\n";
  UnitCatalogue catalogue{};
  CatalogueFault fault{};
  ScanCatalogue(text.data(), text.size(), catalogue, fault);
  ASSERT_EQ(fault.Status, 0);
  NameIndex index;
  BuildNameIndex(catalogue, "", index);
  PairCache cache;
  auto find = [&](int from, int to) {
    std::string a = "Unit " + std::to_string(from), names = a + "\tUnit " + std::to_string(to);
    UnitPair pair{};
    const FactorPairForms* forms = nullptr;
    const TemperatureForms* temperature = nullptr;
    std::string why;
    EXPECT_TRUE(FindCachedPair(cache, index, -1, names.data(), names.size(), a.size(), pair, forms, temperature, why))
        << why;
    EXPECT_EQ(pair.FromPos, from);
    EXPECT_EQ(pair.ToPos, to);
    EXPECT_NE(forms, nullptr);
  };
  for (int from = 0; from < 200; ++from) {
    for (int to = 0; to < 200; ++to) find(from, to);
  }
  EXPECT_LE(cache.Entries.size(), size_t(1) << 14);
  // A few pairs asked again and again are soon answered from it: no more
  // entries are made for them.
  for (int round = 0; round < 100; ++round) {
    for (int to = 100; to < 200; ++to) find(199, to);
  }
  size_t before = cache.Entries.size();
  for (int to = 100; to < 200; ++to) find(199, to);
  EXPECT_EQ(cache.Entries.size(), before);
  FreeCatalogue(catalogue);
}

}  // namespace
