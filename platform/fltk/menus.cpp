// SPDX-License-Identifier: MIT
// The menu bar and its popups (see menus.h).
#include "platform/fltk/menus.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Window.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cctype>

#include "platform/backend.h"
#include "platform/fltk/look.h"
#include "platform/fltk/scale.h"

namespace {

// A text without its mnemonic marks, and where the mnemonic letter lies in
// it (-1: none).
std::string ShownText(const std::string& text, int& mnemonicAt) {
  std::string shown;
  mnemonicAt = -1;
  for (size_t i = 0; i < text.size(); ++i) {
    // The mark is dropped and the character after it kept, so "&&" shows one '&', and a '&' at the
    // very end shows as itself. "Save &As" gives "Save As" with the mnemonic at 5; a second mark
    // is dropped without moving it.
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != '&' && mnemonicAt < 0) mnemonicAt = static_cast<int>(shown.size());
    }
    shown += text[i];
  }
  return shown;
}

// Draws a menu text with its mnemonic underlined, x at the text's start and
// baseline at y, in the current font and colour.
void DrawMenuText(const std::string& text, int x, int y, const MenuMetrics& m) {
  int at = -1;
  std::string shown = DisplayText(ShownText(text, at));
  fl_draw(shown.c_str(), x, y);
  if (at < 0) return;
  std::string before = DisplayText(ShownText(text.substr(0, text.find('&')), at));
  int ux = x + static_cast<int>(fl_width(before.c_str()));
  // The letter may take several bytes in UTF-8, so its whole length is measured, not one byte.
  int uw = static_cast<int>(fl_width(shown.c_str() + before.size(), fl_utf8len1(shown[before.size()])));
  fl_line_style(FL_SOLID, m.Line);
  fl_line(ux, y + m.Underline, ux + uw - 1, y + m.Underline);
  fl_line_style(0);
}

int TextWidthOf(const std::string& text) {
  int at = -1;
  std::string shown = DisplayText(ShownText(text, at));
  // Rounded up, so that 41.2 pixels take 42 and the text is not cut. The width is in the current
  // font, which the caller must have set.
  return static_cast<int>(fl_width(shown.c_str()) + 0.999);
}

// One open popup. It holds the mouse and keyboard while it is open; the bar
// runs it until it reports what happened.
class MenuPopup : public Fl_Menu_Window {
 public:
  // Run() waits while the result is Open. Chosen comes with an item, Switch with the title to open
  // next, and Closed with neither.
  enum class Outcome { Open, Chosen, Closed, Switch };

  MenuPopup(MenuBarWidget* bar, int title, int x, int y, bool byKeyboard)
      : Fl_Menu_Window(x, y, 10, 10), Bar(bar), M(bar->Metrics()), Title(title), Items(bar->Menu(title).Items) {
    // The window starts at a placeholder size because the items can be measured only once the font
    // is set.
    fl_font(DialogFace, bar->FontSize());
    ItemH = fl_height() + M.ItemPad;
    Gap = M.Gap;
    CheckW = fl_height() + M.CheckPad;
    int widest = 0;
    for (const MenuEntry& item : Items) widest = std::max(widest, TextWidthOf(item.Text));
    int height = 2 * M.Line + M.Frame;
    // These are the same steps that draw() and ItemAt() take down the popup; a change to one must
    // be made in all three, or clicks land on the wrong item.
    for (const MenuEntry& item : Items) height += ItemH + (item.LineAfter ? Gap : 0);
    size(CheckW + widest + M.Room, height);
    // An FLTK window takes in widgets made after it until end() is called.
    end();
    clear_border();
    // The window manager is kept from framing or placing the popup, which has to sit right under
    // its title.
    set_override();
    Highlight = byKeyboard && !Items.empty() ? 0 : -1;
  }

  int handle(int event) override {
    switch (event) {
      // Keys count as used even when they do nothing here, so FLTK does not go on to offer them as
      // shortcuts.
      case FL_KEYBOARD: Key(); return 1;
      case FL_MOVE:
      case FL_DRAG: Pointer(false); return 1;
      case FL_PUSH: Pointer(true); return 1;
      case FL_RELEASE:
        // A release outside is ignored: the press that opened the menu from the bar ends over the
        // title, and the popup must stay open after it.
        if (Inside()) {
          int item = ItemAt(Fl::event_y());
          if (item >= 0) Finish(Outcome::Chosen, item);
        }
        return 1;
      default: return Fl_Menu_Window::handle(event);
    }
  }

  void draw() override {
    int line = M.Line;
    fl_rectf(0, 0, w(), h(), FL_WHITE);
    fl_color(FL_BLACK);
    fl_rectf(0, 0, w(), line);
    fl_rectf(0, h() - line, w(), line);
    fl_rectf(0, 0, line, h());
    fl_rectf(w() - line, 0, line, h());
    fl_font(DialogFace, Bar->FontSize());
    int y = line + M.Inset;
    for (int i = 0; i < static_cast<int>(Items.size()); ++i) {
      const MenuEntry& item = Items[i];
      bool lit = i == Highlight;
      if (lit) fl_rectf(line, y, w() - 2 * line, ItemH, HighlightColour());
      // Set after the highlight is filled, since fl_rectf with a colour changes the current one.
      // The check mark and the text both use it.
      fl_color(lit ? FL_WHITE : FL_BLACK);
      // Centres the font's height in the row: with a row of 24, a font height of 16 and a descent
      // of 4, the baseline is at y + 16.
      int baseline = y + (ItemH - fl_height()) / 2 + fl_height() - fl_descent();
      if (item.Checked) DrawCheck(y);
      DrawMenuText(item.Text, CheckW, baseline, M);
      y += ItemH;
      if (item.LineAfter) {
        fl_color(FL_DARK3);
        // The separator is centred in the gap: a gap of 8 and a line of 2 put it at y + 3 and y +
        // 4.
        fl_rectf(line + M.Inset, y + Gap / 2 - line / 2, w() - 2 * line - 2 * M.Inset, line);
        y += Gap;
      }
    }
  }

  // Run() takes 0 as no command, so an item whose id is 0 closes the menu and does nothing more.
  int ChosenId() const { return ChosenItem >= 0 ? Items[ChosenItem].Id : 0; }

  Outcome Result = Outcome::Open;
  int ChosenItem = -1;
  int SwitchTo = -1;
  bool SwitchByKeyboard = false;

 private:
  // While the popup holds the grab it also gets events from outside it, with coordinates that are
  // negative or beyond its size.
  bool Inside() const { return Fl::event_x() >= 0 && Fl::event_y() >= 0 && Fl::event_x() < w() && Fl::event_y() < h(); }

  int ItemAt(int py) const {
    int y = M.Line + M.Inset;
    for (int i = 0; i < static_cast<int>(Items.size()); ++i) {
      if (py >= y && py < y + ItemH) return i;
      y += ItemH + (Items[i].LineAfter ? Gap : 0);
    }
    // The frame and the gaps around separators belong to no item.
    return -1;
  }

  void DrawCheck(int y) {
    int s = std::max(6, ItemH / 2), cx = CheckW / 2, cy = y + ItemH / 2;
    fl_line_style(FL_SOLID, std::max(2, M.CheckLine));
    // A short stroke down and a long one up: with ItemH and CheckW 24 and y 0, it runs (6,12),
    // (10,16), (18,8).
    fl_line(cx - s / 2, cy, cx - s / 6, cy + s / 3, cx + s / 2, cy - s / 3);
    fl_line_style(0);
  }

  void Light(int item) {
    // Pointer moves within one item come here repeatedly, and need no redraw.
    if (item == Highlight) return;
    Highlight = item;
    redraw();
  }

  void Finish(Outcome outcome, int item = -1) {
    // This only records the outcome; the window is hidden and deleted by Run() once its wait loop
    // sees the change.
    Result = outcome;
    ChosenItem = item;
  }

  void SwitchToTitle(int title, bool byKeyboard) {
    SwitchTo = title;
    SwitchByKeyboard = byKeyboard;
    Finish(Outcome::Switch);
  }

  void Key() {
    int key = Fl::event_key();
    int count = static_cast<int>(Items.size());
    int titles = Bar->TitleCount();
    bool alt = (Fl::event_state() & FL_ALT) != 0;
    // Movement keys come first, whatever modifiers are held; -1 lets the key go on to the tests
    // below.
    if (int to = MenuItemForKey(key, Highlight, count); to >= 0) {
      Light(to);
      return;
    }
    switch (key) {
      case FL_Enter:
      case FL_KP_Enter:
        // With nothing highlighted, Enter leaves the menu open.
        if (Highlight >= 0) Finish(Outcome::Chosen, Highlight);
        return;
      case FL_Escape:
      case FL_F + 10: Finish(Outcome::Closed); return;
      // Adding the count first keeps the remainder from going negative: from title 0 of 3, Left
      // goes to 2.
      case FL_Left: SwitchToTitle((Title + titles - 1) % titles, true); return;
      case FL_Right: SwitchToTitle((Title + 1) % titles, true); return;
      default: break;
    }
    if (key == FL_Alt_L || key == FL_Alt_R) return;
    if (Fl::event_state() & (FL_CTRL | FL_META)) return;
    // A key may come without text, as can happen with Alt held; then its code stands in when it is
    // plain ASCII. Other keys give 0, which the next test drops.
    char letter = Fl::event_length() > 0 ? Fl::event_text()[0] : (key < 128 ? static_cast<char>(key) : 0);
    if (letter <= ' ' || static_cast<unsigned char>(letter) >= 128) return;
    letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    if (alt) {
      int title = Bar->TitleForLetter(letter);
      // With Alt held a letter picks among titles and not items, and the letter of the open title
      // does nothing.
      if (title >= 0 && title != Title) SwitchToTitle(title, true);
      return;
    }
    std::vector<int> picked = MenuItemsForLetter(Items, letter);
    if (picked.size() == 1) {
      Finish(Outcome::Chosen, picked[0]);
    } else if (!picked.empty()) {  // several: the next of them is highlighted
      // This needs the indexes in rising order, as MenuItemsForLetter gives them. With items 1 and
      // 4 picked, a highlight on 1 moves to 4, and one on 4 wraps to 1.
      auto next = std::upper_bound(picked.begin(), picked.end(), Highlight);
      Light(next != picked.end() ? *next : picked[0]);
    }
  }

  void Pointer(bool pressed) {
    if (Inside()) {
      int item = ItemAt(Fl::event_y());
      // Over the frame or a gap the last highlight stays.
      if (item >= 0) Light(item);
      return;
    }
    // The bar lies in another window, so the title is looked up by screen position.
    int title = Bar->TitleAt(Fl::event_x_root(), Fl::event_y_root());
    if (title >= 0 && title != Title) {
      // No press is needed: sliding along the bar opens each title's menu in turn, with no item
      // highlighted.
      SwitchToTitle(title, false);
    } else if (pressed) {
      Finish(Outcome::Closed);  // a click outside, or on the open title
    }
  }

  MenuBarWidget* Bar;
  const MenuMetrics& M;
  int Title;
  std::vector<MenuEntry> Items;  // a copy: the bar may be rebuilt while the popup is open
  int Highlight = -1;
  int ItemH = 0, Gap = 0, CheckW = 0;
};

}  // namespace

int MenuItemForKey(int key, int from, int count) {
  if (count <= 0) return -1;
  switch (key) {
    // Both arrows wrap: of 3 items, Up from 0 goes to 2 and Down from 2 to 0. From -1, nothing
    // highlighted, Up gives the last item and Down the first.
    case FL_Up: return from <= 0 ? count - 1 : from - 1;
    case FL_Down: return from < 0 || from >= count - 1 ? 0 : from + 1;
    case FL_Home: return 0;
    case FL_End: return count - 1;
    default: return -1;
  }
}

char MenuMnemonic(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      // Both characters of "&&" are passed over, or the second would be read as a mark: "Salt &&
      // &Pepper" gives 'p'.
      ++i;
      continue;
    }
    return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

std::vector<int> MenuItemsForLetter(const std::vector<MenuEntry>& items, char letter) {
  letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  std::vector<int> marked, first;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    char mnemonic = MenuMnemonic(items[i].Text);
    // Marked letters win over first letters, and an item with a mark is not matched by its first
    // letter. For 's', "&Save" and "Search" give the first item alone, which the popup then
    // chooses at once.
    if (mnemonic == letter) marked.push_back(i);
    else if (mnemonic == 0 && !items[i].Text.empty() &&
             std::tolower(static_cast<unsigned char>(items[i].Text[0])) == letter)
      first.push_back(i);
  }
  return marked.empty() ? first : marked;
}

MenuBarWidget::MenuBarWidget(int x, int y, int w, int h, int fontSize, void (*chosen)(int, void*), void* data)
    : Fl_Widget(x, y, w, h), Size(fontSize), M(UiPixels().Record(MenuMetrics{})), Chosen(chosen), Data(data) {}

void MenuBarWidget::SetMenus(std::vector<MenuPopupEntry> menus) {
  Menus = std::move(menus);
  redraw();
}

int MenuBarWidget::TitleLeft(int title) const {
  int left = M.TitlesStart;
  // With a start of 4 and titles 40 and 50 wide, title 2 begins at 94. draw(), TitleAt() and Run()
  // share this sum, so a popup opens under the title as drawn.
  for (int i = 0; i < title; ++i) left += TitleWidth(i);
  return left;
}

int MenuBarWidget::TitleWidth(int title) const {
  // TextWidthOf() measures in the current font, so it is set here and stays set for the caller.
  fl_font(DialogFace, Size);
  return TextWidthOf(Menus[title].Title) + M.TitlePad;
}

int MenuBarWidget::TitleAt(int screenX, int screenY) const {
  const Fl_Window* owner = window();
  if (owner == nullptr) return -1;
  // From screen to bar coordinates, by taking off the window's place and then the bar's place in
  // it.
  int px = screenX - owner->x_root() - x(), py = screenY - owner->y_root() - y();
  if (py < 0 || py >= h() || px < 0) return -1;
  for (int i = 0; i < TitleCount(); ++i) {
    int left = TitleLeft(i);
    if (px >= left && px < left + TitleWidth(i)) return i;
  }
  return -1;
}

int MenuBarWidget::TitleForLetter(char letter) const {
  letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  // Marks are searched through all titles before first letters count: for 'f', "Format" and
  // "&File" give the second.
  for (int i = 0; i < TitleCount(); ++i)
    if (MenuMnemonic(Menus[i].Title) == letter) return i;
  for (int i = 0; i < TitleCount(); ++i)
    if (MenuMnemonic(Menus[i].Title) == 0 && !Menus[i].Title.empty() &&
        std::tolower(static_cast<unsigned char>(Menus[i].Title[0])) == letter)
      return i;
  return -1;
}

// Alt and a title's mnemonic open its menu, Alt and the first letter a
// title without one, F10 the first menu; a menu opened by the keyboard
// starts on its first item.
int MenuBarWidget::handle(int event) {
  if (Menus.empty()) return 0;
  switch (event) {
    case FL_SHORTCUT: {
      int key = Fl::event_key();
      bool alt = (Fl::event_state() & FL_ALT) != 0;
      if (key == FL_F + 10 && !alt) {
        Run(0, true);
        return 1;
      }
      // The test against 128 also keeps the key within the range isalnum accepts.
      if (!alt || key >= 128 || !std::isalnum(key)) return 0;
      int title = TitleForLetter(static_cast<char>(key));
      if (title < 0) return 0;
      Run(title, true);
      return 1;
    }
    case FL_PUSH: {
      int title = TitleAt(Fl::event_x_root(), Fl::event_y_root());
      // Run() returns only when the menus are closed and the chosen command has been called. A
      // press beside the titles is still taken.
      if (title >= 0) Run(title, false);
      return 1;
    }
    default: return 0;
  }
}

void MenuBarWidget::draw() {
  fl_rectf(x(), y(), w(), h(), FL_WHITE);
  fl_font(DialogFace, Size);
  for (int i = 0; i < TitleCount(); ++i) {
    int left = x() + TitleLeft(i), width = TitleWidth(i);
    bool open = i == Open;
    // Starts one line down and stops one line short of the rule at the bottom: with a height of 24
    // and a line of 1 it covers rows 1 to 21, and the rule is row 23.
    if (open) fl_rectf(left, y() + M.Line, width, h() - 3 * M.Line, HighlightColour());
    fl_color(open ? FL_WHITE : FL_BLACK);
    DrawMenuText(Menus[i].Title, left + M.TitleText, y() + (h() - fl_height()) / 2 + fl_height() - fl_descent(), M);
  }
  fl_color(FL_DARK3);
  fl_rectf(x(), y() + h() - M.Line, w(), M.Line);
}

void MenuBarWidget::Run(int title, bool byKeyboard) {
  Fl_Window* owner = window();
  if (owner == nullptr) return;
  int chosenId = 0;
  // One round for each popup: a switch sets the title for the next round, and other outcomes leave
  // it at -1 and end the loop.
  while (title >= 0) {
    Open = title;
    redraw();
    int sx = owner->x_root() + x() + TitleLeft(title), sy = owner->y_root() + y() + h();
    MenuPopup* popup = new MenuPopup(this, title, sx, sy, byKeyboard);
    // Moved left to stay on the screen: at 900, a popup 200 wide on a screen of 1024 goes to 824.
    // One wider than the screen starts at 0.
    if (sx + popup->w() > Fl::w()) popup->position(std::max(0, Fl::w() - popup->w()), sy);
    popup->show();
    // The grab sends the popup events from outside it too, which lets it see clicks elsewhere and
    // the pointer over the bar.
    Fl::grab(popup);
    // A close request (a signal, the display gone) closes it, nothing chosen.
    while (popup->Result == MenuPopup::Outcome::Open && popup->shown() && !CloseRequested()) Fl::wait();
    // Released before the popup is deleted, or FLTK would go on sending events to a window that is
    // gone.
    Fl::grab(nullptr);
    popup->hide();
    title = -1;
    if (popup->Result == MenuPopup::Outcome::Switch) {
      title = popup->SwitchTo;
      byKeyboard = popup->SwitchByKeyboard;
    } else if (popup->Result == MenuPopup::Outcome::Chosen) {
      chosenId = popup->ChosenId();
    }
    delete popup;
  }
  Open = -1;
  redraw();
  // The command runs last, with the popup gone, the grab released and the title no longer lit, so
  // a handler can open windows of its own and wait in them.
  if (chosenId != 0 && Chosen != nullptr) Chosen(chosenId, Data);
}
