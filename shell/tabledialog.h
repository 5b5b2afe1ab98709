// SPDX-License-Identifier: MIT
#pragma once
// The modal "TABLEDIALOG": asks for the first value, the last value, the
// step and the output file, checks them and writes the HTML table.
#include "platform/platform.h"
#include "table/htmlwriter.h"

// Runs the dialog owned by owner until Start has written a table or the
// user closes it. The request describes the main window's conversion and
// must stay valid while the dialog runs.
void RunTableDialog(HWND owner, const TableRequest& request);

// The dialog's procedure, for RunTableDialog (and tests that drive it).
bool TableDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
