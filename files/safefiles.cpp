// SPDX-License-Identifier: MIT
#include "files/safefiles.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace {

// The system's own limit on a chain of symbolic links.
constexpr int MaxLinkHops = 40;

// The text of the link at path; false when it cannot be read. A link's
// size is only a hint: those of /proc (/dev/stdout's target) say 64
// whatever the length of the path they hold.
bool ReadLink(const std::string& path, off_t sizeHint, std::string& text) {
  text.assign(static_cast<size_t>(sizeHint > 0 ? sizeHint : 255) + 1, '\0');
  ssize_t n;
  while ((n = readlink(path.c_str(), text.data(), text.size())) >= static_cast<ssize_t>(text.size()) &&
         text.size() <= PATH_MAX)
    text.resize(text.size() * 2);
  if (n <= 0 || static_cast<size_t>(n) >= text.size()) return false;
  text.resize(static_cast<size_t>(n));
  return true;
}

// Waits for an exclusive flock on fd, for at most waitMilliseconds.
bool WaitForLock(int fd, int waitMilliseconds) {
  for (int waited = 0; flock(fd, LOCK_EX | LOCK_NB) != 0; waited += 10) {
    if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= waitMilliseconds) return false;
    timespec pause{0, 10 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
  return true;
}

}  // namespace

void SplitPath(const std::string& path, std::string& folder, std::string& name) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    folder = ".";
    name = path;
    return;
  }
  folder = slash == 0 ? "/" : path.substr(0, slash);
  name = path.substr(slash + 1);
}

bool MayFollowLink(const std::string& path) {
  struct stat link, folder;
  std::string folderPath, name;
  SplitPath(path, folderPath, name);
  if (lstat(path.c_str(), &link) != 0 || stat(folderPath.c_str(), &folder) != 0) return false;
  bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared || link.st_uid == geteuid() || link.st_uid == folder.st_uid;
}

int FollowWriteLinks(const std::string& path, std::string& target) {
  target = path;
  for (int hop = 0; hop < MaxLinkHops; ++hop) {
    struct stat info;
    if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
    if (!MayFollowLink(target)) return EACCES;
    std::string link;
    if (!ReadLink(target, info.st_size, link)) return ELOOP;
    size_t slash = target.rfind('/');
    std::string next = link[0] == '/' || slash == std::string::npos ? link : target.substr(0, slash + 1) + link;
    // A link of /proc to an open pipe or a deleted file names no path
    // ("pipe:[123]"), yet the kernel follows it: it is the file itself.
    struct stat followed;
    if (lstat(next.c_str(), &info) != 0 && stat(target.c_str(), &followed) == 0) return 0;
    target = next;
  }
  return ELOOP;
}

bool LockFolderOf(const std::string& target, int waitMilliseconds, FileLock& lock) {
  std::string folder, name;
  SplitPath(target, folder, name);
  lock.Folder = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock.Folder >= 0 && WaitForLock(lock.Folder, waitMilliseconds)) return true;
  Unlock(lock);
  return false;
}

bool LockBeside(const std::string& target, const char* suffix, int waitMilliseconds, FileLock& lock) {
  std::string folder, name;
  SplitPath(target, folder, name);
  lock.Name = "." + name + suffix;
  lock.Folder = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock.Folder < 0) return false;
  for (;;) {
    lock.Fd = openat(lock.Folder, lock.Name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (lock.Fd < 0) break;
    if (!WaitForLock(lock.Fd, waitMilliseconds)) {
      close(lock.Fd);
      lock.Fd = -1;
      break;
    }
    struct stat held, named;
    if (fstat(lock.Fd, &held) == 0 && fstatat(lock.Folder, lock.Name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino)
      return true;
    close(lock.Fd);
  }
  close(lock.Folder);
  lock.Folder = -1;
  return false;
}

void Unlock(FileLock& lock) {
  if (lock.Fd >= 0) {
    unlinkat(lock.Folder, lock.Name.c_str(), 0);
    close(lock.Fd);
  }
  if (lock.Folder >= 0) close(lock.Folder);
  lock.Fd = lock.Folder = -1;
}

bool ReplaceFileWhole(const FileLock& lock, const std::string& name, const std::string& content, mode_t mode) {
  std::string temporary = "." + name + ".tmp";
  unlinkat(lock.Folder, temporary.c_str(), 0);
  int fd = openat(lock.Folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  bool ok = true;
  for (size_t done = 0; ok && done < content.size();) {
    ssize_t n = write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  ok = ok && fchmod(fd, mode) == 0 && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && renameat(lock.Folder, temporary.c_str(), lock.Folder, name.c_str()) == 0;
  if (!ok) {
    int failure = errno;
    unlinkat(lock.Folder, temporary.c_str(), 0);
    errno = failure;
    return false;
  }
  fsync(lock.Folder);  // the new name reaches the disk with its folder
  return true;
}
