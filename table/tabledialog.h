#pragma once
// The modal "TABLEDIALOG": asks for the first value, the last value, the
// step and the output file, checks them and writes the HTML table.
#include "table/htmlwriter.h"

#if __has_include("platform/platform.h")
#include "platform/platform.h"
#else
struct WindowRecord;
using HWND = WindowRecord*;
#endif

// Runs the dialog owned by owner until Start has written a table or the
// user closes it. The request describes the main window's conversion.
void RunTableDialog(HWND owner, const TableRequest& request);
