// SPDX-License-Identifier: MIT
#include "shell/tabledialog.h"

#include <cstring>

#include "platform/programfiles.h"
#include "resources/ids.h"
#include "table/tablecheck.h"

namespace {

// The opening in progress: the main window (owner of help) and the
// conversion the table is made of. Nothing is kept between openings.
struct TableSession {
  HWND Owner;
  const TableRequest* Request;
};
TableSession Session{nullptr, nullptr};

// Longest path the file chooser returns, terminator included.
constexpr int ChooserPathSize = 120;

void ReadTableField(HWND dialog, int id, char* buffer) {
  GetDlgItemText(dialog, id, buffer, MaxTableFieldLength + 1);
}

void BrowseTableFile(HWND dialog) {
  char path[ChooserPathSize] = "";
  OPENFILENAME request{};
  request.lStructSize = sizeof request;
  request.hwndOwner = dialog;
  request.lpstrFilter = "HTML Files (*.HTM)\0*.HTM\0All Files (*.*)\0*.*\0";
  request.nFilterIndex = 1;
  request.lpstrFile = path;
  request.nMaxFile = ChooserPathSize;
  request.lpstrTitle = "Save Table As ...";
  request.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  request.lpstrDefExt = "HTM";
  if (GetOpenFileName(request)) SetDlgItemText(dialog, IDC_TABLE_FILE, path);
}

// Checks the four fields; on a refusal shows why and leaves the dialog
// open, otherwise writes the table and ends the dialog.
void StartTable(HWND dialog) {
  char fileName[MaxTableFieldLength + 2];  // room to see that the name is too long
  char startText[MaxTableFieldLength + 1];
  char endText[MaxTableFieldLength + 1];
  char stepText[MaxTableFieldLength + 1];
  GetDlgItemText(dialog, IDC_TABLE_FILE, fileName, sizeof fileName);
  ReadTableField(dialog, IDC_TABLE_START, startText);
  ReadTableField(dialog, IDC_TABLE_END, endText);
  ReadTableField(dialog, IDC_TABLE_STEP, stepText);
  TableValues values;
  int16_t err = 0;
  // A longer name is refused rather than cut into the name of another file.
  if (std::strlen(fileName) > MaxTableFieldLength) {
    err = TableFileInvalid;
  } else {
    ValidateTable(startText, endText, stepText, fileName, values, err);
  }
  if (err != 0) {
    MessageBox(dialog, TableErrorText(err), TableErrorCaption(err), MB_ICONHAND | MB_OK);
    return;
  }
  SetCursor(LoadCursor(nullptr, IDC_WAIT));
  WriteHtmlTable(fileName, values.Start, values.Step, values.RowCount, *Session.Request);
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  EndDialog(dialog, 1);
}

}  // namespace

bool TableDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return true;
    case WM_CLOSE:
      EndDialog(dialog, 1);
      return true;
    case WM_COMMAND:
      switch (wParam) {
        case IDOK: StartTable(dialog); return true;
        case IDCANCEL: EndDialog(dialog, 1); return true;
        case IDC_TABLE_BROWSE: BrowseTableFile(dialog); return true;
        case IDC_HELP_BUTTON:
          WinHelp(Session.Owner, HelpFileName, HELP_CONTEXT, HELP_TOPIC_TABLE);
          return true;
      }
      return false;
  }
  return false;
}

void RunTableDialog(HWND owner, const TableRequest& request) {
  Session = TableSession{owner, &request};
  DialogBox("TABLEDIALOG", owner, TableDialogProc);
  Session = TableSession{nullptr, nullptr};
}
