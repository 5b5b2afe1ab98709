// SPDX-License-Identifier: MIT
#pragma once
// The display the Qt backend runs on, found before Qt starts, and what the
// window manager tells of its frames. Every xcb call of the backend is here.
#include "platform/backend.h"

class QWidget;

namespace qtwin {

// Which display the program can reach: a Wayland compositor (WAYLAND_DISPLAY
// or wayland-0 in XDG_RUNTIME_DIR, answering on its socket) or an X server
// (DISPLAY, accepting a connection). QT_QPA_PLATFORM, when set, names the
// one to try; unset, X11 comes first only where no compositor answers or the
// session says it is X11. Sets QT_QPA_PLATFORM for Qt. False when none can
// be reached (Qt would end the process itself).
bool ChooseDisplay(const char*& reason);

// True when the program runs on Wayland: windows cannot place themselves.
bool OnWayland();

// The frame the window manager puts around a captioned window (X11, asked
// of the manager before any window is shown); none on Wayland.
FrameSizes WindowManagerFrame();

// True when a window of another copy of the program (X11, its WM_CLASS
// name "vardomex") is shown with its outer corner at x, y.
bool OtherCopyAt(int x, int y);

// Tells the window manager that the shown window is modal for its owner
// (X11: _NET_WM_STATE_MODAL); Qt's own modality is not used (dialogs.cpp).
void MarkModal(QWidget* window);

}  // namespace qtwin
