// SPDX-License-Identifier: MIT
#pragma once
// Start-up, the main window and shut-down of the window program.
#include "shell/appstate.h"

// Installs the fatal-error reporter, reads the settings (which builds the
// data paths) and then loads the catalogue; a bad catalogue ends the
// program here.
void StartupLoad();
// Registers "ConvertDialog", runs "PROGRAMDIALOG" modally and sets ExitStatus.
void RunMainWindow();
// Writes the settings, then releases the catalogue.
void ShutdownSave();

bool MainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Every category name in catalogue order, position 0 selected.
void FillCategoryList(HWND dialog);
// Both unit lists refilled from the selected category, position 0 selected.
void FillUnitLists(HWND dialog);

// Shows a fatal or limit report in a system message box and ends the
// program through the platform with status.
[[noreturn]] void WindowReporter(const char* text, const char* caption, uint16_t flags, int16_t status);
