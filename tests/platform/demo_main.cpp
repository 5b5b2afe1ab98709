// SPDX-License-Identifier: MIT
// A small program on the platform for the headless tests: the main template
// of the tests' own with a procedure that echoes every notification it gets,
// a docked tool window, the choices template on menu 146, a message box on menu 100, the chooser on
// menu 151, help on 101 and the calculator on 153; closes on WM_CLOSE.
#include <cstdio>
#include <cstring>

#include "platform/backend.h"
#include "platform/platform.h"
#include "tests/platform/testtemplates.h"

namespace {

HWND Tool = nullptr;
// Set before the tool window is created, because ToolProc reads it during its own initialisation.
HWND Main = nullptr;

bool ToolProc(HWND window, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) {
    // Docks the window at once by running the same branch that later follows the main window.
    SendMessage(window, WM_MOVE, 0, 0);
    return true;
  }
  if (message == WM_MOVE) {
    RECT main, own;
    GetWindowRect(Main, main);
    GetWindowRect(window, own);
    // Left edge and width come from the main window, the top is its bottom edge, and the height is
    // kept. With the main window at 10, 20 and 361 by 293, the tool window goes to 10, 313 with
    // width 361.
    MoveWindow(window, main.left, main.bottom, main.right - main.left, own.bottom - own.top, true);
    return true;
  }
  return false;
}

bool ChoiceProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    CheckRadioButton(window, ID_FORMAT_FIRST, ID_FORMAT_LAST, ID_FORMAT_FIRST);
    SetDlgItemText(window, ID_COUNT_FIELD, "9");
    return true;
  }
  if (message == WM_COMMAND) {
    std::printf("options command %d\n", wParam);
    // The ids from first to last form one radio group: checking the chosen one clears the others.
    if (wParam >= ID_FORMAT_FIRST && wParam <= ID_FORMAT_LAST)
      CheckRadioButton(window, ID_FORMAT_FIRST, ID_FORMAT_LAST, wParam);
    if (wParam == IDOK || wParam == IDCANCEL) EndDialog(window, wParam);
    return true;
  }
  return false;
}

bool MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Main = window;
      // Placed before the tool window exists, so that its first docking already uses the final
      // rectangle.
      MoveWindow(window, 10, 20, 361, 293, true);
      Tool = CreateDialog("TOOLDIALOG", window, ToolProc);
      SendDlgItemMessage(window, ID_CHOICE_LIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Length"));
      SendDlgItemMessage(window, ID_CHOICE_LIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Mass"));
      // The selection is an index, so the strings must be added first.
      SendDlgItemMessage(window, ID_CHOICE_LIST, CB_SETCURSEL, 0, 0);
      SendDlgItemMessage(window, ID_INPUT_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("metre"));
      SendDlgItemMessage(window, ID_INPUT_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("foot \"US\""));
      return true;
    case WM_COMMAND:
      // wParam is the control or menu id, and the high word of lParam the notification code, such
      // as EN_CHANGE.
      std::printf("command %d %d\n", wParam, HIWORD(lParam));
      if (wParam == ID_INPUT_FIELD && HIWORD(lParam) == EN_CHANGE) {
        char text[256];
        GetDlgItemText(window, ID_INPUT_FIELD, text, sizeof text);
        // Mirrors the input into the output field. Writing to another control keeps the change
        // from setting off this branch again.
        SetDlgItemText(window, ID_OUTPUT_FIELD, text);
      }
      if (wParam == CMD_OPTIONS) DialogBox("CHOICEDIALOG", window, ChoiceProc);
      if (wParam == CMD_ABOUT) MessageBox(window, "Hello", nullptr, MB_ICONINFORMATION);
      if (wParam == CMD_HELP) WinHelp(window, "demo.hlp", HELP_CONTEXT, 1);
      if (wParam == CMD_CALCULATOR) std::printf("result %d\n", WinExec("calc.exe", SW_SHOW));
      if (wParam == CMD_TOOL_WINDOW) CheckMenuItem(GetMenu(window), CMD_TOOL_WINDOW, MF_CHECKED);
      if (wParam == CMD_COPY) {
        // WM_COPY takes only the selection, so the whole text is selected first, from 0 to 0xFFFF.
        SendDlgItemMessage(window, ID_OUTPUT_FIELD, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
        SendDlgItemMessage(window, ID_OUTPUT_FIELD, WM_COPY, 0, 0);
      }
      if (wParam == CMD_CHOOSE_FILE) {
        // Starts empty, so the line printed below has a valid string even if nothing is chosen.
        char path[120] = "";
        OPENFILENAME request{};
        request.hwndOwner = window;
        // Pairs of label and pattern, each ended by a null. The literal's own terminator adds the
        // second null that closes the list.
        request.lpstrFilter = "HTML Files (*.HTM)\0*.HTM\0All Files (*.*)\0*.*\0";
        // Filters are counted from 1, so this picks the HTML pair.
        request.nFilterIndex = 1;
        request.lpstrFile = path;
        request.nMaxFile = sizeof path;
        request.lpstrTitle = "Save Table As ...";
        request.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
        request.lpstrDefExt = "HTM";
        bool chosen = GetOpenFileName(request);
        std::printf("chosen %d %s\n", chosen, path);
      }
      // Leaves by the same path as closing the window, so the output shows "close" here too.
      if (wParam == CMD_EXIT) SendMessage(window, WM_CLOSE, 0, 0);
      return true;
    case WM_MOVE:
      // The coordinates are not passed on, since ToolProc reads the main window's rectangle
      // itself. The check covers moves before the tool window exists.
      if (IsWindow(Tool)) SendMessage(Tool, WM_MOVE, 0, 0);
      return true;
    case WM_CLOSE:
    case WM_DESTROY:
      std::printf("%s\n", message == WM_CLOSE ? "close" : "destroy");
      EndDialog(window, 1);
      // The check lets this branch run for both messages without destroying the tool window twice.
      if (IsWindow(Tool)) DestroyWindow(Tool);
      return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Templates and backend must be in place before the first box or dialog is opened.
  InstallResources(TestResources());
  InstallBackend(CreateHeadlessBackend());
  // With the argument "fatal" a message box without an owner is shown before the main dialog is
  // ever opened, and the exit status is 2.
  if (argc > 1 && std::strcmp(argv[1], "fatal") == 0) {
    MessageBox(nullptr, "Runtime error 002 at 0000:0000.", nullptr, MB_ICONHAND | MB_SYSTEMMODAL);
    ExitProgram(2);
  }
  // Returns once MainProc has called EndDialog. Its result is not used, and the exit status is 0.
  DialogBox("MAINDIALOG", nullptr, MainProc);
  ExitProgram(0);
}
