// SPDX-License-Identifier: MIT
// Dialog windows: one FLTK window per dialog record, with the menu bar of
// its template, its controls at their places, and the keyboard of a dialog
// (Enter, Escape, Tab). Input to a window that the shared layer does not let
// the user reach now (a modal dialog is open above it) is swallowed here.
#include "platform/fltk/dialogs.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/fltk/controls.h"
#include "platform/fltk/handlers.h"
#include "platform/fltk/look.h"
#include "platform/fltk/menubar.h"
#include "platform/fltk/placement.h"
#include "platform/fltk/windowmanager.h"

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
int ShiftX = 0, ShiftY = 0;

ScreenBox BoxOf(const RECT& r) { return ScreenBox{r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// The work area on the monitor holding most of box.
ScreenBox AreaFor(const ScreenBox& box) {
  std::vector<ScreenBox> monitors;
  for (int i = 0; i < Fl::screen_count(); ++i) {
    ScreenBox m;
    Fl::screen_xywh(m.X, m.Y, m.W, m.H, i);
    monitors.push_back(m);
  }
  int at = MonitorHolding(box, monitors);
  ScreenBox monitor = at >= 0 ? monitors[at] : ScreenBox{0, 0, Fl::w(), Fl::h()};
  ScreenBox work;
  if (!DesktopWorkArea(work.X, work.Y, work.W, work.H)) return monitor;
  return AreaOnMonitor(work, monitor);
}

// The arrow keys on a radio button move to the next or the previous
// button of its group, going round, and mark it.
bool MoveInRadioGroup(HWND dialog, bool backwards) {
  HWND focus = dialog->Focus;
  if (focus == nullptr || focus->Class != ControlKind::RadioButton) return false;
  HWND next = NextInRadioGroup(focus, backwards);
  if (next == nullptr) return true;
  HandlerScope scope;
  if (UserFocus(next)) UserClick(next);
  return true;
}

// Tab visits the controls in template order, a group of radio buttons as
// one stop (its marked button, else its first).
void MoveFocusByTab(HWND dialog, bool backwards) {
  HWND next = NextTabStop(dialog, backwards);
  if (next == nullptr) return;
  HandlerScope scope;
  UserFocus(next);
}

// A window that waits for a modal one, clicked or given the keyboard by
// the window manager, brings that one to the front with the keyboard.
void RaiseActiveWindow() {
  HWND active = ActiveWindow();
  if (active == nullptr || active->BackendData == nullptr) return;
  Fl_Window* window = static_cast<Fl_Window*>(active->BackendData);
  RaiseWindow(window);
  ActivateWindow(window);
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
      for (int i = 0; i < Look().Line; ++i) fl_rect(i, i, w() - 2 * i, h() - 2 * i);
    }
    if (Record == MainWindowOf()) MainDrawn = true;
  }

  HWND Record;
  DialogMenuBar* MenuBar = nullptr;
  bool PlacedOnce = false;
  bool Placing = false;
  bool Drawn = false;

 private:
  bool HandleDialogKey() {
    int key = Fl::event_key();
    int state = Fl::event_state();
    if (TemplateKey(key, state)) return true;
    if (state & (FL_ALT | FL_CTRL | FL_META)) return false;
    HandlerScope scope;
    switch (key) {
      case FL_Enter:
      case FL_KP_Enter: UserKey(Record, UserKeyCode::Enter); return true;
      case FL_Escape: UserKey(Record, UserKeyCode::Escape); return true;
      case FL_Tab: MoveFocusByTab(Record, (state & FL_SHIFT) != 0); return true;
      case FL_Up:
      case FL_Left: return MoveInRadioGroup(Record, true);
      case FL_Down:
      case FL_Right: return MoveInRadioGroup(Record, false);
      default: return false;
    }
  }

  // F1, or Ctrl and a letter, that the template gives a command.
  bool TemplateKey(int key, int state) {
    bool ctrl = (state & FL_CTRL) != 0;
    if (state & (FL_ALT | FL_META | FL_SHIFT)) return false;
    uint16_t code = 0;
    if (key == FL_F + 1 && !ctrl) code = VK_F1;
    else if (ctrl && key >= 'a' && key <= 'z') code = static_cast<uint16_t>(key - 'a' + 'A');
    if (code == 0) return false;
    HandlerScope scope;
    return UserKeyCommand(Record, code, ctrl);
  }
};

DialogWindow* WindowOf(HWND dialog) { return static_cast<DialogWindow*>(dialog->BackendData); }

// The user moved the main window: the records take the shift, so that the
// places saved are the ones on the screen. The modal dialogs open now move
// by it; the windows docked to the main window follow its move.
void TakeShiftIntoRecords(HWND main) {
  int dx = ShiftX, dy = ShiftY;
  ShiftX = ShiftY = 0;
  for (Fl_Window* w = Fl::first_window(); w != nullptr; w = Fl::next_window(w)) {
    DialogWindow* window = dynamic_cast<DialogWindow*>(w);
    if (window == nullptr || window->Record == main || !window->Record->Modal || !window->Record->Alive) continue;
    const RECT& r = window->Record->Rect;
    window->Placing = true;
    UserMove(window->Record, r.left + dx, r.top + dy);
    window->Placing = false;
  }
}

void CloseCallback(Fl_Widget*, void* data) {
  HandlerScope scope;
  UserClose(static_cast<HWND>(data));
}

}  // namespace

// The FLTK window's size for the record's outer rectangle: the client area
// with the menu bar, and the border when the window draws its own.
void WindowSize(HWND dialog, int& w, int& h) {
  int ox = 0, oy = 0;
  ClientOffset(dialog, ox, oy);
  int clientW = dialog->Rect.right - dialog->Rect.left - dialog->FrameLeft - dialog->FrameRight;
  int clientH = dialog->Rect.bottom - dialog->Rect.top - dialog->FrameTop - dialog->FrameBottom;
  w = clientW + ox + (IsCaptioned(dialog) ? 0 : dialog->FrameRight);
  h = clientH + oy + (IsCaptioned(dialog) ? 0 : dialog->FrameBottom);
}

Fl_Window* MakeDialogWindow(HWND dialog) {
  int ox = 0, oy = 0, w = 0, h = 0;
  ClientOffset(dialog, ox, oy);
  WindowSize(dialog, w, h);
  DialogWindow* window = new DialogWindow(dialog, w, h);
  window->copy_label(DisplayText(dialog->Text).c_str());
  window->callback(CloseCallback, dialog);
  if (dialog->Menu != nullptr) window->MenuBar = MakeDialogMenuBar(dialog, w, oy);
  for (HWND control : dialog->Controls) MakeControlWidget(control, ox, oy);
  window->end();
  if (!IsCaptioned(dialog)) window->border(0);
  if (dialog->Owner != nullptr) window->set_non_modal();
  window->size_range(w, h, w, h);
  return window;
}

void ScreenShift(int& dx, int& dy) {
  dx = ShiftX;
  dy = ShiftY;
}

void PlaceGroupOnScreen(HWND main, const std::vector<HWND>& group) {
  ScreenBox box = BoxOf(main->Rect);
  for (HWND window : group) box = UnionOf(box, BoxOf(window->Rect));
  ScreenBox area = AreaFor(box);
  ShiftInto(box, area, ShiftX, ShiftY);
  int step = std::max<int>(WindowManagerFrame().Top, Look().Line * 20);
  for (int tries = 0; tries < 16 && OtherCopyAt(main->Rect.left + ShiftX, main->Rect.top + ShiftY); ++tries) {
    int dx = 0, dy = 0;
    ScreenBox moved{box.X + ShiftX + step, box.Y + ShiftY + step, box.W, box.H};
    ShiftInto(moved, area, dx, dy);
    if (dx != 0 || dy != 0) moved = ScreenBox{area.X, area.Y, box.W, box.H};  // past the area's end: from its corner
    ShiftX = moved.X - box.X;
    ShiftY = moved.Y - box.Y;
  }
}

void PlaceDialogWindow(HWND dialog) {
  DialogWindow* window = WindowOf(dialog);
  if (window == nullptr) return;
  int cx = 0, cy = 0, ox = 0, oy = 0;
  ClientOrigin(dialog, cx, cy);
  ClientOffset(dialog, ox, oy);
  int x = cx - ox + ShiftX, y = cy - oy + ShiftY, w = 0, h = 0;
  WindowSize(dialog, w, h);
  window->Placing = true;
  // A window made wider or narrower by the program (the Info window takes
  // the main window's outer width, whatever frame the manager draws).
  if (window->w() != w || window->h() != h) {
    window->size_range(w, h, w, h);
    window->resize(x, y, w, h);
  } else if (window->x() != x || window->y() != y || !window->PlacedOnce) {
    window->position(x, y);
  }
  window->Placing = false;
  window->PlacedOnce = true;
}

void UpdateDialogMenu(HWND dialog) {
  DialogWindow* window = WindowOf(dialog);
  if (window == nullptr) return;
  if (window->MenuBar != nullptr) RebuildMenuBar(window->MenuBar);
}

void FollowUserMoves(HWND dialog) {
  DialogWindow* window = WindowOf(dialog);
  // Also while a modal window is open: the main window's procedure hears
  // of every move, and its Info window follows.
  if (window == nullptr || !window->shown() || !window->Drawn || dialog->Ended) return;
  int cx = 0, cy = 0, ox = 0, oy = 0;
  ClientOrigin(dialog, cx, cy);
  ClientOffset(dialog, ox, oy);
  if (window->x() == cx - ox + ShiftX && window->y() == cy - oy + ShiftY) return;
  HandlerScope scope;
  if (dialog == MainWindowOf() && (ShiftX != 0 || ShiftY != 0)) TakeShiftIntoRecords(dialog);
  UserMove(dialog, window->x() + ox - dialog->FrameLeft - ShiftX, window->y() + oy - dialog->FrameTop - ShiftY);
}

bool MainWindowDrawn() { return MainDrawn; }

void FocusGiven(Fl_Window* window) {
  DialogWindow* dialog = dynamic_cast<DialogWindow*>(window);
  if (dialog == nullptr || AcceptsInput(dialog->Record)) return;
  // After the event: the window manager is done giving the keyboard.
  Fl::add_timeout(0.0, [](void*) { RaiseActiveWindow(); });
}

void DecorateDialogWindow(HWND dialog) {
  DialogWindow* window = WindowOf(dialog);
  if (window != nullptr && IsCaptioned(dialog)) SetTitleButtons(window, (dialog->Style & WS_MINIMIZEBOX) != 0);
}
