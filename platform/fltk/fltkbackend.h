// SPDX-License-Identifier: MIT
#pragma once
// What the files of the FLTK backend share. Only this folder includes FLTK.
#include <FL/Enumerations.H>

#include <string>
#include <vector>

#include "platform/backend.h"

class Fl_Widget;
class Fl_Window;

// The font every dialog draws with: sans-serif at the pixel size nearest to
// the template's point size on a 96 dpi screen.
constexpr Fl_Font DialogFace = FL_HELVETICA;
int PixelSizeOfPoints(int points);
Fl_Fontsize FontSizeOf(HWND dialog);

// Windows 3.x colours of the 3-D look.
Fl_Color HighlightColour();  // selected list items
Fl_Color WindowColour();     // face of edits and lists

// User actions from widget callbacks run inside this guard: windows closed
// meanwhile are deleted only once no handler is on the stack.
struct HandlerScope {
  HandlerScope();
  ~HandlerScope();
};

// An icon's pixels as RGBA bytes, row by row, for Fl_RGB_Image.
std::vector<unsigned char> IconBytes(const IconTemplate& icon);

// Text as FLTK shows it: UTF-8; bytes that are not UTF-8 are taken as
// Latin-1.
std::string DisplayText(const std::string& text);

// Controls (controls.cpp).
// The line (from 1) that an arrow, Home, End or page key takes a list of
// count lines to from line (0: none selected), page lines a page; 0 for
// other keys and an empty list.
int ListLineForKey(int key, int line, int count, int page);
Fl_Widget* MakeControlWidget(HWND control, int x, int y);
void UpdateControlWidget(HWND control);
void FocusControlWidget(HWND control);

// Dialog windows (dialogs.cpp).
Fl_Window* MakeDialogWindow(HWND dialog);
void PlaceDialogWindow(HWND dialog);
void UpdateDialogMenu(HWND dialog);
void DecorateDialogWindow(HWND dialog);
// Where the client area lies inside the FLTK window: the menu bar above it,
// or the border the window draws itself.
void ClientOffset(HWND dialog, int& x, int& y);
int MenuBarHeight(int fontSize);
// Makes the record follow a window the user moved through the window
// manager; called after every wait.
void FollowUserMoves(HWND dialog);
// True once the main window has been drawn.
bool MainWindowDrawn();

// Message boxes (messagebox.cpp), the chooser (chooser.cpp).
Fl_Window* MakeMessageBoxWindow(HWND box);
void KeepAboveOthers(Fl_Window* window);
Fl_Window* MakeChooserWindow(HWND chooser);
// The chooser's file types: pairs of description and patterns (";" between
// patterns), as OPENFILENAME's filter holds them.
struct FileType {
  std::string Description;
  std::vector<std::string> Patterns;
};
std::vector<FileType> ParseChooserFilter(const char* filter);
bool ChooserPatternMatches(const std::string& pattern, const char* name);
// A question (Yes and No) or a notice (OK) of the backend's own, the
// chooser's, in the look of the message boxes and modal over the window it
// is about; true for Yes or OK, false for No, Escape or the close box.
bool AskUser(Fl_Window* over, const char* caption, const std::string& text, bool question);
// Enter in the backend's own boxes and the chooser: presses the push button
// of window that has the focus; false when none has it.
bool PressFocusedButton(Fl_Window* window);
// Draws the stop, question, exclamation or information symbol of MB_ flags.
void DrawMessageIcon(UINT flags, int x, int y, int size);

// The help engine's window (helpwindow.cpp).
void ShowHelpTopic(const char* path, uint32_t topic);

// The frame the window manager puts around a captioned window.
FrameSizes WindowManagerFrame();

// Shows the window over the others and gives it the keyboard.
void RaiseWindow(Fl_Window* window);
// Asks the window manager to give the window the keyboard.
void ActivateWindow(Fl_Window* window);
// A client message about the shown window to the window manager, data
// words first and second (the fourth word says: from a normal program).
void SendToWindowManager(Fl_Window* window, const char* message, long first, long second);
