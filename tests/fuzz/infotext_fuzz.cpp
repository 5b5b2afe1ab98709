// SPDX-License-Identifier: MIT
// Any bytes as an info text file, the first two bytes choosing the info
// number. The description always fits its 767 characters, and only a bad
// header number stops the scan, at an offset inside the bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <unistd.h>

#include "catalogue/infotext.h"
#include "catalogue/report.h"
#include "tests/fuzz/fuzzcheck.h"

namespace {

// The file reader over the same bytes: the scanner's description, or the
// fatal report of error 106 when the scanner stopped at a bad header.
void CheckReader(const uint8_t* bytes, size_t length, int16_t infoNumber, const char* scanned, int16_t err) {
  int fd = MemoryFile("info", bytes, length);
  char description[InfoDescriptionSize];
  SetReporter(ThrowReport);
  try {
    ReadUnitInfo(MemoryFilePath(fd).c_str(), infoNumber, description);
    FUZZ_CHECK(err == 0 && std::strcmp(description, scanned) == 0);
  } catch (const FuzzReport& report) {
    FUZZ_CHECK(err == 106 && report.Status == 106 && !report.HasCaption && report.Flags == FatalReportFlags);
    FUZZ_CHECK(report.Text.rfind("Runtime error 106 at 0022:", 0) == 0);
  }
  SetReporter(nullptr);
  close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  int16_t infoNumber = static_cast<int16_t>(data[0] | data[1] << 8);
  const char* bytes = reinterpret_cast<const char*>(data + 2);
  size_t length = size - 2;
  char description[InfoDescriptionSize + 16];
  std::memset(description, 'x', sizeof description);
  int16_t err = -1;
  uint32_t faultOffset = 0;
  FindUnitInfo(bytes, length, infoNumber, description, err, faultOffset);
  FUZZ_CHECK(err == 0 || err == 106);
  FUZZ_CHECK(std::memchr(description, 0, InfoDescriptionSize) != nullptr);
  FUZZ_CHECK(err == 0 || faultOffset < length);
  // Bytes after a character 26 are never read.
  const void* eof = std::memchr(bytes, 26, length);
  if (eof != nullptr && err == 0) {
    char again[InfoDescriptionSize];
    int16_t err2 = -1;
    FindUnitInfo(bytes, static_cast<size_t>(static_cast<const char*>(eof) - bytes) + 1, infoNumber, again, err2);
    FUZZ_CHECK(err2 == 0 && std::strcmp(again, description) == 0);
  }
  CheckReader(data + 2, length, infoNumber, description, err);
  return 0;
}
