// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

// Control and menu command ids of the program's templates and its menu, and
// the help topics it opens. OK (1) and Cancel (2) are IDOK and IDCANCEL of
// platform/platform.h; controls without an id carry its IDC_STATIC (-1).

// "PROGRAMDIALOG", the main window.
constexpr int IDC_CATEGORY_LIST = 201;
constexpr int IDC_FROM_FIELD = 202;
constexpr int IDC_FROM_LIST = 203;
constexpr int IDC_TO_FIELD = 204;
constexpr int IDC_TO_LIST = 205;
constexpr int IDC_FORMULA_FIELD = 206;

// "OPTIONSDIALOG". The radio buttons stand for OutputFormat 0..3 in order.
constexpr int IDC_FORMAT_AUTOMATIC = 120;
constexpr int IDC_FORMAT_SCIENTIFIC = 121;
constexpr int IDC_FORMAT_DECIMAL = 122;
constexpr int IDC_FORMAT_COMMAS = 123;
constexpr int IDC_DECIMAL_PLACES = 124;

// The Help push button of "OPTIONSDIALOG" and "TABLEDIALOG".
constexpr int IDC_HELP_BUTTON = 101;

// "INFODIALOG".
constexpr int IDC_INFO_TEXT = 301;

// "TABLEDIALOG". Start is IDOK, Cancel IDCANCEL.
constexpr int IDC_TABLE_START = 130;
constexpr int IDC_TABLE_END = 131;
constexpr int IDC_TABLE_STEP = 132;
constexpr int IDC_TABLE_FILE = 133;
constexpr int IDC_TABLE_BROWSE = 134;

// "PROGRAMMENU" commands.
constexpr int IDM_ABOUT = 100;
constexpr int IDM_HELP_CONTENTS = 101;
constexpr int IDM_COPY_RESULT = 140;
constexpr int IDM_PASTE_INPUT = 141;
constexpr int IDM_CLEAR_INPUT = 142;
constexpr int IDM_COPY_FORMULA = 143;
constexpr int IDM_COPY_INFORMATION = 144;
constexpr int IDM_REVERSE_CALCULATION = 145;
constexpr int IDM_OPTIONS = 146;
constexpr int IDM_DISPLAY_INFO_WINDOW = 150;
constexpr int IDM_CONVERSION_TABLE = 151;
constexpr int IDM_SI_PREFIXES = 152;
constexpr int IDM_CALCULATOR = 153;
constexpr int IDM_EXIT = 9999;

// Topics of the help file (HELP_CONTEXT numbers).
constexpr uint32_t HELP_TOPIC_CONTENTS = 1;
constexpr uint32_t HELP_TOPIC_SI_PREFIXES = 2;
constexpr uint32_t HELP_TOPIC_OPTIONS = 3;
constexpr uint32_t HELP_TOPIC_TABLE = 4;
