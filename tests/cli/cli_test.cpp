// SPDX-License-Identifier: MIT
// End-to-end runs of the real vardomex-cli on fixture data files.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "numbers/parse.h"
#include "table/htmlwriter.h"

namespace {

// Runs the built program as a child process on small data files and checks its exit status,
// standard output and standard error. SetUpTestSuite writes the fixtures into one folder, Run
// passes input and output through files there, and TearDownTestSuite removes it. Each Run
// overwrites the files in, out and err, so its results are read back before the next one starts.
// Expected numbers follow from the factors in the fixture: a conversion divides by the source
// factor and multiplies by the target factor, so 1 Kilometre is 1 / 0.001 * 1 = 1000 Metre.
const char FixtureCatalogue[] =
    "* fixture\r\n"
    "CLength\\\r\n"
    " Metre\\ 1 1\r\n"
    " Kilometre\\ 0.001 2\r\n"
    " Foot\\ 3.2808398950131234 3\r\n"
    "CRace\\\r\n"
    " Metre\\ 1 4\r\n"
    " Kilometre\\ 0.001 5\r\n"
    "CMass\\\r\n"
    " Gram\\ 1 6\r\n"
    " GRAM\\ 1 7\r\n"
    " Kilogram\\ 0.001 8\r\n"
    "TTemperature\\\r\n"
    " Celsius\\ 1 9\r\n Fahrenheit\\ 1 10\r\n Kelvin\\ 1 11\r\n Rankine\\ 1 12\r\n"
    "RRoman\\\r\n Arabic\\ 1 13\r\n Roman\\ 1 14\r\n"
    "DDates\\\r\n Gregorian\\ 1 15\r\n Julian\\ 1 16\r\n"
    "BBases\\\r\n Base 2\\ 1 17\r\n Base 3\\ 1 18\r\n Base 4\\ 1 19\r\n"
    "Z\r\n";

// Alias, category and unit, separated by tabs. Naming the category is what lets "--all 2 km" work,
// while the full name Kilometre is in both Length and Race and needs -c.
const char FixtureAliases[] =
    "# fixture\n"
    "m\tLength\tMetre\n"
    "km\tLength\tKilometre\n"
    "ft\tLength\tFoot\n"
    "C\tTemperature\tCelsius\n"
    "F\tTemperature\tFahrenheit\n"
    "kg\tMass\tKilogram\n";

// The header _2 carries the info number of Length's Kilometre. A backslash and n at the end of a
// line gives a line break in the description; a line without it is followed by a space, as
// ListAndDescribe expects.
const char FixtureInfo[] = "_2\r\n.A thousand metres.\\n\r\n.Second line.\r\n";

struct RunResult {
  // The exit status, or -1 when the command did not exit normally.
  int Status;
  std::string Out, Err;
};

std::string ReadAll(const std::string& path) {
  // Binary mode keeps CR LF as it stands, so outputs can be compared byte for byte. A file that
  // cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are in the file before a
  // program is started on it.
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Quote(const std::string& arg) {
  std::string quoted = "'";
  // A single quote cannot stand inside single quotes, so it closes the quoting, adds an escaped
  // quote and opens it again: 5' becomes '5'\'''.
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

class Cli : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // One folder per process: ctest may run the cases side by side.
    Dir = testing::TempDir() + "vardomex_cli_test_" + std::to_string(getpid()) + "/";
    std::system(("mkdir -p " + Quote(Dir)).c_str());
    WriteAll(Dir + "units.dat", FixtureCatalogue);
    WriteAll(Dir + "info.dat", FixtureInfo);
    WriteAll(Dir + "units.sym", FixtureAliases);
  }
  static void TearDownTestSuite() { std::system(("rm -rf " + Quote(Dir)).c_str()); }

  // Runs the program with args (each quoted) and input on standard input;
  // the fixture catalogue comes first unless args name another.
  RunResult Run(std::vector<std::string> args, const std::string& input = "",
                bool fixture = true) {
    // Written even when the input is empty, so the program meets an end of file instead of waiting
    // on the test's own standard input.
    WriteAll(Dir + "in", input);
    std::string command = Quote(std::string(VARDOMEX_BIN_DIR) + "/vardomex-cli");
    if (fixture) {
      // The fixture options stand before the test's own arguments, so a later "--" among those
      // does not turn them into plain values.
      command += " --catalogue " + Quote(Dir + "units.dat") + " --info-file " +
                 Quote(Dir + "info.dat") + " --alias-file " + Quote(Dir + "units.sym");
    }
    // Quoting each argument keeps spaces, parentheses and $ away from the shell, so "1 km 500 m"
    // arrives as one argument.
    for (const std::string& arg : args) command += " " + Quote(arg);
    command += " < " + Quote(Dir + "in") + " > " + Quote(Dir + "out") + " 2> " + Quote(Dir + "err");
    int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadAll(Dir + "out"), ReadAll(Dir + "err")};
  }

  // One request: the arguments, the status, the whole standard output and
  // a part of standard error.
  struct Row {
    std::vector<std::string> Args;
    int Status;
    const char* Out;
    const char* Err;
  };
  void CheckRows(const std::vector<Row>& rows, bool fixture = true) {
    for (const Row& row : rows) {
      RunResult r = Run(row.Args, "", fixture);
      std::string request;
      for (const std::string& arg : row.Args) request += arg + " ";
      EXPECT_EQ(r.Status, row.Status) << request << ": " << r.Err;
      EXPECT_EQ(r.Out, row.Out) << request;
      EXPECT_NE(r.Err.find(row.Err), std::string::npos) << request << ": " << r.Err;
    }
  }

  // Static because the suite set-up is static and runs once, before the first test object exists.
  static std::string Dir;
};
std::string Cli::Dir;

TEST_F(Cli, EachKindOfCategory) {
  struct Row {
    std::vector<std::string> Args;
    const char* Out;
    int Status;  // 1 for a message in place of a result
  } rows[] = {
      {{"2.5", "Kilometre", "Foot", "-c", "Length", "-f", "decimal", "-d", "1"}, "8202.1\n", 0},
      {{"1", "Metre", "Kilometre", "-c", "1", "--formula"}, "0.001\nMetre * 0.001 = Kilometre\n", 0},
      {{"-f", "scientific", "-d", "2", "-5", "Metre", "Foot", "-c", "Length"}, "-1.64E1\n", 0},
      {{"x", "Metre", "Foot", "-c", "Length"}, "Invalid expression entered (1).\n", 1},
      {{"", "Metre", "Foot", "-c", "Length"}, "\n", 0},
      {{"-f", "decimal", "-d", "2", "100", "Celsius", "Fahrenheit", "--formula"},
       "212.00\nDegrees Celsius * 1.8 + 32 = Degrees Fahrenheit\n", 0},
      {{"1994", "Arabic", "Roman", "--formula"}, "MCMXCIV\nN/A\n", 0},
      {{"mcmxciv", "Roman", "Arabic"}, "1994\n", 0},  // upper-cased, as the window's field does
      {{"1582-10-4", "Julian", "Gregorian"}, "Out of range [1582-10-5 to 9998-12-31]\n", 1},
      {{"1582-10-5", "Julian", "Gregorian"}, "1582-10-15\n", 0},
      {{"--", "-101", "Base 2", "Base 4"}, "Invalid digits\n", 1},
      {{"1011", "Base 2", "Base 4"}, "23\n", 0},
      {{"1E32760", "Kilometre", "Metre", "-c", "Length"}, "Intermediate value out of range (2).\n", 1},
  };
  for (const Row& row : rows) {
    RunResult r = Run(row.Args);
    EXPECT_EQ(r.Out, row.Out) << row.Args[0] << " " << row.Args[1] << " " << row.Args[2];
    EXPECT_EQ(r.Status, row.Status) << row.Args[0] << ": " << r.Err;
    // A message on standard output is said on standard error too.
    EXPECT_EQ(r.Err.empty(), row.Status == 0) << row.Args[0] << ": " << r.Err;
  }
}

// Every message the conversions can write in place of a result is told
// from a result: printed as the To field shows it, said on standard error,
// status 1; in batch mode too.
TEST_F(Cli, EveryMessageOfTheConversionsIsAMessage) {
  struct Row {
    const char* Value;
    const char* From;
    const char* To;
    const char* Message;
  } rows[] = {
      {"x", "Arabic", "Arabic", "Invalid Arabic number"},
      {"x", "Arabic", "Roman", "Invalid digits"},
      {"12345", "Arabic", "Roman", "Number greater than 9999."},
      {"Q", "Roman", "Arabic", "Invalid Roman digits"},
      {"MMMMMMMMMMMMMMMMMMMMMM", "Roman", "Arabic", "Roman number too long"},
      {"VX", "Roman", "Arabic", "Invalid subtractors"},
      {"IIX", "Roman", "Arabic", "Invalid order of digits"},
      {"VV", "Roman", "Arabic", "Invalid consecutive digits"},
      {"IM", "Roman", "Arabic", "Invalid (-) construct"},
      {"Q", "Roman", "Roman", "Invalid digits"},
      {"x", "Gregorian", "Gregorian", "Invalid date"},
      {"x", "Julian", "Gregorian", "Incorrect date format"},
      {"1582-10-4", "Julian", "Gregorian", "Out of range [1582-10-5 to 9998-12-31]"},
      {"1582-10-14", "Gregorian", "Julian", "Out of range [1582-10-15 to 9998-12-31]"},
      {"111111111111111111111111111111", "Base 2", "Base 3", "Out of range for conversion"},
      {"3", "Base 2", "Base 3", "Invalid digits"},
      {"222222222222222222", "Base 3", "Base 2", "Result string is too long."},
      {"1 2", "Metre", "Foot", "Invalid expression entered (1)."},
      {"1E32760", "Kilometre", "Metre", "Intermediate value out of range (2)."},
      {"9E32760", "Metre", "Foot", "Result out of range (3)."},
      {"9E32760", "Celsius", "Fahrenheit", "Invalid expression entered (1)."},  // an overflowing step
      {"9.9999999999E32760", "Metre", "Metre", "Result is out of range."},  // rounds past the exponent
  };
  std::string lines, expected;
  for (const Row& row : rows) {
    RunResult r = Run({"-f", "scientific", "-d", "2", "--", row.Value, row.From, row.To});
    EXPECT_EQ(r.Out, std::string(row.Message) + "\n") << row.Value << " " << row.From;
    EXPECT_EQ(r.Status, 1) << row.Value << " " << row.From;
    EXPECT_NE(r.Err.find(row.Message), std::string::npos) << row.Value << ": " << r.Err;
    lines += std::string(row.Value) + "\t" + row.From + "\t" + row.To + "\n";
    expected += std::string(row.Message) + "\n";
  }
  RunResult batch = Run({"-f", "scientific", "-d", "2"}, lines);
  EXPECT_EQ(batch.Status, 1);
  EXPECT_EQ(batch.Out, expected);
  for (size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
    EXPECT_NE(batch.Err.find("line " + std::to_string(i + 1) + ": " + rows[i].Message), std::string::npos)
        << rows[i].Value << ": " << batch.Err;
  }
}

// Adding zero keeps the other term, however small: no zero exponent
// divides it away, in an expression or in a table's rows.
TEST_F(Cli, AddingZeroKeepsSmallValues) {
  CheckRows({
      {{"9E-174+0", "Metre", "Metre"}, 0, "9E-174\n", ""},
      {{"1E-40 + 0", "Metre", "Metre"}, 0, "1E-40\n", ""},
      {{"0E3+9E-174", "Metre", "Metre"}, 0, "9E-174\n", ""},
  });
  RunResult table = Run({"--table", "0", "5E-50", "1E-50", "Metre", "Kilometre"});
  EXPECT_EQ(table.Status, 0) << table.Err;
  size_t rows = 0;
  for (size_t at = 0; (at = table.Out.find("<TR><TD>", at)) != std::string::npos; ++at) ++rows;
  EXPECT_EQ(rows, 6u) << table.Out;
  EXPECT_NE(table.Out.find("<TR><TD>5E-50</TD><TD>5E-53</TD></TR>"), std::string::npos) << table.Out;
}

// Without -c the category is found from both names together: FOOT exists in Length alone, which
// settles kilometre as well. An exact spelling wins over one that differs in case, so Gram is
// found beside GRAM, while gram fits both equally and is refused.
TEST_F(Cli, NameMatching) {
  CheckRows({
      {{"1", "kilometre", "FOOT"}, 0, "3280.839895\n", ""},  // unique in Length ignoring case
      {{"1", "Kilometre", "Metre"}, 0, "1000\n", ""},  // Length and Race convert the same
      {{"1", "Kilometre", "Metre", "-c", "race"}, 0, "1000\n", ""},
      {{"1", "Gram", "Kilogram"}, 0, "0.001\n", ""},   // exact Gram beside GRAM
      {{"1", "gram", "Kilogram"}, 1, "", "ambiguous unit 'gram' in category 'Mass': Gram, GRAM"},
      {{"1", "Inch", "Metre"}, 1, "", "unknown unit 'Inch'"},
      {{"1", "Metre", "Gram"}, 1, "", "no category has both units 'Metre' and 'Gram'"},
      {{"1", "Metre", "Foot", "-c", "Volume"}, 1, "", "unknown category 'Volume'"},
      {{"1", "Metre", "Foot", "-c", "Race"}, 1, "", "unknown unit 'Foot' in category 'Race'"},
      {{"1", "Metre", "Foot", "-c", "99"}, 1, "", "unknown category '99'"},
  });
}

TEST_F(Cli, BatchKeepsOneOutputLinePerInputLine) {
  RunResult r = Run({"-f", "decimal", "-d", "1"},
                    "1\tKilometre\tFoot\n"
                    "2\tKilometre\n"                // wrong number of fields
                    "3 x\tCelsius\tFahrenheit\r\n"  // CR dropped
                    "4\tgram\tKilogram\n"           // ambiguous
                    "\n"
                    "1994\tArabic\tRoman\n"
                    "5\tMetre\tFoot");              // no final line feed
  // Seven input lines give seven output lines. A line that cannot be split or whose units are not
  // resolved leaves an empty one, and a value that is refused leaves its message, so line n of the
  // output still belongs to line n of the input.
  EXPECT_EQ(r.Out, "3280.8\n\nInvalid expression entered (1).\n\n\nMCMXCIV\n16.4\n");
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("line 2: expected VALUE<TAB>FROM<TAB>TO"), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("line 4: ambiguous unit 'gram' in category 'Mass': Gram, GRAM"), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("line 5:"), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("line 3: Invalid expression entered (1). position 3: unexpected 'x'"),
            std::string::npos) << r.Err;
  EXPECT_EQ(r.Err.find("line 1"), std::string::npos) << r.Err;

  RunResult f = Run({"--formula", "-c", "Length"}, "1\tMetre\tKilometre\n7\tMetre\tMetre\r\n");
  // In batch mode the formula follows its result after a tab, not on a line of its own, which
  // keeps one output line per input line.
  EXPECT_EQ(f.Out, "0.001\tMetre * 0.001 = Kilometre\n7\tMetre * 1 = Metre\n");
  EXPECT_EQ(f.Status, 0) << f.Err;

  RunResult special = Run({"--formula"}, "12\tBase 3\tBase 2\n");
  // 12 in base 3 is 5, which is 101 in base 2; such a pair has no formula.
  EXPECT_EQ(special.Out, "101\tN/A\n");

  // A pair that failed once fails the same on every later line.
  RunResult repeated = Run({}, "1\tKilomtre\tFoot\n1\tKilometre\tFoot\n1\tKilomtre\tFoot\n");
  EXPECT_EQ(repeated.Out, "\n3280.839895\n\n");
  EXPECT_EQ(repeated.Status, 1);
  // The failing pair is reported for both of its lines, each with its own number, although the
  // good pair between them converts.
  for (const char* line : {"line 1: ", "line 3: "}) {
    EXPECT_NE(repeated.Err.find(std::string(line) + "unknown unit 'Kilomtre' (did you mean 'Kilometre'?)"),
              std::string::npos) << repeated.Err;
  }
}

// Every outcome of lines of factor pairs, each pair seen more than once:
// zero, huge and tiny factors, values the number reader does not take
// (worked out as expressions or refused), an empty value.
TEST_F(Cli, BatchFactorPairsGiveEveryOutcome) {
  WriteAll(Dir + "edge.dat",
           "CEdge\\\r\n Unit\\ 1 1\r\n Zero\\ 0 2\r\n Huge\\ 1E300 3\r\n Tiny\\ 1E-300 4\r\nZ\r\n");
  const std::string lines =
      "12.5\tUnit\tHuge\n12.5\tHuge\tUnit\n3\tZero\tUnit\n3\tUnit\tZero\n1E10\tTiny\tHuge\n"
      "2*3\tUnit\tHuge\nabc\tTiny\tUnit\n\tUnit\tHuge\n-0\tHuge\tTiny\n 7 \tTiny\tTiny\n1e4000\tUnit\tUnit\n"
      "1e4000*1E-4001\tUnit\tUnit\n";
  struct {
    const char* Format;
    const char* Out;
  } rows[] = {
      {"automatic",
       "1.25E301\n1.25E-299\nIntermediate value out of range (2).\n0\n1E610\n6E300\n"
       "Invalid expression entered (1).\n\n0\n7\n1E4000\n0.1\n"},
      {"scientific",
       "1.250000000E301\n1.250000000E-299\nIntermediate value out of range (2).\n0.000000000E0\n"
       "1.000000000E610\n6.000000000E300\nInvalid expression entered (1).\n\n0.000000000E0\n"
       "7.000000000E0\n1.000000000E4000\n1.000000000E-1\n"},
  };
  for (const auto& row : rows) {
    RunResult r = Run({"--catalogue", Dir + "edge.dat", "-f", row.Format}, lines + lines, false);
    EXPECT_EQ(r.Out, std::string(row.Out) + row.Out) << row.Format;
    EXPECT_EQ(r.Status, 1);
    for (const char* err : {"line 3: Intermediate value out of range (2).", "line 15: Intermediate",
                            "line 7: Invalid expression entered (1). position 1: expected a number"}) {
      EXPECT_NE(r.Err.find(err), std::string::npos) << row.Format << ": " << r.Err;
    }
  }
}

// Temperature lines, converted by their pair's forms once it is known,
// answer as one conversion of each does: results, values read as
// expressions, values the number reader refuses, results out of range.
TEST_F(Cli, BatchTemperaturesAnswerAsOneConversion) {
  const char* values[] = {"36.6", "-459.67", "1e4000", "-1e4000", "2*3", "abc", "0", "1E-4000"};
  const char* pairs[][2] = {{"Degrees Celsius", "Degrees Fahrenheit"},
                            {"Degrees Fahrenheit", "Kelvin"},
                            {"Degrees Rankine", "Degrees Celsius"}};
  std::string lines, expected;
  for (const char* value : values) {
    for (const auto& pair : pairs) {
      lines += std::string(value) + "\t" + pair[0] + "\t" + pair[1] + "\n";
      RunResult one = Run({"--", value, pair[0], pair[1]}, "", false);
      expected += one.Out.empty() ? "\n" : one.Out;
    }
  }
  RunResult batch = Run({}, lines + lines, false);
  EXPECT_EQ(batch.Out, expected + expected);
}

// Pairs in a fixed order, learnt as the order of the lines, then out of
// it: each line still converts by its own pair.
TEST_F(Cli, BatchPairsInTurnAndOutOfTurn) {
  const char* km = "1\tKilometre\tMetre\n";
  const char* ft = "1\tMetre\tFoot\n";
  const char* g = "1\tKilogram\tGram\n";
  std::string input, expected;
  for (int round = 0; round < 4; ++round) {
    input += std::string(km) + ft + g;
    expected += "1000\n3.280839895\n1000\n";
  }
  input += std::string(km) + g + km + "1\tKilometre\tGrm\n" + ft + km + ft + g;
  expected += "1000\n1000\n1000\n\n3.280839895\n1000\n3.280839895\n1000\n";
  RunResult r = Run({}, input);
  EXPECT_EQ(r.Out, expected);
  EXPECT_NE(r.Err.find("line 16: unknown unit 'Grm'"), std::string::npos) << r.Err;
}

// Pairs past what the batch keeps of the pairs it has seen are still
// resolved on every line: here the first twenty mistyped names, long ones,
// fill it.
TEST_F(Cli, BatchResolvesPairsPastItsMemory) {
  std::string input;
  // Twenty different names of 50000 characters make a million bytes of pairs that fail. Each line
  // stays below the length at which a line is refused as too long, so it is the name that is
  // reported.
  for (char c = 'a'; c < 'a' + 20; ++c) input += "1\t" + std::string(50000, c) + "\tFoot\n";
  input += "1\tKilometre\tFoot\n1\t" + std::string(50000, 'a') + "\tFoot\n1\tKilometre\tFoot\n";
  RunResult r = Run({}, input);
  EXPECT_EQ(r.Out, std::string(20, '\n') + "3280.839895\n\n3280.839895\n");
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("line 22: unknown unit 'aaaa"), std::string::npos);
}

// More spellings and pairs than the batch keeps, new ones on most lines,
// then a few pairs again and again, then all again: every line answers as
// its own conversion would. 50 categories of 249 units, each unit spelled
// three ways (37,350 spellings), factors powers of two so that every result
// is exact; "Shared" is a unit of every category, settled by the other
// name.
TEST_F(Cli, BatchPastWhatItKeepsOfSpellingsAndPairs) {
  constexpr int Categories = 50, Units = 249;
  std::string catalogue;
  int serial = 0;
  for (int c = 0; c < Categories; ++c) {
    catalogue += "CC" + std::to_string(c) + "\\\r\n Shared\\1 " + std::to_string(++serial) + "\r\n";
    for (int u = 0; u < Units; ++u) {
      catalogue += " Unit " + std::to_string(c) + "-" + std::to_string(u) + "\\" + std::to_string(1 << (u % 20)) +
                   " " + std::to_string(++serial) + "\r\n";
    }
  }
  WriteAll(Dir + "many.dat", catalogue + "Z\r\n");
  auto spelling = [](int c, int u, int way) {
    std::string name = "Unit " + std::to_string(c) + "-" + std::to_string(u);
    for (char& letter : name) letter = way == 1 ? char(std::tolower(letter)) : way == 2 ? char(std::toupper(letter)) : letter;
    return name;
  };
  std::string input, expected;
  int line = 0, unknownLine = 0;
  auto add = [&](int c, int from, int fromWay, int to, int toWay) {
    ++line;
    input += std::to_string(1 << (from % 20)) + "\t" + spelling(c, from, fromWay) + "\t" + spelling(c, to, toWay) + "\n";
    expected += std::to_string(1 << (to % 20)) + "\n";
    if (line % 997 == 0) {
      input += "1\tShared\t" + spelling(c, to, toWay) + "\n1\tShared\tShared\n";
      expected += std::to_string(1 << (to % 20)) + "\n1\n";
      line += 2;
    }
  };
  auto all = [&](bool back) {
    for (int way = 0; way < 3; ++way) {
      for (int c = 0; c < Categories; ++c) {
        for (int u = 0; u < Units; ++u) {
          int other = (u * 7 + 3) % Units;
          if (back) add(c, other, (way + 1) % 3, u, way);
          else add(c, u, way, other, (way + 2) % 3);
        }
      }
    }
  };
  all(false);
  input += "1\tUnit 0-1\tUnit 1-1\n";
  expected += "\n";
  unknownLine = ++line;
  for (int i = 0; i < 20000; ++i) add(i % 20, i % 20, i % 3, 19 - i % 20, 0);
  all(true);
  RunResult r = Run({"--catalogue", Dir + "many.dat"}, input, false);
  EXPECT_EQ(r.Status, 1);
  auto differs = std::mismatch(expected.begin(), expected.end(), r.Out.begin(), r.Out.end()).first;
  EXPECT_TRUE(r.Out == expected) << "the first line that differs: " << std::count(expected.begin(), differs, '\n') + 1;
  EXPECT_EQ(r.Err, "vardomex-cli: line " + std::to_string(unknownLine) +
                       ": no category has both units 'Unit 0-1' and 'Unit 1-1'\n");
}

// A result comes out while the input is still open: the program flushes
// when it would wait for more input.
TEST_F(Cli, BatchAnswersEachLineBeforeTheInputEnds) {
  // One pipe for each direction; index 0 is the reading end and index 1 the writing end.
  int toChild[2], fromChild[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(fromChild), 0);
  std::string program = std::string(VARDOMEX_BIN_DIR) + "/vardomex-cli";
  std::string catalogue = Dir + "units.dat";
  pid_t child = fork();
  if (child == 0) {
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    // The child must give up its copy of the writing end, or its own standard input would never
    // come to an end after the parent closes the other copy.
    close(toChild[1]);
    close(fromChild[0]);
    execl(program.c_str(), program.c_str(), "--catalogue", catalogue.c_str(), "-c", "Length",
          static_cast<char*>(nullptr));
    // Reached when execl fails. Leaving by _exit keeps the copied test process from running on,
    // and status 127 fails the final check.
    _exit(127);
  }
  close(toChild[0]);
  // With the parent's copy of the writing end closed, a child that dies makes the read below
  // return 0 instead of blocking.
  close(fromChild[1]);
  for (const char* answer : {"1000\n", "0.001\n"}) {
    // The input line is chosen by the answer's first character: 1000 needs Kilometre to Metre, and
    // 0.001 the reverse.
    const char* line = answer[0] == '1' ? "1\tKilometre\tMetre\n" : "1\tMetre\tKilometre\n";
    ASSERT_EQ(write(toChild[1], line, std::strlen(line)), ssize_t(std::strlen(line)));
    pollfd ready{fromChild[0], POLLIN, 0};
    // Waits at most 20 seconds, so a program that holds its answer back fails the test instead of
    // hanging it.
    ASSERT_EQ(poll(&ready, 1, 20000), 1) << "no answer while the input stays open";
    // Zero-filled, with one byte held back from the read, so the bytes received always end in a
    // terminator.
    char got[64] = {};
    ASSERT_GT(read(fromChild[0], got, sizeof got - 1), 0);
    EXPECT_STREQ(got, answer);
  }
  // Ends the child's input. It has to come before waitpid, since the child goes on reading until
  // then.
  close(toChild[1]);
  int status = 0;
  waitpid(child, &status, 0);
  close(fromChild[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A value longer than the window's From field takes is refused, never cut
// into another number; a NUL inside a value is refused like one in a name.
TEST_F(Cli, BatchRefusesWhatTheFromFieldCannotHold) {
  // 254 spaces and one digit make 255 characters, the longest value that is still accepted.
  std::string longest = std::string(254, ' ') + "5";
  // This value is 5000 in 264 characters. Cut after 255 it would lose its exponent and read as 5,
  // which is why a refusal is expected and not a shortened number.
  std::string over = "5." + std::string(260, '0') + "E3";
  // The explicit length 23 in the third line counts the NUL and the line feed; without it the
  // string would stop at the NUL.
  RunResult r = Run({"-c", "Length", "-f", "decimal", "-d", "0"},
                    longest + "\tMetre\tMetre\n" + over + "\tMetre\tMetre\n" +
                        std::string("12\0garbage\tMetre\tMetre\n", 23) + "7\tMetre\tMetre\n");
  EXPECT_EQ(r.Out, "5\n\n\n7\n");
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("line 2: VALUE is longer than 255 characters"), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("line 3: VALUE contains a NUL character"), std::string::npos) << r.Err;

  // The limit holds for a value on the command line too, and there nothing at all is written to
  // standard output.
  RunResult single = Run({"-c", "Length", over, "Metre", "Metre"});
  EXPECT_EQ(single.Status, 1);
  EXPECT_EQ(single.Out, "");
  EXPECT_NE(single.Err.find("VALUE is longer than 255 characters"), std::string::npos) << single.Err;

  // An overlong line is answered by one empty output line, and conversion resumes at the next
  // line.
  RunResult huge = Run({}, std::string(70000, '1') + "\tMetre\tFoot\n1\tKilometre\tFoot\n");
  EXPECT_EQ(huge.Out, "\n3280.839895\n");
  EXPECT_NE(huge.Err.find("line 1: line too long"), std::string::npos) << huge.Err;
}

// The fields of lines from a few bytes to past 64, each line followed by
// others whose tabs and NULs lie within 64 bytes of its start: one more
// tab, or a NUL at the line's last byte, is refused at every length.
TEST_F(Cli, BatchFieldsOfLinesOfEveryLength) {
  std::string input, expected;
  // The line itself has 17 characters, so the padding takes it from 17 to 77, one at a time.
  for (size_t pad = 0; pad <= 60; ++pad) {
    std::string line = std::string(pad, ' ') + "1\tMetre\tKilometre";
    // Three lines for each length: a good one, one with a fourth field, and one with a NUL behind
    // its last name. The good one gives 0.001 and the other two give empty lines.
    input += line + "\n" + line + "\tx\n" + line + std::string(1, '\0') + "\n";
    expected += "0.001\n\n\n";
  }
  RunResult r = Run({"-c", "Length"}, input);
  EXPECT_EQ(r.Out, expected);
  for (size_t pad = 0; pad <= 60; ++pad) {
    // Line numbers start at 1 and each length uses three. For a pad of 10 the good line is 31, the
    // one with the extra tab 32 and the one with the NUL 33.
    std::string tabs = "line " + std::to_string(3 * pad + 2) + ": expected VALUE<TAB>FROM<TAB>TO";
    std::string nul = "line " + std::to_string(3 * pad + 3) + ": unit name contains a NUL character";
    EXPECT_NE(r.Err.find(tabs), std::string::npos) << tabs;
    EXPECT_NE(r.Err.find(nul), std::string::npos) << nul;
  }
}

// LF, CR LF and a lone CR each end one line.
TEST_F(Cli, BatchLineEnds) {
  // The first line ends in a lone CR, the second in CR LF, the third in LF and the last in a CR at
  // the end of the input, which must not add an empty fifth line.
  RunResult r = Run({"-c", "Length"}, "1\tKilometre\tMetre\r2\tKilometre\tMetre\r\n"
                                      "3\tKilometre\tMetre\n4\tKilometre\tMetre\r");
  EXPECT_EQ(r.Out, "1000\n2000\n3000\n4000\n");
  EXPECT_EQ(r.Status, 0) << r.Err;
  // Two CRs in a row are two line ends with an empty line between them, unlike CR LF. That empty
  // line is number 2 and is reported as such.
  RunResult blank = Run({"-c", "Length"}, "1\tKilometre\tMetre\r\r5\tKilometre\tMetre");
  EXPECT_EQ(blank.Out, "1000\n\n5000\n");
  EXPECT_NE(blank.Err.find("line 2: expected"), std::string::npos) << blank.Err;
}

TEST_F(Cli, ListAndDescribe) {
  RunResult categories = Run({"--list"});
  // The columns are the index, the way of converting and the name. The index is what -c accepts in
  // place of a name.
  EXPECT_EQ(categories.Out,
            "0\tfactor\tLength\n1\tfactor\tRace\n2\tfactor\tMass\n3\ttemperature\tTemperature\n"
            "4\troman\tRoman\n5\tdate\tDates\n6\tbase\tBases\n");
  // The columns are the index, the name, the factor and the info number. The factor is printed
  // from the stored double, so Foot ends in 5 here where the fixture text ends in 4.
  EXPECT_EQ(Run({"--list", "length"}).Out,
            "0\tMetre\t1\t1\n1\tKilometre\t0.001\t2\n2\tFoot\t3.2808398950131235\t3\n");
  // The category may come from -c as well as from the word after --list.
  EXPECT_EQ(Run({"-c", "Dates", "--list"}).Out, "0\tGregorian\t1\t15\n1\tJulian\t1\t16\n");
  EXPECT_EQ(Run({"--list", "Volume"}).Status, 1);

  RunResult described = Run({"--describe", "Kilometre", "-c", "Length"});
  EXPECT_EQ(described.Out, "A thousand metres.\nSecond line. \n");
  EXPECT_EQ(Run({"--describe", "Foot"}).Out, "\n");  // no header of its number
  EXPECT_EQ(Run({"--describe", "Kilometre"}).Status, 1);  // in two categories

  // Only --describe opens the info file.
  RunResult noInfo = Run({"--catalogue", Dir + "units.dat", "--info-file", Dir + "none.dat", "1",
                          "Foot", "Metre"}, "", false);
  EXPECT_EQ(noInfo.Status, 0);
  RunResult missing = Run({"--catalogue", Dir + "units.dat", "--info-file", Dir + "none.dat",
                           "--describe", "Foot"}, "", false);
  EXPECT_EQ(missing.Status, 2);
  // The first 27 characters end with "at"; the location that follows is left open.
  EXPECT_EQ(missing.Err.substr(0, 27), "Error: Runtime error 002 at");
}

TEST_F(Cli, ExitStatuses) {
  struct Row {
    std::vector<std::string> Args;
    int Status;
    const char* Err;
  } rows[] = {
      {{"--bogus"}, 64, "unknown option '--bogus'"},
      {{"-x", "Metre", "Foot"}, 64, "unknown option '-x'"},
      {{"1"}, 64, "expected VALUE FROM TO"},
      {{"1", "Metre", "Foot", "-c"}, 64, "option '--category' needs an argument"},
      {{"-d", "10", "1", "Metre", "Foot"}, 64, "Decimal digits must be between 0 and 9 inclusive."},
      {{"-f", "roman", "1", "Metre", "Foot"}, 64, "unknown format 'roman'"},
      {{"--list", "--describe", "Foot"}, 64, "cannot be combined"},
      {{"1", "Metre"}, 1, "position 2: expected a unit after the number (VALUE FROM TO, or a VALUE with"},
      {{"1", "", "Metre"}, 1, "empty unit name\n"},  // nothing suggested for it
      {{"1 km 2", "Metre"}, 1, "position 7: expected a unit after the number\n"},  // no hint: it has a unit
      {{"--all", "1"}, 1, "position 2: expected a unit after the number\n"},
  };
  for (const Row& row : rows) {
    RunResult r = Run(row.Args);
    EXPECT_EQ(r.Status, row.Status) << row.Args[0] << ": " << r.Err;
    EXPECT_NE(r.Err.find(row.Err), std::string::npos) << row.Args[0] << ": " << r.Err;
    EXPECT_EQ(r.Out, "");
  }
  RunResult help = Run({"--help"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_NE(help.Out.find("Exit status"), std::string::npos);
  EXPECT_EQ(Run({"--version"}).Out, "vardomex-cli " VARDOMEX_VERSION "\n");
  EXPECT_EQ(Run({"-d", "$9", "1", "Metre", "Foot", "-c", "0"}).Out, "3.280839895\n");

  std::string tooMany;
  for (int i = 0; i < 65; ++i) tooMany += "CC" + std::to_string(i) + "\\\r\n U\\ 1 1\r\n";
  WriteAll(Dir + "many.dat", tooMany);
  WriteAll(Dir + "badnumber.dat", "CLength\\\r\n Metre\\ one 1\r\n");
  struct CatalogueRow {
    std::string Path;
    int Status;
    std::string Err;
  } catalogues[] = {
      {Dir + "none.dat", 2, "Error: Runtime error 002 at 0021:0000.\nvardomex-cli: catalogue '" + Dir + "none.dat' not found\n"},
      {Dir + "nofolder/units.dat", 3, "Error: Runtime error 003 at 0021:0000.\nvardomex-cli: catalogue '" + Dir + "nofolder/units.dat' not found\n"},
      {Dir + "badnumber.dat", 106, "Error: Runtime error 106 at "},
      {Dir + "many.dat", 100, "Error Reading File: Too many categories (>64)\n"},
  };
  for (const CatalogueRow& row : catalogues) {
    RunResult r = Run({"--catalogue", row.Path, "1", "Metre", "Foot"}, "", false);
    EXPECT_EQ(r.Status, row.Status) << row.Path;
    EXPECT_EQ(r.Err.rfind(row.Err, 0), 0u) << row.Path << ": " << r.Err;
  }
}

TEST_F(Cli, TableWritesTheWindowsBytes) {
  // The reference: the same table through the writer the window uses.
  UnitCatalogue catalogue{};
  LoadCatalogue((Dir + "units.dat").c_str(), catalogue);
  ScaledReal start{}, step{};
  int16_t err = 0;
  ParseScaledReal("0", start, err, ScaledTextForm::Typed);
  ParseScaledReal("0.5", step, err, ScaledTextForm::Typed);
  TableRequest request{&catalogue, 0, 1, 2, 2, 1};  // Length, Kilometre to Foot, Decimal, 1
  WriteHtmlTable((Dir + "reference.htm").c_str(), start, step, 3, request);
  FreeCatalogue(catalogue);
  std::string reference = ReadAll(Dir + "reference.htm");
  ASSERT_NE(reference.find("1640.4"), std::string::npos) << reference;

  std::vector<std::string> args = {"--table", "0", "1", "0.5", "-f", "decimal", "-d", "1",
                                    "Kilometre", "Foot", "-c", "Length"};
  RunResult toStdout = Run(args);
  EXPECT_EQ(toStdout.Status, 0) << toStdout.Err;
  EXPECT_EQ(toStdout.Out, reference);

  WriteAll(Dir + "table.htm", std::string(100000, 'x'));  // replaced, not kept
  args.insert(args.end(), {"-o", Dir + "table.htm"});
  RunResult toFile = Run(args);
  EXPECT_EQ(toFile.Status, 0) << toFile.Err;
  EXPECT_EQ(toFile.Out, "");
  EXPECT_EQ(ReadAll(Dir + "table.htm"), reference);

  struct Row {
    std::vector<std::string> Args;
    int Status;
    const char* Err;
  } rows[] = {
      {{"--table", "x", "1", "1", "Metre", "Foot"}, 1, "Error!: Invalid starting value.\n"},
      {{"--table", "0", "256", "1", "Metre", "Foot"}, 1, "Error!: More than 256 rows will result\n"},
      {{"--table", "0", "1", "1", "-o", Dir + "nofolder/t.htm", "Metre", "Foot"}, 1,
       "File not valid: File path is invalid.\n"},
      {{"--table", "0", "1", "1", "Arabic", "Roman"}, 1,
       "Error!: Cannot use tables with special conversions\n"},
      {{"--table", "0", "1", "Metre", "Foot"}, 64, "--table needs FROM TO"},
  };
  for (const Row& row : rows) {
    RunResult r = Run(row.Args);
    EXPECT_EQ(r.Status, row.Status) << row.Args[1] << ": " << r.Err;
    EXPECT_NE(r.Err.find(row.Err), std::string::npos) << row.Args[1] << ": " << r.Err;
    EXPECT_EQ(r.Out, "");
  }
}

TEST_F(Cli, ValuesWithArithmeticAndUnits) {
  CheckRows({
      {{"1", "km", "m"}, 0, "1000\n", ""},                  // aliases
      {{"100", "C", "F"}, 0, "212\n", ""},
      {{"2*3", "Kilometre", "Metre"}, 0, "6000\n", ""},
      {{"12*12-144", "Metre", "Metre"}, 0, "0\n", ""},  // worked out exactly
      {{"99*99-9801", "Metre", "Metre"}, 0, "0\n", ""},
      {{"1 3/4", "Kilometre", "Metre"}, 0, "1750\n", ""},
      {{"1E30000*10", "Metre", "Kilometre", "-c", "Length"}, 0, "1E29998\n", ""},
      {{"12", "ft", "to", "m"}, 0, "3.6576\n", ""},
      {{"12 ft", "to", "m"}, 0, "3.6576\n", ""},
      {{"1 km 500 m", "Foot"}, 0, "4921.259843\n", ""},  // terms converted and added
      {{"1.5 km + 200 m", "m"}, 0, "1700\n", ""},
      {{"1 km - 200 m", "m"}, 0, "800\n", ""},
      {{"1km+200m", "m"}, 0, "1200\n", ""},
      {{"-1 km 500 m", "m"}, 0, "-1500\n", ""},          // the sign covers the joined terms
      {{"-1 km + 500 m", "m"}, 0, "-500\n", ""},
      {{"5'", "m"}, 0, "1.524\n", ""},
      {{"1 km 500 m", "m", "--formula"}, 0, "1500\nKilometre * 1000 = Metre\nMetre * 1 = Metre\n", ""},
      {{"(1+2", "Kilometre", "Metre"}, 1, "Invalid expression entered (1).\n",
       "position 5: expected ')' to close the '(' before"},
      {{"100 C 5 F", "C"}, 1, "", "a temperature is one value and one unit"},
      {{"1 km 2 kg", "m"}, 1, "", "every term needs a unit of the same category"},
      {{"1 kilomtre", "m"}, 1, "", "unknown unit 'kilomtre' (did you mean 'Kilometre'?)"},
      {{"12", "m"}, 1, "", "expected a unit after the number"},
      {{"MCMXCIV Roman", "Arabic"}, 0, "1994\n", ""},      // passed on as typed
      {{"1984-12-25", "Gregorian", "to", "Julian"}, 0, "1984-12-12\n", ""},
  });
}

TEST_F(Cli, AllUnitsOfTheCategory) {
  RunResult length = Run({"--all", "2", "km"});
  // The unit asked about is listed too, in its catalogue position, with its value unchanged.
  EXPECT_EQ(length.Out, "2000\tMetre\n2\tKilometre\n6561.67979\tFoot\n");
  EXPECT_EQ(length.Status, 0) << length.Err;
  EXPECT_EQ(Run({"--all", "1 km 500 m"}).Out, "1500\tMetre\n1.5\tKilometre\n4921.259843\tFoot\n");
  EXPECT_EQ(Run({"--all", "0", "C", "-f", "decimal", "-d", "2"}).Out,
            "0.00\tCelsius\n32.00\tFahrenheit\n273.15\tKelvin\n491.67\tRankine\n");
  // A code-converted category: the other positions only.
  EXPECT_EQ(Run({"--all", "12", "Base 3"}).Out, "101\tBase 2\n11\tBase 4\n");
  RunResult bad = Run({"--all", "x", "Base 3"});
  EXPECT_EQ(bad.Status, 1);
  // The message stands in place of each result, once for each target.
  EXPECT_EQ(bad.Out, "Invalid digits\tBase 2\nInvalid digits\tBase 4\n");
  // Plain Kilometre to Metre needs no choice, since both categories agree on it. A list of all
  // units does, because Length has Foot and Race has not.
  RunResult both = Run({"--all", "1", "Kilometre"});  // in Length and Race
  EXPECT_EQ(both.Status, 1);
  EXPECT_NE(both.Err.find("in more than one category: Length, Race (-c CATEGORY chooses one)"),
            std::string::npos) << both.Err;
  EXPECT_EQ(Run({"--all", "1", "Kilometre", "-c", "Race"}).Out, "1000\tMetre\n1\tKilometre\n");
}

TEST_F(Cli, WriteErrorsEndWithStatusOne) {
  for (std::vector<std::string> args : {std::vector<std::string>{"--help"},
                                        std::vector<std::string>{"--version"},
                                        std::vector<std::string>{"1", "Kilometre", "Foot"}}) {
    std::string command = Quote(std::string(VARDOMEX_BIN_DIR) + "/vardomex-cli") + " --catalogue " +
                          Quote(Dir + "units.dat");
    for (const std::string& arg : args) command += " " + Quote(arg);
    command += " > /dev/full 2> " + Quote(Dir + "err");
    int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1) << args[0];
    EXPECT_NE(ReadAll(Dir + "err").find("cannot write standard output"), std::string::npos) << args[0];
  }
  // Batch input that never ends: the first failed write ends the run.
  std::string command = "yes '1\tMetre\tFoot' | timeout 20 " +
                        Quote(std::string(VARDOMEX_BIN_DIR) + "/vardomex-cli") + " --catalogue " +
                        Quote(Dir + "units.dat") + " > /dev/full 2> " + Quote(Dir + "err");
  int raw = std::system(("bash -c " + Quote("set -o pipefail; " + command)).c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1) << ReadAll(Dir + "err");
  EXPECT_EQ(ReadAll(Dir + "err"), "vardomex-cli: cannot write standard output: No space left on device\n");
}

// With the shipped names: the start of a longer name is no other
// quantity's unit.
TEST_F(Cli, StartOfANameIsNoOtherQuantity) {
  struct Row {
    std::vector<std::string> Args;
    int Status;
    const char* Out;
    const char* Err;
  } rows[] = {
      {{"1", "Nautical", "Metre"}, 0, "1852\n", ""},
      {{"1", "calorie", "W"}, 1, "", "'calorie'"},  // not Calorie (th) per second
      {{"1", "foo", "bar"}, 1, "", "unknown unit 'foo'"},  // not Foot of water
      {{"--formula", "1", "weber", "gauss"}, 1, "", "'weber'"},  // not Weber per square metre
      {{"--formula", "1", "farad", "C"}, 1, "", "'farad'"},      // not Faraday
  };
  for (const Row& row : rows) {
    RunResult r = Run(row.Args, "", false);
    EXPECT_EQ(r.Status, row.Status) << row.Args[1] << ": " << r.Err;
    EXPECT_EQ(r.Out, row.Out) << row.Args[1];
    EXPECT_NE(r.Err.find(row.Err), std::string::npos) << row.Args[1] << ": " << r.Err;
  }
}

// The letters of a VALUE's number are read as capitals in every mode, as
// the window's From field turns them; a unit's name keeps its case.
TEST_F(Cli, LettersOfTheNumberReadAsTheWindowReadsThem) {
  CheckRows({
      {{"1e-40", "Kilometre", "Metre"}, 0, "1E-37\n", ""},  // not the narrow reader's 0
      {{"1e39", "Metre", "Metre"}, 0, "1E39\n", ""},        // nor out of its range
      {{"1e-40", "Kilometre", "to", "Metre"}, 0, "1E-37\n", ""},
      {{"1e-40 km", "m"}, 0, "1E-37\n", ""},
      {{"1e-40 km + 1e-37 m", "m"}, 0, "2E-37\n", ""},
      {{"2e3*2", "Kilometre", "Metre"}, 0, "4000000\n", ""},
      {{"--all", "1e-40", "Kilometre", "-c", "Length"}, 0, "1E-37\tMetre\n1E-40\tKilometre\n3.280839895E-37\tFoot\n", ""},
      {{"mcmxciv", "Roman", "Arabic"}, 0, "1994\n", ""},
      {{"mcmxciv Roman", "Arabic"}, 0, "1994\n", ""},
  });
  RunResult batch = Run({}, "1e-40\tKilometre\tMetre\nmmxxvii\tRoman\tArabic\n");
  EXPECT_EQ(batch.Out, "1E-37\n2027\n");
  EXPECT_EQ(batch.Status, 0) << batch.Err;
  RunResult table = Run({"--table", "1e-40", "3e-40", "1e-40", "Kilometre", "Metre"});
  EXPECT_EQ(table.Status, 0) << table.Err;
  EXPECT_NE(table.Out.find("<TR><TD>3E-40</TD><TD>3E-37</TD></TR>"), std::string::npos) << table.Out;
  struct Row {
    std::vector<std::string> Args;
    const char* Out;
  } shipped[] = {
      {{"ff", "hexadecimal", "decimal"}, "255\n"},
      {{"1 Mm + 1 mm", "m"}, "1000000.001\n"},  // megametre and millimetre
      // Terms added exactly in the target unit, by the ratio of the factors.
      {{"5 ft 11 in - 71 in", "in"}, "0\n"},
      {{"1 h 30 min - 90 min", "min"}, "0\n"},
  };
  for (const Row& row : shipped) {
    RunResult r = Run(row.Args, "", false);
    EXPECT_EQ(r.Out, row.Out) << row.Args[0] << ": " << r.Err;
  }
}

// A VALUE too long for the From field is refused before any reading of it,
// however deeply it nests; within the limit, nesting is bounded.
TEST_F(Cli, DeeplyNestedValuesAreRefused) {
  CheckRows({
      {{"--", std::string(120000, '-') + "1", "m"}, 1, "", "VALUE is longer than 255 characters"},
      {{std::string(30000, '(') + "1" + std::string(30000, ')'), "m"}, 1, "",
       "VALUE is longer than 255 characters"},
      {{std::string(30000, '(') + "1" + std::string(30000, ')'), "Metre", "Foot"}, 1, "",
       "VALUE is longer than 255 characters"},
      {{std::string(101, '(') + "1" + std::string(101, ')'), "Metre", "Kilometre"}, 1,
       "Invalid expression entered (1).\n", "position 101: parentheses nested too deeply"},
      {{std::string(100, '(') + "1" + std::string(100, ')'), "Metre", "Kilometre"}, 0, "0.001\n", ""},
      {{"--", std::string(200, '-') + "1 km", "m"}, 0, "1000\n", ""},
  });
}

// The alias file is read as the catalogue is: a FIFO at its place is not
// waited on, a file over the bound is said to be so, and an alias holding a
// control character is no alias.
TEST_F(Cli, AliasFileReadOnlyWhenItIsOne) {
  std::string fifo = Dir + "fifo.sym";
  ASSERT_EQ(std::system(("mkfifo " + Quote(fifo)).c_str()), 0);
  RunResult r = Run({"--alias-file", fifo, "1", "km", "Metre"}, "", false);
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("alias file '" + fifo + "' is not a regular file"), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("unknown unit 'km'"), std::string::npos) << r.Err;

  std::string big = std::string(FixtureAliases) + std::string(4 << 20, '#');
  WriteAll(Dir + "big.sym", big);
  r = Run({"--catalogue", Dir + "units.dat", "--alias-file", Dir + "big.sym", "1", "km", "Metre"}, "", false);
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("is larger than 4 MiB: not read"), std::string::npos) << r.Err;

  WriteAll(Dir + "control.sym", "k\x01m\tLength\tKilometre\n" + std::string("k\0m\tLength\tKilometre\n", 21) +
                                    "k\x7Fm\tLength\tKilometre\nkm\tLength\tKilometre\n");
  r = Run({"--catalogue", Dir + "units.dat", "--alias-file", Dir + "control.sym", "--names"}, "", false);
  EXPECT_EQ(r.Out, "Metre\nKilometre\nFoot\nGram\nGRAM\nKilogram\nCelsius\nFahrenheit\nKelvin\nRankine\n"
                   "Arabic\nRoman\nGregorian\nJulian\nBase 2\nBase 3\nBase 4\nkm\n");
  r = Run({"--catalogue", Dir + "units.dat", "--alias-file", Dir + "control.sym", "1", "k\x01m", "Metre"}, "", false);
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("unknown unit"), std::string::npos) << r.Err;
}

TEST_F(Cli, ShippedDataBesideTheProgram) {
  // No data file is named, so the program has to find its own catalogue.
  RunResult r = Run({"--list"}, "", false);
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Out.find("\ttemperature\t"), std::string::npos) << r.Out;
  // Results that rest on the shipped units and aliases: 5'11" is 71 inches, and 71 * 2.54 = 180.34
  // Centimetre. The unit name decimal is settled by its partner, so the same word serves for a
  // base and for a plain number.
  struct Row {
    std::vector<std::string> Args;
    const char* Out;
  } rows[] = {
      {{"1", "Inch", "Millimetre"}, "25.4\n"},
      {{"5'11\"", "Centimetre"}, "180.34\n"},
      {{"5000", "ppm", "%"}, "0.5\n"},
      {{"FF", "hexadecimal", "binary"}, "11111111\n"},
      {{"FF", "hexadecimal", "decimal"}, "255\n"},     // decimal: a base beside a base,
      {{"MCMXCIV", "roman", "decimal"}, "1994\n"},     // the Arabic number beside a numeral
      {{"1", "Micrometre", "Metre"}, "0.000001\n"},
      {{"1 Hour 30 Minute", "Minute"}, "90\n"},
  };
  for (const Row& row : rows) {
    RunResult shipped = Run(row.Args, "", false);
    EXPECT_EQ(shipped.Out, row.Out) << row.Args[0] << ": " << shipped.Err;
    EXPECT_EQ(shipped.Status, 0) << row.Args[0];
  }
}

// What people type, against the shipped data: each spelling converts
// or is refused, never taken for another unit.
TEST_F(Cli, EverydaySpellingsOfTheShippedData) {
  CheckRows({
      {{"1", "tonnes", "kg"}, 0, "1000\n", ""},
      {{"2", "Tonnes", "lb"}, 0, "4409.245244\n", ""},
      {{"1", "Feet", "m"}, 0, "0.3048\n", ""},
      {{"1", "FEET", "inches"}, 0, "12\n", ""},
      {{"1", "Kilometers", "mi"}, 0, "0.621371192\n", ""},
      {{"1", "Pounds", "kg"}, 0, "0.45359237\n", ""},
      {{"1", "Meters", "ft"}, 0, "3.280839895\n", ""},
      {{"1", "Km", "mi"}, 0, "0.621371192\n", ""},
      {{"1", "KM", "m"}, 0, "1000\n", ""},
      {{"1", "microns", "mm"}, 0, "0.001\n", ""},
      {{"1", "mm", "Mm"}, 0, "1E-9\n", ""},
      {{"3", "months", "days"}, 1, "", "ambiguous unit 'months' in category 'Time'"},
      {{"1", "gallons", "litres"}, 1, "", "ambiguous unit 'gallons'"},
      {{"1", "pints", "ml"}, 1, "", "ambiguous unit 'pints'"},
      {{"1", "years", "days"}, 1, "", "ambiguous unit 'years'"},
      {{"2", "tablespoons", "ml"}, 1, "", "ambiguous unit 'tablespoons'"},
      {{"2", "teaspoons", "ml"}, 1, "", "ambiguous unit 'teaspoons'"},
      {{"1", "atmospheres", "Pa"}, 1, "", "ambiguous unit 'atmospheres'"},
      // Symbols whose case carries meaning are not folded.
      {{"1", "MM", "m"}, 1, "", "unknown unit 'MM'"},
      {{"1", "MS", "s"}, 1, "", "unknown unit 'MS'"},
      {{"1", "mw", "W"}, 1, "", "unknown unit 'mw'"},
      {{"1", "PA", "bar"}, 1, "", "unknown unit 'PA'"},
  }, false);
}

// A name several units share is refused with what settles each, unless a
// system is preferred and exactly one of them is of it.
TEST_F(Cli, SystemPreferencePicksAmongUnitsOfOneName) {
  CheckRows({
      {{"1", "cup", "ml"}, 1, "", "Cup (US customary) ('US cup'), Cup (US legal), Cup (metric) ('metric cup'), Cup (imperial) ('UK cup', 'imp cup'); --system"},
      {{"1", "gallon", "l"}, 1, "", "Gallon (US liquid) ('US gal', 'US gallon'), Gallon (imperial) ('imp gal', 'UK gallon'), Gallon (US dry);"},
      {{"1", "ton", "kg"}, 1, "", "Ton (short, US) ('sh tn', 'US ton')"},
      {{"1", "year", "d"}, 1, "", "Year (Julian) ('a'), Year (common"},
      {{"--system", "us", "1", "cup", "ml"}, 0, "236.5882365\n", ""},
      {{"--system", "imperial", "1", "cup", "ml"}, 0, "284.130625\n", ""},
      {{"--system", "metric", "1", "cup", "ml"}, 0, "250\n", ""},
      {{"--system=US", "1", "gallons", "l"}, 0, "3.785411784\n", ""},
      {{"--system", "imperial", "2", "pints", "l"}, 0, "1.1365225\n", ""},
      {{"--system", "imperial", "1", "fl oz", "ml"}, 0, "28.4130625\n", ""},
      {{"--system", "us", "1", "quart", "l"}, 0, "0.946352946\n", ""},
      {{"--system", "metric", "1", "ton", "lb"}, 0, "2204.622622\n", ""},
      {{"--system", "imperial", "1", "ton", "kg"}, 0, "1016.046909\n", ""},
      {{"--system", "metric", "1", "tbsp", "ml"}, 0, "15\n", ""},
      {{"--system", "us", "1", "therm", "MJ"}, 0, "105.4804\n", ""},
      // No unit of the system, or no system at all: still refused.
      {{"--system", "metric", "1", "gallon", "l"}, 1, "", "ambiguous unit 'gallon'"},
      {{"--system", "imperial", "1", "tsp", "ml"}, 1, "", "ambiguous unit 'tsp'"},
      {{"--system", "us", "1", "year", "d"}, 1, "", "ambiguous unit 'year'"},
      {{"--system", "french", "1", "cup", "ml"}, 64, "", "unknown system 'french'"},
  }, false);
  setenv("VARDOMEX_SYSTEM", "imperial", 1);
  RunResult imperial = Run({"1", "gallon", "l"}, "", false);
  RunResult overridden = Run({"--system", "us", "1", "gallon", "l"}, "", false);
  setenv("VARDOMEX_SYSTEM", "galactic", 1);
  RunResult wrong = Run({"1", "gallon", "l"}, "", false);
  unsetenv("VARDOMEX_SYSTEM");
  EXPECT_EQ(imperial.Out, "4.54609\n") << imperial.Err;
  EXPECT_EQ(overridden.Out, "3.785411784\n") << overridden.Err;
  EXPECT_EQ(wrong.Status, 64);
  EXPECT_NE(wrong.Err.find("VARDOMEX_SYSTEM 'galactic'"), std::string::npos) << wrong.Err;
}

// An unknown name gets the names it is a slip of first, and only names of
// the other unit's quantity when any of those is close.
TEST_F(Cli, SuggestionsLeadToTheUnitMeant) {
  CheckRows({
      {{"1", "UK gallon", "l"}, 0, "4.54609\n", ""},  // a system's name said before the unit
      {{"1", "US pints", "ml"}, 0, "473.176473\n", ""},
      {{"1", "UK fl oz", "ml"}, 0, "28.4130625\n", ""},
      {{"1", "tonnnes", "kg"}, 1, "", "unknown unit 'tonnnes' (did you mean 'tonnes'?)"},
      {{"1", "galons", "l"}, 1, "", "(did you mean 'gallons'?)"},
      {{"1", "inchs", "cm"}, 1, "", "(did you mean 'Inch'?)"},  // a plural's spelling
      {{"1", "nauticalmiles", "km"}, 1, "", "(did you mean 'Nautical mile'?)"},  // a dropped blank
      {{"1", "kilo-meter", "m"}, 1, "", "(did you mean 'Kilometre',"},  // a hyphen added
      {{"1", "Foo", "m"}, 1, "", "(did you mean 'Foot', 'Foot (US survey)'?)"},  // not Foot of water
      {{"1", "Foo", "Pa"}, 1, "", "(did you mean 'Foot of water'?)"},
      {{"1", "USD", "EUR"}, 1, "", "unknown unit 'USD'\n"},  // no one-letter edits of a symbol
      {{"1", "Metres per sec", "km/h"}, 1, "", "(did you mean 'metres per second'?)"},
  }, false);
}

// A catalogue found in no data folder: the window's line, then the folders
// it was looked for in, as --paths knows them.
TEST_F(Cli, MissingCatalogueSaysWhereItWasLookedFor) {
  std::string bin = Dir + "alone/";
  std::system(("mkdir -p " + Quote(bin) + " && cp " + Quote(std::string(VARDOMEX_BIN_DIR) + "/vardomex-cli") + " " +
               Quote(bin)).c_str());
  std::string command = "XDG_DATA_HOME=" + Quote(Dir + "home") + " XDG_DATA_DIRS=" + Quote(Dir + "a:" + Dir + "b") +
                        " " + Quote(bin + "vardomex-cli") + " 1 km mi 2> " + Quote(Dir + "err");
  int raw = std::system(command.c_str());
  char* real = realpath(bin.c_str(), nullptr);  // the program's folder, links resolved
  std::string folder = std::string(real ? real : bin.c_str()) + "/";
  std::free(real);
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
  EXPECT_EQ(ReadAll(Dir + "err"), "Error: Runtime error 002 at 0021:0000.\n"
                                  "vardomex-cli: catalogue vardomex.dat not found; looked in:\n"
                                  "  " + folder + "\n  " + Dir + "home/vardomex/\n  " + Dir + "a/vardomex/\n  " + Dir +
                                  "b/vardomex/\n");
}

// A TO of several units: whole numbers of the larger ones, the rest in the
// last in the window's format; rounding carries, leading zeros are left out.
TEST_F(Cli, ResultInSeveralUnits) {
  CheckRows({
      {{"180", "cm", "to", "ft in"}, 0, "5 ft 10.86614173 in\n", ""},
      {{"-d", "3", "180", "cm", "ft in"}, 0, "5 ft 10.866 in\n", ""},
      {{"--", "-180", "cm", "ft in"}, 0, "-5 ft 10.86614173 in\n", ""},
      {{"5", "in", "ft in"}, 0, "5 in\n", ""},
      {{"-d", "3", "-f", "decimal", "59.9996", "s", "min s"}, 0, "1 min 0.000 s\n", ""},
      {{"-d", "3", "59.9996", "s", "min s"}, 0, "1 min 0 s\n", ""},  // Automatic drops the zeros
      {{"100", "kg", "st lb"}, 0, "15 st 10.4622622 lb\n", ""},
      {{"1", "kg", "lb oz"}, 0, "2 lb 3.27396195 oz\n", ""},
      {{"3725", "s", "h min s"}, 0, "1 h 2 min 5 s\n", ""},
      {{"2", "h", "h min s"}, 0, "2 h 0 min 0 s\n", ""},
      {{"100000", "min", "d h min"}, 0, "69 d 10 h 40 min\n", ""},
      {{"12.3456", "deg", "deg arcmin arcsec"}, 0, "12 deg 20 arcmin 44.16 arcsec\n", ""},
      {{"0.3", "m", "dm cm"}, 0, "3 dm 0 cm\n", ""},
      {{"-f", "commas", "-d", "2", "1234567", "h", "d h"}, 0, "51,440 d 7.00 h\n", ""},
      {{"1 mi", "to", "ft in"}, 0, "5280 ft 0 in\n", ""},  // a value with its unit
      {{"--system", "imperial", "1", "gal", "gal, fl oz"}, 0, "1 gal, 0 fl oz\n", ""},
      {{"10", "l", "US gal, US fl oz"}, 0, "2 US gal, 82.140227 US fl oz\n", ""},
      {{"1", "l", "gal, fl oz"}, 1, "", "ambiguous unit 'fl oz'"},
      {{"1", "mi", "in ft"}, 1, "", "go from the largest to the smallest"},
      {{"100", "C", "F K"}, 1, "", "takes units converted by factors"},
      {{"1", "km", "Nautical mle"}, 1, "", "unknown unit 'Nautical mle'"},  // not a list of units
      {{"1", "km", "mle ft in"}, 1, "", "unknown unit 'mle ft in'"},
  }, false);
  // Lines take such a TO field too, with -d as given, also beside --digits.
  RunResult batch = Run({"-d", "3", "--digits", "2"},
                        "180\tcm\tft in\n1\tkm\tmi\n100\tC\tF K\n1\tl\tgal, fl oz\n-1\tkg\tlb oz\n", false);
  EXPECT_EQ(batch.Status, 1);
  EXPECT_EQ(batch.Out, "5 ft 10.866 in\n0.62\n\n\n-2 lb 3.274 oz\n");
  EXPECT_NE(batch.Err.find("line 3: a TO of several units takes units converted by factors"), std::string::npos) << batch.Err;
  EXPECT_NE(batch.Err.find("line 4: ambiguous unit 'fl oz'"), std::string::npos) << batch.Err;
}

// --digits: N significant digits rounded as the window rounds, in the
// notation of -f, without padding zeros; Roman numerals and the like as ever.
TEST_F(Cli, SignificantDigits) {
  CheckRows({
      {{"--digits", "3", "1", "km", "mi"}, 0, "0.621\n", ""},
      {{"--digits", "10", "-f", "decimal", "1", "ly", "km"}, 0, "9460730473000\n", ""},
      {{"--digits", "3", "-f", "scientific", "1", "ly", "km"}, 0, "9.46E12\n", ""},
      {{"--digits", "4", "-f", "commas", "1", "ly", "km"}, 0, "9,461,000,000,000\n", ""},
      {{"--digits", "3", "1", "ly", "km"}, 0, "9.46E12\n", ""},  // Automatic's bounds
      {{"--digits", "3", "-f", "decimal", "1", "m", "cm"}, 0, "100\n", ""},
      {{"--digits", "3", "-f", "decimal", "0.5", "m", "m"}, 0, "0.500\n", ""},
      {{"--digits", "1", "0.96", "m", "m"}, 0, "1\n", ""},  // half up, carried
      {{"--digits", "2", "0.125", "m", "m"}, 0, "0.13\n", ""},
      {{"--digits", "3", "--", "-0.0001234", "m", "m"}, 0, "-0.000123\n", ""},
      {{"--digits", "2", "100", "C", "F"}, 0, "210\n", ""},
      {{"--digits", "3", "1994", "Arabic number", "Roman numeral"}, 0, "MCMXCIV\n", ""},
      {{"--digits", "11", "1", "m", "m"}, 64, "", "--digits takes 1 to 10"},
      {{"--digits", "0", "1", "m", "m"}, 64, "", "--digits takes 1 to 10"},
  }, false);
  RunResult batch = Run({"--digits", "4", "-f", "commas"}, "1\tkm\tmi\n1994\tArabic number\tRoman numeral\n1\tly\tkm\n", false);
  EXPECT_EQ(batch.Out, "0.6214\nMCMXCIV\n9,461,000,000,000\n") << batch.Err;
}

// --all with --digits: each line as one conversion writes it, the value
// itself included; the categories converted by code as ever.
TEST_F(Cli, SignificantDigitsInEveryUnit) {
  CheckRows({
      {{"--digits", "3", "--all", "1", "km"}, 0, "1000\tMetre\n1\tKilometre\n3280\tFoot\n", ""},
      {{"--digits", "3", "-f", "scientific", "--all", "1", "km"}, 0,
       "1.00E3\tMetre\n1.00E0\tKilometre\n3.28E3\tFoot\n", ""},
      {{"--digits", "4", "-f", "decimal", "--all", "0.5", "Foot"}, 0,
       "0.1524\tMetre\n0.0001524\tKilometre\n0.5000\tFoot\n", ""},
      {{"--digits", "2", "--all", "1 km + 1 ft"}, 0, "1000\tMetre\n1\tKilometre\n3300\tFoot\n", ""},
      {{"--digits", "2", "--all", "100", "C"}, 0,
       "100\tCelsius\n210\tFahrenheit\n370\tKelvin\n670\tRankine\n", ""},
      {{"--digits", "2", "--all", "12", "Arabic"}, 0, "XII\tRoman\n", ""},
  });
}

// No VALUE: refused, never taken for 1 (an empty variable in a script).
TEST_F(Cli, MissingValueIsSaid) {
  CheckRows({
      {{"km", "mi"}, 1, "", "a VALUE is missing: 'km' is a unit (vardomex-cli 1 km mi)\n"},
      {{"km", "to", "mi"}, 1, "", "a VALUE is missing: 'km' is a unit (vardomex-cli 1 km mi)\n"},
      {{"mi", "km", "m"}, 1, "Invalid expression entered (1).\n", "(a VALUE is missing: 'mi' is a unit)\n"},
      {{"CD", "hexadecimal", "decimal"}, 0, "205\n", ""},  // a number that is also a unit's symbol
      {{"xyz", "mi"}, 1, "", "expected a number"},
  }, false);
}

}  // namespace
