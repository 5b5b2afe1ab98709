// SPDX-License-Identifier: MIT
// A small program on the platform for the headless tests: the main template
// with a procedure that echoes every notification it gets, opens the
// Options template on menu 146, a message box on menu 100, the chooser on
// menu 151, help on 101 and the calculator on 153; closes on WM_CLOSE.
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "resources/ids.h"

namespace {

HWND Info = nullptr;
HWND Main = nullptr;

bool InfoProc(HWND window, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) {
    SendMessage(window, WM_MOVE, 0, 0);
    return true;
  }
  if (message == WM_MOVE) {
    RECT main, own;
    GetWindowRect(Main, main);
    GetWindowRect(window, own);
    MoveWindow(window, main.left, main.bottom, main.right - main.left, own.bottom - own.top, true);
    return true;
  }
  return false;
}

bool OptionsProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    CheckRadioButton(window, IDC_FORMAT_AUTOMATIC, IDC_FORMAT_COMMAS, IDC_FORMAT_AUTOMATIC);
    SetDlgItemText(window, IDC_DECIMAL_PLACES, "9");
    return true;
  }
  if (message == WM_COMMAND) {
    std::printf("options command %d\n", wParam);
    if (wParam >= IDC_FORMAT_AUTOMATIC && wParam <= IDC_FORMAT_COMMAS)
      CheckRadioButton(window, IDC_FORMAT_AUTOMATIC, IDC_FORMAT_COMMAS, wParam);
    if (wParam == IDOK || wParam == IDCANCEL) EndDialog(window, wParam);
    return true;
  }
  return false;
}

bool MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Main = window;
      MoveWindow(window, 10, 20, 361, 293, true);
      Info = CreateDialog("INFODIALOG", window, InfoProc);
      SendDlgItemMessage(window, IDC_CATEGORY_LIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Length"));
      SendDlgItemMessage(window, IDC_CATEGORY_LIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Mass"));
      SendDlgItemMessage(window, IDC_CATEGORY_LIST, CB_SETCURSEL, 0, 0);
      SendDlgItemMessage(window, IDC_FROM_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("metre"));
      SendDlgItemMessage(window, IDC_FROM_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("foot \"US\""));
      return true;
    case WM_COMMAND:
      std::printf("command %d %d\n", wParam, HIWORD(lParam));
      if (wParam == IDC_FROM_FIELD && HIWORD(lParam) == EN_CHANGE) {
        char text[256];
        GetDlgItemText(window, IDC_FROM_FIELD, text, sizeof text);
        SetDlgItemText(window, IDC_TO_FIELD, text);
      }
      if (wParam == IDM_OPTIONS) DialogBox("OPTIONSDIALOG", window, OptionsProc);
      if (wParam == IDM_ABOUT) MessageBox(window, "Hello", nullptr, MB_ICONINFORMATION);
      if (wParam == IDM_HELP_CONTENTS) WinHelp(window, "vardomex.hlp", HELP_CONTEXT, 1);
      if (wParam == IDM_CALCULATOR) std::printf("result %d\n", WinExec("calc.exe", SW_SHOW));
      if (wParam == IDM_DISPLAY_INFO_WINDOW) CheckMenuItem(GetMenu(window), IDM_DISPLAY_INFO_WINDOW, MF_CHECKED);
      if (wParam == IDM_COPY_RESULT) {
        SendDlgItemMessage(window, IDC_TO_FIELD, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
        SendDlgItemMessage(window, IDC_TO_FIELD, WM_COPY, 0, 0);
      }
      if (wParam == IDM_CONVERSION_TABLE) {
        char path[120] = "";
        OPENFILENAME request{};
        request.hwndOwner = window;
        request.lpstrFilter = "HTML Files (*.HTM)\0*.HTM\0All Files (*.*)\0*.*\0";
        request.nFilterIndex = 1;
        request.lpstrFile = path;
        request.nMaxFile = sizeof path;
        request.lpstrTitle = "Save Table As ...";
        request.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
        request.lpstrDefExt = "HTM";
        bool chosen = GetOpenFileName(request);
        std::printf("chosen %d %s\n", chosen, path);
      }
      if (wParam == IDM_EXIT) SendMessage(window, WM_CLOSE, 0, 0);
      return true;
    case WM_MOVE:
      if (IsWindow(Info)) SendMessage(Info, WM_MOVE, 0, 0);
      return true;
    case WM_CLOSE:
    case WM_DESTROY:
      std::printf("%s\n", message == WM_CLOSE ? "close" : "destroy");
      EndDialog(window, 1);
      if (IsWindow(Info)) DestroyWindow(Info);
      return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "fatal") == 0) {
    MessageBox(nullptr, "Runtime error 002 at 0000:0000.", nullptr, MB_ICONHAND | MB_SYSTEMMODAL);
    ExitProgram(2);
  }
  DialogBox("PROGRAMDIALOG", nullptr, MainProc);
  ExitProgram(0);
}
