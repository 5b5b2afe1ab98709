// Any bytes as an info text file, the first two bytes choosing the info
// number. The description always fits its 767 characters, and only a bad
// header number stops the scan, at an offset inside the bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "catalogue/infotext.h"
#include "tests/fuzz/fuzzcheck.h"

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
  return 0;
}
