// SPDX-License-Identifier: MIT
#pragma once
// The headless backend's script language, one user action a line, and the
// quoting of texts in its output. Pure: no window is touched here.
#include <cstdint>
#include <string>

enum class ScriptVerb : uint8_t {
  Skip,  // blank line or comment
  Type, Paste, Clear, Select, Click, Menu, Key, Close, Move, Choose, Show, Clipboard
};

struct ScriptCommand {
  ScriptVerb Verb = ScriptVerb::Skip;
  int32_t Id = -1;       // control or menu id; show: -1 when none is given
  int32_t Number = 0;    // select: the list position
  int32_t X = 0, Y = 0;  // move
  bool Enter = false;    // key: enter (true) or escape (false)
  bool Cancel = false;   // choose cancel
  std::string Text;      // type and paste: the text; choose: the path; show: a template name
};

// Reads one line (a final LF and CR are dropped). True with Verb Skip for a
// blank line or one starting with '#'; false when the line is not a command
// as written (unknown word, missing or bad number, extra words).
bool ParseScriptLine(const std::string& line, ScriptCommand& command);

// Text in double quotes with \" \\ \r and \n escaped.
std::string QuoteText(const std::string& text);
