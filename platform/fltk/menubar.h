// SPDX-License-Identifier: MIT
#pragma once
// A dialog's menu bar: Alt and a mnemonic or F10 open its menus from the
// keyboard; a command goes to the shared layer.
#include "platform/backend.h"

class DialogMenuBar;

// Makes the bar at the top of the dialog window being built.
DialogMenuBar* MakeDialogMenuBar(HWND dialog, int w, int h);
// Shows the menu record's check marks again.
void RebuildMenuBar(DialogMenuBar* bar);
