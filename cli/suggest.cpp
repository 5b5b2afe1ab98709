// SPDX-License-Identifier: MIT
#include "cli/suggest.h"

#include <algorithm>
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

std::string Suggestions(NameIndex& index, const char* name) {
  std::string folded = FoldAsciiCase(name);
  // About one edit in three characters, and never all of them.
  size_t limit = std::min(std::max<size_t>(1, folded.size() / 3), folded.size() - 1);
  const std::vector<std::string>& names = AllUnitNames(index);
  std::vector<std::pair<size_t, std::string>> close;  // distance, name; first seen first
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& candidate = index.AllNamesFolded[i];
    // A name that starts with it, not taken for it (another quantity, or a
    // word cut short), comes first.
    if (folded.size() >= MinPrefixLength && candidate.compare(0, folded.size(), folded) == 0) {
      close.emplace_back(0, names[i]);
      continue;
    }
    // Lengths further apart than the limit are further apart in edits too.
    size_t apart = candidate.size() > folded.size() ? candidate.size() - folded.size()
                                                    : folded.size() - candidate.size();
    if (apart > limit) continue;
    size_t distance = EditDistance(folded, candidate, limit);
    if (distance <= limit) close.emplace_back(distance, names[i]);
  }
  std::stable_sort(close.begin(), close.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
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
