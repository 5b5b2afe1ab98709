// SPDX-License-Identifier: MIT
// Any bytes as one line of a headless script. A command is read only with
// its numbers in range, and a refused line leaves the command empty; any
// text quotes to one line that unquotes to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/headless/script.h"
#include "tests/fuzz/fuzzcheck.h"

namespace {

std::string Unquote(const std::string& quoted) {
  FUZZ_CHECK(quoted.size() >= 2 && quoted.front() == '"' && quoted.back() == '"');
  std::string text;
  for (size_t i = 1; i + 1 < quoted.size(); ++i) {
    char c = quoted[i];
    FUZZ_CHECK(c != '\r' && c != '\n' && c != '"');
    if (c == '\\') {
      FUZZ_CHECK(i + 2 < quoted.size());
      char e = quoted[++i];
      FUZZ_CHECK(e == '"' || e == '\\' || e == 'r' || e == 'n');
      c = e == 'r' ? '\r' : e == 'n' ? '\n' : e;
    }
    text += c;
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string line(reinterpret_cast<const char*>(data), size);
  FUZZ_CHECK(Unquote(QuoteText(line)) == line);
  ScriptCommand command;
  command.Text = "left over";
  if (!ParseScriptLine(line, command)) {
    FUZZ_CHECK(command.Verb == ScriptVerb::Skip && command.Id == -1 && command.Text.empty());
    return 0;
  }
  FUZZ_CHECK(command.Id >= -1 && command.Id <= 65535);
  if (command.Verb == ScriptVerb::Move)
    FUZZ_CHECK(command.X >= -32768 && command.X <= 32767 && command.Y >= -32768 && command.Y <= 32767);
  if (command.Verb == ScriptVerb::Type || command.Verb == ScriptVerb::Paste || command.Verb == ScriptVerb::Select ||
      command.Verb == ScriptVerb::Click || command.Verb == ScriptVerb::Clear || command.Verb == ScriptVerb::Menu)
    FUZZ_CHECK(command.Id >= 0);
  if (command.Verb == ScriptVerb::Choose) FUZZ_CHECK(!command.Text.empty());
  return 0;
}
