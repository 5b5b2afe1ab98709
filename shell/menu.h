// SPDX-License-Identifier: MIT
#pragma once
// The main window's menu commands and the About box.
#include "shell/appstate.h"

// Runs the action of a "PROGRAMMENU" command id.
void HandleMenuCommand(WPARAM id);

// True when the Category list's selection is the Roman numeral, date or
// number base category (temperature does not count).
bool IsSpecialConversion();

// Shows or hides the Info window, keeps the menu's check mark in step and
// marks the options as changed.
void ToggleInfoWindow();

// Starts the desktop's calculator; a failure is reported in a message box.
void LaunchCalculator();

bool AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
