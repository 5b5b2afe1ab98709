// SPDX-License-Identifier: MIT
#pragma once
// What the platform's own files share beyond backend.h.
#include <string>

#include "platform/backend.h"

// A modal window that is not a dialog (message box, chooser): pushed on the
// modal stack; the caller shows it, runs the loop and closes it.
HWND NewModalRecord(WindowKind kind, HWND owner);
// Runs the modal loop until the window has ended or been destroyed.
void RunModalLoop(HWND window);
void CloseModalRecord(HWND window);

// The path GetModuleFileName reports for an executable's real path:
// ".exe" appended when the file name has no extension.
std::string ModulePathFor(const std::string& executablePath);
