// SPDX-License-Identifier: MIT
// The help engine's window, showing the topics of the help file (see
// helptext.h) made safe for Fl_Help_View. A link "#topic-N" opens topic N.
// The window is one for the whole program: a request opens it at the
// topic, or brings it to the front with the topic when it is open already.
// From the keyboard, Tab goes through the page's links (drawn in the focus
// colour) and on to the buttons, Return follows the link, Alt+Left goes
// back.
#include "platform/fltk/helpwindow.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Help_View.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/helptext.h"
#include "platform/fltk/look.h"
#include "platform/fltk/windowmanager.h"

namespace {

// "#topic-N" becomes "topic:N", which the view hands to LinkTarget.
std::string RewriteLinks(const std::string& body) {
  std::string out;
  size_t at = 0;
  const std::string anchor = "\"#topic-";
  while (true) {
    size_t found = body.find(anchor, at);
    if (found == std::string::npos) break;
    out += body.substr(at, found - at) + "\"topic:";
    at = found + anchor.size();
  }
  return out + body.substr(at);
}

std::string TablesAtWidth(const std::string& html, int percent);

class HelpWindow;
HelpWindow* TheHelpWindow = nullptr;

const char* LinkTarget(Fl_Widget*, const char* uri);

bool AltLeft() { return Fl::event_key() == FL_Left && Fl::event_state(FL_ALT | FL_CTRL | FL_META) == FL_ALT; }

// The help window's lengths, given at 96 dpi.
struct HelpMetrics {
  int W = 520, H = 440, MinW = 300, MinH = 200;
  int ButtonGap = 6, BackX = 92, ButtonW = 80, ButtonH = 24, ViewY = 36, ViewH = 404;
  int TextSize = 13;
  int Margins = 24;      // the view's margins beside its text
  int CellPad = 12;      // a table cell's room beyond its words
  int TableRoom = 40;    // the window's width beyond its widest table
};

class HelpWindow : public Fl_Double_Window {
 public:
  HelpWindow() : HelpWindow(UiPixels().Record(HelpMetrics{})) {}
  explicit HelpWindow(const HelpMetrics& m) : Fl_Double_Window(m.W, m.H, "Vardomex Help"), M(m) {
    int size = PixelSizeOfPoints(8);
    Fl_Button* contents = ContentsButton = new Fl_Button(m.ButtonGap, m.ButtonGap, m.ButtonW, m.ButtonH, "&Contents");
    contents->labelsize(size);
    contents->callback([](Fl_Widget*, void* data) { static_cast<HelpWindow*>(data)->Open(1, true); }, this);
    BackButton = new Fl_Button(m.BackX, m.ButtonGap, m.ButtonW, m.ButtonH, "&Back");
    BackButton->labelsize(size);
    BackButton->callback([](Fl_Widget*, void* data) { static_cast<HelpWindow*>(data)->Back(); }, this);
    View = new Fl_Help_View(0, m.ViewY, m.W, m.ViewH);
    View->clear_visible_focus();  // the window keeps the keyboard for the page's links
    View->textfont(FL_HELVETICA);
    View->textsize(static_cast<Fl_Fontsize>(m.TextSize));
    View->link(LinkTarget);
    resizable(View);
    end();
    size_range(m.MinW, m.MinH);
    callback([](Fl_Widget* w, void*) { w->hide(); });
  }

  void Load(const std::string& path) { Path = path; }

  // Shows topic. False, having said why, when the file cannot be read as a
  // help file or has no such topic.
  bool Open(uint32_t topic, bool remember) {
    HelpTopic found;
    if (!FindHelpTopic(Path, topic, found)) return false;
    if (remember && Current != 0 && Current != topic) History.push_back(Current);
    Current = topic;
    copy_label(HelpWindowTitle(found.Title).c_str());
    FitTables(HelpViewPage(found.Body, 100));
    // The share of the view's width left of its scroll bar and margins.
    int percent = std::max(50, 100 * (View->w() - Fl::scrollbar_size() - M.Margins) / std::max(1, View->w()));
    Plain = HelpViewPage(found.Body, percent);
    Links = HelpPageLinks(Plain);
    LinkFocus = -1;
    View->value(Plain.c_str());
    View->topline(0);
    BackButton->activate();
    if (History.empty()) BackButton->deactivate();
    return true;
  }

  int handle(int event) override {
    if ((event == FL_KEYBOARD || event == FL_SHORTCUT) && AltLeft()) {
      Back();
      return 1;
    }
    if (event == FL_KEYBOARD && PageKey()) return 1;
    return Fl_Double_Window::handle(event);
  }

  void Back() {
    if (History.empty()) return;
    uint32_t topic = History.back();
    History.pop_back();
    Open(topic, false);
  }

 private:
  // Wide enough for the page's widest table, as far as the screen allows
  // (moved left where it would pass the screen's edge):
  // the view lays a table out no narrower than its longest words, and
  // shows no scroll bar for what goes past its right edge.
  void FitTables(const std::string& page) {
    fl_font(View->textfont(), View->textsize());
    int tables = NarrowestTableWidth(page, M.CellPad, [](const std::string& word, bool header) {
      if (header) fl_font(FL_HELVETICA_BOLD, fl_size());
      int width = static_cast<int>(fl_width(word.c_str()) + 0.999);
      if (header) fl_font(FL_HELVETICA, fl_size());
      return width;
    });
    int wanted = tables + M.TableRoom + Fl::scrollbar_size();
    int width = std::min(std::max(w(), wanted), std::max(M.W, Fl::w()));
    // A window that would pass the screen's right edge moves left first.
    int left = std::max(0, std::min(x(), Fl::w() - width));
    if (width != w() || left != x()) resize(left, y(), width, h());
  }

  // The keyboard in the page, which Fl_Help_View does not give: while the
  // window itself has the focus, Tab and Shift+Tab go from link to link
  // and on to the buttons past the last or first, and Return follows the
  // link. Tab from the last button (Shift+Tab from the first) comes in.
  bool PageKey() {
    int key = Fl::event_key();
    bool tab = key == FL_Tab && Fl::event_state(FL_ALT | FL_CTRL | FL_META) == 0;
    bool back = Fl::event_shift() != 0;
    int last = static_cast<int>(Links.size()) - 1;
    if (Fl::focus() != this) {
      FocusLink(-1);
      Fl_Widget* edge = back ? static_cast<Fl_Widget*>(ContentsButton)
                             : BackButton->active() ? static_cast<Fl_Widget*>(BackButton) : ContentsButton;
      if (!tab || last < 0 || Fl::focus() != edge) return false;
      Fl::focus(this);
      edge->redraw();
      FocusLink(back ? last : 0);
      return true;
    }
    if (tab) {
      int next = LinkFocus < 0 ? (back ? last : 0) : LinkFocus + (back ? -1 : 1);
      if (next >= 0 && next <= last) {
        FocusLink(next);
        return true;
      }
      FocusLink(-1);
      Fl_Widget* to = back && BackButton->active() ? static_cast<Fl_Widget*>(BackButton) : ContentsButton;
      to->take_focus();
      return true;
    }
    if ((key == FL_Enter || key == FL_KP_Enter) && LinkFocus >= 0) {
      LinkTarget(View, Links[static_cast<size_t>(LinkFocus)].Target.c_str());
      return true;
    }
    return false;
  }

  // Draws the focus on link index (none for -1) and scrolls it into sight.
  void FocusLink(int index) {
    if (index == LinkFocus) return;
    LinkFocus = index;
    int top = View->topline();
    View->value(index < 0 ? Plain.c_str() : MarkHelpLink(Plain, Links[static_cast<size_t>(index)], "#B00000").c_str());
    View->topline(top);
    if (index >= 0) ScrollTo(Links[static_cast<size_t>(index)], top);
  }

  // The view's find() scrolls the text block holding the link's first
  // words to the top; it stays where it was when that block was in sight.
  void ScrollTo(const HelpLink& link, int top) {
    std::string words;
    for (size_t i = link.TextStart; i < link.TextEnd && words.size() < 20; ++i) {
      if (Plain[i] == '<') {
        i = std::min(link.TextEnd, Plain.find('>', i));
        continue;
      }
      if (Plain[i] == '&' || Plain[i] == '\n') break;
      words += Plain[i];
    }
    while (!words.empty() && words.back() == ' ') words.pop_back();
    if (words.empty() || View->find(words.c_str(), static_cast<int>(link.TextStart) - 1) < 0) return;
    int at = View->topline();
    if (at >= top && at + 2 * View->textsize() < top + View->h()) View->topline(top);
  }

  const HelpMetrics M;
  Fl_Help_View* View;
  Fl_Button* ContentsButton;
  std::string Plain;  // the page shown, without the focus
  std::vector<HelpLink> Links;
  int LinkFocus = -1;
  Fl_Button* BackButton;
  std::string Path;
  uint32_t Current = 0;
  std::vector<uint32_t> History;
};

void OpenLater(void* data) {
  uint32_t topic = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data));
  if (TheHelpWindow != nullptr) TheHelpWindow->Open(topic, true);
}

// Links to topics are followed after the view has finished with the click
// or the key.
const char* LinkTarget(Fl_Widget*, const char* uri) {
  if (uri != nullptr && std::strncmp(uri, "topic:", 6) == 0) {
    uintptr_t topic = std::strtoul(uri + 6, nullptr, 10);
    Fl::add_timeout(0.0, OpenLater, reinterpret_cast<void*>(topic));
  }
  return nullptr;
}

// The position of the tag <name (followed by '>' or a blank) from at on,
// without regard to case; npos when none.
size_t FindTag(const std::string& html, const char* name, size_t at) {
  size_t n = std::strlen(name);
  for (size_t i = html.find('<', at); i != std::string::npos; i = html.find('<', i + 1)) {
    if (i + 1 + n > html.size()) return std::string::npos;
    bool same = true;
    for (size_t k = 0; k < n && same; ++k)
      same = std::tolower(static_cast<unsigned char>(html[i + 1 + k])) == name[k];
    char after = i + 1 + n < html.size() ? html[i + 1 + n] : '>';
    if (same && (after == '>' || after == ' ' || after == '\t' || after == '\n' || after == '\r')) return i;
  }
  return std::string::npos;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Tables without a width of their own get percent of the view's width: the
// view then shares that width out among the columns instead of laying them
// out past its right edge (a share of the whole, scroll bar included).
std::string TablesAtWidth(const std::string& html, int percent) {
  std::string out;
  size_t at = 0;
  for (size_t table = FindTag(html, "table", 0); table != std::string::npos; table = FindTag(html, "table", table + 1)) {
    size_t end = html.find('>', table);
    if (end == std::string::npos) break;
    std::string tag = html.substr(table, end - table);
    std::string lower = Lower(tag);
    out += html.substr(at, table - at);
    out += lower.find("width") == std::string::npos
               ? "<table width=\"" + std::to_string(percent) + "%\"" + tag.substr(6)
               : tag;
    at = end;
  }
  return out + html.substr(at);
}

// The text of a cell as words, tags left out and the common entities read.
std::vector<std::string> CellWords(const std::string& cell) {
  std::string text;
  for (size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] == '<') {
      size_t end = cell.find('>', i);
      if (end == std::string::npos) break;
      i = end;
      text += ' ';
      continue;
    }
    if (cell[i] == '&') {
      static const std::pair<const char*, const char*> entities[] = {
          {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", "\xC2\xA0"}};
      bool read = false;
      for (const auto& [name, value] : entities)
        if (cell.compare(i, std::strlen(name), name) == 0) {
          text += value;
          i += std::strlen(name) - 1;
          read = true;
          break;
        }
      if (read) continue;
    }
    text += cell[i];
  }
  std::vector<std::string> words;
  size_t at = 0;
  while ((at = text.find_first_not_of(" \t\r\n", at)) != std::string::npos) {
    size_t end = text.find_first_of(" \t\r\n", at);
    words.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end;
  }
  return words;
}

}  // namespace

std::vector<HelpLink> HelpPageLinks(const std::string& html) {
  std::vector<HelpLink> links;
  for (size_t a = FindTag(html, "a", 0); a != std::string::npos; a = FindTag(html, "a", a + 1)) {
    size_t end = html.find('>', a);
    if (end == std::string::npos) break;
    std::string tag = html.substr(a, end - a);
    size_t href = Lower(tag).find(" href=");
    if (href == std::string::npos) continue;
    size_t from = href + 6;
    std::string target;
    if (from < tag.size() && (tag[from] == '"' || tag[from] == '\'')) {
      size_t close = tag.find(tag[from], from + 1);
      target = tag.substr(from + 1, close == std::string::npos ? std::string::npos : close - from - 1);
    } else {
      target = tag.substr(from, tag.find_first_of(" \t\r\n", from) - from);
    }
    if (target.empty()) continue;
    size_t textEnd = std::min({FindTag(html, "/a", end), FindTag(html, "a", end), html.size()});
    links.push_back({target, end + 1, textEnd});
  }
  return links;
}

std::string MarkHelpLink(const std::string& html, const HelpLink& link, const char* colour) {
  return html.substr(0, link.TextStart) + "<font color=\"" + colour + "\">" +
         html.substr(link.TextStart, link.TextEnd - link.TextStart) + "</font>" + html.substr(link.TextEnd);
}

std::string HelpViewPage(const std::string& body, int tablePercent) {
  return TablesAtWidth("<html><body>" + RewriteLinks(SafeHelpHtml(body)) + "</body></html>", tablePercent);
}

int NarrowestTableWidth(const std::string& html, int cellPadding, int (*wordWidth)(const std::string&, bool)) {
  int widest = 0;
  for (size_t table = FindTag(html, "table", 0); table != std::string::npos;
       table = FindTag(html, "table", table + 1)) {
    size_t tableEnd = FindTag(html, "/table", table);
    if (tableEnd == std::string::npos) tableEnd = html.size();
    std::vector<int> columns;
    for (size_t row = FindTag(html, "tr", table); row != std::string::npos && row < tableEnd;
         row = FindTag(html, "tr", row + 1)) {
      size_t rowEnd = std::min(FindTag(html, "tr", row + 1), tableEnd);
      size_t column = 0;
      for (size_t cell = html.find('<', row + 1); cell != std::string::npos && cell < rowEnd;
           cell = html.find('<', cell + 1)) {
        bool header = FindTag(html, "th", cell) == cell;
        if (!header && FindTag(html, "td", cell) != cell) continue;
        size_t open = html.find('>', cell);
        if (open == std::string::npos || open >= rowEnd) break;
        size_t close = std::min({FindTag(html, "td", open), FindTag(html, "th", open), FindTag(html, "/td", open),
                                 FindTag(html, "/th", open), rowEnd});
        int longest = 0;
        for (const std::string& word : CellWords(html.substr(open + 1, close - open - 1)))
          longest = std::max(longest, wordWidth(word, header));
        if (columns.size() <= column) columns.resize(column + 1, 0);
        columns[column] = std::max(columns[column], longest + cellPadding);
        ++column;
        cell = close - 1;
      }
    }
    int width = 0;
    for (int c : columns) width += c;
    widest = std::max(widest, width);
  }
  return widest;
}

void ShowHelpTopic(const char* path, uint32_t topic) {
  if (TheHelpWindow == nullptr) TheHelpWindow = new HelpWindow();
  TheHelpWindow->Load(path);
  if (!TheHelpWindow->Open(topic, TheHelpWindow->shown())) return;
  if (!TheHelpWindow->shown()) {
    // Beside the main window when the screen has room, else over it.
    HWND main = MainWindowOf();
    int x = 40, y = 40;
    if (main != nullptr) {
      x = main->Rect.right + 8;
      y = main->Rect.top;
      if (x + TheHelpWindow->w() > Fl::w()) x = std::max(0, main->Rect.left + 40);
      y = std::max(0, std::min(y, Fl::h() - TheHelpWindow->h()));
    }
    TheHelpWindow->position(x, y);
  }
  RaiseWindow(TheHelpWindow);
}
