// SPDX-License-Identifier: MIT
#pragma once
// What the table tests share: a scratch folder with the table file's path,
// and a small catalogue to make tables of.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/catalogue.h"
#include "table/htmlwriter.h"
#include "tests/common/tempfolder.h"

class TableFiles : public TempFolderTest {
 protected:
  TableFiles() : TempFolderTest("table") {}
  void SetUp() override {
    TempFolderTest::SetUp();
    Dir = Folder.substr(0, Folder.size() - 1);
    Path = Dir + "/table.htm";
  }
  std::string Dir, Path;  // the folder without its final slash, the table file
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
    Length.Units.First = Lengths;
    Temperature.Units.First = Scales;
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
