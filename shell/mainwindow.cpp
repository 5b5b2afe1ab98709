// SPDX-License-Identifier: MIT
#include "shell/mainwindow.h"

#include "catalogue/report.h"
#include "resources/ids.h"
#include "shell/infowindow.h"
#include "shell/menu.h"
#include "shell/recalc.h"
#include "shell/settings.h"

namespace {

// Ctl3dSubclassDlgEx: every kind of control.
constexpr uint32_t AllControlKinds = 0xFFFF;

void RegisterConvertDialogClass() {
  WNDCLASS windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = DefDlgProc;
  windowClass.cbClsExtra = 0;
  // DefDlgProc keeps its per-dialog state in these extra bytes, so a private dialog class must
  // reserve them.
  windowClass.cbWndExtra = DLGWINDOWEXTRA;
  windowClass.hInstance = nullptr;
  windowClass.hIcon = LoadIcon(nullptr, "PROGRAMICON");
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = nullptr;
  windowClass.lpszMenuName = nullptr;
  windowClass.lpszClassName = "ConvertDialog";
  RegisterClass(windowClass);
}

// A saved position that lies outside its list (the catalogue or the
// settings file was edited) falls back to the first entry.
WPARAM SavedPosition(int32_t saved, LRESULT count) {
  // Only the low 16 bits count. With 5 entries a saved 4 stays 4, while 5 becomes 0; a saved -1
  // turns into 65535 and so normally becomes 0 as well. An empty list also gives 0.
  uint16_t position = static_cast<uint16_t>(saved & 0xFFFF);
  return position < count ? position : 0;
}

// The caller passes the message pair because combo boxes and list boxes use different messages for
// the same two questions.
void SelectSaved(HWND dialog, int id, UINT countMessage, UINT selectMessage, int32_t saved) {
  LRESULT count = SendDlgItemMessage(dialog, id, countMessage, 0, 0);
  SendDlgItemMessage(dialog, id, selectMessage, SavedPosition(saved, count), 0);
}

void InitMainDialog(HWND dialog) {
  AppSettings& settings = App.Settings;
  // Must be set before anything below runs: Recalculate reads its lists through App.MainWindow,
  // and the Info window docks against it while it is being created.
  App.MainWindow = dialog;
  RECT rect{};
  GetWindowRect(dialog, rect);
  // Restores the position only; width and height stay as created. This comes before the Info
  // window is made, so that it docks at the final place.
  MoveWindow(dialog, settings.XPos, settings.YPos, rect.right - rect.left, rect.bottom - rect.top, true);
  if (settings.DisplayInfoWindow) App.InfoWindow = CreateDialog("INFODIALOG", dialog, InfoDialogProc);
  Ctl3dSubclassDlgEx(dialog, AllControlKinds);
  FillCategoryList(dialog);
  // The order matters from here. The category is restored first, then CategoryChanged fills both
  // unit lists for it, and only then can the saved unit positions be checked against the length of
  // the right lists.
  SelectSaved(dialog, IDC_CATEGORY_LIST, CB_GETCOUNT, CB_SETCURSEL, settings.CategoryCursel);
  Recalculate(RecalcMode::CategoryChanged);
  SelectSaved(dialog, IDC_FROM_LIST, LB_GETCOUNT, LB_SETCURSEL, settings.FromCursel);
  SelectSaved(dialog, IDC_TO_LIST, LB_GETCOUNT, LB_SETCURSEL, settings.ToCursel);
  if (settings.DisplayInfoWindow) CheckMenuItem(GetMenu(dialog), IDM_DISPLAY_INFO_WINDOW, MF_CHECKED);
  // The CategoryChanged run above worked with position 0 in both lists. Full re-reads the restored
  // units without refilling the lists, which would put both selections back to 0.
  Recalculate(RecalcMode::Full);
}

// Stores position and selections and ends the dialog. Runs for the close
// request and again for the destruction that follows; the second run finds
// the same values and no Info window left.
void CloseMainDialog(HWND dialog) {
  AppSettings& settings = App.Settings;
  RECT rect{};
  GetWindowRect(dialog, rect);
  settings.XPos = rect.left;
  settings.YPos = rect.top;
  settings.CategoryCursel = ListSelection(dialog, IDC_CATEGORY_LIST);
  settings.FromCursel = ListSelection(dialog, IDC_FROM_LIST);
  settings.ToCursel = ListSelection(dialog, IDC_TO_LIST);
  // The rectangle and the selections are read above, while the window and its controls still
  // exist. They reach the settings file later, when ShutdownSave runs after the modal loop.
  EndDialog(dialog, 1);
  if (settings.DisplayInfoWindow && IsWindow(App.InfoWindow)) DestroyWindow(App.InfoWindow);
}

// The two ranges depend on the numeric order of the ids. A new menu command outside them has to be
// added here, or MainCommand drops it before HandleMenuCommand sees it.
bool IsMenuCommand(WPARAM id) {
  return id == IDM_ABOUT || id == IDM_HELP_CONTENTS || (id >= IDM_COPY_RESULT && id <= IDM_OPTIONS) ||
         (id >= IDM_DISPLAY_INFO_WINDOW && id <= IDM_CALCULATOR) || id == IDM_EXIT;
}

// Controls send other notifications, such as focus changes, under the same id, so each case tests
// for the one code that means a new value.
void MainCommand(WPARAM id, UINT notification) {
  switch (id) {
    case IDC_FROM_FIELD:
      if (notification == EN_CHANGE) Recalculate(RecalcMode::InputChanged);
      return;
    case IDC_FROM_LIST:
      if (notification == LBN_SELCHANGE) Recalculate(RecalcMode::FromUnitChanged);
      return;
    case IDC_CATEGORY_LIST:
      if (notification == CBN_SELCHANGE) Recalculate(RecalcMode::CategoryChanged);
      return;
    case IDC_TO_LIST:
      if (notification == LBN_SELCHANGE) Recalculate(RecalcMode::ToUnitChanged);
      return;
    default:
      // Enter and Escape arrive as OK and Cancel and are ignored: only Exit
      // and the system menu's Close end the main window.
      if (IsMenuCommand(id)) HandleMenuCommand(id);
  }
}

}  // namespace

void WindowReporter(const char* text, const char* caption, uint16_t flags, int16_t status) {
  // The box has no owner because a report can come from StartupLoad, before the main window
  // exists. It is modal, so the text can be read before the program ends.
  MessageBox(nullptr, text, caption, flags);
  ExitProgram(status);
}

void StartupLoad() {
  SetReporter(WindowReporter);
  ReadSettings(App.Settings);
  LoadCatalogue(App.Settings.CataloguePath, App.Catalogue);
}

void RunMainWindow() {
  RegisterConvertDialogClass();
  Ctl3dRegister(nullptr);
  Ctl3dAutoSubclass(nullptr);
  // Returns only once MainDialogProc has ended the dialog, so the Ctl3d registration spans the
  // window's whole life.
  DialogBox("PROGRAMDIALOG", nullptr, MainDialogProc);
  Ctl3dUnregister(nullptr);
  App.ExitStatus = 0;
}

void ShutdownSave() {
  WriteSettings(App.Settings);
  FreeCatalogue(App.Catalogue);
}

bool MainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      InitMainDialog(dialog);
      return true;
    case WM_COMMAND:
      // Commands use the 16-bit message layout: the id alone in wParam, the notification code in
      // the high word of lParam.
      MainCommand(wParam, HIWORD(lParam));
      return true;
    case WM_MOVE:
      // Needs no coordinates, since InfoDialogProc measures the main window itself.
      if (IsWindow(App.InfoWindow)) SendMessage(App.InfoWindow, WM_MOVE, 0, 0);
      return true;
    case WM_SYSCOLORCHANGE:
      Ctl3dColorChange();
      return true;
    case WM_CLOSE:
    case WM_DESTROY:
      CloseMainDialog(dialog);
      return true;
    default:
      return false;
  }
}

void FillCategoryList(HWND dialog) {
  // A category's list position must equal its catalogue index, because the selection is later used
  // directly as that index. The list is not emptied first, so a second call on the same dialog
  // would add the names again.
  for (uint8_t i = 0; i < App.Catalogue.CategoryCount; ++i)
    SendDlgItemMessage(dialog, IDC_CATEGORY_LIST, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(App.Catalogue.Categories[i]->Name));
  SendDlgItemMessage(dialog, IDC_CATEGORY_LIST, CB_SETCURSEL, 0, 0);
}

void FillUnitLists(HWND dialog) {
  SendDlgItemMessage(dialog, IDC_FROM_LIST, LB_RESETCONTENT, 0, 0);
  SendDlgItemMessage(dialog, IDC_TO_LIST, LB_RESETCONTENT, 0, 0);
  LRESULT selection = SendDlgItemMessage(dialog, IDC_CATEGORY_LIST, CB_GETCURSEL, 0, 0);
  // No selection is reported as -1, which becomes 65535 here, fails the range check and leaves
  // both unit lists empty.
  uint16_t index = static_cast<uint16_t>(selection & 0xFFFF);
  if (index < App.Catalogue.CategoryCount) {
    const CategoryRecord& category = *App.Catalogue.Categories[index];
    // Both lists receive the units in catalogue order, so a position means the same unit in
    // either. ReverseCalculation relies on this when it swaps the two selections, and UnitAt when
    // it uses a position as an index into Units.
    for (int16_t i = 0; i < category.UnitCount; ++i) {
      LPARAM name = reinterpret_cast<LPARAM>(category.Units[i]->Name);
      SendDlgItemMessage(dialog, IDC_FROM_LIST, LB_ADDSTRING, 0, name);
      SendDlgItemMessage(dialog, IDC_TO_LIST, LB_ADDSTRING, 0, name);
    }
  }
  SendDlgItemMessage(dialog, IDC_FROM_LIST, LB_SETCURSEL, 0, 0);
  SendDlgItemMessage(dialog, IDC_TO_LIST, LB_SETCURSEL, 0, 0);
}
