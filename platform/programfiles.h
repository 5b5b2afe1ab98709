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

// The data folder of the install the program belongs to, with its final
// slash: <prefix>/share/vardomex/ for a program in <prefix>/bin/ when that
// folder exists (a per-user or a system install). "" for a program anywhere
// else (a build folder, a folder of its own), whose data files are beside it.
std::string InstallDataFolder();

// The list of files a per-user install leaves in its data folder, by name,
// size and modification time as installed.
inline constexpr char ShippedListName[] = "shipped-files.txt";

// True when folder's ShippedListName lists name with the size and time the
// file has now: a copy an install shipped there, unchanged since. Only the
// programs of that install read such a copy; for the others, a file of that
// folder counts when the user wrote it (a catalogue of their own).
bool ShippedCopy(const std::string& folder, const std::string& name);

// The path of the data file name (e.g. "vardomex.dat") that the program
// reads. The data folders, each ending in vardomex/, are in this order: for
// an installed program, $XDG_DATA_HOME/vardomex/ (default
// ~/.local/share/vardomex/), then InstallDataFolder(); for any other, the
// program's folder, then $XDG_DATA_HOME/vardomex/; then each folder of
// $XDG_DATA_DIRS (default /usr/local/share:/usr/share). Relative folders in
// the variables are skipped, a folder met twice is looked in once, and an
// installed program's bin folder is never one. The file found is the first
// that a data folder holds by its exact name, else the first that holds it
// under another case (FindFileIgnoringCase); in either pass a folder's
// unchanged copy of another install (ShippedCopy) is passed over. False, with the path the file would have in the program's
// own data folder (InstallDataFolder(), or beside the program), when it is
// in none of them.
bool FindDataFile(const std::string& name, std::string& path);

// The data folders FindDataFile looks in, in its order, each with its final
// slash (for saying where a missing file was looked for).
std::vector<std::string> DataFolders();

// The folder of the settings file, with its final slash: the program's
// folder when the catalogue FindDataFile finds (catalogueName, e.g.
// "vardomex.dat") is there and the user may write there, as in a build
// folder; otherwise $XDG_CONFIG_HOME/vardomex/ (default ~/.config/vardomex/),
// as for every install, whose data files are elsewhere.
std::string SettingsFolder(const std::string& catalogueName);

// Earlier versions installed per user kept programs, data and settings
// in <prefix>/lib/vardomex/. When settingsPath does not exist yet and the
// program is installed, a settings file of that name there is copied to
// settingsPath (its folder made), so the settings carry over once. True
// when a file was copied.
bool CarryOverSettings(const std::string& settingsPath);

// Makes folder and its missing parents (mode 0700), as before the first
// write of a settings file. True when the folder exists afterwards.
bool MakeFolders(const std::string& folder);

// The lines vardomex-cli --paths prints: the catalogue, descriptions, help,
// settings and alias files both programs of the program's folder use, one
// "KIND<TAB>PATH" line each; a data file found nowhere is followed by
// "<TAB>missing".
std::string ProgramFilesReport();
