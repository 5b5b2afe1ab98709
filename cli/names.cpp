// SPDX-License-Identifier: MIT
#include "cli/names.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

// How a name matched within one category: exactly, case-insensitively by
// one unit only, by several units case-insensitively, or not at all.
enum class Match { None, Exact, Folded, Ambiguous };

Match FindInCategory(const CategoryRecord& category, const char* name, int32_t& position) {
  int32_t folded = -1;
  int foldedCount = 0;
  for (int32_t i = 0; i < category.UnitCount; ++i) {
    const char* unitName = category.Units[i]->Name;
    if (std::strcmp(unitName, name) == 0) {
      position = i;
      return Match::Exact;
    }
    if (strcasecmp(unitName, name) == 0) {
      if (foldedCount++ == 0) folded = i;
    }
  }
  if (foldedCount == 0) return Match::None;
  if (foldedCount > 1) return Match::Ambiguous;
  position = folded;
  return Match::Folded;
}

std::string Quoted(const char* name) { return std::string("'") + name + "'"; }

// ", "-separated names of the units of category that match name ignoring case.
std::string FoldedUnitNames(const CategoryRecord& category, const char* name) {
  std::string names;
  for (int32_t i = 0; i < category.UnitCount; ++i) {
    if (strcasecmp(category.Units[i]->Name, name) != 0) continue;
    if (!names.empty()) names += ", ";
    names += category.Units[i]->Name;
  }
  return names;
}

// Resolves name in the given category, with the message of a failure.
bool UnitInCategory(const UnitCatalogue& catalogue, int16_t categoryIndex, const char* name,
                    int32_t& position, std::string& message) {
  const CategoryRecord& category = *catalogue.Categories[categoryIndex];
  switch (FindInCategory(category, name, position)) {
    case Match::Exact:
    case Match::Folded:
      return true;
    case Match::Ambiguous:
      message = "ambiguous unit " + Quoted(name) + " in category " + Quoted(category.Name) + ": " +
                FoldedUnitNames(category, name);
      return false;
    case Match::None:
      break;
  }
  message = "unknown unit " + Quoted(name) + " in category " + Quoted(category.Name);
  return false;
}

// Why name matches no unit of any category that has the other name: false
// with message when it is unknown everywhere or ambiguous somewhere.
bool ExplainName(const UnitCatalogue& catalogue, const char* name, std::string& message) {
  bool known = false;
  for (int16_t c = 0; c < catalogue.CategoryCount; ++c) {
    int32_t position = 0;
    Match match = FindInCategory(*catalogue.Categories[c], name, position);
    if (match == Match::Ambiguous) return UnitInCategory(catalogue, c, name, position, message);
    known = known || match != Match::None;
  }
  if (!known) message = "unknown unit " + Quoted(name);
  return known;
}

// Rank of a category as a candidate for the names: 0 when a name does not
// resolve there, 1 when both match exactly, 2 when one only ignoring case.
int CandidateRank(const CategoryRecord& category, const char* fromName, const char* toName,
                  UnitPair& pair) {
  Match from = FindInCategory(category, fromName, pair.FromPos);
  Match to = FindInCategory(category, toName, pair.ToPos);
  if (from == Match::None || from == Match::Ambiguous) return 0;
  if (to == Match::None || to == Match::Ambiguous) return 0;
  return from == Match::Exact && to == Match::Exact ? 1 : 2;
}

}  // namespace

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

bool FindUnitPair(const UnitCatalogue& catalogue, int16_t categoryIndex, const char* fromName,
                  const char* toName, UnitPair& pair, std::string& message) {
  if (categoryIndex >= 0) {
    pair.CategoryIndex = categoryIndex;
    return UnitInCategory(catalogue, categoryIndex, fromName, pair.FromPos, message) &&
           UnitInCategory(catalogue, categoryIndex, toName, pair.ToPos, message);
  }
  // The best rank found so far and the categories that have it.
  int bestRank = 0;
  std::string candidates;
  int candidateCount = 0;
  for (int16_t c = 0; c < catalogue.CategoryCount; ++c) {
    UnitPair found{c, 0, 0};
    int rank = CandidateRank(*catalogue.Categories[c], fromName, toName, found);
    if (rank == 0 || (bestRank != 0 && rank > bestRank)) continue;
    if (rank < bestRank || bestRank == 0) {
      bestRank = rank;
      candidates.clear();
      candidateCount = 0;
      pair = found;
    }
    if (candidateCount++ > 0) candidates += ", ";
    candidates += catalogue.Categories[c]->Name;
  }
  if (candidateCount == 1) return true;
  if (candidateCount > 1) {
    message = fromName == toName ? "unit " + Quoted(fromName) + " is" :
              "units " + Quoted(fromName) + " and " + Quoted(toName) + " are";
    message += " in more than one category: " + candidates;
  } else if (ExplainName(catalogue, fromName, message) && ExplainName(catalogue, toName, message)) {
    message = "no category has both units " + Quoted(fromName) + " and " + Quoted(toName);
  }
  return false;
}

bool FindUnit(const UnitCatalogue& catalogue, int16_t categoryIndex, const char* name,
              int16_t& category, int32_t& position, std::string& message) {
  UnitPair pair{};
  if (!FindUnitPair(catalogue, categoryIndex, name, name, pair, message)) return false;
  category = pair.CategoryIndex;
  position = pair.FromPos;
  return true;
}
