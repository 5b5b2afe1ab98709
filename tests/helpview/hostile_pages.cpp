// SPDX-License-Identifier: MIT
// Hostile help topics, made safe as the help window makes them, shown in a
// real Fl_Help_View (under a virtual display): laid out, drawn, scrolled to
// the end and resized. Each page runs in a child process of its own, so a
// crash, a hang (20 seconds) or an exit of the toolkit names its page. Without the cleaning,
// FLTK 1.3.8 crashes on every <img> (with a link handler installed), on a
// row of about a thousand columns or a colspan of 500, lays some centred
// tables out for ever (a <pre> in a cell, tables inside tables), and ends
// the program when a font grows past what the font system can open. The
// pages after those are the smallest that random pages (tests/fuzz,
// helpview_fuzz) found crashing or hanging the view through an earlier
// cleaner: attributes read otherwise than the view reads them, cells left
// open in a centred table, a whole-width table in a list.
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Help_View.H>
#include <FL/x.H>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/fltk/helpwindow.h"

namespace {

std::string Repeat(const std::string& text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

std::vector<std::pair<const char*, std::string>> HostilePages() {
  return {
      {"image", "<p>a<img src=\"picture.png\">b</p>"},
      {"image, upper case and over lines", "<IMG\nSRC=\"picture.png\">"},
      {"image of a device", "<img src=\"/dev/zero\" width=100000 height=100000>"},
      {"image hidden in a quoted value", "<a href=\"x><img src=y.png>\">link</a>"},
      {"image after a stray bracket", "a < b <<img src=y.png>"},
      {"thousand cells in a row", "<table><tr>" + Repeat("<td>x</td>", 1000) + "</tr></table>"},
      {"colspan 100000", "<table><tr><td colspan=100000>x</td><td>y</td></tr></table>"},
      {"spans adding up to 1000", "<table><tr>" + Repeat("<td colspan=50>x</td>", 20) + "</tr></table>"},
      {"cells without a table", Repeat("<td colspan=64>x", 64)},
      {"nested tables, each wide", Repeat("<table><tr>" + Repeat("<td colspan=30>x", 8), 20)},
      {"nested tables with pre and lists", Repeat("<center><table><tr><th><ul><li><pre>x\n<td>", 6)},
      {"font size 50", "<font size=50>x</font>"},
      {"font growing 50 times", Repeat("<font size=+1>", 50) + "x"},
      {"font size through a bad quote", "<font size=\"+50>x"},
      {"deep nesting", Repeat("<table><tr><td><ul><li><b>", 300) + "x"},
      {"new row in a pre, centred", "<table align=center><tr><td><pre><tr><td>word  "},
      {"pre in a second row, centred", "<center><table><tr><td>a<tr><td><pre>x</pre></table>\n"},
      {"unclosed comment and tag", "abc <!-- never <img src=x.png> ends"},
      {"long word", std::string(200000, 'x')},
      {"bad entities", "&#1234567; &#-5; &#; &unknown; &"},
      {"colspan without a value", "<table><tr><td colspan>x</td></tr></table>"},
      {"colspan after a blank", "<table><tr><td colspan =2>x<td>y</table>"},
      {"colspan after an empty value", "<table><tr><TH bgcolor= colspan=99999999999 width=99999>x"},
      {"font size after an empty face", "<font face='serif' Face= size=100>x"},
      {"open cells in a centred table", "<center><table><tr><td colspan=2>a<tr><td>b</table><table>"},
      {"whole-width table in a list",
       "<dl><table width=150%>" + Repeat("<tr><td>a few words in a cell</td><td>and more</td></tr>", 40) + "</table>"},
      {"every byte", [] {
         std::string all;
         for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
         return Repeat(all, 20);
       }()},
  };
}

const char* DoNotFollow(Fl_Widget*, const char*) { return nullptr; }

// Shows one page the way the help window does; returns only when it could.
void ShowPage(const std::string& body) {
  Fl_Double_Window window(520, 440, "hostile page");
  Fl_Help_View view(0, 0, 520, 440);
  view.textfont(FL_HELVETICA);
  view.textsize(13);
  view.link(DoNotFollow);  // as the help window: images are asked of it too
  window.end();
  window.show();
  std::string page = HelpViewPage(body, 90, 13, 120 - Fl::scrollbar_size() - 24);  // laid out at 120 below
  view.value(page.c_str());
  for (int i = 0; i < 3; ++i) Fl::check();
  view.topline(1000000);
  view.leftline(1000000);
  Fl::check();
  window.resize(0, 0, 120, 80);
  Fl::check();
  window.resize(0, 0, 1000, 900);
  Fl::check();
}

}  // namespace

int main() {
  int failed = 0;
  for (const auto& [name, body] : HostilePages()) {
    std::fflush(stdout);
    pid_t child = fork();
    if (child == 0) {
      alarm(20);  // a layout that never ends is a failure too
      // The virtual display now and then refuses a connection made right
      // after another one closed: try again for a while.
      Display* display = nullptr;
      for (int attempt = 0; display == nullptr && attempt < 100; ++attempt) {
        display = XOpenDisplay(nullptr);
        if (display == nullptr) usleep(20000);
      }
      if (display == nullptr) _exit(2);
      fl_open_display(display);
      ShowPage(body);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const char* outcome = ok                                                   ? "shown"
                          : WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM ? "HUNG"
                          : WIFSIGNALED(status)                                ? "CRASHED"
                          : WEXITSTATUS(status) == 2                           ? "NO DISPLAY"
                                                                               : "ENDED THE PROGRAM";
    std::printf("%-36s %s\n", name, outcome);
    failed += !ok;
  }
  return failed == 0 ? 0 : 1;
}
