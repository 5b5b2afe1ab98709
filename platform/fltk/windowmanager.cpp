// SPDX-License-Identifier: MIT
// X11 calls: the display, the window manager's frame and its hints.
#include "platform/fltk/windowmanager.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fltk/scale.h"

namespace {

// Left, top, right and bottom, in that order. OpenDisplay sets it once; it stays all zero when no
// window manager is found.
FrameSizes WmFrame{0, 0, 0, 0};

// The whole mask is compared, because a style with only some of its bits, such as a plain border,
// has no caption.
bool IsCaptioned(HWND dialog) { return (dialog->Style & WS_CAPTION) == WS_CAPTION; }

bool HasWindowManager(Display* display) {
  // With True the atom is only looked up, not created; None means that no client of this server
  // has used the name, so no manager can have set the property.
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
  // The length counts 32-bit units, so up to 4096 atoms are read.
  if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM, &type, &format,
                         &count, &left, &data) == Success &&
      data != nullptr && format == 32) {
    // Xlib hands out format 32 data as an array of longs, even where a long has 64 bits, so
    // stepping by Atom is right and stepping by a 32-bit type would not be.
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
  // The property must hold exactly four values. On anything else frame is left as it was, which
  // lets AskFrameExtents keep its default.
  bool found = XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &left,
                                  &data) == Success &&
               count == 4 && format == 32;
  if (found) {
    const long* v = reinterpret_cast<const long*>(data);
    // The property's order is left, right, top, bottom, so the middle two change places: 1, 1, 20,
    // 1 becomes {1, 20, 1, 1}.
    frame = FrameSizes{static_cast<int16_t>(v[0]), static_cast<int16_t>(v[2]), static_cast<int16_t>(v[1]),
                       static_cast<int16_t>(v[3])};
  }
  if (data != nullptr) XFree(data);
  return found;
}

// Asks the window manager which frame it would put around a fixed-size
// captioned window, before any window is shown, so that the outer rectangles
// the program computes match the screen. Waits at most a second (a busy
// desktop may take a while; the answer comes at once otherwise).
FrameSizes AskFrameExtents(Display* display) {
  FrameSizes frame{1, 20, 1, 1};  // a common title bar when the manager does not tell
  if (!AnswersFrameRequests(display)) return frame;
  Window root = DefaultRootWindow(display);
  // The probe is never mapped, so nothing appears on the screen; it only gives the manager a
  // window to put its answer on.
  Window probe = XCreateSimpleWindow(display, root, 0, 0, 100, 100, 0, 0, 0);
  XSizeHints hints{};
  hints.flags = PMinSize | PMaxSize;
  // Equal minimum and maximum sizes mark the window as fixed in size, for which a manager may
  // choose another frame.
  hints.min_width = hints.max_width = 100;
  hints.min_height = hints.max_height = 100;
  XSetWMNormalHints(display, probe, &hints);
  // Selected before the request goes out, so that the answer's PropertyNotify cannot be missed.
  XSelectInput(display, probe, PropertyChangeMask);
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = probe;
  request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  request.xclient.format = 32;
  // Sent to the root with the substructure masks, which is how a client message reaches the window
  // manager.
  XSendEvent(display, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &request);
  XFlush(display);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
  while (std::chrono::steady_clock::now() < deadline) {
    XEvent event;
    // Takes only the probe's own property events and leaves all others in the queue.
    if (XCheckTypedWindowEvent(display, probe, PropertyNotify, &event)) {
      if (ReadFrameExtents(display, probe, frame)) break;
      // Some other property changed, or the extents are not readable yet; the next event is looked
      // for at once, still within the deadline.
      continue;
    }
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    // Sleeps until the connection has data, at most 10 ms, so the loop neither spins nor overruns
    // the deadline by much.
    poll(&fd, 1, 10);
  }
  XDestroyWindow(display, probe);
  return frame;
}

// A client message about the shown window to the window manager, data
// words first and second (the fourth word says: from a normal program).
void SendToWindowManager(Fl_Window* window, const char* message, long first, long second) {
  // Only a shown window has an X id to name in the message; for others the request is dropped.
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

// The X connection went away (the server ended, the session logged out):
// the backend is withdrawn and the program closes as at the end of input.
// Xlib calls the first handler, then the exit handler, which by returning
// lets the call that met the loss come back instead of ending the process;
// later calls on the dead connection fail quietly.
bool DisplayGone = false;

int OnDisplayLost(Display*) {
  // The handler can be called again by later calls on the dead connection. The flag is set before
  // WithdrawBackend runs, so that X calls made from there do not withdraw the backend a second
  // time.
  if (!DisplayGone) {
    DisplayGone = true;
    WithdrawBackend();
  }
  return 0;
}
void KeepRunningAfterDisplayLost(Display*, void*) {}

}  // namespace

// Opens the connection itself, sets the loss handlers on it and then gives it to FLTK, so both
// share one connection. The scale and the frame are settled here, before any window is made.
// False, with nothing changed, when there is no display.
bool OpenDisplay() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XSetIOErrorHandler(OnDisplayLost);
  XSetIOErrorExitHandler(display, KeepRunningAfterDisplayLost, nullptr);
  fl_open_display(display);
  std::string dpi = XftDpiResource(XResourceManagerString(display));
  SetUiScale(DesktopScale(std::getenv("VARDOMEX_SCALE"), dpi.empty() ? nullptr : dpi.c_str(), std::getenv("GDK_SCALE")));
  if (HasWindowManager(display)) WmFrame = AskFrameExtents(display);
  return true;
}

std::string XftDpiResource(const char* resources) {
  if (resources == nullptr) return std::string();
  // Xrm has to be initialised before its other functions are used.
  XrmInitialize();
  XrmDatabase database = XrmGetStringDatabase(resources);
  if (database == nullptr) return std::string();
  char* type = nullptr;
  XrmValue value{};
  std::string dpi;
  // The value points into the database, so it is copied before the database is destroyed. Its size
  // counts the terminating zero: "96" has size 3, and two characters are taken.
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr)
    dpi.assign(value.addr, value.size > 0 ? value.size - 1 : 0);
  XrmDestroyDatabase(database);
  return dpi;
}

FrameSizes WindowManagerFrame() { return WmFrame; }

// Where the client area starts relative to the place the window is given. Without a caption it
// lies inside the whole frame the record states; with a caption and a menu, only the part of
// FrameTop beyond the manager's own top counts, so 40 against 20 gives y = 20. A captioned dialog
// without a menu has no offset.
void ClientOffset(HWND dialog, int& x, int& y) {
  x = 0;
  y = 0;
  if (!IsCaptioned(dialog)) {
    x = dialog->FrameLeft;
    y = dialog->FrameTop;
  } else if (dialog->Menu != nullptr) {
    y = dialog->FrameTop - WmFrame.Top;
  }
}

void RaiseWindow(Fl_Window* window) {
  window->show();
  // Sends the window out and draws it now instead of at the next turn of the event loop.
  Fl::flush();
}

// The first word, 1, says that a normal application asks; the second is the time of the request.
void ActivateWindow(Fl_Window* window) { SendToWindowManager(window, "_NET_ACTIVE_WINDOW", 1, CurrentTime); }

// Both windows must be shown already, since the hint needs their X ids; otherwise nothing happens.
// The modal state of a shown window is the manager's to change, so it is asked for by message and
// not written as a property.
void TieToOwner(Fl_Window* window, Fl_Window* owner, bool modal) {
  if (!window->shown() || !owner->shown()) return;
  XSetTransientForHint(fl_display, fl_xid(window), fl_xid(owner));
  if (modal) {
    long state = static_cast<long>(XInternAtom(fl_display, "_NET_WM_STATE_MODAL", False));
    SendToWindowManager(window, "_NET_WM_STATE", 1 /* add */, state);
  }
  XFlush(fl_display);
}

namespace {

void (*FocusWatcher)(Fl_Window*) = nullptr;

int NoteFocusIn(void* event, void*) {
  const XEvent* x = static_cast<const XEvent*>(event);
  // Focus events from a keyboard grab starting or ending do not mean that the user went to another
  // window.
  if (x->type != FocusIn || x->xfocus.mode == NotifyGrab || x->xfocus.mode == NotifyUngrab) return 0;
  // These details tell of focus that merely follows the pointer, or that comes back from a child
  // of the same window.
  if (x->xfocus.detail == NotifyPointer || x->xfocus.detail == NotifyInferior) return 0;
  // fl_find gives nullptr for a window that is not FLTK's. FocusWatcher needs no test, as
  // WatchFocus installs this handler and sets the watcher together; its argument must therefore
  // not be null.
  if (Fl_Window* window = fl_find(x->xfocus.window)) FocusWatcher(window);
  return 0;  // FLTK handles the event as well
}

}  // namespace

void WatchFocus(void (*gotFocus)(Fl_Window*)) {
  // The handler is added on the first call only; a later call just replaces the watcher, so one
  // focus change is never reported twice.
  if (FocusWatcher == nullptr) Fl::add_system_handler(NoteFocusIn, nullptr);
  FocusWatcher = gotFocus;
}

namespace {

// Up to count longs of a 32-bit property; how many there were.
unsigned long ReadLongs(Window window, const char* name, Atom kind, long* out, unsigned long count) {
  Atom property = XInternAtom(fl_display, name, True);
  if (property == None) return 0;
  Atom type;
  int format;
  unsigned long got = 0, left;
  unsigned char* data = nullptr;
  // A property of another type than kind comes back with no items, and so counts as absent.
  if (XGetWindowProperty(fl_display, window, property, 0, static_cast<long>(count), False, kind, &type, &format, &got,
                         &left, &data) != Success || data == nullptr || format != 32)
    got = 0;
  // Only the values that were there are written, so a caller's initial values stand for the rest.
  for (unsigned long i = 0; i < got; ++i) out[i] = reinterpret_cast<const long*>(data)[i];
  if (data != nullptr) XFree(data);
  return got;
}

bool IsOurClass(Window window) {
  XClassHint hint{};
  if (!XGetClassHint(fl_display, window, &hint)) return false;
  // The instance name of WM_CLASS is what marks a copy of the program. Both strings of the hint
  // belong to the caller and are freed whatever the result.
  bool ours = hint.res_name != nullptr && std::strcmp(hint.res_name, "vardomex") == 0;
  if (hint.res_name != nullptr) XFree(hint.res_name);
  if (hint.res_class != nullptr) XFree(hint.res_class);
  return ours;
}

// The windows the window manager manages, or the root's children without one.
std::vector<Window> TopLevelWindows() {
  std::vector<Window> windows;
  Window root = DefaultRootWindow(fl_display);
  Atom list = XInternAtom(fl_display, "_NET_CLIENT_LIST", True);
  Atom type;
  int format;
  unsigned long count = 0, left;
  unsigned char* data = nullptr;
  if (list != None && XGetWindowProperty(fl_display, root, list, 0, 65536, False, XA_WINDOW, &type, &format, &count,
                                         &left, &data) == Success && data != nullptr && format == 32) {
    const Window* ids = reinterpret_cast<const Window*>(data);
    windows.assign(ids, ids + count);
  }
  if (data != nullptr) XFree(data);
  // An empty list is treated like a missing one and falls through to the root's children.
  if (!windows.empty()) return windows;
  Window parent, *children = nullptr;
  unsigned int n = 0;
  if (XQueryTree(fl_display, root, &root, &parent, &children, &n) && children != nullptr) windows.assign(children, children + n);
  if (children != nullptr) XFree(children);
  return windows;
}

}  // namespace

bool DesktopWorkArea(int& x, int& y, int& w, int& h) {
  Window root = DefaultRootWindow(fl_display);
  // Room for 64 desktops of four values each. The current desktop stays 0 when the manager does
  // not state it.
  long desktop = 0, area[4 * 64];
  ReadLongs(root, "_NET_CURRENT_DESKTOP", XA_CARDINAL, &desktop, 1);
  unsigned long count = ReadLongs(root, "_NET_WORKAREA", XA_CARDINAL, area, 4 * 64);
  // Some managers give one area for all desktops. Desktop 2 needs 2 * 4 + 4 = 12 values; with only
  // 4 there, the first area is used.
  if (desktop < 0 || static_cast<unsigned long>(desktop) * 4 + 4 > count) desktop = 0;
  if (count < 4) return false;
  const long* box = area + desktop * 4;
  x = static_cast<int>(box[0]);
  y = static_cast<int>(box[1]);
  w = static_cast<int>(box[2]);
  h = static_cast<int>(box[3]);
  return w > 0 && h > 0;
}

// Tells whether another running copy has a visible window whose outer top left corner, frame
// included, is exactly at x, y.
bool OtherCopyAt(int x, int y) {
  Window root = DefaultRootWindow(fl_display);
  for (Window window : TopLevelWindows()) {
    // Windows that FLTK knows are this process's own and do not count.
    if (fl_find(window) != nullptr || !IsOurClass(window)) continue;
    XWindowAttributes attributes;
    // Hidden or minimised windows do not occupy the place.
    if (!XGetWindowAttributes(fl_display, window, &attributes) || attributes.map_state != IsViewable) continue;
    int wx = 0, wy = 0;
    Window child;
    // A window's own coordinates are relative to its parent, often the manager's frame, so its
    // origin is translated to the root's.
    XTranslateCoordinates(fl_display, window, root, 0, 0, &wx, &wy, &child);
    long extents[4] = {0, 0, 0, 0};  // left, right, top, bottom
    ReadLongs(window, "_NET_FRAME_EXTENTS", XA_CARDINAL, extents, 4);
    // With the client at 101, 120 and extents 1, 1, 20, 1 the outer corner is 100, 100. A window
    // without the property counts as frameless.
    if (wx - extents[0] == x && wy - extents[2] == y) return true;
  }
  return false;
}

// Tells the launcher that started the program that its window is up, which ends the startup
// feedback. Nothing is sent without a startup id or a shown window.
void AnnounceStartupEnd(Fl_Window* shown) {
  const char* id = std::getenv("DESKTOP_STARTUP_ID");
  if (id == nullptr || *id == '\0' || shown == nullptr || !shown->shown()) return;
  // The value quoted, with '"' and '\\' escaped; the message ends in its
  // terminating zero.
  std::string message = "remove: ID=\"";
  for (const char* c = id; *c != '\0'; ++c) {
    if (*c == '"' || *c == '\\') message += '\\';
    message += *c;
  }
  message += '"';
  // The string counts this zero in its size, so the loop below sends it too.
  message += '\0';
  Atom begin = XInternAtom(fl_display, "_NET_STARTUP_INFO_BEGIN", False);
  Atom more = XInternAtom(fl_display, "_NET_STARTUP_INFO", False);
  Window root = DefaultRootWindow(fl_display);
  // A client message carries 20 bytes, so 45 bytes take three, the first with the begin type. The
  // last one's unused bytes are zero, as the event is cleared.
  for (size_t at = 0; at < message.size(); at += 20) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = fl_xid(shown);
    event.xclient.message_type = at == 0 ? begin : more;
    event.xclient.format = 8;
    message.copy(event.xclient.data.b, 20, at);
    XSendEvent(fl_display, root, False, PropertyChangeMask, &event);
  }
  XFlush(fl_display);
  // Keeps programs started from here from inheriting the id, and makes a second call return early.
  unsetenv("DESKTOP_STARTUP_ID");
}

void KeepAboveOthers(Fl_Window* window) {
  long above = static_cast<long>(XInternAtom(fl_display, "_NET_WM_STATE_ABOVE", False));
  SendToWindowManager(window, "_NET_WM_STATE", 1 /* add */, above);
}

// Replaces the Motif hints, which must be done on a shown window. The functions and decorations
// list what is allowed, so resizing and maximising, not being named, are left out.
void SetTitleButtons(Fl_Window* window, bool minimize) {
  if (!window->shown()) return;
  enum : long { Functions = 1, Decorations = 2, Move = 4, Minimize = 8, Close = 32 };
  enum : long { Border = 2, Title = 8, Menu = 16, MinimizeButton = 32 };
  // The flags that say which fields count, then functions, decorations, input mode and status.
  // Format 32 data is passed as longs.
  long hints[5] = {Functions | Decorations, Move | Close, Border | Title | Menu, 0, 0};
  if (minimize) {
    hints[1] |= Minimize;
    hints[2] |= MinimizeButton;
  }
  Atom motif = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(fl_display, fl_xid(window), motif, motif, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(hints), 5);
}

bool ClipboardHasOwner() {
  Atom clipboard = XInternAtom(fl_display, "CLIPBOARD", False);
  return XGetSelectionOwner(fl_display, clipboard) != None;
}

namespace {

// The window through which FLTK owns the clipboard since the program last
// copied; None before.
Window ClipboardWindow = None;
// Set by NoteHandOverAnswer while HandClipboardOver waits for it.
bool HandOverAnswered = false;

int NoteHandOverAnswer(void* event, void*) {
  const XEvent* x = static_cast<const XEvent*>(event);
  // A refusal comes as a SelectionNotify as well, so it also ends the wait.
  if (x->type == SelectionNotify && x->xselection.selection == XInternAtom(fl_display, "CLIPBOARD_MANAGER", False))
    HandOverAnswered = true;
  return 0;
}

}  // namespace

// To be called right after the program copies, while it still owns the clipboard; later the owner
// could be another program's window.
void NoteClipboardTaken() {
  ClipboardWindow = XGetSelectionOwner(fl_display, XInternAtom(fl_display, "CLIPBOARD", False));
}

// Asks the clipboard manager to take over the copied data, so that it outlives the program. This
// has to run while the connection and the owning window still exist.
void HandClipboardOver() {
  if (DisplayGone) return;  // nothing to hand over on a dead connection
  Atom clipboard = XInternAtom(fl_display, "CLIPBOARD", False);
  Atom manager = XInternAtom(fl_display, "CLIPBOARD_MANAGER", False);
  // If another program has copied since, the clipboard is no longer this program's to hand over.
  if (ClipboardWindow == None || XGetSelectionOwner(fl_display, clipboard) != ClipboardWindow) return;
  // Without a manager no one would take the data, so the wait below is spared.
  if (XGetSelectionOwner(fl_display, manager) == None) return;
  HandOverAnswered = false;
  Fl::add_system_handler(NoteHandOverAnswer, nullptr);
  XConvertSelection(fl_display, manager, XInternAtom(fl_display, "SAVE_TARGETS", False),
                    XInternAtom(fl_display, "VARDOMEX_SAVED", False), ClipboardWindow, CurrentTime);
  XFlush(fl_display);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (!HandOverAnswered) {
    double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) break;
    // The wait must run FLTK's events and not just sleep: the manager fetches the data from this
    // program before it answers, and FLTK serves those requests here. The time left shrinks with
    // each turn, so the whole wait stays near one second.
    Fl::wait(left);
  }
  Fl::remove_system_handler(NoteHandOverAnswer);
}

void FlushDisplay() { XFlush(fl_display); }
// Unlike a flush, this also waits until the server has handled the requests; False keeps the
// events already queued.
void SyncDisplay() { XSync(fl_display, False); }
