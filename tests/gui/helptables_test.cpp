// SPDX-License-Identifier: MIT
// The least width of the help pages' tables: per column the longest word
// of its cells, header words measured bold, summed over the columns; the
// widest table of a page counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The links the help window's keyboard goes through: those with a target,
// in order, each to its end tag, the next link or the page's end; the
// focus drawn around a link's text alone.
TEST(HelpTables, LinksOfAPage) {
  const std::string page =
      "<p><a name=\"top\">t</a><A HREF='topic:2'>SI <b>prefixes</b></a> and <a href=\"topic:3\">Options"
      "<a href=topic:4>table";
  std::vector<HelpLink> links = HelpPageLinks(page);
  ASSERT_EQ(links.size(), 3u);
  const char* targets[] = {"topic:2", "topic:3", "topic:4"};
  const char* texts[] = {"SI <b>prefixes</b>", "Options", "table"};
  for (size_t i = 0; i < links.size(); ++i) {
    EXPECT_EQ(links[i].Target, targets[i]);
    EXPECT_EQ(page.substr(links[i].TextStart, links[i].TextEnd - links[i].TextStart), texts[i]);
  }
  EXPECT_EQ(MarkHelpLink(page, links[1], "red"),
            "<p><a name=\"top\">t</a><A HREF='topic:2'>SI <b>prefixes</b></a> and <a href=\"topic:3\">"
            "<font color=\"red\">Options</font><a href=topic:4>table");
}
