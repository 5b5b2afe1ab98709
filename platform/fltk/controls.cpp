// SPDX-License-Identifier: MIT
// The controls: one FLTK widget per control record. A widget draws the
// record's state and hands what the user does to the shared layer; it never
// changes the record's text, list or marks itself.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Window.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/fltk/defaultbutton.h"
#include "platform/fltk/fltkbackend.h"

namespace {

int ControlW(HWND c) { return c->Rect.right - c->Rect.left; }
int ControlH(HWND c) { return c->Rect.bottom - c->Rect.top; }

// Tells the shared layer that the user put the focus on the control.
void NoteFocus(HWND control) {
  if (GetFocus() != control) {
    HandlerScope scope;
    UserFocus(control);
  }
  // The default button's frame follows the focus.
  if (control->BackendData != nullptr)
    if (Fl_Window* window = static_cast<Fl_Widget*>(control->BackendData)->window()) window->redraw();
}

// A list position the keyboard asks for: arrows, Home, End, the page keys,
// or the next item starting with a typed letter; -1 when the key is not one
// of them.
int ListTarget(HWND list, int key, const char* text, int page) {
  int count = static_cast<int>(list->Items.size());
  int sel = list->Selection;
  if (count == 0) return -1;
  if (int line = ListLineForKey(key, sel + 1, count, page)) return line - 1;
  unsigned char c = text != nullptr ? static_cast<unsigned char>(text[0]) : 0;
  if (c <= 0x20 || (Fl::event_state() & (FL_CTRL | FL_ALT | FL_META))) return -1;
  for (int step = 1; step <= count; ++step) {
    int i = (std::max(sel, -1) + step) % count;
    const std::string& item = list->Items[i];
    if (!item.empty() && std::tolower(static_cast<unsigned char>(item[0])) == std::tolower(c)) return i;
  }
  return sel;
}

bool SelectByKey(HWND list, int page) {
  int target = ListTarget(list, Fl::event_key(), Fl::event_text(), page);
  if (target < 0) return false;
  if (target != list->Selection) {
    HandlerScope scope;
    UserSelect(list, target);
  }
  return true;
}

// ---- Static text, icon, group box ----

class StaticWidget : public Fl_Box {
 public:
  StaticWidget(HWND control, int x, int y) : Fl_Box(x, y, ControlW(control), ControlH(control)), Record(control) {}
  void draw() override {
    fl_font(DialogFace, FontSizeOf(Record));
    fl_color(active_r() ? FL_BLACK : FL_INACTIVE_COLOR);
    // Not clipped: a word wider than the control (the font is wider than
    // the one the layout was made for) stays readable.
    std::string text = DisplayText(Record->Text);
    fl_draw(text.c_str(), x(), y(), w(), h(), FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_WRAP | FL_ALIGN_INSIDE, nullptr, 0);
  }
  HWND Record;
};

class IconWidget : public Fl_Box {
 public:
  IconWidget(HWND control, int x, int y) : Fl_Box(x, y, ControlW(control), ControlH(control)) {
    const IconTemplate* icon = FindIconTemplate(control->Text.c_str());
    if (icon == nullptr) return;
    Pixels = IconBytes(*icon);
    Image = new Fl_RGB_Image(Pixels.data(), icon->Width, icon->Height, 4);
  }
  ~IconWidget() override { delete Image; }
  void draw() override {
    if (Image != nullptr) Image->draw(x(), y());
  }

 private:
  std::vector<unsigned char> Pixels;
  Fl_RGB_Image* Image = nullptr;
};

class GroupBoxWidget : public Fl_Box {
 public:
  GroupBoxWidget(HWND control, int x, int y) : Fl_Box(x, y, ControlW(control), ControlH(control)), Record(control) {}
  void draw() override {
    fl_font(DialogFace, FontSizeOf(Record));
    int th = fl_height();
    fl_draw_box(FL_ENGRAVED_FRAME, x(), y() + th / 2, w(), h() - th / 2, FL_BACKGROUND_COLOR);
    std::string text = DisplayText(Record->Text);
    int tw = static_cast<int>(fl_width(text.c_str()));
    fl_color(FL_BACKGROUND_COLOR);
    fl_rectf(x() + 6, y(), tw + 4, th);
    fl_color(FL_BLACK);
    fl_draw(text.c_str(), x() + 8, y() + th - fl_descent());
  }
  HWND Record;
};

// ---- Edits ----

// One-line edit. Typing, deleting and pasting go through the shared layer
// (which upper-cases and limits the text); caret moves and selections are
// FLTK's and are reported back.
class EditWidget : public Fl_Input {
 public:
  EditWidget(HWND control, int x, int y) : Fl_Input(x, y, ControlW(control), ControlH(control)), Record(control) {
    box(FL_DOWN_BOX);
    color(WindowColour());
    selection_color(HighlightColour());
    textfont(DialogFace);
    textsize(FontSizeOf(control));
    when(FL_WHEN_NEVER);
    readonly((control->Style & ES_READONLY) != 0);
  }

  int handle(int event) override {
    switch (event) {
      case FL_FOCUS: {
        int used = Fl_Input::handle(event);
        NoteFocus(Record);
        return used;
      }
      case FL_KEYBOARD: return Key();
      case FL_PASTE: {  // the middle button's paste of the primary selection
        std::string text(Fl::event_text(), static_cast<size_t>(Fl::event_length()));
        SyncSelection();
        HandlerScope scope;
        UserReplaceSelection(Record, text.c_str());
        return 1;
      }
      case FL_PUSH:
      case FL_DRAG:
      case FL_RELEASE: {
        int used = Fl_Input::handle(event);
        SyncSelection();
        return used;
      }
      default: return Fl_Input::handle(event);
    }
  }

  // Without the focus a new text shows from its start, as a result field
  // should; with the focus the caret and selection follow the record.
  void Update() {
    bool changed = Record->Text != value();
    if (changed) value(Record->Text.c_str());
    readonly((Record->Style & ES_READONLY) != 0);
    if (Fl::focus() != this) {
      if (changed) position(0, 0);
      return;
    }
    int a = std::min(position(), mark()), b = std::max(position(), mark());
    if (a != Record->SelStart || b != Record->SelEnd) position(Record->SelEnd, Record->SelStart);
  }

 private:
  void SyncSelection() {
    int a = std::min(position(), mark()), b = std::max(position(), mark());
    if (a == Record->SelStart && b == Record->SelEnd) return;
    HandlerScope scope;
    UserSetSelection(Record, a, b);
  }

  int Key() {
    int key = Fl::event_key();
    int state = Fl::event_state();
    bool ctrl = (state & FL_CTRL) != 0, shift = (state & FL_SHIFT) != 0;
    if (state & (FL_ALT | FL_META)) return 0;
    switch (key) {
      case FL_Enter:
      case FL_KP_Enter:
      case FL_Escape:
      case FL_Tab: return 0;
      case FL_BackSpace: DeleteAtCaret(true); return 1;
      case FL_Delete:
        if (shift) Send(WM_CUT);
        else DeleteAtCaret(false);
        return 1;
      case FL_Insert:
        if (ctrl) Send(WM_COPY);
        else if (shift) Send(WM_PASTE);
        return 1;
      case FL_Left:
      case FL_Right:
      case FL_Home:
      case FL_End:
      case FL_Up:
      case FL_Down: {
        int used = Fl_Input::handle(FL_KEYBOARD);
        SyncSelection();
        return used;
      }
      default: break;
    }
    if (ctrl) {
      switch (key) {
        case 'c': Send(WM_COPY); return 1;
        case 'x': Send(WM_CUT); return 1;
        case 'v': Send(WM_PASTE); return 1;
        case 'a':
          position(size(), 0);
          SyncSelection();
          return 1;
        default: return 0;
      }
    }
    const char* text = Fl::event_text();
    if (Fl::event_length() <= 0 || static_cast<unsigned char>(text[0]) < 0x20) return 0;
    SyncSelection();
    HandlerScope scope;
    UserReplaceSelection(Record, text);
    return 1;
  }

  void Send(UINT message) {
    SyncSelection();
    HandlerScope scope;
    if (AcceptsInput(Record)) SendMessage(Record, message, 0, 0);
  }

  // Backspace and Delete: the selection, or the character before or after
  // the caret.
  void DeleteAtCaret(bool backwards) {
    SyncSelection();
    if (Record->Style & ES_READONLY) return;
    const std::string& text = Record->Text;
    int start = Record->SelStart, end = Record->SelEnd;
    if (start == end) {
      if (backwards) {
        if (start == 0) return;
        do --start;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80);
      } else {
        if (end >= static_cast<int>(text.size())) return;
        do ++end;
        while (end < static_cast<int>(text.size()) && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80);
      }
    }
    HandlerScope scope;
    if (UserSetSelection(Record, start, end)) UserReplaceSelection(Record, "");
  }

  HWND Record;
};

// Multi-line read-only text with word wrap and a scroll bar; the user can
// select and copy.
class TextWidget : public Fl_Text_Display {
 public:
  TextWidget(HWND control, int x, int y)
      : Fl_Text_Display(x, y, ControlW(control), ControlH(control)), Record(control), Buffer(new Fl_Text_Buffer) {
    buffer(Buffer);
    box(FL_DOWN_BOX);
    color(WindowColour());
    selection_color(HighlightColour());
    textfont(DialogFace);
    textsize(FontSizeOf(control));
    wrap_mode(Fl_Text_Display::WRAP_AT_BOUNDS, 0);
    scrollbar_width(16);
    show_cursor(0);
  }
  ~TextWidget() override {
    buffer(nullptr);
    delete Buffer;
  }

  int handle(int event) override {
    if (event == FL_FOCUS) {
      Fl_Text_Display::handle(event);
      NoteFocus(Record);
      return 1;
    }
    if ((event == FL_KEYBOARD || event == FL_SHORTCUT) && (Fl::event_state() & FL_CTRL)) {
      if (Fl::event_key() == 'c' || Fl::event_key() == FL_Insert) {
        char* selected = Buffer->selection_text();
        if (selected[0] != '\0') SetClipboardText(selected);
        free(selected);
        return 1;
      }
      if (Fl::event_key() == 'a') {
        Buffer->select(0, Buffer->length());
        return 1;
      }
    }
    if (event == FL_KEYBOARD) {
      int lines = std::max(1, h() / std::max(1, static_cast<int>(textsize()) + 2) - 1);
      switch (Fl::event_key()) {
        case FL_Up: scroll(std::max(1, mTopLineNum - 1), 0); return 1;
        case FL_Down: scroll(mTopLineNum + 1, 0); return 1;
        case FL_Page_Up: scroll(std::max(1, mTopLineNum - lines), 0); return 1;
        case FL_Page_Down: scroll(mTopLineNum + lines, 0); return 1;
        default: return 0;
      }
    }
    return Fl_Text_Display::handle(event);
  }

  void Update() {
    std::string text;
    for (char c : Record->Text)
      if (c != '\r') text += c;
    text = DisplayText(text);
    char* now = Buffer->text();
    bool same = text == now;
    free(now);
    if (!same) {
      Buffer->text(text.c_str());
      scroll(1, 0);
    }
  }

 private:
  HWND Record;
  Fl_Text_Buffer* Buffer;
};

// ---- Lists ----

class ListWidget : public Fl_Hold_Browser {
 public:
  ListWidget(HWND control, int x, int y)
      : Fl_Hold_Browser(x, y, ControlW(control), ControlH(control)), Record(control) {
    box(FL_DOWN_BOX);
    color(WindowColour());
    selection_color(HighlightColour());
    textfont(DialogFace);
    textsize(FontSizeOf(control));
    format_char(0);
    has_scrollbar((control->Style & WS_VSCROLL) ? Fl_Browser_::VERTICAL : 0);
    scrollbar_width(16);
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
    return Fl_Hold_Browser::handle(event);
  }

  void Update() {
    if (Shown != Record->Items) {
      clear();
      for (const std::string& item : Record->Items) add(DisplayText(item).c_str());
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
  static void Changed(Fl_Widget* widget, void* data) {
    HWND list = static_cast<HWND>(data);
    int position = static_cast<ListWidget*>(widget)->value() - 1;
    if (position >= 0 && position != list->Selection) {
      HandlerScope scope;
      UserSelect(list, position);
    }
  }

  HWND Record;
  std::vector<std::string> Shown;
};

// The open list of a drop-down combo box: a white list with a scroll bar
// under the field, as tall as the template allows. It holds the mouse and
// keyboard until an item is taken (click, Enter) or the list is left
// (Escape, a click outside); only a taken item changes the selection.
class DropDownList : public Fl_Menu_Window {
 public:
  DropDownList(HWND combo, int x, int y, int w, int h) : Fl_Menu_Window(x, y, w, h) {
    List = new Fl_Hold_Browser(0, 0, w, h);
    List->box(FL_BORDER_BOX);
    List->color(WindowColour());
    List->selection_color(HighlightColour());
    List->textfont(DialogFace);
    List->textsize(FontSizeOf(combo));
    List->format_char(0);
    List->has_scrollbar(Fl_Browser_::VERTICAL);
    List->scrollbar_width(16);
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
    if (event == FL_PUSH && !Inside()) {
      Done = true;
      return 1;
    }
    if (event == FL_KEYBOARD) {
      int key = Fl::event_key();
      if (key == FL_Escape) Done = true;
      else if (key == FL_Enter || key == FL_KP_Enter || key == FL_F + 4 || (Fl::event_state() & FL_ALT)) Take();
      else Move(key);
      return 1;
    }
    int used = Fl_Menu_Window::handle(event);
    if (event == FL_RELEASE && Inside() && Fl::event_x() < w() - List->scrollbar_width() - 2) Take();
    return used;
  }

  bool Done = false;
  int Chosen = -1;

 private:
  bool Inside() const { return Fl::event_x() >= 0 && Fl::event_y() >= 0 && Fl::event_x() < w() && Fl::event_y() < h(); }

  void Take() {
    Chosen = List->value() - 1;
    Done = true;
  }

  void Move(int key) {
    int page = std::max(1, h() / std::max(1, static_cast<int>(List->textsize()) + 2) - 1);
    int line = ListLineForKey(key, List->value(), List->size(), page);
    if (line < 1) return;
    List->value(line);
    if (!List->displayed(line)) List->middleline(line);
  }

  Fl_Hold_Browser* List;
};

// The drop-down list: a white field with the selected item and an arrow
// button; the list opens on a click, Alt+Down or F4.
class ComboWidget : public Fl_Choice {
 public:
  ComboWidget(HWND control, int x, int y, int h)
      : Fl_Choice(x, y, ControlW(control), h), Record(control) {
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
      if (key == FL_F + 4 || ((Fl::event_state() & FL_ALT) && key == FL_Down)) {
        OpenList();
        return 1;
      }
      if (Fl::event_state() & FL_ALT) return 0;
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
    int bw = 17;
    fl_draw_box(FL_DOWN_BOX, x(), y(), w(), h(), WindowColour());
    int tx = x() + 3, ty = y() + 3, tw = w() - bw - 7, th = h() - 6;
    fl_font(DialogFace, textsize());
    bool focused = Fl::focus() == this;
    if (focused) {
      fl_color(HighlightColour());
      fl_rectf(tx, ty, tw, th);
    }
    if (Record->Selection >= 0 && Record->Selection < static_cast<int>(Record->Items.size())) {
      std::string text = DisplayText(Record->Items[Record->Selection]);
      fl_color(focused ? FL_WHITE : FL_BLACK);
      fl_push_clip(tx, ty, tw, th);
      fl_draw(text.c_str(), tx + 2, ty, tw - 2, th, FL_ALIGN_LEFT, nullptr, 0);
      fl_pop_clip();
    }
    int bx = x() + w() - bw - 2, by = y() + 2, bh = h() - 4;
    fl_draw_box(FL_UP_BOX, bx, by, bw, bh, FL_BACKGROUND_COLOR);
    fl_color(FL_BLACK);
    int cx = bx + bw / 2, cy = by + bh / 2;
    fl_polygon(cx - 4, cy - 2, cx + 4, cy - 2, cx, cy + 2);
  }

  void Update() {
    if (Shown != Record->Items) {
      Shown = Record->Items;
      Labels.clear();
      for (const std::string& item : Shown) Labels.push_back(EscapedLabel(DisplayText(item)));
      Items.clear();
      for (const std::string& label : Labels) {
        Fl_Menu_Item entry{};
        entry.text = label.c_str();
        entry.labelfont_ = DialogFace;
        entry.labelsize_ = textsize();
        Items.push_back(entry);
      }
      Items.push_back(Fl_Menu_Item{});
      menu(Items.size() > 1 ? Items.data() : nullptr);
    }
    if (Record->Selection >= 0 && Record->Selection < size() - 1) value(Record->Selection);
    redraw();
  }

 private:
  // Menu labels treat '&' and '@' as marks; list items show them as typed.
  static std::string EscapedLabel(const std::string& text) {
    std::string out;
    for (char c : text) {
      if (c == '&' || c == '@') out += c;
      out += c;
    }
    return out;
  }

  void OpenList() {
    if (Record->Items.empty() || !AcceptsInput(Record) || window() == nullptr) return;
    int listH = std::max(ControlH(Record) - h(), static_cast<int>(textsize()) * 3);
    int sx = window()->x() + x(), sy = window()->y() + y() + h();
    if (sy + listH > Fl::h()) sy = std::max(0, window()->y() + y() - listH);
    DropDownList* list = new DropDownList(Record, sx, sy, w(), listH);
    list->show();
    Fl::grab(list);
    while (!list->Done && list->shown()) Fl::wait();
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

  HWND Record;
  std::vector<std::string> Shown, Labels;
  std::vector<Fl_Menu_Item> Items;
};

// ---- Buttons ----

bool IsPushButton(HWND c) { return c != nullptr && c->Alive && c->Class == ControlKind::PushButton; }

void ClickCallback(Fl_Widget*, void* data) {
  HandlerScope scope;
  UserClick(static_cast<HWND>(data));
}

// The button that Enter presses: the focused push button, else the
// template's default button.
bool IsDefaultButton(HWND button) {
  HWND focus = button->Owner != nullptr ? button->Owner->Focus : nullptr;
  if (IsPushButton(focus)) return focus == button;
  return (button->Style & 0xF) == BS_DEFPUSHBUTTON;
}

class PushButtonWidget : public FramedButton<Fl_Button> {
 public:
  PushButtonWidget(HWND control, int x, int y)
      : FramedButton(x, y, ControlW(control), ControlH(control), nullptr), Record(control) {
    copy_label(DisplayText(control->Text).c_str());
    labelfont(DialogFace);
    labelsize(FontSizeOf(control));
    callback(ClickCallback, control);
  }
  int handle(int event) override {
    int used = FramedButton::handle(event);
    if (event == FL_FOCUS) NoteFocus(Record);
    if (event == FL_KEYBOARD && Fl::focus() == this && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter))
      return 0;
    return used;
  }
  void draw() override { DrawFramed(IsDefaultButton(Record)); }
  HWND Record;
};

template <class Base>
class MarkWidget : public Base {
 public:
  MarkWidget(HWND control, int x, int y) : Base(x, y, ControlW(control), ControlH(control)), Record(control) {
    this->type(FL_NORMAL_BUTTON);
    this->copy_label(DisplayText(control->Text).c_str());
    this->labelfont(DialogFace);
    this->labelsize(FontSizeOf(control));
    this->selection_color(FL_BLACK);
    this->callback(ClickCallback, control);
  }
  int handle(int event) override {
    int used = Base::handle(event);
    if (event == FL_FOCUS) NoteFocus(Record);
    if (event == FL_RELEASE || event == FL_KEYBOARD || event == FL_SHORTCUT) this->value(Record->Checked);
    return used;
  }
  HWND Record;
};

// A radio button with a mark large enough to read: a white circle in a
// sunken ring, a black dot when marked; the focus frame around the text.
class RadioWidget : public MarkWidget<Fl_Round_Button> {
 public:
  using MarkWidget::MarkWidget;
  void draw() override {
    int size = std::min(12, h() - 2);
    int mx = x() + 1, my = y() + (h() - size) / 2;
    fl_color(WindowColour());
    fl_pie(mx, my, size, size, 0, 360);
    fl_color(FL_DARK3);
    fl_arc(mx, my, size, size, 45, 225);
    fl_color(FL_LIGHT3);
    fl_arc(mx, my, size, size, 225, 405);
    fl_color(FL_BLACK);
    fl_arc(mx + 1, my + 1, size - 2, size - 2, 45, 225);
    if (value()) {
      int dot = size / 2 - 1;
      fl_pie(mx + (size - dot) / 2, my + (size - dot) / 2, dot, dot, 0, 360);
    }
    int lx = mx + size + 4, lw = 0, lh = 0;
    measure_label(lw, lh);
    draw_label(lx, y(), w() - (lx - x()), h());
    if (Fl::focus() == this) draw_focus(FL_FLAT_BOX, lx - 2, y() + (h() - lh) / 2 - 1, std::min(lw + 4, w() - (lx - 2 - x())), lh + 2);
  }
};

}  // namespace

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

Fl_Widget* MakeControlWidget(HWND control, int ox, int oy) {
  int x = ox + control->Rect.left, y = oy + control->Rect.top;
  Fl_Widget* widget = nullptr;
  switch (control->Class) {
    case ControlKind::Static: widget = new StaticWidget(control, x, y); break;
    case ControlKind::Icon: widget = new IconWidget(control, x, y); break;
    case ControlKind::GroupBox: widget = new GroupBoxWidget(control, x, y); break;
    case ControlKind::Edit:
      if (control->Style & ES_MULTILINE) widget = new TextWidget(control, x, y);
      else widget = new EditWidget(control, x, y);
      break;
    case ControlKind::ListBox: widget = new ListWidget(control, x, y); break;
    case ControlKind::ComboBox: {
      fl_font(DialogFace, FontSizeOf(control));
      widget = new ComboWidget(control, x, y, fl_height() + 8);
      break;
    }
    case ControlKind::PushButton: widget = new PushButtonWidget(control, x, y); break;
    case ControlKind::RadioButton: widget = new RadioWidget(control, x, y); break;
    case ControlKind::CheckBox: widget = new MarkWidget<Fl_Check_Button>(control, x, y); break;
  }
  widget->user_data(control);
  if (!(control->Style & WS_VISIBLE)) widget->hide();
  if (control->Style & WS_DISABLED) widget->deactivate();
  control->BackendData = widget;
  UpdateControlWidget(control);
  return widget;
}

void UpdateControlWidget(HWND control) {
  Fl_Widget* widget = static_cast<Fl_Widget*>(control->BackendData);
  if (widget == nullptr) return;
  Fl_Widget* parent = widget->parent();
  int ox = 0, oy = 0;
  if (control->Owner != nullptr) ClientOffset(control->Owner, ox, oy);
  if (widget->x() != ox + control->Rect.left || widget->y() != oy + control->Rect.top)
    widget->position(ox + control->Rect.left, oy + control->Rect.top);
  switch (control->Class) {
    case ControlKind::Edit:
      if (control->Style & ES_MULTILINE) static_cast<TextWidget*>(widget)->Update();
      else static_cast<EditWidget*>(widget)->Update();
      break;
    case ControlKind::ListBox: static_cast<ListWidget*>(widget)->Update(); break;
    case ControlKind::ComboBox: static_cast<ComboWidget*>(widget)->Update(); break;
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
      static_cast<Fl_Button*>(widget)->value(control->Checked);
      if (std::string(widget->label() != nullptr ? widget->label() : "") != control->Text)
        widget->copy_label(control->Text.c_str());
      break;
    case ControlKind::PushButton:
      if (std::string(widget->label() != nullptr ? widget->label() : "") != control->Text)
        widget->copy_label(control->Text.c_str());
      break;
    default: break;
  }
  // Statics have no box of their own: the window repaints behind them.
  bool boxless = control->Class == ControlKind::Static || control->Class == ControlKind::GroupBox ||
                 control->Class == ControlKind::Icon;
  if (boxless && parent != nullptr) parent->damage(FL_DAMAGE_ALL, widget->x(), widget->y(), widget->w(), widget->h());
  else widget->redraw();
}

void FocusControlWidget(HWND control) {
  Fl_Widget* widget = static_cast<Fl_Widget*>(control->BackendData);
  if (widget == nullptr || Fl::focus() == widget) return;
  Fl_Window* window = widget->window();
  if (window == nullptr || !window->shown()) return;
  widget->take_focus();
  window->redraw();
}
