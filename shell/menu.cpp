// SPDX-License-Identifier: MIT
#include "shell/menu.h"

#include "catalogue/categorykind.h"
#include "platform/programfiles.h"
#include "resources/ids.h"
#include "shell/dialogs.h"
#include "shell/infowindow.h"
#include "shell/options.h"
#include "shell/recalc.h"
#include "shell/tabledialog.h"


namespace {

// Carries out the commands of the main window's menu. HandleMenuCommand turns an id into one
// action: messages to an edit field, a modal dialog, a help topic or a helper function. The
// actions share the global App, taking window handles, settings and the catalogue from it, so the
// main window must exist before a command runs.
constexpr UINT WinExecFailureLimit = 32;  // WinExec results below this are failures

// Selects the whole text of an edit and sends it the clipboard message.
void WholeTextMessage(HWND dialog, int id, UINT message) {
  // Copy and clear act on the selection and paste replaces it, so the selection must come first.
  // The packed value holds start 0 and end 65535.
  SendDlgItemMessage(dialog, id, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  SendDlgItemMessage(dialog, id, message, 0, 0);
}

void ShowHelpTopic(uint32_t topic) { WinHelp(App.MainWindow, HelpFileName, HELP_CONTEXT, topic); }

void OpenConversionTable() {
  HWND main = App.MainWindow;
  // Categories converted by code are refused before a request is built.
  if (IsSpecialConversion()) {
    MessageBox(main, "Cannot use tables with special conversions", "Error!", MB_ICONHAND);
    return;
  }
  TableRequest request{};
  request.Catalogue = &App.Catalogue;
  request.CategoryIndex = static_cast<int16_t>(ListSelection(main, IDC_CATEGORY_LIST));
  request.FromPos = ListSelection(main, IDC_FROM_LIST);
  request.ToPos = ListSelection(main, IDC_TO_LIST);
  request.OutputFormat = App.Settings.OutputFormat;
  request.DecimalDigits = App.Settings.DecimalDigits;
  // With an empty catalogue or category there is nothing to tabulate.
  if (request.CategoryIndex < 0 || request.CategoryIndex >= App.Catalogue.CategoryCount) return;
  // The unit count can be read only after the category index has passed its range check. With 5
  // units, positions 0 to 4 pass; a negative one, meaning no selection, ends the command silently.
  int16_t units = App.Catalogue.Categories[request.CategoryIndex]->UnitCount;
  if (request.FromPos < 0 || request.FromPos >= units || request.ToPos < 0 || request.ToPos >= units) return;
  RunTableDialog(main, request);
}

void CopyInformation() {
  // The handle in App is not cleared when the window is destroyed, so IsWindow is asked as well as
  // the setting.
  if (!App.Settings.DisplayInfoWindow || !IsWindow(App.InfoWindow)) return;
  WholeTextMessage(App.InfoWindow, IDC_INFO_TEXT, WM_COPY);
}

}  // namespace

void HandleMenuCommand(WPARAM id) {
  HWND main = App.MainWindow;
  switch (id) {
    case IDM_COPY_RESULT: return WholeTextMessage(main, IDC_TO_FIELD, WM_COPY);
    case IDM_PASTE_INPUT: return WholeTextMessage(main, IDC_FROM_FIELD, WM_PASTE);
    case IDM_CLEAR_INPUT: return WholeTextMessage(main, IDC_FROM_FIELD, WM_CLEAR);
    case IDM_COPY_FORMULA: return WholeTextMessage(main, IDC_FORMULA_FIELD, WM_COPY);
    case IDM_COPY_INFORMATION: return CopyInformation();
    case IDM_REVERSE_CALCULATION:
      ReverseCalculation();
      Recalculate(RecalcMode::Full);
      return;
    case IDM_OPTIONS:
      DialogBox("OPTIONSDIALOG", main, OptionsDialogProc);
      return;
    case IDM_DISPLAY_INFO_WINDOW: return ToggleInfoWindow();
    case IDM_CONVERSION_TABLE: return OpenConversionTable();
    case IDM_SI_PREFIXES: return ShowHelpTopic(HELP_TOPIC_SI_PREFIXES);
    case IDM_CALCULATOR: return LaunchCalculator();
    case IDM_HELP_CONTENTS: return ShowHelpTopic(HELP_TOPIC_CONTENTS);
    case IDM_ABOUT:
      DialogBox("ABOUTDIALOG", main, AboutDialogProc);
      return;
    case IDM_EXIT:
      // Exit takes the same path as closing the window from its title bar.
      SendMessage(main, WM_CLOSE, 0, 0);
      return;
    default:
      return;
  }
}

bool IsSpecialConversion() {
  // Only the low 8 bits are kept, as in App.CategoryIndex: 3 stays 3, while -1 (no selection)
  // becomes 255.
  uint8_t index = static_cast<uint8_t>(ListSelection(App.MainWindow, IDC_CATEGORY_LIST) & 0xFF);
  return IsConvertedByCode(KindOfCategory(App.Catalogue, index));
}

void ToggleInfoWindow() {
  HWND main = App.MainWindow;
  AppSettings& settings = App.Settings;
  if (settings.DisplayInfoWindow) {
    CheckMenuItem(GetMenu(main), IDM_DISPLAY_INFO_WINDOW, MF_UNCHECKED);
    // Cleared before DestroyWindow, which sends its messages at once, so code run by them already
    // sees the window as hidden.
    settings.DisplayInfoWindow = false;
    DestroyWindow(App.InfoWindow);
  } else {
    CheckMenuItem(GetMenu(main), IDM_DISPLAY_INFO_WINDOW, MF_CHECKED);
    settings.DisplayInfoWindow = true;
    App.InfoWindow = CreateDialog("INFODIALOG", main, InfoDialogProc);
    SetFocus(main);
    // Must follow the assignment of App.InfoWindow, so that the recalculation finds the new
    // window.
    Recalculate(RecalcMode::FromUnitChanged);
  }
  settings.OptionsChanged = true;
}

void LaunchCalculator() {
  if (WinExec("calc.exe", SW_SHOW) < WinExecFailureLimit)
    MessageBox(App.MainWindow, "Application execution error reported by Windows!", "Error!", MB_ICONHAND);
}

// Every WM_COMMAND counts as handled, even one that does not close the box.
bool AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return true;
    case WM_COMMAND:
      // OK, Enter and Escape close it.
      if (wParam == IDOK || wParam == IDCANCEL) EndDialog(dialog, 1);
      return true;
    default:
      return EndDialogOnClose(dialog, message);
  }
}
