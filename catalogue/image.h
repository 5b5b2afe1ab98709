// SPDX-License-Identifier: MIT
#pragma once
// A catalogue image: the bytes of one catalogue file together with the
// records the loader made of them, written into a program by its build
// (catalogue/makeimage.cpp). A run given that very file can take the
// records as they are instead of scanning it again; since scanning is a
// function of the bytes alone, the records are the same either way.
#include <cstddef>
#include <cstdint>

#include "catalogue/catalogue.h"

struct ImageCategory {
  char Name[MaxCatalogueNameLength + 1];
  int16_t UnitCount;
  uint16_t FirstUnit;  // index of its first unit in Units
};

struct CatalogueImage {
  const unsigned char* Bytes;  // the whole file
  size_t Size;
  const UnitRecord* Units;  // every unit, in file order, Serial as loaded
  size_t UnitCount;
  const ImageCategory* Categories;
  uint8_t CategoryCount;
  uint8_t TemperatureCategory;
  uint8_t RomanCategory;
  uint8_t DateCategory;
  uint8_t BaseCategory;
};

// True when the open file, read from its start through the caller's block,
// is a regular file holding exactly image's bytes, nothing more or less;
// only a file of image's size is read. The file is read at given offsets
// (pread): its own offset stays where it was, so a file that is not the
// image is then read from there as without one.
bool FileHoldsImage(int file, const CatalogueImage& image, unsigned char* block, size_t blockSize);

// Fills the empty catalogue (as FreeCatalogue leaves it) with the
// categories of image, their units image's own records (shared, not
// copied: UnitBlockBuiltIn). False, with catalogue left empty, when there
// is no memory for the categories.
bool TakeImage(const CatalogueImage& image, UnitCatalogue& catalogue);
