// SPDX-License-Identifier: MIT
// List boxes and drop-down combo boxes, and the keys that move in a list.
#include "platform/fltk/lists.h"

#include <FL/Fl.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Menu_Window.H>
#include <FL/Fl_Tooltip.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/fltk/handlers.h"
#include "platform/fltk/look.h"

namespace {

// A list position the keyboard asks for from position sel (-1: none):
// arrows, Home, End, the page keys, or the next item starting with a typed
// letter; -1 when the key is not one of them.
int ListTarget(HWND list, int sel, int key, const char* text, int page) {
  int count = static_cast<int>(list->Items.size());
  if (count == 0) return -1;
  if (int line = ListLineForKey(key, sel + 1, count, page)) return line - 1;
  unsigned char c = text != nullptr ? static_cast<unsigned char>(text[0]) : 0;
  if (c <= 0x20 || (Fl::event_state() & (FL_CTRL | FL_ALT | FL_META))) return -1;
  return NextItemStartingWith(list, sel, static_cast<char>(c));
}

bool SelectByKey(HWND list, int page) {
  int target = ListTarget(list, list->Selection, Fl::event_key(), Fl::event_text(), page);
  if (target < 0) return false;
  if (target != list->Selection) {
    HandlerScope scope;
    UserSelect(list, target);
  }
  return true;
}

int MeasuredWidth(const std::string& text) {
  return static_cast<int>(fl_width(text.c_str(), static_cast<int>(text.size())) + 0.999);
}

// A list box. An item wider than the list ends in an ellipsis, and the
// pointer over it shows the whole item as a tooltip.
class ListWidget : public ControlWidgetOf<Fl_Hold_Browser> {
 public:
  ListWidget(HWND control, int x, int y) : ControlWidgetOf(control, x, y, ControlW(control), ControlH(control)) {
    box(FL_DOWN_BOX);
    color(WindowColour());
    selection_color(HighlightColour());
    textfont(DialogFace);
    textsize(FontSizeOf(control));
    format_char(0);
    has_scrollbar((control->Style & WS_VSCROLL) ? Fl_Browser_::VERTICAL : 0);
    scrollbar_width(Look().ScrollBar);
    callback(Changed, control);
    when(FL_WHEN_CHANGED);
  }

  int handle(int event) override {
    if (event == FL_FOCUS) {
      Fl_Hold_Browser::handle(event);
      NoteFocus(Record);
      return 1;
    }
    if (event == FL_KEYBOARD) {
      int rows = std::max(1, (h() - 4) / std::max(1, static_cast<int>(textsize()) + 2) - 1);
      if (SelectByKey(Record, rows)) return 1;
      return 0;
    }
    if (event == FL_ENTER || event == FL_MOVE) {
      Fl_Hold_Browser::handle(event);
      ShowWholeItem();
      return 1;  // taken, so that the moves over the list come here
    }
    return Fl_Hold_Browser::handle(event);
  }

  void Update() override {
    if (Shown != Record->Items) {
      clear();
      Whole.clear();
      Cut.clear();
      // The room Fl_Browser gives a line's text: inside the box, beside the
      // scroll bar, less its margins of 3 pixels.
      int room = w() - Fl::box_dw(box()) - scrollbar_width() - 6;
      fl_font(textfont(), textsize());
      for (const std::string& item : Record->Items) {
        std::string whole = DisplayText(item), shown = ItemThatFits(whole, room, MeasuredWidth);
        add(shown.c_str());
        Cut.push_back(shown != whole);
        Whole.push_back(whole);
      }
      Shown = Record->Items;
    }
    int line = Record->Selection + 1;
    if (value() != line) {
      if (line > 0) value(line);
      else deselect();
    }
    if (line > 0 && !displayed(line)) middleline(line);
  }

 private:
  // The tooltip for the item under the pointer, when the list cuts it.
  void ShowWholeItem() {
    if (size() == 0) return;
    int line = item_height(item_first());
    if (line <= 0) return;
    int inside = Fl::box_dy(box());
    int index = (Fl::event_y() - y() - inside + position()) / line;
    if (index < 0 || index >= static_cast<int>(Whole.size()) || !Cut[index]) return;
    Tip = Whole[index];
    // The area is given from the widget's corner.
    Fl_Tooltip::enter_area(this, 0, inside + index * line - position(), w(), line, Tip.c_str());
  }

  static void Changed(Fl_Widget* widget, void* data) {
    HWND list = static_cast<HWND>(data);
    int position = static_cast<ListWidget*>(widget)->value() - 1;
    // A click that leaves no line selected gives -1 and is ignored, as is a click on the item
    // already selected.
    if (position >= 0 && position != list->Selection) {
      HandlerScope scope;
      UserSelect(list, position);
    }
  }

  std::vector<std::string> Shown, Whole;
  std::vector<bool> Cut;
  std::string Tip;
};

// The open list of a drop-down combo box: a white list with a scroll bar
// under the field, as tall as the template allows. It holds the mouse and
// keyboard until an item is taken (click, Enter) or the list is left
// (Escape, a click outside); only a taken item changes the selection.
class DropDownList : public Fl_Menu_Window {
 public:
  DropDownList(HWND combo, int x, int y, int w, int h) : Fl_Menu_Window(x, y, w, h), Combo(combo) {
    List = new Fl_Hold_Browser(0, 0, w, h);
    List->box(FL_BORDER_BOX);
    List->color(WindowColour());
    List->selection_color(HighlightColour());
    List->textfont(DialogFace);
    List->textsize(FontSizeOf(combo));
    List->format_char(0);
    List->has_scrollbar(Fl_Browser_::VERTICAL);
    List->scrollbar_width(Look().ScrollBar);
    for (const std::string& item : combo->Items) List->add(DisplayText(item).c_str());
    if (combo->Selection >= 0) {
      List->value(combo->Selection + 1);
      List->middleline(combo->Selection + 1);
    }
    end();
    clear_border();
    set_override();
  }

  int handle(int event) override {
    // While the list holds the grab, clicks outside it arrive here too. Such a click ends the list
    // with Chosen still -1, which means no choice.
    if (event == FL_PUSH && !Inside()) {
      Done = true;
      return 1;
    }
    if (event == FL_KEYBOARD) {
      int key = Fl::event_key();
      if (key == FL_Escape) Done = true;
      else if (key == FL_Enter || key == FL_KP_Enter || key == FL_F + 4 || (Fl::event_state() & FL_ALT)) Take();
      else Move(key);
      // Each key press counts as used, so none reaches the window below while the list is open.
      return 1;
    }
    // The browser handles the event first, so its value is already the line under the mouse when
    // the release takes it. Releases in the strip of the scroll bar do not take an item, so
    // scrolling leaves the list open.
    int used = Fl_Menu_Window::handle(event);
    if (event == FL_RELEASE && Inside() && Fl::event_x() < w() - List->scrollbar_width() - 2) Take();
    return used;
  }

  bool Done = false;
  int Chosen = -1;

 private:
  bool Inside() const { return Fl::event_x() >= 0 && Fl::event_y() >= 0 && Fl::event_x() < w() && Fl::event_y() < h(); }

  void Take() {
    // With no line selected value() is 0, so Chosen becomes -1 and the combo keeps its selection.
    Chosen = List->value() - 1;
    Done = true;
  }

  // The keys of a list, typed letters included, move the highlight alone.
  void Move(int key) {
    int page = std::max(1, h() / std::max(1, static_cast<int>(List->textsize()) + 2) - 1);
    int target = ListTarget(Combo, List->value() - 1, key, Fl::event_text(), page);
    if (target < 0) return;
    List->value(target + 1);
    if (!List->displayed(target + 1)) List->middleline(target + 1);
  }

  HWND Combo;
  Fl_Hold_Browser* List;
};

// The drop-down list: a white field with the selected item and an arrow
// button; the list opens on a click, Alt+Down or F4.
class ComboWidget : public ControlWidgetOf<Fl_Choice> {
 public:
  ComboWidget(HWND control, int x, int y, int h) : ControlWidgetOf(control, x, y, ControlW(control), h) {
    textfont(DialogFace);
    textsize(FontSizeOf(control));
    down_box(FL_FLAT_BOX);
    selection_color(HighlightColour());
  }

  int handle(int event) override {
    if (event == FL_FOCUS || event == FL_UNFOCUS) {
      redraw();
      if (event == FL_FOCUS) NoteFocus(Record);
      return 1;
    }
    if (event == FL_KEYBOARD) {
      int key = Fl::event_key();
      bool alt = Fl::event_state() & FL_ALT;
      // Alt+F4 is the key that closes a window, never the list's.
      if ((key == FL_F + 4 && !alt) || (alt && key == FL_Down)) {
        OpenList();
        return 1;
      }
      if (alt) return 0;
      return SelectByKey(Record, 8) ? 1 : 0;
    }
    if (event == FL_PUSH) {
      if (Fl::focus() != this) take_focus();
      OpenList();
      return 1;
    }
    return Fl_Choice::handle(event);
  }

  void draw() override {
    // The selection is checked against the items because it is used as an index; outside them the
    // field is drawn empty.
    bool has = Record->Selection >= 0 && Record->Selection < static_cast<int>(Record->Items.size());
    DrawDropDown(x(), y(), w(), h(), has ? DisplayText(Record->Items[Record->Selection]) : std::string(), textsize(),
                 Fl::focus() == this);
  }

  void Update() override {
    if (Shown != Record->Items) {
      Shown = Record->Items;
      Labels.clear();
      for (const std::string& item : Shown) Labels.push_back(EscapedLabel(DisplayText(item)));
      Items.clear();
      // The menu entries point into the strings of Labels, so Labels is filled completely first:
      // adding to it later could move the strings and leave the pointers dangling.
      for (const std::string& label : Labels) {
        Fl_Menu_Item entry{};
        entry.text = label.c_str();
        entry.labelfont_ = DialogFace;
        entry.labelsize_ = textsize();
        Items.push_back(entry);
      }
      // An entry without text ends an FLTK menu. The menu keeps the pointer to Items, so it is set
      // again after each rebuild.
      Items.push_back(Fl_Menu_Item{});
      menu(Items.size() > 1 ? Items.data() : nullptr);
    }
    // size() counts the closing entry as well: three items give 4, and selections 0 to 2 pass.
    if (Record->Selection >= 0 && Record->Selection < size() - 1) value(Record->Selection);
    redraw();
  }

 private:
  // Menu labels treat '&' and '@' as marks; list items show them as typed.
  static std::string EscapedLabel(const std::string& text) {
    // Doubling the mark makes FLTK show it once: "R&D" becomes "R&&D".
    std::string out;
    for (char c : text) {
      if (c == '&' || c == '@') out += c;
      out += c;
    }
    return out;
  }

  void OpenList() {
    if (Record->Items.empty() || !AcceptsInput(Record) || window() == nullptr) return;
    // The template's height covers field and open list together: 100 with a field of 21 leaves 79
    // for the list, and never less than three text sizes.
    int listH = std::max(ControlH(Record) - h(), static_cast<int>(textsize()) * 3);
    int sx = window()->x() + x(), sy = window()->y() + y() + h();
    // A list that would pass the bottom of the screen opens above the field instead, but not above
    // the screen's top.
    if (sy + listH > Fl::h()) sy = std::max(0, window()->y() + y() - listH);
    DropDownList* list = new DropDownList(Record, sx, sy, w(), listH);
    list->show();
    // The grab sends mouse and keyboard to the list while this loop runs the program's events. It
    // is released before the list is deleted, and Chosen is read before that too; UserSelect comes
    // last, when the list is gone.
    Fl::grab(list);
    while (!list->Done && list->shown() && !CloseRequested()) Fl::wait();  // a close request drops it
    Fl::grab(nullptr);
    list->hide();
    int position = list->Chosen;
    delete list;
    if (position >= 0 && position != Record->Selection) {
      HandlerScope scope;
      UserSelect(Record, position);
    }
    redraw();
  }

  std::vector<std::string> Shown, Labels;
  std::vector<Fl_Menu_Item> Items;
};

}  // namespace

void DrawDropDown(int x, int y, int w, int h, const std::string& text, int size, bool focused) {
  const LookMetrics& look = Look();
  int bw = look.DropButton, inset = look.DropInset, band = look.DropText;
  fl_draw_box(FL_DOWN_BOX, x, y, w, h, WindowColour());
  int tx = x + band, ty = y + band, tw = w - bw - look.DropTextEnd, th = h - look.DropTextCut;
  fl_font(DialogFace, size);
  if (focused) {
    fl_color(HighlightColour());
    fl_rectf(tx, ty, tw, th);
  }
  fl_color(focused ? FL_WHITE : FL_BLACK);
  fl_push_clip(tx, ty, tw, th);
  fl_draw(text.c_str(), tx + inset, ty, tw - inset, th, FL_ALIGN_LEFT, nullptr, 0);
  fl_pop_clip();
  int bx = x + w - bw - inset, by = y + inset, bh = h - look.DropInsets;
  fl_draw_box(FL_UP_BOX, bx, by, bw, bh, FL_BACKGROUND_COLOR);
  fl_color(FL_BLACK);
  int cx = bx + bw / 2, cy = by + bh / 2;
  int a = look.DropArrow, b = look.DropArrowHalf;
  fl_polygon(cx - a, cy - b, cx + a, cy - b, cx, cy + b);
}

std::string ItemThatFits(const std::string& item, int room, int (*width)(const std::string&)) {
  return TextThatFits(item, room, width, false);
}

int ListLineForKey(int key, int line, int count, int page) {
  if (count <= 0) return 0;
  switch (key) {
    case FL_Up: return std::max(1, line - 1);
    case FL_Down: return std::min(count, line + 1);
    case FL_Home: return 1;
    case FL_End: return count;
    case FL_Page_Up: return std::max(1, line - page);
    case FL_Page_Down: return std::min(count, std::max(line, 1) + page);
    default: return 0;
  }
}

ControlWidget* MakeListWidget(HWND control, int x, int y) { return new ListWidget(control, x, y); }

ControlWidget* MakeComboWidget(HWND control, int x, int y) {
  // The closed box is one line high; the template's height is the open list's.
  fl_font(DialogFace, FontSizeOf(control));
  return new ComboWidget(control, x, y, fl_height() + Look().ComboPad);
}
