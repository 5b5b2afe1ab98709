// SPDX-License-Identifier: MIT
// Runs one test process in a scratch environment of its own, so that no
// test sees the machine's or another test's files: a fresh folder under
// $TMPDIR (or /tmp) holds the home, the XDG data, config, state, cache and
// runtime folders and the TMPDIR the test works in; XDG_DATA_DIRS shows the
// system's data folders through folders of links to their entries but
// vardomex/, so that the tools a test starts (a window manager, a session
// bus) find their themes and services while an installed program's data
// files stay out of sight. The folder is removed when the test ends; the
// test's status is kept, and SIGINT, SIGTERM and SIGHUP are passed on to it.
// A test killed outright (ctest's time limit) leaves the folder behind.
//   vardomex-scratchenv COMMAND [ARGUMENT...]
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

pid_t Child = -1;

// A signal sent to this process alone is passed on; one from the terminal
// (Ctrl+C) has reached the whole group, the test included.
void PassOn(int signal, siginfo_t* info, void*) {
  if (Child > 0 && info->si_code <= 0) kill(Child, signal);
}

bool MakeFolder(const std::string& path, mode_t mode) { return mkdir(path.c_str(), mode) == 0 && chmod(path.c_str(), mode) == 0; }

// A folder of links to the entries of folder, but vardomex.
void LinkEntries(const std::string& folder, const std::string& links) {
  DIR* entries = opendir(folder.c_str());
  if (entries == nullptr) return;
  while (dirent* entry = readdir(entries)) {
    std::string name = entry->d_name;
    if (name == "." || name == ".." || name == "vardomex") continue;
    (void)!symlink((folder + "/" + name).c_str(), (links + "/" + name).c_str());
  }
  closedir(entries);
}

// The data folders of XDG_DATA_DIRS (its default when unset), each seen
// through a folder of links in scratch/share.
std::string DataFolders(const std::string& scratch) {
  const char* value = std::getenv("XDG_DATA_DIRS");
  std::string list = value != nullptr && value[0] != '\0' ? value : "/usr/local/share:/usr/share";
  std::string folders;
  int n = 0;
  for (size_t start = 0; start <= list.size();) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    std::string folder = list.substr(start, end - start);
    start = end + 1;
    if (folder.empty() || folder[0] != '/') continue;
    std::string links = scratch + "/share/" + std::to_string(++n);
    if (!MakeFolder(links, 0755)) continue;
    LinkEntries(folder, links);
    folders += (folders.empty() ? "" : ":") + links;
  }
  return folders.empty() ? scratch + "/share" : folders;
}

// Gives the owner all rights on scratch and every folder under it.
void GiveBackRights(const std::string& scratch) {
  namespace fs = std::filesystem;
  std::error_code failed;
  fs::permissions(scratch, fs::perms::owner_all, fs::perm_options::add, failed);
  fs::recursive_directory_iterator it(scratch, fs::directory_options::skip_permission_denied, failed);
  for (; !failed && it != fs::recursive_directory_iterator(); it.increment(failed))
    if (it->is_directory(failed) && !it->is_symlink(failed))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, failed);
}

// Removes the folder and all it holds, giving back the rights a test may
// have taken from its own folders; links are removed, never followed. A
// process the test left ending (a window manager writing its log) may still
// add a file: the removal is tried again for up to two seconds.
void RemoveAll(const std::string& scratch) {
  namespace fs = std::filesystem;
  for (int attempt = 0; attempt < 20; ++attempt) {
    std::error_code failed;
    fs::remove_all(scratch, failed);
    if (!failed || !fs::exists(scratch, failed)) return;
    GiveBackRights(scratch);
    if (attempt > 0) usleep(100 * 1000);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vardomex-scratchenv COMMAND [ARGUMENT...]\n");
    return 2;
  }
  umask(022);
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/vardomex-test-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    std::fprintf(stderr, "vardomex-scratchenv: cannot make a folder like %s: %s\n", pattern.c_str(), std::strerror(errno));
    return 1;
  }
  const std::string scratch = pattern;
  // Searchable by others: tests that run a program as another user reach
  // their own folders inside.
  bool made = chmod(scratch.c_str(), 0711) == 0;
  for (const char* folder : {"home", "data", "share", "config", "state", "cache"})
    made = made && MakeFolder(scratch + "/" + folder, 0755);
  made = made && MakeFolder(scratch + "/runtime", 0700) && MakeFolder(scratch + "/tmp", 0711);
  if (!made) {
    std::fprintf(stderr, "vardomex-scratchenv: cannot make the folders in %s\n", scratch.c_str());
    RemoveAll(scratch);
    return 1;
  }
  setenv("XDG_DATA_DIRS", DataFolders(scratch).c_str(), 1);
  const struct {
    const char* Variable;
    const char* Folder;
  } folders[] = {{"HOME", "home"},           {"XDG_DATA_HOME", "data"},   {"XDG_CONFIG_HOME", "config"},
                 {"XDG_STATE_HOME", "state"}, {"XDG_CACHE_HOME", "cache"}, {"XDG_RUNTIME_DIR", "runtime"},
                 {"TMPDIR", "tmp"}};
  for (const auto& f : folders) setenv(f.Variable, (scratch + "/" + f.Folder).c_str(), 1);

  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction action {};
    action.sa_sigaction = PassOn;
    action.sa_flags = SA_SIGINFO;
    sigaction(signal, &action, nullptr);
  }
  Child = fork();
  if (Child == 0) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
    execvp(argv[1], argv + 1);
    std::fprintf(stderr, "vardomex-scratchenv: cannot run %s: %s\n", argv[1], std::strerror(errno));
    _exit(127);
  }
  int status = 0;
  while (Child > 0 && waitpid(Child, &status, 0) < 0 && errno == EINTR) {
  }
  RemoveAll(scratch);
  if (Child < 0) return 1;
  if (WIFSIGNALED(status)) {
    std::signal(WTERMSIG(status), SIG_DFL);
    raise(WTERMSIG(status));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
