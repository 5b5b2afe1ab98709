// SPDX-License-Identifier: MIT
// The program's folder and its data files.
#include "platform/programfiles.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

bool EqualIgnoringCase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
  return *a == *b;
}

std::string WithSlash(const std::string& folder) {
  return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}

// The folder an XDG variable names, with its final slash; when it is unset,
// empty or relative, the fallback under the user's home folder. "" when
// there is no home folder either.
std::string UserFolder(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  if (value != nullptr && value[0] == '/') return WithSlash(value);
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') {
    const passwd* user = getpwuid(getuid());
    home = user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/' ? user->pw_dir : nullptr;
  }
  return home == nullptr ? std::string() : WithSlash(home) + fallback + "/";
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

std::vector<std::string> DataFolders() {
  std::vector<std::string> folders = {ProgramFolder()};
  std::string home = UserFolder("XDG_DATA_HOME", ".local/share");
  if (!home.empty()) folders.push_back(home + "vardomex/");
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::string list = dirs != nullptr && dirs[0] != '\0' ? dirs : "/usr/local/share:/usr/share";
  for (size_t start = 0; start <= list.size();) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    std::string folder = list.substr(start, end - start);
    if (!folder.empty() && folder[0] == '/') folders.push_back(WithSlash(folder) + "vardomex/");
    start = end + 1;
  }
  return folders;
}

bool FindDataFile(const std::string& name, std::string& path) {
  std::vector<std::string> folders = DataFolders();
  // Exact names first: looking for another case lists a whole folder, and
  // beside an installed program that is a bin folder of thousands of
  // files, listed on every start for nothing.
  struct stat info;
  for (const std::string& folder : folders) {
    path = folder + name;
    if (stat(path.c_str(), &info) == 0) return true;
  }
  for (const std::string& folder : folders)
    if (FindFileIgnoringCase(folder + name, path)) return true;
  FindFileIgnoringCase(folders.front() + name, path);
  return false;
}

std::string SettingsFolder(const std::string& catalogueName) {
  std::string folder = ProgramFolder(), catalogue;
  // Beside the program when the catalogue the programs read is the one
  // there.
  bool beside = FindDataFile(catalogueName, catalogue) && catalogue.size() > folder.size() &&
                catalogue.compare(0, folder.size(), folder) == 0 &&
                catalogue.find('/', folder.size()) == std::string::npos;
  if (beside && access(folder.c_str(), W_OK) == 0) return folder;
  std::string config = UserFolder("XDG_CONFIG_HOME", ".config");
  // Without any home folder, beside the program is the only place left.
  return config.empty() ? folder : config + "vardomex/";
}

bool MakeFolders(const std::string& folder) {
  struct stat info;
  for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
    std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string ProgramFilesReport() {
  std::string report, path;
  auto dataFile = [&](const char* kind, const char* name) {
    bool found = FindDataFile(name, path);
    report += std::string(kind) + "\t" + path + (found ? "\n" : "\tmissing\n");
  };
  dataFile("catalogue", "vardomex.dat");
  dataFile("descriptions", "vardinfo.dat");
  dataFile("help", HelpFileName);
  FindFileIgnoringCase(SettingsFolder("vardomex.dat") + "vardomex.ini", path);
  report += "settings\t" + path + "\n";
  dataFile("aliases", "vardomex.sym");
  return report;
}
