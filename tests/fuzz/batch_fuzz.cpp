// SPDX-License-Identifier: MIT
// Any bytes as the command line's batch input over the shipped catalogue
// and aliases: every input line, run or refused, gives exactly one output
// line.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "catalogue/catalogue.h"
#include "cli/batch.h"
#include "cli/names.h"
#include "tests/fuzz/fuzzcheck.h"
#include "tests/fuzz/shipped.h"

namespace {

// The names of the shipped catalogue with the shipped aliases read at once,
// so that every input sees the same index.
NameIndex& ShippedNames() {
  static NameIndex index = [] {
    NameIndex built;
    BuildNameIndex(ShippedCatalogue(), VARDOMEX_SOURCE_DIR "/data/vardomex.sym", built);
    ReadAliases(built);
    return built;
  }();
  return index;
}

// Lines of the batch input: each ends at LF, CR LF or a lone CR, and a last
// line without an end counts too.
size_t InputLines(const uint8_t* bytes, size_t length) {
  size_t lines = 0;
  for (size_t i = 0; i < length; ++i) {
    if (bytes[i] == '\n') {
      ++lines;
    } else if (bytes[i] == '\r') {
      ++lines;
      if (i + 1 < length && bytes[i + 1] == '\n') ++i;
    }
  }
  if (length > 0 && bytes[length - 1] != '\n' && bytes[length - 1] != '\r') ++lines;
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The category is -1 or a valid index, as the command line resolves it.
  int16_t category = static_cast<int16_t>(int(data[0] % (ShippedCatalogue().CategoryCount + 1)) - 1);
  BatchSettings settings{category, static_cast<int16_t>(data[0] % 4),
                         static_cast<uint8_t>(data[0] % 10), (data[0] & 0x80) != 0};
  int input = MemoryFile("batch-in", data + 1, size - 1), output = MemoryFile("batch-out", nullptr, 0);
  {
    OutputBuffer out(output);
    RunBatch(ShippedNames(), settings, input, out);
  }
  off_t length = lseek(output, 0, SEEK_END);
  std::string written(static_cast<size_t>(length), '\0');
  if (pread(output, &written[0], written.size(), 0) != length) std::abort();
  close(input);
  close(output);
  size_t lines = InputLines(data + 1, size - 1);
  size_t outputLines = size_t(std::count(written.begin(), written.end(), '\n'));
  if (lines != outputLines) std::fprintf(stderr, "%zu lines in, %zu out\n", lines, outputLines);
  FUZZ_CHECK(lines == outputLines);
  return 0;
}
