// SPDX-License-Identifier: MIT
#pragma once
// Small templates of the platform tests' own: a main dialog with a menu bar,
// edits, lists and a combo box; a modal dialog of choices; a modeless tool
// window; a plain dialog with one button.
#include "platform/templates.h"

// "MAINDIALOG".
constexpr int ID_CHOICE_LIST = 201;  // drop-down combo box, the first tab stop
constexpr int ID_INPUT_FIELD = 202;  // upper case, no automatic scrolling
constexpr int ID_INPUT_LIST = 203;
constexpr int ID_OUTPUT_FIELD = 204;  // read-only, scrolls
constexpr int ID_OUTPUT_LIST = 205;
constexpr int ID_NOTE_FIELD = 206;  // read-only

// "CHOICEDIALOG": four plain radio buttons, a field, OK, Cancel and Help.
constexpr int ID_FORMAT_FIRST = 120;
constexpr int ID_FORMAT_SECOND = 121;
constexpr int ID_FORMAT_THIRD = 122;
constexpr int ID_FORMAT_LAST = 123;
constexpr int ID_COUNT_FIELD = 124;
constexpr int ID_HELP_BUTTON = 101;

// "TOOLDIALOG": a multi-line read-only text.
constexpr int ID_TOOL_TEXT = 301;

// "MAINMENU" commands.
constexpr int CMD_ABOUT = 100;
constexpr int CMD_HELP = 101;
constexpr int CMD_COPY = 140;
constexpr int CMD_OPTIONS = 146;
constexpr int CMD_TOOL_WINDOW = 150;
constexpr int CMD_CHOOSE_FILE = 151;
constexpr int CMD_CALCULATOR = 153;
constexpr int CMD_EXIT = 9999;

const ResourceTable& TestResources();
