#pragma once
// What the table tests share: a scratch folder with the table file's path,
// and a small catalogue to make tables of.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "catalogue/catalogue.h"
#include "table/htmlwriter.h"

class TableFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vardomex-table-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Dir = pattern;
    Path = Dir + "/table.htm";
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string Dir, Path;
};

// Two categories: lengths (metre, centimetre, a unit far above the metre and
// one far below) and the four temperature scales.
struct TableCatalogue {
  UnitRecord Lengths[4] = {{"Metres", 1, 0}, {"Centimetres", 100, 0}, {"Tiny", 1e300, 0}, {"Huge", 1e-300, 0}};
  UnitRecord Scales[4] = {{"Celsius", 1, 0}, {"Fahrenheit", 1, 0}, {"Kelvin", 1, 0}, {"Rankine", 1, 0}};
  CategoryRecord Length{"Length", {}, 4};
  CategoryRecord Temperature{"Temperature", {}, 4};
  UnitCatalogue Catalogue{};

  TableCatalogue() {
    for (int i = 0; i < 4; ++i) {
      Length.Units[i] = &Lengths[i];
      Temperature.Units[i] = &Scales[i];
    }
    Catalogue.Categories[0] = &Length;
    Catalogue.Categories[1] = &Temperature;
    Catalogue.CategoryCount = 2;
    Catalogue.TemperatureCategory = 1;
    Catalogue.RomanCategory = Catalogue.DateCategory = Catalogue.BaseCategory = NoCategory;
  }
  TableRequest Request(int16_t category, int32_t from, int32_t to, int16_t format, uint8_t decimals) const {
    return TableRequest{&Catalogue, category, from, to, format, decimals};
  }
};
