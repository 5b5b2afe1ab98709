// SPDX-License-Identifier: MIT
#pragma once
// The display and the window manager: every X11 call of the FLTK backend
// is made here.
#include <string>

#include "platform/backend.h"

class Fl_Window;

// Opens the X display for FLTK, takes the desktop's scale (scale.h) and,
// when a window manager runs, asks it which frame it puts around a
// captioned window. False when there is no display.
bool OpenDisplay();
// The value of the Xft.dpi resource in an X resource string (what
// XResourceManagerString gives), matched as Xlib matches resources; empty
// when absent.
std::string XftDpiResource(const char* resources);
// The frame the window manager puts around a captioned window.
FrameSizes WindowManagerFrame();

// Where a dialog's client area lies inside its FLTK window: below the menu
// bar, or inside the border the window draws itself when the window
// manager draws none.
void ClientOffset(HWND dialog, int& x, int& y);

// Shows the window over the others and gives it the keyboard.
void RaiseWindow(Fl_Window* window);
// Asks the window manager to give the window the keyboard.
void ActivateWindow(Fl_Window* window);
// Tells the window manager that the shown window belongs to the shown
// owner: it stays above it and is minimised, raised and moved to another
// desktop with it; a modal one also blocks its owner (_NET_WM_STATE_MODAL).
void TieToOwner(Fl_Window* window, Fl_Window* owner, bool modal);
// Calls gotFocus with the program's window that the window manager has
// just given the keyboard; once, for the whole run.
void WatchFocus(void (*gotFocus)(Fl_Window*));
// The work area of the current desktop (_NET_WORKAREA: one box over all
// monitors, without the panels); false when the window manager gives none.
bool DesktopWorkArea(int& x, int& y, int& w, int& h);
// True when a window of another program of our class (another copy of the
// program) has the upper-left corner of its frame at x, y.
bool OtherCopyAt(int x, int y);
// Started by a desktop launcher that waits for the program's window
// (DESKTOP_STARTUP_ID set): tells it, as startup notification asks, that
// the start is over ("remove:" in _NET_STARTUP_INFO), and takes the
// variable away so that programs started from here do not inherit it.
void AnnounceStartupEnd(Fl_Window* shown);
// Keeps the shown window above every other one.
void KeepAboveOthers(Fl_Window* window);
// Tells the window manager which title bar buttons a fixed-size window has:
// close, and minimize when asked; never maximize.
void SetTitleButtons(Fl_Window* window, bool minimize);

// True when some program holds the clipboard selection.
bool ClipboardHasOwner();
// Notes that the program has just taken the clipboard.
void NoteClipboardTaken();
// A clipboard that the program still owns would go with it: before the
// program ends it is handed to the desktop's clipboard manager, where one
// runs (asked to SAVE_TARGETS, the manager copies the text while the
// program answers its requests), waiting at most a second.
void HandClipboardOver();
// Sends what is queued to the X server; SyncDisplay also waits until the
// server has handled it.
void FlushDisplay();
void SyncDisplay();
