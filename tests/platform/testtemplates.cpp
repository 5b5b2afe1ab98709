// SPDX-License-Identifier: MIT
// The platform tests' templates.
#include "tests/platform/testtemplates.h"

#include "platform/platform.h"

namespace {

// Builds a small constant resource table in layers: shared style words, arrays of controls,
// dialogs that point to those arrays with their counts, a menu, and lists of pointers to the
// dialogs and the menu. TestResources hands out the one table made from these lists. The layers
// refer to each other by address, so the templates are namespace constants that live as long as
// the program.
constexpr uint32_t Child = WS_CHILD | WS_VISIBLE;
// Leaves out ES_AUTOHSCROLL, so a control that should scroll adds it: the output and count fields
// do, the input and note fields do not.
constexpr uint32_t Field = Child | WS_BORDER | WS_TABSTOP | ES_LEFT;
constexpr uint32_t List = Child | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY;
// In Win32 a BS_RADIOBUTTON does not check itself when clicked, unlike the automatic kind, so the
// dialog procedure has to move the mark. WS_GROUP on each button also makes each one a group of
// its own.
constexpr uint32_t Radio = Child | WS_GROUP | WS_TABSTOP | BS_RADIOBUTTON;
constexpr uint32_t Button = Child | WS_TABSTOP | BS_PUSHBUTTON;
constexpr uint32_t ModalFrame = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;

const ControlTemplate MainControls[] = {
    {ControlClass::ComboBox, "", ID_CHOICE_LIST, 10, 16, 220, 86, Child | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {ControlClass::Static, "Input:", IDC_STATIC, 4, 33, 71, 8, Child | SS_LEFT},
    {ControlClass::Edit, "", ID_INPUT_FIELD, 10, 43, 100, 12, Field | ES_UPPERCASE},
    {ControlClass::ListBox, "", ID_INPUT_LIST, 10, 57, 100, 68, List},
    {ControlClass::Edit, "", ID_OUTPUT_FIELD, 130, 43, 100, 12, Field | ES_READONLY | ES_AUTOHSCROLL},
    {ControlClass::ListBox, "", ID_OUTPUT_LIST, 130, 57, 100, 68, List},
    {ControlClass::Edit, "", ID_NOTE_FIELD, 10, 136, 220, 12, Field | ES_READONLY},
};

// The group box encloses the four radio buttons: it spans y from 5 to 65, and the last button ends
// at 49 + 12 = 61. WS_GROUP on the count field starts a new group after them.
const ControlTemplate ChoiceControls[] = {
    {ControlClass::Button, "Format", IDC_STATIC, 8, 5, 96, 60, Child | BS_GROUPBOX},
    {ControlClass::Button, "&First", ID_FORMAT_FIRST, 17, 16, 75, 12, Radio},
    {ControlClass::Button, "&Second", ID_FORMAT_SECOND, 17, 27, 75, 12, Radio},
    {ControlClass::Button, "&Third", ID_FORMAT_THIRD, 17, 38, 61, 12, Radio},
    {ControlClass::Button, "&Last", ID_FORMAT_LAST, 17, 49, 81, 12, Radio},
    {ControlClass::Edit, "", ID_COUNT_FIELD, 28, 72, 16, 12, Field | WS_GROUP | ES_AUTOHSCROLL},
    {ControlClass::Button, "OK", IDOK, 123, 6, 41, 13, Child | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {ControlClass::Button, "Cancel", IDCANCEL, 123, 21, 41, 13, Button},
    {ControlClass::Button, "Help", ID_HELP_BUTTON, 123, 36, 41, 13, Button},
};

const ControlTemplate ToolControls[] = {
    {ControlClass::Edit, "", ID_TOOL_TEXT, 4, 4, 229, 42, Field | ES_MULTILINE | ES_READONLY | WS_VSCROLL},
};

const ControlTemplate PlainControls[] = {
    {ControlClass::Button, "OK", IDOK, 106, 12, 24, 14, Child | WS_TABSTOP | BS_DEFPUSHBUTTON},
};

// Takes the count from the array's type, so a control added to an array is counted without a
// second edit. A plain pointer does not compile here, which rules out a wrong count from sizeof.
template <int N>
constexpr int16_t CountOf(const ControlTemplate (&)[N]) {
  return N;
}

// The menu is tied to the dialog by name only: "MAINMENU" here must stay equal to the name in
// MainMenu.
const DialogTemplate MainDialog = {
    "MAINDIALOG", "Demo", nullptr, "MAINMENU", "MS Sans Serif", 8, 6, 18, 239, 157,
    DS_SETFONT | WS_OVERLAPPED | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
    MainControls, CountOf(MainControls)};

const DialogTemplate ChoiceDialog = {
    "CHOICEDIALOG", "Choices", nullptr, nullptr, "MS Sans Serif", 8, 12, 29, 174, 90, ModalFrame,
    ChoiceControls, CountOf(ChoiceControls)};

// Has neither caption nor system menu, unlike the other three dialogs.
const DialogTemplate ToolDialog = {
    "TOOLDIALOG", "", nullptr, nullptr, "MS Sans Serif", 8, 0, 0, 239, 50,
    DS_SETFONT | WS_POPUP | WS_VISIBLE | WS_BORDER, ToolControls, CountOf(ToolControls)};

const DialogTemplate PlainDialog = {
    "PLAINDIALOG", "Plain", nullptr, nullptr, "MS Sans Serif", 8, 41, 60, 142, 72, ModalFrame,
    PlainControls, CountOf(PlainControls)};

// The menu is one flat list: a row with MF_POPUP is a heading, and the rows after it, up to the
// next heading, are its entries. Headings and separators carry id 0 because they stand for no
// command, so moving a row can move it to another heading.
const MenuItemTemplate MainMenuItems[] = {
    {"&File", 0, MF_POPUP},
    {"E&xit", CMD_EXIT, 0},
    {"&Edit", 0, MF_POPUP},
    {"&Copy", CMD_COPY, 0},
    {"", 0, MF_SEPARATOR},
    {"&Options ...", CMD_OPTIONS, 0},
    {"Tools", 0, MF_POPUP},
    {"Tool Window", CMD_TOOL_WINDOW, 0},
    {"Choose File ...", CMD_CHOOSE_FILE, 0},
    {"Calculator ...", CMD_CALCULATOR, 0},
    {"&Help", 0, MF_POPUP},
    {"Contents", CMD_HELP, 0},
    {"&About ...", CMD_ABOUT, 0},
};

const MenuTemplate MainMenu = {"MAINMENU", MainMenuItems, sizeof MainMenuItems / sizeof MainMenuItems[0]};

// A dialog has to be listed here as well as defined above to be part of the table.
const DialogTemplate* const Dialogs[] = {&MainDialog, &ChoiceDialog, &ToolDialog, &PlainDialog};
const MenuTemplate* const Menus[] = {&MainMenu};

}  // namespace

// The table is made on the first call and each call returns the same object, so a reference to it
// stays valid after the call. The number of dialogs is computed, but the number of menus is the
// literal 1 and must be raised by hand if Menus grows.
const ResourceTable& TestResources() {
  static const ResourceTable table{Dialogs, sizeof Dialogs / sizeof Dialogs[0], Menus, 1, nullptr, 0, nullptr};
  return table;
}
