// SPDX-License-Identifier: MIT
// The program's folder and its data files.
#include "platform/programfiles.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <vector>

namespace {

bool EqualIgnoringCase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
  return *a == *b;
}

}  // namespace

std::string ProgramFilePath() {
  std::vector<char> buffer(4096);
  ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return "vardomex";
  return std::string(buffer.data(), static_cast<size_t>(n));
}

std::string ProgramFolder() {
  std::string path = ProgramFilePath();
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

bool FindFileIgnoringCase(const std::string& path, std::string& resolved) {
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

bool FindDataFile(const std::string& name, std::string& path) {
  return FindFileIgnoringCase(ProgramFolder() + name, path);
}
