// SPDX-License-Identifier: MIT
// Layout time of help pages in the Qt help window's view (a QTextBrowser
// given SafeHelpHtml's page): the page set at a width and laid out, then
// the view made narrow and wide again, each of which lays it out anew. Runs
// under any Qt platform (QT_QPA_PLATFORM=offscreen needs no display).
//
//   helpview_layout_qt [--width N] [--runs N] [--raw] [FILE...]
//
// FILE is a topic's body; without files, the large pages of helppages.h
// are timed. Prints what helpview_layout prints.
#include <QApplication>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/helppages.h"
#include "platform/helptext.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The view's layout done now: the document's size and the scroll bars
// follow from it.
void LayOut(QTextBrowser& view) {
  view.document()->size();
  QApplication::processEvents();
}

std::vector<double> Layouts(QTextBrowser& view, const std::string& page, int width) {
  view.clear();
  view.resize(width, 440);
  QApplication::processEvents();
  auto start = std::chrono::steady_clock::now();
  view.setHtml(QString::fromUtf8(page.data(), static_cast<int>(page.size())));
  LayOut(view);
  std::vector<double> times{Seconds(start)};
  for (int w : {120, 1000}) {
    start = std::chrono::steady_clock::now();
    view.resize(w, w == 120 ? 80 : 900);
    LayOut(view);
    times.push_back(Seconds(start));
  }
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  LayoutBench bench;
  if (!ReadLayoutBench(argc, argv, bench)) return 2;
  QTextBrowser view;
  view.show();
  QApplication::processEvents();
  RunLayoutBench(
      bench,
      [&](const std::string& body) {
        return "<html><body>" + (bench.Raw ? body : SafeHelpHtml(body)) + "</body></html>";
      },
      [&](const std::string& page) { return Layouts(view, page, bench.Width); });
  return 0;
}
