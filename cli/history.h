// SPDX-License-Identifier: MIT
#pragma once
// The prompt's history file, read and written by our own code (the lines go
// to and from libedit with add_history only). The file is in the format of
// libedit's own history files, so the files of earlier versions are read
// and ours stay readable by them: a first line "_HiStOrY_V2_", then a line
// each, with blanks, control characters and backslashes written as \ooo.
// Only a regular file is read or replaced, never a link at that path (nor a
// pipe or a device); a save replaces the file whole (a temporary file
// renamed over it) under a lock beside it, adding this prompt's new lines
// to what another prompt saved meanwhile.
#include <string>
#include <vector>

// The most lines kept, the newest; the most bytes read, the file's last.
constexpr size_t MaxHistoryLines = 1000;
constexpr size_t MaxHistoryBytes = 1 << 20;
// A longer line is neither kept nor read.
constexpr size_t MaxHistoryLine = 4096;

// The file's lines, oldest first. False when path holds something other
// than a regular file (a link, a pipe, a device) or cannot be read; a
// missing file is true with no lines.
bool ReadHistoryFile(const std::string& path, std::vector<std::string>& lines);

// Adds lines to the file at path (made, with its folders, when missing),
// keeping the newest MaxHistoryLines of the file's lines and these. False
// when the file could not be replaced (then it is as it was).
bool AddToHistoryFile(const std::string& path, const std::vector<std::string>& lines);

// One line as the file holds it, and back; Decode is false for a line that
// is no history line (one holding a line break or a NUL).
std::string EncodeHistoryLine(const std::string& line);
bool DecodeHistoryLine(const std::string& stored, std::string& line);
