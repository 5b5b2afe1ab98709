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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "catalogue/categorykind.h"
#include "catalogue/convert.h"
#include "catalogue/dispatch.h"
#include "cli/request.h"
#include "numbers/format.h"

namespace {

// Name pairs looked up, keyed by "FROM<TAB>TO": the pair, or why there is
// none (a mistyped name in every line of a file is looked up, with its
// suggestions, once). One flat table of small entries, their keys and
// messages in shared arenas, so a batch of thousands of pairs stays within
// the processor's caches. Past MaxCachedPairs entries, or MaxCachedBytes of
// keys and messages, it stops growing (many or long spellings cannot use up
// memory; the entries take at most 1 MiB) and further pairs are resolved
// through the name index each time.
constexpr size_t MaxCachedPairs = 1 << 14;
constexpr size_t MaxCachedBytes = 1 << 20;

// One cache line each: a key of up to ShortKey bytes lies in the entry
// itself, and so do the factors a pair of a factor category is converted
// by, so a line of a known pair reads one entry and nothing else (no
// arena, no unit records). Its fields are as small as the catalogue's
// limits allow, to leave the key the most room.
constexpr size_t ShortKey = 38;

struct alignas(64) CachedPair {
  uint16_t KeyLength;
  int16_t Failure;  // index into PairCache::Failures; -1 when the units are found
  int8_t Category, FromPos, ToPos;
  bool HasForms;    // a pair of a factor category: converted by Forms
  FactorPairForms Forms;
  // The key; for one longer than ShortKey, its offset in PairCache::Keys
  // (four bytes).
  char Short[ShortKey];
};
static_assert(sizeof(CachedPair) == 64, "an entry fills one cache line");
static_assert(MaxCategories <= INT8_MAX && MaxUnitsPerCategory <= INT8_MAX, "positions fit");
static_assert(MaxCachedPairs <= INT16_MAX, "failure indices fit");
constexpr size_t MaxCachedKey = UINT16_MAX;

// A slot holds its entry's index + 1 in the low SlotIndexBits (0: empty)
// and the high bits of the key's hash above them, so that a probe passes
// over other keys without reading their entries. The table has at most
// 2^SlotIndexBits slots: the bits it is indexed by lie below the tag.
constexpr unsigned SlotIndexBits = 15;
constexpr uint32_t SlotIndexMask = (1u << SlotIndexBits) - 1;
static_assert(MaxCachedPairs < SlotIndexMask && 2 * MaxCachedPairs <= (1u << SlotIndexBits),
              "entry indices and the largest table fit below the tag");

// What followed each entry's pair on the line after it: the index + 1 of
// that entry, with Sure set when it followed the last two times. Batches
// of records often convert the same few pairs in the same order; a line
// whose pair is the one surely expected takes no hash lookup. Kept beside
// the entries, so that a guess that is not sure reads no entry.
constexpr uint32_t Sure = 1u << 31;

struct PairCache {
  std::vector<uint32_t> Slots;  // a power of two, at most half full
  std::vector<CachedPair> Entries;
  std::vector<uint32_t> Followers;  // one for each entry
  std::string Keys;
  std::vector<std::string> Failures;
  size_t FailureBytes = 0;
};

uint64_t MixWord(uint64_t h, const char* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, 8);
  h = (h ^ word) * 0xff51afd7ed558ccdull;
  return h ^ (h >> 32);
}

// Inlined, as SlotOf is: every line of a batch whose pairs change takes
// both, and the calls cost a fifth of their work.
//
// A key of eight bytes or more is taken a word at a time, its last word
// overlapping the one before.
[[gnu::always_inline]] inline uint32_t KeyHash(const char* key, size_t length) {
  uint64_t h = 0x9e3779b97f4a7c15ull ^ length;
  if (length >= 8) {
    const char* last = key + length - 8;
    for (; key < last; key += 8) h = MixWord(h, key);
    h = MixWord(h, last);
  } else {
    char word[8] = {};
    std::memcpy(word, key, length);
    h = MixWord(h, word);
  }
  // A product carries no input bit downwards: mix the high half into the
  // low bits the table indexes by.
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  return uint32_t(h ^ (h >> 33));
}

uint32_t TagOf(uint32_t hash) { return hash & ~SlotIndexMask; }

const char* KeyOf(const PairCache& cache, const CachedPair& entry) {
  if (entry.KeyLength <= ShortKey) return entry.Short;
  uint32_t at;
  std::memcpy(&at, entry.Short, sizeof at);
  return cache.Keys.data() + at;
}

bool HasKey(const PairCache& cache, const CachedPair& entry, const char* key, size_t length) {
  return entry.KeyLength == length && std::memcmp(KeyOf(cache, entry), key, length) == 0;
}

// The slot of key: the one holding its entry, or the empty one where it
// would go.
[[gnu::always_inline]] inline size_t SlotOf(const PairCache& cache, uint32_t hash, const char* key, size_t length) {
  size_t mask = cache.Slots.size() - 1;
  size_t i = size_t(hash) & mask;
  for (uint32_t slot; (slot = cache.Slots[i]) != 0; i = (i + 1) & mask) {
    if (TagOf(slot) == TagOf(hash) && HasKey(cache, cache.Entries[(slot & SlotIndexMask) - 1], key, length)) break;
  }
  return i;
}

void GrowSlots(PairCache& cache) {
  cache.Slots.assign(cache.Slots.empty() ? 1024 : cache.Slots.size() * 2, 0);
  size_t mask = cache.Slots.size() - 1;
  for (size_t e = 0; e < cache.Entries.size(); ++e) {
    const CachedPair& entry = cache.Entries[e];
    uint32_t hash = KeyHash(KeyOf(cache, entry), entry.KeyLength);
    size_t i = size_t(hash) & mask;
    while (cache.Slots[i] != 0) i = (i + 1) & mask;
    cache.Slots[i] = TagOf(hash) | uint32_t(e + 1);
  }
}

bool CacheIsFull(const PairCache& cache, size_t keyLength, size_t messageLength) {
  size_t arena = keyLength > ShortKey ? keyLength : 0;
  return cache.Entries.size() >= MaxCachedPairs || keyLength > MaxCachedKey ||
         cache.Keys.size() + cache.FailureBytes + arena + messageLength > MaxCachedBytes;
}

// The entry of a pair found (forms made for a factor category) or of why
// there is none; nullptr once the cache is full.
const CachedPair* Remember(PairCache& cache, const UnitCatalogue& catalogue, uint32_t hash,
                           const char* key, size_t length, const UnitPair& pair,
                           const std::string* failure) {
  if (CacheIsFull(cache, length, failure ? failure->size() : 0)) return nullptr;
  if (2 * (cache.Entries.size() + 1) > cache.Slots.size()) GrowSlots(cache);
  CachedPair entry{};
  entry.KeyLength = uint16_t(length);
  entry.Failure = -1;
  entry.Category = int8_t(pair.CategoryIndex);
  entry.FromPos = int8_t(pair.FromPos);
  entry.ToPos = int8_t(pair.ToPos);
  if (length <= ShortKey) {
    std::memcpy(entry.Short, key, length);
  } else {
    uint32_t at = uint32_t(cache.Keys.size());
    std::memcpy(entry.Short, &at, sizeof at);
    cache.Keys.append(key, length);
  }
  if (failure) {
    entry.Failure = int16_t(cache.Failures.size());
    cache.Failures.push_back(*failure);
    cache.FailureBytes += failure->size();
  } else if (KindOfCategory(catalogue, pair.CategoryIndex) == CategoryKind::Factor) {
    const CategoryRecord& category = *catalogue.Categories[pair.CategoryIndex];
    MakeFactorPairForms(*category.Units[pair.FromPos], *category.Units[pair.ToPos], entry.Forms);
    entry.HasForms = true;
  }
  cache.Slots[SlotOf(cache, hash, key, length)] = TagOf(hash) | uint32_t(cache.Entries.size() + 1);
  cache.Entries.push_back(entry);
  cache.Followers.push_back(0);
  return &cache.Entries.back();
}

// Bytes past the filled part of the input buffer, so that 64 bytes from
// the start of any line in it can be loaded at once.
constexpr size_t LineSlack = 64;

struct BatchRun {
  NameIndex& Index;
  const BatchSettings& Settings;
  OutputBuffer& Out;
  PairCache Pairs;
  // The entry of the previous line's names when they gave a pair: runs of
  // lines with one pair skip the hash lookup.
  int32_t Last = -1;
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

const CachedPair* Cached(const BatchRun& run, const char* names, size_t length, uint32_t& hash) {
  const PairCache& cache = run.Pairs;
  if (run.Last >= 0) {
    const CachedPair& last = cache.Entries[size_t(run.Last)];
    if (HasKey(cache, last, names, length)) return &last;
    uint32_t follower = cache.Followers[size_t(run.Last)];
    if (follower & Sure) {
      const CachedPair& expected = cache.Entries[(follower & ~Sure) - 1];
      if (HasKey(cache, expected, names, length)) return &expected;
    }
  }
  hash = KeyHash(names, length);
  if (cache.Entries.empty()) return nullptr;
  uint32_t slot = cache.Slots[SlotOf(cache, hash, names, length)];
  return slot != 0 ? &cache.Entries[(slot & SlotIndexMask) - 1] : nullptr;
}

// The entry at index came on the line after the one at before.
void Followed(PairCache& cache, size_t before, size_t index) {
  uint32_t& follower = cache.Followers[before];
  uint32_t seen = uint32_t(index + 1);
  follower = (follower & ~Sure) == seen ? seen | Sure : seen;
}

// pair := the units of names (FROM, a tab, TO; length bytes, FROM
// fromLength of them), forms := their factor forms when the pair has them
// at hand (else nullptr); message := why there is no pair.
bool ResolveNames(BatchRun& run, const char* names, size_t length, size_t fromLength,
                  UnitPair& pair, const FactorPairForms*& forms, std::string& message) {
  forms = nullptr;
  uint32_t hash = 0;
  const CachedPair* entry = Cached(run, names, length, hash);
  if (!entry) {
    std::string key(names, length);
    key[fromLength] = '\0';
    bool found = FindUnitPair(run.Index, run.Settings.CategoryIndex, key.c_str(),
                              key.c_str() + fromLength + 1, pair, message);
    entry = Remember(run.Pairs, *run.Index.Catalogue, hash, names, length, pair,
                     found ? nullptr : &message);
    if (!entry) return found;
  }
  if (entry->Failure >= 0) {
    message = run.Pairs.Failures[size_t(entry->Failure)];
    return false;
  }
  pair = UnitPair{entry->Category, entry->FromPos, entry->ToPos};
  if (entry->HasForms) forms = &entry->Forms;
  int32_t index = int32_t(entry - run.Pairs.Entries.data());
  if (run.Last >= 0 && run.Last != index) Followed(run.Pairs, size_t(run.Last), size_t(index));
  run.Last = index;
  return true;
}

// text := the result of a factor pair's conversion of value, as
// ConvertFieldValue gives it, when that is a number. False for every other
// outcome (an empty value, a value the number reader does not take, a
// result out of range): ConvertFieldValue then works it out.
bool ConvertedByForms(const FactorPairForms& forms, const char* value, const BatchSettings& settings,
                      char* text) {
  if (value[0] == '\0') return false;
  ScaledReal result;
  int16_t err;
  ConvertByForms(value, forms, result, err);
  if (err != ConversionOk) return false;
  FormatScaledReal(result, text, settings.Decimals, settings.OutputFormat);
  return !IsMessageText(text);
}

// tab1, tab2 := the two tabs of the line of length bytes at line, nul :=
// its first NUL (nullptr for none); false when it has not exactly two
// tabs. A line of up to 64 bytes is looked at sixteen bytes at a time,
// tabs and NULs together: the buffer holds LineSlack bytes more than it is
// filled with.
bool SplitFields(const char* line, size_t length, const char*& tab1, const char*& tab2, const char*& nul) {
#if defined(__SSE2__)
  if (length <= 64) {
    uint64_t tabs = 0, nuls = 0;
    const __m128i tab = _mm_set1_epi8('\t'), zero = _mm_setzero_si128();
    for (size_t i = 0; i < length; i += 16) {
      __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + i));
      tabs |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, tab)))) << i;
      nuls |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, zero)))) << i;
    }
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
#endif
  const char* end = line + length;
  tab1 = static_cast<const char*>(std::memchr(line, '\t', length));
  tab2 = tab1 ? static_cast<const char*>(std::memchr(tab1 + 1, '\t', size_t(end - tab1 - 1))) : nullptr;
  if (!tab2 || std::memchr(tab2 + 1, '\t', size_t(end - tab2 - 1))) return false;
  nul = static_cast<const char*>(std::memchr(line, '\0', length));
  return true;
}

void RunLine(BatchRun& run, const char* line, size_t length, unsigned long lineNumber) {
  const char* end = line + length;
  const char *tab1, *tab2, *nul;
  if (!SplitFields(line, length, tab1, tab2, nul)) {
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
  std::string message;
  if (!ResolveNames(run, tab1 + 1, size_t(end - tab1 - 1), size_t(tab2 - tab1 - 1), pair, forms, message)) {
    LineFailed(run, lineNumber, message);
    return;
  }
  char value[MaxValueLength + 1];
  std::memcpy(value, line, valueLength);
  value[valueLength] = '\0';
  char text[TextBufferSize];
  ConvertSettings settings{pair.CategoryIndex, run.Settings.OutputFormat, run.Settings.Decimals};
  if (!(forms && ConvertedByForms(*forms, value, run.Settings, text)) &&
      ConvertFieldValue(*run.Index.Catalogue, pair, value, settings, text, message) != Outcome::Result) {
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
  BatchRun run{index, settings, out, {}, -1, 0};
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
    RunLine(run, buffer.data(), used, ++lineNumber);
  }
  out.Flush();
  return run.Status;
}
