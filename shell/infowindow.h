// SPDX-License-Identifier: MIT
#pragma once
// The Info window: the From unit's description, docked under the main window.
#include "shell/appstate.h"

bool InfoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Moves the Info window flush under the main window's outer rectangle, as
// wide as it, keeping its own height.
void DockInfoWindow(HWND infoWindow);

// Puts unit's description from the info text file (read anew) into the
// Info window; empty when unit is nullptr or has no description.
void ShowUnitInfo(const UnitRecord* unit, const char* infoTextPath);
