// SPDX-License-Identifier: MIT
#pragma once
// What a user may have meant by a unit name that names nothing: the
// catalogue names and aliases a few edits away from it.
#include <string>

#include "cli/names.h"

// " (did you mean 'A', 'B'?)" with up to three names and aliases closest to
// name ignoring case, one for each unit, or "" when none is close: first
// those that start with name, then those a few edits away.
std::string Suggestions(NameIndex& index, const char* name);
