// SPDX-License-Identifier: MIT
#pragma once
// The unit pairs a batch has looked up, by the text of their names: a line
// whose names came before takes its pair (and, in a factor category, the
// factors it converts by) without asking the name index again. A pair not
// seen before is made from its two spellings, each resolved once and kept
// with its unit's forms.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/convert.h"
#include "catalogue/temperature.h"
#include "cli/names.h"

// One cache line each: a key of up to ShortKey bytes lies in the entry
// itself, and so do the factors a pair of a factor category is converted
// by, so a line of a known pair reads one entry and nothing else (no
// arena, no unit records). Its fields are as small as the catalogue's
// limits allow, to leave the key the most room.
constexpr size_t ShortKey = 38;

struct alignas(64) CachedPair {
  uint16_t KeyLength;
  int16_t Failure;  // index into PairCache::Failures; -1 when the units are found
  uint8_t Category, FromPos, ToPos;
  uint8_t FormsKind;  // FormsOfFactors, FormsOfTemperatures or NoForms
  union {
    FactorPairForms Forms;  // a pair of a factor category
    TemperatureForms Temperature;
  };
  // The key; for one longer than ShortKey, its offset in PairCache::Keys
  // (four bytes).
  char Short[ShortKey];
};

// One spelling of a unit, in one cache line: how it matches in each
// category where it names a unit (NameMatch, at most MaxSpellingMatches of
// them; a spelling of more categories has MatchCount ManyMatches and its
// pairs are resolved whole), and, when it names one unit of a factor
// category and no other, that unit's forms as the From and as the To unit
// of a pair. A key of up to ShortSpelling bytes lies in the entry.
constexpr size_t MaxSpellingMatches = 4;
constexpr size_t ShortSpelling = 30;
constexpr uint8_t ManyMatches = UINT8_MAX;
constexpr uint8_t SeveralUnits = UINT8_MAX;  // a SpellingMatch's Position

struct SpellingMatch {
  uint8_t Category;
  int8_t Level;
  uint8_t Position;  // SeveralUnits when it names several
};

struct alignas(64) CachedSpelling {
  FactorPairForms Forms;  // the unit's to itself, when HasForms
  uint16_t KeyLength;
  uint8_t MatchCount;
  bool HasForms;
  SpellingMatch Matches[MaxSpellingMatches];
  // The key; for one longer than ShortSpelling, its offset in
  // SpellingCache::Keys (four bytes).
  char Short[ShortSpelling];
};

struct SpellingCache {
  // Entry index + 1 in the low 16 bits (0: empty), the high bits of the
  // key's hash above; a power of two, at most half full.
  std::vector<uint32_t> Slots;
  std::vector<CachedSpelling> Entries;
  std::string Keys;
};

enum : uint8_t { NoForms, FormsOfFactors, FormsOfTemperatures };

// Keyed by "FROM<TAB>TO": the pair, or why there is none (a mistyped name
// in every line of a file is looked up, with its suggestions, once). One
// flat table of small entries, their keys and messages in shared arenas.
struct PairCache {
  std::vector<uint32_t> Slots;  // a power of two, at most half full
  std::vector<CachedPair> Entries;
  std::vector<uint32_t> Followers;  // one for each entry
  std::string Keys;
  std::vector<std::string> Failures;
  size_t FailureBytes = 0;
  // The entry of the previous line's names when they gave a pair: runs of
  // lines with one pair skip the hash lookup.
  int32_t Last = -1;
  // Lines looked up by hash since they were last counted, and how many of
  // them the cache answered. While most are new pairs (more distinct
  // pairs come than the cache holds), the cache is looked up and filled
  // only on one line in a few (Sparing, NotSampled counting the lines
  // between): on the others a pair of a factor category is made from its
  // spellings' forms for the one line, and the cache is not filled and
  // emptied for nothing.
  uint32_t Looked = 0, Answered = 0, NotSampled = 0;
  bool Sparing = false;
  FactorPairForms LineForms;  // the forms of a pair not kept
  SpellingCache Spellings;
};

// pair := the units of names (FROM, a tab, TO; length bytes, FROM
// fromLength of them) in categoryIndex (-1: any), as FindUnitPair finds
// them; forms := their factor forms, temperature := their temperature forms,
// when the pair has them at hand (else nullptr; valid until the next call);
// message := why there is no pair. Remembers the answer, but for most new
// pairs of a factor category while Sparing; a full cache is emptied first.
bool FindCachedPair(PairCache& cache, NameIndex& index, int16_t categoryIndex, const char* names,
                    size_t length, size_t fromLength, UnitPair& pair, const FactorPairForms*& forms,
                    const TemperatureForms*& temperature, std::string& message);
