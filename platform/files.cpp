// SPDX-License-Identifier: MIT
// The program's module path and the files it names itself, in the calls'
// character-buffer form.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/internal.h"
#include "platform/programfiles.h"

namespace {

void CopyOut(const std::string& text, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return;
  size_t n = std::min<size_t>(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

}  // namespace

std::string ModulePathFor(const std::string& executablePath) {
  size_t name = executablePath.rfind('/');
  name = name == std::string::npos ? 0 : name + 1;
  // A dot that starts the name marks a hidden file, not an extension.
  size_t dot = executablePath.find('.', name + 1);
  if (dot == std::string::npos || name == executablePath.size()) return executablePath + ".exe";
  return executablePath;
}

int GetModuleFileName(char* buffer, int size) {
  std::string path = ModulePathFor(ProgramFilePath());
  CopyOut(path, buffer, size);
  return buffer != nullptr && size > 0 ? static_cast<int>(std::strlen(buffer)) : 0;
}

bool ResolveProgramFile(const char* path, char* resolved, int size) {
  std::string out;
  bool found = FindFileIgnoringCase(path != nullptr ? path : "", out);
  CopyOut(out, resolved, size);
  return found;
}
