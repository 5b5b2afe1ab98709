// SPDX-License-Identifier: MIT
#pragma once
// Message boxes (caption, the symbol of the MB_ flags, the text and OK), and
// the backend's own questions and notices in the same look.
#include <string>

#include "platform/backend.h"

class Fl_Window;

Fl_Window* MakeMessageBoxWindow(HWND box);
// A question (Yes and No) or a notice (OK) of the backend's own, modal over
// the window it is about; true for Yes or OK, false for No, Escape or the
// close box.
bool AskUser(Fl_Window* over, const char* caption, const std::string& text, bool question);
// Enter in the backend's own boxes and the chooser: presses the push button
// of window that has the focus; false when none has it.
bool PressFocusedButton(Fl_Window* window);
// Draws the stop, question, exclamation or information symbol of MB_ flags.
void DrawMessageIcon(UINT flags, int x, int y, int size);
