// SPDX-License-Identifier: MIT
// The program's own path and the files it names itself.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/internal.h"

namespace {

void CopyOut(const std::string& text, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return;
  size_t n = std::min<size_t>(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

std::string ExecutablePath() {
  std::vector<char> buffer(4096);
  ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return "vardomex";
  return std::string(buffer.data(), static_cast<size_t>(n));
}

bool EqualIgnoringCase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
  return *a == *b;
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

std::string ProgramFolder() {
  std::string path = ExecutablePath();
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

int GetModuleFileName(char* buffer, int size) {
  std::string path = ModulePathFor(ExecutablePath());
  CopyOut(path, buffer, size);
  return buffer != nullptr && size > 0 ? static_cast<int>(std::strlen(buffer)) : 0;
}

bool ResolveProgramPath(const std::string& path, std::string& resolved) {
  resolved = path;
  if (path.empty()) return false;
  struct stat info;
  if (stat(path.c_str(), &info) == 0) return true;
  size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Several spellings may match; the first in byte order wins, so the
  // choice does not depend on the folder's order.
  std::string match;
  if (DIR* dir = opendir(folder.empty() ? "." : folder.c_str())) {
    while (dirent* entry = readdir(dir))
      if (EqualIgnoringCase(entry->d_name, name.c_str()) && (match.empty() || match > entry->d_name))
        match = entry->d_name;
    closedir(dir);
  }
  if (!match.empty()) {
    resolved = folder + match;
    return true;
  }
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  resolved = folder + name;
  return false;
}

bool ResolveProgramFile(const char* path, char* resolved, int size) {
  std::string out;
  bool found = ResolveProgramPath(path != nullptr ? path : "", out);
  CopyOut(out, resolved, size);
  return found;
}
