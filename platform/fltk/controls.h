// SPDX-License-Identifier: MIT
#pragma once
// A dialog's controls as widgets: made with the dialog's window, brought up
// to their records when the shared layer says they changed.
#include "platform/backend.h"

class ControlWidget;

// Makes the widget of control inside the dialog window being built, at the
// client area's offset (ox, oy); the record's BackendData points at it.
ControlWidget* MakeControlWidget(HWND control, int ox, int oy);
// Shows the control's record: place, state, drawing.
void UpdateControlWidget(HWND control);
// Gives the control's widget the keyboard, once its window is shown.
void FocusControlWidget(HWND control);
