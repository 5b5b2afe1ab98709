// SPDX-License-Identifier: MIT
#pragma once
// The Options dialog: output format and decimal places.
#include "shell/appstate.h"

bool OptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
