// SPDX-License-Identifier: MIT
#include "cli/suggest.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Edits (insert, delete, replace, swap of neighbours) from a to b when they
// are at most limit, else limit + 1. Only the cells within limit of the
// diagonal are worked out (the others need more edits than that), capped at
// limit + 1; three rows of the table are kept, as a swap looks back two.
// rows is scratch space.
size_t EditsWithin(const std::string& a, const std::string& b, size_t limit, std::vector<size_t>& rows) {
  const size_t over = limit + 1;
  const size_t n = a.size(), m = b.size(), width = m + 1;
  if ((n > m ? n - m : m - n) > limit) return over;
  rows.assign(3 * width, over);
  size_t* before = &rows[0];        // row i - 2
  size_t* previous = &rows[width];  // row i - 1
  size_t* current = &rows[2 * width];
  for (size_t j = 0; j < width && j <= limit; ++j) previous[j] = j;
  size_t previousMin = 0;
  for (size_t i = 1; i <= n; ++i) {
    size_t low = i > limit ? i - limit : 1, high = std::min(m, i + limit);
    current[low - 1] = low == 1 ? std::min(i, over) : over;
    if (high < m) current[high + 1] = over;
    size_t rowMin = current[low - 1];
    for (size_t j = low; j <= high; ++j) {
      size_t cell = std::min({previous[j] + 1, current[j - 1] + 1,
                              previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        cell = std::min(cell, before[j - 2] + 1);
      }
      current[j] = std::min(cell, over);
      rowMin = std::min(rowMin, current[j]);
    }
    // Two rows over the limit: no later cell comes back under it.
    if (rowMin > limit && previousMin > limit) return over;
    previousMin = rowMin;
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return previous[m];
}

// The small letters of text, a bit each.
constexpr uint32_t LettersOf(std::string_view text) {
  uint32_t letters = 0;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') letters |= uint32_t(1) << (c - 'a');
  }
  return letters;
}

// A spelling put in the place of another, in this order: British words
// as one ("UK" as "imp"), then British spellings as US ones.
struct Respelling {
  std::string_view From, To;
  uint32_t Needs;  // LettersOf(From)
};
constexpr Respelling MakeRespelling(std::string_view from, std::string_view to) { return {from, to, LettersOf(from)}; }
constexpr Respelling Respellings[] = {
    MakeRespelling(" uk ", " imp "),      MakeRespelling(" brit ", " imp "), MakeRespelling(" british ", " imp "),
    MakeRespelling(" imperial ", " imp "), MakeRespelling("metre", "meter"),  MakeRespelling("litre", "liter"),
    MakeRespelling("gramme", "gram"),     MakeRespelling("feet", "foot"),
};

// text with every From replaced by To, left to right, the text a
// replacement makes not looked at again; in one pass, so that a name full
// of them costs no more than its length. letters are text's (LettersOf),
// kept so when text changes: a From with a letter text lacks is not in it.
void Respell(std::string& text, uint32_t& letters, const Respelling& respelling) {
  if ((letters & respelling.Needs) != respelling.Needs) return;
  const std::string_view from = respelling.From, to = respelling.To;
  size_t at = text.find(from.data(), 0, from.size());
  if (at == std::string::npos) return;
  std::string respelt;
  respelt.reserve(text.size() + text.size() / from.size() * to.size());
  size_t done = 0;
  for (; at != std::string::npos; at = text.find(from.data(), done, from.size())) {
    respelt.append(text, done, at - done).append(to);
    done = at + from.size();
  }
  text.swap(respelt.append(text, done, std::string::npos));
  letters = LettersOf(text);
}

bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() > end.size() && std::memcmp(text.data() + text.size() - end.size(), end.data(), end.size()) == 0;
}

// The count a byte of a folded name adds to: a small letter or digit its
// own, the others by kind.
constexpr uint8_t CountOf(uint8_t c) {
  return c >= 'a' && c <= 'z' ? uint8_t(c - 'a')
         : c >= '0' && c <= '9' ? uint8_t(26 + c - '0')
         : c == ' '             ? 36
         : c == '-'             ? 37
         : c < 0x80             ? 38
         : c < 0xC0             ? 39
                                : 40;
}

void CountBytes(const std::string& folded, ByteCounts& counts) {
  counts.fill(0);
  for (char c : folded) {
    uint8_t& count = counts[CountOf(uint8_t(c))];
    if (count < 255) ++count;
  }
}

// A bound under the edits between the names these are the counts of.
size_t FewestEdits(const ByteCounts& a, const ByteCounts& b) {
  unsigned apart = 0;  // summed as psadbw does, where there is one
  for (size_t k = 0; k < a.size(); ++k) apart += unsigned(std::abs(int(a[k]) - int(b[k])));
  return (apart + 1) / 2;
}

// A name of at most 64 bytes as bit masks: bit k of Bytes[c] is set when
// byte k is c.
struct PatternMasks {
  uint64_t Bytes[256];
  size_t Length;
};

void MakeMasks(const std::string& name, PatternMasks& pattern) {
  std::fill(std::begin(pattern.Bytes), std::end(pattern.Bytes), 0);
  pattern.Length = name.size();
  for (size_t k = 0; k < name.size(); ++k) pattern.Bytes[uint8_t(name[k])] |= uint64_t(1) << k;
}

// Edits (as EditsWithin counts them) from the pattern to text, one column
// of the table a step, the column's differences as bit vectors: Hyyrö's
// bit-vector algorithm with swaps of neighbours (2003). pattern is not
// empty.
size_t PatternEdits(const PatternMasks& pattern, const std::string& text) {
  uint64_t plus = ~uint64_t(0), minus = 0, diagonal = 0, previousMatch = 0;
  const uint64_t last = uint64_t(1) << (pattern.Length - 1);
  size_t distance = pattern.Length;
  for (char c : text) {
    uint64_t match = pattern.Bytes[uint8_t(c)];
    uint64_t swap = (((~diagonal) & match) << 1) & previousMatch;
    diagonal = ((((match & plus) + plus) ^ plus) | match | minus) | swap;
    uint64_t horizontalPlus = minus | ~(diagonal | plus);
    uint64_t horizontalMinus = diagonal & plus;
    distance += (horizontalPlus & last) != 0;
    distance -= (horizontalMinus & last) != 0;
    horizontalPlus = (horizontalPlus << 1) | 1;
    horizontalMinus <<= 1;
    plus = horizontalMinus | ~(diagonal | horizontalPlus);
    minus = horizontalPlus & diagonal;
    previousMatch = match;
  }
  return distance;
}

std::string_view KeyAt(const SuggestionList& list, uint32_t place) {
  return std::string_view(list.KeyBytes).substr(list.KeyStarts[place], list.KeyStarts[place + 1] - list.KeyStarts[place]);
}

uint32_t HashOf(std::string_view text) { return uint32_t(std::hash<std::string_view>()(text)); }

// The first three bytes of a folded name, as many as it has.
static_assert(MinPrefixLength >= 3, "a start shorter than three bytes is not in StartOf");
uint32_t StartOf(const std::string& folded) {
  uint32_t start = 0;
  for (size_t k = 0; k < 3; ++k) start = start << 8 | (k < folded.size() ? uint8_t(folded[k]) : 0);
  return start;
}

// list's categories of each place: those of the units of that name and of
// the units the alias of that name stands for.
void MakeCategories(NameIndex& index, SuggestionList& list) {
  const std::vector<std::string>& names = index.AllNames;
  const UnitCatalogue& catalogue = *index.Catalogue;
  // The catalogue's names come first, each at the place of the first unit
  // of that name: a unit's name is the next of them, or one met before,
  // found by its hash among those once all are met.
  std::vector<std::pair<uint32_t, int16_t>> pairs;
  std::vector<std::pair<uint32_t, uint32_t>> met;  // hash, place
  std::vector<std::pair<size_t, const char*>> again;  // pair, name
  uint32_t next = 0;
  for (int16_t c = 0; c < catalogue.CategoryCount; ++c) {
    const CategoryRecord& category = *catalogue.Categories[c];
    for (int32_t u = 0; u < category.UnitCount; ++u) {
      const char* name = category.Units[u]->Name;
      if (next < names.size() && names[next] == name) {
        met.emplace_back(HashOf(name), next);
        pairs.emplace_back(next++, c);
      } else {
        again.emplace_back(pairs.size(), name);
        pairs.emplace_back(0, c);
      }
    }
  }
  std::sort(met.begin(), met.end());
  for (const auto& [pair, name] : again) {
    auto at = std::lower_bound(met.begin(), met.end(), std::make_pair(HashOf(name), uint32_t(0)));
    while (at != met.end() && names[at->second] != name) ++at;
    if (at != met.end()) {
      pairs[pair].first = at->second;
    } else {  // not in the order above: looked for among all
      pairs[pair].first = uint32_t(std::find(names.begin(), names.end(), name) - names.begin());
    }
  }
  for (uint32_t i = 0; i < names.size(); ++i) {
    for (const UnitRef& ref : AliasUnits(index, names[i])) pairs.emplace_back(i, ref.Category);
  }
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  while (!pairs.empty() && pairs.back().first >= names.size()) pairs.pop_back();  // a name not listed
  list.CategoryStarts.assign(names.size() + 1, 0);
  list.PlaceCategories.reserve(pairs.size());
  for (const auto& pair : pairs) {
    ++list.CategoryStarts[pair.first + 1];
    list.PlaceCategories.push_back(pair.second);
  }
  for (size_t i = 1; i < list.CategoryStarts.size(); ++i) list.CategoryStarts[i] += list.CategoryStarts[i - 1];
  list.CategoriesMade = true;
}

// True when any unit the name or alias at place means is of one of
// categories.
bool InCategories(const SuggestionList& list, uint32_t place, const std::vector<int16_t>& categories) {
  for (uint32_t k = list.CategoryStarts[place]; k < list.CategoryStarts[place + 1]; ++k) {
    if (std::find(categories.begin(), categories.end(), list.PlaceCategories[k]) != categories.end()) return true;
  }
  return false;
}

SuggestionList& ListOf(NameIndex& index) {
  const std::vector<std::string>& names = AllUnitNames(index);
  if (index.Suggesting && index.Suggesting->KeyStarts.size() == names.size() + 1) return *index.Suggesting;
  const std::vector<std::string>& folded = index.AllNamesFolded;
  auto list = std::make_shared<SuggestionList>();
  list->KeyStarts.reserve(names.size() + 1);
  list->KeyStarts.push_back(0);
  list->Counts.resize(names.size());
  size_t longest = 0;
  for (uint32_t i = 0; i < names.size(); ++i) {
    list->KeyBytes += SlipKey(folded[i]);
    list->KeyStarts.push_back(uint32_t(list->KeyBytes.size()));
    CountBytes(folded[i], list->Counts[i]);
    list->ByKey.emplace_back(HashOf(KeyAt(*list, i)), i);
    list->ByStart.emplace_back(StartOf(folded[i]), i);
    longest = std::max(longest, folded[i].size());
  }
  std::sort(list->ByKey.begin(), list->ByKey.end());
  std::sort(list->ByStart.begin(), list->ByStart.end());
  // Counted into place: LengthStarts[n + 1] first counts the names of length n.
  list->LengthStarts.assign(longest + 2, 0);
  for (const std::string& f : folded) ++list->LengthStarts[f.size() + 1];
  for (size_t n = 1; n < list->LengthStarts.size(); ++n) list->LengthStarts[n] += list->LengthStarts[n - 1];
  list->ByLength.resize(names.size());
  std::vector<uint32_t> next(list->LengthStarts.begin(), list->LengthStarts.end() - 1);
  for (uint32_t i = 0; i < names.size(); ++i) list->ByLength[next[folded[i].size()]++] = i;
  index.Suggesting = list;
  return *list;
}

}  // namespace

std::string SlipKey(const std::string& name) {
  // A closing qualifier is read as a first word: "Gallon (imperial)" as
  // "imperial gallon". Up to a NUL, as FoldAsciiCase reads a name.
  std::string_view text(name.c_str());
  std::string key;
  key.reserve(text.size() + 8);
  key += ' ';
  size_t open = text.rfind(" (");
  if (open != std::string::npos && text.back() == ')') {
    key.append(text.substr(open + 2, text.size() - open - 3)).append(1, ' ').append(text.substr(0, open));
  } else {
    key += text;
  }
  key += ' ';
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  uint32_t letters = LettersOf(key);
  for (const Respelling& respelling : Respellings) Respell(key, letters, respelling);
  key.erase(std::remove_if(key.begin(), key.end(), [](char c) { return c == ' ' || c == '-'; }), key.end());
  // One plural ending, of the last word only.
  using namespace std::literals;
  if (EndsWith(key, "ies"sv)) {
    key.resize(key.size() - 3);
    return key += 'y';
  }
  for (std::string_view es : {"ches"sv, "shes"sv, "xes"sv, "sses"sv}) {
    if (EndsWith(key, es)) {
      key.resize(key.size() - 2);
      return key;
    }
  }
  if (EndsWith(key, "s"sv) && !EndsWith(key, "ss"sv)) key.pop_back();
  return key;
}

std::string Suggestions(NameIndex& index, const char* name, const std::vector<int16_t>& categories) {
  std::string folded = FoldAsciiCase(name);
  std::string key = SlipKey(name);
  // About one edit in three characters, and never all of them; none for a
  // symbol-sized name, where one edit makes another unit.
  size_t limit = folded.size() <= 3 ? 0 : std::min(std::max<size_t>(1, folded.size() / 3), folded.size() - 1);
  const std::vector<std::string>& names = AllUnitNames(index);
  const std::vector<std::string>& foldedNames = index.AllNamesFolded;
  SuggestionList& list = ListOf(index);
  // Rank (0 a slip, 1 a longer name it starts, 2 + edits) and place; each
  // name at its best rank only.
  std::vector<std::pair<size_t, uint32_t>> close;
  // The three best units of the names found that may be shown (those of
  // categories, when there are any), each at its best rank, best first.
  // Once three are found at ranks up to some rank, the suggestions are
  // among those, and a name that would rank below it is passed over:
  // within is the most edits a name may still be away.
  if (!categories.empty() && !list.CategoriesMade) MakeCategories(index, list);
  std::vector<std::pair<size_t, std::pair<int16_t, int32_t>>> best;
  size_t within = limit;
  auto add = [&](size_t rank, uint32_t i) {
    close.emplace_back(rank, i);
    if (best.size() == 3 && rank >= best[2].first) return;
    if (!categories.empty() && !InCategories(list, i, categories)) return;
    UnitRef ref = FirstUnitNamed(index, names[i]);
    std::pair<int16_t, int32_t> unit{ref.Category, ref.Position};
    auto known = std::find_if(best.begin(), best.end(), [&](const auto& b) { return b.second == unit; });
    if (known == best.end()) {
      best.emplace_back(rank, unit);
    } else {
      known->first = std::min(known->first, rank);
    }
    std::sort(best.begin(), best.end());
    if (best.size() > 3) best.pop_back();
    if (best.size() == 3) within = std::min(within, best[2].first > 2 ? best[2].first - 2 : 0);
  };
  auto slip = [&](uint32_t i) { return KeyAt(list, i) == key; };
  auto starts = [&](uint32_t i) {
    const std::string& candidate = foldedNames[i];
    return folded.size() >= MinPrefixLength && candidate.size() >= folded.size() &&
           std::memcmp(candidate.data(), folded.data(), folded.size()) == 0;
  };
  const std::pair<uint32_t, uint32_t> hash{HashOf(key), 0};
  for (auto at = std::lower_bound(list.ByKey.begin(), list.ByKey.end(), hash);
       at != list.ByKey.end() && at->first == hash.first; ++at) {
    if (slip(at->second)) add(0, at->second);
  }
  // A name that starts with it, not taken for it (another quantity, or a
  // word cut short).
  if (folded.size() >= MinPrefixLength) {
    const std::pair<uint32_t, uint32_t> start{StartOf(folded), 0};
    for (auto at = std::lower_bound(list.ByStart.begin(), list.ByStart.end(), start);
         at != list.ByStart.end() && at->first == start.first; ++at) {
      if (starts(at->second) && !slip(at->second)) add(1, at->second);
    }
  }
  // Lengths or bytes further apart than the limit are further apart in
  // edits too: most names are passed over before the table of edits.
  size_t shortest = folded.size() > limit ? folded.size() - limit : 0;
  size_t longest = list.LengthStarts.size() - 2;
  if (within > 0 && shortest <= longest) {
    ByteCounts counts;
    CountBytes(folded, counts);
    PatternMasks pattern;
    bool masked = folded.size() <= 64;
    if (masked) MakeMasks(folded, pattern);
    std::vector<size_t> rows;
    size_t end = list.LengthStarts[std::min(folded.size() + limit, longest) + 1];
    for (size_t at = list.LengthStarts[shortest]; at < end && within > 0; ++at) {
      uint32_t i = list.ByLength[at];
      const std::string& candidate = foldedNames[i];
      size_t apart = candidate.size() > folded.size() ? candidate.size() - folded.size() : folded.size() - candidate.size();
      if (apart > within || FewestEdits(counts, list.Counts[i]) > within || slip(i) || starts(i)) continue;
      size_t distance = masked ? PatternEdits(pattern, candidate) : EditsWithin(folded, candidate, within, rows);
      if (distance <= within) add(2 + distance, i);
    }
  }
  // Of the other unit's quantity only, when any is.
  std::vector<std::pair<size_t, uint32_t>> same;
  if (!categories.empty()) {
    for (const auto& entry : close) {
      if (InCategories(list, entry.second, categories)) same.push_back(entry);
    }
    if (!same.empty()) close.swap(same);
  }
  // One suggestion per unit, as an alias of a unit already named adds
  // nothing; by rank, then first seen first, sorted only as far as they
  // are looked at (many names may be close, in a catalogue of similar names).
  std::vector<std::pair<int16_t, int32_t>> units;
  std::string text;
  for (size_t k = 0, sorted = 0; k < close.size() && units.size() < 3; ++k) {
    if (k == sorted) {
      sorted = std::min(close.size(), k + std::max<size_t>(8, k));
      std::partial_sort(close.begin() + k, close.begin() + sorted, close.end());
    }
    const std::string& candidate = names[close[k].second];
    UnitRef ref = FirstUnitNamed(index, candidate);
    std::pair<int16_t, int32_t> unit{ref.Category, ref.Position};
    if (std::find(units.begin(), units.end(), unit) != units.end()) continue;
    units.push_back(unit);
    text += (text.empty() ? "" : ", ") + ("'" + candidate + "'");
  }
  return text.empty() ? text : " (did you mean " + text + "?)";
}
