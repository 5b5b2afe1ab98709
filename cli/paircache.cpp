// SPDX-License-Identifier: MIT
#include "cli/paircache.h"

#include <algorithm>
#include <cstring>

#include "catalogue/categorykind.h"
#include "catalogue/dispatch.h"

namespace {

// The entries are small and their keys and messages lie in shared arenas,
// so a batch of thousands of pairs stays within the processor's caches.
// Past MaxCachedPairs entries, or MaxCachedBytes of keys and messages, the
// cache is emptied and fills again with the pairs that come next (many or
// long spellings cannot use up memory; the entries take at most 1 MiB). The
// spellings are bounded the same way.
constexpr size_t MaxCachedPairs = 1 << 14;
constexpr size_t MaxCachedBytes = 1 << 20;
constexpr size_t MaxSpellings = 1 << 15;

static_assert(sizeof(CachedPair) == 64, "an entry fills one cache line");
static_assert(MaxCategories <= UINT8_MAX && MaxUnitsPerCategory <= UINT8_MAX, "positions fit");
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
  return cache.Entries.size() >= MaxCachedPairs ||
         cache.Keys.size() + cache.FailureBytes + arena + messageLength > MaxCachedBytes;
}

// Empties the pairs, keeping the memory they had for the next ones.
void ForgetPairs(PairCache& cache) {
  std::fill(cache.Slots.begin(), cache.Slots.end(), 0);
  cache.Entries.clear();
  cache.Followers.clear();
  cache.Keys.clear();
  cache.Failures.clear();
  cache.FailureBytes = 0;
  cache.Last = -1;
}

// The entry of a pair found (forms made for a factor category) or of why
// there is none, the cache emptied first when full; nullptr for a key too
// long to keep.
const CachedPair* Remember(PairCache& cache, const UnitCatalogue& catalogue, uint32_t hash,
                           const char* key, size_t length, const UnitPair& pair,
                           const std::string* failure) {
  size_t messageLength = failure ? failure->size() : 0;
  if (length > MaxCachedKey || length + messageLength > MaxCachedBytes) return nullptr;
  if (CacheIsFull(cache, length, messageLength)) ForgetPairs(cache);
  if (2 * (cache.Entries.size() + 1) > cache.Slots.size()) GrowSlots(cache);
  CachedPair entry{};
  entry.KeyLength = uint16_t(length);
  entry.Failure = -1;
  entry.Category = uint8_t(pair.CategoryIndex);
  entry.FromPos = uint8_t(pair.FromPos);
  entry.ToPos = uint8_t(pair.ToPos);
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
    entry.FormsKind = FormsOfFactors;
  } else if (KindOfCategory(catalogue, pair.CategoryIndex) == CategoryKind::Temperature &&
             MakeTemperatureForms(TemperaturePair(pair.FromPos, pair.ToPos), entry.Temperature)) {
    entry.FormsKind = FormsOfTemperatures;
  }
  cache.Slots[SlotOf(cache, hash, key, length)] = TagOf(hash) | uint32_t(cache.Entries.size() + 1);
  cache.Entries.push_back(entry);
  cache.Followers.push_back(0);
  return &cache.Entries.back();
}

const CachedPair* Cached(const PairCache& cache, const char* names, size_t length, uint32_t& hash) {
  if (cache.Last >= 0) {
    const CachedPair& last = cache.Entries[size_t(cache.Last)];
    if (HasKey(cache, last, names, length)) return &last;
    uint32_t follower = cache.Followers[size_t(cache.Last)];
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

// The unit name (length bytes) names on its own in categoryIndex (-1: any),
// as FindUnit finds it: false when none or several.
bool SpelledUnit(SpellingCache& cache, NameIndex& index, int16_t categoryIndex, const char* name, size_t length,
                 int16_t& category, int32_t& position) {
  uint32_t hash = KeyHash(name, length);
  size_t mask = cache.Slots.size() - 1;
  size_t i = hash & mask;
  for (uint32_t slot; !cache.Slots.empty() && (slot = cache.Slots[i]) != 0; i = (i + 1) & mask) {
    const CachedSpelling& entry = cache.Entries[slot - 1];
    if (entry.KeyLength == length && std::memcmp(cache.Keys.data() + entry.KeyAt, name, length) == 0) {
      category = entry.Category;
      position = entry.Position;
      return category >= 0;
    }
  }
  std::string text(name, length), why;
  if (!FindUnit(index, categoryIndex, text.c_str(), category, position, why)) category = -1;
  if (cache.Entries.size() >= MaxSpellings || cache.Keys.size() + length > MaxCachedBytes) {
    cache.Entries.clear();
    cache.Keys.clear();
  }
  if (2 * (cache.Entries.size() + 1) > cache.Slots.size()) {
    cache.Slots.assign(cache.Slots.empty() ? 1024 : 2 * cache.Slots.size(), 0);
    for (size_t e = 0; e < cache.Entries.size(); ++e) {
      const CachedSpelling& entry = cache.Entries[e];
      size_t j = KeyHash(cache.Keys.data() + entry.KeyAt, entry.KeyLength) & (cache.Slots.size() - 1);
      while (cache.Slots[j] != 0) j = (j + 1) & (cache.Slots.size() - 1);
      cache.Slots[j] = uint32_t(e + 1);
    }
  } else if (cache.Entries.empty()) {
    std::fill(cache.Slots.begin(), cache.Slots.end(), 0);
  }
  mask = cache.Slots.size() - 1;
  for (i = hash & mask; cache.Slots[i] != 0;) i = (i + 1) & mask;
  cache.Slots[i] = uint32_t(cache.Entries.size() + 1);
  cache.Entries.push_back({uint32_t(cache.Keys.size()), uint32_t(length), category, position});
  cache.Keys.append(name, length);
  return category >= 0;
}

// FindUnitPair for the names (FROM, a tab, TO). Two names that each name
// one unit on their own, both of one category, are that pair: no other
// category has both names (each names a unit in one category alone), and
// the better of two ways of naming a unit is the one that settles it.
// Other pairs are resolved whole.
bool ResolvePair(PairCache& cache, NameIndex& index, int16_t categoryIndex, const char* names, size_t length,
                 size_t fromLength, UnitPair& pair, std::string& message) {
  int16_t fromCategory, toCategory;
  int32_t fromPos, toPos;
  if (SpelledUnit(cache.Spellings, index, categoryIndex, names, fromLength, fromCategory, fromPos) &&
      SpelledUnit(cache.Spellings, index, categoryIndex, names + fromLength + 1, length - fromLength - 1,
                  toCategory, toPos) &&
      fromCategory == toCategory) {
    pair = UnitPair{fromCategory, fromPos, toPos};
    return true;
  }
  std::string key(names, length);
  key[fromLength] = '\0';
  return FindUnitPair(index, categoryIndex, key.c_str(), key.c_str() + fromLength + 1, pair, message);
}

// The entry at index came on the line after the one at before.
void Followed(PairCache& cache, size_t before, size_t index) {
  uint32_t& follower = cache.Followers[before];
  uint32_t seen = uint32_t(index + 1);
  follower = (follower & ~Sure) == seen ? seen | Sure : seen;
}

}  // namespace

bool FindCachedPair(PairCache& cache, NameIndex& index, int16_t categoryIndex, const char* names,
                    size_t length, size_t fromLength, UnitPair& pair, const FactorPairForms*& forms,
                    const TemperatureForms*& temperature, std::string& message) {
  forms = nullptr;
  temperature = nullptr;
  uint32_t hash = 0;
  const CachedPair* entry = Cached(cache, names, length, hash);
  if (!entry) {
    bool found = ResolvePair(cache, index, categoryIndex, names, length, fromLength, pair, message);
    entry = Remember(cache, *index.Catalogue, hash, names, length, pair,
                     found ? nullptr : &message);
    if (!entry) return found;
  }
  if (entry->Failure >= 0) {
    message = cache.Failures[size_t(entry->Failure)];
    return false;
  }
  pair = UnitPair{entry->Category, entry->FromPos, entry->ToPos};
  if (entry->FormsKind == FormsOfFactors) forms = &entry->Forms;
  if (entry->FormsKind == FormsOfTemperatures) temperature = &entry->Temperature;
  int32_t at = int32_t(entry - cache.Entries.data());
  if (cache.Last >= 0 && cache.Last != at) Followed(cache, size_t(cache.Last), size_t(at));
  cache.Last = at;
  return true;
}

