// SPDX-License-Identifier: MIT
// The least width of the help pages' tables: per column the longest word
// of its cells, header words measured bold, summed over the columns; the
// widest table of a page counts.
#include <FL/Enumerations.H>
#include <FL/Fl.H>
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

// A character is 1 wide at size 13, twice that bold, three times in
// Courier, wider at larger sizes.
int MeasureInFonts(const std::string& text, int font, int size) {
  int times = 1 + ((font & FL_BOLD) != 0 ? 1 : 0) + ((font & ~FL_BOLD) == FL_COURIER ? 2 : 0);
  return static_cast<int>(text.size()) * times * size / 13;
}

// The widest line of a page: a word in its font, a <pre> line from its
// lists' margin (4, and 4 times the size a list), a table given in pixels;
// and what its widest table needs.
TEST(HelpTables, WidestLineInTheViewsFonts) {
  struct Row {
    const char* Html;
    int Width;
    int Tables;
  };
  const Row rows[] = {
      {"<p>abc defgh</p>", 5, 0},
      {"<H1>abc</H1>de", 3 * 2 * 19 / 13, 0},  // a heading is bold and 6 larger
      {"<b>abc</b> <kbd>de</kbd>", 2 * 4, 0},  // kbd is bold Courier
      {"<pre>ab cd\nx</pre>", 4 + (2 + 1 + 2) * 3, 0},
      {"<ul><ol><pre>ab</pre></ol></ul><pre>a</pre>", 4 + 2 * 4 * 13 + 2 * 3, 0},
      {"<ul><ul><ul><ul>abc", 3, 0},  // a word is laid out wherever its line starts
      {"<table width=\"300\"><tr><td>x</td></tr></table><table width=50%></table>", 4 + 300, 4 + 2 + 16},
      // a table no narrower than its columns' widest words (with the blank
      // the view measures before each; a cell's words count to its first
      // column) and the scroll bar
      {"<table><tr><td colspan=2>aaaa</td><td>bb</td></tr><tr><td>ccccccc<td>d<td>e</table>", 7,
       4 + (7 + 1) + (1 + 1) + (2 + 1) + Fl::scrollbar_size()},
      // the view's reading of attributes: a quoted blank is part of the value
      {"<table align=\"center width=9999\" border=1 width=20><table Width=99999999999>", 20000, 0},
      {"a&amp;b &#955;x&nbsp;y", 5, 0},  // &nbsp; joins words; an unknown entity is a letter
  };
  for (const Row& row : rows) {
    int tables = -1;
    EXPECT_EQ(WidestHelpLine(row.Html, 13, MeasureInFonts, tables), row.Width) << row.Html;
    EXPECT_EQ(tables, row.Tables) << row.Html;
  }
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
