// SPDX-License-Identifier: MIT
// The shared dialog manager: windows from templates, modal loops, message
// dispatch, and the state and messages of the controls.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/internal.h"

namespace {

struct ManagerState {
  // Every record made during the run. Records are never freed before the
  // process ends, so a stale handle stays safe to pass.
  std::vector<std::unique_ptr<WindowRecord>> Records;
  std::vector<HWND> ModalStack;
  HWND Focus = nullptr;
};

ManagerState& Manager() {
  static ManagerState state;
  return state;
}

bool IsLive(HWND window) { return window != nullptr && window->Alive; }

bool IsLiveControl(HWND window) { return IsLive(window) && window->Kind == WindowKind::Control; }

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

int MulDivRound(int value, int numerator, int denominator) {
  long long product = static_cast<long long>(value) * numerator;
  long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

void Notify(HWND control, UINT code) {
  HWND dialog = control->Owner;
  if (IsLive(dialog))
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(control->Id),
                MAKELPARAM(static_cast<uint16_t>(control->Id), code));
}

void ControlChanged(HWND control) { CurrentBackend().ControlChanged(control); }

// ---- Edits ----

bool IsReadOnly(HWND edit) { return (edit->Style & ES_READONLY) != 0; }

// A one-line field without automatic horizontal scrolling takes only what
// fits its visible width: the control's width less a 3-pixel frame and
// margin on each side.
bool FitsField(HWND edit, const std::string& text) {
  if (edit->Style & (ES_AUTOHSCROLL | ES_MULTILINE)) return true;
  int room = (edit->Rect.right - edit->Rect.left) - 6;
  return CurrentBackend().TextWidth(edit->Owner, text.c_str(), static_cast<int>(text.size())) <= room;
}

// What the user's input becomes in this edit: capitals in an upper-case
// field; a one-line field keeps the text up to its first line break.
std::string FilterInput(HWND edit, const char* text) {
  std::string out = text != nullptr ? text : "";
  if (!(edit->Style & ES_MULTILINE)) {
    size_t stop = out.find_first_of("\r\n");
    if (stop != std::string::npos) out.erase(stop);
  }
  if (edit->Style & ES_UPPERCASE)
    for (char& c : out)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

void SetEditText(HWND edit, std::string text) {
  edit->Text = std::move(text);
  edit->SelStart = edit->SelEnd = static_cast<int>(edit->Text.size());
  ControlChanged(edit);
}

// Replaces the selection by inserted user input, keeping as much of it as
// the limits allow (the longest fitting start, found by halving). True when
// the text changed.
bool ReplaceSelection(HWND edit, const std::string& inserted) {
  std::string before = edit->Text.substr(0, edit->SelStart);
  std::string after = edit->Text.substr(edit->SelEnd);
  auto fits = [&](size_t keep) {
    std::string candidate = before + inserted.substr(0, keep) + after;
    return static_cast<int>(candidate.size()) <= edit->TextLimit && FitsField(edit, candidate);
  };
  size_t keep = inserted.size();
  if (!fits(keep)) {
    size_t low = 0, high = keep;  // fits(high) is false; 0 is taken when nothing fits
    while (high - low > 1) {
      size_t middle = low + (high - low) / 2;
      (fits(middle) ? low : high) = middle;
    }
    keep = low;
  }
  if (keep == 0 && edit->SelStart == edit->SelEnd) return false;
  edit->Text = before + inserted.substr(0, keep) + after;
  edit->SelStart = edit->SelEnd = static_cast<int>(before.size() + keep);
  ControlChanged(edit);
  return true;
}

void SetSelection(HWND edit, int start, int end) {
  int length = static_cast<int>(edit->Text.size());
  if (start < 0) {  // no selection: the caret stays where it is
    edit->SelStart = edit->SelEnd;
    return;
  }
  if (end < 0 || end > length) end = length;
  if (start > length) start = length;
  if (start > end) std::swap(start, end);
  edit->SelStart = start;
  edit->SelEnd = end;
}

LRESULT CopyText(const std::string& text, WPARAM size, LPARAM buffer) {
  char* out = reinterpret_cast<char*>(buffer);
  if (out == nullptr || size == 0) return 0;
  size_t n = std::min<size_t>(text.size(), size - 1u);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<LRESULT>(n);
}

const char* TextArgument(LPARAM lParam) {
  const char* text = reinterpret_cast<const char*>(lParam);
  return text != nullptr ? text : "";
}

LRESULT EditMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT:
      SetEditText(edit, TextArgument(lParam));
      Notify(edit, EN_CHANGE);
      return 1;
    case EM_GETSEL: return MAKELPARAM(static_cast<uint16_t>(edit->SelStart), static_cast<uint16_t>(edit->SelEnd));
    case EM_SETSEL: {
      uint16_t start = LOWORD(lParam), end = HIWORD(lParam);
      SetSelection(edit, start == 0xFFFF ? -1 : start, end == 0xFFFF ? -1 : end);
      ControlChanged(edit);
      return 1;
    }
    case EM_LIMITTEXT: edit->TextLimit = wParam == 0 ? 30000 : wParam; return 0;
    case EM_SETREADONLY:
      edit->Style = wParam != 0 ? (edit->Style | ES_READONLY) : (edit->Style & ~ES_READONLY);
      ControlChanged(edit);
      return 1;
    case WM_COPY:
    case WM_CUT:
      if (edit->SelEnd > edit->SelStart)
        SetClipboardText(edit->Text.substr(edit->SelStart, edit->SelEnd - edit->SelStart).c_str());
      if (message == WM_COPY) return 0;
      [[fallthrough]];
    case WM_CLEAR:
      if (IsReadOnly(edit) || edit->SelEnd == edit->SelStart) return 0;
      if (ReplaceSelection(edit, "")) Notify(edit, EN_CHANGE);
      return 0;
    case WM_PASTE: {
      if (IsReadOnly(edit)) return 0;
      if (ReplaceSelection(edit, FilterInput(edit, CurrentBackend().ClipboardGet().c_str()))) Notify(edit, EN_CHANGE);
      return 0;
    }
    default: return 0;
  }
}

// ---- Lists and combo boxes: one implementation, two message sets ----

struct ListMessages {
  UINT AddString, InsertString, DeleteString, ResetContent, SetCurSel, GetCurSel, GetText, GetTextLen, GetCount;
  uint32_t SortStyle;
};

const ListMessages ListBoxMessages = {LB_ADDSTRING,  LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT, LB_SETCURSEL,
                                      LB_GETCURSEL,  LB_GETTEXT,      LB_GETTEXTLEN,   LB_GETCOUNT,     LBS_SORT};
const ListMessages ComboBoxMessages = {CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT, CB_SETCURSEL,
                                       CB_GETCURSEL, CB_GETLBTEXT,    CB_GETLBTEXTLEN, CB_GETCOUNT,     CBS_SORT};

int ListPosition(WPARAM wParam) { return static_cast<int16_t>(wParam); }

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

LRESULT ListMessage(HWND list, const ListMessages& m, UINT message, WPARAM wParam, LPARAM lParam) {
  int count = static_cast<int>(list->Items.size());
  int position = ListPosition(wParam);
  if (message == m.AddString || message == m.InsertString) {
    std::string text = TextArgument(lParam);
    if (message == m.AddString) {
      position = count;
      if (list->Style & m.SortStyle)
        position = static_cast<int>(std::upper_bound(list->Items.begin(), list->Items.end(), text, LessIgnoringCase) -
                                    list->Items.begin());
    } else if (position == -1) {
      position = count;
    } else if (position < 0 || position > count) {
      return LB_ERR;
    }
    list->Items.insert(list->Items.begin() + position, text);
    if (list->Selection >= position) ++list->Selection;
    ControlChanged(list);
    return position;
  }
  if (message == m.DeleteString) {
    if (position < 0 || position >= count) return LB_ERR;
    list->Items.erase(list->Items.begin() + position);
    if (list->Selection == position) list->Selection = -1;
    else if (list->Selection > position) --list->Selection;
    ControlChanged(list);
    return count - 1;
  }
  if (message == m.ResetContent) {
    list->Items.clear();
    list->Selection = -1;
    ControlChanged(list);
    return 0;
  }
  if (message == m.SetCurSel) {
    bool inside = position >= 0 && position < count;
    list->Selection = inside ? position : -1;
    ControlChanged(list);
    return inside ? position : LB_ERR;
  }
  if (message == m.GetCurSel) return list->Selection;
  if (message == m.GetCount) return count;
  if (message == m.GetText || message == m.GetTextLen) {
    if (position < 0 || position >= count) return LB_ERR;
    const std::string& item = list->Items[position];
    if (message == m.GetTextLen) return static_cast<LRESULT>(item.size());
    char* out = reinterpret_cast<char*>(lParam);
    if (out == nullptr) return LB_ERR;
    std::memcpy(out, item.c_str(), item.size() + 1);
    return static_cast<LRESULT>(item.size());
  }
  return 0;
}

LRESULT ButtonMessage(HWND button, UINT message, WPARAM wParam) {
  if (message == BM_GETCHECK) return button->Checked ? 1 : 0;
  if (message == BM_SETCHECK) {
    button->Checked = wParam != 0;
    ControlChanged(button);
  }
  return 0;
}

// Text of a control for WM_GETTEXT: a combo box shows its selected item.
const std::string& DisplayedText(HWND control) {
  static const std::string empty;
  if (control->Class == ControlKind::ComboBox)
    return control->Selection >= 0 ? control->Items[control->Selection] : empty;
  return control->Text;
}

LRESULT ControlMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETTEXT) return CopyText(DisplayedText(control), wParam, lParam);
  if (message == WM_GETTEXTLENGTH) return static_cast<LRESULT>(DisplayedText(control).size());
  switch (control->Class) {
    case ControlKind::Edit: return EditMessage(control, message, wParam, lParam);
    case ControlKind::ListBox: return ListMessage(control, ListBoxMessages, message, wParam, lParam);
    case ControlKind::ComboBox: return ListMessage(control, ComboBoxMessages, message, wParam, lParam);
    case ControlKind::PushButton:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
      if (message == BM_GETCHECK || message == BM_SETCHECK) return ButtonMessage(control, message, wParam);
      break;
    default: break;
  }
  if (message == WM_SETTEXT) {
    control->Text = TextArgument(lParam);
    ControlChanged(control);
    return 1;
  }
  return 0;
}

// ---- Dialog records ----

HWND NewRecord(WindowKind kind) {
  ManagerState& manager = Manager();
  manager.Records.push_back(std::make_unique<WindowRecord>());
  HWND window = manager.Records.back().get();
  window->Kind = kind;
  return window;
}

void PlaceDialog(HWND dialog, const DialogTemplate& tpl, HWND owner) {
  int charWidth = 0, charHeight = 0;
  CurrentBackend().FontMetrics(tpl.FontName, tpl.PointSize, charWidth, charHeight);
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
  int width = DialogUnitsToPixelsX(dialog, tpl.Width) + frame.Left + frame.Right;
  int height = DialogUnitsToPixelsY(dialog, tpl.Height) + frame.Top + frame.Bottom;
  dialog->Rect = RECT{ClampCoordinate(x), ClampCoordinate(y), ClampCoordinate(x + width), ClampCoordinate(y + height)};
}

void AddControls(HWND dialog, const DialogTemplate& tpl) {
  for (int i = 0; i < tpl.ControlCount; ++i) {
    const ControlTemplate& ct = tpl.Controls[i];
    HWND control = NewRecord(WindowKind::Control);
    control->Control = &ct;
    control->Class = KindFromTemplate(ct);
    control->Id = ct.Id;
    control->Style = ct.Style;
    control->Owner = dialog;
    if (control->Class != ControlKind::Edit && control->Class != ControlKind::ListBox &&
        control->Class != ControlKind::ComboBox)
      control->Text = ct.Text != nullptr ? ct.Text : "";
    int x = DialogUnitsToPixelsX(dialog, ct.X), y = DialogUnitsToPixelsY(dialog, ct.Y);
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
  if (modal) Manager().ModalStack.push_back(dialog);
  CurrentBackend().WindowCreated(dialog);
  HWND first = FirstTabStop(dialog);
  if (SendMessage(dialog, WM_INITDIALOG, 0, 0) != 0 && IsLive(dialog) && first != nullptr) SetFocus(first);
  if (!IsLive(dialog)) return dialog;
  if (dialog->Focus == nullptr) dialog->Focus = first;
  dialog->Shown = (dialog->Style & WS_VISIBLE) != 0;
  if (dialog->Shown) CurrentBackend().WindowShown(dialog);
  return dialog;
}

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
// boxes get OK, the chooser cancel, dialogs Cancel then Close (the main
// window Close only), and anything still open after that is ended.
void CloseActiveAtInputEnd() {
  HWND active = ActiveWindow();
  if (active == nullptr) return;
  int stage = active->InputEndStage++;
  switch (active->Kind) {
    case WindowKind::MessageBox:
    case WindowKind::Chooser:
      if (stage == 0) {
        UserClose(active);
        return;
      }
      break;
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
  active->Ended = true;
  active->Result = IDCANCEL;
}

}  // namespace

// ---- Internal services for the other platform files ----

HWND NewModalRecord(WindowKind kind, HWND owner) {
  HWND window = NewRecord(kind);
  window->Owner = IsLive(owner) ? owner : nullptr;
  window->Modal = true;
  Manager().ModalStack.push_back(window);
  return window;
}

void RunModalLoop(HWND window) {
  while (window->Alive && !window->Ended) {
    if (!CurrentBackend().Pump()) CloseActiveAtInputEnd();
  }
}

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
  for (HWND window : Manager().ModalStack)
    if (window->Alive && window->Kind == WindowKind::Dialog && window->Owner == nullptr) return window;
  return nullptr;
}

HWND FindDialog(const char* templateName) {
  if (templateName == nullptr) return nullptr;
  for (const auto& record : Manager().Records)
    if (record->Alive && record->Kind == WindowKind::Dialog && std::strcmp(record->Template->Name, templateName) == 0)
      return record.get();
  return nullptr;
}

bool AcceptsInput(HWND window) {
  if (!IsLive(window)) return false;
  if (window->Kind == WindowKind::Control) window = window->Owner;
  if (!IsLive(window) || window->Ended) return false;
  HWND active = ActiveWindow();
  if (active == nullptr || window == active) return true;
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
  if (dialog == nullptr) return -1;
  RunModalLoop(dialog);
  int result = dialog->Result;
  DestroyWindow(dialog);
  return result;
}

HWND CreateDialog(const char* templateName, HWND owner, DLGPROC proc) {
  HWND dialog = MakeDialog(templateName, owner, proc, false);
  return IsLive(dialog) ? dialog : nullptr;
}

bool EndDialog(HWND dialog, int result) {
  if (!IsLive(dialog) || dialog->Kind != WindowKind::Dialog) return false;
  if (dialog->Ended) return true;
  dialog->Ended = true;
  dialog->Result = result;
  // A modeless dialog has no loop to return from: it goes at once.
  if (!dialog->Modal) DestroyWindow(dialog);
  return true;
}

bool DestroyWindow(HWND window) {
  if (!IsLive(window) || window->Destroying) return false;
  if (window->Kind == WindowKind::Control) {
    window->Alive = false;
    return true;
  }
  window->Destroying = true;
  window->Ended = true;
  // By index: a procedure may open windows while it is being destroyed.
  std::vector<std::unique_ptr<WindowRecord>>& records = Manager().Records;
  for (size_t i = 0; i < records.size(); ++i) {
    HWND owned = records[i].get();
    if (owned->Alive && owned->Kind == WindowKind::Dialog && owned->Owner == window) DestroyWindow(owned);
  }
  if (!window->Alive) return true;  // an owned window's destruction took it along
  SendMessage(window, WM_DESTROY, 0, 0);
  window->Alive = false;
  for (HWND control : window->Controls) control->Alive = false;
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
  if (window->Kind == WindowKind::Control) return ControlMessage(window, message, wParam, lParam);
  if (window->Kind != WindowKind::Dialog) return 0;
  if (window->Proc != nullptr && window->Proc(window, message, wParam, lParam)) return 1;
  if (!IsLive(window) && message != WM_DESTROY) return 0;
  return DefDlgProc(window, message, wParam, lParam);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessage(GetDlgItem(dialog, id), message, wParam, lParam);
}

HWND GetDlgItem(HWND dialog, int id) {
  if (!IsLive(dialog)) return nullptr;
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
  buffer[0] = '\0';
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
  rect = RECT{0, 0, 0, 0};
  if (!IsLive(window)) return false;
  rect = window->Rect;
  if (window->Kind == WindowKind::Control && IsLive(window->Owner)) {
    int x = 0, y = 0;
    ClientOrigin(window->Owner, x, y);
    rect = RECT{ClampCoordinate(rect.left + x), ClampCoordinate(rect.top + y), ClampCoordinate(rect.right + x),
                ClampCoordinate(rect.bottom + y)};
  }
  return true;
}

bool MoveWindow(HWND window, int x, int y, int width, int height, bool /*repaint*/) {
  if (!IsLive(window)) return false;
  RECT old = window->Rect;
  RECT now{ClampCoordinate(x), ClampCoordinate(y), ClampCoordinate(x + std::max(width, 0)),
           ClampCoordinate(y + std::max(height, 0))};
  if (std::memcmp(&old, &now, sizeof now) == 0) return true;
  window->Rect = now;
  if (window->Kind == WindowKind::Control) {
    ControlChanged(window);
    return true;
  }
  if (window->Shown) CurrentBackend().WindowMoved(window);
  if (old.left != now.left || old.top != now.top) {
    int cx = 0, cy = 0;
    ClientOrigin(window, cx, cy);
    SendMessage(window, WM_MOVE, 0, MAKELPARAM(static_cast<uint16_t>(cx), static_cast<uint16_t>(cy)));
  }
  return true;
}

HWND SetFocus(HWND window) {
  HWND previous = Manager().Focus;
  if (!IsLive(window)) return previous;
  if (window->Kind == WindowKind::Dialog) {
    // A dialog hands the focus on to the control that had it last.
    if (window->Focus != nullptr && window->Focus->Alive) window = window->Focus;
  } else if (window->Kind == WindowKind::Control && IsLive(window->Owner)) {
    window->Owner->Focus = window;
  }
  Manager().Focus = window;
  if (window != previous) CurrentBackend().FocusChanged(window);
  return previous;
}

HWND GetFocus() { return IsLive(Manager().Focus) ? Manager().Focus : nullptr; }

// ---- Menus ----

HMENU GetMenu(HWND window) { return IsLive(window) ? window->Menu.get() : nullptr; }

int CheckMenuItem(HMENU menu, UINT id, UINT flags) {
  if (menu == nullptr) return -1;
  for (int i = 0; i < menu->Template->ItemCount; ++i) {
    const MenuItemTemplate& item = menu->Template->Items[i];
    if (item.Id != static_cast<int16_t>(id) || (item.Flags & (MF_POPUP | MF_SEPARATOR))) continue;
    int previous = menu->Checked[i] ? MF_CHECKED : MF_UNCHECKED;
    menu->Checked[i] = (flags & MF_CHECKED) != 0;
    for (const auto& record : Manager().Records)
      if (record->Alive && record->Menu.get() == menu) CurrentBackend().MenuChanged(record.get());
    return previous;
  }
  return -1;
}

// ---- User actions ----

namespace {

bool IsUserEdit(HWND edit) {
  return IsLiveControl(edit) && edit->Class == ControlKind::Edit && AcceptsInput(edit) && !IsReadOnly(edit);
}

HWND DefaultCommandButton(HWND dialog) {
  HWND focus = dialog->Focus;
  if (IsLive(focus) && focus->Class == ControlKind::PushButton) return focus;
  for (HWND control : dialog->Controls)
    if (control->Alive && control->Class == ControlKind::PushButton && (control->Style & 0xF) == BS_DEFPUSHBUTTON)
      return control;
  return nullptr;
}

bool IsMenuCommand(const MenuRecord& menu, int id) {
  for (int i = 0; i < menu.Template->ItemCount; ++i) {
    const MenuItemTemplate& item = menu.Template->Items[i];
    if (item.Id == id && !(item.Flags & (MF_POPUP | MF_SEPARATOR))) return true;
  }
  return false;
}

}  // namespace

bool UserType(HWND edit, const char* text) {
  if (!IsUserEdit(edit)) return false;
  for (const char* p = text; p != nullptr && *p != '\0'; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c < 0x20 || c == 0x7F || !IsLive(edit)) continue;  // control characters do not type
    std::string typed = FilterInput(edit, std::string(1, static_cast<char>(c)).c_str());
    edit->SelStart = edit->SelEnd = static_cast<int>(edit->Text.size());
    if (ReplaceSelection(edit, typed)) Notify(edit, EN_CHANGE);
  }
  return true;
}

bool UserReplaceSelection(HWND edit, const char* text) {
  if (!IsUserEdit(edit)) return false;
  std::string typed;
  for (const char* p = text; p != nullptr && *p != '\0'; ++p)
    if (static_cast<unsigned char>(*p) >= 0x20 && *p != 0x7F) typed += *p;
  if (ReplaceSelection(edit, FilterInput(edit, typed.c_str()))) Notify(edit, EN_CHANGE);
  return true;
}

bool UserPaste(HWND edit) {
  if (!IsUserEdit(edit)) return false;
  SetSelection(edit, 0, -1);
  SendMessage(edit, WM_PASTE, 0, 0);
  return true;
}

bool UserClear(HWND edit) {
  if (!IsUserEdit(edit)) return false;
  SetSelection(edit, 0, -1);
  SendMessage(edit, WM_CLEAR, 0, 0);
  return true;
}

bool UserSetSelection(HWND edit, int start, int end) {
  if (!IsLiveControl(edit) || edit->Class != ControlKind::Edit || !AcceptsInput(edit)) return false;
  SetSelection(edit, start, end);
  ControlChanged(edit);
  return true;
}

bool UserSelect(HWND list, int position) {
  if (!IsLiveControl(list) || !AcceptsInput(list)) return false;
  bool isList = list->Class == ControlKind::ListBox;
  if (!isList && list->Class != ControlKind::ComboBox) return false;
  if (position < 0 || position >= static_cast<int>(list->Items.size())) return false;
  list->Selection = position;
  ControlChanged(list);
  SetFocus(list);
  if (!isList || (list->Style & LBS_NOTIFY)) Notify(list, isList ? LBN_SELCHANGE : CBN_SELCHANGE);
  return true;
}

bool UserClick(HWND button) {
  if (!IsLiveControl(button) || !AcceptsInput(button) || (button->Style & WS_DISABLED)) return false;
  UINT type = button->Style & 0xF;
  switch (button->Class) {
    case ControlKind::PushButton: break;
    case ControlKind::RadioButton:
      if (type == BS_AUTORADIOBUTTON) {
        for (HWND other : button->Owner->Controls)
          if (other->Class == ControlKind::RadioButton && (other->Style & 0xF) == BS_AUTORADIOBUTTON)
            SendMessage(other, BM_SETCHECK, other == button, 0);
      }
      break;
    case ControlKind::CheckBox:
      if (type == BS_AUTOCHECKBOX) SendMessage(button, BM_SETCHECK, !button->Checked, 0);
      break;
    default: return false;
  }
  SetFocus(button);
  Notify(button, BN_CLICKED);
  return true;
}

bool UserMenuCommand(HWND window, int id) {
  if (!IsLive(window) || window->Kind != WindowKind::Dialog || !AcceptsInput(window)) return false;
  if (window->Menu == nullptr || !IsMenuCommand(*window->Menu, id)) return false;
  SendMessage(window, WM_COMMAND, static_cast<WPARAM>(id), 0);
  return true;
}

bool UserKey(HWND window, UserKeyCode key) {
  if (!IsLive(window) || !AcceptsInput(window)) return false;
  if (window->Kind == WindowKind::MessageBox) return UserAnswer(window);
  if (window->Kind == WindowKind::Chooser) return key == UserKeyCode::Escape && UserChoose(window, nullptr);
  if (window->Kind != WindowKind::Dialog) return false;
  int id = IDCANCEL;
  if (key == UserKeyCode::Enter) {
    HWND button = DefaultCommandButton(window);
    id = button != nullptr ? button->Id : IDOK;
  }
  SendMessage(window, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(0, BN_CLICKED));
  return true;
}

bool UserClose(HWND window) {
  if (!IsLive(window) || !AcceptsInput(window)) return false;
  switch (window->Kind) {
    case WindowKind::MessageBox: return UserAnswer(window);
    case WindowKind::Chooser: return UserChoose(window, nullptr);
    case WindowKind::Dialog: SendMessage(window, WM_CLOSE, 0, 0); return true;
    default: return false;
  }
}

bool UserMove(HWND window, int x, int y) {
  if (!IsLive(window) || window->Kind != WindowKind::Dialog || !AcceptsInput(window)) return false;
  if (x < -32768 || x > 32767 || y < -32768 || y > 32767) return false;
  int width = window->Rect.right - window->Rect.left, height = window->Rect.bottom - window->Rect.top;
  return MoveWindow(window, x, y, width, height, true);
}

bool UserFocus(HWND control) {
  if (!IsLiveControl(control) || !AcceptsInput(control)) return false;
  SetFocus(control);
  return true;
}

bool UserAnswer(HWND messageBox) {
  if (!IsLive(messageBox) || messageBox->Kind != WindowKind::MessageBox || !AcceptsInput(messageBox)) return false;
  messageBox->Ended = true;
  messageBox->Result = IDOK;
  return true;
}
