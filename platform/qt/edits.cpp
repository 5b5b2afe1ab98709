// SPDX-License-Identifier: MIT
// Edits: the one-line field and the multi-line read-only text, with the
// right-click menu of an edit field.
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <algorithm>
#include <string>

#include "platform/qt/controlwidget.h"
#include "platform/qt/look.h"

namespace qtwin {

namespace {

// Shows the records of edit controls as Qt widgets, with the text owned by the record. In the
// one-line field, typing, input methods and the menu become calls of the shared layer on the
// record, and Update copies the record's text, caret and selection back into the widget. Those
// calls work on the record's own selection, so SyncSelection has to run before them. The record
// counts positions in bytes and Qt in UTF-16 units, so they are converted both ways. The
// multi-line text only follows its record.
bool ReadOnly(HWND edit) { return (edit->Style & ES_READONLY) != 0; }

// Sends an edit message the user asked for, when the edit takes input now.
void Send(HWND edit, UINT message) {
  if (AcceptsInput(edit)) SendMessage(edit, message, 0, 0);
}

// One-line edit. Typing, deleting and pasting go through the shared layer
// (which upper-cases and limits the text); caret moves and selections are
// Qt's and are reported back.
class EditWidget : public ControlWidgetOf<QLineEdit> {
 public:
  EditWidget(HWND control, QWidget* client) : ControlWidgetOf(control, client) {
    setFont(FontOf(control));
    setReadOnly(ReadOnly(control));
    // Dragging and dropping are QLineEdit's own editing and would change the shown text without
    // the record learning of it.
    setDragEnabled(false);
    setAcceptDrops(false);
  }

  void Update() override {
    QString text = ToQt(Record->Text);
    bool changed = text != this->text();
    // setText moves the caret to the end and drops the selection, so it runs only on a real
    // difference; the code below then sets the caret.
    if (changed) setText(text);
    if (isReadOnly() != ReadOnly(Record)) setReadOnly(ReadOnly(Record));
    // Without the focus a new text shows from its start, as a result field
    // should; with the focus the caret and selection follow the record.
    if (!hasFocus()) {
      if (changed) setCursorPosition(0);
      return;
    }
    // In the UTF-8 text "äb" a caret after the first letter is at byte 2 for the record but at
    // position 1 for Qt.
    int start = QtIndexOf(Record->Text, Record->SelStart), end = QtIndexOf(Record->Text, Record->SelEnd);
    // selectionStart is -1 when nothing is selected; the caret then counts as both ends, just as
    // equal ends in the record mean a bare caret.
    int a = hasSelectedText() ? selectionStart() : cursorPosition();
    int b = hasSelectedText() ? selectionEnd() : cursorPosition();
    // Setting an equal selection again would not be harmless: setSelection with a positive length
    // puts the caret at the right end, so a selection being extended to the left would turn round.
    if (a == start && b == end) return;
    if (start == end) setCursorPosition(end);
    else setSelection(start, end - start);
  }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    NoteFocus(Record);
  }

  void keyPressEvent(QKeyEvent* event) override {
    // An ignored key event goes on to the parent widget, so whatever Key refuses can still be
    // handled there.
    if (!Key(event)) event->ignore();
  }

  void inputMethodEvent(QInputMethodEvent* event) override {
    // Only committed text reaches the record. QLineEdit's handler is not called, as it would
    // insert the text itself.
    if (!event->commitString().isEmpty()) {
      SyncSelection();
      UserReplaceSelection(Record, FromQt(event->commitString()).c_str());
    }
    event->accept();
  }

  void mousePressEvent(QMouseEvent* event) override {
    // Qt places the caret first; only then is there a new position to report. The other mouse
    // handlers keep the same order.
    QLineEdit::mousePressEvent(event);
    SyncSelection();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    QLineEdit::mouseMoveEvent(event);
    SyncSelection();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    QLineEdit::mouseReleaseEvent(event);
    SyncSelection();
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    QLineEdit::mouseDoubleClickEvent(event);
    SyncSelection();
  }
  void dropEvent(QDropEvent* event) override { event->ignore(); }

  // Undo, Cut, Copy, Paste, Delete, Select All, each as the keys do.
  void contextMenuEvent(QContextMenuEvent* event) override {
    // The menu entries are enabled by the record's selection, so it must first match what the user
    // sees selected.
    SyncSelection();
    bool selected = Record->SelStart != Record->SelEnd, writable = !ReadOnly(Record);
    QMenu menu(this);
    QAction* undo = menu.addAction(QStringLiteral("&Undo"));
    undo->setEnabled(writable && Record->CanUndo);
    menu.addSeparator();
    QAction* cut = menu.addAction(QStringLiteral("Cu&t"));
    cut->setEnabled(writable && selected);
    QAction* copy = menu.addAction(QStringLiteral("&Copy"));
    copy->setEnabled(selected);
    QAction* paste = menu.addAction(QStringLiteral("&Paste"));
    paste->setEnabled(writable);
    QAction* remove = menu.addAction(QStringLiteral("&Delete"));
    remove->setEnabled(writable && selected);
    menu.addSeparator();
    QAction* all = menu.addAction(QStringLiteral("Select &All"));
    all->setEnabled(!Record->Text.empty());
    QAction* chosen = menu.exec(event->globalPos());
    HWND edit = Record;  // the menu's loop may have closed the window
    // exec returns null when the menu is dismissed without a choice.
    if (chosen == nullptr || !IsWindow(edit)) return;
    if (chosen == undo) UserUndo(edit);
    else if (chosen == cut) Send(edit, WM_CUT);
    else if (chosen == copy) Send(edit, WM_COPY);
    else if (chosen == paste) Send(edit, WM_PASTE);
    else if (chosen == remove) Send(edit, WM_CLEAR);
    else if (chosen == all) UserSetSelection(edit, 0, static_cast<int>(edit->Text.size()));
  }

 private:
  void SyncSelection() {
    if (!IsWindow(Record)) return;
    // Which end the caret is on is not passed on: the smaller position goes first.
    int a = hasSelectedText() ? selectionStart() : cursorPosition();
    int b = hasSelectedText() ? selectionEnd() : cursorPosition();
    int start = ByteIndexOf(Record->Text, a), end = ByteIndexOf(Record->Text, b);
    // Reported only when it differs, so moving the mouse without changing the selection causes no
    // calls.
    if (start != Record->SelStart || end != Record->SelEnd) UserSetSelection(Record, start, end);
  }

  // True when the key was taken.
  bool Key(QKeyEvent* event) {
    int key = event->key();
    Qt::KeyboardModifiers mods = event->modifiers();
    bool ctrl = mods & Qt::ControlModifier, shift = mods & Qt::ShiftModifier, alt = mods & Qt::AltModifier;
    // Ctrl+Z and Alt+Backspace take back the last change.
    if (key == Qt::Key_Backspace && alt && !ctrl) return Undo();
    // Other Alt and Meta combinations are refused before any letter is looked at, so that Alt with
    // a letter is not typed into the field. Alt+Backspace has to be tested before this.
    if (alt || (mods & Qt::MetaModifier)) return false;
    switch (key) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Escape:
      case Qt::Key_Tab:
      case Qt::Key_Backtab: return false;
      case Qt::Key_Backspace: DeleteAtCaret(true); return true;
      case Qt::Key_Delete:
        if (shift) Cut();
        else DeleteAtCaret(false);
        return true;
      // Ctrl+Insert copies and Shift+Insert pastes; Insert alone is taken and does nothing.
      case Qt::Key_Insert:
        if (ctrl) Copy();
        else if (shift) Paste();
        return true;
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Home:
      case Qt::Key_End:
      case Qt::Key_Up:
      case Qt::Key_Down:
        // These are the only keys handed to QLineEdit. They move the caret or extend the selection
        // but leave the text alone, so reporting the selection afterwards is enough.
        QLineEdit::keyPressEvent(static_cast<QKeyEvent*>(event));
        SyncSelection();
        return true;
      default: break;
    }
    // Ctrl with a letter not listed here is refused rather than typed.
    if (ctrl) {
      switch (key) {
        case Qt::Key_C: Copy(); return true;
        case Qt::Key_X: Cut(); return true;
        case Qt::Key_V: Paste(); return true;
        case Qt::Key_Z: return Undo();
        case Qt::Key_A:
          selectAll();
          SyncSelection();
          return true;
        default: return false;
      }
    }
    QString text = event->text();
    // A modifier pressed alone has no text, and codes below 0x20 and 0x7F are control characters;
    // a space, 0x20, is typed.
    if (text.isEmpty() || text[0].unicode() < 0x20 || text[0].unicode() == 0x7F) return false;
    SyncSelection();
    UserReplaceSelection(Record, FromQt(text).c_str());
    return true;
  }

  bool Undo() {
    SyncSelection();
    UserUndo(Record);
    return true;
  }
  void Copy() {
    SyncSelection();
    Send(Record, WM_COPY);
  }
  void Cut() {
    SyncSelection();
    Send(Record, WM_CUT);
  }
  void Paste() {
    SyncSelection();
    Send(Record, WM_PASTE);
  }

  void DeleteAtCaret(bool backwards) {
    SyncSelection();
    UserDeleteAtCaret(Record, backwards);
  }
};

// Multi-line read-only text with word wrap and a scroll bar; the user can
// select and copy.
class TextWidget : public ControlWidgetOf<QPlainTextEdit> {
 public:
  TextWidget(HWND control, QWidget* client) : ControlWidgetOf(control, client) {
    setFont(FontOf(control));
    setReadOnly(true);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The bar is there always or never, so the width at which the text wraps does not depend on
    // its length.
    setVerticalScrollBarPolicy((control->Style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAccessibleName(QStringLiteral("Unit description"));
  }
  void Update() override {
    QString text = ToQt(Record->Text);
    // toPlainText ends lines with '\n' alone. With the '\r' left in, "a\r\nb" would never equal
    // the shown "a\nb", and each update would set the text anew and scroll to the top.
    text.remove(QLatin1Char('\r'));
    // An unchanged text is left alone, which keeps the user's selection and scroll position.
    if (text == toPlainText()) return;
    setPlainText(text);
    verticalScrollBar()->setValue(0);
  }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QPlainTextEdit::focusInEvent(event);
    NoteFocus(Record);
  }
  void keyPressEvent(QKeyEvent* event) override {
    int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
      event->ignore();
      return;
    }
    QPlainTextEdit::keyPressEvent(event);
  }
};

}  // namespace

// The multi-line style alone decides: such a control becomes read-only text even without
// ES_READONLY.
ControlWidget* MakeEditWidget(HWND control, QWidget* client) {
  if (control->Style & ES_MULTILINE) return new TextWidget(control, client);
  return new EditWidget(control, client);
}

}  // namespace qtwin
