// SPDX-License-Identifier: MIT
// Layout time of help pages in FLTK's help view, as the help window shows
// them (HelpViewPage): the page given at a width, then the window made
// narrow and wide again, each of which lays the page out anew. Needs an X
// display (run it under xvfb-run).
//
//   helpview_layout [--width N] [--runs N] [--raw] [FILE...]
//
// FILE is a topic's body (helpview_fuzz print or a finding). Without
// files, the large pages of helppages.h are timed. Prints for each page its
// size and the slowest of the three layouts (each the median over --runs),
// then each of them.
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Help_View.H>
#include <FL/x.H>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/helppages.h"
#include "platform/fltk/helpwindow.h"

namespace {

const char* DoNotFollow(Fl_Widget*, const char*) { return nullptr; }

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The three layouts of one showing of the page: given at width, then at
// 120 and 1000 pixels.
std::vector<double> Layouts(Fl_Double_Window& window, Fl_Help_View& view, const std::string& page, int width) {
  view.value(nullptr);
  window.resize(0, 0, width, 440);
  Fl::check();
  auto start = std::chrono::steady_clock::now();
  view.value(page.c_str());
  std::vector<double> times{Seconds(start)};
  for (int w : {120, 1000}) {
    start = std::chrono::steady_clock::now();
    window.resize(0, 0, w, w == 120 ? 80 : 900);
    times.push_back(Seconds(start));
  }
  Fl::check();
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  LayoutBench bench;
  if (!ReadLayoutBench(argc, argv, bench)) return 2;
  fl_open_display();
  Fl_Double_Window window(bench.Width, 440, "help layout");
  Fl_Help_View view(0, 0, bench.Width, 440);
  view.textfont(FL_HELVETICA);
  view.textsize(13);
  view.link(DoNotFollow);
  window.resizable(view);
  window.end();
  window.show();
  Fl::check();
  int percent = std::max(50, 100 * (bench.Width - Fl::scrollbar_size() - 24) / bench.Width);
  int narrowest = 120 - Fl::scrollbar_size() - 24;  // the narrowest layout, less the scroll bar and margins
  RunLayoutBench(
      bench,
      [&](const std::string& body) {
        return bench.Raw ? "<html><body>" + body + "</body></html>" : HelpViewPage(body, percent, 13, narrowest);
      },
      [&](const std::string& page) { return Layouts(window, view, page, bench.Width); });
  return 0;
}
