// SPDX-License-Identifier: MIT
#include "shell/options.h"

#include <cstdio>

#include "numbers/decimalplaces.h"
#include "platform/programfiles.h"
#include "resources/ids.h"
#include "shell/dialogs.h"
#include "shell/recalc.h"

namespace {

// Lets the user edit the output format and decimal places, keeping changes in the dialog's
// controls until OK. InitOptions loads the controls from App.Settings, and AcceptOptions checks
// the places field before it stores anything, so Cancel leaves the settings as they were. A format
// is the offset of its radio button from IDC_FORMAT_AUTOMATIC, so those ids must stay consecutive
// and in format order.
bool ReadPlacesField(HWND dialog, uint8_t& places) {
  char text[TextBufferSize - 1];
  GetDlgItemText(dialog, IDC_DECIMAL_PLACES, text, sizeof text);
  return ReadDecimalPlaces(text, places);
}

uint8_t MarkedFormat(HWND dialog) {
  // Searches from the last button down and stops before the automatic one: a mark at
  // IDC_FORMAT_AUTOMATIC + 2 gives 2, and no mark found gives 0, automatic.
  for (int id = IDC_FORMAT_COMMAS; id > IDC_FORMAT_AUTOMATIC; --id)
    if (SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0) == 1) return static_cast<uint8_t>(id - IDC_FORMAT_AUTOMATIC);
  return 0;
}

void InitOptions(HWND dialog) {
  CheckRadioButton(dialog, IDC_FORMAT_AUTOMATIC, IDC_FORMAT_COMMAS, IDC_FORMAT_AUTOMATIC + App.Settings.OutputFormat);
  char text[8];
  std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(App.Settings.DecimalDigits));
  SetDlgItemText(dialog, IDC_DECIMAL_PLACES, text);
}

void AcceptOptions(HWND dialog) {
  uint8_t places = 0;
  if (!ReadPlacesField(dialog, places)) {
    MessageBox(dialog, DecimalPlacesRangeText, "Error", MB_ICONINFORMATION);
    // The dialog stays open with the rejected text, and no setting has changed.
    return;
  }
  App.Settings.OutputFormat = MarkedFormat(dialog);
  App.Settings.DecimalDigits = places;
  App.Settings.OptionsChanged = true;
  EndDialog(dialog, 1);
  // Comes after the settings are stored, because Recalculate formats the result from them. Units
  // are unchanged, so only the To field is rewritten.
  Recalculate(RecalcMode::FormatChanged);
}

void OptionsCommand(HWND dialog, WPARAM id, UINT notification) {
  switch (id) {
    case IDC_FORMAT_AUTOMATIC:
    case IDC_FORMAT_SCIENTIFIC:
    case IDC_FORMAT_DECIMAL:
    case IDC_FORMAT_COMMAS:
      if (notification == BN_CLICKED) CheckRadioButton(dialog, IDC_FORMAT_AUTOMATIC, IDC_FORMAT_COMMAS, id);
      return;
    case IDOK:
      AcceptOptions(dialog);
      return;
    case IDCANCEL:
      EndDialog(dialog, 1);
      return;
    case IDC_HELP_BUTTON:
      WinHelp(App.MainWindow, HelpFileName, HELP_CONTEXT, HELP_TOPIC_OPTIONS);
      return;
    default:
      return;
  }
}

}  // namespace

bool OptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      InitOptions(dialog);
      return true;
    case WM_COMMAND:
      OptionsCommand(dialog, wParam, HIWORD(lParam));
      return true;
    default:
      return EndDialogOnClose(dialog, message);
  }
}
