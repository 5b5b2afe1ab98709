// SPDX-License-Identifier: MIT
#pragma once
// What the help layout benchmarks share: their options, large pages of
// the help subset or topic bodies read from files, and their report.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

inline std::string RepeatText(const std::string& text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

// Pages that are merely large, each near the help file's size limit or
// well past what a topic needs, and the slow shapes at that size: words
// and <pre> lines each wider than the last, or a <pre> line in deep lists,
// after a long page.
inline std::vector<std::pair<std::string, std::string>> LargeHelpPages() {
  std::string cells = "<td>Metre</td><td>0.3048</td><td>a few words in a cell</td>";
  std::string filler = RepeatText(RepeatText("word and more words here. ", 4) + "\n", 8000);
  std::string growing, lines;
  for (int k = 5; k <= 100; ++k) growing += std::string(static_cast<size_t>(k), 'w') + " ";
  for (int k = 1; k <= 100; ++k) lines += RepeatText("a ", k) + "\n";
  return {
      {"5000 rows", "<table border=1>" + RepeatText("<tr>" + cells + "</tr>\n", 5000) + "</table>"},
      {"1000 tables", RepeatText("<table><tr>" + cells + "</tr><tr>" + cells + "</tr></table>\n", 1000)},
      {"rows of 100 cells", "<table>" + RepeatText("<tr>" + RepeatText("<td>cell</td>", 100) + "</tr>\n", 500) +
                                "</table>"},
      {"tables in lists", RepeatText("<ul><li><center><table width=90%><tr>" + cells + "</tr></table></center>", 60)},
      {"lists 500 deep", RepeatText("<ul><li>item ", 500) + "x"},
      {"blockquotes 2000 deep", RepeatText("<blockquote>quoted ", 2000) + "x"},
      {"fonts 5000 deep", RepeatText("<b><i>word ", 2500)},
      {"word of 500000", std::string(500000, 'w')},
      {"1000 words of 200", RepeatText(std::string(200, 'w') + " ", 1000)},
      {"long word in a table", "<table><tr><td>" + std::string(100000, 'w') + "</td><td>x</td></tr></table>"},
      {"20000 lines of pre", "<pre>" + RepeatText("a  b   c\n", 20000) + "</pre>"},
      {"pre line of 200000", "<pre>" + RepeatText("ab ", 66000) + "</pre>"},
      {"100000 words", RepeatText("word ", 100000)},
      {"growing words at the end", filler + growing},
      {"growing pre lines at the end", filler + "<pre>" + lines + "</pre>"},
      {"pre line in 99 lists at the end", RepeatText("<ul>", 99) + filler + "<pre>" + RepeatText("a ", 100) + "</pre>"},
  };
}

inline bool ReadHelpPage(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

struct LayoutBench {
  int Width = 520;
  int Runs = 3;
  bool Raw = false;  // the body without the cleaner
  std::vector<std::pair<std::string, std::string>> Pages;  // name, body
};

// Reads [--width N] [--runs N] [--raw] [FILE...]; without files, the large
// pages. False, having said why, on a usage error or an unreadable file.
inline bool ReadLayoutBench(int argc, char** argv, LayoutBench& bench) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--width" && i + 1 < argc) {
      bench.Width = std::max(120, std::atoi(argv[++i]));
    } else if (arg == "--runs" && i + 1 < argc) {
      bench.Runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--raw") {
      bench.Raw = true;
    } else if (!arg.empty() && arg[0] != '-') {
      std::string body;
      if (!ReadHelpPage(arg, body)) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], arg.c_str());
        return false;
      }
      bench.Pages.emplace_back(arg, body);
    } else {
      std::fprintf(stderr, "usage: %s [--width N] [--runs N] [--raw] [FILE...]\n", argv[0]);
      return false;
    }
  }
  if (bench.Pages.empty()) bench.Pages = LargeHelpPages();
  return true;
}

// Times each page: layouts(page) gives the seconds of its three layouts
// (at the width, at 120 and at 1000 pixels), run bench.Runs times. Prints a
// line a page: its sizes, the slowest of the three medians, then each.
inline void RunLayoutBench(const LayoutBench& bench, const std::function<std::string(const std::string&)>& page,
                           const std::function<std::vector<double>(const std::string&)>& layouts) {
  for (const auto& [name, body] : bench.Pages) {
    std::string shown = page(body);
    std::vector<std::vector<double>> times(3);
    for (int r = 0; r < bench.Runs; ++r) {
      std::vector<double> each = layouts(shown);
      for (size_t k = 0; k < 3; ++k) times[k].push_back(each[k] * 1000);
    }
    double median[3];
    for (size_t k = 0; k < 3; ++k) {
      std::sort(times[k].begin(), times[k].end());
      median[k] = times[k][times[k].size() / 2];
    }
    std::printf("%-28s %8zu bytes in, %8zu to the view: %9.1f ms (at %d: %.1f, 120: %.1f, 1000: %.1f)\n",
                name.c_str(), body.size(), shown.size(), *std::max_element(median, median + 3), bench.Width,
                median[0], median[1], median[2]);
    std::fflush(stdout);
  }
}
