// SPDX-License-Identifier: MIT
#include "cli/suggest.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Edits (insert, delete, replace, swap of neighbours) from a to b; some
// number over limit as soon as every way needs more than limit. Three rows
// of the table are kept: a swap looks back two.
size_t EditDistance(const std::string& a, const std::string& b, size_t limit) {
  size_t width = b.size() + 1;
  std::vector<size_t> rows(3 * width);
  size_t* before = &rows[0];     // row i - 2
  size_t* previous = &rows[width];  // row i - 1
  size_t* current = &rows[2 * width];
  for (size_t j = 0; j < width; ++j) previous[j] = j;
  size_t previousMin = 0;
  for (size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    size_t rowMin = i;
    for (size_t j = 1; j < width; ++j) {
      size_t cell = std::min({previous[j] + 1, current[j - 1] + 1,
                              previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        cell = std::min(cell, before[j - 2] + 1);
      }
      current[j] = cell;
      rowMin = std::min(rowMin, cell);
    }
    // Two rows over the limit: no later cell comes back under it.
    if (rowMin > limit && previousMin > limit) return limit + 1;
    previousMin = rowMin;
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return previous[width - 1];
}

}  // namespace

namespace {

void ReplaceAll(std::string& text, const char* from, const char* to) {
  size_t length = std::strlen(from);
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += std::strlen(to)) {
    text.replace(at, length, to);
  }
}

bool EndsWith(const std::string& text, const char* end) {
  size_t n = std::strlen(end);
  return text.size() > n && text.compare(text.size() - n, n, end) == 0;
}

// True when any unit the name or alias means is of one of categories.
bool InCategories(NameIndex& index, const std::string& name, const std::vector<int16_t>& categories) {
  const UnitCatalogue& catalogue = *index.Catalogue;
  for (int16_t c : categories) {
    const CategoryRecord& category = *catalogue.Categories[c];
    for (int32_t u = 0; u < category.UnitCount; ++u) {
      if (name == category.Units[u]->Name) return true;
    }
  }
  for (const UnitRef& ref : AliasUnits(index, name)) {
    if (std::find(categories.begin(), categories.end(), ref.Category) != categories.end()) return true;
  }
  return false;
}

}  // namespace

std::string SlipKey(const std::string& name) {
  // A closing qualifier is read as a first word: "Gallon (imperial)" as
  // "imperial gallon".
  std::string text = FoldAsciiCase(name.c_str());
  size_t open = text.rfind(" (");
  if (open != std::string::npos && text.back() == ')') {
    text = text.substr(open + 2, text.size() - open - 3) + " " + text.substr(0, open);
  }
  std::string key = " " + text + " ";
  for (const char* british : {" uk ", " brit ", " british ", " imperial "}) ReplaceAll(key, british, " imp ");
  ReplaceAll(key, "metre", "meter");
  ReplaceAll(key, "litre", "liter");
  ReplaceAll(key, "gramme", "gram");
  ReplaceAll(key, "feet", "foot");
  std::string compact;
  for (char c : key) {
    if (c != ' ' && c != '-') compact += c;
  }
  // One plural ending, of the last word only.
  if (EndsWith(compact, "ies")) return compact.substr(0, compact.size() - 3) + "y";
  for (const char* es : {"ches", "shes", "xes", "sses"}) {
    if (EndsWith(compact, es)) return compact.substr(0, compact.size() - 2);
  }
  if (EndsWith(compact, "s") && !EndsWith(compact, "ss")) compact.pop_back();
  return compact;
}

std::string Suggestions(NameIndex& index, const char* name, const std::vector<int16_t>& categories) {
  std::string folded = FoldAsciiCase(name);
  std::string key = SlipKey(name);
  // About one edit in three characters, and never all of them; none for a
  // symbol-sized name, where one edit makes another unit.
  size_t limit = folded.size() <= 3 ? 0 : std::min(std::max<size_t>(1, folded.size() / 3), folded.size() - 1);
  const std::vector<std::string>& names = AllUnitNames(index);
  // Rank (0 a slip, 1 a longer name it starts, 2 + edits), name; first seen first.
  std::vector<std::pair<size_t, std::string>> close;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& candidate = index.AllNamesFolded[i];
    if (SlipKey(candidate) == key) {
      close.emplace_back(0, names[i]);
      continue;
    }
    // A name that starts with it, not taken for it (another quantity, or a
    // word cut short).
    if (folded.size() >= MinPrefixLength && candidate.compare(0, folded.size(), folded) == 0) {
      close.emplace_back(1, names[i]);
      continue;
    }
    if (limit == 0) continue;
    // Lengths further apart than the limit are further apart in edits too.
    size_t apart = candidate.size() > folded.size() ? candidate.size() - folded.size()
                                                    : folded.size() - candidate.size();
    if (apart > limit) continue;
    size_t distance = EditDistance(folded, candidate, limit);
    if (distance <= limit) close.emplace_back(2 + distance, names[i]);
  }
  std::stable_sort(close.begin(), close.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Of the other unit's quantity only, when any is.
  if (!categories.empty()) {
    std::vector<std::pair<size_t, std::string>> same;
    for (const auto& entry : close) {
      if (InCategories(index, entry.second, categories)) same.push_back(entry);
    }
    if (!same.empty()) close.swap(same);
  }
  // One suggestion per unit: an alias of a unit already named adds nothing.
  std::vector<std::pair<int16_t, int32_t>> units;
  std::string text;
  for (size_t i = 0; i < close.size() && units.size() < 3; ++i) {
    const std::string& candidate = close[i].second;
    UnitRef ref = FirstUnitNamed(index, candidate);
    std::pair<int16_t, int32_t> unit{ref.Category, ref.Position};
    if (std::find(units.begin(), units.end(), unit) != units.end()) continue;
    units.push_back(unit);
    text += (text.empty() ? "" : ", ") + ("'" + candidate + "'");
  }
  return text.empty() ? text : " (did you mean " + text + "?)";
}
