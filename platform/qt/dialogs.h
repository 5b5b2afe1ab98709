// SPDX-License-Identifier: MIT
#pragma once
// Dialog windows: one Qt window per dialog record, with the menu bar of its
// template and its controls at their places, and the keyboard of a dialog
// (Enter, Escape, Tab, mnemonics). On Wayland a dialog without caption owned
// by another (the Info window) is a panel at the foot of its owner instead.
#include <QWidget>

#include "platform/backend.h"

namespace qtwin {

QWidget* MakeDialogWindow(HWND dialog);
// Shows the window where the record says and gives it the keyboard.
void ShowDialogWindow(HWND dialog);
// At the main window's first showing (X11): the main window and the
// windows without caption it owns (the Info window) are drawn shifted as
// one group into the work area of the monitor holding most of the main
// window; the records keep their places (moves are read back less the
// shift), so the saved place stays as it was unless the user moves it.
void PlaceGroupOnScreen(HWND main);
// Puts the window where the record says (X11; on Wayland only its size).
void PlaceDialogWindow(HWND dialog);
void UpdateDialogMenu(HWND dialog);
void UpdateDialogCaption(HWND dialog);
// The dialog's window is closed: hidden now, deleted once no handler runs.
void CloseDialogWindow(HWND dialog);
// The default button's frame follows the focus.
void UpdatePushButtons(HWND dialog);
// Makes the record follow a window the window manager moved (X11).
void FollowUserMoves(HWND dialog);
// True once the main window has been drawn.
bool MainWindowDrawn();
// Deletes the windows closed meanwhile; called where no handler runs.
void DeleteClosedWindows();

// Input for a window that the shared layer does not let the user reach now
// (a modal dialog is open above it) is swallowed; a click there brings the
// active window to the front. Installed on the application once.
void InstallInputGuard();
// The roles screen readers are given for dialog windows.
void InstallAccessibleRoles();

}  // namespace qtwin
