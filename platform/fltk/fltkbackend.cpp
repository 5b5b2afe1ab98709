// SPDX-License-Identifier: MIT
// The FLTK backend: opens the display, runs FLTK's event loop inside Pump,
// and turns the shared layer's notices into FLTK windows.
#include "platform/fltk/fltkbackend.h"

#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>
#include <FL/fl_utf8.h>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int HandlerDepth = 0;
std::vector<Fl_Window*> ClosedWindows;
FrameSizes WmFrame{0, 0, 0, 0};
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

bool HasWindowManager(Display* display) {
  Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type;
  int format;
  unsigned long count, left;
  unsigned char* data = nullptr;
  bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                                  &count, &left, &data) == Success &&
               count == 1;
  if (data != nullptr) XFree(data);
  return found;
}

// True when the window manager answers _NET_REQUEST_FRAME_EXTENTS.
bool AnswersFrameRequests(Display* display) {
  Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
  Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  Atom type;
  int format;
  unsigned long count, left;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM, &type, &format,
                         &count, &left, &data) == Success &&
      data != nullptr && format == 32) {
    const Atom* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == request;
  }
  if (data != nullptr) XFree(data);
  return found;
}

bool ReadFrameExtents(Display* display, Window window, FrameSizes& frame) {
  Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  Atom type;
  int format;
  unsigned long count, left;
  unsigned char* data = nullptr;
  bool found = XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &left,
                                  &data) == Success &&
               count == 4 && format == 32;
  if (found) {
    const long* v = reinterpret_cast<const long*>(data);
    frame = FrameSizes{static_cast<int16_t>(v[0]), static_cast<int16_t>(v[2]), static_cast<int16_t>(v[1]),
                       static_cast<int16_t>(v[3])};
  }
  if (data != nullptr) XFree(data);
  return found;
}

// Asks the window manager which frame it would put around a fixed-size
// captioned window, before any window is shown, so that the outer rectangles
// the program computes match the screen. Waits at most 300 ms.
FrameSizes AskFrameExtents(Display* display) {
  FrameSizes frame{1, 20, 1, 1};  // a common title bar when the manager does not tell
  if (!AnswersFrameRequests(display)) return frame;
  Window root = DefaultRootWindow(display);
  Window probe = XCreateSimpleWindow(display, root, 0, 0, 100, 100, 0, 0, 0);
  XSizeHints hints{};
  hints.flags = PMinSize | PMaxSize;
  hints.min_width = hints.max_width = 100;
  hints.min_height = hints.max_height = 100;
  XSetWMNormalHints(display, probe, &hints);
  XSelectInput(display, probe, PropertyChangeMask);
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = probe;
  request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  request.xclient.format = 32;
  XSendEvent(display, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &request);
  XFlush(display);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  while (std::chrono::steady_clock::now() < deadline) {
    XEvent event;
    if (XCheckTypedWindowEvent(display, probe, PropertyNotify, &event)) {
      if (ReadFrameExtents(display, probe, frame)) break;
      continue;
    }
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, 10);
  }
  XDestroyWindow(display, probe);
  return frame;
}

Fl_RGB_Image* MakeProgramIcon() {
  const IconTemplate* icon = FindIconTemplate("PROGRAMICON");
  if (icon == nullptr) return nullptr;
  static std::vector<unsigned char> rgba = IconBytes(*icon);
  return new Fl_RGB_Image(rgba.data(), icon->Width, icon->Height, 4);
}

Fl_Window* WindowOf(HWND window) { return static_cast<Fl_Window*>(window->BackendData); }

class FltkBackend : public Backend {
 public:
  FltkBackend() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
      const char* name = std::getenv("DISPLAY");
      std::fprintf(stderr,
                   "vardomex: cannot open the X display \"%s\". Start it on a desktop, or set "
                   "VARDOMEX_PLATFORM=headless for the scripted mode.\n",
                   name != nullptr ? name : "");
      std::exit(1);
    }
    fl_open_display(display);
    if (HasWindowManager(display)) WmFrame = AskFrameExtents(display);
    Fl::scheme("none");
    Fl::background(192, 192, 192);
    Fl::visible_focus(1);
    Fl::dnd_text_ops(0);
    fl_message_hotspot(0);
    Fl_Window::default_xclass("vardomex");
    if (Fl_RGB_Image* icon = MakeProgramIcon()) Fl_Window::default_icon(icon);
    ExitOnFirstDraw = std::getenv("VARDOMEX_EXIT_ON_FIRST_DRAW") != nullptr;
  }

  const char* Name() const override { return "fltk"; }

  bool Pump() override {
    if (HandlerDepth == 0) DeleteClosedWindows();
    Fl::wait(1.0);
    if (HWND main = MainWindowOf()) {
      FollowUserMoves(main);
      if (ExitOnFirstDraw && MainWindowDrawn()) {
        XSync(fl_display, False);
        std::_Exit(0);
      }
    }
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
    Fl_Window* shown = WindowOf(window);
    if (shown == nullptr) return;
    if (window->Kind == WindowKind::Dialog) PlaceDialogWindow(window);
    RaiseWindow(shown);
    if (window->Kind == WindowKind::MessageBox && (window->Flags & MB_SYSTEMMODAL)) KeepAboveOthers(shown);
    if (window->Kind != WindowKind::Dialog) return;
    DecorateDialogWindow(window);
    if (window->Focus != nullptr) FocusControlWidget(window->Focus);
  }

  void WindowMoved(HWND window) override {
    if (window->Kind == WindowKind::Dialog && window->BackendData != nullptr) PlaceDialogWindow(window);
  }

  // A closed modal window hands the keyboard back to its owner, as the
  // original platform activates the owner again.
  void WindowClosed(HWND window) override {
    Fl_Window* closed = WindowOf(window);
    if (closed == nullptr) return;
    closed->hide();
    ClosedWindows.push_back(closed);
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
    XFlush(fl_display);
  }

  void HelpRequested(const char*, const char* path, uint32_t topic) override {
    if (path != nullptr) ShowHelpTopic(path, topic);
  }

  void Exiting(int) override {
    while (Fl::first_window() != nullptr) Fl::first_window()->hide();
    Fl::flush();
  }

  void FontMetrics(const char*, int points, int& charWidth, int& charHeight) override {
    fl_font(DialogFace, PixelSizeOfPoints(points));
    // The average width of the alphabet, rounded as the original dialog
    // manager rounds its base unit.
    double letters = fl_width("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    charWidth = static_cast<int>((letters / 26.0 + 1.0) / 2.0);
    charHeight = fl_height();
  }

  int TextWidth(HWND dialog, const char* text, int length) override {
    fl_font(DialogFace, FontSizeOf(dialog));
    std::string shown = DisplayText(std::string(text, static_cast<size_t>(length)));
    return static_cast<int>(fl_width(shown.c_str(), static_cast<int>(shown.size())) + 0.999);
  }

  FrameSizes Frame(const DialogTemplate& dialog) override {
    FrameSizes frame{0, 0, 0, 0};
    if ((dialog.Style & WS_CAPTION) == WS_CAPTION) frame = WmFrame;
    else if (dialog.Style & (WS_BORDER | WS_DLGFRAME | DS_MODALFRAME)) frame = FrameSizes{1, 1, 1, 1};
    if (dialog.MenuName != nullptr)
      frame.Top = static_cast<int16_t>(frame.Top + MenuBarHeight(PixelSizeOfPoints(dialog.PointSize)));
    return frame;
  }

  void ClipboardSet(const std::string& text) override {
    Clipboard = text;
    Fl::copy(text.data(), static_cast<int>(text.size()), 1);
  }

  // FLTK hands the clipboard over as an event; wait for it a short while.
  // The receiver outlives the wait, since a late answer still goes to it.
  std::string ClipboardGet() override {
    if (Fl::first_window() == nullptr) return Clipboard;
    Atom clipboard = XInternAtom(fl_display, "CLIPBOARD", False);
    if (XGetSelectionOwner(fl_display, clipboard) == None) return std::string();
    static ClipboardReceiver* receiver = new ClipboardReceiver;
    receiver->Received = false;
    receiver->Text.clear();
    Fl::paste(*receiver, 1);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!receiver->Received && std::chrono::steady_clock::now() < deadline) Fl::wait(0.05);
    return receiver->Received ? receiver->Text : std::string();
  }

 private:
  static void DeleteClosedWindows() {
    for (Fl_Window* window : ClosedWindows) delete window;
    ClosedWindows.clear();
  }
};

}  // namespace

HandlerScope::HandlerScope() { ++HandlerDepth; }
HandlerScope::~HandlerScope() { --HandlerDepth; }

int PixelSizeOfPoints(int points) { return (points * 96 + 36) / 72; }

Fl_Fontsize FontSizeOf(HWND dialog) {
  if (dialog != nullptr && dialog->Kind == WindowKind::Control) dialog = dialog->Owner;
  int points = dialog != nullptr && dialog->Template != nullptr ? dialog->Template->PointSize : 8;
  return PixelSizeOfPoints(points);
}

Fl_Color HighlightColour() { return fl_rgb_color(0, 0, 128); }
Fl_Color WindowColour() { return FL_WHITE; }

FrameSizes WindowManagerFrame() { return WmFrame; }

std::vector<unsigned char> IconBytes(const IconTemplate& icon) {
  std::vector<unsigned char> rgba(static_cast<size_t>(icon.Width) * icon.Height * 4);
  for (int i = 0; i < icon.Width * icon.Height; ++i) {
    uint32_t p = icon.Pixels[i];
    rgba[i * 4 + 0] = static_cast<unsigned char>(p >> 16);
    rgba[i * 4 + 1] = static_cast<unsigned char>(p >> 8);
    rgba[i * 4 + 2] = static_cast<unsigned char>(p);
    rgba[i * 4 + 3] = static_cast<unsigned char>(p >> 24);
  }
  return rgba;
}

std::string DisplayText(const std::string& text) {
  if (fl_utf8test(text.c_str(), static_cast<unsigned>(text.size())) != 0) return text;
  std::string out(text.size() * 2 + 1, '\0');
  unsigned n = fl_utf8froma(&out[0], static_cast<unsigned>(out.size()), text.c_str(), static_cast<unsigned>(text.size()));
  out.resize(n);
  return out;
}

void RaiseWindow(Fl_Window* window) {
  window->show();
  Fl::flush();
}

void SendToWindowManager(Fl_Window* window, const char* message, long first, long second) {
  if (!window->shown()) return;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = fl_xid(window);
  event.xclient.message_type = XInternAtom(fl_display, message, False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = first;
  event.xclient.data.l[1] = second;
  event.xclient.data.l[3] = 1;  // from a normal program
  XSendEvent(fl_display, RootWindow(fl_display, fl_screen), False, SubstructureNotifyMask | SubstructureRedirectMask,
             &event);
  XFlush(fl_display);
}

void ActivateWindow(Fl_Window* window) { SendToWindowManager(window, "_NET_ACTIVE_WINDOW", 1, CurrentTime); }

Backend* CreateFltkBackend() { return new FltkBackend(); }
