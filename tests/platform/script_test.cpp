// SPDX-License-Identifier: MIT
// The script reader and the quoting of texts.
#include <gtest/gtest.h>

#include "platform/headless/script.h"

namespace {

// Feeds single script lines to ParseScriptLine and checks the returned flag and the command it
// fills in, then checks how QuoteText escapes a text. The first test walks ParseRows, where a row
// pairs a line with the expected result, verb, id and text; the second covers the fields that
// table has no column for, such as Number, X, Y, Enter and Cancel. A refused line must leave the
// same command as a skipped one (Skip, -1, empty text), so only the returned flag tells the two
// apart.
struct ParseRow {
  const char* Line;
  bool Ok;
  ScriptVerb Verb;
  int Id;
  const char* Text;
};

const ParseRow ParseRows[] = {
    {"", true, ScriptVerb::Skip, -1, ""},
    {"   ", true, ScriptVerb::Skip, -1, ""},
    {"# type 202 1", true, ScriptVerb::Skip, -1, ""},
    {"\r", true, ScriptVerb::Skip, -1, ""},
    {"type 202 12.5", true, ScriptVerb::Type, 202, "12.5"},
    // The text is everything after the one blank behind the id.
    {"type 202  a b ", true, ScriptVerb::Type, 202, " a b "},
    {"type 202 x\r", true, ScriptVerb::Type, 202, "x"},
    {"type 202", true, ScriptVerb::Type, 202, ""},
    {"type 202x", false, ScriptVerb::Skip, -1, ""},
    {"type abc 1", false, ScriptVerb::Skip, -1, ""},
    {"type -1 1", false, ScriptVerb::Skip, -1, ""},
    {"type 65536 1", false, ScriptVerb::Skip, -1, ""},
    {"paste 202 1E3", true, ScriptVerb::Paste, 202, "1E3"},
    {"clear 202", true, ScriptVerb::Clear, 202, ""},
    {"clear 202 now", false, ScriptVerb::Skip, -1, ""},
    {"click 1", true, ScriptVerb::Click, 1, ""},
    {"click", false, ScriptVerb::Skip, -1, ""},
    {"menu 9999", true, ScriptVerb::Menu, 9999, ""},
    {"close", true, ScriptVerb::Close, -1, ""},
    {"close 1", false, ScriptVerb::Skip, -1, ""},
    {"choose /tmp/a b.htm", true, ScriptVerb::Choose, -1, "/tmp/a b.htm"},
    {"choose", false, ScriptVerb::Skip, -1, ""},
    {"show", true, ScriptVerb::Show, -1, ""},
    {"show 204", true, ScriptVerb::Show, 204, ""},
    {"show INFODIALOG", true, ScriptVerb::Show, -1, "INFODIALOG"},
    {"show infodialog", false, ScriptVerb::Skip, -1, ""},
    {"clipboard", true, ScriptVerb::Clipboard, -1, ""},
    {"Type 202 1", false, ScriptVerb::Skip, -1, ""},
    {"jump 1", false, ScriptVerb::Skip, -1, ""},
};

TEST(ScriptReader, LinesAndTheirCommands) {
  for (const ParseRow& row : ParseRows) {
    ScriptCommand command;
    // A stale id must not survive: rows without an id expect -1, so the parser has to reset the
    // field itself. No row uses 77, so a leftover shows up.
    command.Id = 77;
    EXPECT_EQ(ParseScriptLine(row.Line, command), row.Ok) << row.Line;
    EXPECT_EQ(command.Verb, row.Verb) << row.Line;
    EXPECT_EQ(command.Id, row.Id) << row.Line;
    EXPECT_EQ(command.Text, row.Text) << row.Line;
  }
}

TEST(ScriptReader, NumbersOfSelectMoveKeyAndChoose) {
  ScriptCommand c;
  ASSERT_TRUE(ParseScriptLine("select 203 -4", c));
  EXPECT_EQ(c.Number, -4);
  EXPECT_FALSE(ParseScriptLine("select 203", c));
  EXPECT_FALSE(ParseScriptLine("select 203 1.5", c));
  ASSERT_TRUE(ParseScriptLine("move -5 32767", c));
  EXPECT_EQ(c.X, -5);
  EXPECT_EQ(c.Y, 32767);
  // 32767 passes above and 32768 fails here, so a coordinate ends at the top of the signed 16-bit
  // range.
  EXPECT_FALSE(ParseScriptLine("move 1 32768", c));
  EXPECT_FALSE(ParseScriptLine("move 1", c));
  ASSERT_TRUE(ParseScriptLine("key enter", c));
  EXPECT_TRUE(c.Enter);
  ASSERT_TRUE(ParseScriptLine("key escape", c));
  EXPECT_FALSE(c.Enter);
  EXPECT_FALSE(ParseScriptLine("key tab", c));
  ASSERT_TRUE(ParseScriptLine("choose cancel", c));
  EXPECT_TRUE(c.Cancel);
  // Only the bare word cancels the choice; a file of that name is still reachable through a path.
  ASSERT_TRUE(ParseScriptLine("choose ./cancel", c));
  EXPECT_FALSE(c.Cancel);
}

TEST(ScriptOutput, QuotingEscapesQuoteBackslashAndLineBreaks) {
  EXPECT_EQ(QuoteText(""), "\"\"");
  EXPECT_EQ(QuoteText("a \"b\" \\ c\r\nd"), "\"a \\\"b\\\" \\\\ c\\r\\nd\"");
  // The expected text holds a real tab: it passes through unescaped, unlike CR and LF.
  EXPECT_EQ(QuoteText("tab\there"), "\"tab\there\"");
}

}  // namespace
