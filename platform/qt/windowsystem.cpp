// SPDX-License-Identifier: MIT
// The display, found before Qt starts, and the window manager's frame.
#include "platform/qt/windowsystem.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace qtwin {

namespace {

// Left, top, right, bottom. AskFrameExtents fills it during ChooseDisplay, before Qt exists, and
// WindowManagerFrame reads it later; it stays zero when no X server was asked or no window manager
// announced itself there.
FrameSizes WmFrame{0, 0, 0, 0};

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

// True when a compositor accepts a connection on the Wayland socket.
bool WaylandAnswers() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const char* name = std::getenv("WAYLAND_DISPLAY");
  if (name == nullptr || name[0] == '\0') name = "wayland-0";
  // An absolute WAYLAND_DISPLAY is the socket's path itself; another name is looked up under
  // XDG_RUNTIME_DIR, so "wayland-1" with /run/user/1000 gives /run/user/1000/wayland-1. The null
  // check matters here because the missing directory is rejected only on the next line.
  std::string path = name[0] == '/' ? name : std::string(runtime != nullptr ? runtime : "") + "/" + name;
  if (name[0] != '/' && (runtime == nullptr || runtime[0] == '\0')) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A path exactly as long as sun_path is refused too, since the copy below takes one more byte
  // for the ending NUL.
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // Connecting is the whole test and no Wayland message is sent. A socket file whose compositor is
  // gone refuses the connection.
  bool answered = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return answered;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  // The 0 lets the server create an unknown name, so an atom comes back even if nobody uses it;
  // support has to be judged from the properties. Each call waits for a round trip.
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  xcb_atom_t atom = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

// The 32-bit values of a window's property (at most count).
std::vector<uint32_t> Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type, uint32_t count) {
  std::vector<uint32_t> values;
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, count), nullptr);
  // A missing property, or one of another type or format, ends as an empty vector, which callers
  // take as "not there". The request counts 32-bit units, but the value's length is in bytes,
  // hence the division by 4.
  if (reply != nullptr && reply->format == 32) {
    const uint32_t* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    values.assign(data, data + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  return values;
}

// Asks a running window manager which frame it would put around a
// fixed-size captioned window, without showing one; waits at most 300 ms.
// On its own connection, so that Qt's reader never sees the answer.
void AskFrameExtents(xcb_connection_t* c, xcb_screen_t* screen) {
  xcb_window_t root = screen->root;
  if (Property(c, root, Atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 1).empty()) return;
  WmFrame = FrameSizes{1, 20, 1, 1};  // a common title bar when the manager does not tell
  xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS"), extents = Atom(c, "_NET_FRAME_EXTENTS");
  std::vector<uint32_t> supported = Property(c, root, Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
  bool answers = false;
  // A manager that doesn't list the request would leave the loop below waiting its full time, so
  // the common frame set above is kept instead.
  for (uint32_t atom : supported) answers = answers || atom == request;
  if (!answers) return;
  xcb_window_t probe = xcb_generate_id(c);
  // Property changes are selected as the probe is created, before the request goes out, so the
  // answer can't slip by. The probe is not mapped and so stays off the screen.
  uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 100, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    screen->root_visual, XCB_CW_EVENT_MASK, &events);
  // Minimum and maximum are both 100 by 100, which tells the manager that the size is fixed. The
  // remaining words stay zero.
  uint32_t hints[18] = {16 | 32, 0, 0, 0, 0, 100, 100, 100, 100};  // PMinSize | PMaxSize
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, probe, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
  // The Motif hints Qt gives a fixed-size window with a title, system menu,
  // minimize and close: some managers frame a window by them.
  xcb_atom_t motif = Atom(c, "_MOTIF_WM_HINTS");
  uint32_t decorations[5] = {0x3, 0x2e, 0x3e, 0, 0};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, probe, motif, motif, 32, 5, decorations);
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = probe;
  message.type = request;
  xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  // xcb buffers requests and polling doesn't send them, so without this flush the manager would
  // not see the question before the deadline.
  xcb_flush(c);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  while (std::chrono::steady_clock::now() < deadline) {
    // Polling with short sleeps keeps the deadline; a blocking wait could hang on a manager that
    // stays silent.
    xcb_generic_event_t* event = xcb_poll_for_event(c);
    if (event == nullptr) {
      if (xcb_connection_has_error(c)) break;
      usleep(2000);
      continue;
    }
    // The mask drops the bit that marks events sent by another client. The probe's own hint
    // changes also arrive here and are skipped by their atom, which has to be read before the
    // event is freed.
    bool property = (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY &&
                    reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == extents;
    std::free(event);
    if (!property) continue;
    std::vector<uint32_t> v = Property(c, probe, extents, XCB_ATOM_CARDINAL, 4);
    if (v.size() == 4) {
      // The property is ordered left, right, top, bottom: 2, 2, 30, 4 becomes FrameSizes{2, 30, 2,
      // 4}.
      WmFrame = FrameSizes{static_cast<int16_t>(v[0]), static_cast<int16_t>(v[2]), static_cast<int16_t>(v[1]),
                           static_cast<int16_t>(v[3])};
      break;
    }
  }
  xcb_destroy_window(c, probe);
  xcb_flush(c);
}

// Connects to the X server; asks for the frame when it answers.
bool X11Answers() {
  if (!IsSet("DISPLAY")) return false;
  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
  // A failed xcb_connect still returns an object, so the error state decides, and the object is
  // released below either way.
  bool answered = c != nullptr && xcb_connection_has_error(c) == 0;
  if (answered) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    // Steps to the screen that DISPLAY names: ":0.1" gives number 1, so one step.
    for (int i = 0; i < screenNumber && it.rem > 0; ++i) xcb_screen_next(&it);
    if (it.rem > 0) AskFrameExtents(c, it.data);
  }
  if (c != nullptr) xcb_disconnect(c);
  return answered;
}

}  // namespace

// Has to run before QApplication is made, because the choice reaches Qt through QT_QPA_PLATFORM. A
// platform the user named is probed but not replaced. The reason is set ahead of the probes, so it
// means something only when the result is false.
bool ChooseDisplay(const char*& reason) {
  const char* asked = std::getenv("QT_QPA_PLATFORM");
  std::string platform = asked != nullptr ? asked : "";
  if (platform.rfind("wayland", 0) == 0) {
    reason = "cannot reach the Wayland compositor";
    return WaylandAnswers();
  }
  if (platform.rfind("xcb", 0) == 0) {
    reason = "cannot open the X display";
    return X11Answers();
  }
  if (!platform.empty()) return true;  // another of Qt's platforms (offscreen, vnc): Qt's own choice
  const char* session = std::getenv("XDG_SESSION_TYPE");
  bool x11Session = session != nullptr && std::strcmp(session, "x11") == 0;
  reason = "cannot open the X display or reach a Wayland compositor";
  // Wayland goes first unless the session is x11 with DISPLAY set, or DISPLAY is the only one of
  // the two variables set. With neither set, the default socket is still tried. If Wayland doesn't
  // answer, X gets its turn.
  if ((!x11Session || !IsSet("DISPLAY")) && (IsSet("WAYLAND_DISPLAY") || !IsSet("DISPLAY")) && WaylandAnswers()) {
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    return true;
  }
  if (X11Answers()) {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    return true;
  }
  return false;
}

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// The X value is the one measured at start; a window manager started later doesn't change it.
FrameSizes WindowManagerFrame() { return OnWayland() ? FrameSizes{0, 0, 0, 0} : WmFrame; }

// Asks the window manager through a root message instead of writing the state itself. Needs a
// running QApplication and does nothing off X11. The winId call creates the native window if there
// is none yet.
void MarkModal(QWidget* window) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || OnWayland()) return;
  xcb_connection_t* c = x11->connection();
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(window->winId());
  message.type = Atom(c, "_NET_WM_STATE");
  message.data.data32[0] = 1;  // add
  message.data.data32[1] = Atom(c, "_NET_WM_STATE_MODAL");
  message.data.data32[3] = 1;  // from a normal program
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(c);
}

// True when a visible window of another copy has its frame's top left corner exactly at x, y in
// root coordinates. Our own windows are left out first, as they carry the same class name.
bool OtherCopyAt(int x, int y) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || OnWayland()) return false;
  xcb_connection_t* c = x11->connection();
  xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  std::vector<uint32_t> ours;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->testAttribute(Qt::WA_WState_Created)) ours.push_back(static_cast<uint32_t>(widget->winId()));
  xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
  for (uint32_t window : Property(c, root, Atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 65536)) {
    if (std::find(ours.begin(), ours.end(), window) != ours.end()) continue;
    xcb_get_property_reply_t* name =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr);
    // WM_CLASS starts with the instance name and its NUL. Comparing 9 bytes includes that NUL, so
    // "vardomex2" doesn't match.
    bool same = name != nullptr && xcb_get_property_value_length(name) >= 9 &&
                std::memcmp(xcb_get_property_value(name), "vardomex", 9) == 0;
    std::free(name);
    if (!same) continue;
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    bool viewable = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    if (!viewable) continue;
    // Managers often put a client inside a frame window, so its own position may be relative to
    // that; translating its origin gives root coordinates. There is no reply if the window has
    // gone meanwhile.
    xcb_translate_coordinates_reply_t* at =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr);
    if (at == nullptr) continue;
    int wx = at->dst_x, wy = at->dst_y;
    std::free(at);
    std::vector<uint32_t> frame = Property(c, window, extents, XCB_ATOM_CARDINAL, 4);  // left, right, top, bottom
    if (frame.size() == 4) {
      // From the client's corner to the frame's: a client at 102, 130 with left 2 and top 30 gives
      // 100, 100. Without the property the client's own corner is compared.
      wx -= static_cast<int>(frame[0]);
      wy -= static_cast<int>(frame[2]);
    }
    if (wx == x && wy == y) return true;
  }
  return false;
}

}  // namespace qtwin
