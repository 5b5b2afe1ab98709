// SPDX-License-Identifier: MIT
#include "shell/recalc.h"

#include "catalogue/categorykind.h"
#include "catalogue/dispatch.h"
#include "resources/ids.h"
#include "shell/infowindow.h"
#include "shell/mainwindow.h"

namespace {

bool CategoryExists() { return App.CategoryIndex < App.Catalogue.CategoryCount; }

// The unit of the current category at a list selection (its low 16 bits);
// nullptr when the category has no unit there.
UnitRecord* UnitAt(int32_t selection) {
  uint16_t position = static_cast<uint16_t>(selection & 0xFFFF);
  if (App.CategoryRef == nullptr || position >= App.CategoryRef->UnitCount) return nullptr;
  return App.CategoryRef->Units[position];
}

int32_t UnitPosition(const UnitRecord* unit) {
  if (App.CategoryRef == nullptr || unit == nullptr) return -1;
  for (int16_t i = 0; i < App.CategoryRef->UnitCount; ++i)
    if (App.CategoryRef->Units[i] == unit) return i;
  return -1;
}

// Temperatures and the categories converted by code work on the list
// positions as the lists report them now; conversions by factors on the
// unit references, which modes that keep the units do not re-read.
void ConversionPositions(int32_t& fromPos, int32_t& toPos) {
  if (KindOfCategory(App.Catalogue, App.CategoryIndex) != CategoryKind::Factor) {
    fromPos = ListSelection(App.MainWindow, IDC_FROM_LIST);
    toPos = ListSelection(App.MainWindow, IDC_TO_LIST);
  } else {
    fromPos = UnitPosition(App.FromUnitRef);
    toPos = UnitPosition(App.ToUnitRef);
  }
}

// The To text of the From field's text, by the dispatch the command line
// uses too. App.InputText keeps the last number read: the categories
// converted by code read their text past it.
void ResultText(char* result) {
  result[0] = '\0';
  if (!CategoryExists()) return;
  char codeText[TextBufferSize];
  bool byCode = IsConvertedByCode(KindOfCategory(App.Catalogue, App.CategoryIndex));
  char* fromText = byCode ? codeText : App.InputText;
  GetDlgItemText(App.MainWindow, IDC_FROM_FIELD, fromText, TextBufferSize);
  int32_t fromPos = 0, toPos = 0;
  ConversionPositions(fromPos, toPos);
  ConvertToText(App.Catalogue, App.CategoryIndex, fromPos, toPos, fromText, App.Settings.OutputFormat,
                App.Settings.DecimalDigits, result);
}

void FormulaText(char* formula) {
  formula[0] = '\0';
  if (!CategoryExists()) return;
  int32_t fromPos = 0, toPos = 0;
  ConversionPositions(fromPos, toPos);
  FormulaToText(App.Catalogue, App.CategoryIndex, fromPos, toPos, formula);
}

}  // namespace

int32_t ListSelection(HWND dialog, int id) {
  UINT message = id == IDC_CATEGORY_LIST ? CB_GETCURSEL : LB_GETCURSEL;
  return static_cast<int32_t>(SendDlgItemMessage(dialog, id, message, 0, 0));
}

void Recalculate(RecalcMode mode) {
  HWND main = App.MainWindow;
  bool newCategory = mode == RecalcMode::Full || mode == RecalcMode::CategoryChanged;
  bool newFromUnit = newCategory || mode == RecalcMode::FromUnitChanged;
  bool newToUnit = newCategory || mode == RecalcMode::ToUnitChanged;
  if (mode == RecalcMode::CategoryChanged) FillUnitLists(main);
  App.CategoryIndex = static_cast<uint8_t>(ListSelection(main, IDC_CATEGORY_LIST) & 0xFF);
  if (newCategory) App.CategoryRef = CategoryExists() ? App.Catalogue.Categories[App.CategoryIndex] : nullptr;
  if (newFromUnit) App.FromUnitRef = UnitAt(ListSelection(main, IDC_FROM_LIST));
  if (newToUnit) App.ToUnitRef = UnitAt(ListSelection(main, IDC_TO_LIST));

  char text[TextBufferSize];
  ResultText(text);
  SetDlgItemText(main, IDC_TO_FIELD, text);
  if (newFromUnit || newToUnit) {
    FormulaText(text);
    SetDlgItemText(main, IDC_FORMULA_FIELD, text);
  }
  if (App.Settings.DisplayInfoWindow && newFromUnit) ShowUnitInfo(App.FromUnitRef, App.Settings.InfoTextPath);
}

void ReverseCalculation() {
  HWND main = App.MainWindow;
  int32_t from = ListSelection(main, IDC_FROM_LIST);
  int32_t to = ListSelection(main, IDC_TO_LIST);
  char text[TextBufferSize - 1];
  GetDlgItemText(main, IDC_TO_FIELD, text, sizeof text);
  SendDlgItemMessage(main, IDC_FROM_LIST, LB_SETCURSEL, static_cast<WPARAM>(to), 0);
  SendDlgItemMessage(main, IDC_TO_LIST, LB_SETCURSEL, static_cast<WPARAM>(from), 0);
  SetDlgItemText(main, IDC_FROM_FIELD, text);
}
