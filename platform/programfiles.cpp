// SPDX-License-Identifier: MIT
// The program's folder and its data files.
#include "platform/programfiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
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
  // Read once: every data file's search starts from it.
  static const std::string path = [] {
    std::vector<char> buffer(4096);
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    return n <= 0 ? std::string("vardomex") : std::string(buffer.data(), static_cast<size_t>(n));
  }();
  return path;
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

namespace {

bool IsFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The install prefix of the program, with its final slash: the folder above
// its bin folder. "" when the program is not in a bin folder.
std::string InstallPrefix() {
  const std::string bin = "/" VARDOMEX_INSTALL_BINDIR "/";
  std::string folder = ProgramFolder();
  if (folder.size() < bin.size() || folder.compare(folder.size() - bin.size(), bin.size(), bin) != 0) return "";
  return folder.substr(0, folder.size() - bin.size() + 1);
}

struct DataFolder {
  std::string Path;
  bool Own;     // the program's own data: beside it, or its install's
  bool Exists;  // a folder when the list was made; one that is not holds no file
};

// A folder's path and, when it is a folder, its device and inode, so that
// one reached through a link counts as the same folder.
struct FolderIdentity {
  std::string Path;
  bool Exists;
  dev_t Device;
  ino_t Inode;
};

FolderIdentity IdentityOf(const std::string& path) {
  struct stat info;
  bool exists = stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  return {path, exists, exists ? info.st_dev : 0, exists ? info.st_ino : 0};
}

bool SameFolder(const FolderIdentity& a, const FolderIdentity& b) {
  return a.Path == b.Path || (a.Exists && b.Exists && a.Device == b.Device && a.Inode == b.Inode);
}

// The data folders' paths in search order, repeats and missing folders
// included; own is the program's own data folder, install its install's
// ("" for a program outside an install).
std::vector<std::string> FolderPaths(const std::string& install, const std::string& own) {
  std::vector<std::string> paths;
  if (install.empty()) paths.push_back(own);
  std::string home = UserFolder("XDG_DATA_HOME", ".local/share");
  if (!home.empty()) paths.push_back(home + "vardomex/");
  if (!install.empty()) paths.push_back(install);
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::string list = dirs != nullptr && dirs[0] != '\0' ? dirs : "/usr/local/share:/usr/share";
  for (size_t start = 0; start <= list.size();) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    std::string folder = list.substr(start, end - start);
    if (!folder.empty() && folder[0] == '/') paths.push_back(WithSlash(folder) + "vardomex/");
    start = end + 1;
  }
  return paths;
}

std::string OwnDataFolder(const std::string& install) { return install.empty() ? ProgramFolder() : install; }

// The data folders, each looked at once (a stat a folder) however many
// names it is listed under.
std::vector<DataFolder> SearchFolders(const std::string& install) {
  FolderIdentity own = IdentityOf(OwnDataFolder(install));
  std::vector<FolderIdentity> seen;
  std::vector<DataFolder> folders;
  for (const std::string& path : FolderPaths(install, own.Path)) {
    bool met = false;
    for (const FolderIdentity& earlier : seen) met = met || earlier.Path == path;
    if (met) continue;
    FolderIdentity folder = path == own.Path ? own : IdentityOf(path);
    for (const FolderIdentity& earlier : seen) met = met || SameFolder(earlier, folder);
    seen.push_back(folder);
    if (!met) folders.push_back({path, SameFolder(folder, own), folder.Exists});
  }
  return folders;
}

// The file name at the end of path.
std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

std::string InstallDataFolder() {
  std::string prefix = InstallPrefix();
  if (prefix.empty()) return "";
  std::string folder = prefix + VARDOMEX_INSTALL_DATADIR "/vardomex/";
  return IsFolder(folder) ? folder : std::string();
}

bool ShippedCopy(const std::string& folder, const std::string& name) {
  struct stat info;
  if (stat((folder + name).c_str(), &info) != 0) return false;
  std::FILE* list = std::fopen((folder + ShippedListName).c_str(), "r");
  if (list == nullptr) return false;
  // Lines "NAME SIZE MTIME"; others (the heading) match no name.
  char line[512], listed[256];
  long long size = 0, time = 0;
  bool shipped = false;
  while (!shipped && std::fgets(line, sizeof line, list) != nullptr)
    shipped = std::sscanf(line, "%255s %lld %lld", listed, &size, &time) == 3 && name == listed &&
              size == static_cast<long long>(info.st_size) && time == static_cast<long long>(info.st_mtime);
  std::fclose(list);
  return shipped;
}

bool FindDataFile(const std::string& name, std::string& path) {
  std::string install = InstallDataFolder();
  std::string own = OwnDataFolder(install);
  // Exact names first, each folder asked for the file itself: a folder that
  // is missing, or listed twice, costs that one question. Whether a folder
  // not named as the program's own is it after all (through a link) is
  // asked only of the folder that holds the file.
  struct stat info;
  for (const std::string& folder : FolderPaths(install, own)) {
    path = folder + name;
    if (stat(path.c_str(), &info) != 0) continue;
    if (folder == own || SameFolder(IdentityOf(folder), IdentityOf(own)) || !ShippedCopy(folder, name)) return true;
  }
  // Looking for another case lists a whole folder: each once.
  for (const DataFolder& folder : SearchFolders(install))
    if (folder.Exists && FindFileIgnoringCase(folder.Path + name, path) &&
        (folder.Own || !ShippedCopy(folder.Path, NameOf(path))))
      return true;
  FindFileIgnoringCase(own + name, path);
  return false;
}

std::vector<std::string> DataFolders() {
  std::vector<std::string> paths;
  for (const DataFolder& folder : SearchFolders(InstallDataFolder())) paths.push_back(folder.Path);
  return paths;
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

bool CarryOverSettings(const std::string& settingsPath) {
  std::string prefix = InstallPrefix();
  struct stat info;
  if (prefix.empty() || InstallDataFolder().empty() || stat(settingsPath.c_str(), &info) == 0) return false;
  std::string old = prefix + "lib/vardomex/" + NameOf(settingsPath);
  int in = open(old.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (in < 0) return false;
  // A settings file is a few hundred bytes; a regular file of up to 1 MiB
  // is taken whole, anything else stays where it is.
  constexpr size_t Largest = 1 << 20;
  std::string bytes;
  char buffer[4096];
  ssize_t n = 0;
  if (fstat(in, &info) == 0 && S_ISREG(info.st_mode))
    while (bytes.size() <= Largest && (n = read(in, buffer, sizeof buffer)) > 0)
      bytes.append(buffer, static_cast<size_t>(n));
  close(in);
  if (n < 0 || bytes.empty() || bytes.size() > Largest || !MakeFolders(settingsPath.substr(0, settingsPath.rfind('/') + 1))) return false;
  // O_EXCL: a file another instance made meanwhile is kept.
  int out = open(settingsPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (out < 0) return false;
  bool ok = write(out, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ok = close(out) == 0 && ok;
  if (!ok) unlink(settingsPath.c_str());
  return ok;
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
