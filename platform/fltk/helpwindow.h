// SPDX-License-Identifier: MIT
#pragma once
// The help engine's window: one for the whole program.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Opens the help file at path on topic, or brings the open window to the
// front with it.
void ShowHelpTopic(const char* path, uint32_t topic);

// The page the help window gives its view for a topic's body: made safe
// (SafeHelpHtml), links to topics rewritten for the window, and tables
// without a width of their own set to tablePercent of the view's width.
// A page holding a line wider than narrowest pixels (WidestHelpLine, in the
// view's fonts of textSize) starts with an empty line as wide as the
// widest, or as its widest table needs if that is wider: the view lays the
// whole page out again each time a line passes the width it lays out for,
// so a page of ever wider lines was laid out again once for each of them;
// this way it is laid out again once.
std::string HelpViewPage(const std::string& body, int tablePercent, int textSize, int narrowest);

// The widest line the help view lays out in html, in pixels: a word, a
// line of a <pre> block from the left margin of its lists, or a table of
// a width in pixels, each measured by width (a font of FLTK's: Helvetica
// or Courier, bold or not; a size) in the fonts the view gives it at
// textSize (headings larger, <pre> and code in Courier, <b> and <th> bold).
// tables is the width the widest table needs: the widest words of its
// columns (narrower, the view makes the table wider than the page, and
// widens the page a little at a time), its margin and the scroll bar.
int WidestHelpLine(const std::string& html, int textSize, int (*width)(const std::string&, int font, int size),
                   int& tables);

// The least width at which every table of html keeps its longest words on
// one line: for each table, the sum over its columns of the widest word of
// the column's cells (wordWidth, true for header cells) and cellPadding.
int NarrowestTableWidth(const std::string& html, int cellPadding, int (*wordWidth)(const std::string&, bool));

// A link of a page as the help window's keyboard goes through them: its
// target and where its text lies in the page (from the end of its <a ...>
// to its </a>, the next link or the page's end).
struct HelpLink {
  std::string Target;
  size_t TextStart;
  size_t TextEnd;
};

// The links of html with a target, in the page's order.
std::vector<HelpLink> HelpPageLinks(const std::string& html);

// html with the text of link drawn in colour: the view draws no focus of
// its own, and a colour leaves the page's layout as it was.
std::string MarkHelpLink(const std::string& html, const HelpLink& link, const char* colour);
