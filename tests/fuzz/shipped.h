// SPDX-License-Identifier: MIT
#pragma once
// The shipped catalogue, scanned once for the targets that convert with it.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "catalogue/catalogue.h"

inline const UnitCatalogue& ShippedCatalogue() {
  static UnitCatalogue catalogue = [] {
    std::ifstream in(VARDOMEX_SOURCE_DIR "/data/vardomex.dat", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    UnitCatalogue loaded{};
    CatalogueFault fault{};
    ScanCatalogue(bytes.data(), bytes.size(), loaded, fault);
    if (fault.Status != 0 || loaded.CategoryCount == 0) std::abort();
    return loaded;
  }();
  return catalogue;
}
