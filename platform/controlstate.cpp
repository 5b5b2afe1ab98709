// SPDX-License-Identifier: MIT
// The state of the controls and the messages that read and change it:
// edits (text, selection, limits), list and combo boxes, buttons' marks.
// Every change is shown through the backend; the notification a change
// raises is handed back to the caller, which sends it to the dialog.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/internal.h"

namespace {

// Carries out the messages sent to controls. ControlMessage answers text queries itself and passes
// the rest by class to the edit, list or button handler. These change the window's record first
// and then call ControlChanged, so the backend reads the new state; only edits set a notification
// for the caller. Pasting, cutting and clearing go through ReplaceSelection, which applies the
// limits and keeps the undo copy, while WM_SETTEXT goes through neither.
void ControlChanged(HWND control) { CurrentBackend().ControlChanged(control); }

// A one-line field without automatic horizontal scrolling takes only what
// fits its visible width: the control's width less a 3-pixel frame and
// margin on each side.
bool FitsField(HWND edit, const std::string& text) {
  // Either style lifts the width check only; ReplaceSelection still applies TextLimit.
  if (edit->Style & (ES_AUTOHSCROLL | ES_MULTILINE)) return true;
  // A control 66 pixels wide leaves 60, room for ten characters of 6 pixels.
  int room = (edit->Rect.right - edit->Rect.left) - 6;
  return CurrentBackend().TextWidth(edit->Owner, text.c_str(), static_cast<int>(text.size())) <= room;
}

void SetEditText(HWND edit, std::string text) {
  // Text set by the program is neither filtered nor measured, and a read-only field takes it too.
  // The caret goes to the end and the undo copy is no longer offered.
  edit->Text = std::move(text);
  edit->SelStart = edit->SelEnd = static_cast<int>(edit->Text.size());
  edit->CanUndo = edit->Typing = false;
  ControlChanged(edit);
}

// Keeps the text before a change for EM_UNDO, unless the change goes on
// with typing at the caret.
void KeepForUndo(HWND edit, bool typing) {
  // Typing "abc" into an empty field keeps the empty text at "a" and skips the copy for "b" and
  // "c", so one undo takes back all three. A selection starts a new copy, since typing over it
  // removes text.
  if (!(typing && edit->Typing && edit->SelStart == edit->SelEnd)) {
    edit->UndoText = edit->Text;
    edit->UndoSelStart = edit->SelStart;
    edit->UndoSelEnd = edit->SelEnd;
    edit->CanUndo = true;
  }
  edit->Typing = typing;
}

// Swaps the text with the one kept, so that a second undo puts it back.
bool Undo(HWND edit) {
  if (!edit->CanUndo) return false;
  // The selection is exchanged along with the text, so each text returns with its own; the bounds
  // below keep it inside the restored text.
  std::swap(edit->Text, edit->UndoText);
  int length = static_cast<int>(edit->Text.size());
  int start = std::min(edit->UndoSelStart, length), end = std::min(edit->UndoSelEnd, length);
  edit->UndoSelStart = edit->SelStart;
  edit->UndoSelEnd = edit->SelEnd;
  edit->SelStart = start;
  edit->SelEnd = end;
  // The next typed character must make its own copy instead of joining the typing before the undo.
  edit->Typing = false;
  ControlChanged(edit);
  return true;
}

}  // namespace

// ---- Edits ----

bool IsReadOnly(HWND edit) { return (edit->Style & ES_READONLY) != 0; }

std::string FilterInput(HWND edit, const char* text) {
  std::string out = text != nullptr ? text : "";
  // A one-line field takes only the first line: "ab\r\ncd" becomes "ab", or "AB" in an upper-case
  // field.
  if (!(edit->Style & ES_MULTILINE)) {
    size_t stop = out.find_first_of("\r\n");
    if (stop != std::string::npos) out.erase(stop);
  }
  if (edit->Style & ES_UPPERCASE)
    for (char& c : out)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The longest fitting start of inserted is found by halving.
bool ReplaceSelection(HWND edit, const std::string& inserted, bool typing) {
  // Needs 0 <= SelStart <= SelEnd <= the text's length. Read-only is not checked here; the caller
  // must do that.
  std::string before = edit->Text.substr(0, edit->SelStart);
  std::string after = edit->Text.substr(edit->SelEnd);
  auto fits = [&](size_t keep) {
    // The text after the selection counts too, so it is the inserted part that gets shortened, not
    // what already stands behind it.
    std::string candidate = before + inserted.substr(0, keep) + after;
    return static_cast<int>(candidate.size()) <= edit->TextLimit && FitsField(edit, candidate);
  };
  size_t keep = inserted.size();
  if (!fits(keep)) {
    // Halving works as long as a longer text is never narrower. With 10 characters and room for 6
    // it tries 5 (fits), 7 (does not) and 6 (fits), and keeps 6. For an empty insertion the loop
    // does not run, so deleting works even when the remaining text is still over the limit.
    size_t low = 0, high = keep;  // fits(high) is false; 0 is taken when nothing fits
    while (high - low > 1) {
      size_t middle = low + (high - low) / 2;
      (fits(middle) ? low : high) = middle;
    }
    keep = low;
  }
  // With a selection the change goes on even if nothing fits: the selected text is removed.
  if (keep == 0 && edit->SelStart == edit->SelEnd) return false;
  // Must come before the text and selection change, as it copies both. A typed character that did
  // not fit is a plain deletion here and starts no typing run.
  KeepForUndo(edit, typing && keep > 0);
  edit->Text = before + inserted.substr(0, keep) + after;
  edit->SelStart = edit->SelEnd = static_cast<int>(before.size() + keep);
  ControlChanged(edit);
  return true;
}

void SetSelection(HWND edit, int start, int end) {
  edit->Typing = false;  // typing after the caret moved is a change of its own
  int length = static_cast<int>(edit->Text.size());
  if (start < 0) {  // no selection: the caret stays where it is
    edit->SelStart = edit->SelEnd;
    return;
  }
  // A negative end means the end of the text, so 0 and -1 select everything.
  if (end < 0 || end > length) end = length;
  if (start > length) start = length;
  // Bounds given in reverse are put in order: 5 and 2 select from 2 to 5, with the caret at 5.
  if (start > end) std::swap(start, end);
  edit->SelStart = start;
  edit->SelEnd = end;
}

LRESULT CopyText(const std::string& text, WPARAM size, LPARAM buffer) {
  char* out = reinterpret_cast<char*>(buffer);
  if (out == nullptr || size == 0) return 0;
  // The size includes the terminator: "hello" with size 4 writes "hel" and returns 3.
  size_t n = std::min<size_t>(text.size(), size - 1u);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<LRESULT>(n);
}

const char* TextArgument(LPARAM lParam) {
  const char* text = reinterpret_cast<const char*>(lParam);
  return text != nullptr ? text : "";
}

// ---- Messages ----

namespace {

LRESULT EditMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT& notify) {
  switch (message) {
    case WM_SETTEXT:
      SetEditText(edit, TextArgument(lParam));
      notify = EN_CHANGE;
      return 1;
    case EM_GETSEL: return MAKELPARAM(static_cast<uint16_t>(edit->SelStart), static_cast<uint16_t>(edit->SelEnd));
    case EM_SETSEL: {
      uint16_t start = LOWORD(lParam), end = HIWORD(lParam);
      // 0xFFFF in a word stands for -1: as start it removes the selection, as end it reaches the
      // end of the text.
      SetSelection(edit, start == 0xFFFF ? -1 : start, end == 0xFFFF ? -1 : end);
      ControlChanged(edit);
      return 1;
    }
    // Zero restores the default limit. Text already longer is not cut.
    case EM_LIMITTEXT: edit->TextLimit = wParam == 0 ? 30000 : wParam; return 0;
    case EM_SETREADONLY:
      edit->Style = wParam != 0 ? (edit->Style | ES_READONLY) : (edit->Style & ~ES_READONLY);
      ControlChanged(edit);
      return 1;
    case WM_COPY:
    case WM_CUT:
      // Without a selection the clipboard keeps what it had.
      if (edit->SelEnd > edit->SelStart)
        CurrentBackend().ClipboardSet(edit->Text.substr(edit->SelStart, edit->SelEnd - edit->SelStart));
      if (message == WM_COPY) return 0;
      [[fallthrough]];
    case WM_CLEAR:
      // WM_CUT arrives here after its copy, so cutting in a read-only field copies the text but
      // removes nothing.
      if (IsReadOnly(edit) || edit->SelEnd == edit->SelStart) return 0;
      if (ReplaceSelection(edit, "")) notify = EN_CHANGE;
      return 0;
    case WM_PASTE: {
      if (IsReadOnly(edit)) return 0;
      // An empty clipboard (on X it empties when the program that copied
      // ends) has nothing to paste: the text stays as it is.
      std::string text = CurrentBackend().ClipboardGet();
      if (text.empty()) return 0;
      if (ReplaceSelection(edit, FilterInput(edit, text.c_str()))) notify = EN_CHANGE;
      return 0;
    }
    case EM_CANUNDO: return edit->CanUndo ? 1 : 0;
    case EM_UNDO:
      // Read-only is tested first because Undo changes the text as soon as it is called with a
      // copy kept.
      if (IsReadOnly(edit) || !Undo(edit)) return 0;
      notify = EN_CHANGE;
      return 1;
    default: return 0;
  }
}

// ---- Lists and combo boxes: one implementation, two message sets ----

struct ListMessages {
  // The initialisers below follow this order of fields; a new message must be added at the same
  // place in both sets.
  UINT AddString, InsertString, DeleteString, ResetContent, SetCurSel, GetCurSel, GetText, GetTextLen, GetCount;
  uint32_t SortStyle;
};

const ListMessages ListBoxMessages = {LB_ADDSTRING,  LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT, LB_SETCURSEL,
                                      LB_GETCURSEL,  LB_GETTEXT,      LB_GETTEXTLEN,   LB_GETCOUNT,     LBS_SORT};
const ListMessages ComboBoxMessages = {CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT, CB_SETCURSEL,
                                       CB_GETCURSEL, CB_GETLBTEXT,    CB_GETLBTEXTLEN, CB_GETCOUNT,     CBS_SORT};

// The low 16 bits are read as signed, so 0xFFFF becomes -1: append for an insertion, no selection
// for SetCurSel.
int ListPosition(WPARAM wParam) { return static_cast<int16_t>(wParam); }

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The casts are needed because tolower is undefined for a negative char other than EOF.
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
      // The search needs items already in this order. Equal ones go behind: "apple" added to
      // "Apple", "pear" gets position 1. InsertString does not sort.
      if (list->Style & m.SortStyle)
        position = static_cast<int>(std::upper_bound(list->Items.begin(), list->Items.end(), text, LessIgnoringCase) -
                                    list->Items.begin());
    } else if (position == -1) {
      position = count;
    } else if (position < 0 || position > count) {
      return LB_ERR;
    }
    list->Items.insert(list->Items.begin() + position, text);
    // Keeps the same item selected: with 2 selected, inserting at 1 makes it 3. No selection, -1,
    // stays below every position.
    if (list->Selection >= position) ++list->Selection;
    ControlChanged(list);
    return position;
  }
  if (message == m.DeleteString) {
    if (position < 0 || position >= count) return LB_ERR;
    list->Items.erase(list->Items.begin() + position);
    // Deleting the selected item leaves none selected; deleting one before it moves the selection
    // down by one.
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
    // A position outside the list clears the selection and also returns LB_ERR, even when -1 was
    // passed to clear it.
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
    // No buffer size comes with this message: the caller must provide the length from GetTextLen
    // plus one byte for the terminator.
    std::memcpy(out, item.c_str(), item.size() + 1);
    return static_cast<LRESULT>(item.size());
  }
  return 0;
}

LRESULT ButtonMessage(HWND button, UINT message, WPARAM wParam) {
  if (message == BM_GETCHECK) return button->Checked ? 1 : 0;
  if (message == BM_SETCHECK) {
    // Only this button changes; other radio buttons of a group keep their marks.
    button->Checked = wParam != 0;
    ControlChanged(button);
  }
  return 0;
}

// Text of a control for WM_GETTEXT: a combo box shows its selected item.
const std::string& DisplayedText(HWND control) {
  // Static because a reference is returned, which must outlive the call.
  static const std::string empty;
  if (control->Class == ControlKind::ComboBox)
    return control->Selection >= 0 ? control->Items[control->Selection] : empty;
  return control->Text;
}

}  // namespace

LRESULT ControlMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT& notify) {
  // Cleared first, so a path that sets nothing reports no notification.
  notify = 0;
  if (message == WM_GETTEXT) return CopyText(DisplayedText(control), wParam, lParam);
  if (message == WM_GETTEXTLENGTH) return static_cast<LRESULT>(DisplayedText(control).size());
  switch (control->Class) {
    case ControlKind::Edit: return EditMessage(control, message, wParam, lParam, notify);
    case ControlKind::ListBox: return ListMessage(control, ListBoxMessages, message, wParam, lParam);
    case ControlKind::ComboBox: return ListMessage(control, ComboBoxMessages, message, wParam, lParam);
    case ControlKind::PushButton:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
      if (message == BM_GETCHECK || message == BM_SETCHECK) return ButtonMessage(control, message, wParam);
      break;
    default: break;
  }
  // Reached by statics, icons, group boxes and buttons. Edits and lists have returned above, so
  // WM_SETTEXT does nothing to a list or combo box.
  if (message == WM_SETTEXT) {
    control->Text = TextArgument(lParam);
    ControlChanged(control);
    return 1;
  }
  return 0;
}
