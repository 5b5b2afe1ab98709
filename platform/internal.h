// SPDX-License-Identifier: MIT
#pragma once
// What the platform's own files share beyond backend.h. From the bottom up:
// control state (controlstate.cpp), window records and the dialog API with
// the modal loop (windows.cpp), message boxes and the chooser
// (messageboxes.cpp), the user actions (useractions.cpp).
#include <string>

#include "platform/backend.h"

inline bool IsLive(HWND window) { return window != nullptr && window->Alive; }
inline bool IsLiveControl(HWND window) { return IsLive(window) && window->Kind == WindowKind::Control; }

// ---- Control state ----

// Carries out a message to a control: its state changes and the backend is
// told. notify gets the notification the change raises (EN_CHANGE), 0 for
// none; the caller sends it to the dialog.
LRESULT ControlMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT& notify);
bool IsReadOnly(HWND edit);
// What the user's input becomes in this edit: capitals in an upper-case
// field; a one-line field keeps the text up to its first line break.
std::string FilterInput(HWND edit, const char* text);
// Replaces the selection by inserted user input, keeping as much of it as
// the text limit and the field's width allow. True when the text changed.
// Typed input at the caret joins the typing before it into one change for
// EM_UNDO.
bool ReplaceSelection(HWND edit, const std::string& inserted, bool typing = false);
// Selects [start, end) of the edit's text; an end below 0 or past the text
// selects to its end, a start below 0 removes the selection.
void SetSelection(HWND edit, int start, int end);
// WM_GETTEXT's copy: at most size - 1 characters and a zero; the length.
LRESULT CopyText(const std::string& text, WPARAM size, LPARAM buffer);
// The text a message's lParam points at; "" for none.
const char* TextArgument(LPARAM lParam);

// ---- Window records and the modal loop ----

// Sends WM_COMMAND with the control's id and code to its dialog.
void NotifyDialog(HWND control, UINT code);
// A modal window that is not a dialog (message box, chooser): pushed on the
// modal stack; the caller shows it, runs the loop and closes it.
HWND NewModalRecord(WindowKind kind, HWND owner);
// Runs the modal loop until the window has ended or been destroyed.
void RunModalLoop(HWND window);
void CloseModalRecord(HWND window);

// ---- The chooser ----

// Takes path (nullptr: cancel) as the chooser's answer, under the request's
// rules; false, with nothing changed, when the path cannot be taken.
bool AnswerChooser(HWND chooser, const char* path);

// ---- Files ----

// The path GetModuleFileName reports for an executable's real path:
// ".exe" appended when the file name has no extension.
std::string ModulePathFor(const std::string& executablePath);
