// SPDX-License-Identifier: MIT
// Key-to-redraw latency of a window under X: presses a key through XTest
// and waits for the first drawing the X server reports on the window
// (DAMAGE), so the time covers the key's trip to the program, its handling
// and the drawing reaching the server.
//   gui_latency WINDOW_ID RUNS
// The keys alternate between "1" and BackSpace, so a focused edit field
// changes on every press. Prints every time and the median in milliseconds.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

Display* Dpy;
int DamageEvent = 0;

// Waits for a damage report until the deadline; true when one came.
bool WaitForDamage(Clock::time_point deadline) {
  for (;;) {
    while (XPending(Dpy) > 0) {
      XEvent event;
      XNextEvent(Dpy, &event);
      if (event.type == DamageEvent + XDamageNotify) return true;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd fd{ConnectionNumber(Dpy), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left));
  }
}

// Lets the window finish drawing: returns once 50 ms pass without damage.
void Settle(Damage damage) {
  while (WaitForDamage(Clock::now() + std::chrono::milliseconds(50))) XDamageSubtract(Dpy, damage, None, None);
  XDamageSubtract(Dpy, damage, None, None);
  XSync(Dpy, False);
  XEvent event;
  while (XCheckTypedEvent(Dpy, DamageEvent + XDamageNotify, &event)) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: gui_latency WINDOW_ID RUNS\n");
    return 2;
  }
  Window window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
  int runs = std::atoi(argv[2]);
  Dpy = XOpenDisplay(nullptr);
  if (Dpy == nullptr) {
    std::fprintf(stderr, "gui_latency: no X display\n");
    return 1;
  }
  int error = 0, major = 0, minor = 0, base = 0;
  if (!XDamageQueryExtension(Dpy, &DamageEvent, &error) || !XTestQueryExtension(Dpy, &base, &error, &major, &minor)) {
    std::fprintf(stderr, "gui_latency: the X server lacks DAMAGE or XTEST\n");
    return 1;
  }
  Damage damage = XDamageCreate(Dpy, window, XDamageReportNonEmpty);
  KeyCode keys[2] = {XKeysymToKeycode(Dpy, XK_1), XKeysymToKeycode(Dpy, XK_BackSpace)};
  Settle(damage);
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    KeyCode key = keys[i % 2];
    Clock::time_point start = Clock::now();
    XTestFakeKeyEvent(Dpy, key, True, CurrentTime);
    XFlush(Dpy);
    bool drawn = WaitForDamage(start + std::chrono::seconds(2));
    Clock::time_point end = Clock::now();
    XTestFakeKeyEvent(Dpy, key, False, CurrentTime);
    XFlush(Dpy);
    if (!drawn) {
      std::fprintf(stderr, "gui_latency: press %d drew nothing within 2 s (is an edit field focused?)\n", i + 1);
      return 1;
    }
    times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    Settle(damage);
  }
  std::sort(times.begin(), times.end());
  for (double t : times) std::printf("%.2f ", t);
  size_t n = times.size();
  double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
  std::printf("\nkey to redraw: median %.2f ms over %zu presses (min %.2f, 90%% %.2f, max %.2f)\n", median, n,
              times.front(), times[std::min(n - 1, n * 9 / 10)], times.back());
  XDamageDestroy(Dpy, damage);
  XCloseDisplay(Dpy);
  return 0;
}
