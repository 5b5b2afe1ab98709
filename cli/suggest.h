// SPDX-License-Identifier: MIT
#pragma once
// What a user may have meant by a unit name that names nothing: the
// catalogue names and aliases a few edits away from it.
#include <cstdint>
#include <string>
#include <vector>

#include "cli/names.h"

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
