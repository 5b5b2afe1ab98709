// SPDX-License-Identifier: MIT
#pragma once
// Finding categories and units by the names a user types: the exact
// catalogue name first, then a case-insensitive match when only one unit
// (or category) has it.
#include <cstdint>
#include <string>

#include "catalogue/catalogue.h"

// A resolved request: the category and the From and To list positions.
struct UnitPair {
  int16_t CategoryIndex;
  int32_t FromPos, ToPos;
};

// categoryIndex := the category named name (exact, then unique
// case-insensitive, then a decimal 0-based index). On failure returns false
// and message says why ("unknown category ...", "ambiguous category ...").
bool FindCategory(const UnitCatalogue& catalogue, const char* name, int16_t& categoryIndex,
                  std::string& message);

// pair := the units fromName and toName, in categoryIndex or, when it is
// -1, in the one category whose units both names match (exact matches
// before case-insensitive ones). On failure returns false with the reason
// in message, listing the candidates of an ambiguity.
bool FindUnitPair(const UnitCatalogue& catalogue, int16_t categoryIndex, const char* fromName,
                  const char* toName, UnitPair& pair, std::string& message);

// category and position := the unit named name, as FindUnitPair finds one
// unit.
bool FindUnit(const UnitCatalogue& catalogue, int16_t categoryIndex, const char* name,
              int16_t& category, int32_t& position, std::string& message);
