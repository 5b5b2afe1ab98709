// SPDX-License-Identifier: MIT
// The help file as the help window reads it, and the HTML subset its topics
// are cut down to before FLTK's help view sees them.
#include "platform/fltk/helptext.h"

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
    {"<td rowspan=3 width=10>", "<td width=\"10\">"},
    {"</table = x=1></b junk>", "</table></b>"},
    // A quote left open cannot hide a tag from us: the view sees our reading.
    {"<a href=\"x><img src=y>\">l</a>", "<a href=\"x\">\">l</a>"},
    {"<a href='<b'>l</a>", "<a href=\"b\">l</a>"},
    // A '<' that starts no tag is text.
    {"1 < 2, <3, a<", "1 &lt; 2, &lt;3, a&lt;"},
    {"<< b>", "&lt;&lt; b>"},
    // Columns of a row are limited; the count starts again with each row
    // and each table.
    {"<tr><td colspan=500>", "<tr><td colspan=\"100\">"},
    {"<td colspan=0><td colspan=x>", "<td colspan=\"1\"><td colspan=\"1\">"},
    {"<tr><td colspan=99><td>a<td>b<tr><td>c", "<tr><td colspan=99><td>ab<tr><td>c"},
    {"<table><tr><td colspan=99><td>a<tr><td>b</table><table><tr><td colspan=100>c",
     "<table><tr><td colspan=99><td>a<tr><td>b</table><table><tr><td colspan=100>c"},
    // No <pre> inside a table; a table part ends the <pre> blocks left
    // open before it.
    {"<table><tr><td><pre>a  </pre><tr><td>b</table><pre>c</pre>", "<table><tr><td>a  <tr><td>b</table><pre>c</pre>"},
    {"<pre><pre>a<table>b", "<pre><pre>a</pre></pre><table>b"},
    // No table inside a table: the inner one goes with its end tag.
    {"<table><tr><td><table><table><tr><td>x</table></table>y</table><table>z</table>",
     "<table><tr><td><tr><td>xy</table><table>z</table>"},
};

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
