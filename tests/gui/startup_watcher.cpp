// SPDX-License-Identifier: MIT
// Listens for startup notification messages as a desktop's launcher does:
// every message sent to the root window as _NET_STARTUP_INFO_BEGIN and its
// _NET_STARTUP_INFO continuations is put together and written on standard
// output as one line, with the window it came from.
//   startup_watcher READY_FILE
// READY_FILE is created once it listens. Ends on SIGTERM.
#include <X11/Xlib.h>

#include <cstdio>
#include <map>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: startup_watcher READY_FILE\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  Window root = DefaultRootWindow(display);
  XSelectInput(display, root, PropertyChangeMask);
  Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
  Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
  XSync(display, False);
  if (std::FILE* ready = std::fopen(argv[1], "w")) std::fclose(ready);
  std::map<Window, std::string> pending;  // by the window that sends
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != ClientMessage || event.xclient.format != 8) continue;
    if (event.xclient.message_type != begin && event.xclient.message_type != more) continue;
    std::string& text = pending[event.xclient.window];
    if (event.xclient.message_type == begin) text.clear();
    for (int i = 0; i < 20; ++i) {
      char c = event.xclient.data.b[i];
      if (c == '\0') {
        std::printf("0x%lx %s\n", event.xclient.window, text.c_str());
        std::fflush(stdout);
        pending.erase(event.xclient.window);
        break;
      }
      text += c;
    }
  }
}
