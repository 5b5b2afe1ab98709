// SPDX-License-Identifier: MIT
#include "cli/args.h"

#include <cstdlib>
#include <cstring>

#include <strings.h>

#include "numbers/decimalplaces.h"
#include "numbers/parse.h"

namespace {

// The position in Names is the format number, so the order of the names matters. "Decimal" and "2"
// both give 2, while "02" and "4" match nothing and leave format as it was.
bool ParseFormat(const char* text, int16_t& format) {
  static const char* const Names[] = {"automatic", "scientific", "decimal", "commas"};
  for (int16_t i = 0; i < 4; ++i) {
    if (strcasecmp(text, Names[i]) == 0 || (text[0] == '0' + i && text[1] == '\0')) {
      format = i;
      return true;
    }
  }
  return false;
}

// An argument that starts with "-" and a digit, a point or an opening
// parenthesis is a value (a negative number or expression).
bool IsOption(const char* arg) {
  // A lone "-" has no option letter and counts as a positional argument.
  if (arg[0] != '-' || arg[1] == '\0') return false;
  return !((arg[1] >= '0' && arg[1] <= '9') || arg[1] == '.' || arg[1] == '(');
}

// Matches "--name", "--name=VALUE" and, for a short form, "-x" and "-xVALUE".
// inlineValue is the attached value or nullptr.
bool OptionIs(const char* arg, const char* longName, char shortName, const char*& inlineValue) {
  // Cleared on every try, so a value found by one failed match cannot leak into the next option
  // tested.
  inlineValue = nullptr;
  size_t n = std::strlen(longName);
  // This matches only a prefix; the character after the name decides. "--format" and "--format=2"
  // match, "--formats" does not.
  if (std::strncmp(arg, "--", 2) == 0 && std::strncmp(arg + 2, longName, n) == 0) {
    if (arg[2 + n] == '\0') return true;
    if (arg[2 + n] == '=') {
      // Skips the two dashes, the name and the "=". "--output=" therefore gives an empty text, not
      // nullptr, and counts as an attached value.
      inlineValue = arg + 3 + n;
      return true;
    }
    return false;
  }
  // A shortName of 0 means the option has no short form. For "-d3" the attached value is "3".
  if (shortName && arg[0] == '-' && arg[1] == shortName) {
    if (arg[2] != '\0') inlineValue = arg + 2;
    return true;
  }
  return false;
}

// Sets the request from the positional arguments of a conversion.
bool TakeRequest(const std::vector<const char*>& values, CliOptions& options, std::string& message) {
  size_t count = values.size();
  auto isTo = [](const char* word) { return std::strcmp(word, "to") == 0; };
  // Tested first, since "5 m to" would otherwise pass as three plain arguments with "to" as the
  // target unit. The word is matched in lower case only.
  if (count > 1 && isTo(values[count - 1])) {
    message = "expected a unit after 'to'";
    return false;
  }
  // From stays nullptr here and in the next case, because the value carries its own units, as in
  // "5m" ft or "5m" to ft.
  if (count == 2 && !isTo(values[1])) {
    options.Value = values[0];
    options.To = values[1];
  } else if (count == 3 && isTo(values[1])) {
    options.Value = values[0];
    options.To = values[2];
  } else if (count == 3) {
    options.Value = values[0];
    options.From = values[1];
    options.To = values[2];
  } else if (count == 4 && isTo(values[2])) {
    options.Value = values[0];
    options.From = values[1];
    options.To = values[3];
  } else {
    message = "expected VALUE FROM TO, VALUE [FROM] to TO, or none to read lines from standard input";
    return false;
  }
  return true;
}

}  // namespace

// Works in two passes: the loop stores option values and gathers positional arguments, then the
// code after it picks the mode and gives those arguments their roles. Options may thus stand
// before, between or after the values. The char pointers kept in options point into argv, which
// must outlive them. On failure options may be partly filled.
bool ParseArguments(int argc, const char* const* argv, CliOptions& options, std::string& message) {
  bool optionsEnded = false;
  bool help = false, version = false, list = false, all = false, names = false;
  std::vector<const char*> values;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (optionsEnded || !IsOption(arg)) {
      values.push_back(arg);
      continue;
    }
    if (std::strcmp(arg, "--") == 0) {
      optionsEnded = true;
      continue;
    }
    const char* value = nullptr;
    // Takes the option's argument, attached or the next one.
    auto argument = [&](const char* name) -> const char* {
      if (value) return value;
      // Advancing i makes the loop pass over the argument just taken. It is taken whatever it
      // looks like, so "--decimals -f" hands "-f" to the decimals reader.
      if (i + 1 < argc) return argv[++i];
      message = std::string("option '") + name + "' needs an argument";
      return nullptr;
    };
    // Takes a path option's argument into target.
    auto path = [&](const char* name, std::string& target) {
      const char* text = argument(name);
      if (text) target = text;
      return text != nullptr;
    };
    // The !value test makes a switch with something attached, such as "--help=x" or "-hx", fall
    // through to the unknown option message.
    if (OptionIs(arg, "help", 'h', value) && !value) {
      help = true;
    } else if (OptionIs(arg, "version", 0, value) && !value) {
      version = true;
    } else if (OptionIs(arg, "formula", 0, value) && !value) {
      options.Formula = true;
    } else if (OptionIs(arg, "all", 0, value) && !value) {
      all = true;
    } else if (OptionIs(arg, "names", 0, value) && !value) {
      names = true;
    } else if (OptionIs(arg, "list", 0, value)) {
      list = true;
      if (value) {
        options.ListCategory = value;
      } else if (i + 1 < argc && !IsOption(argv[i + 1])) {
        options.ListCategory = argv[++i];
      }
    } else if (OptionIs(arg, "category", 'c', value)) {
      // A nullptr from argument has already set message, so returning false is enough.
      if (!(options.Category = argument("--category"))) return false;
    } else if (OptionIs(arg, "format", 'f', value)) {
      const char* text = argument("--format");
      if (!text) return false;
      if (!ParseFormat(text, options.OutputFormat)) {
        message = std::string("unknown format '") + text +
                  "' (automatic, scientific, decimal or commas)";
        return false;
      }
    } else if (OptionIs(arg, "decimals", 'd', value)) {
      const char* text = argument("--decimals");
      if (!text) return false;
      if (!ReadDecimalPlaces(text, options.Decimals)) {
        message = DecimalPlacesRangeText;
        return false;
      }
    } else if (OptionIs(arg, "digits", 0, value)) {
      const char* text = argument("--digits");
      if (!text) return false;
      char* end = nullptr;
      long digits = std::strtol(text, &end, 10);
      // end == text catches text without digits and *end catches trailing characters, as in "5x".
      // A number too large for long is clamped by strtol and fails the range test. The limits also
      // make the cast to uint8_t exact.
      if (end == text || *end != '\0' || digits < 1 || digits > 10) {
        message = "--digits takes 1 to 10";
        return false;
      }
      options.Digits = uint8_t(digits);
    } else if (OptionIs(arg, "system", 0, value)) {
      if (!(options.System = argument("--system"))) return false;
      int8_t system = 0;
      // The parsed number is dropped: this call only rejects a bad name early, and options keeps
      // the text.
      if (!ParseSystem(options.System, system)) {
        message = std::string("unknown system '") + options.System + "' (us, imperial or metric)";
        return false;
      }
    } else if (OptionIs(arg, "describe", 0, value)) {
      if (!(options.Describe = argument("--describe"))) return false;
    } else if (OptionIs(arg, "table", 0, value) && !value) {
      // The last of the three arguments is argv[i + 3], so i + 3 must be below argc: with i = 1,
      // argc must be at least 5. They are taken as they stand, so a negative START works.
      if (i + 3 >= argc) {
        message = "option '--table' needs START END STEP";
        return false;
      }
      for (const char*& text : options.Table) text = argv[++i];
    } else if (OptionIs(arg, "output", 'o', value)) {
      if (!(options.TableFile = argument("--output"))) return false;
    } else if (OptionIs(arg, "catalogue", 0, value)) {
      if (!path("--catalogue", options.CataloguePath)) return false;
    } else if (OptionIs(arg, "info-file", 0, value)) {
      if (!path("--info-file", options.InfoPath)) return false;
    } else if (OptionIs(arg, "alias-file", 0, value)) {
      if (!path("--alias-file", options.AliasPath)) return false;
    } else {
      message = std::string("unknown option '") + arg + "'";
      return false;
    }
  }
  // Help and version answer whatever else the line holds.
  if (help || version) {
    options.Mode = help ? CliMode::Help : CliMode::Version;
    return true;
  }
  size_t count = values.size();
  // Each term adds 0 or 1, so repeating one option does not count as combining.
  int modes = list + names + (options.Describe != nullptr) + (options.Table[0] != nullptr) + all;
  if (modes > 1) {
    message = "--list, --names, --describe, --table and --all cannot be combined";
    return false;
  }
  if (options.TableFile && !options.Table[0]) {
    message = "--output needs --table";
    return false;
  }
  // Settled before the check on leftover arguments below, because a table takes its two units from
  // them.
  if (options.Table[0]) {
    options.Mode = CliMode::Table;
    if (count != 2) {
      message = "--table needs FROM TO";
      return false;
    }
    options.From = values[0];
    options.To = values[1];
    return true;
  }
  if ((list || names || options.Describe) && count != 0) {
    message = "--list, --names and --describe take no VALUE FROM TO";
    return false;
  }
  if (names) {
    options.Mode = CliMode::Names;
    return true;
  }
  if (list) {
    options.Mode = CliMode::List;
    return true;
  }
  if (options.Describe) {
    options.Mode = CliMode::Describe;
    return true;
  }
  if (all) {
    options.Mode = CliMode::All;
    if (count < 1 || count > 2) {
      message = "--all needs VALUE UNIT";
      return false;
    }
    options.Value = values[0];
    // With one argument the value holds its own unit and From stays nullptr.
    if (count == 2) options.From = values[1];
    return true;
  }
  // Options alone do not prevent this mode; it depends on having no positional argument and no
  // other mode.
  if (count == 0) {
    options.Mode = CliMode::Lines;
    return true;
  }
  options.Mode = CliMode::Convert;
  return TakeRequest(values, options, message);
}

// The position in Names is the system number: us 1, imperial 2, metric 3. text must not be
// nullptr.
bool ParseSystem(const char* text, int8_t& system) {
  static const char* const Names[] = {"none", "us", "imperial", "metric"};
  for (int8_t i = 0; i < 4; ++i) {
    if (strcasecmp(text, Names[i]) == 0) {
      system = i;
      return true;
    }
  }
  // An unknown name also sets system to 0, so the return value is what tells it from "none".
  system = 0;
  return text[0] == '\0';
}
