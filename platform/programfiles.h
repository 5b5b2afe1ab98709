// SPDX-License-Identifier: MIT
#pragma once
// Where the program's own files are: its folder, and the data files it
// names itself, found without regard to case. Both programs (the window and
// vardomex-cli) use these, so they find the same files; nothing here knows
// windows.
#include <string>

// The running program file's real path (links resolved).
std::string ProgramFilePath();
// The folder of ProgramFilePath(), with its final slash.
std::string ProgramFolder();

// Finds the file at path with its file name matched without regard to case
// (the folder is taken as written). resolved gets the existing file's path,
// or, when no file matches, the path with its file name in lower case (the
// name a new file is created under). Returns true when a file exists.
bool FindFileIgnoringCase(const std::string& path, std::string& resolved);

// The path of the data file name (e.g. "vardomex.dat") that the program
// reads: FindFileIgnoringCase in the program's folder. False, with the path
// the file would have, when it is missing.
bool FindDataFile(const std::string& name, std::string& path);
