// SPDX-License-Identifier: MIT
// The handler guard and the windows it keeps alive.
#include "platform/fltk/handlers.h"

#include <FL/Fl_Window.H>

#include <vector>

namespace {

int HandlerDepth = 0;
std::vector<Fl_Window*> ClosedWindows;

}  // namespace

HandlerScope::HandlerScope() { ++HandlerDepth; }
HandlerScope::~HandlerScope() { --HandlerDepth; }

void DeleteWhenIdle(Fl_Window* window) { ClosedWindows.push_back(window); }

void DeleteClosedWindows() {
  if (HandlerDepth != 0) return;
  for (Fl_Window* window : ClosedWindows) delete window;
  ClosedWindows.clear();
}
