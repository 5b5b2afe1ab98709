// SPDX-License-Identifier: MIT
// Any bytes as a catalogue file. The scanner never reports or exits; it
// either fills a catalogue within its limits or names a known fault and
// leaves the catalogue empty. A loaded catalogue then converts "1" between
// its first and last units in every category without leaving its buffers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <unistd.h>

#include "catalogue/catalogue.h"
#include "catalogue/dispatch.h"
#include "catalogue/report.h"
#include "tests/fuzz/fuzzcheck.h"

namespace {

bool IsSpecialIndex(uint8_t index, uint8_t count) { return index == NoCategory || index < count; }

void CheckEmpty(const UnitCatalogue& catalogue) {
  FUZZ_CHECK(catalogue.CategoryCount == 0);
  FUZZ_CHECK(catalogue.TemperatureCategory == NoCategory && catalogue.RomanCategory == NoCategory &&
             catalogue.DateCategory == NoCategory && catalogue.BaseCategory == NoCategory);
}

void CheckLoaded(const UnitCatalogue& catalogue) {
  uint8_t count = catalogue.CategoryCount;
  FUZZ_CHECK(count <= MaxCategories);
  FUZZ_CHECK(IsSpecialIndex(catalogue.TemperatureCategory, count) && IsSpecialIndex(catalogue.RomanCategory, count) &&
             IsSpecialIndex(catalogue.DateCategory, count) && IsSpecialIndex(catalogue.BaseCategory, count));
  for (uint8_t c = 0; c < count; ++c) {
    const CategoryRecord* category = catalogue.Categories[c];
    FUZZ_CHECK(category != nullptr);
    FUZZ_CHECK(std::memchr(category->Name, 0, sizeof category->Name) != nullptr);
    FUZZ_CHECK(category->UnitCount >= 0 && category->UnitCount <= MaxUnitsPerCategory);
    for (int16_t u = 0; u < category->UnitCount; ++u) {
      FUZZ_CHECK(category->Units[u] != nullptr);
      FUZZ_CHECK(std::memchr(category->Units[u]->Name, 0, sizeof category->Units[u]->Name) != nullptr);
    }
  }
}

void CheckTexts(const char* text) { FUZZ_CHECK(std::memchr(text, 0, TextBufferSize) != nullptr); }

void ConvertInEveryCategory(const UnitCatalogue& catalogue) {
  for (uint8_t c = 0; c < catalogue.CategoryCount; ++c) {
    int32_t last = catalogue.Categories[c]->UnitCount - 1;
    char toText[TextBufferSize], formulaText[TextBufferSize];
    ConvertToText(catalogue, c, 0, last, "1", 0, 4, toText);
    FormulaToText(catalogue, c, 0, last, formulaText);
    CheckTexts(toText);
    CheckTexts(formulaText);
  }
}

// The loader over the same bytes as a file: it returns the same catalogue
// or reports the scanner's fault with its documented text, caption, flags
// and status, having released everything (the leak checker watches).
void CheckLoader(const uint8_t* data, size_t size, const CatalogueFault& scanned, uint8_t categories) {
  int fd = MemoryFile("catalogue", data, size);
  UnitCatalogue catalogue{};
  SetReporter(ThrowReport);
  try {
    LoadCatalogue(MemoryFilePath(fd).c_str(), catalogue);
    FUZZ_CHECK(scanned.Status == 0 && catalogue.CategoryCount == categories);
    FreeCatalogue(catalogue);
  } catch (const FuzzReport& report) {
    FUZZ_CHECK(report.Status == scanned.Status);
    if (report.Status == LimitErrorStatus) {
      FUZZ_CHECK(report.HasCaption && report.Flags == LimitReportFlags && report.Text == scanned.Text);
    } else {
      FUZZ_CHECK(!report.HasCaption && report.Flags == FatalReportFlags);
      FUZZ_CHECK(report.Text.rfind("Runtime error 106 at 0021:", 0) == 0);
    }
    CheckEmpty(catalogue);
  }
  SetReporter(nullptr);
  close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  UnitCatalogue catalogue{};
  CatalogueFault fault{};
  ScanCatalogue(reinterpret_cast<const char*>(data), size, catalogue, fault);
  uint8_t categories = catalogue.CategoryCount;
  if (fault.Status == 0) {
    CheckLoaded(catalogue);
    ConvertInEveryCategory(catalogue);
    FreeCatalogue(catalogue);
    CheckEmpty(catalogue);
    CheckLoader(data, size, fault, categories);
    return 0;
  }
  FUZZ_CHECK(fault.Status == 100 || fault.Status == 106);
  FUZZ_CHECK(fault.Status != 100 || fault.Text != nullptr);
  FUZZ_CHECK(fault.Offset <= size);
  CheckEmpty(catalogue);
  CheckLoader(data, size, fault, 0);
  return 0;
}
