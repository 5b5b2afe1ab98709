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
std::string HelpViewPage(const std::string& body, int tablePercent);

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
