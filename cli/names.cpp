// SPDX-License-Identifier: MIT
#include "cli/names.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "catalogue/categorykind.h"

namespace {

// How well a name matched a unit; lower is better.
enum MatchLevel { LevelExact, LevelAlias, LevelFolded, LevelBaseName, LevelPrefix, LevelNone };

// Shortest text taken as a prefix of a unit name.
constexpr size_t MinPrefixLength = 3;

std::string FoldCase(const char* text, size_t length) {
  std::string folded(text, length);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return folded;
}
std::string FoldCase(const char* text) { return FoldCase(text, std::strlen(text)); }

// The Greek small mu (U+03BC) is typed for the micro sign (U+00B5).
std::string MicroSign(const char* name) {
  std::string text = name;
  for (size_t at = 0; (at = text.find("\xCE\xBC", at)) != std::string::npos; at += 2) {
    text.replace(at, 2, "\xC2\xB5");
  }
  return text;
}

// Length of name without a parenthesised part at its end and the blanks
// before it: "Micrometre (micron)" gives the length of "Micrometre".
size_t BaseNameLength(const char* name) {
  const char* open = std::strchr(name, '(');
  size_t length = open ? size_t(open - name) : std::strlen(name);
  while (length > 0 && name[length - 1] == ' ') --length;
  return length;
}

struct Candidate {
  UnitRef Ref;
  int Level;
};

void AddAll(std::vector<Candidate>& out, const std::vector<UnitRef>* refs, int level,
            int16_t filter) {
  if (!refs) return;
  for (const UnitRef& ref : *refs) {
    if (filter < 0 || ref.Category == filter) out.push_back({ref, level});
  }
}

const std::vector<UnitRef>* Lookup(const std::unordered_map<std::string, std::vector<UnitRef>>& map,
                                   const std::string& key) {
  auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}

// The units name may mean, from the first way of naming that any unit (of
// category filter, or of any category for -1) answers.
std::vector<Candidate> Candidates(NameIndex& index, const char* name, int16_t filter) {
  std::vector<Candidate> out;
  AddAll(out, Lookup(index.Exact, name), LevelExact, filter);
  if (!out.empty()) return out;
  ReadAliases(index);
  AddAll(out, Lookup(index.Aliases, MicroSign(name)), LevelAlias, filter);
  AddAll(out, Lookup(index.Folded, FoldCase(name)), LevelFolded, filter);
  if (!out.empty()) return out;
  const UnitCatalogue& catalogue = *index.Catalogue;
  size_t length = std::strlen(name);
  for (int level : {LevelBaseName, LevelPrefix}) {
    if (level == LevelPrefix && length < MinPrefixLength) break;
    for (int16_t c = 0; c < catalogue.CategoryCount; ++c) {
      if (filter >= 0 && c != filter) continue;
      const CategoryRecord& category = *catalogue.Categories[c];
      for (int32_t u = 0; u < category.UnitCount; ++u) {
        const char* unitName = category.Units[u]->Name;
        bool match = level == LevelBaseName
                         ? BaseNameLength(unitName) == length &&
                               strncasecmp(unitName, name, length) == 0
                         : strncasecmp(unitName, name, length) == 0;
        if (match) out.push_back({{c, u}, level});
      }
    }
    if (!out.empty()) break;
  }
  return out;
}

// What the candidates give in one category: the best level and the units
// at that level.
struct CategoryMatch {
  int Level = LevelNone;
  std::vector<int32_t> Positions;
};

CategoryMatch MatchIn(const std::vector<Candidate>& candidates, int16_t category) {
  CategoryMatch match;
  for (const Candidate& candidate : candidates) {
    if (candidate.Ref.Category != category || candidate.Level > match.Level) continue;
    if (candidate.Level < match.Level) {
      match.Level = candidate.Level;
      match.Positions.clear();
    }
    if (std::find(match.Positions.begin(), match.Positions.end(), candidate.Ref.Position) ==
        match.Positions.end()) {
      match.Positions.push_back(candidate.Ref.Position);
    }
  }
  return match;
}

std::string Quoted(const char* name) { return std::string("'") + name + "'"; }

std::string AmbiguousText(const UnitCatalogue& catalogue, const char* name, int16_t c,
                          const CategoryMatch& match) {
  const CategoryRecord& category = *catalogue.Categories[c];
  std::string text = "ambiguous unit " + Quoted(name) + " in category " + Quoted(category.Name) + ": ";
  for (size_t i = 0; i < match.Positions.size(); ++i) {
    if (i > 0) text += ", ";
    text += category.Units[match.Positions[i]]->Name;
  }
  return text;
}

// Edits (insert, delete, replace, swap of neighbours) from a to b.
size_t EditDistance(const std::string& a, const std::string& b) {
  size_t width = b.size() + 1;
  std::vector<size_t> d((a.size() + 1) * width);
  for (size_t i = 0; i <= a.size(); ++i) d[i * width] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t& cell = d[i * width + j];
      cell = std::min({d[(i - 1) * width + j] + 1, d[i * width + j - 1] + 1,
                       d[(i - 1) * width + j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        cell = std::min(cell, d[(i - 2) * width + j - 2] + 1);
      }
    }
  }
  return d.back();
}

// " (did you mean 'A', 'B'?)" with up to three names and aliases closest to
// name ignoring case, or "" when none is close.
std::string Suggestions(NameIndex& index, const char* name) {
  std::string folded = FoldCase(name);
  // About one edit in three characters, and never all of them.
  size_t limit = std::min(std::max<size_t>(1, folded.size() / 3), folded.size() - 1);
  std::vector<std::pair<size_t, std::string>> close;  // distance, name; first seen first
  for (const std::string& candidate : AllUnitNames(index)) {
    size_t distance = EditDistance(folded, FoldCase(candidate.c_str()));
    if (distance <= limit) close.emplace_back(distance, candidate);
  }
  std::stable_sort(close.begin(), close.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // One suggestion per unit: an alias of a unit already named adds nothing.
  std::vector<std::pair<int16_t, int32_t>> units;
  std::string text;
  for (size_t i = 0; i < close.size() && units.size() < 3; ++i) {
    const std::string& candidate = close[i].second;
    const std::vector<UnitRef>* refs = Lookup(index.Exact, candidate);
    if (!refs) refs = Lookup(index.Aliases, candidate);
    std::pair<int16_t, int32_t> unit{refs->front().Category, refs->front().Position};
    if (std::find(units.begin(), units.end(), unit) != units.end()) continue;
    units.push_back(unit);
    text += (text.empty() ? "" : ", ") + Quoted(candidate.c_str());
  }
  return text.empty() ? text : " (did you mean " + text + "?)";
}

// Why name cannot be resolved on its own terms: false with message when it
// is unknown everywhere or ambiguous in a category; true when each category
// that has it resolves it.
bool ExplainName(NameIndex& index, const char* name, int16_t filter, std::string& message) {
  std::vector<Candidate> candidates = Candidates(index, name, filter);
  if (candidates.empty()) {
    message = "unknown unit " + Quoted(name);
    if (filter >= 0) message += std::string(" in category ") + Quoted(index.Catalogue->Categories[filter]->Name);
    message += Suggestions(index, name);
    return false;
  }
  for (const Candidate& candidate : candidates) {
    CategoryMatch match = MatchIn(candidates, candidate.Ref.Category);
    if (match.Positions.size() > 1) {
      message = AmbiguousText(*index.Catalogue, name, candidate.Ref.Category, match);
      return false;
    }
  }
  return true;
}

// True when the pair converts the same in categories a and b: both plain
// factor categories and the same two factors.
bool SameConversion(const UnitCatalogue& catalogue, const UnitPair& a, const UnitPair& b) {
  for (int16_t c : {a.CategoryIndex, b.CategoryIndex}) {
    if (KindOfCategory(catalogue, c) != CategoryKind::Factor) return false;
  }
  const CategoryRecord& ca = *catalogue.Categories[a.CategoryIndex];
  const CategoryRecord& cb = *catalogue.Categories[b.CategoryIndex];
  return ca.Units[a.FromPos]->Factor == cb.Units[b.FromPos]->Factor &&
         ca.Units[a.ToPos]->Factor == cb.Units[b.ToPos]->Factor;
}

void IndexName(std::unordered_map<std::string, std::vector<UnitRef>>& map, std::string key,
               UnitRef ref) {
  map[std::move(key)].push_back(ref);
}

}  // namespace

void BuildNameIndex(const UnitCatalogue& catalogue, const std::string& aliasPath, NameIndex& index) {
  index.Catalogue = &catalogue;
  index.AliasPath = aliasPath;
  for (int16_t c = 0; c < catalogue.CategoryCount; ++c) {
    const CategoryRecord& category = *catalogue.Categories[c];
    for (int32_t u = 0; u < category.UnitCount; ++u) {
      IndexName(index.Exact, category.Units[u]->Name, {c, u});
      IndexName(index.Folded, FoldCase(category.Units[u]->Name), {c, u});
    }
  }
}

void AddAliases(NameIndex& index, const char* bytes, size_t length) {
  const UnitCatalogue& catalogue = *index.Catalogue;
  const char* end = bytes + length;
  for (const char* line = bytes; line < end;) {
    const char* stop = static_cast<const char*>(std::memchr(line, '\n', size_t(end - line)));
    if (!stop) stop = end;
    std::string text(line, size_t(stop - line));
    line = stop + 1;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty() || text[0] == '#') continue;
    size_t tab1 = text.find('\t');
    size_t tab2 = tab1 == std::string::npos ? tab1 : text.find('\t', tab1 + 1);
    if (tab2 == std::string::npos || tab1 == 0) continue;
    std::string alias = text.substr(0, tab1);
    std::string categoryName = text.substr(tab1 + 1, tab2 - tab1 - 1);
    std::string unitName = text.substr(tab2 + 1);
    for (int16_t c = 0; c < catalogue.CategoryCount; ++c) {
      const CategoryRecord& category = *catalogue.Categories[c];
      if (categoryName != category.Name) continue;
      for (int32_t u = 0; u < category.UnitCount; ++u) {
        if (unitName != category.Units[u]->Name) continue;
        IndexName(index.Aliases, alias, {c, u});
        ++index.AliasLines;
      }
    }
  }
}

void ReadAliases(NameIndex& index) {
  if (index.AliasesRead) return;
  index.AliasesRead = true;
  if (index.AliasPath.empty()) return;
  FILE* file = std::fopen(index.AliasPath.c_str(), "rb");
  if (!file) return;
  // The shipped file is a few tens of KiB; a file beyond this bound is not
  // an alias file and is left unread.
  constexpr size_t MaxAliasFile = 4 << 20;
  std::string bytes;
  char block[1 << 15];
  size_t got;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0 && bytes.size() <= MaxAliasFile) {
    bytes.append(block, got);
  }
  std::fclose(file);
  if (bytes.size() <= MaxAliasFile) AddAliases(index, bytes.data(), bytes.size());
}

bool FindCategory(const UnitCatalogue& catalogue, const char* name, int16_t& categoryIndex,
                  std::string& message) {
  int16_t folded = -1;
  std::string foldedNames;
  for (int16_t c = 0; c < catalogue.CategoryCount; ++c) {
    const char* categoryName = catalogue.Categories[c]->Name;
    if (std::strcmp(categoryName, name) == 0) {
      categoryIndex = c;
      return true;
    }
    if (strcasecmp(categoryName, name) != 0) continue;
    if (!foldedNames.empty()) foldedNames += ", ";
    foldedNames += categoryName;
    folded = folded == -1 ? c : -2;
  }
  if (folded >= 0) {
    categoryIndex = folded;
    return true;
  }
  if (folded == -2) {
    message = "ambiguous category " + Quoted(name) + ": " + foldedNames;
    return false;
  }
  char* end = nullptr;
  long index = std::strtol(name, &end, 10);
  bool digits = name[0] >= '0' && name[0] <= '9' && *end == '\0';
  if (digits && index < catalogue.CategoryCount) {
    categoryIndex = static_cast<int16_t>(index);
    return true;
  }
  message = "unknown category " + Quoted(name);
  return false;
}

namespace {

// FindUnitPair; with oneUnit, fromName and toName are the same name and
// categories that both have it stay distinct whatever their factors.
bool FindPair(NameIndex& index, int16_t categoryIndex, const char* fromName, const char* toName,
              bool oneUnit, UnitPair& pair, std::string& message) {
  const UnitCatalogue& catalogue = *index.Catalogue;
  std::vector<Candidate> from = Candidates(index, fromName, categoryIndex);
  std::vector<Candidate> to = oneUnit ? from : Candidates(index, toName, categoryIndex);
  // The categories where both names resolve, best level first.
  int bestLevel = LevelNone;
  std::vector<UnitPair> best;
  for (int16_t c = 0; c < catalogue.CategoryCount; ++c) {
    if (categoryIndex >= 0 && c != categoryIndex) continue;
    CategoryMatch fromMatch = MatchIn(from, c);
    if (fromMatch.Positions.size() != 1) continue;
    CategoryMatch toMatch = MatchIn(to, c);
    if (toMatch.Positions.size() != 1) continue;
    int level = std::max(fromMatch.Level, toMatch.Level);
    if (level > bestLevel) continue;
    if (level < bestLevel) best.clear();
    bestLevel = level;
    best.push_back({c, fromMatch.Positions[0], toMatch.Positions[0]});
  }
  bool oneConversion = !best.empty() && !oneUnit;
  for (const UnitPair& other : best) oneConversion = oneConversion && SameConversion(catalogue, best[0], other);
  if (best.size() == 1 || oneConversion) {
    pair = best[0];
    return true;
  }
  if (!best.empty()) {
    message = oneUnit ? "unit " + Quoted(fromName) + " is" :
              "units " + Quoted(fromName) + " and " + Quoted(toName) + " are";
    message += " in more than one category: ";
    for (size_t i = 0; i < best.size(); ++i) {
      message += (i ? ", " : "") + std::string(catalogue.Categories[best[i].CategoryIndex]->Name);
    }
  } else if (ExplainName(index, fromName, categoryIndex, message) &&
             ExplainName(index, toName, categoryIndex, message)) {
    message = "no category has both units " + Quoted(fromName) + " and " + Quoted(toName);
  }
  return false;
}

}  // namespace

bool FindUnitPair(NameIndex& index, int16_t categoryIndex, const char* fromName,
                  const char* toName, UnitPair& pair, std::string& message) {
  return FindPair(index, categoryIndex, fromName, toName, false, pair, message);
}

bool FindUnit(NameIndex& index, int16_t categoryIndex, const char* name, int16_t& category,
              int32_t& position, std::string& message) {
  UnitPair pair{};
  if (!FindPair(index, categoryIndex, name, name, true, pair, message)) return false;
  category = pair.CategoryIndex;
  position = pair.FromPos;
  return true;
}

bool IsUnitName(NameIndex& index, const char* name) { return !Candidates(index, name, -1).empty(); }

std::vector<std::string> AllUnitNames(NameIndex& index) {
  ReadAliases(index);
  const UnitCatalogue& catalogue = *index.Catalogue;
  std::vector<std::string> names;
  std::unordered_map<std::string, bool> seen;
  auto add = [&](const std::string& name) {
    if (seen.emplace(name, true).second) names.push_back(name);
  };
  for (int16_t c = 0; c < catalogue.CategoryCount; ++c) {
    const CategoryRecord& category = *catalogue.Categories[c];
    for (int32_t u = 0; u < category.UnitCount; ++u) add(category.Units[u]->Name);
  }
  std::vector<std::string> aliases;
  for (const auto& entry : index.Aliases) aliases.push_back(entry.first);
  std::sort(aliases.begin(), aliases.end());
  for (const std::string& alias : aliases) add(alias);
  return names;
}
