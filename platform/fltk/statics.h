// SPDX-License-Identifier: MIT
#pragma once
// Static text, icons and group boxes: they draw the record and take no input.
#include "platform/fltk/controlwidget.h"

ControlWidget* MakeStaticWidget(HWND control, int x, int y);
ControlWidget* MakeIconWidget(HWND control, int x, int y);
ControlWidget* MakeGroupBoxWidget(HWND control, int x, int y);
