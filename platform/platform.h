// SPDX-License-Identifier: MIT
#pragma once
// The window platform of Vardomex: a small dialog manager with the names and
// numeric values of the Windows 3.x calls the program uses. Windows and
// controls are addressed by handle and numeric id; every dialog is built from
// a template the program installed (templates.h) and driven by its dialog
// procedure.
//
// All calls run on the one program thread. A backend (headless script or
// FLTK window, chosen by VARDOMEX_PLATFORM) turns user actions into the
// messages below; everything the program sees behaves the same under both.
#include <cstdint>

struct WindowRecord;
struct MenuRecord;
struct CursorRecord;
struct IconRecord;
struct InstanceRecord;

using HWND = WindowRecord*;
using HMENU = MenuRecord*;
using HCURSOR = const CursorRecord*;
using HICON = const IconRecord*;
using HINSTANCE = InstanceRecord*;  // the program has one instance: pass nullptr
using HBRUSH = void*;

using UINT = uint16_t;
using WPARAM = uint16_t;
// 32 bits of message data as on the original platform; it is pointer-wide
// here because text messages pass a pointer in it. WM_COMMAND packs the
// control id in the low word and the notification in the high word.
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using ATOM = uint16_t;

using DLGPROC = bool (*)(HWND, UINT, WPARAM, LPARAM);
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

constexpr uint16_t LOWORD(LPARAM v) { return static_cast<uint16_t>(static_cast<uint32_t>(v) & 0xFFFF); }
constexpr uint16_t HIWORD(LPARAM v) { return static_cast<uint16_t>(static_cast<uint32_t>(v) >> 16); }
constexpr LPARAM MAKELPARAM(uint16_t low, uint16_t high) {
  return static_cast<LPARAM>(static_cast<int32_t>((static_cast<uint32_t>(high) << 16) | low));
}

struct RECT {
  int16_t left, top, right, bottom;
};

// ---- Messages ----
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;  // lParam: client area's screen origin (x low, y high)
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_SETTEXT = 0x000C;  // lParam: const char*; on an edit raises EN_CHANGE before returning
constexpr UINT WM_GETTEXT = 0x000D;  // wParam: buffer size n, lParam: char*; copies at most n - 1 characters
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
constexpr UINT WM_INITDIALOG = 0x0110;  // answer true: focus goes to the first tab stop
constexpr UINT WM_COMMAND = 0x0111;     // wParam: id; HIWORD(lParam): notification
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;   // edit: selection to the clipboard
constexpr UINT WM_PASTE = 0x0302;  // edit: clipboard over the selection, raises EN_CHANGE
constexpr UINT WM_CLEAR = 0x0303;  // edit: deletes the selection, raises EN_CHANGE
constexpr UINT WM_USER = 0x0400;

// Edit control messages.
constexpr UINT EM_GETSEL = WM_USER + 0;  // result: start low word, end high word
// lParam = MAKELPARAM(start, end); an end of 0xFFFF (or past the text)
// selects to the end, a start of 0xFFFF removes the selection.
constexpr UINT EM_SETSEL = WM_USER + 1;
constexpr UINT EM_LIMITTEXT = WM_USER + 21;  // wParam: most characters the user may enter (0: default)
constexpr UINT EM_CANUNDO = WM_USER + 22;    // 1 when EM_UNDO has a change to take back
// Takes back the last change of the text (a run of typing counts as one); a
// second undo puts it back. Raises EN_CHANGE. Text set by the program
// leaves nothing to undo.
constexpr UINT EM_UNDO = WM_USER + 23;
constexpr UINT EM_SETREADONLY = WM_USER + 31;

// Button messages.
constexpr UINT BM_GETCHECK = WM_USER + 0;  // 1 when marked
constexpr UINT BM_SETCHECK = WM_USER + 1;  // wParam: 1 mark, 0 clear

// List box messages (positions 0-based; wParam 0xFFFF stands for -1).
constexpr UINT LB_ADDSTRING = WM_USER + 1;     // lParam: const char*; result: position
constexpr UINT LB_INSERTSTRING = WM_USER + 2;  // wParam: position (-1: end)
constexpr UINT LB_DELETESTRING = WM_USER + 3;
constexpr UINT LB_RESETCONTENT = WM_USER + 5;
constexpr UINT LB_SETCURSEL = WM_USER + 7;  // no notification; -1 or outside: no selection, LB_ERR
constexpr UINT LB_GETCURSEL = WM_USER + 9;  // -1 when nothing is selected
constexpr UINT LB_GETTEXT = WM_USER + 10;   // wParam: position, lParam: char* (room for LB_GETTEXTLEN + 1)
constexpr UINT LB_GETTEXTLEN = WM_USER + 11;
constexpr UINT LB_GETCOUNT = WM_USER + 12;
constexpr LRESULT LB_ERR = -1;

// Combo box messages (same meanings as the list box ones).
constexpr UINT CB_ADDSTRING = WM_USER + 3;
constexpr UINT CB_DELETESTRING = WM_USER + 4;
constexpr UINT CB_GETCOUNT = WM_USER + 6;
constexpr UINT CB_GETCURSEL = WM_USER + 7;
constexpr UINT CB_GETLBTEXT = WM_USER + 8;
constexpr UINT CB_GETLBTEXTLEN = WM_USER + 9;
constexpr UINT CB_INSERTSTRING = WM_USER + 10;
constexpr UINT CB_RESETCONTENT = WM_USER + 11;
constexpr UINT CB_SETCURSEL = WM_USER + 14;
constexpr LRESULT CB_ERR = -1;

// Notification codes (HIWORD of WM_COMMAND's lParam).
constexpr UINT BN_CLICKED = 0;
constexpr UINT EN_SETFOCUS = 0x0100;
constexpr UINT EN_KILLFOCUS = 0x0200;
constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;
constexpr UINT CBN_SELCHANGE = 1;

// Command ids of the keyboard: Enter sends IDOK, Escape IDCANCEL.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
// The id of controls the program never addresses (labels, frames).
constexpr int IDC_STATIC = -1;

// ---- Styles (of templates and windows) ----
constexpr uint32_t WS_OVERLAPPED = 0x00000000;
constexpr uint32_t WS_POPUP = 0x80000000;
constexpr uint32_t WS_CHILD = 0x40000000;
constexpr uint32_t WS_VISIBLE = 0x10000000;
constexpr uint32_t WS_DISABLED = 0x08000000;
constexpr uint32_t WS_BORDER = 0x00800000;
constexpr uint32_t WS_DLGFRAME = 0x00400000;
constexpr uint32_t WS_CAPTION = 0x00C00000;  // WS_BORDER | WS_DLGFRAME
constexpr uint32_t WS_VSCROLL = 0x00200000;
constexpr uint32_t WS_HSCROLL = 0x00100000;
constexpr uint32_t WS_SYSMENU = 0x00080000;
constexpr uint32_t WS_THICKFRAME = 0x00040000;
constexpr uint32_t WS_GROUP = 0x00020000;
constexpr uint32_t WS_TABSTOP = 0x00010000;
constexpr uint32_t WS_MINIMIZEBOX = 0x00020000;
constexpr uint32_t WS_MAXIMIZEBOX = 0x00010000;
constexpr uint32_t DS_SETFONT = 0x0040;
constexpr uint32_t DS_MODALFRAME = 0x0080;

constexpr uint32_t ES_LEFT = 0x0000;
constexpr uint32_t ES_MULTILINE = 0x0004;
constexpr uint32_t ES_UPPERCASE = 0x0008;
constexpr uint32_t ES_AUTOVSCROLL = 0x0040;
constexpr uint32_t ES_AUTOHSCROLL = 0x0080;
constexpr uint32_t ES_READONLY = 0x0800;

constexpr uint32_t BS_PUSHBUTTON = 0x0;
constexpr uint32_t BS_DEFPUSHBUTTON = 0x1;
constexpr uint32_t BS_CHECKBOX = 0x2;
constexpr uint32_t BS_AUTOCHECKBOX = 0x3;
constexpr uint32_t BS_RADIOBUTTON = 0x4;
constexpr uint32_t BS_GROUPBOX = 0x7;
constexpr uint32_t BS_AUTORADIOBUTTON = 0x9;

constexpr uint32_t SS_LEFT = 0x0;
constexpr uint32_t SS_ICON = 0x3;

constexpr uint32_t LBS_NOTIFY = 0x0001;
constexpr uint32_t LBS_SORT = 0x0002;

constexpr uint32_t CBS_DROPDOWNLIST = 0x0003;
constexpr uint32_t CBS_SORT = 0x0100;

constexpr uint16_t CS_VREDRAW = 0x0001;
constexpr uint16_t CS_HREDRAW = 0x0002;
constexpr int DLGWINDOWEXTRA = 30;

// ---- Dialogs and windows ----

// Runs the dialog of templateName modally: owner (or nullptr) is disabled,
// WM_INITDIALOG is sent, and the call returns the value given to EndDialog
// once the dialog has ended and been destroyed (WM_DESTROY delivered).
// Returns -1 when the template does not exist.
int DialogBox(const char* templateName, HWND owner, DLGPROC proc);
// Creates a modeless dialog; WM_INITDIALOG is handled before it returns.
// nullptr when the template does not exist.
HWND CreateDialog(const char* templateName, HWND owner, DLGPROC proc);
// Ends a dialog: a modal one returns from DialogBox once the current
// message is handled; a modeless one is destroyed at once.
bool EndDialog(HWND dialog, int result);
// Destroys a window at once: its owned windows first, then WM_DESTROY to its
// procedure. A handle stays safe to pass after destruction: calls on it fail.
bool DestroyWindow(HWND window);
bool IsWindow(HWND window);
LRESULT DefDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
HWND GetDlgItem(HWND dialog, int id);  // nullptr when the dialog has no such control
int GetDlgCtrlID(HWND control);
bool SetDlgItemText(HWND dialog, int id, const char* text);
// Copies at most size - 1 characters and a zero; returns the length copied.
int GetDlgItemText(HWND dialog, int id, char* buffer, int size);
bool SetWindowText(HWND window, const char* text);
int GetWindowText(HWND window, char* buffer, int size);

// Marks button check and clears the others of first..last (BM_SETCHECK).
bool CheckRadioButton(HWND dialog, int first, int last, int check);
bool CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);  // 1 when marked

// Outer rectangle in screen pixels.
bool GetWindowRect(HWND window, RECT& rect);
// Moves and resizes (outer rectangle, screen pixels; child controls:
// relative to the dialog's client area). WM_MOVE is sent only when the
// position really changes.
bool MoveWindow(HWND window, int x, int y, int width, int height, bool repaint);

HWND SetFocus(HWND window);  // returns the window that had the focus
HWND GetFocus();

// ---- Menus ----
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;

// The F1 key in a key table (KeyTemplate); letters are their capitals.
constexpr uint16_t VK_F1 = 0x70;

HMENU GetMenu(HWND window);  // the menu bar of the window's template, or nullptr
// Sets or removes the check mark of command id; returns the previous state
// (MF_CHECKED or MF_UNCHECKED), -1 when the menu has no such command.
int CheckMenuItem(HMENU menu, UINT id, UINT flags);

// ---- Message boxes ----
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;

// Modal box with one OK button; caption nullptr shows "Error". Works before
// any window exists. Returns IDOK.
int MessageBox(HWND owner, const char* text, const char* caption, UINT flags);

// ---- Window class, icon, cursors ----
struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  const char* lpszMenuName;
  const char* lpszClassName;
};
// Records the class; a dialog whose template names it takes its icon.
ATOM RegisterClass(const WNDCLASS& windowClass);
HICON LoadIcon(HINSTANCE instance, const char* name);  // icon resource by name

constexpr uint16_t IDC_ARROW = 32512;
constexpr uint16_t IDC_WAIT = 32514;
HCURSOR LoadCursor(HINSTANCE instance, uint16_t cursorId);
HCURSOR SetCursor(HCURSOR cursor);  // shape changes at once; returns the previous one

// ---- 3-D control library: only the look changes, so these succeed and do nothing else ----
bool Ctl3dRegister(HINSTANCE instance);
bool Ctl3dAutoSubclass(HINSTANCE instance);
bool Ctl3dSubclassDlgEx(HWND dialog, uint32_t kinds);
bool Ctl3dColorChange();
bool Ctl3dUnregister(HINSTANCE instance);

// ---- Help engine ----
constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
// Largest help file the engine reads; the shipped one is a few KiB.
constexpr long MaxHelpFileSize = 1L << 20;
// Shows topic data of the help file found in the data folders. A missing file,
// and one that is not a regular file of at most MaxHelpFileSize bytes (a
// pipe, a device, a folder, a larger file), is reported by the engine's own
// message box ("Vardomex Help", "Cannot find the help file NAME.").
bool WinHelp(HWND owner, const char* file, UINT command, uint32_t data);

// ---- Programs and files ----
constexpr UINT SW_HIDE = 0;
constexpr UINT SW_SHOWNORMAL = 1;
constexpr UINT SW_SHOW = 5;
// Starts a program detached, without a shell. The one program known is
// "calc.exe", the desktop's calculator (the first of gnome-calculator, kcalc,
// mate-calc, galculator, qalculate-gtk, xcalc found on PATH). Result 33 when
// started; below 32 on failure (2: not found, also for any other command).
UINT WinExec(const char* command, UINT show);

// The program file's real path, with ".exe" appended when its name has no
// extension. Copies at most size - 1 characters; returns the length.
int GetModuleFileName(char* buffer, int size);

// Files the program names itself are found without regard to case in their
// folder. resolved (size bytes) gets the existing file's path, or, when no
// file matches, the path with its file name in lower case (the name a new
// file is created under). Returns true when a file exists.
bool ResolveProgramFile(const char* path, char* resolved, int size);

// Private profile files. Section and key names match without regard to case.
// The value: leading blanks, optional sign, decimal digits up to the first
// other character, taken modulo 2^16; 0 when there is no digit; def when the
// file, section or key is missing.
UINT GetPrivateProfileInt(const char* section, const char* key, int def, const char* file);
// Sets key=value in section, creating file and section when missing and
// keeping every other line. value nullptr deletes the key, key nullptr the
// section. The file is replaced atomically and under a lock, as
// WritePrivateProfileStrings does; false when it cannot be written (the
// old file stays).
bool WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file);
// Many keys of one file at once, the file taken as named (the caller has
// found it). Reads the file once: values[i] gets keys[i] as
// GetPrivateProfileInt gives it, defaults[i] when missing.
void GetPrivateProfileInts(const char* section, const char* const keys[], const int defaults[], UINT values[],
                           int count, const char* file);
// One key and its new value (nullptr deletes the key; a key nullptr the
// section) for WritePrivateProfileStrings.
struct ProfileEntry {
  const char* Key;
  const char* Value;
};
// Sets every entry as as many WritePrivateProfileString calls in a row
// would, in one read-modify-replace of the file: an advisory lock on
// ".NAME.lock" beside the file (after links) is held from the read to the
// rename (and removed then), so programs writing the same file at once
// lose none of each other's keys. The new file is made as ".NAME.tmp" and renamed over the
// old one. A file without write permission, or one the user made
// read-only, is left alone. False when the file was not written.
bool WritePrivateProfileStrings(const char* section, const ProfileEntry entries[], int count, const char* file);

// ---- File chooser ----
constexpr uint32_t OFN_READONLY = 0x00000001;
constexpr uint32_t OFN_OVERWRITEPROMPT = 0x00000002;
constexpr uint32_t OFN_HIDEREADONLY = 0x00000004;
constexpr uint32_t OFN_PATHMUSTEXIST = 0x00000800;
constexpr uint32_t OFN_FILEMUSTEXIST = 0x00001000;

struct OPENFILENAME {
  uint32_t lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  const char* lpstrFilter;  // pairs "description\0pattern\0", ended by an extra "\0"
  char* lpstrCustomFilter;
  uint32_t nMaxCustFilter;
  uint32_t nFilterIndex;  // 1-based
  char* lpstrFile;        // in: initial name; out: the chosen full path
  uint32_t nMaxFile;      // size of lpstrFile, terminator included
  char* lpstrFileTitle;
  uint32_t nMaxFileTitle;
  const char* lpstrInitialDir;
  const char* lpstrTitle;
  uint32_t Flags;
  uint16_t nFileOffset;
  uint16_t nFileExtension;
  const char* lpstrDefExt;  // added, with a dot, to a name without extension
};
// Modal file chooser. True with the full path in lpstrFile when the user
// confirms a file; false on cancel.
bool GetOpenFileName(OPENFILENAME& request);

// ---- Clipboard (plain text) ----
void SetClipboardText(const char* text);
int GetClipboardText(char* buffer, int size);  // copies at most size - 1 characters

// Ends the process with status (headless prints "exit STATUS" first). The
// program ends through here on every path, normal close included.
[[noreturn]] void ExitProgram(int status);
