// SPDX-License-Identifier: MIT
#pragma once
// The settings file and the paths of the data files, all derived from the
// program file's own path.
#include "shell/appstate.h"

// The section that holds every key of the settings file.
extern const char SettingsSection[];  // "Vardomex"

// From the program's path (with its extension): the catalogue file (the
// extension replaced by "DAT"), the info text file (the four characters
// before the extension's dot, the dot and the extension replaced by
// "INFO.DAT"; a shorter name is dropped whole, never the folder) and the
// settings file (the catalogue path's extension replaced by "INI"). Each
// buffer holds PathBufferSize characters, as long a path as the system
// allows; longer ones are cut.
void BuildDataPaths(const char* modulePath, char* cataloguePath, char* infoTextPath, char* settingsPath);

// The settings file named after the catalogue: its extension replaced by
// "INI".
void SettingsPathFor(const char* cataloguePath, char* settingsPath);

// Finds both data files in the data folders (FindDataFile: beside a
// program of a build folder first, the user's own for an installed one)
// and the settings file (each without regard to case, once),
// reads the eight keys with their defaults and conversions in one read of
// the file, clears OptionsChanged.
void ReadSettings(AppSettings& settings);

// Writes position and selections, then the three options when
// OptionsChanged, in this order and in one locked replacement of the file
// found by ReadSettings. A failed write is not reported.
void WriteSettings(const AppSettings& settings);
