// SPDX-License-Identifier: MIT
#pragma once
// List boxes and drop-down combo boxes.
#include <string>

#include "platform/fltk/controlwidget.h"

ControlWidget* MakeListWidget(HWND control, int x, int y);
ControlWidget* MakeComboWidget(HWND control, int x, int y);
// A drop-down field as the combo boxes draw it: text (UTF-8) in a sunken
// white field, lit when focused, and the arrow button, all at the scale.
void DrawDropDown(int x, int y, int w, int h, const std::string& text, int size, bool focused);

// The line (from 1) that an arrow, Home, End or page key takes a list of
// count lines to from line (0: none selected), page lines a page; 0 for
// other keys and an empty list.
int ListLineForKey(int key, int line, int count, int page);

// An item as a list shows it in room pixels of text measured by width: the
// whole item when it fits, else as much of its start as fits with an
// ellipsis after it.
std::string ItemThatFits(const std::string& item, int room, int (*width)(const std::string&));
