// SPDX-License-Identifier: MIT
#pragma once
// The one global record of the window program: what the main window shows,
// the settings read at start and written at close, the loaded catalogue and
// the handles of the two windows.
#include <cstdint>

#include "catalogue/catalogue.h"
#include "numbers/textbuffer.h"
#include "platform/platform.h"

// A path as long as the system allows (PATH_MAX); texts shown or typed keep
// TextBufferSize.
constexpr int PathBufferSize = 4096;

struct AppSettings {
  char CataloguePath[PathBufferSize];
  char InfoTextPath[PathBufferSize];
  char SettingsPath[PathBufferSize];  // found once at start; read then, written at the close
  uint8_t OutputFormat;    // 0 Automatic, 1 Scientific, 2 Decimal, 3 Decimal with Commas
  uint8_t DecimalDigits;   // 0..9
  bool DisplayInfoWindow;  // the Info window is shown
  bool OptionsChanged;     // an option changed during this run: write the option keys
  int16_t XPos;            // screen position of the main window's upper-left corner
  int16_t YPos;
  int32_t CategoryCursel;  // list selections saved at close (-1: none)
  int32_t FromCursel;
  int32_t ToCursel;
};

// Why Recalculate runs; the values are those the dialogs pass.
enum class RecalcMode : uint8_t {
  FormatChanged = 0,
  Full = 1,
  InputChanged = 2,
  CategoryChanged = 3,
  FromUnitChanged = 4,
  ToUnitChanged = 5,
};

struct AppState {
  char InputText[TextBufferSize];  // the From text as Recalculate last read it
  uint8_t CategoryIndex;           // low 8 bits of the Category list's selection
  CategoryRecord* CategoryRef;     // the current category; nullptr when none is selected
  UnitRecord* FromUnitRef;         // the From list's unit; nullptr when none
  UnitRecord* ToUnitRef;
  uint16_t ExitStatus;
  AppSettings Settings;
  UnitCatalogue Catalogue;
  HWND InfoWindow;
  HWND MainWindow;
};

// Zero before start-up fills it; lives for the whole run.
extern AppState App;
