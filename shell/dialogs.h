// SPDX-License-Identifier: MIT
#pragma once
// What the program's dialogs share.
#include "platform/platform.h"

// Ends the dialog on a close request or its destruction and answers true
// for those two messages; false (not handled) for any other.
bool EndDialogOnClose(HWND dialog, UINT message);
