// SPDX-License-Identifier: MIT
// Any bytes as the factor token of a unit line: the loader's quick reader
// of plain decimal tokens must give the number reader's double, bit for
// bit, and refuse what it refuses. The bytes are turned into a token (codes
// above 32, at most 64 of them) and read both ways through a one-unit
// catalogue.
#include <cstddef>
#include <cstdint>
#include <string>

#include "catalogue/catalogue.h"
#include "tests/catalogue/referencescanner.h"
#include "tests/fuzz/fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string token;
  // Mostly the characters of numbers, so that plain tokens are common.
  const char numberChars[] = "0123456789012345678901234567890123456789..eE+-";
  for (size_t i = 0; i < size && token.size() < 64; ++i) {
    uint8_t c = data[i];
    token += c > 32 && c < 128 && (c & 1) ? static_cast<char>(c) : numberChars[c % (sizeof numberChars - 1)];
  }
  std::string bytes = "CA\\\r\n U\\" + token + " 1\r\nZ";
  ReferenceCatalogue reference = ReferenceScan(bytes.data(), bytes.size());
  UnitCatalogue catalogue{};
  CatalogueFault fault{};
  ScanCatalogue(bytes.data(), bytes.size(), catalogue, fault);
  FUZZ_CHECK(CompareWithReference(catalogue, fault, reference).empty());
  FreeCatalogue(catalogue);
  return 0;
}
