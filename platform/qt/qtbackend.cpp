// SPDX-License-Identifier: MIT
// The Qt backend: starts Qt on the display found, runs Qt's event loop
// inside Pump, and turns the shared layer's notices into Qt windows.
#include "platform/qt/qtbackend.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFontMetrics>
#include <QSocketNotifier>
#include <QWidget>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/qt/controlwidget.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/helpwindow.h"
#include "platform/qt/look.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/windowsystem.h"

using namespace qtwin;

namespace {

// Set by VARDOMEX_EXIT_ON_FIRST_DRAW: the process ends as soon as the main
// window has been drawn and the drawing has reached the display, so that
// the start-up benchmark can time whole processes.
bool ExitOnFirstDraw = false;

// Qt's xcb and Wayland plugins end the process with exit(1) when the
// display goes. An exit that did not come through ExitProgram closes the
// windows and saves the settings from the exit handler (registered once the
// main window is shown, after the platform's records exist, so that they
// outlive it).
bool ExitingNormally = false;
bool StartedQt = false;

void OnExit() {
  if (!ExitingNormally) CloseAtForcedEnd();
}

void WatchForcedEnd() {
  static bool watching = false;
  if (!watching) std::atexit(OnExit);
  watching = true;
}

int ArgumentCount = 1;
char ProgramName[] = "vardomex";
char* Arguments[] = {ProgramName, nullptr};

QWidget* WidgetOfWindow(HWND window) { return static_cast<QWidget*>(window->BackendData); }

// A close request (a signal) ends the windows Qt runs with loops of their
// own (the chooser's questions), so that the shared layer's loops can close
// theirs; the notice stays readable, so this is done once.
void EndOwnLoops(QSocketNotifier* notifier) {
  notifier->setEnabled(false);
  for (int i = 0; i < 8; ++i) {
    QWidget* modal = QApplication::activeModalWidget();
    QDialog* dialog = qobject_cast<QDialog*>(modal);
    if (dialog == nullptr) break;
    dialog->reject();
    if (QApplication::activeModalWidget() == modal) break;
  }
}

void NoDisplay(const char* reason) {
  std::fprintf(stderr, "vardomex: %s. Start it on a desktop, or set VARDOMEX_PLATFORM=headless for the scripted mode.\n",
               reason);
  std::fflush(stderr);
  _exit(1);
}

// Qt ends a program whose display it cannot open with abort(); the display
// going between our look and Qt's own ends it as a missing one does.
QtMessageHandler QtMessages = nullptr;

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg && !StartedQt) {
    std::fprintf(stderr, "vardomex: %s\n", message.toLocal8Bit().constData());
    NoDisplay("cannot open the display");
  }
  if (QtMessages != nullptr) QtMessages(type, context, message);
}

class QtBackend : public Backend {
 public:
  QtBackend() {
    const char* reason = "";
    if (!ChooseDisplay(reason)) NoDisplay(reason);
    QtMessages = qInstallMessageHandler(OnQtMessage);
    QApplication::setApplicationName(QStringLiteral("vardomex"));
    QApplication::setDesktopFileName(QStringLiteral("vardomex"));
    App = new QApplication(ArgumentCount, Arguments);
    StartedQt = true;
    App->setQuitOnLastWindowClosed(false);
    ApplyLook(*App);
    if (const IconTemplate* icon = InstalledResources().WindowIcon) App->setWindowIcon(IconPixmap(*icon));
    InstallInputGuard();
    InstallAccessibleRoles();
    ExitOnFirstDraw = std::getenv("VARDOMEX_EXIT_ON_FIRST_DRAW") != nullptr;
    // A close request (a signal) wakes the wait in Pump at once.
    if (CloseRequestDescriptor() >= 0) {
      QSocketNotifier* notifier = new QSocketNotifier(CloseRequestDescriptor(), QSocketNotifier::Read, App);
      QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] { EndOwnLoops(notifier); });
    }
  }

  const char* Name() const override { return "qt"; }

  // Windows closed meanwhile are deleted only by the outermost loop, where
  // no handler of theirs is on the stack.
  bool Pump() override {
    if (Depth == 0) DeleteClosedWindows();
    ++Depth;
    QCoreApplication::sendPostedEvents();
    ExitIfDrawn();
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    ExitIfDrawn();
    --Depth;
    return true;
  }

  void WindowCreated(HWND window) override {
    switch (window->Kind) {
      case WindowKind::Dialog: window->BackendData = MakeDialogWindow(window); break;
      case WindowKind::MessageBox: window->BackendData = MakeMessageBoxWindow(window); break;
      case WindowKind::Chooser: window->BackendData = MakeChooserWindow(window); break;
      case WindowKind::Control: break;
    }
  }

  void WindowShown(HWND window) override {
    if (window == MainWindowOf()) WatchForcedEnd();
    QWidget* shown = WidgetOfWindow(window);
    if (shown == nullptr) return;
    if (window->Kind == WindowKind::Dialog) {
      if (window == MainWindowOf() && !MainPlaced) {
        MainPlaced = true;
        PlaceGroupOnScreen(window);
      }
      ShowDialogWindow(window);
      UpdatePushButtons(window);
      return;
    }
    shown->show();
    shown->raise();
    shown->activateWindow();
  }

  void WindowMoved(HWND window) override {
    if (window->Kind == WindowKind::Dialog) PlaceDialogWindow(window);
  }

  // A closed modal window hands the keyboard back to its owner.
  void WindowClosed(HWND window) override {
    QWidget* closed = WidgetOfWindow(window);
    if (closed == nullptr) return;
    if (window->Kind == WindowKind::Dialog) {
      CloseDialogWindow(window);
    } else {
      closed->hide();
      closed->deleteLater();
      window->BackendData = nullptr;
    }
    if (window->Modal && window->Owner != nullptr && IsWindow(window->Owner) && window->Owner->BackendData != nullptr) {
      QWidget* owner = WidgetOfWindow(window->Owner);
      owner->raise();
      owner->activateWindow();
    }
  }

  void ControlChanged(HWND window) override {
    if (window->Kind == WindowKind::Control) UpdateControlWidget(window);
    else if (window->Kind == WindowKind::Dialog) UpdateDialogCaption(window);
  }

  void MenuChanged(HWND window) override { UpdateDialogMenu(window); }

  void FocusChanged(HWND window) override {
    if (window->Kind != WindowKind::Control) return;
    FocusControlWidget(window);
    UpdatePushButtons(window->Owner);
  }

  void CursorChanged(uint16_t id) override {
    if (id == IDC_WAIT && !Waiting) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (id != IDC_WAIT && Waiting) QGuiApplication::restoreOverrideCursor();
    Waiting = id == IDC_WAIT;
    QGuiApplication::sync();
  }

  // The clipboard is handed to the desktop's clipboard manager, where one
  // runs, as Qt ends: the windows go first, then Qt itself.
  void HelpRequested(const char*, const char* path, uint32_t topic) override {
    if (path != nullptr) ShowHelpTopic(path, topic);
  }

  void Exiting(int) override {
    ExitingNormally = true;
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
    DeleteClosedWindows();
    QCoreApplication::processEvents();
    delete App;
    App = nullptr;
  }

  void FontMetrics(const char*, int points, int& charWidth, int& charHeight) override {
    DialogUnitBase(points, charWidth, charHeight);
  }

  int TextWidth(HWND dialog, const char* text, int length) override {
    QFontMetrics fm(FontOf(dialog));
    return fm.horizontalAdvance(ToQt(std::string(text, static_cast<size_t>(length))));
  }

  FrameSizes Frame(const DialogTemplate& dialog) override {
    FrameSizes frame{0, 0, 0, 0};
    if ((dialog.Style & WS_CAPTION) == WS_CAPTION) frame = WindowManagerFrame();
    else if (dialog.Style & (WS_BORDER | WS_DLGFRAME | DS_MODALFRAME)) frame = FrameSizes{1, 1, 1, 1};
    if (dialog.MenuName != nullptr) frame.Top = static_cast<int16_t>(frame.Top + MenuBarHeight());
    return frame;
  }

  void ClipboardSet(const std::string& text) override {
    Clipboard = text;
    QGuiApplication::clipboard()->setText(ToQt(text));
  }

  std::string ClipboardGet() override { return FromQt(QGuiApplication::clipboard()->text()); }

 private:
  static void ExitIfDrawn() {
    if (!ExitOnFirstDraw || MainWindowOf() == nullptr || !MainWindowDrawn()) return;
    QGuiApplication::sync();
    std::_Exit(0);
  }

  QApplication* App = nullptr;
  int Depth = 0;
  bool Waiting = false;
  bool MainPlaced = false;
};

}  // namespace

std::unique_ptr<Backend> CreateQtBackend() { return std::make_unique<QtBackend>(); }
