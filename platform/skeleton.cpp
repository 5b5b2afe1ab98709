// Placeholder bodies until the dialog manager lands.
#include <cstdlib>
#include "platform/platform.h"
// Gives the platform calls fixed answers without keeping any state: no window, control or menu
// exists, so handles come back null and most window operations report failure. Calls that fill a
// text buffer store an empty string when the size is positive, so a caller can read the buffer
// whatever the return value. ExitProgram does real work and ends the process. These functions have
// external linkage, so one program can link either these bodies or other definitions of the same
// functions, not both.
int DialogBox(const char*, HWND, DLGPROC) { return -1; }
HWND CreateDialog(const char*, HWND, DLGPROC) { return nullptr; }
bool EndDialog(HWND, int) { return false; }
bool DestroyWindow(HWND) { return false; }
bool IsWindow(HWND) { return false; }
LRESULT DefDlgProc(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT SendMessage(HWND, UINT, WPARAM, LPARAM) { return 0; }
LRESULT SendDlgItemMessage(HWND, int, UINT, WPARAM, LPARAM) { return 0; }
HWND GetDlgItem(HWND, int) { return nullptr; }
int GetDlgCtrlID(HWND) { return 0; }
bool SetDlgItemText(HWND, int, const char*) { return false; }
// The size test comes before the write, so a zero size leaves b untouched, and b may then be null.
int GetDlgItemText(HWND, int, char* b, int s) { if (s > 0) b[0] = 0; return 0; }
bool SetWindowText(HWND, const char*) { return false; }
int GetWindowText(HWND, char* b, int s) { if (s > 0) b[0] = 0; return 0; }
bool CheckRadioButton(HWND, int, int, int) { return false; }
bool CheckDlgButton(HWND, int, UINT) { return false; }
UINT IsDlgButtonChecked(HWND, int) { return 0; }
// The rectangle is zeroed even though the call fails, so the caller never reads an unset one.
bool GetWindowRect(HWND, RECT& r) { r = RECT{0, 0, 0, 0}; return false; }
bool MoveWindow(HWND, int, int, int, int, bool) { return false; }
HWND SetFocus(HWND) { return nullptr; }
HWND GetFocus() { return nullptr; }
HMENU GetMenu(HWND) { return nullptr; }
int CheckMenuItem(HMENU, UINT, UINT) { return -1; }
// Answers as if OK had been pressed, so code that waits for the user goes on at once.
int MessageBox(HWND, const char*, const char*, UINT) { return IDOK; }
ATOM RegisterClass(const WNDCLASS&) { return 1; }
HICON LoadIcon(HINSTANCE, const char*) { return nullptr; }
HCURSOR LoadCursor(HINSTANCE, uint16_t) { return nullptr; }
HCURSOR SetCursor(HCURSOR) { return nullptr; }
bool Ctl3dRegister(HINSTANCE) { return true; }
bool Ctl3dAutoSubclass(HINSTANCE) { return true; }
bool Ctl3dSubclassDlgEx(HWND, uint32_t) { return true; }
bool Ctl3dColorChange() { return true; }
bool Ctl3dUnregister(HINSTANCE) { return true; }
bool WinHelp(HWND, const char*, UINT, uint32_t) { return true; }
UINT WinExec(const char*, UINT) { return 2; }
int GetModuleFileName(char* b, int s) { if (s > 0) b[0] = 0; return 0; }
bool ResolveProgramFile(const char*, char* r, int s) { if (s > 0) r[0] = 0; return false; }
// Returns the caller's default, as for a settings file without the key.
UINT GetPrivateProfileInt(const char*, const char*, int def, const char*) { return static_cast<UINT>(def); }
bool WritePrivateProfileString(const char*, const char*, const char*, const char*) { return false; }
bool GetOpenFileName(OPENFILENAME&) { return false; }
void SetClipboardText(const char*) {}
int GetClipboardText(char* b, int s) { if (s > 0) b[0] = 0; return 0; }
void ExitProgram(int status) { std::exit(status); }
