// SPDX-License-Identifier: MIT
// vardomex-cli: the converter's conversions for scripts and terminals.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <strings.h>
#include <unistd.h>

#include "catalogue/catalogue.h"
#include "catalogue/dispatch.h"
#include "catalogue/infotext.h"
#include "cli/batch.h"
#include "cli/names.h"
#include "cli/output.h"
#include "numbers/format.h"
#include "numbers/parse.h"
#include "platform/programfiles.h"
#include "table/htmlwriter.h"
#include "table/tablecheck.h"

namespace {

constexpr int StatusOk = 0;
constexpr int StatusNotRun = 1;
constexpr int StatusUsage = 2;

const char UsageText[] =
    "Usage: vardomex-cli [OPTIONS] VALUE FROM TO\n"
    "       vardomex-cli [OPTIONS] < LINES       (each line VALUE<TAB>FROM<TAB>TO)\n"
    "       vardomex-cli --list [CATEGORY]\n"
    "       vardomex-cli --describe UNIT\n"
    "       vardomex-cli --table START END STEP [-o FILE] FROM TO\n"
    "Converts VALUE from the unit FROM to the unit TO and prints the result as\n"
    "the converter's To field shows it.\n"
    "\n"
    "  -c, --category NAME   the category of the units (name or 0-based index)\n"
    "  -f, --format FORMAT   automatic, scientific, decimal or commas\n"
    "  -d, --decimals N      decimal places, 0 to 9 (default 9)\n"
    "      --formula         also print the conversion formula\n"
    "      --list [CATEGORY] list the categories, or the units of CATEGORY\n"
    "      --describe UNIT   print the description of UNIT\n"
    "      --table START END STEP\n"
    "                        write an HTML conversion table from FROM to TO\n"
    "  -o, --output FILE     the table's file (default standard output)\n"
    "      --catalogue FILE  the unit catalogue (default vardomex.dat beside the program)\n"
    "      --info-file FILE  the unit descriptions (default vardinfo.dat beside the program)\n"
    "  -h, --help            print this help\n"
    "      --                end of options\n"
    "\n"
    "Exit status: 0 success, 1 a conversion could not be run, 2 usage error;\n"
    "errors reading the catalogue end with the catalogue's status.\n";

struct CliOptions {
  const char* Category = nullptr;
  int16_t OutputFormat = FormatAutomatic;
  uint8_t Decimals = 9;
  bool Formula = false;
  bool List = false;
  const char* ListCategory = nullptr;
  const char* Describe = nullptr;
  bool Help = false;
  const char* Table[3] = {nullptr, nullptr, nullptr};  // START END STEP
  const char* TableFile = nullptr;                      // nullptr: standard output
  std::string CataloguePath;
  std::string InfoPath;
  std::vector<const char*> Values;  // VALUE FROM TO, or none for batch
};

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

// Decimal places as the Options dialog reads them: the integer reader, 0..9.
bool ParseDecimals(const char* text, uint8_t& decimals) {
  int32_t value = 0;
  int16_t err = 0;
  ReadInteger(text, value, err);
  if (err != 0 || value < 0 || value > 9) return false;
  decimals = static_cast<uint8_t>(value);
  return true;
}

// An argument that starts with "-" and a digit or a point is a value.
bool IsOption(const char* arg) {
  if (arg[0] != '-' || arg[1] == '\0') return false;
  return !((arg[1] >= '0' && arg[1] <= '9') || arg[1] == '.');
}

// Matches "--name", "--name=VALUE" and, for a short form, "-x" and "-xVALUE".
// inlineValue is the attached value or nullptr.
bool OptionIs(const char* arg, const char* longName, char shortName, const char*& inlineValue) {
  inlineValue = nullptr;
  size_t n = std::strlen(longName);
  if (std::strncmp(arg, "--", 2) == 0 && std::strncmp(arg + 2, longName, n) == 0) {
    if (arg[2 + n] == '\0') return true;
    if (arg[2 + n] == '=') {
      inlineValue = arg + 3 + n;
      return true;
    }
    return false;
  }
  if (shortName && arg[0] == '-' && arg[1] == shortName) {
    if (arg[2] != '\0') inlineValue = arg + 2;
    return true;
  }
  return false;
}

// Fills options from the arguments; false with message on a usage error.
bool ParseOptions(int argc, char** argv, CliOptions& options, std::string& message) {
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (optionsEnded || !IsOption(arg)) {
      options.Values.push_back(arg);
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
      if (i + 1 < argc) return argv[++i];
      message = std::string("option '") + name + "' needs an argument";
      return nullptr;
    };
    if (OptionIs(arg, "help", 'h', value) && !value) {
      options.Help = true;
    } else if (OptionIs(arg, "formula", 0, value) && !value) {
      options.Formula = true;
    } else if (OptionIs(arg, "list", 0, value)) {
      options.List = true;
      if (value) {
        options.ListCategory = value;
      } else if (i + 1 < argc && !IsOption(argv[i + 1])) {
        options.ListCategory = argv[++i];
      }
    } else if (OptionIs(arg, "category", 'c', value)) {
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
      if (!ParseDecimals(text, options.Decimals)) {
        message = "Decimal digits must be between 0 and 9 inclusive.";
        return false;
      }
    } else if (OptionIs(arg, "describe", 0, value)) {
      if (!(options.Describe = argument("--describe"))) return false;
    } else if (OptionIs(arg, "table", 0, value) && !value) {
      if (i + 3 >= argc) {
        message = "option '--table' needs START END STEP";
        return false;
      }
      for (const char*& text : options.Table) text = argv[++i];
    } else if (OptionIs(arg, "output", 'o', value)) {
      if (!(options.TableFile = argument("--output"))) return false;
    } else if (OptionIs(arg, "catalogue", 0, value)) {
      const char* text = argument("--catalogue");
      if (!text) return false;
      options.CataloguePath = text;
    } else if (OptionIs(arg, "info-file", 0, value)) {
      const char* text = argument("--info-file");
      if (!text) return false;
      options.InfoPath = text;
    } else {
      message = std::string("unknown option '") + arg + "'";
      return false;
    }
  }
  size_t count = options.Values.size();
  int modes = options.List + (options.Describe != nullptr) + (options.Table[0] != nullptr);
  if (modes > 1) {
    message = "--list, --describe and --table cannot be combined";
    return false;
  }
  if (options.TableFile && !options.Table[0]) {
    message = "--output needs --table";
    return false;
  }
  if (options.Table[0]) {
    if (count != 2) message = "--table needs FROM TO";
    return count == 2;
  }
  if (modes != 0 && count != 0) {
    message = "--list and --describe take no VALUE FROM TO";
    return false;
  }
  if (count != 0 && count != 3) {
    message = "expected VALUE FROM TO (or none, to read lines from standard input)";
    return false;
  }
  return true;
}

const char* CategoryKind(const UnitCatalogue& catalogue, int c) {
  if (c == catalogue.RomanCategory) return "roman";
  if (c == catalogue.DateCategory) return "date";
  if (c == catalogue.BaseCategory) return "base";
  if (c == catalogue.TemperatureCategory) return "temperature";
  return "factor";
}

// The shortest text of factor that reads back as the same double.
void FactorText(double factor, char* text, size_t size) {
  for (int digits = 15; digits <= 17; ++digits) {
    std::snprintf(text, size, "%.*g", digits, factor);
    if (std::strtod(text, nullptr) == factor) return;
  }
}

int ListCatalogue(const UnitCatalogue& catalogue, const char* categoryName, OutputBuffer& out) {
  char line[128];
  if (!categoryName) {
    for (int c = 0; c < catalogue.CategoryCount; ++c) {
      std::snprintf(line, sizeof line, "%d\t%s\t%s\n", c, CategoryKind(catalogue, c),
                    catalogue.Categories[c]->Name);
      out.Write(line);
    }
    return StatusOk;
  }
  int16_t index = 0;
  std::string message;
  if (!FindCategory(catalogue, categoryName, index, message)) {
    std::fprintf(stderr, "vardomex-cli: %s\n", message.c_str());
    return StatusNotRun;
  }
  const CategoryRecord& category = *catalogue.Categories[index];
  for (int u = 0; u < category.UnitCount; ++u) {
    const UnitRecord& unit = *category.Units[u];
    char factor[40];
    FactorText(unit.Factor, factor, sizeof factor);
    std::snprintf(line, sizeof line, "%d\t%s\t%s\t%d\n", u, unit.Name, factor, unit.InfoNumber);
    out.Write(line);
  }
  return StatusOk;
}

// Prints the description with its CR LF line breaks as plain line feeds.
int DescribeUnit(const UnitCatalogue& catalogue, int16_t categoryIndex, const char* name,
                 const std::string& infoPath, OutputBuffer& out) {
  int16_t category = 0;
  int32_t position = 0;
  std::string message;
  if (!FindUnit(catalogue, categoryIndex, name, category, position, message)) {
    std::fprintf(stderr, "vardomex-cli: %s\n", message.c_str());
    return StatusNotRun;
  }
  char description[InfoDescriptionSize];
  ReadUnitInfo(infoPath.c_str(), catalogue.Categories[category]->Units[position]->InfoNumber,
               description);
  for (const char* c = description; *c; ++c) {
    if (c[0] == '\r' && c[1] == '\n') continue;
    out.Put(*c);
  }
  out.Put('\n');
  return StatusOk;
}

// FindUnitPair, saying why on standard error when it fails.
bool FindPairOrSay(const UnitCatalogue& catalogue, int16_t categoryIndex, const char* fromName,
                   const char* toName, UnitPair& pair) {
  std::string message;
  if (FindUnitPair(catalogue, categoryIndex, fromName, toName, pair, message)) return true;
  std::fprintf(stderr, "vardomex-cli: %s\n", message.c_str());
  return false;
}

int ConvertOne(const UnitCatalogue& catalogue, int16_t categoryIndex, const CliOptions& options,
               OutputBuffer& out) {
  UnitPair pair{};
  if (!FindPairOrSay(catalogue, categoryIndex, options.Values[1], options.Values[2], pair)) return StatusNotRun;
  char text[DispatchTextSize];
  ConvertToText(catalogue, pair.CategoryIndex, pair.FromPos, pair.ToPos, options.Values[0],
                options.OutputFormat, options.Decimals, text);
  out.Write(text);
  out.Put('\n');
  if (options.Formula) {
    FormulaToText(catalogue, pair.CategoryIndex, pair.FromPos, pair.ToPos, text);
    out.Write(text);
    out.Put('\n');
  }
  return StatusOk;
}

// Writes the HTML table of the FROM and TO units with the table dialog's
// checks and messages; the special conversions have no tables.
int WriteTable(const UnitCatalogue& catalogue, int16_t categoryIndex, const CliOptions& options) {
  UnitPair pair{};
  if (!FindPairOrSay(catalogue, categoryIndex, options.Values[0], options.Values[1], pair)) return StatusNotRun;
  if (pair.CategoryIndex == catalogue.RomanCategory || pair.CategoryIndex == catalogue.DateCategory ||
      pair.CategoryIndex == catalogue.BaseCategory) {
    std::fprintf(stderr, "Error!: Cannot use tables with special conversions\n");
    return StatusNotRun;
  }
  TableValues values{};
  int16_t err = 0;
  if (options.TableFile) {
    ValidateTable(options.Table[0], options.Table[1], options.Table[2], options.TableFile, values,
                  err, TableFileOrDevice);
  } else {
    WorkOutTableRows(options.Table[0], options.Table[1], options.Table[2], values, err);
  }
  if (err != 0) {
    std::fprintf(stderr, "%s: %s\n", TableErrorCaption(err), TableErrorText(err));
    return StatusNotRun;
  }
  TableRequest request{&catalogue, pair.CategoryIndex, pair.FromPos, pair.ToPos,
                       options.OutputFormat, options.Decimals};
  if (options.TableFile) {
    WriteHtmlTable(options.TableFile, values.Start, values.Step, values.RowCount, request, TableFileOrDevice);
  } else {
    WriteHtmlTableTo(stdout, values.Start, values.Step, values.RowCount, request);
    std::fflush(stdout);
  }
  return StatusOk;
}

int Run(const CliOptions& options, const UnitCatalogue& catalogue, OutputBuffer& out) {
  int16_t categoryIndex = -1;
  if (options.Category) {
    std::string message;
    if (!FindCategory(catalogue, options.Category, categoryIndex, message)) {
      std::fprintf(stderr, "vardomex-cli: %s\n", message.c_str());
      return StatusNotRun;
    }
  }
  if (options.List) {
    return ListCatalogue(catalogue, options.ListCategory ? options.ListCategory : options.Category,
                         out);
  }
  if (options.Describe) {
    return DescribeUnit(catalogue, categoryIndex, options.Describe, options.InfoPath, out);
  }
  if (options.Table[0]) return WriteTable(catalogue, categoryIndex, options);
  if (options.Values.empty()) {
    BatchSettings settings{categoryIndex, options.OutputFormat, options.Decimals, options.Formula};
    return RunBatch(catalogue, settings, STDIN_FILENO, out);
  }
  return ConvertOne(catalogue, categoryIndex, options, out);
}

}  // namespace

int main(int argc, char** argv) {
  CliOptions options;
  std::string message;
  if (!ParseOptions(argc, argv, options, message)) {
    std::fprintf(stderr, "vardomex-cli: %s\nTry 'vardomex-cli --help'.\n", message.c_str());
    return StatusUsage;
  }
  if (options.Help) {
    std::fputs(UsageText, stdout);
    return StatusOk;
  }
  // The data files beside the program, found as the window program finds them.
  if (options.CataloguePath.empty()) FindDataFile("vardomex.dat", options.CataloguePath);
  if (options.InfoPath.empty()) FindDataFile("vardinfo.dat", options.InfoPath);

  static UnitCatalogue catalogue{};
  LoadCatalogue(options.CataloguePath.c_str(), catalogue);
  int status = StatusOk;
  {
    static OutputBuffer out(STDOUT_FILENO);
    status = Run(options, catalogue, out);
    out.Flush();
    if (out.Failed()) {
      std::fprintf(stderr, "vardomex-cli: cannot write standard output: %s\n",
                   std::strerror(out.FailureErrno()));
      status = StatusNotRun;
    }
  }
  FreeCatalogue(catalogue);
  return status;
}
