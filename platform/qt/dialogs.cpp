// SPDX-License-Identifier: MIT
// Dialog windows (see dialogs.h).
#include "platform/qt/dialogs.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QShortcut>

#include <algorithm>
#include <vector>

#include "platform/qt/controlwidget.h"
#include "platform/qt/look.h"
#include "platform/qt/windowsystem.h"

namespace qtwin {

namespace {

bool MainDrawn = false;
// How far every window is drawn from the place its record gives: the
// main window and its Info window kept on the screen as one group.
int ShiftX = 0, ShiftY = 0;
std::vector<QPointer<QWidget>> ClosedWindows;

bool IsCaptioned(HWND dialog) { return (dialog->Style & WS_CAPTION) == WS_CAPTION; }
bool IsBordered(HWND dialog) { return !IsCaptioned(dialog) && (dialog->Style & (WS_BORDER | WS_DLGFRAME | DS_MODALFRAME)); }

// Where the client area lies inside the window: below the menu bar, or
// inside the border the window draws itself.
void ClientOffset(HWND dialog, int& x, int& y) {
  x = 0;
  y = 0;
  if (!IsCaptioned(dialog)) {
    x = dialog->FrameLeft;
    y = dialog->FrameTop;
  } else if (dialog->Menu != nullptr) {
    y = MenuBarHeight();
  }
}

// The window's size for the record's outer rectangle: the client area with
// the menu bar, and the border when the window draws its own.
QSize WindowSize(HWND dialog) {
  int ox = 0, oy = 0;
  ClientOffset(dialog, ox, oy);
  int w = dialog->Rect.right - dialog->Rect.left - dialog->FrameLeft - dialog->FrameRight + ox;
  int h = dialog->Rect.bottom - dialog->Rect.top - dialog->FrameTop - dialog->FrameBottom + oy;
  if (!IsCaptioned(dialog)) {
    w += dialog->FrameRight;
    h += dialog->FrameBottom;
  }
  return QSize(w, h);
}

// Tab into a one-line edit selects its whole text, as the dialog manager
// does.
void MoveFocusByTab(HWND dialog, bool backwards) {
  HWND next = NextTabStop(dialog, backwards);
  if (next == nullptr || !UserFocus(next)) return;
  if (next->Class == ControlKind::Edit && !(next->Style & ES_MULTILINE))
    UserSetSelection(next, 0, static_cast<int>(next->Text.size()));
}

// A popup of the menu bar: Home and End go to the first and last item, a
// letter that is no item's mnemonic takes the first item without one that
// starts with it.
class MenuPopup : public QMenu {
 public:
  MenuPopup(const QString& title, QWidget* parent) : QMenu(title, parent) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Home || event->key() == Qt::Key_End) {
      QList<QAction*> items;
      for (QAction* action : actions())
        if (!action->isSeparator() && action->isVisible()) items << action;
      if (!items.isEmpty()) setActiveAction(event->key() == Qt::Key_Home ? items.first() : items.last());
      return;
    }
    QString text = event->text();
    if (text.size() == 1 && text[0].isLetterOrNumber() && !(event->modifiers() & Qt::ControlModifier)) {
      QChar letter = text[0].toLower();
      bool mnemonic = false;
      QAction* first = nullptr;
      for (QAction* action : actions()) {
        if (action->isSeparator()) continue;
        QChar own = MnemonicOf(action->text());
        if (own == letter) mnemonic = true;
        QString shown = WithoutMnemonic(action->text());
        if (own.isNull() && first == nullptr && !shown.isEmpty() && shown[0].toLower() == letter) first = action;
      }
      if (!mnemonic && first != nullptr) {
        setActiveAction(first);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QMenu::keyPressEvent(&enter);
        return;
      }
    }
    QMenu::keyPressEvent(event);
  }
};

class DialogWindow : public QWidget {
 public:
  DialogWindow(HWND dialog, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), Record(dialog) {
    setFont(FontOf(dialog));
    setAttribute(Qt::WA_KeyboardFocusChange);  // the focus is always shown, as in a dialog
    int ox = 0, oy = 0;
    ClientOffset(dialog, ox, oy);
    QSize size = WindowSize(dialog);
    Client = new QWidget(this);
    Client->setGeometry(ox, oy, size.width() - ox - (IsCaptioned(dialog) ? 0 : dialog->FrameRight),
                        size.height() - oy - (IsCaptioned(dialog) ? 0 : dialog->FrameBottom));
    if (dialog->Menu != nullptr) MakeMenuBar(size.width(), oy);
    MakeControlWidgets(dialog, Client);
    setFixedSize(size);
    setWindowTitle(ToQt(dialog->Text));
  }

  void RebuildMenus() {
    if (Bar == nullptr) return;
    const MenuRecord& record = *Record->Menu;
    for (size_t i = 0; i < Actions.size(); ++i) {
      QAction* action = Actions[i];
      if (action == nullptr) continue;
      bool checked = record.Checked[i];
      if (checked) action->setCheckable(true);
      action->setChecked(checked);
    }
  }

  HWND Record;
  QWidget* Client = nullptr;
  QMenuBar* Bar = nullptr;
  DialogWindow* Panel = nullptr;  // a panel dialog shown at the foot of this one
  bool Placing = false;
  bool Drawn = false;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (!DialogKey(event)) QWidget::keyPressEvent(event);
  }

  bool focusNextPrevChild(bool next) override {
    if (!isWindow() && parentWidget() != nullptr) return QWidget::focusNextPrevChild(next);
    MoveFocusByTab(Record, !next);
    return true;
  }

  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    UserClose(Record);
  }

  // A move by the window manager reaches the record at once, before any
  // input that follows it (a close right after a move saves the new place).
  void moveEvent(QMoveEvent* event) override {
    QWidget::moveEvent(event);
    if (!Placing && Drawn && isWindow()) FollowUserMoves(Record);
  }

  // A window without caption owned by this one (the Info window) goes and
  // comes back with it when it is minimised and restored, whatever the
  // window manager does with it.
  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isWindow()) return;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      DialogWindow* owned = dynamic_cast<DialogWindow*>(widget);
      if (owned == nullptr || owned->Record->Owner != Record || IsCaptioned(owned->Record) || !IsWindow(owned->Record))
        continue;
      if (isMinimized()) owned->hide();
      else if (owned->Record->Shown && !owned->isVisible()) owned->show();
    }
  }

  void paintEvent(QPaintEvent* event) override {
    QWidget::paintEvent(event);
    if (IsBordered(Record)) {
      QPainter painter(this);
      painter.setPen(palette().color(QPalette::WindowText));
      painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    Drawn = true;
    if (Record == MainWindowOf()) MainDrawn = true;
  }

 private:
  void MakeMenuBar(int width, int height) {
    Bar = new QMenuBar(this);
    Bar->setNativeMenuBar(false);
    Bar->setGeometry(0, 0, width, height);
    const MenuTemplate& tpl = *Record->Menu->Template;
    Actions.assign(static_cast<size_t>(tpl.ItemCount), nullptr);
    QMenu* popup = nullptr;
    for (int i = 0; i < tpl.ItemCount; ++i) {
      const MenuItemTemplate& item = tpl.Items[i];
      if (item.Flags & MF_POPUP) {
        popup = new MenuPopup(ToQt(item.Text), Bar);
        Bar->addMenu(popup);
        if (MnemonicOf(popup->title()).isNull()) OpenByFirstLetter(popup);
      } else if (popup == nullptr) {
        continue;
      } else if (item.Flags & MF_SEPARATOR) {
        popup->addSeparator();
      } else {
        QAction* action = popup->addAction(ToQt(item.Text));
        int id = item.Id;
        HWND dialog = Record;
        connect(action, &QAction::triggered, this, [dialog, id] { UserMenuCommand(dialog, id); });
        Actions[static_cast<size_t>(i)] = action;
      }
    }
    RebuildMenus();
  }

  // A title without a mnemonic opens with Alt and its first letter, on its
  // first item, as the others do with theirs.
  void OpenByFirstLetter(QMenu* popup) {
    QString title = WithoutMnemonic(popup->title());
    if (title.isEmpty() || !title[0].isLetter()) return;
    QKeySequence keys(QStringLiteral("Alt+") + title[0].toUpper());
    QShortcut* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this, [this, popup] {
      Bar->setActiveAction(popup->menuAction());
      for (QAction* action : popup->actions())
        if (!action->isSeparator()) {
          popup->setActiveAction(action);
          break;
        }
    });
  }

  // F1, or Ctrl and a letter, that the template gives a command.
  bool TemplateKey(QKeyEvent* event, Qt::KeyboardModifiers mods) {
    bool ctrl = (mods & Qt::ControlModifier) != 0;
    if (mods & (Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier)) return false;
    int key = event->key();
    uint16_t code = 0;
    if (key == Qt::Key_F1 && !ctrl) code = VK_F1;
    else if (ctrl && key >= Qt::Key_A && key <= Qt::Key_Z) code = static_cast<uint16_t>(key - Qt::Key_A + 'A');
    return code != 0 && UserKeyCommand(Record, code, ctrl);
  }

  // The arrow keys on a radio button mark the next or previous one of its
  // group.
  bool MoveInRadioGroup(bool backwards) {
    HWND focus = Record->Focus;
    if (focus == nullptr || focus->Class != ControlKind::RadioButton) return false;
    if (HWND next = NextInRadioGroup(focus, backwards); next != nullptr && UserFocus(next)) UserClick(next);
    return true;
  }

  // Enter, Escape, the template's keys, arrows in a group of radio buttons
  // and mnemonic letters the focused control left over.
  bool DialogKey(QKeyEvent* event) {
    Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (TemplateKey(event, mods)) return true;
    if (mods & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (mods & Qt::AltModifier) return false;
        UserKey(Record, UserKeyCode::Enter);
        return true;
      case Qt::Key_Escape: UserKey(Record, UserKeyCode::Escape); return true;
      case Qt::Key_Up:
      case Qt::Key_Left: return !(mods & Qt::AltModifier) && MoveInRadioGroup(true);
      case Qt::Key_Down:
      case Qt::Key_Right: return !(mods & Qt::AltModifier) && MoveInRadioGroup(false);
      default: break;
    }
    QString text = event->text();
    int key = event->key();
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
      text = QChar(key).toLower();
    if (text.size() != 1 || !text[0].isLetterOrNumber()) return false;
    return Mnemonic(text[0].toLower());
  }

  // The control whose mnemonic letter is: a button is clicked, a label
  // puts the focus on the control after it.
  bool Mnemonic(QChar letter) {
    const std::vector<HWND>& controls = Record->Controls;
    for (size_t i = 0; i < controls.size(); ++i) {
      HWND c = controls[i];
      if (!IsWindow(c) || (c->Style & WS_DISABLED) || MnemonicOf(ToQt(c->Text)) != letter) continue;
      if (c->Class == ControlKind::Static) {
        for (size_t k = i + 1; k < controls.size(); ++k)
          if ((controls[k]->Style & WS_TABSTOP) && controls[k]->Class != ControlKind::Static) {
            UserFocus(controls[k]);
            return true;
          }
        return false;
      }
      if (c->Class == ControlKind::PushButton || c->Class == ControlKind::RadioButton ||
          c->Class == ControlKind::CheckBox) {
        if (c->Class != ControlKind::PushButton) UserFocus(c);
        UserClick(c);
        return true;
      }
    }
    return false;
  }

  std::vector<QAction*> Actions;  // by item position in the template
};

DialogWindow* WindowOf(HWND dialog) { return dynamic_cast<DialogWindow*>(static_cast<QWidget*>(dialog->BackendData)); }

// On Wayland a window cannot place itself beside another: a dialog without
// caption owned by a shown one becomes a panel at the owner's foot.
bool IsPanel(HWND dialog) {
  return OnWayland() && !IsCaptioned(dialog) && dialog->Owner != nullptr && WindowOf(dialog->Owner) != nullptr;
}

// The owner's size with its panel, if one is shown.
void FitPanel(DialogWindow* owner) {
  QSize size = WindowSize(owner->Record);
  if (owner->Panel != nullptr) {
    owner->Panel->setGeometry(0, size.height(), size.width(), owner->Panel->height());
    size.setHeight(size.height() + owner->Panel->height());
  }
  owner->setFixedSize(size);
}

// The dialog a widget belongs to, within its own window (a message box or
// chooser made over a dialog belongs to none).
DialogWindow* DialogOfWidget(QWidget* widget) {
  for (QWidget* w = widget; w != nullptr; w = w->isWindow() ? nullptr : w->parentWidget())
    if (DialogWindow* window = dynamic_cast<DialogWindow*>(w)) return window;
  return nullptr;
}

bool IsInputEvent(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::Close: return true;
    default: return false;
  }
}

// Qt's own modality is not used: it would drop the keys the window manager
// still sends to the window that was clicked, which go to the active window
// here, as the original platform does.
class InputGuard : public QObject {
 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (!IsInputEvent(event->type()) || !object->isWidgetType()) return false;
    DialogWindow* window = DialogOfWidget(static_cast<QWidget*>(object));
    if (window == nullptr || AcceptsInput(window->Record)) return false;
    switch (event->type()) {
      case QEvent::Close: event->ignore(); break;
      case QEvent::MouseButtonPress: RaiseActiveWindow(); break;
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        if (QWidget* active = ActiveWidget()) {
          QWidget* focus = active->focusWidget() != nullptr ? active->focusWidget() : active;
          if (DialogOfWidget(focus) != window) QCoreApplication::sendEvent(focus, event);
        }
        break;
      default: break;
    }
    return true;
  }

 private:
  static QWidget* ActiveWidget() {
    HWND active = ActiveWindow();
    return active != nullptr ? static_cast<QWidget*>(active->BackendData) : nullptr;
  }
  // A click on a window that waits for a modal one brings that one to the
  // front with the keyboard.
  static void RaiseActiveWindow() {
    if (QWidget* window = ActiveWidget()) {
      window->raise();
      window->activateWindow();
    }
  }
};

// Screen readers see the main window as a frame, an owned captioned one as a
// dialog, a panel as a pane.
QAccessibleInterface* DialogAccessible(const QString&, QObject* object) {
  DialogWindow* window = dynamic_cast<DialogWindow*>(object);
  if (window == nullptr) return nullptr;
  QAccessible::Role role = QAccessible::Window;
  if (!window->isWindow()) role = QAccessible::Pane;
  else if (window->Record->Owner != nullptr && IsCaptioned(window->Record)) role = QAccessible::Dialog;
  return new QAccessibleWidget(window, role);
}

}  // namespace

QWidget* MakeDialogWindow(HWND dialog) {
  if (IsPanel(dialog)) {
    DialogWindow* owner = WindowOf(dialog->Owner);
    DialogWindow* panel = new DialogWindow(dialog, owner, Qt::Widget);
    panel->hide();
    return panel;
  }
  QWidget* parent = dialog->Owner != nullptr ? static_cast<QWidget*>(dialog->Owner->BackendData) : nullptr;
  Qt::WindowFlags flags;
  if (IsCaptioned(dialog)) {
    flags = (parent != nullptr ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dialog->Style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
  } else {
    // A dialog to the window manager, so that it stays with its owner.
    flags = Qt::Dialog | Qt::FramelessWindowHint;
  }
  DialogWindow* window = new DialogWindow(dialog, parent, flags);
  if (!IsCaptioned(dialog)) window->setAttribute(Qt::WA_ShowWithoutActivating);
  return window;
}

void PlaceGroupOnScreen(HWND main) {
  if (OnWayland()) return;
  QRect mainBox(QPoint(main->Rect.left, main->Rect.top), QPoint(main->Rect.right - 1, main->Rect.bottom - 1));
  QRect box = mainBox;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (DialogWindow* window = dynamic_cast<DialogWindow*>(widget); window != nullptr && window->Record->Owner == main)
      box |= QRect(QPoint(window->Record->Rect.left, window->Record->Rect.top),
                   QPoint(window->Record->Rect.right - 1, window->Record->Rect.bottom - 1));
  // The monitor holding most of the main window, else the nearest to it.
  QScreen* best = QGuiApplication::primaryScreen();
  long bestArea = 0, bestDistance = -1;
  for (QScreen* screen : QGuiApplication::screens()) {
    QRect g = screen->geometry(), common = g & mainBox;
    long area = common.isEmpty() ? 0 : static_cast<long>(common.width()) * common.height();
    long gapX = std::max({0, g.left() - mainBox.right(), mainBox.left() - g.right()});
    long gapY = std::max({0, g.top() - mainBox.bottom(), mainBox.top() - g.bottom()});
    long distance = gapX * gapX + gapY * gapY;
    if (area > bestArea || (bestArea == 0 && area == 0 && (bestDistance < 0 || distance < bestDistance))) {
      bestArea = area;
      bestDistance = distance;
      best = screen;
    }
  }
  if (best == nullptr) return;
  QRect area = best->availableGeometry();
  int dx = 0, dy = 0;
  if (box.right() > area.right()) dx = area.right() - box.right();
  if (box.left() + dx < area.left()) dx = area.left() - box.left();
  if (box.bottom() > area.bottom()) dy = area.bottom() - box.bottom();
  if (box.top() + dy < area.top()) dy = area.top() - box.top();
  // A second copy with its window at the same place starts down and right
  // of it, by a title bar's height, from the area's corner past its end.
  int step = std::max<int>(WindowManagerFrame().Top, 20);
  for (int tries = 0; tries < 16 && OtherCopyAt(main->Rect.left + dx, main->Rect.top + dy); ++tries) {
    QRect moved = box.translated(dx + step, dy + step);
    if (!area.contains(moved)) moved.moveTopLeft(area.topLeft());
    dx = moved.left() - box.left();
    dy = moved.top() - box.top();
  }
  ShiftX = dx;
  ShiftY = dy;
  // Those shown already (the Info window comes first) go with the group.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (DialogWindow* window = dynamic_cast<DialogWindow*>(widget); window != nullptr && window->Record->Owner == main)
      PlaceDialogWindow(window->Record);
}

void PlaceDialogWindow(HWND dialog) {
  DialogWindow* window = WindowOf(dialog);
  if (window == nullptr) return;
  if (!window->isWindow()) {
    window->setFixedSize(WindowSize(dialog));
    if (DialogWindow* owner = WindowOf(dialog->Owner)) FitPanel(owner);
    return;
  }
  window->Placing = true;
  if (window->Panel != nullptr) FitPanel(window);
  else window->setFixedSize(WindowSize(dialog));
  // The window's own area where the record's client area says, the frame
  // around it (as the window manager moves the window when asked to);
  // Wayland keeps the places but cannot apply them.
  if (!OnWayland()) {
    int cx = 0, cy = 0, ox = 0, oy = 0;
    ClientOrigin(dialog, cx, cy);
    ClientOffset(dialog, ox, oy);
    window->setGeometry(QRect(QPoint(cx - ox + ShiftX, cy - oy + ShiftY), window->size()));
  }
  window->Placing = false;
}

void ShowDialogWindow(HWND dialog) {
  DialogWindow* window = WindowOf(dialog);
  if (window == nullptr) return;
  if (!window->isWindow()) {
    DialogWindow* owner = WindowOf(dialog->Owner);
    owner->Panel = window;
    PlaceDialogWindow(dialog);
    window->show();
  } else {
    PlaceDialogWindow(dialog);
    window->show();
    window->raise();
    // A window without caption (the Info window) leaves the keyboard with
    // its owner, whatever the window manager does with a new window.
    if (IsCaptioned(dialog)) window->activateWindow();
    if (dialog->Modal && dialog->Owner != nullptr) MarkModal(window);
    else if (QWidget* owner = window->parentWidget(); owner != nullptr && owner->isActiveWindow()) owner->activateWindow();
  }
  if (dialog->Focus != nullptr) FocusControlWidget(dialog->Focus);
}

void UpdateDialogMenu(HWND dialog) {
  if (DialogWindow* window = WindowOf(dialog)) window->RebuildMenus();
}

void UpdateDialogCaption(HWND dialog) {
  if (DialogWindow* window = WindowOf(dialog)) window->setWindowTitle(ToQt(dialog->Text));
}

void CloseDialogWindow(HWND dialog) {
  DialogWindow* window = WindowOf(dialog);
  if (window == nullptr) return;
  window->hide();
  if (!window->isWindow()) {
    if (DialogWindow* owner = WindowOf(dialog->Owner); owner != nullptr && owner->Panel == window) {
      owner->Panel = nullptr;
      FitPanel(owner);
    }
  }
  ClosedWindows.emplace_back(window);
  dialog->BackendData = nullptr;
  for (HWND control : dialog->Controls) control->BackendData = nullptr;
}

void UpdatePushButtons(HWND dialog) {
  if (dialog == nullptr || WindowOf(dialog) == nullptr) return;
  for (HWND control : dialog->Controls)
    if (control->Class == ControlKind::PushButton) UpdateControlWidget(control);
}

void FollowUserMoves(HWND dialog) {
  DialogWindow* window = WindowOf(dialog);
  // Also while a modal window is open: the main window's procedure hears
  // of every move, and its Info window follows.
  if (window == nullptr || !window->isWindow() || !window->isVisible() || !window->Drawn || dialog->Ended ||
      OnWayland())
    return;
  QPoint client = window->geometry().topLeft();
  int ox = 0, oy = 0;
  ClientOffset(dialog, ox, oy);
  int x = client.x() + ox - dialog->FrameLeft - ShiftX, y = client.y() + oy - dialog->FrameTop - ShiftY;
  if (x == dialog->Rect.left && y == dialog->Rect.top) return;
  UserMove(dialog, x, y);
}

bool MainWindowDrawn() { return MainDrawn; }

void DeleteClosedWindows() {
  std::vector<QPointer<QWidget>> closed;
  closed.swap(ClosedWindows);
  for (QPointer<QWidget>& window : closed) delete window.data();
}

void InstallInputGuard() { qApp->installEventFilter(new InputGuard); }

void InstallAccessibleRoles() { QAccessible::installFactory(DialogAccessible); }

}  // namespace qtwin
