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
#include "catalogue/categorykind.h"
#include "catalogue/dispatch.h"
#include "catalogue/infotext.h"
#include "catalogue/report.h"
#include "cli/args.h"
#include "cli/batch.h"
#include "cli/digits.h"
#include "cli/expression.h"
#include "cli/mixed.h"
#include "cli/names.h"
#include "cli/output.h"
#include "cli/prompt.h"
#include "cli/request.h"
#include "data/shippedaliases.h"
#include "data/shippedcatalogue.h"
#include "numbers/format.h"
#include "numbers/parse.h"
#include "platform/programfiles.h"
#include "table/htmlwriter.h"
#include "table/tablecheck.h"

namespace {

const char UsageText[] =
    "Usage: vardomex-cli [OPTIONS] VALUE FROM TO\n"
    "       vardomex-cli [OPTIONS] VALUE [FROM] to TO\n"
    "       vardomex-cli [OPTIONS] 'VALUE UNIT [VALUE UNIT...]' TO\n"
    "       vardomex-cli [OPTIONS] --all VALUE UNIT\n"
    "       vardomex-cli [OPTIONS] < LINES       (each line VALUE<TAB>FROM<TAB>TO)\n"
    "       vardomex-cli [OPTIONS]               (on a terminal: a prompt)\n"
    "       vardomex-cli --list [CATEGORY]\n"
    "       vardomex-cli --names\n"
    "       vardomex-cli --describe UNIT\n"
    "       vardomex-cli --table START END STEP [-o FILE] FROM TO\n"
    "Converts VALUE from the unit FROM to the unit TO and prints the result as\n"
    "the converter's To field shows it.\n"
    "\n"
    "A unit is named by its catalogue name, a symbol or everyday name (km, lb,\n"
    "degC, feet), its name in any case, its name without the part in\n"
    "parentheses, or the start of its name up to a word (Nautical), never a\n"
    "unit of another quantity. VALUE is read as the converter's From field reads\n"
    "it, small letters as capitals (1e-40, mcmxciv). It may be arithmetic with\n"
    "+ - * / and parentheses (2*3, 1 3/4, 1E30000*10), worked out exactly, or\n"
    "carry its own units, which are converted and added (5 ft 11 in, 5'11\",\n"
    "1 h 30 min, 1.5 km + 200 m). A TO of several units, largest first (\"ft in\",\n"
    "\"h min s\", \"US gal, US fl oz\"), writes whole numbers and the rest in the last.\n"
    "\n"
    "  -c, --category NAME   the category of the units (name or 0-based index)\n"
    "  -f, --format FORMAT   automatic, scientific, decimal or commas\n"
    "  -d, --decimals N      decimal places, 0 to 9 (default 9)\n"
    "      --digits N        N significant digits (1 to 10) in place of -d, in the\n"
    "                        -f notation, without padding zeros (conversions,\n"
    "                        lines, --all and the prompt)\n"
    "      --system SYSTEM   us, imperial or metric: a name several units share\n"
    "                        (gallon, cup, pint, ton, fl oz) means that system's\n"
    "                        (default VARDOMEX_SYSTEM, else none: refused, with\n"
    "                        the names that settle each, such as 'US cup')\n"
    "      --formula         also print the conversion formula\n"
    "      --all             VALUE in every unit of its category, RESULT<TAB>UNIT\n"
    "      --list [CATEGORY] list the categories, or the units of CATEGORY\n"
    "      --names           list every unit name and alias, one a line\n"
    "      --describe UNIT   print the description of UNIT\n"
    "      --table START END STEP\n"
    "                        write an HTML conversion table from FROM to TO\n"
    "  -o, --output FILE     the table's file (default standard output)\n"
    "      --catalogue FILE  the unit catalogue (default vardomex.dat)\n"
    "      --info-file FILE  the unit descriptions (default vardinfo.dat)\n"
    "      --alias-file FILE the unit symbols and names (default vardomex.sym)\n"
    "      --paths           print the data and settings files the programs use\n"
    "  -h, --help            print this help\n"
    "      --version         print the version\n"
    "      --                end of options\n"
    "\n"
    "Examples:\n"
    "  vardomex-cli 1 km mi                  0.621371192\n"
    "  vardomex-cli 100 C F                  212\n"
    "  vardomex-cli 12 ft to m               3.6576\n"
    "  vardomex-cli \"5 ft 11 in\" cm          180.34\n"
    "  vardomex-cli --all 1 mi\n"
    "  printf '1\\tMile\\tMetre\\n' | vardomex-cli\n"
    "\n"
    "Exit status:\n"
    "  0    every conversion gave a result\n"
    "  1    a conversion gave a message in place of a result, or could not be\n"
    "       run, or standard output could not be written\n"
    "  64   usage error (an unknown option, wrong arguments, a VARDOMEX_SYSTEM\n"
    "       that names no system)\n"
    "  A file that cannot be read or written (the catalogue; the descriptions of\n"
    "  --describe; the table's file for -o) ends the program with the window's\n"
    "  message and status: 2 file not found, 3 path not found, 5 access denied,\n"
    "  100 a catalogue limit, 101 disk error, 106 a number that cannot be read,\n"
    "  203 out of memory.\n";

void Say(const std::string& message) { std::fprintf(stderr, "vardomex-cli: %s\n", message.c_str()); }

// The catalogue being loaded, and whether it was looked for in the data
// folders (no --catalogue): what a failed open says after the window's line.
struct CatalogueSearch {
  const char* Path = nullptr;
  bool Searched = false;
};
CatalogueSearch LoadingCatalogue;

// The window's report, byte for byte; then, for a catalogue that could not
// be opened, which file it was and where it was looked for.
void ReportAndExplain(const char* text, const char* caption, uint16_t flags, int16_t status) {
  DefaultReporter(text, caption, flags, status);
  if (!LoadingCatalogue.Path || (status != IoFileNotFound && status != IoPathNotFound && status != IoAccessDenied)) {
    return;
  }
  const char* why = status == IoAccessDenied ? "cannot be read" : "not found";
  if (!LoadingCatalogue.Searched) {
    std::fprintf(stderr, "vardomex-cli: catalogue '%s' %s\n", LoadingCatalogue.Path, why);
    return;
  }
  std::fprintf(stderr, "vardomex-cli: catalogue vardomex.dat %s; looked in:\n", why);
  for (const std::string& folder : DataFolders()) std::fprintf(stderr, "  %s\n", folder.c_str());
}

// The switch has no default, so a compiler that checks enum switches can point out a kind added
// later; until it gets a case here, such a kind is listed as "factor".
const char* KindName(CategoryKind kind) {
  switch (kind) {
    case CategoryKind::Roman: return "roman";
    case CategoryKind::Date: return "date";
    case CategoryKind::Base: return "base";
    case CategoryKind::Temperature: return "temperature";
    case CategoryKind::Factor: break;
  }
  return "factor";
}

// The shortest text of factor that reads back as the same double.
void FactorText(double factor, char* text, size_t size) {
  // Seventeen significant digits are enough for any finite double to read back unchanged, so the
  // last round settles it. 0.1 stops at 15 digits as "0.1"; one third fails at 15 and stops at 16
  // as "0.3333333333333333". The longest such text has 24 characters, so a caller's buffer needs
  // at least 25 bytes.
  for (int digits = 15; digits <= 17; ++digits) {
    std::snprintf(text, size, "%.*g", digits, factor);
    if (std::strtod(text, nullptr) == factor) return;
  }
}

int ListCatalogue(const UnitCatalogue& catalogue, const char* categoryName, OutputBuffer& out) {
  char line[128];
  if (!categoryName) {
    for (int c = 0; c < catalogue.CategoryCount; ++c) {
      std::snprintf(line, sizeof line, "%d\t%s\t%s\n", c, KindName(KindOfCategory(catalogue, c)),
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
    // A reciprocal unit's factor as the catalogue writes it.
    std::snprintf(line, sizeof line, "%d\t%s\t%s%s\t%d\n", u, unit.Name, factor, unit.Reciprocal ? ReciprocalMark : "",
                  unit.InfoNumber);
    out.Write(line);
  }
  return StatusOk;
}

// Prints the description with its CR LF line breaks as plain line feeds.
int DescribeUnit(NameIndex& index, int16_t categoryIndex, const char* name,
                 const std::string& infoPath, OutputBuffer& out) {
  int16_t category = 0;
  int32_t position = 0;
  std::string message;
  // A categoryIndex of -1 searches every category. A name that fits equally well in two of them is
  // refused with a message asking for a category, even if the factors are equal.
  if (!FindUnit(index, categoryIndex, name, category, position, message)) {
    Say(message);
    return StatusNotRun;
  }
  char description[InfoDescriptionSize];
  ReadUnitInfo(infoPath.c_str(), index.Catalogue->Categories[category]->Units[position]->InfoNumber,
               description);
  for (const char* c = description; *c; ++c) {
    // Only a carriage return directly before a line feed is dropped, so "a\r\nb" prints as "a\nb"
    // and a lone one is kept. Reading c[1] stays within the text, since c[0] is not the
    // terminator.
    if (c[0] == '\r' && c[1] == '\n') continue;
    out.Put(*c);
  }
  out.Put('\n');
  return StatusOk;
}

// FindUnitPair, saying why on standard error when it fails.
bool FindPairOrSay(NameIndex& index, int16_t categoryIndex, const char* fromName,
                   const char* toName, UnitPair& pair) {
  std::string message;
  // When both names fit in several plain factor categories with the same two factors, the lookup
  // succeeds with the first of them, because the result is the same in each. pair is set only on
  // success.
  if (FindUnitPair(index, categoryIndex, fromName, toName, pair, message)) return true;
  Say(message);
  return false;
}

// Prints the outcome's text (and formulas) and says on standard error what
// went wrong; the status of the outcome.
int Report(Outcome outcome, const char* text, const std::string& why,
           const std::vector<UnitPair>& pairs, const UnitCatalogue& catalogue, bool formula,
           OutputBuffer& out) {
  // There are three ways out: a result is printed silently; a message in place of a result is
  // printed and also explained on standard error; a conversion that was not run prints nothing on
  // standard output.
  if (outcome != Outcome::Result) Say(why);
  // This return must come before text is used: ConvertOne hands over its buffer uninitialised, and
  // a conversion that was not run need not have filled it.
  if (outcome == Outcome::NotRun) return StatusNotRun;
  out.Write(text);
  out.Put('\n');
  if (formula) {
    // A value made of several quantities can bring several pairs, so the formulas come one to a
    // line below the single result.
    for (const UnitPair& pair : pairs) {
      char formulaText[TextBufferSize];
      FormulaToText(catalogue, pair.CategoryIndex, pair.FromPos, pair.ToPos, formulaText);
      out.Write(formulaText);
      out.Put('\n');
    }
  }
  return outcome == Outcome::Result ? StatusOk : StatusNotRun;
}

// settings with digits significant digits in Scientific Notation, which
// SignificantLayout lays out afterwards; settings itself without digits.
ConvertSettings DigitsSettings(const ConvertSettings& settings, uint8_t digits) {
  if (digits == 0) return settings;
  return ConvertSettings{settings.CategoryIndex, 1, uint8_t(digits - 1)};
}

int ConvertOne(NameIndex& index, const ConvertSettings& settings, const CliOptions& options,
               OutputBuffer& out) {
  char text[TextBufferSize];
  std::string why;
  std::vector<UnitPair> pairs;
  Outcome outcome;
  std::vector<std::string> mixed = MixedUnitNames(index, options.To);
  if (!mixed.empty()) {
    std::string result;
    outcome = ConvertMixed(index, settings, options.Value, options.From, options.To, mixed, result, why);
    return Report(outcome, result.c_str(), why, pairs, *index.Catalogue, false, out);
  }
  ConvertSettings asked = DigitsSettings(settings, options.Digits);
  if (options.From) {
    UnitPair pair{};
    if (!FindPairOrSay(index, settings.CategoryIndex, options.From, options.To, pair)) return StatusNotRun;
    pairs.push_back(pair);
    outcome = ConvertValue(*index.Catalogue, pair, options.Value, asked, text, why);
  } else {
    outcome = ConvertQuantity(index, options.Value, options.To, asked, text, pairs, why);
    // A plain number and one name is most often a request missing its FROM
    // or TO ("12 ft"), rather than a value that forgot its unit.
    ScaledReal number{};
    ExpressionError error{};
    if (outcome == Outcome::NotRun && std::strlen(options.Value) <= MaxValueLength &&
        EvaluateExpression(options.Value, number, error)) {
      why += " (VALUE FROM TO, or a VALUE with its own units and TO)";
    }
  }
  // "km mi": no value was given. Nothing is taken for one, since an empty
  // variable in a script ("$x km mi") must not convert a 1 nobody typed.
  // With a FROM the window's message stays the result, and is explained.
  if (outcome != Outcome::Result && IsUnitName(index, options.Value) &&
      (!options.From || IsUnitName(index, options.From))) {
    std::string missing = std::string("a VALUE is missing: '") + options.Value + "' is a unit";
    if (!options.From) missing += std::string(" (vardomex-cli 1 ") + options.Value + " " + options.To + ")";
    why = options.From ? why + " (" + missing + ")" : missing;
  }
  if (options.Digits && outcome == Outcome::Result && !pairs.empty() &&
      !IsConvertedByCode(KindOfCategory(*index.Catalogue, pairs[0].CategoryIndex))) {
    SignificantLayout(text, settings.OutputFormat);
  }
  return Report(outcome, text, why, pairs, *index.Catalogue, options.Formula, out);
}

int ConvertAll(NameIndex& index, const ConvertSettings& settings, const CliOptions& options,
               OutputBuffer& out) {
  std::string why;
  ConvertSettings asked = DigitsSettings(settings, options.Digits);
  Outcome outcome = ConvertToAll(index, options.Value, options.From, asked, out, why,
                                 options.Digits ? settings.OutputFormat : int16_t(-1));
  if (outcome == Outcome::Result) return StatusOk;
  Say(why);
  return StatusNotRun;
}

// Writes the HTML table of the FROM and TO units with the table dialog's
// checks and messages; the special conversions have no tables.
int WriteTable(NameIndex& index, int16_t categoryIndex, const CliOptions& options) {
  const UnitCatalogue& catalogue = *index.Catalogue;
  UnitPair pair{};
  if (!FindPairOrSay(index, categoryIndex, options.From, options.To, pair)) return StatusNotRun;
  if (IsConvertedByCode(KindOfCategory(catalogue, pair.CategoryIndex))) {
    std::fprintf(stderr, "Error!: Cannot use tables with special conversions\n");
    return StatusNotRun;
  }
  // The three values read as the dialog's fields read what is typed.
  std::string texts[3];
  for (int i = 0; i < 3; ++i) {
    texts[i] = options.Table[i];
    CapitaliseAsTyped(&texts[i][0], texts[i].size());
  }
  TableValues values{};
  int16_t err = 0;
  if (options.TableFile) {
    ValidateTable(texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), options.TableFile, values, err,
                  TableFileOrDevice);
  } else {
    WorkOutTableRows(texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), values, err);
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

int Run(const CliOptions& options, NameIndex& index, OutputBuffer& out) {
  const UnitCatalogue& catalogue = *index.Catalogue;
  int16_t categoryIndex = -1;
  if (options.Category) {
    std::string message;
    if (!FindCategory(catalogue, options.Category, categoryIndex, message)) {
      Say(message);
      return StatusNotRun;
    }
  }
  ConvertSettings settings{categoryIndex, options.OutputFormat, options.Decimals};
  switch (options.Mode) {
    case CliMode::List:
      return ListCatalogue(catalogue, options.ListCategory ? options.ListCategory : options.Category,
                           out);
    case CliMode::Names:
      for (const std::string& name : AllUnitNames(index)) {
        out.Write(name.data(), name.size());
        out.Put('\n');
      }
      return StatusOk;
    case CliMode::Describe:
      return DescribeUnit(index, categoryIndex, options.Describe, options.InfoPath, out);
    case CliMode::Table:
      return WriteTable(index, categoryIndex, options);
    case CliMode::All:
      return ConvertAll(index, settings, options, out);
    case CliMode::Convert:
      return ConvertOne(index, settings, options, out);
    default:
      break;
  }
  ConvertSettings asked = DigitsSettings(settings, options.Digits);
  int16_t notation = options.Digits ? options.OutputFormat : int16_t(-1);
  if (::isatty(STDIN_FILENO)) return RunPrompt(index, asked, settings, options.Formula, notation);
  BatchSettings batch{categoryIndex, asked.OutputFormat, asked.Decimals, options.Formula};
  batch.Notation = notation;
  batch.MixedFormat = settings.OutputFormat;
  batch.MixedDecimals = settings.Decimals;
  return RunBatch(index, batch, STDIN_FILENO, out);
}

// Flushes out; a failed write is reported and makes the status 1.
int Finish(OutputBuffer& out, int status) {
  // The flush comes before the check because the last buffered bytes may be the ones that fail to
  // be written. A failure replaces whatever status the run had, so a script does not take cut-off
  // output for a complete one.
  out.Flush();
  if (!out.Failed()) return status;
  std::fprintf(stderr, "vardomex-cli: cannot write standard output: %s\n",
               std::strerror(out.FailureErrno()));
  return StatusNotRun;
}

}  // namespace

int main(int argc, char** argv) {
  CliOptions options;
  std::string message;
  static OutputBuffer out(STDOUT_FILENO);
  // The files both programs use, for finding out where an install keeps them.
  if (argc == 2 && std::strcmp(argv[1], "--paths") == 0) {
    out.Write(ProgramFilesReport().c_str());
    return Finish(out, StatusOk);
  }
  if (!ParseArguments(argc, argv, options, message)) {
    std::fprintf(stderr, "vardomex-cli: %s\nTry 'vardomex-cli --help'.\n", message.c_str());
    return StatusUsage;
  }
  // The system preference: the option, else the environment, never the
  // locale (many keep en_US whatever their gallon).
  int8_t system = SystemNone;
  const char* systemText = options.System ? options.System : std::getenv("VARDOMEX_SYSTEM");
  if (systemText && !ParseSystem(systemText, system)) {
    std::fprintf(stderr, "vardomex-cli: VARDOMEX_SYSTEM '%s' is not us, imperial or metric\n", systemText);
    return StatusUsage;
  }
  if (options.Mode == CliMode::Help) {
    out.Write(UsageText);
    return Finish(out, StatusOk);
  }
  if (options.Mode == CliMode::Version) {
    out.Write("vardomex-cli " VARDOMEX_VERSION "\n");
    return Finish(out, StatusOk);
  }
  // The data files, found as the window program finds them; the
  // descriptions only for the one mode that shows them.
  LoadingCatalogue.Searched = options.CataloguePath.empty();
  if (LoadingCatalogue.Searched) FindDataFile("vardomex.dat", options.CataloguePath);
  if (options.InfoPath.empty() && options.Mode == CliMode::Describe) FindDataFile("vardinfo.dat", options.InfoPath);

  static UnitCatalogue catalogue{};
  // The shipped catalogue is built in: a file that is still exactly it is
  // compared, not scanned; any other is scanned as ever.
  LoadingCatalogue.Path = options.CataloguePath.c_str();
  SetReporter(ReportAndExplain);
  LoadCatalogue(options.CataloguePath.c_str(), catalogue, &ShippedCatalogue);
  LoadingCatalogue.Path = nullptr;
  int status = StatusOk;
  {
    NameIndex index;
    // Only lines of requests look up names often enough to pay for hashing
    // them all.
    BuildNameIndex(catalogue, options.AliasPath, index, options.Mode == CliMode::Lines);
    index.BuiltInAliases = &ShippedAliases;  // the shipped alias file's lines, sorted
    index.System = system;
    index.LocateAliases = [] {
      std::string path;
      FindDataFile("vardomex.sym", path);
      return path;
    };
    status = Finish(out, Run(options, index, out));
  }
  FreeCatalogue(catalogue);
  return status;
}
