// SPDX-License-Identifier: MIT
// The FLTK backend: opens the display, runs FLTK's event loop inside Pump,
// and turns the shared layer's notices into FLTK windows.
#include "platform/fltk/fltkbackend.h"

#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fltk/chooser.h"
#include "platform/fltk/controls.h"
#include "platform/fltk/dialogs.h"
#include "platform/fltk/handlers.h"
#include "platform/fltk/helpwindow.h"
#include "platform/fltk/look.h"
#include "platform/fltk/messagebox.h"
#include "platform/fltk/scale.h"
#include "platform/fltk/windowmanager.h"

namespace {

// Set by VARDOMEX_EXIT_ON_FIRST_DRAW: the process ends as soon as the main
// window has been drawn and the drawing has reached the X server, so that
// the start-up benchmark can time whole processes.
bool ExitOnFirstDraw = false;

// A widget that only receives the clipboard's text for ClipboardGet.
class ClipboardReceiver : public Fl_Widget {
 public:
  ClipboardReceiver() : Fl_Widget(0, 0, 0, 0) {}
  void draw() override {}
  int handle(int event) override {
    if (event != FL_PASTE) return 0;
    Text.assign(Fl::event_text(), Fl::event_length());
    Received = true;
    return 1;
  }
  std::string Text;
  bool Received = false;
};

// The program's window icon, for every window made from now on; set once,
// before the first window is shown. The window holds it at every size of
// the desktop's icon themes that the package ships, so that a task bar or a
// window switcher picks the one it draws at without scaling it itself.
void SetWindowIcon() {
  static bool done = false;
  const IconTemplate* icon = InstalledResources().WindowIcon;
  if (done || icon == nullptr) return;
  done = true;
  static const int Sizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
  std::vector<Fl_RGB_Image*> images;
  for (int size : Sizes) images.push_back(IconAtSize(*icon, size));
  Fl_Window::default_icons(const_cast<const Fl_RGB_Image**>(images.data()), static_cast<int>(images.size()));
  for (Fl_RGB_Image* image : images) delete image;  // FLTK keeps copies
}

Fl_Window* WindowOf(HWND window) { return static_cast<Fl_Window*>(window->BackendData); }

// FLTK reads its options, on their first use, from preference files and
// writes the files back: ~/.fltk/fltk.org/fltk.prefs, and as root
// /etc/fltk/fltk.org/fltk.prefs, folders nobody asked for. The program sets
// the options itself instead and marks them read, so no such file is read
// or written. The flag is private to FLTK; an explicit instantiation may
// name it (access is not checked there), which hands out its address.
unsigned char* FltkOptionsRead = nullptr;
template <unsigned char* Flag>
struct FlagOf {
  FlagOf() { FltkOptionsRead = Flag; }
  static FlagOf Taken;
};
template <unsigned char* Flag>
FlagOf<Flag> FlagOf<Flag>::Taken;
template struct FlagOf<&Fl::options_read_>;

void SetFltkOptions() {
  if (FltkOptionsRead != nullptr) *FltkOptionsRead = 1;
  Fl::option(Fl::OPTION_ARROW_FOCUS, false);
  Fl::option(Fl::OPTION_VISIBLE_FOCUS, true);
  Fl::option(Fl::OPTION_DND_TEXT, false);
  Fl::option(Fl::OPTION_SHOW_TOOLTIPS, true);
  Fl::option(Fl::OPTION_FNFC_USES_GTK, false);
}

// The owner's window, once it is on the screen; nullptr for none.
Fl_Window* ShownOwnerOf(HWND window) {
  HWND owner = window->Owner;
  if (owner == nullptr || !owner->Alive || owner->BackendData == nullptr || owner->Kind == WindowKind::Control)
    return nullptr;
  Fl_Window* shown = WindowOf(owner);
  return shown->shown() ? shown : nullptr;
}

bool OwnerNotShownYet(HWND window) {
  return window->Owner != nullptr && window->Owner->Alive && window->Owner->Kind != WindowKind::Control &&
         ShownOwnerOf(window) == nullptr;
}

class FltkBackend : public Backend {
 public:
  FltkBackend() {
    if (!OpenDisplay()) {
      const char* name = std::getenv("DISPLAY");
      std::fprintf(stderr,
                   "vardomex: cannot open the X display \"%s\". Start it on a desktop, or set "
                   "VARDOMEX_PLATFORM=headless for the scripted mode.\n",
                   name != nullptr ? name : "");
      std::exit(1);
    }
    SetFltkOptions();
    Fl::scheme("none");
    ScaleBoxes();
    Fl::background(192, 192, 192);
    fl_message_hotspot(0);
    WatchFocus([](Fl_Window* window) {
      FocusGiven(window);
      RefreshChooser(window);
    });
    Fl_Window::default_xclass("vardomex");
    ExitOnFirstDraw = std::getenv("VARDOMEX_EXIT_ON_FIRST_DRAW") != nullptr;
    // A close request (a signal) wakes the wait in Pump at once.
    if (CloseRequestDescriptor() >= 0) Fl::add_fd(CloseRequestDescriptor(), FL_READ, [](int, void*) {}, nullptr);
  }

  const char* Name() const override { return "fltk"; }

  // Draws what is pending and looks whether the first frame is drawn before
  // it waits: Fl::wait draws first and then sleeps until the next event, so
  // a frame drawn there would be seen only a wait later.
  bool Pump() override {
    DeleteClosedWindows();
    Fl::flush();
    ExitIfDrawn();
    Fl::wait(1.0);
    if (HWND main = MainWindowOf()) FollowUserMoves(main);
    ExitIfDrawn();
    return true;
  }

  void WindowCreated(HWND window) override {
    SetWindowIcon();
    switch (window->Kind) {
      case WindowKind::Dialog: window->BackendData = MakeDialogWindow(window); break;
      case WindowKind::MessageBox: window->BackendData = MakeMessageBoxWindow(window); break;
      case WindowKind::Chooser: window->BackendData = MakeChooserWindow(window); break;
      case WindowKind::Control: break;
    }
  }

  // A window whose owner is not on the screen yet (the Info window made
  // while the main window initialises) waits for it, so that it can be
  // tied to it.
  void WindowShown(HWND window) override {
    Fl_Window* shown = WindowOf(window);
    if (shown == nullptr) return;
    if (OwnerNotShownYet(window)) {
      Waiting.push_back(window);
      return;
    }
    if (window == MainWindowOf() && !MainPlaced) {
      MainPlaced = true;
      std::vector<HWND> group;
      for (HWND waiting : Waiting)
        if (waiting->Owner == window) group.push_back(waiting);
      PlaceGroupOnScreen(window, group);
    }
    if (window->Kind == WindowKind::Dialog) PlaceDialogWindow(window);
    RaiseWindow(shown);
    if (Fl_Window* owner = ShownOwnerOf(window)) TieToOwner(shown, owner, window->Modal);
    if (window->Kind == WindowKind::MessageBox && (window->Flags & MB_SYSTEMMODAL)) KeepAboveOthers(shown);
    if (window->Kind != WindowKind::Dialog) return;
    DecorateDialogWindow(window);
    if (window->Focus != nullptr) FocusControlWidget(window->Focus);
    ShowWaitingFor(window);
  }

  void WindowMoved(HWND window) override {
    if (window->Kind == WindowKind::Dialog && window->BackendData != nullptr) PlaceDialogWindow(window);
  }

  // A closed modal window hands the keyboard back to its owner, as the
  // original platform activates the owner again.
  void WindowClosed(HWND window) override {
    Waiting.erase(std::remove(Waiting.begin(), Waiting.end(), window), Waiting.end());
    Fl_Window* closed = WindowOf(window);
    if (closed == nullptr) return;
    closed->hide();
    DeleteWhenIdle(closed);
    window->BackendData = nullptr;
    for (HWND control : window->Controls) control->BackendData = nullptr;
    if (window->Modal && window->Owner != nullptr && window->Owner->Alive && window->Owner->BackendData != nullptr)
      ActivateWindow(WindowOf(window->Owner));
  }

  void ControlChanged(HWND window) override {
    if (window->Kind == WindowKind::Control) {
      UpdateControlWidget(window);
    } else if (window->Kind == WindowKind::Dialog && window->BackendData != nullptr) {
      WindowOf(window)->copy_label(DisplayText(window->Text).c_str());
    }
  }

  void MenuChanged(HWND window) override { UpdateDialogMenu(window); }

  void FocusChanged(HWND window) override {
    if (window->Kind == WindowKind::Control) FocusControlWidget(window);
  }

  void CursorChanged(uint16_t id) override {
    Fl_Cursor shape = id == IDC_WAIT ? FL_CURSOR_WAIT : FL_CURSOR_DEFAULT;
    for (Fl_Window* w = Fl::first_window(); w != nullptr; w = Fl::next_window(w)) w->cursor(shape);
    Fl::flush();
    FlushDisplay();
  }

  void HelpRequested(const char*, const char* path, uint32_t topic) override {
    if (path != nullptr) ShowHelpTopic(path, topic);
  }

  void Exiting(int) override {
    while (Fl::first_window() != nullptr) Fl::first_window()->hide();
    Fl::flush();
    HandClipboardOver();
  }

  void FontMetrics(const char*, int points, int& charWidth, int& charHeight) override {
    // Measured at 96 dpi and then scaled, so that every layout grows by the
    // scale exactly (a font's widths do not grow quite in step with its
    // size, so text keeps room to spare).
    fl_font(DialogFace, Pixels{1.0}.Points(points));
    // The average width of the alphabet, rounded as the original dialog
    // manager rounds its base unit.
    double letters = fl_width("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    Pixels px = UiPixels();
    charWidth = px.Round(static_cast<int>((letters / 26.0 + 1.0) / 2.0));
    charHeight = px.Round(fl_height());
  }

  int TextWidth(HWND dialog, const char* text, int length) override {
    fl_font(DialogFace, FontSizeOf(dialog));
    std::string shown = DisplayText(std::string(text, static_cast<size_t>(length)));
    // Xft measures in 16 bits, so a text wider than 32,767 pixels would come
    // back wrapped: pieces of at most 256 bytes, cut where characters start,
    // are measured apart.
    double width = 0;
    for (size_t at = 0; at < shown.size();) {
      size_t end = std::min(shown.size(), at + 256);
      while (end < shown.size() && end > at + 1 && (static_cast<unsigned char>(shown[end]) & 0xC0) == 0x80) --end;
      width += fl_width(shown.data() + at, static_cast<int>(end - at));
      at = end;
    }
    return static_cast<int>(width + 0.999);
  }

  FrameSizes Frame(const DialogTemplate& dialog) override {
    FrameSizes frame{0, 0, 0, 0};
    if ((dialog.Style & WS_CAPTION) == WS_CAPTION) frame = WindowManagerFrame();
    else if (dialog.Style & (WS_BORDER | WS_DLGFRAME | DS_MODALFRAME)) {
      int16_t line = static_cast<int16_t>(Look().Line);
      frame = FrameSizes{line, line, line, line};
    }
    if (dialog.MenuName != nullptr)
      frame.Top = static_cast<int16_t>(frame.Top + MenuBarHeight(PixelSizeOfPoints(dialog.PointSize)));
    return frame;
  }

  void ClipboardSet(const std::string& text) override {
    Clipboard = text;
    Fl::copy(text.data(), static_cast<int>(text.size()), 1);
    NoteClipboardTaken();
  }

  // FLTK hands the clipboard over as an event; wait for it a short while.
  // The receiver outlives the wait, since a late answer still goes to it.
  std::string ClipboardGet() override {
    if (Fl::first_window() == nullptr) return Clipboard;
    if (!ClipboardHasOwner()) return std::string();
    static ClipboardReceiver* receiver = new ClipboardReceiver;
    receiver->Received = false;
    receiver->Text.clear();
    Fl::paste(*receiver, 1);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!receiver->Received && std::chrono::steady_clock::now() < deadline) Fl::wait(0.05);
    return receiver->Received ? receiver->Text : std::string();
  }

 private:
  // The windows that waited for owner, shown now; the owner keeps the
  // keyboard, as it had it before they were shown.
  void ShowWaitingFor(HWND owner) {
    std::vector<HWND> now;
    for (HWND waiting : Waiting)
      if (waiting->Owner == owner) now.push_back(waiting);
    if (now.empty()) return;
    for (HWND waiting : now) {
      Waiting.erase(std::remove(Waiting.begin(), Waiting.end(), waiting), Waiting.end());
      if (waiting->Alive && waiting->BackendData != nullptr) WindowShown(waiting);
    }
    if (owner->Focus != nullptr) FocusControlWidget(owner->Focus);
    ActivateWindow(WindowOf(owner));
  }

  std::vector<HWND> Waiting;
  bool MainPlaced = false;

  // Once the main window is on the screen: the desktop's launcher hears
  // that the start is over; a benchmark run ends.
  static void ExitIfDrawn() {
    if (MainWindowOf() == nullptr || !MainWindowDrawn()) return;
    static bool announced = false;
    if (!announced) {
      announced = true;
      AnnounceStartupEnd(WindowOf(MainWindowOf()));
    }
    if (!ExitOnFirstDraw) return;
    SyncDisplay();
    std::_Exit(0);
  }
};

}  // namespace

std::unique_ptr<Backend> CreateFltkBackend() { return std::make_unique<FltkBackend>(); }
