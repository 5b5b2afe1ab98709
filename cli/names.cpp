// SPDX-License-Identifier: MIT
#include "cli/names.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "catalogue/categorykind.h"
#include "catalogue/report.h"
#include "cli/suggest.h"

namespace {

// How well a name matched a unit; lower is better.
enum MatchLevel { LevelExact, LevelAlias, LevelFolded, LevelFoldedAlias, LevelBaseName, LevelPrefix, LevelNone };

// The Greek small mu (U+03BC) is typed for the micro sign (U+00B5).
std::string MicroSign(const char* name) {
  std::string text = name;
  for (size_t at = 0; (at = text.find("\xCE\xBC", at)) != std::string::npos; at += 2) {
    text.replace(at, 2, "\xC2\xB5");
  }
  return text;
}

// Words of a catalogue name that make what comes before them part of
// another quantity: "Calorie (th) per second", "Foot of water".
bool ChangesQuantity(const char* word, size_t length) {
  for (const char* other : {"per", "square", "squared", "cubic", "cubed", "of"}) {
    if (std::strlen(other) == length && CompareIgnoringAsciiCase(other, word, length) == 0) return true;
  }
  return false;
}

// How the start of unitName matches name (length bytes, a shorter text):
// LevelBaseName when the rest of unitName is parenthesised parts alone
// ("Micrometre" of "Micrometre (micron)", "Foot" of "Foot (US survey)");
// LevelPrefix when the match ends at a word and the words after it qualify
// it ("Nautical" of "Nautical mile"); LevelNone when it ends inside a word
// ("Foo" of "Foot", "Farad" of "Faraday") or when a later word makes
// another quantity ("Weber" of "Weber per square metre").
int StartLevel(const char* unitName, const char* name, size_t length) {
  if (CompareIgnoringAsciiCase(unitName, name, length) != 0) return LevelNone;
  const char* rest = unitName + length;
  if (*rest != ' ' && *rest != '(') return LevelNone;
  bool words = false;
  for (const char* at = rest; *at;) {
    if (*at == ' ') {
      ++at;
    } else if (*at == '(') {
      const char* close = std::strchr(at, ')');
      if (!close) return LevelNone;
      at = close + 1;
    } else {
      const char* end = at;
      while (*end && *end != ' ' && *end != '(') ++end;
      if (ChangesQuantity(at, size_t(end - at))) return LevelNone;
      words = true;
      at = end;
    }
  }
  return words ? LevelPrefix : LevelBaseName;
}

bool HasUnit(const std::vector<UnitRef>& refs, const UnitRef& ref) {
  return std::find_if(refs.begin(), refs.end(), [&](const UnitRef& r) {
           return r.Category == ref.Category && r.Position == ref.Position;
         }) != refs.end();
}

// True when a and b hold the same units, in any order.
bool SameUnits(const std::vector<UnitRef>& a, const std::vector<UnitRef>& b) {
  if (a.size() != b.size()) return false;
  for (const UnitRef& x : a) {
    if (!HasUnit(b, x)) return false;
  }
  return true;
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

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// FNV-1a over the name's bytes, lower-cased for a folded table.
uint32_t NameHash(const char* name, bool folded) {
  uint32_t hash = 2166136261u;
  for (; *name; ++name) hash = (hash ^ uint8_t(folded ? LowerAscii(*name) : *name)) * 16777619u;
  return hash;
}

constexpr int SlotUnits = 256;  // more than the units of one category
static_assert(MaxUnitsPerCategory < SlotUnits && MaxCategories * SlotUnits < 65535, "slots hold a unit");

// True when the table takes unitName and name as the same name.
bool SameName(const UnitNameTable& table, const char* unitName, const char* name) {
  if (table.Folded) {
    return LowerAscii(unitName[0]) == LowerAscii(name[0]) && CompareIgnoringAsciiCase(unitName, name, SIZE_MAX) == 0;
  }
  return unitName[0] == name[0] && std::strcmp(unitName, name) == 0;
}

// The units named name exactly and ignoring case, in one walk of the
// catalogue: for tables without slots, where each lookup is a walk.
void WalkForName(const UnitCatalogue& catalogue, const char* name, std::vector<UnitRef>& exact,
                 std::vector<UnitRef>& folded) {
  char first = LowerAscii(name[0]);
  for (int16_t c = 0; c < catalogue.CategoryCount; ++c) {
    const CategoryRecord& category = *catalogue.Categories[c];
    for (int32_t u = 0; u < category.UnitCount; ++u) {
      const char* unitName = category.Units[u]->Name;
      if (LowerAscii(unitName[0]) != first || CompareIgnoringAsciiCase(unitName, name, SIZE_MAX) != 0) continue;
      folded.push_back({c, u});
      if (std::strcmp(unitName, name) == 0) exact.push_back({c, u});
    }
  }
}

// The units named name in table (searched in the catalogue when the table
// has no slots), in catalogue order.
std::vector<UnitRef> Lookup(const UnitNameTable& table, const UnitCatalogue& catalogue,
                            const char* name) {
  std::vector<UnitRef> refs;
  if (table.Slots.empty()) {
    std::vector<UnitRef> folded;
    WalkForName(catalogue, name, refs, folded);
    return table.Folded ? folded : refs;
  }
  size_t mask = table.Slots.size() - 1;
  for (size_t i = NameHash(name, table.Folded) & mask; table.Slots[i] != 0; i = (i + 1) & mask) {
    int slot = table.Slots[i] - 1;
    UnitRef ref{int16_t(slot / SlotUnits), slot % SlotUnits};
    const char* unitName = catalogue.Categories[ref.Category]->Units[ref.Position]->Name;
    if (SameName(table, unitName, name)) refs.push_back(ref);
  }
  std::sort(refs.begin(), refs.end(), [](const UnitRef& a, const UnitRef& b) {
    return a.Category != b.Category ? a.Category < b.Category : a.Position < b.Position;
  });
  return refs;
}

void BuildTable(const UnitCatalogue& catalogue, bool folded, UnitNameTable& table) {
  size_t units = 0;
  for (int c = 0; c < catalogue.CategoryCount; ++c) units += size_t(catalogue.Categories[c]->UnitCount);
  size_t size = 16;
  while (size < 2 * units) size *= 2;
  table.Folded = folded;
  table.Slots.assign(size, 0);
  for (int16_t c = 0; c < catalogue.CategoryCount; ++c) {
    const CategoryRecord& category = *catalogue.Categories[c];
    for (int32_t u = 0; u < category.UnitCount; ++u) {
      size_t i = NameHash(category.Units[u]->Name, folded) & (size - 1);
      while (table.Slots[i] != 0) i = (i + 1) & (size - 1);
      table.Slots[i] = uint16_t(c * SlotUnits + u + 1);
    }
  }
}

// The units of the aliases that are name ignoring case, or none when two
// such aliases differ in case and in meaning (caseMatters).
std::vector<UnitRef> FoldedAliasUnits(NameIndex& index, const std::string& name, bool& caseMatters);

// The units name may mean, from the first way of naming that any unit (of
// category filter, or of any category for -1) answers.
std::vector<Candidate> Candidates(NameIndex& index, const char* name, int16_t filter) {
  std::vector<Candidate> out;
  std::vector<UnitRef> exact, folded;
  if (index.Hashed) exact = Lookup(index.Exact, *index.Catalogue, name);
  else WalkForName(*index.Catalogue, name, exact, folded);
  AddAll(out, &exact, LevelExact, filter);
  if (!out.empty()) return out;
  ReadAliases(index);
  AddAll(out, &AliasUnits(index, MicroSign(name)), LevelAlias, filter);
  if (index.Hashed && index.Folded.Slots.empty()) BuildTable(*index.Catalogue, true, index.Folded);
  if (index.Hashed) folded = Lookup(index.Folded, *index.Catalogue, name);
  AddAll(out, &folded, LevelFolded, filter);
  if (!out.empty()) return out;
  bool caseMatters = false;
  const std::vector<UnitRef> foldedAlias = FoldedAliasUnits(index, MicroSign(name), caseMatters);
  AddAll(out, &foldedAlias, LevelFoldedAlias, filter);
  if (!out.empty()) return out;
  // A name that is a unit in itself, in any category, is not the start of
  // a longer one: "Calorie" of "Calorie (th) per second" is another
  // quantity whatever the later words are.
  bool unitWord = !exact.empty() || !folded.empty() || !AliasUnits(index, MicroSign(name)).empty() ||
                  !foldedAlias.empty() || caseMatters;
  const UnitCatalogue& catalogue = *index.Catalogue;
  size_t length = std::strlen(name);
  std::vector<Candidate> prefixes;
  for (int16_t c = 0; c < catalogue.CategoryCount; ++c) {
    const CategoryRecord& category = *catalogue.Categories[c];
    for (int32_t u = 0; u < category.UnitCount; ++u) {
      int level = StartLevel(category.Units[u]->Name, name, length);
      if (level == LevelBaseName) unitWord = true;
      if (level == LevelNone || (filter >= 0 && c != filter)) continue;
      (level == LevelBaseName ? out : prefixes).push_back({{c, u}, level});
    }
  }
  if (out.empty() && !unitWord && length >= MinPrefixLength) out = prefixes;
  return out;
}

// What the candidates give in one category: the best level and the units
// at that level.
struct CategoryMatch {
  int Level = LevelNone;
  std::vector<int32_t> Positions;
};

// The measurement system a unit's closing qualifier names (the usual unit
// of that system: "Gallon (US liquid)", not "Gallon (US dry)"), else
// SystemNone.
int8_t UnitSystem(const char* unitName) {
  const char* open = std::strrchr(unitName, '(');
  if (!open || unitName[std::strlen(unitName) - 1] != ')') return SystemNone;
  std::string qualifier(open + 1, std::strlen(open) - 2);
  static const struct {
    const char* Qualifier;
    int8_t System;
  } Systems[] = {{"US", SystemUs}, {"US liquid", SystemUs}, {"US customary", SystemUs},
                 {"short, US", SystemUs}, {"imperial", SystemImperial}, {"long, UK", SystemImperial},
                 {"UK", SystemImperial}, {"metric", SystemMetric}, {"metric ton", SystemMetric}};
  for (const auto& entry : Systems) {
    if (qualifier == entry.Qualifier) return entry.System;
  }
  return SystemNone;
}

// Narrows an ambiguous match to the one unit of the preferred system, when
// exactly one of them is of it.
void PreferSystem(const CategoryRecord& category, int8_t system, CategoryMatch& match) {
  if (system == SystemNone || match.Positions.size() < 2) return;
  int32_t chosen = -1;
  for (int32_t position : match.Positions) {
    if (UnitSystem(category.Units[position]->Name) != system) continue;
    if (chosen >= 0) return;
    chosen = position;
  }
  if (chosen >= 0) match.Positions.assign(1, chosen);
}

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

// Up to two of the shortest aliases that name the unit at position of
// category c and no other unit of c: what settles an ambiguity.
std::string SettlingNames(NameIndex& index, int16_t c, int32_t position) {
  ResolveAllAliases(index);
  std::vector<std::string> names;
  for (const auto& entry : index.Aliases) {
    bool here = false, others = false;
    for (const UnitRef& ref : entry.second) {
      if (ref.Category != c) continue;
      (ref.Position == position ? here : others) = true;
    }
    if (here && !others) names.push_back(entry.first);
  }
  // Plurals ("US cups" beside "US cup") and names with a parenthesised
  // part (the catalogue name, listed, is one) say nothing more.
  std::vector<std::string> folded;
  for (const std::string& name : names) folded.push_back(FoldAsciiCase(name.c_str()));
  auto plural = [&](const std::string& name) {
    std::string f = FoldAsciiCase(name.c_str());
    for (size_t cut : {size_t(1), size_t(2)}) {
      if (f.size() > cut && f[f.size() - 1] == 's' &&
          std::find(folded.begin(), folded.end(), f.substr(0, f.size() - cut)) != folded.end()) {
        return true;
      }
    }
    return name.find('(') != std::string::npos;
  };
  names.erase(std::remove_if(names.begin(), names.end(), plural), names.end());
  // A qualified short name ("US cup", "imp gal") first, then the shortest.
  auto rank = [](const std::string& a) { return a.find(' ') != std::string::npos ? 0 : 1; };
  std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  std::string text;
  for (size_t i = 0; i < names.size() && i < 2; ++i) text += (i ? ", " : "") + Quoted(names[i].c_str());
  return text.empty() ? text : " (" + text + ")";
}

std::string AmbiguousText(NameIndex& index, const char* name, int16_t c, const CategoryMatch& match) {
  const CategoryRecord& category = *index.Catalogue->Categories[c];
  std::string text = "ambiguous unit " + Quoted(name) + " in category " + Quoted(category.Name) + ": ";
  bool systems = false;
  for (size_t i = 0; i < match.Positions.size(); ++i) {
    if (i > 0) text += ", ";
    const char* unitName = category.Units[match.Positions[i]]->Name;
    text += unitName + SettlingNames(index, c, match.Positions[i]);
    systems = systems || UnitSystem(unitName) != SystemNone;
  }
  if (systems && index.System == SystemNone) text += "; --system us, imperial or metric picks that system's";
  return text;
}

// Why name cannot be resolved on its own terms: false with message when it
// is unknown everywhere or ambiguous in a category; true when each category
// that has it resolves it.
bool ExplainName(NameIndex& index, const char* name, int16_t filter, const char* otherName,
                 std::string& message) {
  std::vector<Candidate> candidates = Candidates(index, name, filter);
  if (candidates.empty() && name[0] == '\0') {
    message = "empty unit name";  // nothing to suggest from
    return false;
  }
  if (candidates.empty()) {
    message = "unknown unit " + Quoted(name);
    if (filter >= 0) message += std::string(" in category ") + Quoted(index.Catalogue->Categories[filter]->Name);
    // Suggestions of the quantity the category, or the other unit, gives.
    std::vector<int16_t> categories;
    if (filter >= 0) categories.push_back(filter);
    std::vector<Candidate> others;
    if (filter < 0 && otherName) others = Candidates(index, otherName, -1);
    for (const Candidate& other : others) {
      if (std::find(categories.begin(), categories.end(), other.Ref.Category) == categories.end()) {
        categories.push_back(other.Ref.Category);
      }
    }
    message += Suggestions(index, name, categories);
    return false;
  }
  for (const Candidate& candidate : candidates) {
    CategoryMatch match = MatchIn(candidates, candidate.Ref.Category);
    PreferSystem(*index.Catalogue->Categories[candidate.Ref.Category], index.System, match);
    if (match.Positions.size() > 1) {
      message = AmbiguousText(index, name, candidate.Ref.Category, match);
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
  const UnitRecord *af = ca.Units[a.FromPos], *at = ca.Units[a.ToPos];
  const UnitRecord *bf = cb.Units[b.FromPos], *bt = cb.Units[b.ToPos];
  return af->Factor == bf->Factor && at->Factor == bt->Factor && af->Reciprocal == bf->Reciprocal &&
         at->Reciprocal == bt->Reciprocal;
}


}  // namespace

std::string FoldAsciiCase(const char* text) {
  std::string folded = text;
  for (char& c : folded) c = LowerAscii(c);
  return folded;
}

int CompareIgnoringAsciiCase(const char* a, const char* b, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    int x = uint8_t(LowerAscii(a[i])), y = uint8_t(LowerAscii(b[i]));
    if (x != y || x == 0) return x - y;
  }
  return 0;
}

void BuildNameIndex(const UnitCatalogue& catalogue, const std::string& aliasPath, NameIndex& index,
                    bool hashed) {
  index.Catalogue = &catalogue;
  index.AliasPath = aliasPath;
  index.Hashed = hashed;
  index.Exact = UnitNameTable{};
  index.Folded = UnitNameTable{};
  index.Folded.Folded = true;
  if (hashed) BuildTable(catalogue, false, index.Exact);  // the folded table when first needed
}

void AddAliases(NameIndex& index, const char* bytes, size_t length) {
  // A line feed first, so that every line starts after one.
  index.AliasText.assign(1, '\n');
  index.AliasText.append(bytes, length);
  index.AliasImageTaken = nullptr;
  index.Aliases.clear();
  index.AllAliasesResolved = false;
  index.AllNames.clear();
  index.AllNamesFolded.clear();
  index.Suggesting.reset();
}

namespace {

// True when text[begin..end) holds a NUL or another control character: no
// name anyone types.
bool HasControl(std::string_view text, size_t begin, size_t end) {
  for (size_t i = begin; i < end; ++i) {
    if (uint8_t(text[i]) < 0x20 || text[i] == 0x7F) return true;
  }
  return false;
}

// The fields of the alias line at start: false when it has not three, or
// when the alias holds a control character.
bool AliasFields(std::string_view text, size_t start, std::string& alias, std::string& categoryName,
                 std::string& unitName) {
  size_t end = text.find('\n', start);
  if (end == std::string::npos) end = text.size();
  if (end > start && text[end - 1] == '\r') --end;
  size_t tab1 = text.find('\t', start);
  if (tab1 >= end) return false;
  size_t tab2 = text.find('\t', tab1 + 1);
  if (tab2 >= end || HasControl(text, start, tab1)) return false;
  alias.assign(text, start, tab1 - start);
  categoryName.assign(text, tab1 + 1, tab2 - tab1 - 1);
  unitName.assign(text, tab2 + 1, end - tab2 - 1);
  return true;
}

// Adds the unit named by categoryName and unitName, if the catalogue holds
// it, to refs.
bool AddNamedUnit(const UnitCatalogue& catalogue, const std::string& categoryName,
                  const std::string& unitName, std::vector<UnitRef>& refs) {
  for (int16_t c = 0; c < catalogue.CategoryCount; ++c) {
    const CategoryRecord& category = *catalogue.Categories[c];
    if (categoryName != category.Name) continue;
    for (int32_t u = 0; u < category.UnitCount; ++u) {
      if (unitName != category.Units[u]->Name) continue;
      if (!HasUnit(refs, {c, u})) refs.push_back({c, u});
      return true;
    }
  }
  return false;
}

// A line feed and the alias file's bytes: read, or built in.
std::string_view AliasBytes(const NameIndex& index) {
  const AliasImage* image = index.AliasImageTaken;
  if (!image) return index.AliasText;
  return std::string_view(reinterpret_cast<const char*>(image->Text), image->Size + 1);
}

// The units of the aliases that are name ignoring case, or none when two
// such aliases differ in case and in meaning (caseMatters): "MS" is taken
// for neither "ms" nor "mS". Only the lines of such aliases are resolved.
std::vector<UnitRef> FoldedAliasUnits(NameIndex& index, const std::string& name, bool& caseMatters) {
  std::vector<UnitRef> refs;
  caseMatters = false;
  ReadAliases(index);
  if (name.empty()) return refs;
  const std::string_view text = AliasBytes(index);
  std::vector<std::pair<std::string, std::vector<UnitRef>>> spellings;
  std::string alias, categoryName, unitName;
  for (size_t start = 1; start < text.size(); start = text.find('\n', start) + 1) {
    if (start == 0) break;  // no line feed after the last line
    if (text.size() - start <= name.size() || text[start + name.size()] != '\t' ||
        CompareIgnoringAsciiCase(text.data() + start, name.c_str(), name.size()) != 0 ||
        !AliasFields(text, start, alias, categoryName, unitName)) {
      continue;
    }
    auto spelling = std::find_if(spellings.begin(), spellings.end(), [&](const auto& s) { return s.first == alias; });
    if (spelling == spellings.end()) spelling = spellings.insert(spellings.end(), {alias, {}});
    AddNamedUnit(*index.Catalogue, categoryName, unitName, spelling->second);
  }
  for (const auto& spelling : spellings) {
    if (spelling.second.empty()) continue;
    if (!refs.empty() && !SameUnits(refs, spelling.second)) caseMatters = true;
    for (const UnitRef& ref : spelling.second) {
      if (!HasUnit(refs, ref)) refs.push_back(ref);
    }
  }
  if (caseMatters) refs.clear();
  return refs;
}

}  // namespace

const std::vector<UnitRef>& AliasUnits(NameIndex& index, const std::string& alias) {
  ReadAliases(index);
  auto found = index.Aliases.find(alias);
  if (found != index.Aliases.end() || index.AllAliasesResolved) {
    static const std::vector<UnitRef> None;
    return found == index.Aliases.end() ? None : found->second;
  }
  std::vector<UnitRef>& refs = index.Aliases[alias];
  if (alias.empty() || alias.find_first_of("\t\n") != std::string::npos) return refs;
  const std::string_view text = AliasBytes(index);
  std::string name, categoryName, unitName;
  if (const AliasImage* image = index.AliasImageTaken) {
    const AliasLine *line, *last;
    AliasLinesNamed(*image, alias.data(), alias.size(), line, last);
    for (; line != last; ++line) {
      if (AliasFields(text, line->Start, name, categoryName, unitName)) {
        AddNamedUnit(*index.Catalogue, categoryName, unitName, refs);
      }
    }
    return refs;
  }
  const char* end = text.data() + text.size();
  for (const char* at = text.data(); (at = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at))));) {
    ++at;  // the start of a line
    if (size_t(end - at) <= alias.size() || std::memcmp(at, alias.data(), alias.size()) != 0 ||
        at[alias.size()] != '\t') {
      continue;
    }
    if (AliasFields(text, size_t(at - text.data()), name, categoryName, unitName)) {
      AddNamedUnit(*index.Catalogue, categoryName, unitName, refs);
    }
  }
  return refs;
}

size_t ResolveAllAliases(NameIndex& index) {
  if (index.AllAliasesResolved) return index.AliasLinesTaken;
  ReadAliases(index);
  index.Aliases.clear();
  size_t taken = 0;
  std::string alias, categoryName, unitName;
  const std::string_view text = AliasBytes(index);
  for (size_t start = 1; start < text.size(); start = text.find('\n', start) + 1) {
    if (start == 0) break;  // no line feed after the last line
    if (text[start] == '#' || !AliasFields(text, start, alias, categoryName, unitName)) continue;
    std::vector<UnitRef>& refs = index.Aliases[alias];
    taken += AddNamedUnit(*index.Catalogue, categoryName, unitName, refs);
    if (refs.empty()) index.Aliases.erase(alias);
  }
  index.AllAliasesResolved = true;
  index.AliasLinesTaken = taken;
  return taken;
}

void ReadAliases(NameIndex& index) {
  if (index.AliasesRead) return;
  index.AliasesRead = true;
  if (index.AliasPath.empty() && index.LocateAliases) index.AliasPath = index.LocateAliases();
  if (index.AliasPath.empty()) return;
  const char* path = index.AliasPath.c_str();
  std::string& text = index.AliasText;  // read as AddAliases keeps it
  text.assign(1, '\n');
  // Opened as the catalogue is: a FIFO or a device at its place is refused
  // at once rather than waited on. A missing file means no aliases.
  int16_t err = 0;
  int fd = OpenDataFileDescriptor(path, err);
  if (fd < 0) {
    if (err == IoAccessDenied) std::fprintf(stderr, "vardomex-cli: alias file '%s' is not a regular file: not read\n", path);
    else if (err != IoFileNotFound && err != IoPathNotFound) std::fprintf(stderr, "vardomex-cli: cannot open alias file '%s'\n", path);
    return;
  }
  // The shipped file, unchanged, is searched where it is built in.
  unsigned char block[16 * 1024];
  if (index.BuiltInAliases &&
      FileHoldsBytes(fd, index.BuiltInAliases->Text + 1, index.BuiltInAliases->Size, block, sizeof block)) {
    index.AliasImageTaken = index.BuiltInAliases;
    ::close(fd);
    return;
  }
  // The shipped file is a few tens of KiB: one beyond this bound is no
  // alias file.
  constexpr off_t MaxAliasFile = 4 << 20;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_size > MaxAliasFile) {
    std::fprintf(stderr, "vardomex-cli: alias file '%s' is larger than 4 MiB: not read\n", path);
    ::close(fd);
    return;
  }
  text.resize(1 + size_t(info.st_size));
  size_t got = 1;
  while (got < text.size()) {
    ssize_t n = ::read(fd, &text[got], text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) std::fprintf(stderr, "vardomex-cli: cannot read alias file '%s': %s\n", path, std::strerror(errno));
    if (n <= 0) break;
    got += size_t(n);
  }
  text.resize(got);
  ::close(fd);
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
    if (CompareIgnoringAsciiCase(categoryName, name, SIZE_MAX) != 0) continue;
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

// Calls each(pair) for the categories where both names name one unit, at
// the best level that any such category gives, in catalogue order (from and
// to are in it); returns how many there are.
template <class Each>
size_t ForBestPairs(const NameMatch* from, size_t fromCount, const NameMatch* to, size_t toCount, Each each) {
  int best = LevelNone;
  size_t count = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t f = 0, t = 0; f < fromCount && t < toCount;) {
      if (from[f].Category != to[t].Category) {
        ++(from[f].Category < to[t].Category ? f : t);
        continue;
      }
      if (from[f].Position >= 0 && to[t].Position >= 0) {
        int level = std::max(from[f].Level, to[t].Level);
        if (pass == 0) {
          best = std::min(best, level);
        } else if (level == best) {
          each(UnitPair{from[f].Category, from[f].Position, to[t].Position});
          ++count;
        }
      }
      ++f;
      ++t;
    }
  }
  return count;
}

// pair := the pair of the best categories (count of them): the one, or the
// first when they all convert alike (never for one unit named twice).
bool ChosenPair(const UnitCatalogue& catalogue, const NameMatch* from, size_t fromCount, const NameMatch* to,
                size_t toCount, bool oneUnit, UnitPair& pair, size_t& count) {
  bool alike = true;
  count = ForBestPairs(from, fromCount, to, toCount, [&](const UnitPair& other) {
    if (count++ == 0) pair = other;
    else alike = alike && SameConversion(catalogue, pair, other);
  });
  return count == 1 || (count > 1 && alike && !oneUnit);
}

// FindUnitPair; with oneUnit, fromName and toName are the same name and
// categories that both have it stay distinct whatever their factors.
bool FindPair(NameIndex& index, int16_t categoryIndex, const char* fromName, const char* toName,
              bool oneUnit, UnitPair& pair, std::string& message) {
  const UnitCatalogue& catalogue = *index.Catalogue;
  std::vector<NameMatch> from, to;
  MatchName(index, categoryIndex, fromName, from);
  if (oneUnit) to = from;
  else MatchName(index, categoryIndex, toName, to);
  UnitPair chosen{};
  size_t count = 0;
  if (ChosenPair(catalogue, from.data(), from.size(), to.data(), to.size(), oneUnit, chosen, count)) {
    pair = chosen;
    return true;
  }
  if (count > 0) {
    message = oneUnit ? "unit " + Quoted(fromName) + " is" :
              "units " + Quoted(fromName) + " and " + Quoted(toName) + " are";
    message += " in more than one category: ";
    size_t i = 0;
    ForBestPairs(from.data(), from.size(), to.data(), to.size(), [&](const UnitPair& best) {
      message += (i++ ? ", " : "") + std::string(catalogue.Categories[best.CategoryIndex]->Name);
    });
    message += " (-c CATEGORY chooses one)";
  } else if (ExplainName(index, fromName, categoryIndex, oneUnit ? nullptr : toName, message) &&
             ExplainName(index, toName, categoryIndex, oneUnit ? nullptr : fromName, message)) {
    message = "no category has both units " + Quoted(fromName) + " and " + Quoted(toName);
  }
  return false;
}

}  // namespace

void MatchName(NameIndex& index, int16_t categoryIndex, const char* name, std::vector<NameMatch>& matches) {
  matches.clear();
  const std::vector<Candidate> candidates = Candidates(index, name, categoryIndex);
  std::vector<int16_t> categories;
  for (const Candidate& candidate : candidates) categories.push_back(candidate.Ref.Category);
  std::sort(categories.begin(), categories.end());
  categories.erase(std::unique(categories.begin(), categories.end()), categories.end());
  for (int16_t c : categories) {
    CategoryMatch match = MatchIn(candidates, c);
    PreferSystem(*index.Catalogue->Categories[c], index.System, match);
    matches.push_back({c, int8_t(match.Level), match.Positions.size() == 1 ? match.Positions[0] : -1});
  }
}

bool PairOfMatches(const UnitCatalogue& catalogue, const NameMatch* from, size_t fromCount, const NameMatch* to,
                   size_t toCount, UnitPair& pair) {
  size_t count = 0;
  return ChosenPair(catalogue, from, fromCount, to, toCount, false, pair, count);
}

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

UnitRef FirstUnitNamed(NameIndex& index, const std::string& name) {
  std::vector<UnitRef> exact = Lookup(index.Exact, *index.Catalogue, name.c_str());
  return exact.empty() ? AliasUnits(index, name).front() : exact.front();
}

bool IsUnitName(NameIndex& index, const char* name) { return !Candidates(index, name, -1).empty(); }

const std::vector<std::string>& AllUnitNames(NameIndex& index) {
  if (!index.AllNames.empty()) return index.AllNames;
  ResolveAllAliases(index);
  const UnitCatalogue& catalogue = *index.Catalogue;
  std::vector<std::string>& names = index.AllNames;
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
  for (const std::string& name : names) index.AllNamesFolded.push_back(FoldAsciiCase(name.c_str()));
  return names;
}
