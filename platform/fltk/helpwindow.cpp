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
    // The narrowest width the view lays pages out at: that of the smallest
    // window, less the view's scroll bar and margins.
    int narrowest = M.MinW - Fl::scrollbar_size() - M.Margins;
    FitTables(HelpViewPage(found.Body, 100, M.TextSize, narrowest));
    // The share of the view's width left of its scroll bar and margins.
    int percent = std::max(50, 100 * (View->w() - Fl::scrollbar_size() - M.Margins) / std::max(1, View->w()));
    Plain = HelpViewPage(found.Body, percent, M.TextSize, narrowest);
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

// A character entity's text, as the view shows it: an unknown one as a
// wide letter, which is never narrower than what the view draws for it.
std::string EntityText(const std::string& entity) {
  static const std::pair<const char*, const char*> known[] = {
      {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", "\xC2\xA0"}};
  for (const auto& [name, text] : known)
    if (entity == name) return text;
  return "W";
}

int MeasureInFont(const std::string& text, int font, int size) {
  fl_font(static_cast<Fl_Font>(font), static_cast<Fl_Fontsize>(size));
  return static_cast<int>(fl_width(text.c_str(), static_cast<int>(text.size())) + 0.999);
}

// Wider than any line the cleaned page can hold (a table is at most 10000
// pixels wide): the empty line that starts a page is never wider.
constexpr int MaxLineWidth = 20000;

// The fonts and margins the view lays text out in, as the page's tags
// open and close them.
struct LineFonts {
  int TextSize = 13;
  std::vector<int> Headings;  // the sizes of the headings open
  int Bold = 0, Courier = 0, Pre = 0;
  std::vector<int> Lists;  // the margin each list open outside a table adds
  int Tables = 0;
  bool NewLine = false;  // the last tag starts a new line
  // The open table's columns: the widest word of the cells starting in
  // each (the least the view lays the column out in), the row's next
  // column, the open cell's first column (-1: none).
  std::vector<int> Least;
  int Column = 0, CellColumn = -1;

  int Size() const { return Headings.empty() ? TextSize : Headings.back(); }
  int Font() const { return (Courier > 0 ? FL_COURIER : FL_HELVETICA) | (Bold > 0 ? FL_BOLD : 0); }
  int Margin() const {
    int margin = 4;
    // The view keeps 99 margins at most.
    for (size_t i = 0; i < Lists.size() && i < 99; ++i) margin += Lists[i];
    return margin;
  }

  // Follows the tag (its text between the brackets); the width in pixels a
  // table needs: at its start the width it is given in pixels, at its end
  // the least width the view lays its columns out in, with the view's
  // scroll bar (narrower, the view makes it wider than the page, and widens
  // the page a little at a time); else 0.
  int Tag(const std::string& inside) {
    size_t nameEnd = inside.find_first_of(" \t\r\n");
    std::string name = Lower(inside.substr(0, nameEnd));
    bool closing = !name.empty() && name[0] == '/';
    if (closing) name.erase(0, 1);
    int step = closing ? -1 : 1;
    auto count = [&](int& n) { n = std::max(0, n + step); };
    NewLine = name == "br" || name == "p" || name == "li" || name == "dt" || name == "dd" || name == "hr" ||
              name == "center" || name == "pre" || name == "tr" || name == "td" || name == "th" ||
              name == "table" || name == "ul" || name == "ol" || name == "dl" ||
              (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6');
    if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') {
      if (!closing) Headings.push_back(TextSize + '7' - name[1]);
      else if (!Headings.empty()) Headings.pop_back();
      count(Bold);
    } else if (name == "b" || name == "strong") {
      count(Bold);
    } else if (name == "kbd") {
      count(Bold);
      count(Courier);
    } else if (name == "tt" || name == "code" || name == "var") {
      count(Courier);
    } else if (name == "pre") {
      count(Courier);
      count(Pre);
    } else if ((name == "ul" || name == "ol" || name == "dl") && Tables == 0) {
      if (!closing) Lists.push_back(4 * Size());
      else if (!Lists.empty()) Lists.pop_back();
    } else if (name == "tr") {
      Column = 0;
      CellColumn = -1;
    } else if ((name == "td" || name == "th") && Tables > 0) {
      CellColumn = -1;
      if (!closing) {
        long span = std::atol(TagAttribute(inside, "colspan").c_str());
        CellColumn = Column;
        Column += static_cast<int>(std::clamp(span, 1L, static_cast<long>(MaxHelpColumns)));
        if (Least.size() <= static_cast<size_t>(CellColumn)) Least.resize(static_cast<size_t>(CellColumn) + 1, 0);
      }
    }
    if (name == "th") count(Bold);
    if (name == "table") {
      count(Tables);
      Column = 0;
      CellColumn = -1;
      if (closing) {
        int least = 0;
        for (int w : Least) least += w;
        Least.clear();
        return least > 0 ? least + Fl::scrollbar_size() : 0;
      }
      Least.clear();
      std::string width = TagAttribute(inside, "width");
      if (width.find('%') != std::string::npos) return 0;
      return static_cast<int>(std::clamp(std::atol(width.c_str()), 0L, static_cast<long>(MaxLineWidth)));
    }
    return 0;
  }

  // The value of the tag's attribute of that name (lower case), read as the
  // view reads it: quoted parts whole, blanks between attributes.
  static std::string TagAttribute(const std::string& inside, const std::string& name) {
    size_t i = inside.find_first_of(" \t\r\n");
    while (i < inside.size()) {
      while (i < inside.size() && std::isspace(static_cast<unsigned char>(inside[i]))) ++i;
      size_t start = i;
      while (i < inside.size() && !std::isspace(static_cast<unsigned char>(inside[i])) && inside[i] != '=') ++i;
      std::string attribute = Lower(inside.substr(start, i - start)), value;
      if (i < inside.size() && inside[i] == '=') {
        for (++i; i < inside.size() && !std::isspace(static_cast<unsigned char>(inside[i]));) {
          char c = inside[i];
          if (c != '"' && c != '\'') {
            value += inside[i++];
            continue;
          }
          size_t close = std::min(inside.size(), inside.find(c, i + 1));
          value += inside.substr(i + 1, close - i - 1);
          i = close + 1;
        }
      }
      if (attribute == name) return value;
    }
    return "";
  }
};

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

std::string HelpViewPage(const std::string& body, int tablePercent, int textSize, int narrowest) {
  std::string safe = RewriteLinks(SafeHelpHtml(body));
  int tables = 0;
  int widest = WidestHelpLine(safe, textSize, MeasureInFont, tables);
  std::string spacer;
  if (widest > narrowest) {
    widest = std::max(widest, tables);
    // Non-breaking blanks make one word; the line break ends its line.
    int blank = std::max(1, MeasureInFont("\xC2\xA0", FL_HELVETICA, textSize));
    for (int i = 0; i <= widest / blank; ++i) spacer += "&nbsp;";
    spacer += "<br>";
  }
  return TablesAtWidth("<html><body>" + spacer + safe + "</body></html>", tablePercent);
}

int WidestHelpLine(const std::string& html, int textSize, int (*width)(const std::string&, int font, int size),
                   int& tables) {
  LineFonts fonts;
  fonts.TextSize = textSize;
  int widest = 0;
  tables = 0;
  int x = 0;  // in a <pre> block: where its line has come to
  std::string word;
  auto endWord = [&] {
    if (word.empty()) return;
    int w = width(word, fonts.Font(), fonts.Size());
    word.clear();
    if (fonts.Pre > 0) {
      x += w;
      widest = std::max(widest, x);
    } else {
      widest = std::max(widest, w);
    }
    if (fonts.CellColumn >= 0) {  // with the blank the view measures before a word
      int& least = fonts.Least[static_cast<size_t>(fonts.CellColumn)];
      least = std::max(least, w + width(" ", fonts.Font(), fonts.Size()));
    }
  };
  for (size_t i = 0; i < html.size(); ++i) {
    char c = html[i];
    if (c == '<') {
      endWord();
      size_t end = html.find('>', i);
      if (end == std::string::npos) break;
      bool closing = html.compare(i + 1, 1, "/") == 0;
      int table = fonts.Tag(html.substr(i + 1, end - i - 1));
      if (table > 0) (closing ? tables : widest) = std::max(closing ? tables : widest, fonts.Margin() + table);
      if (fonts.NewLine) x = fonts.Margin();
      i = end;
      continue;
    }
    if (c == '\n' && fonts.Pre > 0) {
      endWord();
      x = fonts.Margin();
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      endWord();
      if (fonts.Pre > 0) x += width(" ", fonts.Font(), fonts.Size());  // a tab too, as the view counts it
      continue;
    }
    if (c == '&') {
      size_t end = html.find(';', i);
      if (end != std::string::npos && end - i < 12) {
        word += EntityText(html.substr(i, end + 1 - i));
        i = end;
        continue;
      }
    }
    word += c;
  }
  endWord();
  tables = std::min(tables, MaxLineWidth);
  return std::min(widest, MaxLineWidth);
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
