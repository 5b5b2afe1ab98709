// SPDX-License-Identifier: MIT
#include "shell/infowindow.h"

#include "catalogue/infotext.h"
#include "resources/ids.h"
#include "shell/dialogs.h"

// Keeps the Info window docked under the main window and filled with a unit's description; opening
// it and moving the main window both arrive as WM_MOVE, so they share one docking path.
bool InfoDialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SendMessage(dialog, WM_MOVE, 0, 0);
      return true;
    case WM_MOVE:
      DockInfoWindow(dialog);
      return true;
    default:
      return EndDialogOnClose(dialog, message);
  }
}

void DockInfoWindow(HWND infoWindow) {
  RECT main{}, own{};
  GetWindowRect(App.MainWindow, main);
  GetWindowRect(infoWindow, own);
  MoveWindow(infoWindow, main.left, main.bottom, main.right - main.left, own.bottom - own.top, true);
}

void ShowUnitInfo(const UnitRecord* unit, const char* infoTextPath) {
  // Starts empty, so a null unit clears the text of the unit shown before.
  char description[InfoDescriptionSize] = "";
  if (unit != nullptr) ReadUnitInfo(infoTextPath, unit->InfoNumber, description);
  SetDlgItemText(App.InfoWindow, IDC_INFO_TEXT, description);
}
