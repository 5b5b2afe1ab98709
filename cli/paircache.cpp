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
// Messages of pairs that are not found (with their suggestions) are kept
// up to this many bytes: a line of mistyped names that comes again is
// answered from the cache, while a batch of ever new ones keeps no more.
constexpr size_t MaxFailureBytes = 1 << 18;

// Takes the room for the most a table may hold on its first entry: one
// that doubles holds its old and new blocks together while it copies (a
// third more at the peak), and room a batch never fills is never touched,
// so it takes no memory.
template <typename Table>
void TakeRoom(Table& table, size_t most) {
  if (table.capacity() < most) table.reserve(most);
}

// While most lines are new pairs the cache is looked up, and new pairs
// kept, only on one line in SampleOneIn (sparing); on the others a pair of
// a factor category is made from its spellings alone. Sparing starts when
// fewer than a quarter of LookCount lookups were answered, and ends when
// half or more of LookCount / SampleOneIn sampled lookups were: a batch
// whose pairs come back again is soon answered from the cache once more.
constexpr uint32_t LookCount = 4096;
constexpr uint32_t SampleOneIn = 16;

static_assert(sizeof(CachedPair) == 64 && sizeof(CachedSpelling) == 64, "an entry fills one cache line");
static_assert(MaxUnitsPerCategory <= SeveralUnits, "a spelling's positions fit beside SeveralUnits");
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

uint64_t Word(const char* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

uint32_t HalfWord(const char* bytes) {
  uint32_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// memcmp(a, b, length) == 0 for the short keys of the caches, inline: a
// word at a time, the last overlapping the one before (no loop for 8 to 40
// bytes).
[[gnu::always_inline]] inline bool SameBytes(const char* a, const char* b, size_t length) {
  if (length >= 8 && length <= 16) {
    return ((Word(a) ^ Word(b)) | (Word(a + length - 8) ^ Word(b + length - 8))) == 0;
  }
  if (length > 16 && length <= 40) {
    // Five words, the middle one and the last two overlapping the others.
    size_t middle = length < 24 ? length - 8 : 16;
    return ((Word(a) ^ Word(b)) | (Word(a + 8) ^ Word(b + 8)) | (Word(a + middle) ^ Word(b + middle)) |
            (Word(a + length - 16) ^ Word(b + length - 16)) | (Word(a + length - 8) ^ Word(b + length - 8))) == 0;
  }
  if (length >= 8) {
    for (size_t i = 0; i + 8 < length; i += 8) {
      if (Word(a + i) != Word(b + i)) return false;
    }
    return Word(a + length - 8) == Word(b + length - 8);
  }
  if (length >= 4) return HalfWord(a) == HalfWord(b) && HalfWord(a + length - 4) == HalfWord(b + length - 4);
  for (size_t i = 0; i < length; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

uint64_t MixWord(uint64_t h, uint64_t word) {
  h = (h ^ word) * 0xff51afd7ed558ccdull;
  return h ^ (h >> 32);
}

// Inlined, as SlotOf is: every line of a batch whose pairs change takes
// both, and the calls cost a fifth of their work.
//
// A key of eight bytes or more is taken a word at a time, its last word
// overlapping the one before (two words with no loop for up to 16 bytes);
// a shorter one by two overlapping half words,
// or its first, middle and last bytes (the length is mixed in too).
[[gnu::always_inline]] inline uint32_t KeyHash(const char* key, size_t length) {
  uint64_t h = 0x9e3779b97f4a7c15ull ^ length;
  if (length >= 8 && length <= 16) {
    h = MixWord(MixWord(h, Word(key)), Word(key + length - 8));
  } else if (length >= 8) {
    const char* last = key + length - 8;
    for (; key < last; key += 8) h = MixWord(h, Word(key));
    h = MixWord(h, Word(last));
  } else if (length >= 4) {
    h = MixWord(h, HalfWord(key) | uint64_t(HalfWord(key + length - 4)) << 32);
  } else if (length > 0) {
    h = MixWord(h, uint8_t(key[0]) | uint32_t(uint8_t(key[length / 2])) << 8 | uint32_t(uint8_t(key[length - 1])) << 16);
  } else {
    h = MixWord(h, 0);
  }
  // A product carries no input bit downwards: mix the high half into the
  // low bits the table indexes by.
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  return uint32_t(h ^ (h >> 33));
}

// A pair's hash, from the hashes of its two spellings.
uint32_t PairHash(uint32_t fromHash, uint32_t toHash) {
  uint64_t h = (uint64_t(fromHash) << 32 | toHash) * 0x9e3779b97f4a7c15ull;
  h ^= h >> 29;
  h *= 0xbf58476d1ce4e5b9ull;
  return uint32_t(h ^ (h >> 32));
}

// The hash of a key FROM<TAB>TO.
uint32_t PairKeyHash(const char* key, size_t length) {
  const char* tab = static_cast<const char*>(std::memchr(key, '\t', length));
  size_t fromLength = tab ? size_t(tab - key) : length;
  size_t toLength = tab ? length - fromLength - 1 : 0;
  return PairHash(KeyHash(key, fromLength), KeyHash(key + length - toLength, toLength));
}

uint32_t TagOf(uint32_t hash) { return hash & ~SlotIndexMask; }

const char* KeyOf(const PairCache& cache, const CachedPair& entry) {
  if (entry.KeyLength <= ShortKey) return entry.Short;
  uint32_t at;
  std::memcpy(&at, entry.Short, sizeof at);
  return cache.Keys.data() + at;
}

bool HasKey(const PairCache& cache, const CachedPair& entry, const char* key, size_t length) {
  return entry.KeyLength == length && SameBytes(KeyOf(cache, entry), key, length);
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
    uint32_t hash = PairKeyHash(KeyOf(cache, entry), entry.KeyLength);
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
// long to keep, or a message past MaxFailureBytes.
const CachedPair* Remember(PairCache& cache, const UnitCatalogue& catalogue, uint32_t hash,
                           const char* key, size_t length, const UnitPair& pair,
                           const std::string* failure, const FactorPairForms* forms) {
  size_t messageLength = failure ? failure->size() : 0;
  if (length > MaxCachedKey || length + messageLength > MaxCachedBytes) return nullptr;
  if (failure && cache.FailureBytes + messageLength > MaxFailureBytes) return nullptr;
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
    TakeRoom(cache.Keys, MaxCachedBytes);
    cache.Keys.append(key, length);
  }
  if (failure) {
    entry.Failure = int16_t(cache.Failures.size());
    TakeRoom(cache.Failures, MaxCachedPairs);
    cache.Failures.push_back(*failure);
    cache.FailureBytes += failure->size();
  } else if (forms) {
    entry.Forms = *forms;
    entry.FormsKind = FormsOfFactors;
  } else if (KindOfCategory(catalogue, pair.CategoryIndex) == CategoryKind::Factor) {
    const CategoryRecord& category = *catalogue.Categories[pair.CategoryIndex];
    MakeFactorPairForms(*category.Units[pair.FromPos], *category.Units[pair.ToPos], entry.Forms);
    entry.FormsKind = FormsOfFactors;
  } else if (KindOfCategory(catalogue, pair.CategoryIndex) == CategoryKind::Temperature &&
             MakeTemperatureForms(TemperaturePair(pair.FromPos, pair.ToPos), entry.Temperature)) {
    entry.FormsKind = FormsOfTemperatures;
  }
  cache.Slots[SlotOf(cache, hash, key, length)] = TagOf(hash) | uint32_t(cache.Entries.size() + 1);
  TakeRoom(cache.Entries, MaxCachedPairs);
  TakeRoom(cache.Followers, MaxCachedPairs);
  cache.Entries.push_back(entry);
  cache.Followers.push_back(0);
  return &cache.Entries.back();
}

// The entry of the previous line's names (FROM, a tab, TO) or of those
// that surely follow them, or nullptr: no hash is needed.
const CachedPair* LastOrFollower(const PairCache& cache, const char* names, size_t length) {
  if (cache.Last < 0) return nullptr;
  const CachedPair& last = cache.Entries[size_t(cache.Last)];
  if (HasKey(cache, last, names, length)) return &last;
  uint32_t follower = cache.Followers[size_t(cache.Last)];
  if (follower & Sure) {
    const CachedPair& expected = cache.Entries[(follower & ~Sure) - 1];
    if (HasKey(cache, expected, names, length)) return &expected;
  }
  return nullptr;
}

// The entry of names by their hash, or nullptr; counted, when counted, for
// the choice of sparing.
const CachedPair* Probe(PairCache& cache, uint32_t hash, const char* names, size_t length, bool counted) {
  const CachedPair* entry = nullptr;
  if (!cache.Entries.empty()) {
    uint32_t slot = cache.Slots[SlotOf(cache, hash, names, length)];
    if (slot != 0) entry = &cache.Entries[(slot & SlotIndexMask) - 1];
  }
  if (!counted) return entry;
  cache.Answered += entry != nullptr;
  uint32_t count = cache.Sparing ? LookCount / SampleOneIn : LookCount;
  if (++cache.Looked == count) {
    if (!cache.Sparing && 4 * cache.Answered < count) cache.Sparing = true;
    else if (cache.Sparing && 2 * cache.Answered >= count) cache.Sparing = false;
    cache.Looked = cache.Answered = 0;
  }
  return entry;
}

uint32_t SpellingTag(uint32_t hash) { return hash & ~uint32_t(UINT16_MAX); }

const char* KeyOf(const SpellingCache& cache, const CachedSpelling& entry) {
  if (entry.KeyLength <= ShortSpelling) return entry.Short;
  uint32_t at;
  std::memcpy(&at, entry.Short, sizeof at);
  return cache.Keys.data() + at;
}

// Puts entry e into the slots by its hash.
void SlotSpelling(SpellingCache& cache, uint32_t hash, size_t e) {
  size_t mask = cache.Slots.size() - 1;
  size_t i = hash & mask;
  while (cache.Slots[i] != 0) i = (i + 1) & mask;
  cache.Slots[i] = SpellingTag(hash) | uint32_t(e + 1);
}

// entry := how the spelling name (length bytes) matches, in categoryIndex
// (-1: any), with its unit's forms when it names one unit of a factor
// category and nothing else. Its key is not set.
void MatchSpelling(NameIndex& index, int16_t categoryIndex, const char* name, size_t length, CachedSpelling& entry) {
  std::vector<NameMatch> matches;
  MatchName(index, categoryIndex, std::string(name, length).c_str(), matches);
  entry = CachedSpelling{};
  entry.MatchCount = matches.size() > MaxSpellingMatches ? ManyMatches : uint8_t(matches.size());
  for (size_t m = 0; m < matches.size() && m < MaxSpellingMatches; ++m) {
    const NameMatch& match = matches[m];
    entry.Matches[m] = {uint8_t(match.Category), match.Level,
                        match.Position < 0 ? SeveralUnits : uint8_t(match.Position)};
  }
  const UnitCatalogue& catalogue = *index.Catalogue;
  if (matches.size() == 1 && matches[0].Position >= 0 &&
      KindOfCategory(catalogue, matches[0].Category) == CategoryKind::Factor) {
    const UnitRecord& unit = *catalogue.Categories[matches[0].Category]->Units[matches[0].Position];
    MakeFactorPairForms(unit, unit, entry.Forms);
    entry.HasForms = true;
  }
}

// The entry of a spelling not yet in the cache, made and kept (the cache
// emptied first when full); made into unkept for one too long to keep.
[[gnu::noinline]] const CachedSpelling& LearnSpelling(SpellingCache& cache, NameIndex& index, int16_t categoryIndex,
                                                      const char* name, size_t length, uint32_t hash,
                                                      CachedSpelling& unkept) {
  if (length > UINT16_MAX || length > MaxCachedBytes) {
    MatchSpelling(index, categoryIndex, name, length, unkept);
    return unkept;
  }
  CachedSpelling entry;
  MatchSpelling(index, categoryIndex, name, length, entry);
  entry.KeyLength = uint16_t(length);
  size_t arena = length > ShortSpelling ? length : 0;
  if (cache.Entries.size() >= MaxSpellings || cache.Keys.size() + arena > MaxCachedBytes) {
    cache.Entries.clear();
    cache.Keys.clear();
    std::fill(cache.Slots.begin(), cache.Slots.end(), 0);
  }
  if (2 * (cache.Entries.size() + 1) > cache.Slots.size()) {
    cache.Slots.assign(cache.Slots.empty() ? 1024 : 2 * cache.Slots.size(), 0);
    for (size_t e = 0; e < cache.Entries.size(); ++e) {
      const CachedSpelling& kept = cache.Entries[e];
      SlotSpelling(cache, KeyHash(KeyOf(cache, kept), kept.KeyLength), e);
    }
  }
  if (arena) {
    uint32_t at = uint32_t(cache.Keys.size());
    std::memcpy(entry.Short, &at, sizeof at);
    TakeRoom(cache.Keys, MaxCachedBytes);
    cache.Keys.append(name, length);
  } else {
    std::memcpy(entry.Short, name, length);
  }
  SlotSpelling(cache, hash, cache.Entries.size());
  TakeRoom(cache.Entries, MaxSpellings);
  cache.Entries.push_back(entry);
  return cache.Entries.back();
}

// The entry of the spelling name (length bytes, hash its KeyHash).
[[gnu::always_inline]] inline const CachedSpelling& SpellingOf(SpellingCache& cache, NameIndex& index, int16_t categoryIndex, const char* name,
                                 size_t length, uint32_t hash, CachedSpelling& unkept) {
  if (!cache.Slots.empty()) {
    size_t mask = cache.Slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      uint32_t slot = cache.Slots[i];
      if (slot == 0) break;
      if (SpellingTag(slot) != SpellingTag(hash)) continue;
      const CachedSpelling& entry = cache.Entries[(slot & UINT16_MAX) - 1];
      if (entry.KeyLength == length && SameBytes(KeyOf(cache, entry), name, length)) return entry;
    }
  }
  return LearnSpelling(cache, index, categoryIndex, name, length, hash, unkept);
}

// The matches of a spelling as the name index gives them.
void Widen(const CachedSpelling& spelling, NameMatch* matches) {
  for (size_t m = 0; m < spelling.MatchCount; ++m) {
    const SpellingMatch& match = spelling.Matches[m];
    matches[m] = {match.Category, match.Level, match.Position == SeveralUnits ? -1 : int32_t(match.Position)};
  }
}

// pair := the units of the names (FROM, a tab, TO) as FindUnitPair finds
// them, from how each of the two spellings matches; false when that takes
// resolving them whole: a spelling of more categories than an entry holds,
// or no pair (for the message). formed := whether cache.LineForms holds
// the pair's forms (a pair of a factor category), made from those of the
// spellings when each names its one unit.
bool PairOfSpellings(PairCache& cache, NameIndex& index, int16_t categoryIndex, const char* names, size_t length,
                     size_t fromLength, uint32_t fromHash, uint32_t toHash, UnitPair& pair, bool& formed) {
  formed = false;
  CachedSpelling unkept[2];
  // A copy: learning the other spelling may empty the cache.
  const CachedSpelling from =
      SpellingOf(cache.Spellings, index, categoryIndex, names, fromLength, fromHash, unkept[0]);
  const CachedSpelling& to = SpellingOf(cache.Spellings, index, categoryIndex, names + fromLength + 1,
                                        length - fromLength - 1, toHash, unkept[1]);
  bool found;
  if (from.MatchCount == 1 && to.MatchCount == 1) {
    // Most spellings name one unit of one category.
    const SpellingMatch &a = from.Matches[0], &b = to.Matches[0];
    found = a.Category == b.Category && a.Position != SeveralUnits && b.Position != SeveralUnits;
    if (found) pair = UnitPair{a.Category, a.Position, b.Position};
  } else if (from.MatchCount != ManyMatches && to.MatchCount != ManyMatches) {
    NameMatch a[MaxSpellingMatches], b[MaxSpellingMatches];
    Widen(from, a);
    Widen(to, b);
    found = PairOfMatches(*index.Catalogue, a, from.MatchCount, b, to.MatchCount, pair);
  } else {
    found = false;
  }
  if (!found) return false;
  FactorPairForms& forms = cache.LineForms;
  if (from.HasForms && to.HasForms) {
    forms = from.Forms;
    forms.To = to.Forms.To;
    forms.ToUsable = to.Forms.ToUsable;
    forms.ToReciprocal = to.Forms.ToReciprocal;
    formed = true;
  } else if (KindOfCategory(*index.Catalogue, pair.CategoryIndex) == CategoryKind::Factor) {
    const CategoryRecord& category = *index.Catalogue->Categories[pair.CategoryIndex];
    MakeFactorPairForms(*category.Units[pair.FromPos], *category.Units[pair.ToPos], forms);
    formed = true;
  }
  return true;
}

// FindUnitPair for the names (FROM, a tab, TO; FROM fromLength bytes).
bool PairOfWholeNames(NameIndex& index, int16_t categoryIndex, const char* names, size_t length, size_t fromLength,
                      UnitPair& pair, std::string& message) {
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
  const CachedPair* entry = LastOrFollower(cache, names, length);
  if (!entry) {
    uint32_t fromHash = KeyHash(names, fromLength);
    uint32_t toHash = KeyHash(names + fromLength + 1, length - fromLength - 1);
    bool sampled = !cache.Sparing || ++cache.NotSampled == SampleOneIn;
    if (sampled) cache.NotSampled = 0;
    bool spelled = false, formed = false;
    if (!sampled) {
      spelled = PairOfSpellings(cache, index, categoryIndex, names, length, fromLength, fromHash, toHash, pair, formed);
      if (formed) {
        forms = &cache.LineForms;
        cache.Last = -1;
        return true;
      }
    }
    uint32_t hash = PairHash(fromHash, toHash);
    entry = Probe(cache, hash, names, length, sampled);
    if (!entry) {
      if (sampled) {
        spelled = PairOfSpellings(cache, index, categoryIndex, names, length, fromLength, fromHash, toHash, pair,
                                  formed);
      }
      bool found = spelled || PairOfWholeNames(index, categoryIndex, names, length, fromLength, pair, message);
      entry = Remember(cache, *index.Catalogue, hash, names, length, pair, found ? nullptr : &message,
                       formed ? &cache.LineForms : nullptr);
      if (!entry) {
        if (formed) forms = &cache.LineForms;
        return found;
      }
    }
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
