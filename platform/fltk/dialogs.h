// SPDX-License-Identifier: MIT
#pragma once
// Dialog windows: one FLTK window per dialog record, with the menu bar of
// its template and its controls at their places.
#include "platform/backend.h"

class Fl_Window;

Fl_Window* MakeDialogWindow(HWND dialog);
// Puts the window where the record says.
void PlaceDialogWindow(HWND dialog);
void UpdateDialogMenu(HWND dialog);
// The title bar's buttons, once the window is shown.
void DecorateDialogWindow(HWND dialog);
// Makes the record follow a window the user moved through the window
// manager; called after every wait.
void FollowUserMoves(HWND dialog);
// True once the main window has been drawn.
bool MainWindowDrawn();
