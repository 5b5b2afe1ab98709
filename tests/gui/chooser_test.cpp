// SPDX-License-Identifier: MIT
// The file chooser's types: the filter pairs as the table dialog passes
// them, and pattern matching without regard to case.
#include <gtest/gtest.h>

#include "platform/fltk/chooser.h"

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
      {"*.HTM", "table.html", false}, {"*.HTM", "table.txt", false}, {"*.HTM", "htm", false},
      {"*.*", "README", true},        {"*.*", "a.b", true},         {"*", ".hidden", true},
  };
  for (const Row& row : rows)
    EXPECT_EQ(ChooserPatternMatches(row.Pattern, row.Name), row.Matches) << row.Pattern << " " << row.Name;
}
