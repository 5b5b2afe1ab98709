// SPDX-License-Identifier: MIT
#pragma once
// The unit pairs a batch has looked up, by the text of their names: a line
// whose names came before takes its pair (and, in a factor category, the
// factors it converts by) without asking the name index again. A pair not
// seen before is made from the units its two spellings name, each spelling
// resolved once.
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

// One spelling of a unit and the unit it names on its own: Category -1
// when it names none or several (its pairs are then resolved whole).
struct CachedSpelling {
  uint32_t KeyAt;  // in SpellingCache::Keys
  uint32_t KeyLength;
  int16_t Category;
  int32_t Position;
};

struct SpellingCache {
  std::vector<uint32_t> Slots;  // entry index + 1, 0 empty; a power of two, at most half full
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
  SpellingCache Spellings;
};

// pair := the units of names (FROM, a tab, TO; length bytes, FROM
// fromLength of them) in categoryIndex (-1: any), as FindUnitPair finds
// them; forms := their factor forms, temperature := their temperature forms,
// when the pair has them at hand (else nullptr); message := why there is no pair. Remembers the answer; a full
// cache is emptied first.
bool FindCachedPair(PairCache& cache, NameIndex& index, int16_t categoryIndex, const char* names,
                    size_t length, size_t fromLength, UnitPair& pair, const FactorPairForms*& forms,
                    const TemperatureForms*& temperature, std::string& message);
