// SPDX-License-Identifier: MIT
#pragma once
// Dialog windows: one FLTK window per dialog record, with the menu bar of
// its template and its controls at their places.
#include <vector>

#include "platform/backend.h"

class Fl_Window;

Fl_Window* MakeDialogWindow(HWND dialog);
// The windows are shown as one group shifted from where their records say
// by (dx, dy): from when the main window is first shown until the user
// moves it, which takes the shift into the records. So a saved place is
// kept as it was unless the user moves the window.
void ScreenShift(int& dx, int& dy);
// Before the main window is first shown: the shift that puts it and the
// windows that come with it (shown later, docked to it) inside the work
// area of the monitor holding most of it, and, where another copy of the
// program has its main window at that place, a caption's height down and
// right of it, so as not to hide it.
void PlaceGroupOnScreen(HWND main, const std::vector<HWND>& group);
// Puts the window where the record says.
void PlaceDialogWindow(HWND dialog);
void UpdateDialogMenu(HWND dialog);
// The title bar's buttons, once the window is shown.
void DecorateDialogWindow(HWND dialog);
// Makes the record follow a window the user moved through the window
// manager; called after every wait.
void FollowUserMoves(HWND dialog);
// The window manager gave window the keyboard: a dialog that waits for a
// modal window above it hands it on to that window.
void FocusGiven(Fl_Window* window);
// True once the main window has been drawn.
bool MainWindowDrawn();
