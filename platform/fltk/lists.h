// SPDX-License-Identifier: MIT
#pragma once
// List boxes and drop-down combo boxes.
#include "platform/fltk/controlwidget.h"

ControlWidget* MakeListWidget(HWND control, int x, int y);
ControlWidget* MakeComboWidget(HWND control, int x, int y);

// The line (from 1) that an arrow, Home, End or page key takes a list of
// count lines to from line (0: none selected), page lines a page; 0 for
// other keys and an empty list.
int ListLineForKey(int key, int line, int count, int page);
