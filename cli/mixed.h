// SPDX-License-Identifier: MIT
#pragma once
// A result in several units of one category, largest first: "5 ft
// 10.86614173 in", "1 h 30 min 0 s". Every unit but the last gets a whole
// number, the last the rest in the window's number format; leading units
// that are zero are left out, and a negative value has one sign in front.
#include <string>
#include <vector>

#include "cli/names.h"
#include "cli/request.h"

// The unit names of toText when it is a list of units rather than one
// name: split at commas when it holds one ("gal, fl oz"), else at blanks
// ("ft in"); empty when toText names a unit itself or has one part.
std::vector<std::string> MixedUnitNames(NameIndex& index, const char* toText);

// text := value (in fromName, or carrying its own units when fromName is
// nullptr) written in the units names, which MixedUnitNames gave for
// toText. The units must be of one factor category, each smaller than the
// one before.
Outcome ConvertMixed(NameIndex& index, const ConvertSettings& settings, const char* value,
                     const char* fromName, const char* toText, const std::vector<std::string>& names,
                     std::string& text, std::string& why);
