// SPDX-License-Identifier: MIT
// Edits: the one-line field and the multi-line read-only text.
#include "platform/fltk/edits.h"

#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/fltk/handlers.h"
#include "platform/fltk/look.h"

namespace {


// One-line edit. Typing, deleting and pasting go through the shared layer
// (which upper-cases and limits the text); caret moves and selections are
// FLTK's and are reported back.
class EditWidget : public ControlWidgetOf<Fl_Input> {
 public:
  EditWidget(HWND control, int x, int y) : ControlWidgetOf(control, x, y, ControlW(control), ControlH(control)) {
    box(FL_DOWN_BOX);
    color(WindowColour());
    selection_color(HighlightColour());
    textfont(DialogFace);
    textsize(FontSizeOf(control));
    // The widget's callback is never used: each edit reaches the record through the User calls and
    // messages below, and Update brings the result back.
    when(FL_WHEN_NEVER);
    readonly((control->Style & ES_READONLY) != 0);
  }

  // Returns 1 for an event it used and 0 to let FLTK offer it elsewhere. Whatever may have moved
  // FLTK's caret is followed by SyncSelection, so that the record's selection matches the screen.
  int handle(int event) override {
    switch (event) {
      case FL_FOCUS: {
        int used = Fl_Input::handle(event);
        NoteFocus(Record);
        return used;
      }
      case FL_KEYBOARD: return Key();
      case FL_PASTE: {  // the middle button's paste of the primary selection
        if (Fl::event_length() <= 0) return 1;  // nothing to paste changes nothing
        std::string text(Fl::event_text(), static_cast<size_t>(Fl::event_length()));
        // The paste replaces the record's selection, so FLTK's caret must be copied there first.
        SyncSelection();
        HandlerScope scope;
        UserReplaceSelection(Record, text.c_str());
        return 1;
      }
      case FL_PUSH:
        if (Fl::event_button() == FL_RIGHT_MOUSE) {
          // The focus comes first, so that the menu acts on a field that already has the keyboard.
          if (Fl::focus() != this) take_focus();
          ContextMenu();
          return 1;
        }
        [[fallthrough]];
      case FL_DRAG:
      case FL_RELEASE: {
        // Drag and release of the right button are swallowed, or FLTK would change the selection
        // the menu is meant for.
        if (Fl::event_button() == FL_RIGHT_MOUSE) return 1;
        int used = Fl_Input::handle(event);
        SyncSelection();
        return used;
      }
      default: return Fl_Input::handle(event);
    }
  }

  // Without the focus a new text shows from its start, as a result field
  // should; with the focus the caret and selection follow the record.
  void Update() override {
    // Only a different text is set, because setting it moves FLTK's caret.
    bool changed = Record->Text != value();
    if (changed) value(Record->Text.c_str());
    readonly((Record->Style & ES_READONLY) != 0);
    if (Fl::focus() != this) {
      if (changed) position(0, 0);
      return;
    }
    // The ends are compared in order, so a selection made backwards is left alone: caret 2 and
    // mark 5 match a record with 2 and 5, and the caret stays at 2.
    int a = std::min(position(), mark()), b = std::max(position(), mark());
    if (a != Record->SelStart || b != Record->SelEnd) position(Record->SelEnd, Record->SelStart);
  }

 private:
  // The right button's menu of an edit field, as on the original platform:
  // each item offered when it can act.
  void ContextMenu() {
    SyncSelection();
    bool writable = !(Record->Style & ES_READONLY) && AcceptsInput(Record);
    bool selected = Record->SelStart != Record->SelEnd;
    int fontSize = textsize();
    auto item = [fontSize](const char* text, bool can, bool lineAfter) {
      Fl_Menu_Item made{};
      made.text = text;
      made.flags = (can ? 0 : FL_MENU_INACTIVE) | (lineAfter ? FL_MENU_DIVIDER : 0);
      made.labelfont_ = DialogFace;
      made.labelsize_ = fontSize;
      return made;
    };
    // The order matters: the switch below goes by an item's place, so Paste, the fourth, is case
    // 3. The empty item ends the menu.
    Fl_Menu_Item items[] = {
        item("&Undo", writable && Record->CanUndo, true),
        item("Cu&t", writable && selected, false),
        item("&Copy", selected, false),
        item("&Paste", writable, false),
        item("&Delete", writable && selected, true),
        item("Select &All", !Record->Text.empty(), false),
        Fl_Menu_Item{},
    };
    // Gives nullptr when the user closes the menu without choosing.
    const Fl_Menu_Item* chosen = items->popup(Fl::event_x(), Fl::event_y());
    if (chosen == nullptr) return;
    switch (chosen - items) {
      case 0: Undo(); break;
      case 1: Send(WM_CUT); break;
      case 2: Send(WM_COPY); break;
      case 3: Send(WM_PASTE); break;
      case 4: Send(WM_CLEAR); break;
      case 5:
        // Caret at the end and mark at 0 select the whole text.
        position(size(), 0);
        SyncSelection();
        break;
      default: break;
    }
  }

  void SyncSelection() {
    int a = std::min(position(), mark()), b = std::max(position(), mark());
    // Nothing is reported when the record already agrees, so this can be called before every
    // action at no cost.
    if (a == Record->SelStart && b == Record->SelEnd) return;
    HandlerScope scope;
    UserSetSelection(Record, a, b);
  }

  // Decides who gets a key. With 0 the key goes on to the window, where it can act as a shortcut;
  // with 1 it ends here, even if nothing changed.
  int Key() {
    int key = Fl::event_key();
    int state = Fl::event_state();
    bool ctrl = (state & FL_CTRL) != 0, shift = (state & FL_SHIFT) != 0;
    // Ctrl+Z and Alt+Backspace take back the last change.
    if (key == FL_BackSpace && (state & FL_ALT) && !ctrl) return Undo();
    // Has to come after the Alt+Backspace test, which it would otherwise shut out.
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
      // Insert alone is used up without effect, as there is no overwrite mode.
      case FL_Insert:
        if (ctrl) Send(WM_COPY);
        else if (shift) Send(WM_PASTE);
        return 1;
      // Handled before the Ctrl test below, so Ctrl with an arrow still reaches FLTK's own caret
      // movement.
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
    // The key is the unshifted one, so Shift makes no difference here. Other Ctrl combinations
    // return 0 and are never typed as text.
    if (ctrl) {
      switch (key) {
        case 'c': Send(WM_COPY); return 1;
        case 'x': Send(WM_CUT); return 1;
        case 'v': Send(WM_PASTE); return 1;
        case 'z': return Undo();
        case 'a':
          position(size(), 0);
          SyncSelection();
          return 1;
        default: return 0;
      }
    }
    const char* text = Fl::event_text();
    // Keys without text and control characters are not typed. The cast keeps UTF-8 bytes from 0x80
    // up from counting as negative and being refused.
    if (Fl::event_length() <= 0 || static_cast<unsigned char>(text[0]) < 0x20) return 0;
    SyncSelection();
    HandlerScope scope;
    UserReplaceSelection(Record, text);
    return 1;
  }

  int Undo() {
    SyncSelection();
    HandlerScope scope;
    UserUndo(Record);
    return 1;
  }

  void Send(UINT message) {
    // Cut, copy, paste and clear work on the record's selection, so it is brought up to date
    // before the message is sent.
    SyncSelection();
    HandlerScope scope;
    if (AcceptsInput(Record)) SendMessage(Record, message, 0, 0);
  }

  // Backspace and Delete: the selection, or the character before or after
  // the caret.
  void DeleteAtCaret(bool backwards) {
    SyncSelection();
    // Tested before the selection is widened, so a read-only field keeps its caret where it was.
    if (Record->Style & ES_READONLY) return;
    const std::string& text = Record->Text;
    int start = Record->SelStart, end = Record->SelEnd;
    if (start == end) {
      if (backwards) {
        if (start == 0) return;
        // Steps back over UTF-8 continuation bytes to the start of a character. In "aé" (61 C3 A9)
        // with the caret at 3, start goes to 2, which is a continuation byte, then to 1, and both
        // bytes of é are deleted.
        do --start;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80);
      } else {
        if (end >= static_cast<int>(text.size())) return;
        // The same forwards: from 1 in "aé", end passes the continuation byte at 2 and stops at 3,
        // the end of the text.
        do ++end;
        while (end < static_cast<int>(text.size()) && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80);
      }
    }
    HandlerScope scope;
    // The range becomes the selection and is replaced by nothing, the same path as typing. If the
    // selection is not accepted, nothing is deleted.
    if (UserSetSelection(Record, start, end)) UserReplaceSelection(Record, "");
  }
};

// Multi-line read-only text with word wrap and a scroll bar; the user can
// select and copy.
class TextWidget : public ControlWidgetOf<Fl_Text_Display> {
 public:
  TextWidget(HWND control, int x, int y)
      : ControlWidgetOf(control, x, y, ControlW(control), ControlH(control)), Buffer(new Fl_Text_Buffer) {
    buffer(Buffer);
    box(FL_DOWN_BOX);
    color(WindowColour());
    selection_color(HighlightColour());
    textfont(DialogFace);
    textsize(FontSizeOf(control));
    // Wraps at the widget's edge; the margin of 0 has no meaning in this mode.
    wrap_mode(Fl_Text_Display::WRAP_AT_BOUNDS, 0);
    scrollbar_width(Look().ScrollBar);
    show_cursor(0);
  }
  ~TextWidget() override {
    // The display is detached before the buffer goes, since the base destructor runs later and
    // would still reach into it.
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
        // A copy that must be freed here. It is empty without a selection, and then the clipboard
        // keeps what it had.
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
      // A page is one line less than fits, so some text stays in view: height 100 and text size 14
      // give 100 / 16 - 1 = 5 lines. It is at least 1, even in a very low field.
      int lines = std::max(1, h() / std::max(1, static_cast<int>(textsize()) + 2) - 1);
      switch (Fl::event_key()) {
        case FL_Up: scroll(std::max(1, mTopLineNum - 1), 0); return 1;
        case FL_Down: scroll(mTopLineNum + 1, 0); return 1;
        case FL_Page_Up: scroll(std::max(1, mTopLineNum - lines), 0); return 1;
        case FL_Page_Down: scroll(mTopLineNum + lines, 0); return 1;
        // Keys that don't scroll, such as Tab and Enter, are left to the window.
        default: return 0;
      }
    }
    return Fl_Text_Display::handle(event);
  }

  void Update() override {
    // Carriage returns are dropped before comparing, so "a\r\nb" is shown as "a\nb".
    std::string text;
    for (char c : Record->Text)
      if (c != '\r') text += c;
    text = DisplayText(text);
    char* now = Buffer->text();
    // An unchanged text is not set again, which would lose the user's selection and scroll
    // position.
    bool same = text == now;
    free(now);
    if (!same) {
      Buffer->text(text.c_str());
      scroll(1, 0);
    }
  }

 private:
  // Owned by this widget; the display only refers to it.
  Fl_Text_Buffer* Buffer;
};

}  // namespace

ControlWidget* MakeEditWidget(HWND control, int x, int y) {
  // The style is looked at only here, so the kind of widget stays fixed once made.
  if (control->Style & ES_MULTILINE) return new TextWidget(control, x, y);
  return new EditWidget(control, x, y);
}
