// SPDX-License-Identifier: MIT
#include "cli/batch.h"

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

#include <poll.h>
#include <unistd.h>

#include "catalogue/dispatch.h"
#include "cli/request.h"

namespace {

// Name pairs looked up, keyed by "FROM<TAB>TO": the pair, or why there is
// none (a mistyped name in every line of a file is looked up, with its
// suggestions, once). Past this many the cache stops growing (so that many
// spellings cannot use up memory) and further pairs are resolved through
// the name index each time.
constexpr size_t MaxCachedPairs = 1 << 14;

struct CachedPair {
  UnitPair Pair;
  std::string Failure;  // "" when Pair holds the units
};

struct BatchRun {
  NameIndex& Index;
  const BatchSettings& Settings;
  OutputBuffer& Out;
  std::unordered_map<std::string, CachedPair> Pairs;
  std::string Key;  // reused, so that looking up allocates nothing
  // The entry of the previous line's names when they gave a pair: runs of
  // lines with one pair skip the hash lookup. Entries never move.
  const CachedPair* Last = nullptr;
  std::string LastKey;
  int Status = 0;
};

void Say(BatchRun& run, unsigned long lineNumber, const std::string& message) {
  std::fprintf(stderr, "vardomex-cli: line %lu: %s\n", lineNumber, message.c_str());
  run.Status = 1;
}

void LineFailed(BatchRun& run, unsigned long lineNumber, const std::string& message) {
  run.Out.Put('\n');
  Say(run, lineNumber, message);
}

bool SameAsLast(const BatchRun& run, const char* names, size_t length) {
  return run.Last && run.LastKey.size() == length && std::memcmp(run.LastKey.data(), names, length) == 0;
}

// pair := the units of the names in run.Key (FROM, a tab, TO).
bool ResolveNames(BatchRun& run, size_t fromLength, UnitPair& pair, std::string& message) {
  auto cached = run.Pairs.find(run.Key);
  if (cached != run.Pairs.end()) {
    pair = cached->second.Pair;
    message = cached->second.Failure;
  } else {
    std::string names = run.Key;
    names[fromLength] = '\0';
    bool found = FindUnitPair(run.Index, run.Settings.CategoryIndex, names.c_str(),
                              names.c_str() + fromLength + 1, pair, message);
    if (run.Pairs.size() >= MaxCachedPairs) return found;
    cached = run.Pairs.emplace(run.Key, CachedPair{pair, found ? "" : message}).first;
  }
  if (!message.empty()) return false;
  run.Last = &cached->second;
  run.LastKey.swap(run.Key);
  return true;
}

void RunLine(BatchRun& run, const char* line, size_t length, unsigned long lineNumber) {
  const char* end = line + length;
  const char* tab1 = static_cast<const char*>(std::memchr(line, '\t', length));
  const char* tab2 =
      tab1 ? static_cast<const char*>(std::memchr(tab1 + 1, '\t', size_t(end - tab1 - 1))) : nullptr;
  if (!tab2 || std::memchr(tab2 + 1, '\t', size_t(end - tab2 - 1))) {
    LineFailed(run, lineNumber, "expected VALUE<TAB>FROM<TAB>TO");
    return;
  }
  size_t valueLength = size_t(tab1 - line);
  if (valueLength > MaxValueLength) {
    LineFailed(run, lineNumber, "VALUE is longer than 255 characters");
    return;
  }
  if (const char* nul = static_cast<const char*>(std::memchr(line, '\0', length))) {
    LineFailed(run, lineNumber, nul < tab1 ? "VALUE contains a NUL character"
                                           : "unit name contains a NUL character");
    return;
  }
  size_t fromLength = size_t(tab2 - tab1 - 1);
  size_t namesLength = size_t(end - tab1 - 1);
  UnitPair pair{};
  std::string message;
  if (SameAsLast(run, tab1 + 1, namesLength)) {
    pair = run.Last->Pair;
  } else {
    run.Key.assign(tab1 + 1, namesLength);
    if (!ResolveNames(run, fromLength, pair, message)) {
      LineFailed(run, lineNumber, message);
      return;
    }
  }
  char value[MaxValueLength + 1];
  std::memcpy(value, line, valueLength);
  value[valueLength] = '\0';
  char text[TextBufferSize];
  ConvertSettings settings{pair.CategoryIndex, run.Settings.OutputFormat, run.Settings.Decimals};
  if (ConvertFieldValue(*run.Index.Catalogue, pair, value, settings, text, message) !=
      Outcome::Result) {
    Say(run, lineNumber, message);
  }
  run.Out.Write(text);
  if (run.Settings.Formula) {
    FormulaToText(*run.Index.Catalogue, pair.CategoryIndex, pair.FromPos, pair.ToPos, text);
    run.Out.Put('\t');
    run.Out.Write(text);
  }
  run.Out.Put('\n');
}

bool InputWouldBlock(int input) {
  pollfd ready{input, POLLIN, 0};
  return ::poll(&ready, 1, 0) == 0;
}

// Finds the end of the line that starts at start: the first LF or CR, a CR
// LF pair counting as one. stop := the end of its text, next := the start of
// the next line. False when [start, filled) holds no end yet, or only a CR
// as its last byte whose LF may still come (unless atEnd). nextCr is the
// offset of the first CR at or after start, filled when there is none, or
// NotSought: found once for many lines, since most input has no CR at all.
constexpr size_t NotSought = SIZE_MAX;

bool FindLineEnd(const char* buffer, size_t start, size_t filled, bool atEnd, size_t& nextCr,
                 size_t& stop, size_t& next) {
  if (nextCr == NotSought || nextCr < start) {
    const char* cr = static_cast<const char*>(std::memchr(buffer + start, '\r', filled - start));
    nextCr = cr ? size_t(cr - buffer) : filled;
  }
  const char* newline = static_cast<const char*>(std::memchr(buffer + start, '\n', filled - start));
  size_t limit = newline ? size_t(newline - buffer) : filled;
  if (nextCr < limit) {
    stop = nextCr;
    if (stop + 1 == filled && !atEnd) return false;
    next = stop + 1 + (stop + 1 < filled && buffer[stop + 1] == '\n');
    return true;
  }
  if (!newline) return false;
  stop = limit;
  next = stop + 1;
  return true;
}

}  // namespace

int RunBatch(NameIndex& index, const BatchSettings& settings, int input, OutputBuffer& out) {
  BatchRun run{index, settings, out, {}, {}, nullptr, {}, 0};
  std::string buffer(MaxBatchLine + 1, '\0');
  size_t used = 0;         // bytes in buffer
  bool overlong = false;   // passing over the rest of a line too long to take
  bool atEnd = false;
  unsigned long lineNumber = 0;
  while (!atEnd) {
    if (out.Pending() && InputWouldBlock(input)) out.Flush();
    ssize_t got = ::read(input, &buffer[used], buffer.size() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      std::fprintf(stderr, "vardomex-cli: cannot read standard input: %s\n", std::strerror(errno));
      run.Status = 1;
    }
    atEnd = got <= 0;
    size_t filled = used + size_t(got > 0 ? got : 0);
    size_t start = 0, stop = 0, next = 0;
    size_t nextCr = NotSought;
    while (start < filled && FindLineEnd(buffer.data(), start, filled, atEnd, nextCr, stop, next)) {
      ++lineNumber;
      if (overlong) {
        LineFailed(run, lineNumber, "line too long");
        overlong = false;
      } else {
        RunLine(run, buffer.data() + start, stop - start, lineNumber);
      }
      start = next;
    }
    used = filled - start;
    if (atEnd) break;
    if (used == buffer.size()) {
      // Keep a last CR: its LF may be the next byte read.
      bool cr = buffer.back() == '\r';
      overlong = true;
      used = cr ? 1 : 0;
      if (cr) buffer[0] = '\r';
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
