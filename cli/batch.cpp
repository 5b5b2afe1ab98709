// SPDX-License-Identifier: MIT
#include "cli/batch.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include <poll.h>
#include <unistd.h>

#include "catalogue/dispatch.h"
#include "cli/names.h"

namespace {

// Resolved name pairs, keyed by "FROM<TAB>TO"; emptied when it grows past
// a bound, so that many spellings cannot use up memory.
constexpr size_t MaxCachedPairs = 4096;

struct BatchRun {
  const UnitCatalogue& Catalogue;
  const BatchSettings& Settings;
  OutputBuffer& Out;
  std::unordered_map<std::string, UnitPair> Pairs;
  std::string Key;  // reused, so that looking up allocates nothing
  int Status = 0;
};

void LineFailed(BatchRun& run, unsigned long lineNumber, const std::string& message) {
  run.Out.Put('\n');
  std::fprintf(stderr, "vardomex-cli: line %lu: %s\n", lineNumber, message.c_str());
  run.Status = 1;
}

// pair := the units of the names in run.Key (FROM, a tab, TO).
bool ResolveNames(BatchRun& run, size_t fromLength, UnitPair& pair, std::string& message) {
  auto cached = run.Pairs.find(run.Key);
  if (cached != run.Pairs.end()) {
    pair = cached->second;
    return true;
  }
  std::string names = run.Key;
  names[fromLength] = '\0';
  if (!FindUnitPair(run.Catalogue, run.Settings.CategoryIndex, names.c_str(),
                    names.c_str() + fromLength + 1, pair, message)) {
    return false;
  }
  if (run.Pairs.size() >= MaxCachedPairs) run.Pairs.clear();
  run.Pairs.emplace(run.Key, pair);
  return true;
}

void RunLine(BatchRun& run, const char* line, size_t length, unsigned long lineNumber) {
  if (length > 0 && line[length - 1] == '\r') --length;
  const char* end = line + length;
  const char* tab1 = static_cast<const char*>(std::memchr(line, '\t', length));
  const char* tab2 =
      tab1 ? static_cast<const char*>(std::memchr(tab1 + 1, '\t', size_t(end - tab1 - 1))) : nullptr;
  if (!tab2 || std::memchr(tab2 + 1, '\t', size_t(end - tab2 - 1))) {
    LineFailed(run, lineNumber, "expected VALUE<TAB>FROM<TAB>TO");
    return;
  }
  size_t fromLength = size_t(tab2 - tab1 - 1);
  run.Key.assign(tab1 + 1, size_t(end - tab1 - 1));
  if (std::memchr(run.Key.data(), '\0', run.Key.size())) {
    LineFailed(run, lineNumber, "unit name contains a NUL character");
    return;
  }
  UnitPair pair{};
  std::string message;
  if (!ResolveNames(run, fromLength, pair, message)) {
    LineFailed(run, lineNumber, message);
    return;
  }
  // The value as the From field would hold it: at most 255 characters.
  char value[DispatchTextSize];
  size_t valueLength = size_t(tab1 - line);
  if (valueLength >= DispatchTextSize) valueLength = DispatchTextSize - 1;
  std::memcpy(value, line, valueLength);
  value[valueLength] = '\0';
  char text[DispatchTextSize];
  ConvertToText(run.Catalogue, pair.CategoryIndex, pair.FromPos, pair.ToPos, value,
                run.Settings.OutputFormat, run.Settings.Decimals, text);
  run.Out.Write(text);
  if (run.Settings.Formula) {
    FormulaToText(run.Catalogue, pair.CategoryIndex, pair.FromPos, pair.ToPos, text);
    run.Out.Put('\t');
    run.Out.Write(text);
  }
  run.Out.Put('\n');
}

bool InputWouldBlock(int input) {
  pollfd ready{input, POLLIN, 0};
  return ::poll(&ready, 1, 0) == 0;
}

}  // namespace

int RunBatch(const UnitCatalogue& catalogue, const BatchSettings& settings, int input,
             OutputBuffer& out) {
  BatchRun run{catalogue, settings, out, {}, {}, 0};
  std::string buffer(MaxBatchLine + 1, '\0');
  size_t used = 0;         // bytes in buffer
  bool overlong = false;   // passing over the rest of a line too long to take
  unsigned long lineNumber = 0;
  for (;;) {
    if (out.Pending() && InputWouldBlock(input)) out.Flush();
    ssize_t got = ::read(input, &buffer[used], buffer.size() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      std::fprintf(stderr, "vardomex-cli: cannot read standard input: %s\n", std::strerror(errno));
      run.Status = 1;
    }
    if (got <= 0) break;
    size_t filled = used + size_t(got);
    size_t start = 0;
    while (const char* newline = static_cast<const char*>(
               std::memchr(buffer.data() + start, '\n', filled - start))) {
      size_t stop = size_t(newline - buffer.data());
      ++lineNumber;
      if (overlong) {
        LineFailed(run, lineNumber, "line too long");
        overlong = false;
      } else {
        RunLine(run, buffer.data() + start, stop - start, lineNumber);
      }
      start = stop + 1;
    }
    used = filled - start;
    if (used == buffer.size()) {
      overlong = true;
      used = 0;
    } else if (start > 0) {
      std::memmove(&buffer[0], buffer.data() + start, used);
    }
  }
  if (overlong) {
    LineFailed(run, ++lineNumber, "line too long");
  } else if (used > 0) {
    RunLine(run, buffer.data(), used, ++lineNumber);
  }
  out.Flush();
  return run.Status;
}
