// SPDX-License-Identifier: MIT
#include "cli/batch.h"

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <poll.h>
#include <unistd.h>

#include <emmintrin.h>  // SSE2, part of every x86-64 processor

#include "catalogue/categorykind.h"
#include "catalogue/convert.h"
#include "catalogue/dispatch.h"
#include "catalogue/temperature.h"
#include "numbers/parse.h"
#include "cli/digits.h"
#include "cli/expression.h"
#include "cli/mixed.h"
#include "cli/paircache.h"
#include "cli/request.h"
#include "numbers/format.h"

namespace {

// Bytes past the filled part of the input buffer, so that 64 bytes from
// the start of any line in it can be loaded at once.
constexpr size_t LineSlack = 64;

struct BatchRun {
  NameIndex& Index;
  const BatchSettings& Settings;
  OutputBuffer& Out;
  PairCache Pairs;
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

// What the first bytes of a line hold, as the search for its end found
// them: the bits of its tabs, NULs and small letters among the Scanned bytes
// looked at from its start (a multiple of 16, at most 64; 0: none).
struct LineBits {
  uint64_t Tabs = 0, Nuls = 0, Small = 0;
  size_t Scanned = 0;
};

// text := the result of a factor or temperature pair's conversion of value
// (length bytes) by its forms, as
// ConvertFieldValue gives it, when that is a number. False for every other
// outcome (an empty value, a value the number reader does not take, a
// result out of range): ConvertFieldValue then works it out.
bool ConvertedByForms(const FactorPairForms* forms, const TemperatureForms* temperature, const char* value,
                      size_t length, const LineBits& bits, const BatchSettings& settings, char* text) {
  if (length == 0 || (!forms && !temperature)) return false;
  // Most values have no small letter to capitalise: they are read where
  // they stand in the line, without a copy.
  size_t small = length;
  if (length < bits.Scanned) {
    uint64_t smalls = bits.Small & ((uint64_t{1} << length) - 1);
    if (smalls) small = size_t(__builtin_ctzll(smalls));
  } else {
    for (size_t i = 0; i < length && small == length; ++i) {
      if (value[i] >= 'a') small = i;
    }
  }
  const char* typed = value;
  char capitals[MaxValueLength];
  if (small < length) {
    std::memcpy(capitals, value, length);
    CapitaliseAsTyped(capitals + small, length - small);
    typed = capitals;
  }
  ScaledReal result;
  int16_t err;
  ParseScaledReal(typed, length, result, err, ScaledTextForm::Typed);
  if (err) return false;
  if (forms) {
    ConvertValueByForms(result, *forms, result, err);
  } else {
    ConvertTemperatureByForms(result, *temperature, result, err);
  }
  if (err != ConversionOk) return false;
  return FormatToText(result, settings.OutputFormat, settings.Decimals, text) == ToTextKind::Result;
}

// ConvertFieldValue of the value (length bytes, no NUL): false when it
// gives no result.
bool ConvertedAsField(BatchRun& run, const UnitPair& pair, const char* value, size_t length, char* text,
                      std::string& message) {
  char field[MaxValueLength + 1];
  std::memcpy(field, value, length);
  field[length] = '\0';
  ConvertSettings settings{pair.CategoryIndex, run.Settings.OutputFormat, run.Settings.Decimals};
  return ConvertFieldValue(*run.Index.Catalogue, pair, field, settings, text, message) == Outcome::Result;
}

// bits := the bits of the 16 bytes at i of the line at line, tab, NUL and
// small letter.
[[gnu::always_inline]] inline void ScanBlock(const char* line, size_t i, LineBits& bits) {
  const __m128i tab = _mm_set1_epi8('\t'), zero = _mm_setzero_si128(), beforeSmall = _mm_set1_epi8('a' - 1);
  __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + i));
  bits.Tabs |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, tab)))) << i;
  bits.Nuls |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, zero)))) << i;
  bits.Small |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpgt_epi8(bytes, beforeSmall)))) << i;
  bits.Scanned = i + 16;
}

// tab1, tab2 := the two tabs of the line of length bytes at line, nul :=
// its first NUL (nullptr for none); false when it has not exactly two
// tabs. A line of up to 64 bytes is looked at sixteen bytes at a time (the
// buffer holds LineSlack bytes more than it is filled with), or read from
// bits when the search for its end looked at it all.
bool SplitFields(const char* line, size_t length, LineBits& bits, const char*& tab1, const char*& tab2,
                 const char*& nul) {
  if (length <= 64) {
    for (size_t i = bits.Scanned; i < length; i += 16) ScanBlock(line, i, bits);
    uint64_t tabs = bits.Tabs, nuls = bits.Nuls;
    uint64_t inLine = length == 64 ? ~0ull : (1ull << length) - 1;
    tabs &= inLine;
    nuls &= inLine;
    uint64_t others = tabs & (tabs - 1);  // the tabs after the first
    if (tabs == 0 || others == 0 || (others & (others - 1)) != 0) return false;
    tab1 = line + __builtin_ctzll(tabs);
    tab2 = line + __builtin_ctzll(others);
    nul = nuls ? line + __builtin_ctzll(nuls) : nullptr;
    return true;
  }
  // A longer line: memchr for each tab and the NUL.
  const char* end = line + length;
  tab1 = static_cast<const char*>(std::memchr(line, '\t', length));
  tab2 = tab1 ? static_cast<const char*>(std::memchr(tab1 + 1, '\t', size_t(end - tab1 - 1))) : nullptr;
  if (!tab2 || std::memchr(tab2 + 1, '\t', size_t(end - tab2 - 1))) return false;
  nul = static_cast<const char*>(std::memchr(line, '\0', length));
  return true;
}

// A TO field that lists several units ("ft in", "gal, fl oz") writes the
// line's result in them, as a one-shot request does. False, with nothing
// written, when the TO is no such list.
bool ConvertedInSeveralUnits(BatchRun& run, const char* line, const char* tab1, const char* tab2,
                             const char* end, unsigned long lineNumber) {
  std::string value(line, tab1), from(tab1 + 1, tab2), to(tab2 + 1, end);
  std::vector<std::string> names = MixedUnitNames(run.Index, to.c_str());
  if (names.empty()) return false;
  ConvertSettings settings{run.Settings.CategoryIndex, run.Settings.MixedFormat, run.Settings.MixedDecimals};
  std::string text, why;
  Outcome outcome = ConvertMixed(run.Index, settings, value.c_str(), from.c_str(), to.c_str(), names, text, why);
  if (outcome == Outcome::NotRun) {
    LineFailed(run, lineNumber, why);
    return true;
  }
  if (outcome != Outcome::Result) Say(run, lineNumber, why);
  run.Out.Write(text.c_str());
  run.Out.Put('\n');
  return true;
}

// bits: what the search for the line's end found (LineBits).
void RunLine(BatchRun& run, const char* line, size_t length, LineBits bits, unsigned long lineNumber) {
  const char* end = line + length;
  const char *tab1, *tab2, *nul;
  if (!SplitFields(line, length, bits, tab1, tab2, nul)) {
    LineFailed(run, lineNumber, "expected VALUE<TAB>FROM<TAB>TO");
    return;
  }
  size_t valueLength = size_t(tab1 - line);
  if (valueLength > MaxValueLength) {
    LineFailed(run, lineNumber, "VALUE is longer than 255 characters");
    return;
  }
  if (nul) {
    LineFailed(run, lineNumber, nul < tab1 ? "VALUE contains a NUL character"
                                           : "unit name contains a NUL character");
    return;
  }
  UnitPair pair{};
  const FactorPairForms* forms;
  const TemperatureForms* temperature;
  std::string message;
  if (!FindCachedPair(run.Pairs, run.Index, run.Settings.CategoryIndex, tab1 + 1, size_t(end - tab1 - 1),
                      size_t(tab2 - tab1 - 1), pair, forms, temperature, message)) {
    if (!ConvertedInSeveralUnits(run, line, tab1, tab2, end, lineNumber)) LineFailed(run, lineNumber, message);
    return;
  }
  char text[TextBufferSize];
  if (!ConvertedByForms(forms, temperature, line, valueLength, bits, run.Settings, text) &&
      !ConvertedAsField(run, pair, line, valueLength, text, message)) {
    Say(run, lineNumber, message);
  } else if (run.Settings.Notation >= 0 && !IsConvertedByCode(KindOfCategory(*run.Index.Catalogue, pair.CategoryIndex))) {
    SignificantLayout(text, run.Settings.Notation);
  }
  static_assert(TextBufferSize >= OutputBuffer::ShortText, "a result is copied in one block");
  run.Out.WriteFromBlock(text);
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
// as its last byte whose LF may still come (unless atEnd). bits := what the
// line's first blocks hold, as FindNewline gives them. nextCr is the
// offset of the first CR at or after start, filled when there is none, or
// NotSought: found once for many lines, since most input has no CR at all.
constexpr size_t NotSought = SIZE_MAX;

// The first LF in [from, end), or nullptr: the first 64 bytes are looked
// at sixteen at a time, inline (most lines are shorter), the rest by
// memchr. bits := what those blocks hold, for the line's fields. The
// buffer holds LineSlack bytes more than it is filled with.
const char* FindNewline(const char* from, const char* end, LineBits& bits) {
  const __m128i newline = _mm_set1_epi8('\n');
  bits = LineBits{};
  for (size_t i = 0; i < 64; i += 16) {
    if (from + i >= end) return nullptr;
    ScanBlock(from, i, bits);
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    if (uint32_t found = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, newline)))) {
      const char* at = from + i + __builtin_ctz(found);
      return at < end ? at : nullptr;
    }
  }
  return from + 64 < end ? static_cast<const char*>(std::memchr(from + 64, '\n', size_t(end - from - 64))) : nullptr;
}

bool FindLineEnd(const char* buffer, size_t start, size_t filled, bool atEnd, size_t& nextCr,
                 size_t& stop, size_t& next, LineBits& bits) {
  if (nextCr == NotSought || nextCr < start) {
    const char* cr = static_cast<const char*>(std::memchr(buffer + start, '\r', filled - start));
    nextCr = cr ? size_t(cr - buffer) : filled;
  }
  const char* newline = FindNewline(buffer + start, buffer + filled, bits);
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
  BatchRun run{index, settings, out, {}, 0};
  // Filled up to its Capacity; the LineSlack bytes after it are loaded
  // with a line's first 64 bytes and never looked at.
  const size_t Capacity = MaxBatchLine + 1;
  std::string buffer(Capacity + LineSlack, '\0');
  size_t used = 0;         // bytes in buffer
  bool overlong = false;   // passing over the rest of a line too long to take
  bool atEnd = false;
  unsigned long lineNumber = 0;
  while (!atEnd) {
    if (out.Pending() && InputWouldBlock(input)) out.Flush();
    // Output that cannot be written ends the batch: the rest of the input
    // is not read (it may never end).
    if (out.Failed()) return 1;
    ssize_t got = ::read(input, &buffer[used], Capacity - used);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      std::fprintf(stderr, "vardomex-cli: cannot read standard input: %s\n", std::strerror(errno));
      run.Status = 1;
    }
    atEnd = got <= 0;
    size_t filled = used + size_t(got > 0 ? got : 0);
    size_t start = 0, stop = 0, next = 0;
    size_t nextCr = NotSought;
    LineBits bits;
    while (start < filled && FindLineEnd(buffer.data(), start, filled, atEnd, nextCr, stop, next, bits)) {
      ++lineNumber;
      if (overlong) {
        LineFailed(run, lineNumber, "line too long");
        overlong = false;
      } else {
        RunLine(run, buffer.data() + start, stop - start, bits, lineNumber);
      }
      start = next;
    }
    used = filled - start;
    if (atEnd) break;
    if (used == Capacity) {
      // Keep a last CR: its LF may be the next byte read.
      bool cr = buffer[Capacity - 1] == '\r';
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
    RunLine(run, buffer.data(), used, LineBits{}, ++lineNumber);
  }
  out.Flush();
  return run.Status;
}
