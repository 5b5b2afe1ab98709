// SPDX-License-Identifier: MIT
// The command line into a request, and what a usage error says.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/args.h"

namespace {

// Checks how command-line arguments become a CliOptions request and what message a usage error
// leaves. Parse puts a program name in front, as argument 0, and passes the list to
// ParseArguments. It takes the vector by value, so a row's own arguments stay as written for the
// failure texts. The tests cover accepted requests, option values and refused command lines in
// turn.
bool Parse(std::vector<const char*> args, CliOptions& options, std::string& message) {
  args.insert(args.begin(), "vardomex-cli");
  return ParseArguments(int(args.size()), args.data(), options, message);
}

// Turns null into a visible word, so that an absent field can be compared and printed like any
// other.
std::string Text(const char* text) { return text ? text : "(none)"; }

TEST(Arguments, Requests) {
  struct Row {
    std::vector<const char*> Args;
    CliMode Mode;
    // Null marks a field that must stay unset. From is null where the value carries its own unit,
    // as in "12 ft"; the separate word "to" is dropped and fills no field.
    const char *Value, *From, *To;
  } rows[] = {
      {{"12", "ft", "m"}, CliMode::Convert, "12", "ft", "m"},
      {{"12", "ft", "to", "m"}, CliMode::Convert, "12", "ft", "m"},
      {{"12 ft", "to", "m"}, CliMode::Convert, "12 ft", nullptr, "m"},
      {{"5 ft 11 in", "cm"}, CliMode::Convert, "5 ft 11 in", nullptr, "cm"},
      {{"-5", "ft", "m"}, CliMode::Convert, "-5", "ft", "m"},      // a negative value
      {{"-(1+2)", "ft", "m"}, CliMode::Convert, "-(1+2)", "ft", "m"},
      {{"--", "-x", "ft", "m"}, CliMode::Convert, "-x", "ft", "m"},
      {{"--all", "1", "Inch"}, CliMode::All, "1", "Inch", nullptr},
      {{"1 in", "--all"}, CliMode::All, "1 in", nullptr, nullptr},
      {{"--table", "0", "1", "0.5", "ft", "m"}, CliMode::Table, nullptr, "ft", "m"},
      {{}, CliMode::Lines, nullptr, nullptr, nullptr},
      {{"--list"}, CliMode::List, nullptr, nullptr, nullptr},
      {{"--describe", "ft"}, CliMode::Describe, nullptr, nullptr, nullptr},
      {{"--version"}, CliMode::Version, nullptr, nullptr, nullptr},
      {{"1", "--help"}, CliMode::Help, nullptr, nullptr, nullptr},
  };
  for (const Row& row : rows) {
    CliOptions options;
    std::string message;
    std::string args;
    // Rebuilds the command line for the failure text, since a row has no other name.
    for (const char* arg : row.Args) args += std::string(arg) + " ";
    bool ok = Parse(row.Args, options, message);
    ASSERT_TRUE(ok) << args << ": " << message;
    // Compared as integers, so that a failure prints the mode as a number.
    EXPECT_EQ(int(options.Mode), int(row.Mode)) << args;
    EXPECT_EQ(Text(options.Value), Text(row.Value)) << args;
    EXPECT_EQ(Text(options.From), Text(row.From)) << args;
    EXPECT_EQ(Text(options.To), Text(row.To)) << args;
  }
}

TEST(Arguments, Options) {
  CliOptions options;
  std::string message;
  // Takes option values in three forms: as the next argument (-c Length), attached to a short
  // option (-fdecimal) and after an equals sign (--decimals=$3). The leading $ is accepted as part
  // of a number.
  ASSERT_TRUE(Parse({"-c", "Length", "-fdecimal", "--decimals=$3", "--formula", "--catalogue",
                     "c.dat", "--alias-file=a.sym", "1", "m", "ft"},
                    options, message))
      << message;
  EXPECT_STREQ(options.Category, "Length");
  // The number that the format name decimal stands for.
  EXPECT_EQ(options.OutputFormat, 2);
  EXPECT_EQ(options.Decimals, 3);
  EXPECT_TRUE(options.Formula);
  EXPECT_EQ(options.CataloguePath, "c.dat");
  EXPECT_EQ(options.AliasPath, "a.sym");
}

// An unknown option is reported even after --version, which alone would be a valid request. A
// short option is named by its long form in the message: -c appears as --category.
TEST(Arguments, UsageErrors) {
  struct Row {
    std::vector<const char*> Args;
    const char* Message;
  } rows[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--version", "--bogus"}, "unknown option '--bogus'"},
      {{"1"}, "expected VALUE FROM TO"},
      {{"1", "2", "3", "4"}, "expected VALUE FROM TO"},
      {{"12", "ft", "to"}, "expected a unit after 'to'"},  // not a unit named "to"
      {{"12", "to"}, "expected a unit after 'to'"},
      {{"1", "m", "ft", "-c"}, "option '--category' needs an argument"},
      {{"-d", "10", "1", "m", "ft"}, "Decimal digits must be between 0 and 9 inclusive."},
      {{"-f", "roman"}, "unknown format 'roman'"},
      {{"--list", "--describe", "ft"}, "cannot be combined"},
      {{"--all", "--table", "0", "1", "1", "m", "ft"}, "cannot be combined"},
      {{"--all"}, "--all needs VALUE UNIT"},
      {{"-o", "t.htm", "1", "m", "ft"}, "--output needs --table"},
      {{"--table", "0", "1"}, "option '--table' needs START END STEP"},
  };
  for (const Row& row : rows) {
    CliOptions options;
    std::string message;
    // The row's message labels the failure, as it is what tells the rows apart.
    EXPECT_FALSE(Parse(row.Args, options, message)) << row.Message;
    // Looks for a part of the message, so further text around it is allowed.
    EXPECT_NE(message.find(row.Message), std::string::npos) << message;
  }
}

}  // namespace
