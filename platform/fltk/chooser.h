// SPDX-License-Identifier: MIT
#pragma once
// The file chooser's window, and its file types.
#include <string>
#include <vector>

#include "platform/backend.h"

class Fl_Window;

Fl_Window* MakeChooserWindow(HWND chooser);

// The chooser's file types: pairs of description and patterns (";" between
// patterns), as OPENFILENAME's filter holds them.
struct FileType {
  std::string Description;
  std::vector<std::string> Patterns;
};
std::vector<FileType> ParseChooserFilter(const char* filter);
bool ChooserPatternMatches(const std::string& pattern, const char* name);
// A typed name with "~" or "~/..." at its start taken from home; others as
// they are.
std::string ExpandHome(const std::string& name, const char* home);
// Lists the chooser's folder again (it got the keyboard: files may have
// come or gone meanwhile); nothing for other windows.
void RefreshChooser(Fl_Window* window);
// The folder path as the chooser shows it in room pixels of text measured
// by width: the whole path when it fits, else an ellipsis and as much of
// the path's end as fits with it.
std::string PathThatFits(const std::string& path, int room, int (*width)(const std::string&));
