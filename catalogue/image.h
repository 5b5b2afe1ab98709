// SPDX-License-Identifier: MIT
#pragma once
// A catalogue image: the bytes of one catalogue file together with the
// records the loader made of them, written into a program by its build
// (catalogue/makeimage.cpp). A run given that very file can take the
// records as they are instead of scanning it again; since scanning is a
// function of the bytes alone, the records are the same either way.
#include <cstddef>
#include <cstdint>
#include <vector>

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

// FileHoldsImage for any bytes: true when the open regular file holds
// exactly size bytes, the same as bytes.
bool FileHoldsBytes(int file, const unsigned char* bytes, size_t size, unsigned char* block, size_t blockSize);

// Fills the empty catalogue (as FreeCatalogue leaves it) with the
// categories of image, their units image's own records (shared, not
// copied: UnitBlockBuiltIn). False, with catalogue left empty, when there
// is no memory for the categories.
bool TakeImage(const CatalogueImage& image, UnitCatalogue& catalogue);

// One line of an alias file (lines ALIAS<TAB>...): where it starts in the
// image's text and how long its alias is.
struct AliasLine {
  uint32_t Start;
  uint32_t AliasLength;
};

// An alias file as a build found it: its bytes and its lines in the order
// of their aliases, so that the lines of one alias are found by a binary
// search rather than by reading every line.
struct AliasImage {
  const unsigned char* Text;  // a line feed, then the file's bytes
  size_t Size;                // of the file (Text holds one byte more)
  const AliasLine* Lines;     // every line holding a tab, by alias bytes, then by place
  size_t LineCount;
};

// The lines of text (size bytes, starting with a line feed) as an
// AliasImage orders them.
std::vector<AliasLine> SortedAliasLines(const unsigned char* text, size_t size);

// [first, last) := the lines of image whose alias is alias (length bytes),
// in file order.
void AliasLinesNamed(const AliasImage& image, const char* alias, size_t length, const AliasLine*& first,
                     const AliasLine*& last);
