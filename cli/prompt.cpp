// SPDX-License-Identifier: MIT
#include "cli/prompt.h"

#include "catalogue/categorykind.h"
#include "cli/digits.h"
#include "cli/history.h"
#include "cli/mixed.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <clocale>

#include <dlfcn.h>
#include <langinfo.h>

#include <type_traits>

// Only for the types of the routines opened at run time (checked below):
// nothing is linked from it.
#if __has_include(<editline/readline.h>)
#include <editline/readline.h>
#define VARDOMEX_HAVE_LIBEDIT_HEADER 1
#endif

namespace {

// The part of libedit's readline interface the prompt uses, found at run
// time so that a conversion that never prompts does not load the library.
struct LineEditor {
  void* Library = nullptr;
  char* (*ReadLine)(const char*) = nullptr;
  int (*AddHistory)(const char*) = nullptr;
  void (*StifleHistory)(int) = nullptr;
  char** (*CompletionMatches)(const char*, char* (*)(const char*, int)) = nullptr;
  char** (**AttemptedCompletion)(const char*, int, int) = nullptr;
  char* (**CompletionEntry)(const char*, int) = nullptr;
  char** LineBuffer = nullptr;
  const char** ReadlineName = nullptr;
};

#if VARDOMEX_HAVE_LIBEDIT_HEADER
// Each pointer has the type of what it is found as: a routine's address, or
// the address of a variable.
static_assert(std::is_same_v<decltype(LineEditor::ReadLine), decltype(&readline)>);
static_assert(std::is_same_v<decltype(LineEditor::AddHistory), decltype(&add_history)>);
static_assert(std::is_same_v<decltype(LineEditor::StifleHistory), decltype(&stifle_history)>);
static_assert(std::is_same_v<decltype(LineEditor::CompletionMatches), decltype(&rl_completion_matches)>);
static_assert(std::is_same_v<decltype(LineEditor::AttemptedCompletion), decltype(&rl_attempted_completion_function)>);
static_assert(std::is_same_v<decltype(LineEditor::CompletionEntry), decltype(&rl_completion_entry_function)>);
static_assert(std::is_same_v<decltype(LineEditor::LineBuffer), decltype(&rl_line_buffer)>);
static_assert(std::is_same_v<decltype(LineEditor::ReadlineName), decltype(&rl_readline_name)>);
#endif

template <typename T>
bool Find(void* library, const char* name, T& out) {
  out = reinterpret_cast<T>(dlsym(library, name));
  return out != nullptr;
}

// libedit reads keys as characters of the locale, and in the C locale
// drops every byte above 127: "1 \xC2\xB5m" would reach the converter as
// "1 m". Names and aliases are UTF-8, so the keys are read as UTF-8 (the
// user's locale when it is, else C.UTF-8). Only the character type is set:
// numbers are read and written as before.
void ReadKeysAsUtf8() {
  if (std::setlocale(LC_CTYPE, "") && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "C");
}

bool LoadLineEditor(LineEditor& editor) {
  ReadKeysAsUtf8();
  editor.Library = dlopen("libedit.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!editor.Library) return false;
  void* l = editor.Library;
  bool all = Find(l, "readline", editor.ReadLine) && Find(l, "add_history", editor.AddHistory) &&
             Find(l, "stifle_history", editor.StifleHistory) &&
             Find(l, "rl_completion_matches", editor.CompletionMatches) &&
             Find(l, "rl_attempted_completion_function", editor.AttemptedCompletion) &&
             Find(l, "rl_completion_entry_function", editor.CompletionEntry) &&
             Find(l, "rl_line_buffer", editor.LineBuffer) &&
             Find(l, "rl_readline_name", editor.ReadlineName);
  if (!all) {
    dlclose(l);
    editor = LineEditor{};
  }
  return all;
}

// State of the completion callbacks, which libedit calls without context.
LineEditor* ActiveEditor = nullptr;
const std::vector<std::string>* CompletionNames = nullptr;
std::vector<std::string> PendingMatches;

char* NextMatch(const char*, int state) {
  static size_t next = 0;
  if (state == 0) next = 0;
  if (next >= PendingMatches.size()) return nullptr;
  return strdup(PendingMatches[next++].c_str());
}

char* NoMatch(const char*, int) { return nullptr; }

// The byte offset of the character at index characters of the UTF-8 line.
size_t ByteOffset(const char* line, int characters) {
  size_t at = 0;
  for (int seen = -1; line[at]; ++at) {
    if ((uint8_t(line[at]) & 0xC0) != 0x80 && ++seen == characters) break;
  }
  return at;
}

// libedit gives start and end in characters, the line in bytes.
char** Complete(const char* text, int start, int end) {
  const char* buffer = *ActiveEditor->LineBuffer;
  std::string line(buffer, ByteOffset(buffer, end));
  PendingMatches = CompleteAt(*CompletionNames, line, ByteOffset(buffer, start));
  if (PendingMatches.empty()) return nullptr;
  return ActiveEditor->CompletionMatches(text, NextMatch);
}

// Reads one line without its line end; false at end of input.
bool ReadPlainLine(const char* prompt, std::string& line) {
  std::fputs(prompt, stdout);
  std::fflush(stdout);
  line.clear();
  int c;
  while ((c = std::getchar()) != EOF && c != '\n') line += char(c);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return c != EOF || !line.empty();
}

bool ReadLine(LineEditor* editor, const char* prompt, std::string& line) {
  if (!editor) return ReadPlainLine(prompt, line);
  char* text = editor->ReadLine(prompt);
  if (!text) return false;
  line = text;
  std::free(text);
  return true;
}

std::string Trim(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  size_t end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

}  // namespace

std::vector<std::string> CompleteAt(const std::vector<std::string>& names, const std::string& line,
                                    size_t wordStart) {
  std::vector<std::string> matches;
  if (wordStart > line.size()) return matches;
  // From the longest run of words to the last word alone; names as typed
  // before names in another case, so that the common start of the matches
  // can be inserted.
  for (size_t from = 0; from <= wordStart; ++from) {
    if (from > 0 && line[from - 1] != ' ') continue;
    size_t length = line.size() - from;
    using Compare = int (*)(const char*, const char*, size_t);
    for (Compare compare : {Compare(std::strncmp), Compare(CompareIgnoringAsciiCase)}) {
      for (const std::string& name : names) {
        if (name.size() >= length && compare(name.c_str(), line.c_str() + from, length) == 0) {
          matches.push_back(name.substr(wordStart - from));
        }
      }
      if (!matches.empty()) return matches;
    }
  }
  return matches;
}

bool SplitRequestLine(const std::string& line, std::string& value, std::string& to) {
  for (size_t at = line.size(); at-- > 0;) {
    if (line.compare(at, 4, " to ") != 0) continue;
    value = Trim(line.substr(0, at));
    to = Trim(line.substr(at + 4));
    return !value.empty() && !to.empty();
  }
  return false;
}

std::string HistoryPath() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && state[0] == '/') return std::string(state) + "/vardomex/history";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/state/vardomex/history";
  return "";
}

// Why the unit at the end of value (after its last digit) names nothing,
// or "" when it names a unit or there is none: said before To is asked.
std::string UnknownValueUnit(NameIndex& index, const std::string& value) {
  size_t digit = value.find_last_of("0123456789");
  std::string name = Trim(digit == std::string::npos ? value : value.substr(digit + 1));
  bool letters = name.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") != std::string::npos;
  if (digit == std::string::npos || !letters || IsUnitName(index, name.c_str())) return "";
  int16_t category = 0;
  int32_t position = 0;
  std::string message;
  FindUnit(index, -1, name.c_str(), category, position, message);
  return message;
}

int RunPrompt(NameIndex& index, const ConvertSettings& settings, const ConvertSettings& mixedSettings, bool formula,
              int16_t notation) {
  LineEditor loaded;
  LineEditor* editor = LoadLineEditor(loaded) ? &loaded : nullptr;
  std::vector<std::string> names;
  std::string history = HistoryPath();
  if (editor) {
    names = AllUnitNames(index);
    ActiveEditor = editor;
    CompletionNames = &names;
    *editor->ReadlineName = "vardomex-cli";
    *editor->AttemptedCompletion = Complete;
    *editor->CompletionEntry = NoMatch;
    editor->StifleHistory(1000);
    std::vector<std::string> saved;
    if (!history.empty() && !ReadHistoryFile(history, saved)) {
      std::fprintf(stderr, "vardomex-cli: %s is not a regular file: the history is not kept\n", history.c_str());
      history.clear();
    }
    for (const std::string& entry : saved) editor->AddHistory(entry.c_str());
  }
  std::vector<std::string> unsaved;  // this prompt's lines since its last save
  int status = 0;
  std::string line, value, to;
  bool ended = false;  // at the end of input (Ctrl+D), not on an empty line
  while (!(ended = !ReadLine(editor, "From: ", line))) {
    line = Trim(line);
    if (line.empty()) break;
    if (editor) editor->AddHistory(line.c_str());
    unsaved.push_back(line);
    if (!SplitRequestLine(line, value, to)) {
      value = line;
      std::string unknown = UnknownValueUnit(index, value);
      if (!unknown.empty()) {
        std::fprintf(stderr, "vardomex-cli: %s\n", unknown.c_str());
        status = 1;
        continue;
      }
      if ((ended = !ReadLine(editor, "To: ", line))) break;
      to = Trim(line);
      if (to.empty()) break;
      if (editor) editor->AddHistory(to.c_str());
      unsaved.push_back(to);
    }
    char text[TextBufferSize];
    std::string why;
    std::vector<UnitPair> pairs;
    Outcome outcome;
    // A TO of several units ("ft in") as a one-shot request takes it.
    std::string result;
    std::vector<std::string> mixed = MixedUnitNames(index, to.c_str());
    if (!mixed.empty()) {
      outcome = ConvertMixed(index, mixedSettings, value.c_str(), nullptr, to.c_str(), mixed, result, why);
    } else {
      outcome = ConvertQuantity(index, value.c_str(), to.c_str(), settings, text, pairs, why);
      result = text;
    }
    if (outcome != Outcome::Result) {
      std::fprintf(stderr, "vardomex-cli: %s\n", why.c_str());
      status = 1;
    } else if (notation >= 0 && !pairs.empty() &&
               !IsConvertedByCode(KindOfCategory(*index.Catalogue, pairs[0].CategoryIndex))) {
      SignificantLayout(text, notation);
      result = text;
    }
    if (outcome != Outcome::NotRun) {
      std::printf("%s\n", result.c_str());
      for (const UnitPair& pair : formula ? pairs : std::vector<UnitPair>{}) {
        FormulaToText(*index.Catalogue, pair.CategoryIndex, pair.FromPos, pair.ToPos, text);
        std::printf("%s\n", text);
      }
    }
    std::fflush(stdout);
    // Saved after each request, so that Ctrl+C or a closed terminal keeps it.
    if (editor && !history.empty() && AddToHistoryFile(history, unsaved)) unsaved.clear();
  }
  // Ctrl+D leaves the cursor after the prompt: the shell's own starts on a
  // line of its own.
  if (ended) {
    std::putchar('\n');
    std::fflush(stdout);
  }
  return status;
}
