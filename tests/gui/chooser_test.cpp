// SPDX-License-Identifier: MIT
// The file chooser's types: the filter pairs as the table dialog passes
// them, and pattern matching without regard to case; names and paths cut
// to the room a chooser's or a list's line has.
#include <gtest/gtest.h>

#include "platform/fltk/chooser.h"
#include "platform/fltk/lists.h"

TEST(ChooserFilter, ReadsDescriptionsAndPatterns) {
  std::vector<FileType> types = ParseChooserFilter("HTML Files (*.HTM)\0*.HTM\0All Files (*.*)\0*.*\0");
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[0].Description, "HTML Files (*.HTM)");
  EXPECT_EQ(types[0].Patterns, std::vector<std::string>{"*.HTM"});
  EXPECT_EQ(types[1].Patterns, std::vector<std::string>{"*.*"});
  std::vector<FileType> both = ParseChooserFilter("Pages\0*.HTM;*.HTML\0");
  ASSERT_EQ(both.size(), 1u);
  EXPECT_EQ(both[0].Patterns, (std::vector<std::string>{"*.HTM", "*.HTML"}));
  EXPECT_TRUE(ParseChooserFilter(nullptr).empty());
}

TEST(ChooserFilter, MatchesWithoutRegardToCase) {
  struct Row {
    const char* Pattern;
    const char* Name;
    bool Matches;
  };
  const Row rows[] = {
      {"*.HTM", "table.htm", true},  {"*.HTM", "TABLE.HTM", true}, {"*.HTM", "Table.Htm", true},
      {"*.HTM", "table.html", true},  {"*.HTM", "TABLE.HTML", true}, {"*.HTM", "t.Html", true},
      {"*.HTM", "table.htmlx", false}, {"*.HTM", "table.txt", false}, {"*.HTM", "htm", false},
      {"*.TXT", "a.txtl", false},     {"*.*", "README", true},        {"*.*", "a.b", true},
      {"*", ".hidden", true},
  };
  for (const Row& row : rows)
    EXPECT_EQ(ChooserPatternMatches(row.Pattern, row.Name), row.Matches) << row.Pattern << " " << row.Name;
}

TEST(ChooserName, TildeIsTheHomeFolder) {
  struct Row {
    const char* Typed;
    const char* Home;
    const char* Path;
  };
  const Row rows[] = {
      {"~", "/home/ann", "/home/ann"},
      {"~/tables/t.htm", "/home/ann", "/home/ann/tables/t.htm"},
      {"~bob/t.htm", "/home/ann", "~bob/t.htm"},  // another user's: left as typed
      {"a~/t.htm", "/home/ann", "a~/t.htm"},
      {"~/t.htm", "", "~/t.htm"},                 // no home known
      {"~/t.htm", nullptr, "~/t.htm"},
  };
  for (const Row& row : rows) EXPECT_EQ(ExpandHome(row.Typed, row.Home), row.Path) << row.Typed;
}

// Widths in characters, so the rows read plainly; the ellipsis is one.
int CharacterCount(const std::string& text) {
  int n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(ChooserPath, WholeWhenItFitsElseCutAtItsStart) {
  struct Row {
    std::string Path;
    int Room;
    std::string Shown;
  };
  const std::string e = "\xE2\x80\xA6";  // the ellipsis
  const std::string a = "\xC3\xA5";      // a letter of two bytes
  const Row rows[] = {
      {"/home/ann", 20, "/home/ann"},
      {"/home/ann", 9, "/home/ann"},  // exactly fits
      {"/home/ann/tables", 11, e + "ann/tables"},  // the end, where the file goes
      {"/home/ann/tables", 2, e + "s"},
      {"/home/ann/tables", 1, e},
      {"/home/" + a + "sa/x", 5, e + "sa/x"},
      {"/home/" + a + "sa/x", 6, e + a + "sa/x"},  // cut where a character starts
      {"/", 1, "/"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(PathThatFits(row.Path, row.Room, CharacterCount), row.Shown) << row.Path << " in " << row.Room;
}

TEST(ListItem, WholeWhenItFitsElseCutAtItsEnd) {
  struct Row {
    std::string Item;
    int Room;
    std::string Shown;
  };
  const std::string e = "\xE2\x80\xA6";  // the ellipsis
  const std::string a = "\xC3\xA5";      // a letter of two bytes
  const Row rows[] = {
      {"Metre", 20, "Metre"},
      {"Metre", 5, "Metre"},  // exactly fits
      {"Nautical mile per gallon (US)", 12, "Nautical mi" + e},
      {"Nautical mile", 2, "N" + e},
      {"Nautical mile", 1, e},
      {"x" + a + "ngstr", 3, "x" + a + e},  // cut where a character ends
  };
  for (const Row& row : rows)
    EXPECT_EQ(ItemThatFits(row.Item, row.Room, CharacterCount), row.Shown) << row.Item << " in " << row.Room;
}
