// SPDX-License-Identifier: MIT
// Message boxes and the file chooser: modal windows of their own kinds, run
// by the modal loop, and the rules of the chooser's answer.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/internal.h"

// ---- Message boxes ----

int MessageBox(HWND owner, const char* text, const char* caption, UINT flags) {
  HWND box = NewModalRecord(WindowKind::MessageBox, owner);
  box->Text = text != nullptr ? text : "";
  box->Caption = caption != nullptr ? caption : "Error";
  box->Flags = flags;
  box->Shown = true;
  CurrentBackend().WindowCreated(box);
  CurrentBackend().WindowShown(box);
  RunModalLoop(box);
  CloseModalRecord(box);
  return IDOK;
}

// ---- File chooser ----

bool GetOpenFileName(OPENFILENAME& request) {
  if (request.lpstrFile == nullptr || request.nMaxFile == 0) return false;
  HWND chooser = NewModalRecord(WindowKind::Chooser, request.hwndOwner);
  chooser->Text = request.lpstrTitle != nullptr ? request.lpstrTitle : "Open";
  // AnswerChooser writes the chosen path through this pointer into the caller's structure, which
  // stays valid because this call blocks until the loop ends.
  chooser->Request = &request;
  chooser->Shown = true;
  CurrentBackend().WindowCreated(chooser);
  CurrentBackend().WindowShown(chooser);
  RunModalLoop(chooser);
  // Taken before the record is closed; a chooser that is no longer alive counts as not confirmed,
  // whatever its result.
  bool chosen = chooser->Alive && chooser->Result == IDOK;
  CloseModalRecord(chooser);
  return chosen;
}

namespace {

bool IsFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The full path the chooser answers with, or "" when the answer cannot be
// taken as written.
std::string ChosenPath(const OPENFILENAME& request, const char* answer) {
  std::string path = answer;
  if (path.empty() || path.back() == '/') return "";
  if (path[0] != '/') {
    char folder[4096];
    if (getcwd(folder, sizeof folder) == nullptr) return "";
    path = std::string(folder) + "/" + path;
  }
  // The path is absolute by now, so a slash is always found.
  size_t name = path.rfind('/') + 1;
  // The search starts at the file name, so a dot in a folder does not count: with default "txt",
  // "/a.d/file" becomes "/a.d/file.txt".
  if (path.find('.', name) == std::string::npos && request.lpstrDefExt != nullptr && request.lpstrDefExt[0] != '\0')
    path += std::string(".") + request.lpstrDefExt;
  // Measured after the extension is added and with the terminator, so the copy in AnswerChooser
  // fits: nMaxFile 11 admits 10 characters.
  if (path.size() + 1 > request.nMaxFile || IsFolder(path)) return "";
  if ((request.Flags & OFN_FILEMUSTEXIST) && access(path.c_str(), F_OK) != 0) return "";
  // The folder keeps its trailing slash, so a file in the root tests "/" rather than an empty
  // path.
  if ((request.Flags & OFN_PATHMUSTEXIST) && !IsFolder(path.substr(0, name))) return "";
  return path;
}

}  // namespace

bool AnswerChooser(HWND chooser, const char* path) {
  OPENFILENAME& request = *chooser->Request;
  if (path != nullptr) {
    std::string chosen = ChosenPath(request, path);
    // A refused answer changes neither request nor chooser, so another can follow.
    if (chosen.empty()) return false;
    std::memcpy(request.lpstrFile, chosen.c_str(), chosen.size() + 1);
    size_t name = chosen.rfind('/') + 1;
    size_t dot = chosen.rfind('.');
    request.nFileOffset = static_cast<uint16_t>(name);
    // "/tmp/a.txt" gives offset 5 and extension 7; without a dot in the name, the extension points
    // at the terminator.
    request.nFileExtension = static_cast<uint16_t>(dot != std::string::npos && dot >= name ? dot + 1 : chosen.size());
  }
  chooser->Ended = true;
  chooser->Result = path != nullptr ? IDOK : IDCANCEL;
  return true;
}
