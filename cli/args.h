// SPDX-License-Identifier: MIT
#pragma once
// The command line of vardomex-cli: options and positional arguments into
// one record, and the exit statuses the program ends with.
#include <cstdint>
#include <string>
#include <vector>

// Exit statuses. A catalogue that cannot be read ends with the catalogue's
// own status (2, 3, 100, 106, ...), so usage errors keep clear of them.
constexpr int StatusOk = 0;       // every conversion gave a result
constexpr int StatusNotRun = 1;   // a message in place of a result, or a request not run
constexpr int StatusUsage = 64;   // the command line itself is wrong

// What the program is asked to do; exactly one of these.
enum class CliMode {
  Help,      // --help
  Version,   // --version
  List,      // --list [CATEGORY]
  Names,     // --names
  Describe,  // --describe UNIT
  Table,     // --table START END STEP FROM TO
  All,       // --all VALUE UNIT, or --all "VALUE UNIT"
  Convert,   // VALUE FROM TO, VALUE FROM to TO, VALUE to TO, VALUE TO
  Lines,     // no VALUE: lines from standard input (a prompt on a terminal)
};

struct CliOptions {
  CliMode Mode = CliMode::Lines;
  const char* Category = nullptr;
  int16_t OutputFormat = 0;
  uint8_t Decimals = 9;
  uint8_t Digits = 0;  // --digits N: significant digits in place of decimals; 0 none
  bool Formula = false;
  const char* System = nullptr;  // --system us|imperial|metric, else VARDOMEX_SYSTEM
  const char* ListCategory = nullptr;
  const char* Describe = nullptr;
  const char* Table[3] = {nullptr, nullptr, nullptr};  // START END STEP
  const char* TableFile = nullptr;                      // nullptr: standard output
  std::string CataloguePath;
  std::string InfoPath;
  std::string AliasPath;
  // The request: Value, then From (nullptr when the value carries its own
  // units) and To. In Table mode From and To; in All mode Value and From.
  const char* Value = nullptr;
  const char* From = nullptr;
  const char* To = nullptr;
};

// Fills options from argv[1..argc-1]. On a usage error returns false with
// message saying what is wrong (no "vardomex-cli:" prefix).
bool ParseArguments(int argc, const char* const* argv, CliOptions& options, std::string& message);

// system := the measurement system named text ("us", "imperial", "metric",
// any case; "" or "none" for none); false for any other text.
bool ParseSystem(const char* text, int8_t& system);
