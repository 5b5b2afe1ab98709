// SPDX-License-Identifier: MIT
// What the user does, as the backends report it: each action is checked
// against what the window takes now, then carried out as the messages and
// notifications the program would see from a person.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/internal.h"

namespace {

// Carries out a person's actions on the window records. Each action first tests whether its target
// is live and takes input now, which AcceptsInput decides from the modal stack, and returns false
// without any change if not. It then updates the record or sends the message, and the dialog
// procedure hears of it through NotifyDialog or SendMessage. Those procedures may close the
// dialog, so code that goes on after a notification tests the window again. A true result means
// the action was accepted, not that something changed.
bool IsUserEdit(HWND edit) {
  return IsLiveControl(edit) && edit->Class == ControlKind::Edit && AcceptsInput(edit) && !IsReadOnly(edit);
}

// Finds the button Enter presses: a push button with the focus wins over the default one,
// otherwise the first live BS_DEFPUSHBUTTON in control order. On nullptr UserKey falls back to
// IDOK.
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

bool IsUserList(HWND list) {
  return IsLiveControl(list) && AcceptsInput(list) &&
         (list->Class == ControlKind::ListBox || list->Class == ControlKind::ComboBox);
}

}  // namespace

// Searches onwards from the item after from and wraps round. With 3 items and from 2, the first
// step looks at (2 + 1) % 3 = 0; with from -1 it also starts at 0. The last step reaches from
// itself, and without a match, or in an empty list, from is returned.
int NextItemStartingWith(HWND list, int from, char c) {
  int count = static_cast<int>(list->Items.size());
  int lower = std::tolower(static_cast<unsigned char>(c));
  for (int step = 1; step <= count; ++step) {
    int i = (std::max(from, -1) + step) % count;
    const std::string& item = list->Items[i];
    if (!item.empty() && std::tolower(static_cast<unsigned char>(item[0])) == lower) return i;
  }
  return from;
}

bool UserType(HWND edit, const char* text) {
  if (IsUserList(edit)) {
    // The list is tested again for each character, since the notification of the last selection
    // may have closed the dialog.
    for (const char* p = text; p != nullptr && *p != '\0' && IsUserList(edit); ++p) {
      if (static_cast<unsigned char>(*p) <= 0x20) continue;
      int next = NextItemStartingWith(edit, edit->Selection, *p);
      // next is still -1 when nothing was selected and no item matches.
      if (next >= 0 && next != edit->Selection) UserSelect(edit, next);
    }
    return true;
  }
  if (!IsUserEdit(edit)) return false;
  for (const char* p = text; p != nullptr && *p != '\0'; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    // The EN_CHANGE handler of an earlier character may have destroyed the edit, hence the test
    // inside the loop.
    if (c < 0x20 || c == 0x7F || !IsLive(edit)) continue;  // control characters do not type
    std::string typed = FilterInput(edit, std::string(1, static_cast<char>(c)).c_str());
    int end = static_cast<int>(edit->Text.size());
    // Typing goes to the end of the text: with "abc" wholly selected, the caret first moves to 3,
    // so a "d" is added and does not replace the selection.
    if (edit->SelStart != end || edit->SelEnd != end) SetSelection(edit, end, end);
    if (ReplaceSelection(edit, typed, true)) NotifyDialog(edit, EN_CHANGE);
  }
  return true;
}

bool UserReplaceSelection(HWND edit, const char* text) {
  if (!IsUserEdit(edit)) return false;
  std::string typed;
  // The cast to unsigned keeps bytes above 0x7F, which would be negative in a signed char and fail
  // the comparison.
  for (const char* p = text; p != nullptr && *p != '\0'; ++p)
    if (static_cast<unsigned char>(*p) >= 0x20 && *p != 0x7F) typed += *p;
  // The text goes in as one replacement, so the dialog gets at most one EN_CHANGE, where UserType
  // may send one per character.
  if (ReplaceSelection(edit, FilterInput(edit, typed.c_str()), !typed.empty())) NotifyDialog(edit, EN_CHANGE);
  return true;
}

bool UserPaste(HWND edit) {
  if (!IsUserEdit(edit)) return false;
  // 0 to -1 selects the whole text, as with EM_SETSEL, so the paste replaces what was there.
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

bool UserUndo(HWND edit) {
  if (!IsUserEdit(edit)) return false;
  SendMessage(edit, EM_UNDO, 0, 0);
  return true;
}

// Read-only edits are allowed here, unlike in the editing actions, because a selection changes no
// text.
bool UserSetSelection(HWND edit, int start, int end) {
  if (!IsLiveControl(edit) || edit->Class != ControlKind::Edit || !AcceptsInput(edit)) return false;
  SetSelection(edit, start, end);
  CurrentBackend().ControlChanged(edit);
  return true;
}

bool UserDeleteAtCaret(HWND edit, bool backwards) {
  if (!IsUserEdit(edit)) return false;
  const std::string& text = edit->Text;
  int start = edit->SelStart, end = edit->SelEnd;
  if (start == end) {
    // One character: its UTF-8 continuation bytes go with it.
    if (backwards) {
      if (start == 0) return false;
      do --start;
      while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80);
    } else {
      if (end >= static_cast<int>(text.size())) return false;
      do ++end;
      while (end < static_cast<int>(text.size()) && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80);
    }
  }
  return UserSetSelection(edit, start, end) && UserReplaceSelection(edit, "");
}

bool UserSelect(HWND list, int position) {
  if (!IsLiveControl(list) || !AcceptsInput(list)) return false;
  bool isList = list->Class == ControlKind::ListBox;
  if (!isList && list->Class != ControlKind::ComboBox) return false;
  if (position < 0 || position >= static_cast<int>(list->Items.size())) return false;
  // The selection and the focus are set before the dialog is notified, so its handler already
  // reads the new state.
  list->Selection = position;
  CurrentBackend().ControlChanged(list);
  SetFocus(list);
  // A list box reports only when its style has LBS_NOTIFY; a combo box always does.
  if (!isList || (list->Style & LBS_NOTIFY)) NotifyDialog(list, isList ? LBN_SELCHANGE : CBN_SELCHANGE);
  return true;
}

bool UserClick(HWND button) {
  // AcceptsInput judges the dialog of a control, not the control's own disabled bit, so that is
  // tested here.
  if (!IsLiveControl(button) || !AcceptsInput(button) || (button->Style & WS_DISABLED)) return false;
  UINT type = button->Style & 0xF;
  switch (button->Class) {
    case ControlKind::PushButton: break;
    case ControlKind::RadioButton:
      // Checks the clicked button and unchecks the dialog's other automatic ones before BN_CLICKED
      // goes out. A plain BS_RADIOBUTTON keeps its state, which is then the handler's to change.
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
  NotifyDialog(button, BN_CLICKED);
  return true;
}

bool UserMenuCommand(HWND window, int id) {
  if (!IsLive(window) || window->Kind != WindowKind::Dialog || !AcceptsInput(window)) return false;
  if (window->Menu == nullptr || !IsMenuCommand(*window->Menu, id)) return false;
  // A menu command has lParam 0, while a click on a button carries its id and BN_CLICKED there.
  SendMessage(window, WM_COMMAND, static_cast<WPARAM>(id), 0);
  return true;
}

bool UserKey(HWND window, UserKeyCode key) {
  if (!IsLive(window) || !AcceptsInput(window)) return false;
  if (window->Kind == WindowKind::MessageBox) return UserAnswer(window);
  // Escape cancels the chooser, which a null path stands for; Enter is refused.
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

bool UserKeyCommand(HWND window, uint16_t key, bool ctrl) {
  if (IsLiveControl(window)) window = window->Owner;
  if (!IsLive(window) || window->Kind != WindowKind::Dialog || !AcceptsInput(window) || window->Template == nullptr)
    return false;
  const KeyTemplate* command = FindKeyTemplate(window->Template->Name, key, ctrl);
  if (command == nullptr) return false;
  SendMessage(window, WM_COMMAND, static_cast<WPARAM>(command->Id), 0);
  return true;
}

bool UserClose(HWND window) {
  if (!IsLive(window) || !AcceptsInput(window)) return false;
  switch (window->Kind) {
    case WindowKind::MessageBox: return UserAnswer(window);
    case WindowKind::Chooser: return UserChoose(window, nullptr);
    // True means that WM_CLOSE was sent; the dialog's procedure may still keep the window open.
    case WindowKind::Dialog: SendMessage(window, WM_CLOSE, 0, 0); return true;
    default: return false;
  }
}

// AcceptsInput is not asked, so a dialog can be moved while a modal window blocks it. Positions
// outside 16 bits are refused here, where MoveWindow would clamp them.
bool UserMove(HWND window, int x, int y) {
  if (!IsLive(window) || window->Kind != WindowKind::Dialog || window->Ended) return false;
  if (x < -32768 || x > 32767 || y < -32768 || y > 32767) return false;
  int width = window->Rect.right - window->Rect.left, height = window->Rect.bottom - window->Rect.top;
  return MoveWindow(window, x, y, width, height, true);
}

bool UserFocus(HWND control) {
  if (!IsLiveControl(control) || !AcceptsInput(control)) return false;
  SetFocus(control);
  return true;
}

namespace {

bool Usable(HWND control) { return control->Alive && !(control->Style & WS_DISABLED); }

// The radio buttons of the group that starts at controls[first]: up to the
// next control that starts a group (WS_GROUP) or is no radio button.
std::vector<HWND> RadioGroupAt(const std::vector<HWND>& controls, size_t first) {
  std::vector<HWND> group;
  for (size_t i = first; i < controls.size() && controls[i]->Class == ControlKind::RadioButton; ++i) {
    if (i > first && (controls[i]->Style & WS_GROUP)) break;
    group.push_back(controls[i]);
  }
  return group;
}

}  // namespace

HWND NextTabStop(HWND dialog, bool backwards) {
  std::vector<HWND> stops;
  const std::vector<HWND>& controls = dialog->Controls;
  for (size_t i = 0; i < controls.size(); ++i) {
    HWND control = controls[i];
    if (!(control->Style & WS_TABSTOP)) continue;
    if (control->Class == ControlKind::RadioButton) {
      std::vector<HWND> group = RadioGroupAt(controls, i);
      auto marked = std::find_if(group.begin(), group.end(), [](HWND b) { return b->Checked && Usable(b); });
      if (marked != group.end()) control = *marked;
    }
    if (Usable(control)) stops.push_back(control);
  }
  if (stops.empty()) return nullptr;
  int count = static_cast<int>(stops.size()), at = -1;
  for (int i = 0; i < count; ++i)
    if (stops[i] == dialog->Focus) at = i;
  // The focus on an unmarked button of a group stands where its group does.
  if (at < 0 && IsLiveControl(dialog->Focus) && dialog->Focus->Class == ControlKind::RadioButton) {
    std::vector<HWND> group = RadioButtonGroup(dialog->Focus);
    for (int i = 0; i < count; ++i)
      if (std::find(group.begin(), group.end(), stops[i]) != group.end()) at = i;
  }
  return stops[at < 0 ? 0 : (at + (backwards ? count - 1 : 1)) % count];
}

std::vector<HWND> RadioButtonGroup(HWND control) {
  if (!IsLiveControl(control) || control->Class != ControlKind::RadioButton) return {};
  const std::vector<HWND>& controls = control->Owner->Controls;
  size_t at = static_cast<size_t>(std::find(controls.begin(), controls.end(), control) - controls.begin());
  while (at > 0 && !(controls[at]->Style & WS_GROUP) && controls[at - 1]->Class == ControlKind::RadioButton) --at;
  return RadioGroupAt(controls, at);
}

HWND NextInRadioGroup(HWND button, bool backwards) {
  std::vector<HWND> group = RadioButtonGroup(button);
  int count = static_cast<int>(group.size());
  int at = static_cast<int>(std::find(group.begin(), group.end(), button) - group.begin());
  for (int step = 1; step < count; ++step) {
    HWND next = group[(at + (backwards ? count - step : step)) % count];
    if (Usable(next)) return next;
  }
  return nullptr;
}

bool UserAnswer(HWND messageBox) {
  if (!IsLive(messageBox) || messageBox->Kind != WindowKind::MessageBox || !AcceptsInput(messageBox)) return false;
  // Only marks the box as ended; RunModalLoop sees the mark at its next test and returns to
  // whoever opened the box.
  messageBox->Ended = true;
  messageBox->Result = IDOK;
  return true;
}

bool UserChoose(HWND chooser, const char* path) {
  if (!IsLive(chooser) || chooser->Kind != WindowKind::Chooser || !AcceptsInput(chooser)) return false;
  return AnswerChooser(chooser, path);
}
