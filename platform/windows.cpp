// SPDX-License-Identifier: MIT
// The shared dialog manager: window records made from templates, modal
// loops, message dispatch and the dialog API.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/internal.h"

namespace {

// Keeps the records of all dialogs and controls and runs the dialogs on them. MakeDialog builds a
// record from its template, pushes a modal one on the stack and sends WM_INITDIALOG; RunModalLoop
// then pumps the backend until the record is ended, and DestroyWindow takes it down. The topmost
// stack entry that is alive and not ended is the active window, and AcceptsInput measures the
// others against it. Messages pass through SendMessage, which calls the dialog's procedure first
// and DefDlgProc for what it leaves. A procedure can close windows at any call, so liveness is
// tested again after such calls.
struct ManagerState {
  // Every record made during the run. Records are never freed before the
  // process ends, so a stale handle stays safe to pass.
  std::vector<std::unique_ptr<WindowRecord>> Records;
  // Bottom to top in opening order. An ended window stays here until it is closed, so readers skip
  // those with Ended set.
  std::vector<HWND> ModalStack;
  // The one control or window with the focus; each dialog also remembers its own last focused
  // control.
  HWND Focus = nullptr;
};

ManagerState& Manager() {
  static ManagerState state;
  return state;
}

// The low four bits of the style tell the kinds of button apart, and an icon from other statics.
// Button styles without a case of their own become push buttons.
ControlKind KindFromTemplate(const ControlTemplate& control) {
  switch (control.Class) {
    case ControlClass::Static: return (control.Style & 0xF) == SS_ICON ? ControlKind::Icon : ControlKind::Static;
    case ControlClass::Edit: return ControlKind::Edit;
    case ControlClass::ListBox: return ControlKind::ListBox;
    case ControlClass::ComboBox: return ControlKind::ComboBox;
    case ControlClass::Button: break;
  }
  switch (control.Style & 0xF) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX: return ControlKind::CheckBox;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return ControlKind::RadioButton;
    case BS_GROUPBOX: return ControlKind::GroupBox;
    default: return ControlKind::PushButton;
  }
}

int16_t ClampCoordinate(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

// Rounds to the nearest, halves away from zero: 5 * 7 / 4 gives (35 + 2) / 4 = 9, and -5 gives
// (-35 - 2) / 4 = -9. The product is taken in 64 bits so that it cannot overflow.
int MulDivRound(int value, int numerator, int denominator) {
  long long product = static_cast<long long>(value) * numerator;
  long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

void ControlChanged(HWND control) { CurrentBackend().ControlChanged(control); }

// ---- Dialog records ----

HWND NewRecord(WindowKind kind) {
  ManagerState& manager = Manager();
  // The vector holds pointers, so its growth does not move the records and handles stay valid.
  manager.Records.push_back(std::make_unique<WindowRecord>());
  HWND window = manager.Records.back().get();
  window->Kind = kind;
  return window;
}

void PlaceDialog(HWND dialog, const DialogTemplate& tpl, HWND owner) {
  int charWidth = 0, charHeight = 0;
  CurrentBackend().FontMetrics(tpl.FontName, tpl.PointSize, charWidth, charHeight);
  // The character size must be stored before the first conversion below, which reads it from the
  // dialog.
  dialog->CharWidth = static_cast<int16_t>(charWidth);
  dialog->CharHeight = static_cast<int16_t>(charHeight);
  FrameSizes frame = CurrentBackend().Frame(tpl);
  dialog->FrameLeft = frame.Left;
  dialog->FrameTop = frame.Top;
  dialog->FrameRight = frame.Right;
  dialog->FrameBottom = frame.Bottom;
  int x = DialogUnitsToPixelsX(dialog, tpl.X), y = DialogUnitsToPixelsY(dialog, tpl.Y);
  if (IsLive(owner)) {
    int ox = 0, oy = 0;
    ClientOrigin(owner, ox, oy);
    x += ox;
    y += oy;
  }
  // The template gives the client area, so the frame is added on both sides: 100 units at a
  // character width of 7 are 175 pixels, plus the left and right frame.
  int width = DialogUnitsToPixelsX(dialog, tpl.Width) + frame.Left + frame.Right;
  int height = DialogUnitsToPixelsY(dialog, tpl.Height) + frame.Top + frame.Bottom;
  dialog->Rect = RECT{ClampCoordinate(x), ClampCoordinate(y), ClampCoordinate(x + width), ClampCoordinate(y + height)};
}

void AddControls(HWND dialog, const DialogTemplate& tpl) {
  for (int i = 0; i < tpl.ControlCount; ++i) {
    const ControlTemplate& ct = tpl.Controls[i];
    HWND control = NewRecord(WindowKind::Control);
    // The record keeps a pointer into the template, one reason why resources must last for the
    // whole run.
    control->Control = &ct;
    control->Class = KindFromTemplate(ct);
    control->Id = ct.Id;
    control->Style = ct.Style;
    control->Owner = dialog;
    // Edits, list boxes and combo boxes start empty; a text in their template is not used.
    if (control->Class != ControlKind::Edit && control->Class != ControlKind::ListBox &&
        control->Class != ControlKind::ComboBox)
      control->Text = ct.Text != nullptr ? ct.Text : "";
    int x = DialogUnitsToPixelsX(dialog, ct.X), y = DialogUnitsToPixelsY(dialog, ct.Y);
    // Relative to the dialog's client area; GetWindowRect turns it into screen coordinates.
    control->Rect = RECT{ClampCoordinate(x), ClampCoordinate(y),
                         ClampCoordinate(x + DialogUnitsToPixelsX(dialog, ct.Width)),
                         ClampCoordinate(y + DialogUnitsToPixelsY(dialog, ct.Height))};
    dialog->Controls.push_back(control);
  }
}

HWND FirstTabStop(HWND dialog) {
  for (HWND control : dialog->Controls)
    if ((control->Style & WS_TABSTOP) && !(control->Style & WS_DISABLED)) return control;
  return nullptr;
}

// Creates the dialog, sends WM_INITDIALOG and shows it.
HWND MakeDialog(const char* templateName, HWND owner, DLGPROC proc, bool modal) {
  const DialogTemplate* tpl = FindDialogTemplate(templateName);
  if (tpl == nullptr) return nullptr;
  HWND dialog = NewRecord(WindowKind::Dialog);
  dialog->Template = tpl;
  dialog->Text = tpl->Caption;
  dialog->Style = tpl->Style;
  // An owner that is already gone counts as none.
  dialog->Owner = IsLive(owner) ? owner : nullptr;
  dialog->Proc = proc;
  dialog->Modal = modal;
  PlaceDialog(dialog, *tpl, dialog->Owner);
  if (const MenuTemplate* menu = FindMenuTemplate(tpl->MenuName)) {
    dialog->Menu = std::make_unique<MenuRecord>();
    dialog->Menu->Template = menu;
    dialog->Menu->Checked.assign(menu->ItemCount, false);
  }
  AddControls(dialog, *tpl);
  // On the stack before WM_INITDIALOG, so a message box opened by the handler lies above this
  // dialog and becomes the active window.
  if (modal) Manager().ModalStack.push_back(dialog);
  CurrentBackend().WindowCreated(dialog);
  HWND first = FirstTabStop(dialog);
  // A nonzero answer to WM_INITDIALOG asks for the default focus; zero means that the procedure
  // has placed it itself.
  if (SendMessage(dialog, WM_INITDIALOG, 0, 0) != 0 && IsLive(dialog) && first != nullptr) SetFocus(first);
  // The handler may have destroyed the dialog. The record still exists, so the callers can test it
  // and read its Result.
  if (!IsLive(dialog)) return dialog;
  // Only noted for the next SetFocus on the dialog; the focus itself does not move here.
  if (dialog->Focus == nullptr) dialog->Focus = first;
  dialog->Shown = (dialog->Style & WS_VISIBLE) != 0;
  if (dialog->Shown) CurrentBackend().WindowShown(dialog);
  return dialog;
}

// Removes the window wherever it is on the stack, since windows need not close in the order they
// opened.
void PopModal(HWND window) {
  std::vector<HWND>& stack = Manager().ModalStack;
  stack.erase(std::remove(stack.begin(), stack.end(), window), stack.end());
}

bool IsOwnedBy(HWND window, HWND owner) {
  for (HWND w = window->Owner; w != nullptr; w = w->Owner)
    if (w == owner) return true;
  return false;
}

// One step of closing the active window once input has ended: message
// boxes are answered with OK, the chooser is cancelled, dialogs get Cancel
// then Close (the main window Close only), and a dialog still open after
// that is ended.
void CloseActiveAtInputEnd() {
  HWND active = ActiveWindow();
  if (active == nullptr) return;
  // The stage is counted per window, one step a call: an owned dialog gets Cancel at 0, Close at 1
  // and is ended at 2; the main window gets Close at 0 and is ended at 1.
  int stage = active->InputEndStage++;
  switch (active->Kind) {
    case WindowKind::MessageBox:  // OK, as its one button
      active->Ended = true;
      active->Result = IDOK;
      return;
    case WindowKind::Chooser: break;  // cancelled
    default: {
      bool main = active->Owner == nullptr;  // the main window skips Cancel
      if (!main && stage == 0) {
        SendMessage(active, WM_COMMAND, IDCANCEL, MAKELPARAM(0, BN_CLICKED));
        return;
      }
      if (stage == (main ? 0 : 1)) {
        SendMessage(active, WM_CLOSE, 0, 0);
        return;
      }
      break;
    }
  }
  // The procedure is not asked any more, so one that ignores both messages cannot keep its loop
  // running.
  active->Ended = true;
  active->Result = IDCANCEL;
}

}  // namespace

// ---- Internal services for the other platform files ----

void NotifyDialog(HWND control, UINT code) {
  // The low word of lParam holds the control's id, not a handle, and the high word the
  // notification code.
  HWND dialog = control->Owner;
  if (IsLive(dialog))
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(control->Id),
                MAKELPARAM(static_cast<uint16_t>(control->Id), code));
}

// For modal windows without a template. The record is on the stack from here on and has to be
// taken off with CloseModalRecord.
HWND NewModalRecord(WindowKind kind, HWND owner) {
  HWND window = NewRecord(kind);
  window->Owner = IsLive(owner) ? owner : nullptr;
  window->Modal = true;
  Manager().ModalStack.push_back(window);
  return window;
}

void RunModalLoop(HWND window) {
  // EndDialog sets only Ended on a modal dialog, while DestroyWindow also clears Alive; either one
  // stops the loop.
  while (window->Alive && !window->Ended) {
    // The active window may be one above this loop's own, so after the end of input the windows
    // close from the top down.
    if (CloseRequested() || !CurrentBackend().Pump()) CloseActiveAtInputEnd();
  }
}

namespace {
int (*ForcedEndHandler)() = nullptr;
}  // namespace

void SetForcedEndHandler(int (*handler)()) { ForcedEndHandler = handler; }

void CloseAtForcedEnd() {
  bool mainOpen = MainWindowOf() != nullptr;
  WithdrawBackend();
  for (int step = 0; step < 256 && ActiveWindow() != nullptr; ++step) CloseActiveAtInputEnd();
  if (!mainOpen || ForcedEndHandler == nullptr) return;
  int status = ForcedEndHandler();
  std::fflush(nullptr);
  _exit(status);
}

// Unlike DestroyWindow, it sends no WM_DESTROY and leaves owned windows alone.
void CloseModalRecord(HWND window) {
  PopModal(window);
  window->Alive = false;
  CurrentBackend().WindowClosed(window);
}

// ---- Queries ----

HWND ActiveWindow() {
  const std::vector<HWND>& stack = Manager().ModalStack;
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if ((*it)->Alive && !(*it)->Ended) return *it;
  return nullptr;
}

HWND MainWindowOf() {
  // Searches from the bottom of the stack, so modeless dialogs, which are never on it, are not
  // found.
  for (HWND window : Manager().ModalStack)
    if (window->Alive && window->Kind == WindowKind::Dialog && window->Owner == nullptr) return window;
  return nullptr;
}

HWND FindDialog(const char* templateName) {
  if (templateName == nullptr) return nullptr;
  // In order of creation, so of several live dialogs from one template the oldest is returned.
  for (const auto& record : Manager().Records)
    if (record->Alive && record->Kind == WindowKind::Dialog && std::strcmp(record->Template->Name, templateName) == 0)
      return record.get();
  return nullptr;
}

bool AcceptsInput(HWND window) {
  if (!IsLive(window)) return false;
  // A control takes input when its dialog does.
  if (window->Kind == WindowKind::Control) window = window->Owner;
  if (!IsLive(window) || window->Ended) return false;
  HWND active = ActiveWindow();
  if (active == nullptr || window == active) return true;
  // Besides the active window, only modeless windows it owns, directly or through others, take
  // input. If a dialog has a modeless child and opens a message box, both are blocked: the child's
  // owner chain leads to the dialog, not to the box.
  return !window->Modal && IsOwnedBy(window, active);
}

void ClientOrigin(HWND dialog, int& x, int& y) {
  x = dialog->Rect.left + dialog->FrameLeft;
  y = dialog->Rect.top + dialog->FrameTop;
}

int DialogUnitsToPixelsX(HWND dialog, int units) { return MulDivRound(units, dialog->CharWidth, 4); }
int DialogUnitsToPixelsY(HWND dialog, int units) { return MulDivRound(units, dialog->CharHeight, 8); }

// ---- Dialogs and windows ----

int DialogBox(const char* templateName, HWND owner, DLGPROC proc) {
  HWND dialog = MakeDialog(templateName, owner, proc, true);
  // -1 stands for a missing template; otherwise the result is what ended the dialog.
  if (dialog == nullptr) return -1;
  RunModalLoop(dialog);
  int result = dialog->Result;
  DestroyWindow(dialog);
  return result;
}

HWND CreateDialog(const char* templateName, HWND owner, DLGPROC proc) {
  HWND dialog = MakeDialog(templateName, owner, proc, false);
  // The dialog may have ended itself during WM_INITDIALOG; the caller then gets nullptr and not a
  // dead handle.
  return IsLive(dialog) ? dialog : nullptr;
}

bool EndDialog(HWND dialog, int result) {
  if (!IsLive(dialog) || dialog->Kind != WindowKind::Dialog) return false;
  // The first result stands; ending a dialog again succeeds but changes nothing.
  if (dialog->Ended) return true;
  dialog->Ended = true;
  dialog->Result = result;
  // A modeless dialog has no loop to return from: it goes at once.
  if (!dialog->Modal) DestroyWindow(dialog);
  return true;
}

bool DestroyWindow(HWND window) {
  // Destroying stops a second entry, as when a WM_DESTROY handler destroys the same window.
  if (!IsLive(window) || window->Destroying) return false;
  if (window->Kind == WindowKind::Control) {
    window->Alive = false;
    return true;
  }
  window->Destroying = true;
  // With Ended set the window is no longer active and takes no input while its procedure still
  // runs.
  window->Ended = true;
  // By index: a procedure may open windows while it is being destroyed.
  std::vector<std::unique_ptr<WindowRecord>>& records = Manager().Records;
  // Owned dialogs go first, so they get their WM_DESTROY before their owner does. The size is read
  // at each step because the vector may grow meanwhile.
  for (size_t i = 0; i < records.size(); ++i) {
    HWND owned = records[i].get();
    if (owned->Alive && owned->Kind == WindowKind::Dialog && owned->Owner == window) DestroyWindow(owned);
  }
  if (!window->Alive) return true;  // an owned window's destruction took it along
  // Sent while the window and its controls are alive: SendMessage drops messages to dead windows,
  // and the handler can still read the controls.
  SendMessage(window, WM_DESTROY, 0, 0);
  window->Alive = false;
  for (HWND control : window->Controls) control->Alive = false;
  // The focus must not stay on the window or on one of its controls.
  if (Manager().Focus != nullptr && (Manager().Focus == window || Manager().Focus->Owner == window))
    Manager().Focus = nullptr;
  PopModal(window);
  CurrentBackend().WindowClosed(window);
  return true;
}

bool IsWindow(HWND window) { return IsLive(window); }

LRESULT DefDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:  // the system menu's Close stands for Cancel
      SendMessage(window, WM_COMMAND, IDCANCEL, MAKELPARAM(0, BN_CLICKED));
      return 0;
    case WM_SETTEXT:
      // The text is stored before the backend is told, so a redraw shows the new one. The 1
      // returned becomes the true of SetWindowText.
      window->Text = TextArgument(lParam);
      CurrentBackend().ControlChanged(window);
      return 1;
    case WM_GETTEXT: return CopyText(window->Text, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(window->Text.size());
    default: return 0;
  }
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsLive(window)) return 0;
  if (window->Kind == WindowKind::Control) {
    UINT notify = 0;
    LRESULT result = ControlMessage(window, message, wParam, lParam, notify);
    // Sent only after the control has finished its own change, so the dialog's handler sees the
    // new state.
    if (notify != 0) NotifyDialog(window, notify);
    return result;
  }
  if (window->Kind != WindowKind::Dialog) return 0;
  // A procedure that returns true has handled the message; the sender gets 1, whatever value the
  // default would have given.
  if (window->Proc != nullptr && window->Proc(window, message, wParam, lParam)) return 1;
  // The procedure may have destroyed the window, and the default handling must not act on it then.
  if (!IsLive(window) && message != WM_DESTROY) return 0;
  return DefDlgProc(window, message, wParam, lParam);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessage(GetDlgItem(dialog, id), message, wParam, lParam);
}

HWND GetDlgItem(HWND dialog, int id) {
  if (!IsLive(dialog)) return nullptr;
  // Several controls can share an id, as those with IDC_STATIC do; the first live one in tab order
  // is returned.
  for (HWND control : dialog->Controls)
    if (control->Id == id && control->Alive) return control;
  return nullptr;
}

int GetDlgCtrlID(HWND control) { return IsLiveControl(control) ? control->Id : 0; }

bool SetDlgItemText(HWND dialog, int id, const char* text) {
  return SendDlgItemMessage(dialog, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

int GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
  return GetWindowText(GetDlgItem(dialog, id), buffer, size);
}

bool SetWindowText(HWND window, const char* text) {
  return SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

int GetWindowText(HWND window, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  // Set before the message goes out, so a missing window leaves an empty string in the buffer.
  buffer[0] = '\0';
  // The length is held to 16 bits: a size of 70000 is passed on as 65535.
  int limit = std::min(size, 0xFFFF);
  return static_cast<int>(SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(limit), reinterpret_cast<LPARAM>(buffer)));
}

bool CheckRadioButton(HWND dialog, int first, int last, int check) {
  if (!IsLive(dialog)) return false;
  for (HWND control : dialog->Controls)
    if (control->Id >= first && control->Id <= last) SendMessage(control, BM_SETCHECK, control->Id == check, 0);
  return true;
}

bool CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND button = GetDlgItem(dialog, id);
  if (button == nullptr) return false;
  SendMessage(button, BM_SETCHECK, check, 0);
  return true;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

bool GetWindowRect(HWND window, RECT& rect) {
  // Cleared first, so a dead window gives an empty rectangle along with false.
  rect = RECT{0, 0, 0, 0};
  if (!IsLive(window)) return false;
  rect = window->Rect;
  if (window->Kind == WindowKind::Control && IsLive(window->Owner)) {
    int x = 0, y = 0;
    ClientOrigin(window->Owner, x, y);
    // With a dialog at left 100 and a left frame of 4, a control at 10 is reported at 114.
    rect = RECT{ClampCoordinate(rect.left + x), ClampCoordinate(rect.top + y), ClampCoordinate(rect.right + x),
                ClampCoordinate(rect.bottom + y)};
  }
  return true;
}

bool MoveWindow(HWND window, int x, int y, int width, int height, bool /*repaint*/) {
  if (!IsLive(window)) return false;
  RECT old = window->Rect;
  // A negative width or height counts as zero, so right and bottom never lie before left and top.
  RECT now{ClampCoordinate(x), ClampCoordinate(y), ClampCoordinate(x + std::max(width, 0)),
           ClampCoordinate(y + std::max(height, 0))};
  // An unchanged rectangle succeeds without telling the backend or the procedure.
  if (std::memcmp(&old, &now, sizeof now) == 0) return true;
  window->Rect = now;
  if (window->Kind == WindowKind::Control) {
    ControlChanged(window);
    return true;
  }
  if (window->Shown) CurrentBackend().WindowMoved(window);
  // WM_MOVE follows only a change of the upper left corner, not of the size alone. It carries the
  // origin of the client area, whose negative coordinates travel as 16-bit patterns: -5 is sent as
  // 65531.
  if (old.left != now.left || old.top != now.top) {
    int cx = 0, cy = 0;
    ClientOrigin(window, cx, cy);
    SendMessage(window, WM_MOVE, 0, MAKELPARAM(static_cast<uint16_t>(cx), static_cast<uint16_t>(cy)));
  }
  return true;
}

HWND SetFocus(HWND window) {
  HWND previous = Manager().Focus;
  // A dead window leaves the focus where it is.
  if (!IsLive(window)) return previous;
  if (window->Kind == WindowKind::Dialog) {
    // A dialog hands the focus on to the control that had it last.
    if (window->Focus != nullptr && window->Focus->Alive) window = window->Focus;
  } else if (window->Kind == WindowKind::Control && IsLive(window->Owner)) {
    // Remembered so that a later SetFocus on the dialog returns to this control.
    window->Owner->Focus = window;
  }
  // Stored before the backend is told, so a GetFocus from there already gives the new window.
  Manager().Focus = window;
  if (window != previous) CurrentBackend().FocusChanged(window);
  return previous;
}

// A control destroyed on its own does not clear the stored focus, hence the test.
HWND GetFocus() { return IsLive(Manager().Focus) ? Manager().Focus : nullptr; }

// ---- Menus ----

HMENU GetMenu(HWND window) { return IsLive(window) ? window->Menu.get() : nullptr; }

int CheckMenuItem(HMENU menu, UINT id, UINT flags) {
  if (menu == nullptr) return -1;
  for (int i = 0; i < menu->Template->ItemCount; ++i) {
    const MenuItemTemplate& item = menu->Template->Items[i];
    // The id is narrowed to the 16 bits of the template, so 65535 matches an item with id -1.
    if (item.Id != static_cast<int16_t>(id) || (item.Flags & (MF_POPUP | MF_SEPARATOR))) continue;
    int previous = menu->Checked[i] ? MF_CHECKED : MF_UNCHECKED;
    menu->Checked[i] = (flags & MF_CHECKED) != 0;
    // A menu has no link to its window, so the live record that owns it is searched for and
    // reported to the backend.
    for (const auto& record : Manager().Records)
      if (record->Alive && record->Menu.get() == menu) CurrentBackend().MenuChanged(record.get());
    return previous;
  }
  return -1;
}

