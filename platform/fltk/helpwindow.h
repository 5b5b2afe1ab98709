// SPDX-License-Identifier: MIT
#pragma once
// The help engine's window: one for the whole program.
#include <cstdint>
#include <string>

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
