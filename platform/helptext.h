// SPDX-License-Identifier: MIT
#pragma once
// The help file's text, read and made safe for the window backends' help
// views (FLTK 1.3's Fl_Help_View is the most fragile of them, so its
// limits set the rules); nothing here draws or knows a toolkit. The file
// is text: a line "@topic N Title" starts topic N, the lines after it up
// to the next such line are its body in a small subset of HTML; lines
// before the first topic are comments.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "platform/platform.h"  // MaxHelpFileSize

// Reads the help file at path: a regular file of at most MaxHelpFileSize
// bytes. False for anything else (missing, a folder, a pipe or device,
// larger, unreadable), without blocking on a pipe and without reading more
// than the limit.
bool ReadHelpFile(const std::string& path, std::string& text);

struct HelpTopic {
  std::string Title;
  std::string Body;
};

// Topics of the file's text by number; CR LF and LF end lines.
std::map<uint32_t, HelpTopic> ParseHelpFile(const std::string& text);

// Topic of the help file at path, for a help window to show. False, having
// said why in a message box ("Cannot find the help file NAME." or "Help topic
// N does not exist in the help file."), when the file cannot be read as a
// help file or has no such topic.
bool FindHelpTopic(const std::string& path, uint32_t topic, HelpTopic& found);

// The help window's title while it shows a topic of that title: the
// program's name first, so that the help on Options is not a second window
// called Options.
std::string HelpWindowTitle(const std::string& topicTitle);

// Most columns one table row may span.
constexpr int MaxHelpColumns = 100;
// Most characters of one word, and of one line of a <pre> block (a tab
// counting as 8), that the view is given. Each time a word or a <pre> line
// passes the width the view lays the page out for, it lays the whole page
// out again, wider (a long <pre> line of short words once per word), and
// the X server refuses to draw a word of some 260,000 characters, which
// ends the program.
constexpr int MaxHelpWord = 100;
constexpr int MaxHelpPreLine = 200;
// Most table cells of one page: Qt's text browser takes some 70 to 100 µs
// to lay a cell out, again at every width.
constexpr int MaxHelpCells = 2000;

// The body as FLTK 1.3's help view may be given it: the tags of the subset
// kept with the attributes the subset allows, every other tag (images
// first: the view crashes on any <img>), comment and stray '<' dropped or
// escaped. Tags are read as the view reads them and written again when
// anything in them changes: attributes without a value dropped (an empty
// colspan divides by zero), lengths as plain numbers within bounds (a
// share of the width at most 95%), a table row cut to MaxHelpColumns
// columns (wider rows, or a large colspan, crash the view), font sizes
// dropped (large ones end the program). Inside a table <pre> is dropped
// and a <pre> block still open when a table part begins closed (a <pre>
// in a cell can hang the view's layout of a centred table), a table inside
// the table is dropped (nested tables can hang it too), every cell and row
// left open is closed, with the lists opened in the cell (an open cell
// keeps what follows the table at its place); table parts outside a table
// are dropped. A table ends the lists open before it, whose end tags are
// then dropped: the view lays a page out again, a little wider each time,
// for as long as a table begun right of its left margin does not fit, and
// a table's width follows the page's. A word longer than MaxHelpWord
// characters (a character entity or a UTF-8 sequence is one) and a <pre>
// line longer than MaxHelpPreLine are broken by a line end. Past the
// page's first MaxHelpCells cells its tables are flattened: the open table
// ends there, and every later table part goes, a row leaving a <br>, a
// cell a blank. The subset:
//   text:      p br hr h1-h6 pre blockquote center div b i u s strike em
//              strong tt code kbd var cite sub sup font(color face)
//   lists:     ul ol li dl dt dd
//   tables:    table(border cellpadding cellspacing width bgcolor align)
//              tr(bgcolor align valign) td th(width colspan bgcolor align valign)
//   links:     a(href name)
// align also on p, div and h1-h6; type on ul and ol. Character entities
// pass as they are. The result keeps a body that already is in the subset,
// with its tables' cells and rows closed, no table in a list and its words,
// <pre> lines and cells within the limits, byte for byte.
std::string SafeHelpHtml(const std::string& body);
