// SPDX-License-Identifier: MIT
// The script reader: splits a line into its command word and arguments.
#include "platform/headless/script.h"

#include <cctype>
#include <climits>

namespace {

// Turns one line of text into a ScriptCommand and quotes text for one-line output. ParseScriptLine
// strips the line ending, settles blank and comment lines itself and passes the rest to
// ParseCommand, which picks the verb from the first word and reads its arguments. The helpers work
// along one position in the line, which NextWord moves past each word. No state outlives a call.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits off the next word (up to a blank) at pos, skipping blanks before it.
std::string NextWord(const std::string& line, size_t& pos) {
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  size_t start = pos;
  while (pos < line.size() && !IsBlank(line[pos])) ++pos;
  // Empty when no word is left, which ReadNumber refuses. pos stays on the blank after the word,
  // where ReadText expects it.
  return line.substr(start, pos - start);
}

bool AtEnd(const std::string& line, size_t pos) {
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  return pos == line.size();
}

// A decimal integer with an optional minus sign, within [low, high].
bool ReadNumber(const std::string& word, long long low, long long high, int32_t& value) {
  size_t i = word.size() > 0 && word[0] == '-' ? 1 : 0;
  // Refuses an empty word and a lone minus. At most 12 digits, leading zeros included, keep n far
  // from overflowing before the range check.
  if (i == word.size() || word.size() - i > 12) return false;
  long long n = 0;
  for (size_t k = i; k < word.size(); ++k) {
    if (!std::isdigit(static_cast<unsigned char>(word[k]))) return false;
    n = n * 10 + (word[k] - '0');
  }
  if (i == 1) n = -n;
  if (n < low || n > high) return false;
  value = static_cast<int32_t>(n);
  return true;
}

bool ReadId(const std::string& line, size_t& pos, int32_t& id) { return ReadNumber(NextWord(line, pos), 0, 65535, id); }

// The rest of the line after the one blank that follows the id; empty when
// the line ends at the id.
bool ReadText(const std::string& line, size_t pos, std::string& text) {
  if (pos == line.size()) {
    text.clear();
    return true;
  }
  // Just one space is dropped, so further blanks belong to the text: "type 5", two spaces and "a"
  // gives " a". A tab here is refused.
  if (line[pos] != ' ') return false;
  text = line.substr(pos + 1);
  return true;
}

bool IsTemplateName(const std::string& word) {
  bool letter = false;
  for (char c : word) {
    if (!(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_'))
      return false;
    letter = letter || !std::isdigit(static_cast<unsigned char>(c));
  }
  // An underscore counts as a letter. All-digit words fail, so "show 70000" is refused as a number
  // out of range and not taken for a name.
  return letter;
}

bool ParseCommand(const std::string& line, ScriptCommand& command) {
  size_t pos = 0;
  std::string verb = NextWord(line, pos);
  if (verb == "type" || verb == "paste") {
    command.Verb = verb == "type" ? ScriptVerb::Type : ScriptVerb::Paste;
    // Returns without the AtEnd check below, since the rest of the line is text and may hold
    // blanks.
    return ReadId(line, pos, command.Id) && ReadText(line, pos, command.Text);
  }
  if (verb == "choose") {
    command.Verb = ScriptVerb::Choose;
    if (!ReadText(line, pos, command.Text) || command.Text.empty()) return false;
    // Compared with the whole rest of the line: "cancel" followed by a blank is a path.
    command.Cancel = command.Text == "cancel";
    return true;
  }
  bool ok = false;
  if (verb == "clear" || verb == "click" || verb == "menu") {
    command.Verb = verb == "clear" ? ScriptVerb::Clear : verb == "click" ? ScriptVerb::Click : ScriptVerb::Menu;
    ok = ReadId(line, pos, command.Id);
  } else if (verb == "select") {
    command.Verb = ScriptVerb::Select;
    ok = ReadId(line, pos, command.Id) && ReadNumber(NextWord(line, pos), INT32_MIN, INT32_MAX, command.Number);
  } else if (verb == "key") {
    command.Verb = ScriptVerb::Key;
    std::string key = NextWord(line, pos);
    command.Enter = key == "enter";
    ok = command.Enter || key == "escape";
  } else if (verb == "close" || verb == "clipboard") {
    command.Verb = verb == "close" ? ScriptVerb::Close : ScriptVerb::Clipboard;
    ok = true;
  } else if (verb == "move") {
    command.Verb = ScriptVerb::Move;
    ok = ReadNumber(NextWord(line, pos), -32768, 32767, command.X) &&
         ReadNumber(NextWord(line, pos), -32768, 32767, command.Y);
  } else if (verb == "show") {
    command.Verb = ScriptVerb::Show;
    std::string what = NextWord(line, pos);
    // The number is tried first. ReadNumber leaves Id at -1 when it fails, which is how the next
    // line knows that the word is a name; a bare "show" leaves Id at -1 and Text empty.
    ok = what.empty() || ReadNumber(what, 0, 65535, command.Id) || IsTemplateName(what);
    if (ok && command.Id < 0) command.Text = what;
  }
  return ok && AtEnd(line, pos);
}

}  // namespace

bool ParseScriptLine(const std::string& raw, ScriptCommand& command) {
  command = ScriptCommand();
  std::string line = raw;
  if (!line.empty() && line.back() == '\n') line.pop_back();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  size_t first = 0;
  while (first < line.size() && IsBlank(line[first])) ++first;
  if (first == line.size() || line[first] == '#') return true;
  if (!ParseCommand(line, command)) {
    // ParseCommand sets the verb before it checks the arguments, so a refused line would otherwise
    // leave a half-filled command.
    command = ScriptCommand();
    return false;
  }
  return true;
}

std::string QuoteText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      // Escaping the backslash too keeps a typed backslash and n distinct from a real line feed.
      case '\\': out += "\\\\"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
  out += '"';
  return out;
}
