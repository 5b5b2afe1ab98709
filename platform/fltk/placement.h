// SPDX-License-Identifier: MIT
#pragma once
// Where the program's windows go on the desktop's monitors: the rules, as
// pure functions of rectangles, so they can be tested without a display.
#include <vector>

struct ScreenBox {
  int X = 0, Y = 0, W = 0, H = 0;
};

// The smallest box holding both.
ScreenBox UnionOf(const ScreenBox& a, const ScreenBox& b);
// The monitor holding the largest part of window (its index); when none
// holds any of it, the one nearest to it. -1 when there are no monitors.
int MonitorHolding(const ScreenBox& window, const std::vector<ScreenBox>& monitors);
// The part of the work area (one box over all monitors, as the window
// manager gives it) that lies on the monitor; the whole monitor when they
// do not meet.
ScreenBox AreaOnMonitor(const ScreenBox& workArea, const ScreenBox& monitor);
// How far group moves to lie inside area: not at all when it does; where it
// is larger than the area, its left or top edge goes to the area's.
void ShiftInto(const ScreenBox& group, const ScreenBox& area, int& dx, int& dy);
