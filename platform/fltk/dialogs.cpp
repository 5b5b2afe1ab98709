// SPDX-License-Identifier: MIT
// Dialog windows: one FLTK window per dialog record, with the menu bar of
// its template, its controls at their places, and the keyboard of a dialog
// (Enter, Escape, Tab). Input to a window that the shared layer does not let
// the user reach now (a modal dialog is open above it) is swallowed here.
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fltk/fltkbackend.h"

namespace {

bool IsCaptioned(HWND dialog) { return (dialog->Style & WS_CAPTION) == WS_CAPTION; }

bool IsInputEvent(int event) {
  switch (event) {
    case FL_PUSH:
    case FL_RELEASE:
    case FL_DRAG:
    case FL_KEYBOARD:
    case FL_KEYUP:
    case FL_SHORTCUT:
    case FL_MOUSEWHEEL:
    case FL_PASTE:
    case FL_DND_ENTER:
    case FL_DND_DRAG:
    case FL_DND_RELEASE: return true;
    default: return false;
  }
}

bool MainDrawn = false;

// The controls that Tab visits, in template order.
std::vector<HWND> TabStops(HWND dialog) {
  std::vector<HWND> stops;
  for (HWND control : dialog->Controls)
    if (control->Alive && (control->Style & WS_TABSTOP) && !(control->Style & WS_DISABLED) &&
        control->BackendData != nullptr)
      stops.push_back(control);
  return stops;
}

void MoveFocusByTab(HWND dialog, bool backwards) {
  std::vector<HWND> stops = TabStops(dialog);
  if (stops.empty()) return;
  int at = -1;
  for (size_t i = 0; i < stops.size(); ++i)
    if (stops[i] == dialog->Focus) at = static_cast<int>(i);
  int count = static_cast<int>(stops.size());
  int next = at < 0 ? 0 : (at + (backwards ? count - 1 : 1)) % count;
  HandlerScope scope;
  UserFocus(stops[next]);
}

class DialogWindow : public Fl_Double_Window {
 public:
  DialogWindow(HWND dialog, int w, int h) : Fl_Double_Window(w, h), Record(dialog) {}

  int handle(int event) override {
    if (IsInputEvent(event) && !AcceptsInput(Record)) {
      // A key is left for the other windows: FLTK also offers shortcuts
      // to the window under the pointer, and taking it here would end the
      // search before the active dialog's mnemonics see it.
      if (event == FL_KEYBOARD || event == FL_KEYUP || event == FL_SHORTCUT) return 0;
      if (event == FL_PUSH) RaiseActiveWindow();
      return 1;
    }
    if (event == FL_KEYBOARD && HandleDialogKey()) return 1;
    return Fl_Double_Window::handle(event);
  }

  // A move by the window manager reaches the record at once, before any
  // input that follows it (a close right after a move saves the new place).
  void resize(int x, int y, int w, int h) override {
    Fl_Double_Window::resize(x, y, w, h);
    if (!Placing && Drawn) FollowUserMoves(Record);
  }

  void draw() override {
    Fl_Double_Window::draw();
    Drawn = true;
    if (!IsCaptioned(Record) && (Record->Style & (WS_BORDER | WS_DLGFRAME | DS_MODALFRAME))) {
      fl_color(FL_BLACK);
      fl_rect(0, 0, w(), h());
    }
    if (Record == MainWindowOf()) MainDrawn = true;
  }

  HWND Record;
  bool PlacedOnce = false;
  bool Placing = false;
  bool Drawn = false;

 private:
  // A click on a window that waits for a modal one brings that one to the
  // front with the keyboard, which the window manager gave to the clicked
  // window.
  static void RaiseActiveWindow() {
    HWND active = ActiveWindow();
    if (active == nullptr || active->BackendData == nullptr) return;
    Fl_Window* window = static_cast<Fl_Window*>(active->BackendData);
    RaiseWindow(window);
    ActivateWindow(window);
  }

  bool HandleDialogKey() {
    int key = Fl::event_key();
    int state = Fl::event_state();
    if (state & (FL_ALT | FL_CTRL | FL_META)) return false;
    HandlerScope scope;
    switch (key) {
      case FL_Enter:
      case FL_KP_Enter: UserKey(Record, UserKeyCode::Enter); return true;
      case FL_Escape: UserKey(Record, UserKeyCode::Escape); return true;
      case FL_Tab: MoveFocusByTab(Record, (state & FL_SHIFT) != 0); return true;
      default: return false;
    }
  }
};

DialogWindow* WindowOf(HWND dialog) { return static_cast<DialogWindow*>(dialog->BackendData); }

void CloseCallback(Fl_Widget*, void* data) {
  HandlerScope scope;
  UserClose(static_cast<HWND>(data));
}

void MenuCallback(Fl_Widget* widget, void* data) {
  HWND dialog = static_cast<HWND>(widget->user_data());
  HandlerScope scope;
  UserMenuCommand(dialog, static_cast<int>(reinterpret_cast<intptr_t>(data)));
}

// The menu bar's items: each popup opens a submenu that holds the items
// after it up to the next popup; a separator draws a line under the item
// before it. A checked item shows its mark; others keep no room for one.
class DialogMenuBar : public Fl_Menu_Bar {
 public:
  DialogMenuBar(HWND dialog, int w, int h) : Fl_Menu_Bar(0, 0, w, h), Record(dialog) {
    user_data(dialog);
    box(FL_FLAT_BOX);
    color(FL_WHITE);
    down_box(FL_FLAT_BOX);
    selection_color(HighlightColour());
    Fl_Fontsize size = FontSizeOf(dialog);
    textfont(DialogFace);
    textsize(size);
    Rebuild();
  }

  void Rebuild() {
    const MenuRecord& record = *Record->Menu;
    const MenuTemplate& tpl = *record.Template;
    Items.clear();
    bool open = false;
    for (int i = 0; i < tpl.ItemCount; ++i) {
      const MenuItemTemplate& item = tpl.Items[i];
      if (item.Flags & MF_POPUP) {
        if (open) Items.push_back(Fl_Menu_Item{});
        Items.push_back(Entry(item.Text, FL_SUBMENU, 0));
        open = true;
      } else if (item.Flags & MF_SEPARATOR) {
        if (!Items.empty() && Items.back().text != nullptr) Items.back().flags |= FL_MENU_DIVIDER;
      } else {
        Items.push_back(Entry(item.Text, record.Checked[i] ? FL_MENU_TOGGLE | FL_MENU_VALUE : 0, item.Id));
      }
    }
    if (open) Items.push_back(Fl_Menu_Item{});
    Items.push_back(Fl_Menu_Item{});
    menu(Items.data());
    redraw();
  }

  // Alt and a title's mnemonic open its menu, Alt and the first letter a
  // menu whose title has none, and F10 the first menu, as the original menu
  // bar does; a menu opened by the keyboard starts on its first item.
  int handle(int event) override {
    if (event == FL_SHORTCUT && menu() != nullptr) {
      int key = Fl::event_key();
      bool alt = (Fl::event_state() & FL_ALT) != 0;
      if (key == FL_F + 10 && !alt) return OpenByKeyboard(menu());
      if (alt) {
        const Fl_Menu_Item* title = menu()->find_shortcut(nullptr, true);
        if (title == nullptr && key < 128 && std::isalpha(key))
          for (const Fl_Menu_Item* item = menu(); item != nullptr && item->text != nullptr; item = item->next())
            if (std::strchr(item->text, '&') == nullptr &&
                std::tolower(static_cast<unsigned char>(item->text[0])) == key) {
              title = item;
              break;
            }
        if (title != nullptr && title->submenu()) return OpenByKeyboard(title);
      }
    }
    if (event == FL_PUSH) {
      KeysInOpenMenu keys(this);
      return Fl_Menu_Bar::handle(event);
    }
    return Fl_Menu_Bar::handle(event);
  }

  void draw() override {
    Fl_Menu_Bar::draw();
    fl_color(FL_DARK3);
    fl_line(x(), y() + h() - 1, x() + w() - 1, y() + h() - 1);
  }

 private:
  // While a menu of the bar is open, Left and Right open the next menu on
  // its first item, as they do on the original menu bar.
  struct KeysInOpenMenu {
    explicit KeysInOpenMenu(DialogMenuBar* bar) : Previous(Fl::event_dispatch()) {
      OpenBar = bar;
      Fl::event_dispatch(Dispatch);
    }
    ~KeysInOpenMenu() {
      Fl::remove_timeout(MarkFirstItem, OpenBar);
      Fl::event_dispatch(Previous);
      OpenBar = nullptr;
    }
    static int Dispatch(int event, Fl_Window* window) {
      int used = Fl::handle_(event, window);
      int key = Fl::event_key();
      // Marked once the menu loop has opened the next menu.
      if (event == FL_KEYBOARD && (key == FL_Left || key == FL_Right) && OpenBar != nullptr)
        Fl::add_timeout(0.0, MarkFirstItem, OpenBar);
      return used;
    }
    Fl_Event_Dispatch Previous;
  };
  static DialogMenuBar* OpenBar;

  // FLTK opens a menu bar's menu with no item marked; a Down key sent once
  // the menu is up marks the first one.
  int OpenByKeyboard(const Fl_Menu_Item* title) {
    KeysInOpenMenu keys(this);
    Fl::add_timeout(0.0, MarkFirstItem, this);
    const Fl_Menu_Item* chosen = menu()->pulldown(x(), y(), w(), h(), title, this, nullptr, 1);
    Fl::remove_timeout(MarkFirstItem, this);
    picked(chosen);
    return 1;
  }

  static void MarkFirstItem(void* data) {
    Fl_Window* owner = static_cast<DialogMenuBar*>(data)->window();
    if (Fl::grab() == nullptr || owner == nullptr) return;
    int key = Fl::e_keysym, state = Fl::e_state, length = Fl::e_length;
    char* text = Fl::e_text;
    static char empty[] = "";
    Fl::e_keysym = FL_Down;
    Fl::e_state = state & ~(FL_SHIFT | FL_CTRL | FL_ALT | FL_META);
    Fl::e_text = empty;
    Fl::e_length = 0;
    Fl::handle(FL_KEYBOARD, owner);
    Fl::e_keysym = key;
    Fl::e_state = state;
    Fl::e_text = text;
    Fl::e_length = length;
  }

  Fl_Menu_Item Entry(const char* text, int flags, int id) const {
    Fl_Menu_Item item{};
    item.text = text;
    item.flags = flags;
    item.callback_ = id != 0 ? MenuCallback : nullptr;
    item.user_data_ = reinterpret_cast<void*>(static_cast<intptr_t>(id));
    item.labelfont_ = DialogFace;
    item.labelsize_ = textsize();
    return item;
  }

  HWND Record;
  std::vector<Fl_Menu_Item> Items;
};

DialogMenuBar* DialogMenuBar::OpenBar = nullptr;

}  // namespace

int MenuBarHeight(int fontSize) { return fontSize + 9; }

void ClientOffset(HWND dialog, int& x, int& y) {
  x = 0;
  y = 0;
  if (!IsCaptioned(dialog)) {
    x = dialog->FrameLeft;
    y = dialog->FrameTop;
  } else if (dialog->Menu != nullptr) {
    y = dialog->FrameTop - WindowManagerFrame().Top;
  }
}

Fl_Window* MakeDialogWindow(HWND dialog) {
  int ox = 0, oy = 0;
  ClientOffset(dialog, ox, oy);
  int clientW = dialog->Rect.right - dialog->Rect.left - dialog->FrameLeft - dialog->FrameRight;
  int clientH = dialog->Rect.bottom - dialog->Rect.top - dialog->FrameTop - dialog->FrameBottom;
  int w = clientW + ox + (IsCaptioned(dialog) ? 0 : dialog->FrameRight);
  int h = clientH + oy + (IsCaptioned(dialog) ? 0 : dialog->FrameBottom);
  DialogWindow* window = new DialogWindow(dialog, w, h);
  window->copy_label(DisplayText(dialog->Text).c_str());
  window->callback(CloseCallback, dialog);
  if (dialog->Menu != nullptr) new DialogMenuBar(dialog, w, oy);
  for (HWND control : dialog->Controls) control->BackendData = MakeControlWidget(control, ox, oy);
  window->end();
  if (!IsCaptioned(dialog)) window->border(0);
  if (dialog->Owner != nullptr) window->set_non_modal();
  window->size_range(w, h, w, h);
  return window;
}

void PlaceDialogWindow(HWND dialog) {
  DialogWindow* window = WindowOf(dialog);
  if (window == nullptr) return;
  int cx = 0, cy = 0, ox = 0, oy = 0;
  ClientOrigin(dialog, cx, cy);
  ClientOffset(dialog, ox, oy);
  int x = cx - ox, y = cy - oy;
  window->Placing = true;
  if (window->x() != x || window->y() != y || !window->PlacedOnce) window->position(x, y);
  window->Placing = false;
  window->PlacedOnce = true;
}

void UpdateDialogMenu(HWND dialog) {
  DialogWindow* window = WindowOf(dialog);
  if (window == nullptr) return;
  for (int i = 0; i < window->children(); ++i)
    if (DialogMenuBar* bar = dynamic_cast<DialogMenuBar*>(window->child(i))) bar->Rebuild();
}

void FollowUserMoves(HWND dialog) {
  DialogWindow* window = WindowOf(dialog);
  if (window == nullptr || !window->shown() || !window->Drawn || !AcceptsInput(dialog)) return;
  int cx = 0, cy = 0, ox = 0, oy = 0;
  ClientOrigin(dialog, cx, cy);
  ClientOffset(dialog, ox, oy);
  if (window->x() == cx - ox && window->y() == cy - oy) return;
  HandlerScope scope;
  UserMove(dialog, window->x() + ox - dialog->FrameLeft, window->y() + oy - dialog->FrameTop);
}

bool MainWindowDrawn() { return MainDrawn; }

// Tells the window manager which title bar buttons a fixed-size dialog has:
// close, and minimize when the template asks for it; never maximize.
void DecorateDialogWindow(HWND dialog) {
  DialogWindow* window = WindowOf(dialog);
  if (window == nullptr || !window->shown() || !IsCaptioned(dialog)) return;
  enum : long { Functions = 1, Decorations = 2, Move = 4, Minimize = 8, Close = 32 };
  enum : long { Border = 2, Title = 8, Menu = 16, MinimizeButton = 32 };
  long hints[5] = {Functions | Decorations, Move | Close, Border | Title | Menu, 0, 0};
  if (dialog->Style & WS_MINIMIZEBOX) {
    hints[1] |= Minimize;
    hints[2] |= MinimizeButton;
  }
  Atom motif = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(fl_display, fl_xid(window), motif, motif, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(hints), 5);
}
