// SPDX-License-Identifier: MIT
#pragma once
// One conversion request as the command line and the prompt take it: a
// value in a named unit, or a value that carries its units ("5 ft 11 in",
// "1.5 km + 200 m"), into a named unit; or a value into every unit of its
// category.
//
// A value that carries its units, with expr as cli/expression.h reads it:
//   value := term (blank* sign? term)*
//   term  := expr blank* unit
//   sign  := '+' | '-'
//   unit  := mark | NAME
//   mark  := "'" | '"' | U+2032 | U+2033          (foot, inch)
// A blank is a space or a tab. A NAME runs from its first character to a
// place where a term may start, or to the end: of those places, the
// furthest whose text names a unit (blanks at either end trimmed); the
// nearest when none does. A term may start at a character that is
//   - a digit, '.', '(', '+' or '-' after a blank ("1 km 500 m");
//   - a sign followed by a digit, '.', '(' or a blank ("1km+200m"; the
//     hyphen of "Foot-pound-force" is followed by a letter);
//   - a digit straight after a letter ("5ft11in").
// The first term's expr takes its own sign. A '-' that starts the value
// also covers every later term without a sign of its own: "-1 h 30 min"
// is -90 minutes, "-1 h + 30 min" is -30 minutes. Terms are converted
// into the target unit one by one and added; a temperature takes one term
// only. A value whose last words name a unit of the Roman numeral, date or
// number base category is not read by this grammar: the words before are
// handed to that conversion as typed ("MCMXCIV Roman").
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/dispatch.h"
#include "cli/names.h"
#include "cli/output.h"

// What came of a request.
enum class Outcome {
  Result,   // text holds a result
  Message,  // text holds one of the window's messages in place of a result
  NotRun,   // nothing converted (an unknown name, a bad expression, ...)
};

struct ConvertSettings {
  int16_t CategoryIndex;  // -1: found from the unit names
  int16_t OutputFormat;
  uint8_t Decimals;
};

// Longest VALUE taken: what the window's From field holds.
constexpr size_t MaxValueLength = 255;

// text := the To text of value converted for pair, as the window shows it.
// In a factor or temperature category a value the window's number reader
// does not take is evaluated as an expression. why := what went wrong
// when the outcome is not a result.
Outcome ConvertValue(const UnitCatalogue& catalogue, const UnitPair& pair, const char* value,
                     const ConvertSettings& settings, char* text, std::string& why);

// ConvertValue of a value already known to be at most 255 characters.
Outcome ConvertFieldValue(const UnitCatalogue& catalogue, const UnitPair& pair, const char* value,
                          const ConvertSettings& settings, char* text, std::string& why);

// text := value, which names its own units, converted into the unit
// toName. A value whose last words name a unit of the Roman numeral, date
// or number base category is passed on as typed. pairs := the pair of each
// term (for the formula).
Outcome ConvertQuantity(NameIndex& index, const char* value, const char* toName,
                        const ConvertSettings& settings, char* text, std::vector<UnitPair>& pairs,
                        std::string& why);

// Writes value (in unit fromName, or carrying its own unit when fromName
// is nullptr) in every unit of its category, "RESULT<TAB>UNIT" lines in
// catalogue order; for the Roman numeral, date and number base categories
// the other positions of the category. notation: -1, or the output format
// results written in Scientific Notation with significant digits are laid
// out in (SignificantLayout); the categories converted by code keep theirs.
Outcome ConvertToAll(NameIndex& index, const char* value, const char* fromName,
                     const ConvertSettings& settings, OutputBuffer& out, std::string& why,
                     int16_t notation = -1);
