// SPDX-License-Identifier: MIT
// The help file as the help window reads it, and the HTML subset its topics
// are cut down to before FLTK's help view sees them.
#include "platform/helptext.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "tests/common/tempfolder.h"

namespace {

struct HtmlCase {
  const char* Input;
  const char* Expected;
};

const HtmlCase HtmlCases[] = {
    // The subset passes byte for byte.
    {"<h2>T</h2><p align=center>a <b>b</b> <TT>c</TT></p>", "<h2>T</h2><p align=center>a <b>b</b> <TT>c</TT></p>"},
    {"<table border=\"1\"><tr><th>A</th><td colspan=2>B</td></tr></table>",
     "<table border=\"1\"><tr><th>A</th><td colspan=2>B</td></tr></table>"},
    {"<a href=\"#topic-2\">x</a> &amp; &lt;", "<a href=\"#topic-2\">x</a> &amp; &lt;"},
    // Images and other tags outside it go; their text stays.
    {"a<img src=\"x.png\">b<IMG\nSRC=y>c", "abc"},
    {"<script>s</script><input type=text><body bgcolor=red>x", "sx"},
    {"<!-- a comment <img src=x> -->x<!DOCTYPE html>y", "xy"},
    {"x<!-- never closed <img src=x>", "x"},
    // Attributes outside it go; the tag is written again, quoted.
    {"<font size=+9 color=red>x</font>", "<font color=\"red\">x</font>"},
    {"<table><td rowspan=3 width=10>", "<table><tr><td width=\"10\"></td></tr></table>"},
    {"<table></table = x=1></b junk>", "<table></table></b>"},
    // Attributes are read as the view reads them: a value starts right
    // after its '=', and an attribute without one goes (an empty colspan
    // divides by zero in the view).
    {"<table><tr><td colspan>x</td></tr></table>", "<table><tr><td>x</td></tr></table>"},
    {"<table><tr><td colspan= width=9>x</td><td colspan =2>y</td></tr></table>",
     "<table><tr><td width=\"9\">x</td><td>y</td></tr></table>"},
    {"<font face='serif' Face= size=100>x", "<font face=\"serif\">x"},
    {"<table><tr><TH bgcolor= colspan=99999999999 width=99999>", "<table><tr><th colspan=\"100\" width=\"10000\"></th></tr></table>"},
    {"<table><tr><td colspan=2 colspan=500 align=\"ri\"ght>", "<table><tr><td colspan=\"2\" align=\"right\"></td></tr></table>"},
    // Lengths are plain numbers within bounds, a share at most 95%.
    {"<table width=150% border=x cellpadding=-5 cellspacing=4%>", "<table width=\"95%\" border=\"0\" cellpadding=\"0\"></table>"},
    {"<br/>a<br />", "<br>a<br>"},
    // A quote left open cannot hide a tag from us: the view sees our reading.
    {"<a href=\"x><img src=y>\">l</a>", "<a href=\"x\">\">l</a>"},
    {"<a href='<b'>l</a>", "<a href=\"b\">l</a>"},
    // A '<' that starts no tag is text.
    {"1 < 2, <3, a<", "1 &lt; 2, &lt;3, a&lt;"},
    {"<< b>", "&lt;&lt; b>"},
    // Table parts only inside a table, with every cell and row closed:
    // a cell left open keeps what follows the table at the cell's place.
    {"<tr><td>a</td></tr></td></table>b", "ab"},
    {"<table><td>a<td>b<tr><th>c</table>", "<table><tr><td>a</td><td>b</td></tr><tr><th>c</th></tr></table>"},
    {"<table><tr><td><ul><li>a<ol><li>b</td></tr></table>",
     "<table><tr><td><ul><li>a<ol><li>b</ol></ul></td></tr></table>"},
    {"<table><tr></ul><td>a</ul></ul>b</td></tr></table>", "<table><tr><td>ab</td></tr></table>"},
    // Columns of a row are limited; the count starts again with each row
    // and each table, and goes on after a </tr> or a </table>.
    {"<table><tr><td colspan=500>", "<table><tr><td colspan=\"100\"></td></tr></table>"},
    {"<table><td colspan=0><td colspan=x>", "<table><tr><td colspan=\"1\"></td><td colspan=\"1\"></td></tr></table>"},
    {"<table><tr><td colspan=99><td>a<td>b<tr><td>c",
     "<table><tr><td colspan=99></td><td>ab</td></tr><tr><td>c</td></tr></table>"},
    {"<table><tr><td colspan=99></td></tr><td>a<td>b</td></table>",
     "<table><tr><td colspan=99></td></tr><tr><td>a</td><td>b</td></tr></table>"},
    {"<table><tr><td colspan=60>a</TABLE><td colspan=60>b</table><table><tr><td colspan=100>c",
     "<table><tr><td colspan=60>a</td></tr></TABLE>b<table><tr><td colspan=100>c</td></tr></table>"},
    // No <pre> inside a table; a table part ends the <pre> blocks left
    // open before it.
    {"<table><tr><td><pre>a  </pre><tr><td>b</table><pre>c</pre>",
     "<table><tr><td>a  </td></tr><tr><td>b</td></tr></table><pre>c</pre>"},
    {"<pre><pre>a<table>b", "<pre><pre>a</pre></pre><table>b</table>"},
    // No table inside a table: the inner one goes with its end tag.
    {"<table><tr><td><table><table><tr><td>x</table></table>y</table><table>z</table>",
     "<table><tr><td></td></tr><tr><td>xy</td></tr></table><table>z</table>"},
    // No table inside a list: it ends the lists open before it, and their
    // end tags go; lists opened after it keep theirs.
    {"<ul><li>a<ol><li>b<table><tr><td>c</table>d</ol>e</ul><dl><dt>f</dl></ul>",
     "<ul><li>a<ol><li>b</ol></ul><table><tr><td>c</td></tr></table>de<dl><dt>f</dl></ul>"},
    {"<ul><table></table><ol><li>a</ol></ul>", "<ul></ul><table></table><ol><li>a</ol>"},
};

std::string Repeat(const std::string& text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

// Long words and <pre> lines are broken by a line end at their limits; a
// character entity, a UTF-8 sequence and the '<' written as &lt; count as
// one character and are never cut; a tag ends a word but not a <pre> line.
TEST(SafeHelpHtml, LongWordsAndPreLinesBroken) {
  const std::string w(MaxHelpWord, 'w'), a(MaxHelpPreLine, 'a');
  const struct {
    std::string Input, Expected;
  } cases[] = {
      {w + w + "w x", w + "\n" + w + "\nw x"},
      {w + "<b>" + w + "</b> " + w, w + "<b>" + w + "</b> " + w},
      {w.substr(1) + "&amp;x", w.substr(1) + "&amp;\nx"},
      {w.substr(1) + "\xCE\xBBx", w.substr(1) + "\xCE\xBB\nx"},
      {w.substr(1) + "&bogus x", w.substr(1) + "&\nbogus x"},
      {Repeat("<", MaxHelpWord + 1), Repeat("&lt;", MaxHelpWord) + "\n&lt;"},
      {"<pre>" + a + "ab\n" + a + "</pre>", "<pre>" + a + "\nab\n" + a + "</pre>"},
      {"<pre>" + Repeat("a ", MaxHelpPreLine) + "</pre>",
       "<pre>" + Repeat("a ", MaxHelpPreLine / 2) + "\n" + Repeat("a ", MaxHelpPreLine / 2) + "</pre>"},
      {"<pre>" + a.substr(7) + "\tb</pre>", "<pre>" + a.substr(7) + "\n\tb</pre>"},
      {"<pre>" + a.substr(1) + "<b>ab</b></pre>", "<pre>" + a.substr(1) + "<b>a\nb</b></pre>"},
      {"<pre>" + a.substr(1) + "</pre>" + w, "<pre>" + a.substr(1) + "</pre>" + w},
  };
  for (const auto& c : cases) EXPECT_EQ(SafeHelpHtml(c.Input), c.Expected) << c.Input.substr(0, 60);
}

// Past the page's first MaxHelpCells cells its tables are flattened: the
// open one ends, later rows become line breaks and cells blanks.
TEST(SafeHelpHtml, TablesFlattenedPastTheCellLimit) {
  std::string full = "<table>" + Repeat("<tr><td>c</td></tr>", MaxHelpCells - 2) + "</table>";
  std::string out = SafeHelpHtml(full + "<ul><table><tr><td>a<td>b</td><tr><td><ul>d</table>e</ul><table><tr><th>f");
  ASSERT_EQ(out.compare(0, full.size(), full), 0);
  EXPECT_EQ(out.substr(full.size()), "<ul></ul><table><tr><td>a</td><td>b</td></tr></table><br> <ul>de</ul><br> f");
}

// Whatever a page holds, what the view gets keeps the bounds the layout
// needs: no word or <pre> line past its limit, no table inside a list.
TEST(SafeHelpHtml, HostilePagesWithinBounds) {
  const char* const pieces[] = {"<ul>", "</ul>", "<ol>", "</dl>", "<li>", "<table>", "</table>", "<tr>", "<td>",
                                "<pre>", "</pre>", "<center>", "<b>", "</b>", "www", "&amp;", "<", " ", "\n", "\t"};
  uint64_t state = 7;
  for (int page = 0; page < 50; ++page) {
    std::string body;
    for (int i = 0; i < 4000; ++i) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      body += pieces[(state >> 33) % (sizeof pieces / sizeof pieces[0])];
    }
    std::string out = SafeHelpHtml(body);
    int lists = 0, pre = 0, run = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      if (out[i] == '<') {
        size_t end = out.find('>', i);
        std::string tag = out.substr(i + 1, end - i - 1);
        if (tag == "ul" || tag == "ol" || tag == "dl") ++lists;
        if ((tag == "/ul" || tag == "/ol" || tag == "/dl") && lists > 0) --lists;
        if (tag == "table") {
          ASSERT_EQ(lists, 0) << body;
        }
        if (tag == "pre" || tag == "/pre") run = 0;
        pre += tag == "pre" ? 1 : tag == "/pre" && pre > 0 ? -1 : 0;
        if (pre == 0) run = 0;
        i = end;
        continue;
      }
      if (out[i] == '\n' || (pre == 0 && out[i] == ' ') || (pre == 0 && out[i] == '\t')) {
        run = 0;
        continue;
      }
      if (out[i] == '&') i = out.find(';', i);
      run += out[i] == '\t' ? 8 : 1;
      ASSERT_LE(run, pre > 0 ? MaxHelpPreLine : MaxHelpWord) << body;
    }
  }
}

TEST(SafeHelpHtml, Cases) {
  for (const HtmlCase& c : HtmlCases) EXPECT_EQ(SafeHelpHtml(c.Input), c.Expected) << c.Input;
}

// The shipped help is written in the subset: every topic passes unchanged.
TEST(SafeHelpHtml, ShippedTopicsPassUnchanged) {
  std::string text;
  ASSERT_TRUE(ReadHelpFile(VARDOMEX_SOURCE_DIR "/data/vardomex.hlp", text));
  std::map<uint32_t, HelpTopic> topics = ParseHelpFile(text);
  for (uint32_t topic : {1u, 2u, 3u, 4u}) {
    ASSERT_TRUE(topics.count(topic)) << topic;
    EXPECT_EQ(SafeHelpHtml(topics[topic].Body), topics[topic].Body) << "topic " << topic;
  }
}

class HelpFileRead : public TempFolderTest {
 protected:
  HelpFileRead() : TempFolderTest("helpview") {}
};

// Only a regular file up to the limit is read; a pipe without a writer,
// an endless device and a folder are refused at once.
TEST_F(HelpFileRead, OnlyARegularFileUpToTheLimit) {
  ASSERT_EQ(mkfifo((Folder + "pipe").c_str(), 0666), 0);
  WriteFile("limit.hlp", std::string(MaxHelpFileSize, 'x'));
  WriteFile("over.hlp", std::string(MaxHelpFileSize + 1, 'x'));
  WriteFile("small.hlp", "@topic 1 T\r\nbody\r\n");
  const struct {
    std::string Path;
    bool Read;
  } cases[] = {
      {Folder + "small.hlp", true}, {Folder + "limit.hlp", true}, {Folder + "over.hlp", false},
      {Folder + "pipe", false},     {"/dev/zero", false},         {Folder, false},
      {Folder + "missing.hlp", false},
  };
  for (const auto& c : cases) {
    std::string text = "old";
    EXPECT_EQ(ReadHelpFile(c.Path, text), c.Read) << c.Path;
    if (!c.Read) {
      EXPECT_EQ(text, "") << c.Path;
    }
  }
  std::string text;
  ASSERT_TRUE(ReadHelpFile(Folder + "small.hlp", text));
  std::map<uint32_t, HelpTopic> topics = ParseHelpFile(text);
  ASSERT_EQ(topics.size(), 1u);
  EXPECT_EQ(topics[1].Title, "T");
  EXPECT_EQ(topics[1].Body, "body\n");
}

}  // namespace
