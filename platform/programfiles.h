// SPDX-License-Identifier: MIT
#pragma once
// Where the program's own files are: its folder, and the data files it
// names itself, found without regard to case. Both programs (the window and
// vardomex-cli) use these, so they find the same files; nothing here knows
// windows.
#include <string>
#include <vector>

// The help file's name, as the program asks for it.
inline constexpr char HelpFileName[] = "vardomex.hlp";

// The running program file's real path (links resolved).
std::string ProgramFilePath();
// The folder of ProgramFilePath(), with its final slash.
std::string ProgramFolder();

// Finds the file at path with its file name matched without regard to case
// (the folder is taken as written). resolved gets the existing file's path,
// or, when no file matches, the path with its file name in lower case (the
// name a new file is created under). Returns true when a file exists.
bool FindFileIgnoringCase(const std::string& path, std::string& resolved);

// The folders data files are looked for in, each with its final slash, in
// this order: the program's folder; $XDG_DATA_HOME/vardomex/ (default
// ~/.local/share/vardomex/), so a user's own catalogue comes before a
// system install's; then each folder of $XDG_DATA_DIRS (default
// /usr/local/share:/usr/share) with vardomex/ appended. Relative folders in
// the variables are skipped.
std::vector<std::string> DataFolders();

// The path of the data file name (e.g. "vardomex.dat") that the program
// reads: the first of DataFolders() that holds it by its exact name, else
// the first that holds it under another case (FindFileIgnoringCase).
// False, with the path the file would have beside the program, when it is
// in none of them.
bool FindDataFile(const std::string& name, std::string& path);

// The folder of the settings file, with its final slash: the program's
// folder when the catalogue FindDataFile finds (catalogueName, e.g.
// "vardomex.dat") is there and the user may write there, as in a build folder or a per-user install;
// otherwise $XDG_CONFIG_HOME/vardomex/ (default ~/.config/vardomex/), as
// for a system install, whose data files are elsewhere.
std::string SettingsFolder(const std::string& catalogueName);

// Makes folder and its missing parents (mode 0700), as before the first
// write of a settings file. True when the folder exists afterwards.
bool MakeFolders(const std::string& folder);

// The lines vardomex-cli --paths prints: the catalogue, descriptions, help,
// settings and alias files both programs of the program's folder use, one
// "KIND<TAB>PATH" line each; a data file found nowhere is followed by
// "<TAB>missing".
std::string ProgramFilesReport();
