// SPDX-License-Identifier: MIT
// Where the windows go: the monitor that holds most of a window, the work
// area's part on it, and the shift that brings a group of windows inside.
#include <gtest/gtest.h>

#include <vector>

#include "platform/fltk/placement.h"

namespace {

const std::vector<ScreenBox> TwoMonitors = {{0, 0, 1280, 1024}, {1280, 0, 1280, 1024}};

}  // namespace

TEST(Placement, MonitorHoldingMostOfTheWindow) {
  struct Row {
    ScreenBox Window;
    int Monitor;
  };
  const Row rows[] = {
      {{100, 100, 400, 300}, 0},
      {{1200, 100, 400, 300}, 1},   // 80 px on the left, 320 on the right
      {{1000, 100, 400, 300}, 0},   // 280 px on the left, 120 on the right
      {{3000, 2000, 400, 300}, 1},  // off every monitor: the nearest
      {{-900, -500, 400, 300}, 0},
      {{1300, -400, 100, 100}, 1},  // above the right one
  };
  for (const Row& row : rows)
    EXPECT_EQ(MonitorHolding(row.Window, TwoMonitors), row.Monitor) << row.Window.X << "," << row.Window.Y;
  EXPECT_EQ(MonitorHolding({0, 0, 10, 10}, {}), -1);
}

TEST(Placement, WorkAreaOnTheMonitor) {
  ScreenBox panelBelow{0, 0, 2560, 1000};  // a panel along the bottom of both
  ScreenBox right = AreaOnMonitor(panelBelow, TwoMonitors[1]);
  EXPECT_EQ(right.X, 1280);
  EXPECT_EQ(right.W, 1280);
  EXPECT_EQ(right.H, 1000);
  ScreenBox elsewhere = AreaOnMonitor({3000, 0, 100, 100}, TwoMonitors[0]);  // does not meet it
  EXPECT_EQ(elsewhere.W, 1280);
  EXPECT_EQ(elsewhere.H, 1024);
}

TEST(Placement, ShiftBringsTheGroupInside) {
  struct Row {
    ScreenBox Group;
    int Dx, Dy;
  };
  const ScreenBox area{1280, 0, 1280, 1000};
  const Row rows[] = {
      {{1400, 100, 420, 385}, 0, 0},        // inside: stays
      {{3000, 2000, 420, 385}, -860, -1385},  // past the right and bottom edges
      {{1200, -50, 420, 385}, 80, 50},      // past the left and top edges
      {{1300, 900, 420, 385}, 0, -285},
      {{1000, 0, 1500, 1200}, 280, 0},      // larger than the area: its corner goes to the area's
  };
  for (const Row& row : rows) {
    int dx = 0, dy = 0;
    ShiftInto(row.Group, area, dx, dy);
    EXPECT_EQ(dx, row.Dx) << row.Group.X << "," << row.Group.Y;
    EXPECT_EQ(dy, row.Dy) << row.Group.X << "," << row.Group.Y;
  }
  ScreenBox both = UnionOf({100, 100, 420, 295}, {100, 395, 420, 90});
  EXPECT_EQ(both.H, 385);
}
