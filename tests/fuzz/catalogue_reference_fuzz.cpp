// SPDX-License-Identifier: MIT
// Any bytes as a catalogue file, scanned from memory and loaded from a file
// by the block loader, with and without the built-in shipped catalogue,
// against the reference scanner: the same categories, names, factors to
// the bit, info numbers, special indices, faults and fault offsets. The
// shipped file among the seeds, mutated in place, leads the loader given
// the built-in copy through files equal to it up to any block.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "catalogue/catalogue.h"
#include "catalogue/report.h"
#include "data/shippedcatalogue.h"
#include "tests/catalogue/referencescanner.h"
#include "tests/fuzz/fuzzcheck.h"

namespace {

void CheckSame(const UnitCatalogue& catalogue, const CatalogueFault& fault, const ReferenceCatalogue& reference) {
  std::string difference = CompareWithReference(catalogue, fault, reference);
  if (!difference.empty()) std::fprintf(stderr, "%s\n", difference.c_str());
  FUZZ_CHECK(difference.empty());
}

// Loads the file at path (with image, or none) and checks what comes of it
// against the reference.
void CheckLoad(const std::string& path, const CatalogueImage* image, const ReferenceCatalogue& reference) {
  UnitCatalogue catalogue{};
  SetReporter(ThrowReport);
  try {
    LoadCatalogue(path.c_str(), catalogue, image);
    CheckSame(catalogue, CatalogueFault{0, nullptr, 0}, reference);
    FreeCatalogue(catalogue);
  } catch (const FuzzReport& report) {
    FUZZ_CHECK(report.Status == reference.Fault.Status);
    if (!reference.Fault.Text) {
      char text[32];
      RuntimeErrorText(reference.Fault.Status, CatalogueLocation, static_cast<uint16_t>(reference.Fault.Offset), text);
      FUZZ_CHECK(report.Text == text);
    }
  }
  SetReporter(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  ReferenceCatalogue reference = ReferenceScan(bytes, size);
  UnitCatalogue catalogue{};
  CatalogueFault fault{};
  ScanCatalogue(bytes, size, catalogue, fault);
  CheckSame(catalogue, fault, reference);
  FreeCatalogue(catalogue);

  int fd = MemoryFile("catalogue", data, size);
  CheckLoad(MemoryFilePath(fd), nullptr, reference);
  CheckLoad(MemoryFilePath(fd), &ShippedCatalogue, reference);
  close(fd);
  return 0;
}
