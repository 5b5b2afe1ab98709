// SPDX-License-Identifier: MIT
#pragma once
// The Options dialog: output format and decimal places.
#include "shell/appstate.h"

bool OptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The decimal places of field text by the integer reader; -1 when the text
// is not an integer.
int32_t DecimalPlacesValue(const char* text);
