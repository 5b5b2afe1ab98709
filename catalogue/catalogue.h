// SPDX-License-Identifier: MIT
#pragma once
// The unit catalogue: categories of units read once at start-up from the
// catalogue file and only read afterwards. Categories and units are known by
// their 0-based position in file order, which is also their position in the
// main window's lists.
#include <cstddef>
#include <cstdint>

#include "numbers/scaledreal.h"

constexpr int MaxCategories = 64;
constexpr int MaxUnitsPerCategory = 250;
constexpr int MaxCatalogueNameLength = 30;

// Value of a special category index when no category carries the mark.
constexpr uint8_t NoCategory = 255;

// A factor token ending in ReciprocalMark ("100/x") makes a reciprocal unit:
// a value x of it is Factor / x of the category's base amount, and a base
// amount b is Factor / b of it (litres per 100 km beside km per litre).
constexpr char ReciprocalMark[] = "/x";

struct UnitRecord {
  char Name[MaxCatalogueNameLength + 1];
  double Factor;        // units of this kind in the category's base amount (see Reciprocal)
  int16_t InfoNumber;   // key into the info text file
  uint16_t Serial = 0;  // place in the catalogue's unit block, where its factor forms are kept
  bool Reciprocal = false;  // base amount = Factor / value (a factor token ending in ReciprocalMark)
};

// The units of a category: UnitCount records one after another, in the
// catalogue's UnitBlock. Units[u] is the address of the u-th.
struct UnitList {
  UnitRecord* First;
  UnitRecord* operator[](size_t u) const { return First + u; }
};

struct CategoryRecord {
  char Name[MaxCatalogueNameLength + 1];
  UnitList Units;  // first UnitCount valid
  int16_t UnitCount;
};

struct UnitCatalogue {
  CategoryRecord* Categories[MaxCategories];  // into CategoryBlock; first CategoryCount valid
  CategoryRecord* CategoryBlock;  // owned: the categories, in file order
  UnitRecord* UnitBlock;  // owned: the units of all categories, in file order
  uint8_t CategoryCount;
  uint8_t TemperatureCategory;  // category marked T, or NoCategory
  uint8_t RomanCategory;        // marked R
  uint8_t DateCategory;         // marked D
  uint8_t BaseCategory;         // marked B
  // UnitBlock is a built-in copy's records, in static storage and shared:
  // FreeCatalogue leaves it alone (catalogue/image.h).
  bool UnitBlockBuiltIn;
};

// Limit messages (reported with the caption "Error Reading File", status 100).
extern const char TooManyCategoriesText[];  // "Too many categories (>64)"
extern const char TooManyUnitsText[];       // "Too many (>250) units under one category."
extern const char UnitWithoutCategoryText[];

// Why scanning stopped early. Status 0: the catalogue is complete.
// Status 100: a limit error, Text is its message. Any other status is an
// I/O error number (106: a factor or info number that is not a number,
// 203: no memory for the records).
// Offset is the byte offset at which the fault was found.
struct CatalogueFault {
  int16_t Status;
  const char* Text;
  uint32_t Offset;
};

// Pure scanner over the bytes of a catalogue file: fills catalogue from
// them without touching files or reporting anything. Reading stops at the
// end record Z or at the end of the bytes (a file without Z ends there).
// Lines end with CR LF, CR or LF.
// On a fault the records made so far are freed and catalogue is left
// empty, so the caller may report and unwind without leaking.
void ScanCatalogue(const char* bytes, size_t length, UnitCatalogue& catalogue,
                   CatalogueFault& fault);

struct CatalogueImage;

// Reads the catalogue file at path into catalogue, in large blocks up to
// its end record: memory is bounded by the catalogue's limits, whatever
// follows in the file.
// With an image, a file whose bytes are exactly the image's is not scanned:
// the catalogue takes the image's records, which are what scanning it would
// give. Any other file is scanned whole, as without one.
// Returns only on success; an unopenable or unreadable file or a bad number
// is a fatal run-time error, a limit is a limit error (catalogue/report.h).
// Nothing is left allocated and the file is closed before either report.
void LoadCatalogue(const char* path, UnitCatalogue& catalogue, const CatalogueImage* image = nullptr);

// Releases every unit of every category (unless they are an image's), then
// the categories, and leaves the catalogue empty (count 0, special indices
// NoCategory).
void FreeCatalogue(UnitCatalogue& catalogue);
