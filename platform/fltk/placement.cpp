// SPDX-License-Identifier: MIT
// Where the program's windows go (see placement.h).
#include "platform/fltk/placement.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Both extents must be positive before they are multiplied, since two negative ones would give a
// positive area for boxes that are apart. The product is taken in 64 bits.
int64_t OverlapOf(const ScreenBox& a, const ScreenBox& b) {
  int w = std::min(a.X + a.W, b.X + b.W) - std::max(a.X, b.X);
  int h = std::min(a.Y + a.H, b.Y + b.H) - std::max(a.Y, b.Y);
  return w > 0 && h > 0 ? static_cast<int64_t>(w) * h : 0;
}

// How far a span [from, from + length) lies outside [low, high), 0 inside.
int64_t GapOf(int from, int length, int low, int high) {
  if (from + length <= low) return low - (from + length);
  if (from >= high) return from - high;
  return 0;
}

// The move along one axis that brings a span into [low, low + size). The low edge wins for a span
// that is too long: from 50, length 300, low 0 and size 200 give -50.
int ShiftAlong(int from, int length, int low, int size) {
  if (length >= size || from < low) return low - from;
  if (from + length > low + size) return low + size - (from + length);
  return 0;
}

}  // namespace

ScreenBox UnionOf(const ScreenBox& a, const ScreenBox& b) {
  int x = std::min(a.X, b.X), y = std::min(a.Y, b.Y);
  return ScreenBox{x, y, std::max(a.X + a.W, b.X + b.W) - x, std::max(a.Y + a.H, b.Y + b.H) - y};
}

int MonitorHolding(const ScreenBox& window, const std::vector<ScreenBox>& monitors) {
  int best = -1;
  int64_t most = 0;
  for (size_t i = 0; i < monitors.size(); ++i) {
    int64_t part = OverlapOf(window, monitors[i]);
    // Strictly greater, so the first monitor wins a tie, and a window that overlaps none leaves
    // best at -1 for the distance pass below.
    if (part > most) most = part, best = static_cast<int>(i);
  }
  if (best >= 0) return best;
  int64_t nearest = 0;
  for (size_t i = 0; i < monitors.size(); ++i) {
    const ScreenBox& m = monitors[i];
    int64_t gx = GapOf(window.X, window.W, m.X, m.X + m.W), gy = GapOf(window.Y, window.H, m.Y, m.Y + m.H);
    // The squared distance is enough to compare by: gaps of 30 and 40 give 2500. A gap of 0 on one
    // axis leaves the other to decide.
    int64_t distance = gx * gx + gy * gy;
    if (best < 0 || distance < nearest) nearest = distance, best = static_cast<int>(i);
  }
  return best;
}

ScreenBox AreaOnMonitor(const ScreenBox& workArea, const ScreenBox& monitor) {
  int x = std::max(workArea.X, monitor.X), y = std::max(workArea.Y, monitor.Y);
  int right = std::min(workArea.X + workArea.W, monitor.X + monitor.W);
  int bottom = std::min(workArea.Y + workArea.H, monitor.Y + monitor.H);
  if (right <= x || bottom <= y) return monitor;
  return ScreenBox{x, y, right - x, bottom - y};
}

void ShiftInto(const ScreenBox& group, const ScreenBox& area, int& dx, int& dy) {
  dx = ShiftAlong(group.X, group.W, area.X, area.W);
  dy = ShiftAlong(group.Y, group.H, area.Y, area.H);
}
