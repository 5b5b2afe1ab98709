// SPDX-License-Identifier: MIT
#pragma once
// Edits: a one-line field, or with ES_MULTILINE a read-only text that wraps
// and scrolls.
#include "platform/fltk/controlwidget.h"

ControlWidget* MakeEditWidget(HWND control, int x, int y);
