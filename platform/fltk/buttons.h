// SPDX-License-Identifier: MIT
#pragma once
// Push buttons, check boxes and radio buttons. A click goes to the shared
// layer, which sets the marks.
#include "platform/fltk/controlwidget.h"

ControlWidget* MakePushButtonWidget(HWND control, int x, int y);
ControlWidget* MakeRadioButtonWidget(HWND control, int x, int y);
ControlWidget* MakeCheckBoxWidget(HWND control, int x, int y);
