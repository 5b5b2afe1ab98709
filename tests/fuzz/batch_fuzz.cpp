// SPDX-License-Identifier: MIT
// Any bytes as the command line's batch input over the shipped catalogue
// and aliases: every input line, run or refused, gives exactly one output
// line, and that line is what the line alone gives by the slow path (its
// names looked up with FindUnitPair, its value converted with
// ConvertFieldValue), so a pair cache entry or a followed pair that points
// at the wrong units is caught.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/dispatch.h"
#include "cli/batch.h"
#include "cli/names.h"
#include "cli/request.h"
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
std::vector<std::string> InputLines(const uint8_t* bytes, size_t length) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < length; ++i) {
    if (bytes[i] != '\n' && bytes[i] != '\r') {
      line += char(bytes[i]);
      continue;
    }
    if (bytes[i] == '\r' && i + 1 < length && bytes[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  if (length > 0 && bytes[length - 1] != '\n' && bytes[length - 1] != '\r') lines.push_back(line);
  return lines;
}

// The output line of one input line, worked out on its own: "" for a line
// that cannot be run.
std::string SlowLine(const std::string& line, const BatchSettings& settings) {
  size_t tab1 = line.find('\t');
  size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
  if (tab2 == std::string::npos || line.find('\t', tab2 + 1) != std::string::npos ||
      line.size() > MaxBatchLine || tab1 > MaxValueLength || line.find('\0') != std::string::npos) {
    return "";
  }
  std::string value = line.substr(0, tab1), from = line.substr(tab1 + 1, tab2 - tab1 - 1),
              to = line.substr(tab2 + 1);
  UnitPair pair{};
  std::string why;
  if (!FindUnitPair(ShippedNames(), settings.CategoryIndex, from.c_str(), to.c_str(), pair, why)) return "";
  char text[TextBufferSize];
  ConvertSettings convert{pair.CategoryIndex, settings.OutputFormat, settings.Decimals};
  ConvertFieldValue(ShippedCatalogue(), pair, value.c_str(), convert, text, why);
  std::string out = text;
  if (settings.Formula) {
    FormulaToText(ShippedCatalogue(), pair.CategoryIndex, pair.FromPos, pair.ToPos, text);
    out += std::string("\t") + text;
  }
  return out;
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
  std::vector<std::string> lines = InputLines(data + 1, size - 1);
  size_t outputLines = size_t(std::count(written.begin(), written.end(), '\n'));
  if (lines.size() != outputLines) std::fprintf(stderr, "%zu lines in, %zu out\n", lines.size(), outputLines);
  FUZZ_CHECK(lines.size() == outputLines);
  size_t at = 0;
  for (const std::string& line : lines) {
    size_t end = written.find('\n', at);
    std::string expected = SlowLine(line, settings), got = written.substr(at, end - at);
    if (got != expected) std::fprintf(stderr, "line \"%s\": \"%s\", alone \"%s\"\n", line.c_str(), got.c_str(), expected.c_str());
    FUZZ_CHECK(got == expected);
    at = end + 1;
  }
  return 0;
}
