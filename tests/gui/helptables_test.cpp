// SPDX-License-Identifier: MIT
// The least width of the help pages' tables: per column the longest word
// of its cells, header words measured bold, summed over the columns; the
// widest table of a page counts.
#include <gtest/gtest.h>

#include <string>

#include "platform/fltk/helpwindow.h"

namespace {

// A character is 1 wide, 2 in a header cell.
int Measure(const std::string& word, bool header) { return static_cast<int>(word.size()) * (header ? 2 : 1); }

}  // namespace

TEST(HelpTables, NarrowestWidthKeepsTheLongestWordsWhole) {
  struct Row {
    const char* Html;
    int Width;
  };
  const Row rows[] = {
      {"<p>no table</p>", 0},
      {"<table><tr><td>ab</td><td>abcd</td></tr></table>", 2 + 1 + 4 + 1},
      // the longest word counts, not the whole cell; tags and entities are not words
      {"<table><tr><td>Degrees <b>Fahrenheit</b></td></tr><tr><td>a&amp;b</td></tr></table>", 10 + 1},
      {"<TABLE border=\"1\"><TR><TH>Unit</TH><TD>x</TD></TR>\n<tr><td>Metre</td><td>yy</td></tr></TABLE>",
       8 + 1 + 2 + 1},  // "Unit" bold is 8, wider than "Metre"
      // the wider of two tables; cells without a closing tag end at the next
      {"<table><tr><td>aaa<td>b</tr></table><table><tr><td>cccccc</td></tr></table>", 6 + 1},
  };
  for (const Row& row : rows) EXPECT_EQ(NarrowestTableWidth(row.Html, 1, Measure), row.Width) << row.Html;
}
