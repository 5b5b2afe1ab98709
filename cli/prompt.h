// SPDX-License-Identifier: MIT
#pragma once
// The interactive prompt, run when standard input is a terminal and no
// VALUE is given: "From:" takes a value with its unit ("12 ft") or a whole
// request ("12 ft to m"), "To:" the unit to convert into; an empty line or
// end of input ends it. Line editing, history and Tab completion of unit
// names come from libedit, loaded only when the prompt starts; without it
// the prompt reads plain lines.
#include <string>
#include <vector>

#include "cli/names.h"
#include "cli/request.h"

// Runs the prompt on standard input and output. notation: -1, or the
// output format that results written in Scientific Notation with
// significant digits are laid out in (SignificantLayout); mixedSettings
// are the format and decimals of a TO of several units, which significant
// digits leave as given. Returns 0, or 1 when some request gave no result.
int RunPrompt(NameIndex& index, const ConvertSettings& settings, const ConvertSettings& mixedSettings, bool formula,
              int16_t notation = -1);

// The completions of the text before the cursor, line[0..end), whose last
// word starts at wordStart: the names that the longest run of whole words
// ending there begins (ignoring case), each from wordStart on.
std::vector<std::string> CompleteAt(const std::vector<std::string>& names, const std::string& line,
                                    size_t wordStart);

// Splits a request line "VALUE [FROM] to TO" at its last word "to": value
// and to, trimmed. False when the line has no such word.
bool SplitRequestLine(const std::string& line, std::string& value, std::string& to);

// The history file: $XDG_STATE_HOME/vardomex/history, or
// ~/.local/state/vardomex/history; "" when neither can be named.
std::string HistoryPath();
