// SPDX-License-Identifier: MIT
#pragma once
// What a user may have meant by a unit name that names nothing: the
// catalogue names and aliases a few edits away from it.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cli/names.h"

// The bytes of a folded name counted, each small letter and digit apart
// and the others by kind (at most 255 each; 48 counts, as three blocks of
// 16 add up fast).
// An edit changes at most two counts by one and a swap none, so half the
// counts' difference is a bound under the edits between two names.
using ByteCounts = std::array<uint8_t, 48>;

// Every name and alias of AllUnitNames as a mistyped name is compared with
// it, worked out once for all the names a batch may ask about. Places are
// those of AllUnitNames.
struct SuggestionList {
  // SlipKey of each, that of place i from KeyBytes[KeyStarts[i]] up to
  // KeyStarts[i + 1].
  std::string KeyBytes;
  std::vector<uint32_t> KeyStarts;
  std::vector<ByteCounts> Counts;
  // So that a name is compared only with those that may be close: places by
  // a hash of their key, by their first three folded bytes (a name of
  // three bytes or more is a start only of those), and by the length of
  // their folded name, those of length n from ByLength[LengthStarts[n]] on.
  std::vector<std::pair<uint32_t, uint32_t>> ByKey, ByStart;
  std::vector<uint32_t> ByLength, LengthStarts;
  // The categories of the units each name or alias means, made on the
  // first suggestion that needs them: those of place i are PlaceCategories
  // from CategoryStarts[i] to CategoryStarts[i + 1].
  bool CategoriesMade = false;
  std::vector<uint32_t> CategoryStarts;
  std::vector<int16_t> PlaceCategories;
};

// " (did you mean 'A', 'B'?)" with up to three names and aliases closest to
// name, one for each unit, or "" when none is close. First those that differ
// only in the kind of slip people make (case, a plural, a blank or hyphen,
// British or US spelling: "Kilometres", "UK fl oz" for "imp fl oz"), then
// those that start with name, then those a few edits away (none for a name
// of three characters or fewer). When any of them is a unit of one of
// categories (the other unit's), only those are given.
std::string Suggestions(NameIndex& index, const char* name, const std::vector<int16_t>& categories);

// name as the slips above leave it: lower case, without blanks and hyphens,
// "metre" as "meter", "UK" as "imp", a plural as its singular.
std::string SlipKey(const std::string& name);
