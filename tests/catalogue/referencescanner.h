// SPDX-License-Identifier: MIT
#pragma once
// The catalogue's record grammar read the plain way, the reference the
// loader is compared with: one character at a time from the whole file in
// memory, every token copied out and given to the program's number readers
// (numbers/parse.h, which have a reference of their own). It fills plain
// vectors, so that it shares nothing with the loader's records.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"

struct ReferenceUnit {
  std::string Name;
  double Factor;
  int16_t InfoNumber;
  bool Reciprocal;  // the factor token ended in "/x"
};

struct ReferenceCategory {
  std::string Name;
  std::vector<ReferenceUnit> Units;
};

struct ReferenceCatalogue {
  std::vector<ReferenceCategory> Categories;  // empty after a fault
  uint8_t TemperatureCategory = NoCategory;
  uint8_t RomanCategory = NoCategory;
  uint8_t DateCategory = NoCategory;
  uint8_t BaseCategory = NoCategory;
  CatalogueFault Fault{0, nullptr, 0};
};

// Scans bytes as the catalogue file's contents.
ReferenceCatalogue ReferenceScan(const char* bytes, size_t length);

// "" when catalogue and fault hold what reference holds (names, factors to
// the bit, info numbers, special indices, fault status, text and offset);
// otherwise what differs first.
std::string CompareWithReference(const UnitCatalogue& catalogue, const CatalogueFault& fault,
                                 const ReferenceCatalogue& reference);
