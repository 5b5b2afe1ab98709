// SPDX-License-Identifier: MIT
// The dialog templates and the menu bar of the program.
#include "resources/templates.h"

#include "platform/platform.h"
#include "resources/ids.h"

namespace {

// Constant tables describe the main window, four dialogs, the menu bar and the shortcut keys, and
// ProgramResources gathers them into one ResourceTable. The style words come first, built up from
// Child, and the control rows combine them with flags of their own. Each dialog template then
// names its control array with a row count, and Dialogs lists the templates by address. The parts
// are also tied by name and id: a dialog names its menu as text, and a row's id is what the dialog
// and menu code uses to reach it.
constexpr uint32_t Child = WS_CHILD | WS_VISIBLE;
constexpr uint32_t Label = Child | SS_LEFT;
// Read-only fields keep the Tab stop too, so their text can be reached, selected and copied from
// the keyboard.
constexpr uint32_t Field = Child | WS_BORDER | WS_TABSTOP | ES_LEFT;
constexpr uint32_t PushButton = Child | WS_TABSTOP | BS_PUSHBUTTON;
// Enter presses this button when the focus is not on another push button, so a dialog should have
// just one.
constexpr uint32_t DefaultButton = Child | WS_TABSTOP | BS_DEFPUSHBUTTON;
// LBS_NOTIFY makes the list report a new selection to its dialog; without it the dialog would not
// learn that another unit was picked.
constexpr uint32_t UnitList = Child | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY;
// The format buttons are one group, one Tab stop; the dialog sets the marks
// itself.
constexpr uint32_t FirstRadio = Child | WS_GROUP | WS_TABSTOP | BS_RADIOBUTTON;
// Has no WS_GROUP, so the button stays in the group FirstRadio opened and the arrow keys move
// within it. The group runs on until the next control with WS_GROUP.
constexpr uint32_t NextRadio = Child | BS_RADIOBUTTON;
// DS_SETFONT announces that the template carries a font, so a dialog using this style must give a
// font name and size.
constexpr uint32_t ModalFrame = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;

// The four numbers of a row are x, y, width and height in dialog units, which scale with the
// dialog's font. The From column runs from 10 to 10 + 100 = 110 and the To column from 130 to 230,
// level with the right edge of the category and formula boxes (10 + 220). Row order is also the
// Tab order. The combo box height of 86 includes its dropped-down list.
const ControlTemplate ProgramControls[] = {
    {ControlClass::Static, "Category:", IDC_STATIC, 4, 6, 35, 8, Label},
    {ControlClass::ComboBox, "", IDC_CATEGORY_LIST, 10, 16, 220, 86,
     Child | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {ControlClass::Static, "From (Original Units):", IDC_STATIC, 4, 33, 71, 8, Label},
    // No ES_AUTOHSCROLL: typing stops when the text fills the field.
    {ControlClass::Edit, "", IDC_FROM_FIELD, 10, 43, 100, 12, Field | ES_UPPERCASE},
    {ControlClass::ListBox, "", IDC_FROM_LIST, 10, 57, 100, 68, UnitList},
    {ControlClass::Static, "To (New Units):", IDC_STATIC, 124, 33, 53, 8, Label},
    {ControlClass::Edit, "", IDC_TO_FIELD, 130, 43, 100, 12, Field | ES_READONLY | ES_AUTOHSCROLL},
    {ControlClass::ListBox, "", IDC_TO_LIST, 130, 57, 100, 68, UnitList},
    {ControlClass::Edit, "", IDC_FORMULA_FIELD, 10, 136, 220, 12, Field | ES_READONLY},
    {ControlClass::Static, "Formula:", IDC_STATIC, 5, 127, 31, 8, Label},
};

// Without ES_AUTOHSCROLL a multiline edit wraps long lines at its right edge, so a vertical scroll
// bar is enough.
const ControlTemplate InfoControls[] = {
    {ControlClass::Edit, "", IDC_INFO_TEXT, 4, 4, 229, 42,
     Field | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL},
};

// Row order matters here: the four radio buttons must follow each other, and WS_GROUP on the
// decimal places field ends their group. A button moved below that field would drop out of it. The
// group box is only a frame and must enclose them by position: it spans 5 to 65 downwards, and the
// last button ends at 49 + 12 = 61.
const ControlTemplate OptionsControls[] = {
    {ControlClass::Button, "Output Format", IDC_STATIC, 8, 5, 96, 60, Child | BS_GROUPBOX},
    {ControlClass::Button, "&Automatic", IDC_FORMAT_AUTOMATIC, 17, 16, 75, 12, FirstRadio},
    {ControlClass::Button, "&Scientific Notation", IDC_FORMAT_SCIENTIFIC, 17, 27, 75, 12, NextRadio},
    {ControlClass::Button, "&Decimal", IDC_FORMAT_DECIMAL, 17, 38, 61, 12, NextRadio},
    {ControlClass::Button, "Decimal with &Commas", IDC_FORMAT_COMMAS, 17, 49, 81, 12, NextRadio},
    {ControlClass::Static, "Show", IDC_STATIC, 8, 75, 18, 8, Label},
    {ControlClass::Edit, "", IDC_DECIMAL_PLACES, 28, 72, 16, 12, Field | WS_GROUP | ES_AUTOHSCROLL},
    {ControlClass::Static, "decimal places", IDC_STATIC, 46, 75, 49, 8, Label},
    {ControlClass::Button, "OK", IDOK, 123, 6, 41, 13, DefaultButton},
    {ControlClass::Button, "Cancel", IDCANCEL, 123, 21, 41, 13, PushButton},
    {ControlClass::Button, "Help", IDC_HELP_BUTTON, 123, 36, 41, 13, PushButton},
};

// A label's mnemonic takes the focus to the field after it, so each label
// comes just before its field.
const ControlTemplate TableControls[] = {
    {ControlClass::Static, "&Starting:", IDC_STATIC, 7, 8, 28, 8, Label},
    {ControlClass::Edit, "", IDC_TABLE_START, 41, 5, 135, 12, Field | ES_AUTOHSCROLL},
    {ControlClass::Static, "&Ending:", IDC_STATIC, 7, 20, 28, 8, Label},
    {ControlClass::Edit, "", IDC_TABLE_END, 41, 18, 135, 12, Field | ES_AUTOHSCROLL},
    {ControlClass::Static, "S&tep:", IDC_STATIC, 7, 32, 16, 8, Label},
    {ControlClass::Edit, "", IDC_TABLE_STEP, 41, 31, 135, 12, Field | ES_AUTOHSCROLL},
    {ControlClass::Static, "&Filename:", IDC_STATIC, 7, 51, 33, 8, Label},
    {ControlClass::Edit, "", IDC_TABLE_FILE, 11, 60, 123, 12, Field | ES_AUTOHSCROLL},
    {ControlClass::Button, "&Browse", IDC_TABLE_BROWSE, 140, 59, 37, 14, PushButton},
    {ControlClass::Button, "St&art", IDOK, 185, 4, 46, 14, DefaultButton},
    {ControlClass::Button, "&Cancel", IDCANCEL, 185, 20, 46, 14, PushButton},
    {ControlClass::Button, "&Help", IDC_HELP_BUTTON, 185, 36, 46, 14, PushButton},
};

// In the SS_ICON row the text is not displayed: it is the name of the icon resource to draw, so it
// must match the icon's own name.
const ControlTemplate AboutControls[] = {
    {ControlClass::Static, "PROGRAMICON", IDC_STATIC, 8, 9, 18, 20, Child | SS_ICON},
    {ControlClass::Static, "Vardomex", IDC_STATIC, 28, 11, 28, 8, Label},
    {ControlClass::Static, "Version 1.11", IDC_STATIC, 28, 19, 42, 8, Label},
    {ControlClass::Button, "OK", IDOK, 106, 12, 24, 14, DefaultButton},
};

// N is deduced from the array itself, so an added row is counted without further edits, and a
// plain pointer does not compile.
template <int N>
constexpr int16_t CountOf(const ControlTemplate (&)[N]) {
  return N;
}

// The class name must be the one registered before the dialog runs, and the menu name must equal
// the one in ProgramMenu. The other dialogs pass nullptr for both. There is no sizing frame, so
// the fixed control positions always fit.
const DialogTemplate ProgramDialog = {
    "PROGRAMDIALOG", "Vardomex 1.11", "ConvertDialog", "PROGRAMMENU", "MS Sans Serif", 8,
    6, 18, 239, 157,
    DS_SETFONT | WS_OVERLAPPED | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
    ProgramControls, CountOf(ProgramControls)};

// No caption, a thin frame; docked under the main window at once.
const DialogTemplate InfoDialog = {
    "INFODIALOG", "", nullptr, nullptr, "MS Sans Serif", 8,
    0, 0, 239, 50, DS_SETFONT | WS_POPUP | WS_VISIBLE | WS_BORDER,
    InfoControls, CountOf(InfoControls)};

const DialogTemplate OptionsDialog = {
    "OPTIONSDIALOG", "Options", nullptr, nullptr, "MS Sans Serif", 8,
    12, 29, 174, 90, ModalFrame, OptionsControls, CountOf(OptionsControls)};

// The font size is 9 here and 8 in the other dialogs. As dialog units follow the font, equal
// numbers can come out larger on screen in this one.
const DialogTemplate TableDialog = {
    "TABLEDIALOG", "HTML Conversion Table", nullptr, nullptr, "MS Sans Serif", 9,
    11, 51, 237, 80, ModalFrame, TableControls, CountOf(TableControls)};

const DialogTemplate AboutDialog = {
    "ABOUTDIALOG", "About ...", nullptr, nullptr, "MS Sans Serif", 8,
    41, 60, 142, 72, ModalFrame, AboutControls, CountOf(AboutControls)};

// A new dialog template must be added here as well, since ProgramResources passes on only this
// list.
const DialogTemplate* const Dialogs[] = {&ProgramDialog, &InfoDialog, &OptionsDialog, &TableDialog,
                                         &AboutDialog};

// The list is flat: an MF_POPUP row starts a menu of the bar, and the rows after it belong to that
// menu until the next MF_POPUP row. Exit is thus the only entry of File. Popup and separator rows
// have id 0 because they issue no command. A mnemonic letter needs to be unique only within its
// own menu, so C can serve in Edit, Tools and Help.
const MenuItemTemplate ProgramMenuItems[] = {
    {"&File", 0, MF_POPUP},
    {"E&xit     ", IDM_EXIT, 0},
    {"&Edit", 0, MF_POPUP},
    {"&Copy Result", IDM_COPY_RESULT, 0},
    {"&Paste into input field", IDM_PASTE_INPUT, 0},
    {"Cl&ear input field", IDM_CLEAR_INPUT, 0},
    {"", 0, MF_SEPARATOR},
    {"Copy &Formula", IDM_COPY_FORMULA, 0},
    {"Copy &Information", IDM_COPY_INFORMATION, 0},
    {"", 0, MF_SEPARATOR},
    {"&Reverse Calculation", IDM_REVERSE_CALCULATION, 0},
    {"", 0, MF_SEPARATOR},
    {"&Options ...", IDM_OPTIONS, 0},
    {"&Tools", 0, MF_POPUP},
    {"&Display Info Window", IDM_DISPLAY_INFO_WINDOW, 0},
    {"", 0, MF_SEPARATOR},
    {"&Conversion Table ...", IDM_CONVERSION_TABLE, 0},
    {"", 0, MF_SEPARATOR},
    {"&SI Prefixes ...", IDM_SI_PREFIXES, 0},
    {"", 0, MF_SEPARATOR},
    {"C&alculator ...", IDM_CALCULATOR, 0},
    {"&Help", 0, MF_POPUP},
    {"&Contents     ", IDM_HELP_CONTENTS, 0},
    {"", 0, MF_SEPARATOR},
    {"&About ...", IDM_ABOUT, 0},
};

// F1 opens the help topic of the window it is pressed in (the main
// window's Help > Contents and the dialogs' Help buttons are all 101);
// Ctrl+Q is File > Exit.
const KeyTemplate ProgramKeys[] = {
    {"PROGRAMDIALOG", VK_F1, false, IDM_HELP_CONTENTS},
    {"PROGRAMDIALOG", 'Q', true, IDM_EXIT},
    {"OPTIONSDIALOG", VK_F1, false, IDC_HELP_BUTTON},
    {"TABLEDIALOG", VK_F1, false, IDC_HELP_BUTTON},
};

// CountOf accepts only ControlTemplate arrays, so the rows are counted by dividing sizes.
const MenuTemplate ProgramMenu = {"PROGRAMMENU", ProgramMenuItems,
                                  sizeof ProgramMenuItems / sizeof ProgramMenuItems[0]};

}  // namespace

// The local statics are built on the first call and last for the whole run, so the returned
// reference stays valid. Calling ProgramIcon here also avoids depending on the order in which
// globals of different files are initialized.
const ResourceTable& ProgramResources() {
  static const MenuTemplate* const menus[] = {&ProgramMenu};
  static const IconTemplate* const icons[] = {&ProgramIcon()};
  // The two literal 1s are the lengths of menus and icons and must grow with those arrays; the
  // other counts follow from sizeof.
  static const ResourceTable table{Dialogs, sizeof Dialogs / sizeof Dialogs[0], menus, 1, icons, 1, &ProgramIcon(),
                                   ProgramKeys, sizeof ProgramKeys / sizeof ProgramKeys[0]};
  return table;
}
