// SPDX-License-Identifier: MIT
// The desktop's scale: which setting wins, the rounding of Xft.dpi to
// quarters, and the bounds; the Xft.dpi line in an X resource string.
#include <gtest/gtest.h>

#include "platform/fltk/scale.h"
#include "platform/fltk/windowmanager.h"

TEST(DesktopScale, FollowsTheFirstUsableSetting) {
  struct Row {
    const char* Vardomex;
    const char* XftDpi;
    const char* Gdk;
    double Scale;
  };
  const Row rows[] = {
      {nullptr, nullptr, nullptr, 1.0},  // nothing set
      {"2", "96", "3", 2.0},             // VARDOMEX_SCALE wins
      {"1.5", nullptr, nullptr, 1.5},    // taken as it is, not rounded
      {"1.3", nullptr, nullptr, 1.3},
      {"0.5", "192", nullptr, 1.0},      // clamped, never below 1
      {"6", nullptr, nullptr, 4.0},      // and never above 4
      {"abc", "192", nullptr, 2.0},      // not a number: passed over
      {"", "144", nullptr, 1.5},
      {"2x", "96", nullptr, 1.0},        // only a whole number counts
      {nullptr, "192", "3", 2.0},        // Xft.dpi before GDK_SCALE
      {nullptr, "120", nullptr, 1.25},
      {nullptr, "110", nullptr, 1.25},   // 1.146 to the nearest quarter
      {nullptr, "100", nullptr, 1.0},    // 1.042
      {nullptr, "72", nullptr, 1.0},     // 0.75, raised to 1
      {nullptr, "1000", nullptr, 4.0},
      {nullptr, "0", "2", 2.0},          // a dpi of 0 says nothing
      {nullptr, "-96", "2", 2.0},
      {nullptr, nullptr, "2", 2.0},
      {nullptr, nullptr, "0", 1.0},
      {nullptr, nullptr, " 3 ", 3.0},
  };
  for (const Row& row : rows)
    EXPECT_DOUBLE_EQ(DesktopScale(row.Vardomex, row.XftDpi, row.Gdk), row.Scale)
        << (row.Vardomex ? row.Vardomex : "-") << " " << (row.XftDpi ? row.XftDpi : "-") << " "
        << (row.Gdk ? row.Gdk : "-");
}

TEST(DesktopScale, FindsXftDpiInTheResourceString) {
  EXPECT_EQ(XftDpiResource("Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n"), "192");
  EXPECT_EQ(XftDpiResource("Xft.dpi:\t144"), "144");  // last line without LF
  EXPECT_EQ(XftDpiResource("*Xft.dpi:\t120\nXcursor.size:\t24\n"), "120");  // a loose binding matches
  EXPECT_EQ(XftDpiResource("XTerm*Xft.dpi:\t120\n"), "");  // another program's
  EXPECT_EQ(XftDpiResource(""), "");
  EXPECT_EQ(XftDpiResource(nullptr), "");
}
