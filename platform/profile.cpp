// SPDX-License-Identifier: MIT
// Private profile files: lines of "[Section]" and "Key=Value". Names match
// without regard to case. CR LF and LF are read; CR LF is written. A write
// replaces the file atomically through a temporary file in the same folder,
// under an advisory lock so that programs writing at once lose nothing.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/programfiles.h"

namespace {

using Lines = std::vector<std::string>;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& text) {
  size_t start = 0, end = text.size();
  while (start < end && IsBlank(text[start])) ++start;
  while (end > start && IsBlank(text[end - 1])) --end;
  return text.substr(start, end - start);
}

bool SameName(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return i == a.size() && b[i] == '\0';
}

// The section name of a "[Name]" line; false for other lines.
bool SectionName(const std::string& line, std::string& name) {
  std::string text = Trim(line);
  if (text.size() < 2 || text[0] != '[') return false;
  size_t close = text.find(']');
  if (close == std::string::npos) return false;
  name = Trim(text.substr(1, close - 1));
  return true;
}

// The key of a "Key=Value" line; false for comments and other lines.
bool KeyName(const std::string& line, std::string& key) {
  std::string text = Trim(line);
  if (text.empty() || text[0] == ';') return false;
  size_t equals = text.find('=');
  if (equals == std::string::npos) return false;
  key = Trim(text.substr(0, equals));
  return true;
}

bool ReadLines(const std::string& path, Lines& lines, bool& exists) {
  lines.clear();
  exists = false;
  // Only a regular file is read (or later replaced): a device or pipe in
  // its place could block or never end.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT;
  struct stat info;
  FILE* file = nullptr;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || (file = fdopen(fd, "rb")) == nullptr) {
    close(fd);
    return false;
  }
  exists = true;
  std::string content;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, n);
  bool ok = !std::ferror(file);
  std::fclose(file);
  size_t start = 0;
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return ok;
}

// Positions: the section's header line, the end of its lines (next header
// or the end of the file), and the key's line. npos when missing.
struct Place {
  size_t Section = std::string::npos, End = std::string::npos, Key = std::string::npos;
};

Place Find(const Lines& lines, const char* section, const char* key) {
  Place place;
  std::string name;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!SectionName(lines[i], name)) continue;
    if (place.Section != std::string::npos) {
      place.End = i;
      break;
    }
    if (SameName(name, section)) place.Section = i;
  }
  if (place.Section == std::string::npos) return place;
  if (place.End == std::string::npos) place.End = lines.size();
  for (size_t i = place.Section + 1; key != nullptr && i < place.End; ++i)
    if (KeyName(lines[i], name) && SameName(name, key)) {
      place.Key = i;
      break;
    }
  return place;
}

// Leading blanks, an optional sign, decimal digits up to the first other
// character, taken modulo 2^16; 0 without digits.
UINT ProfileValue(const std::string& line) {
  size_t i = line.find('=') + 1;
  while (i < line.size() && IsBlank(line[i])) ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
  uint16_t value = 0;
  for (; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i)
    value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(line[i] - '0'));
  return negative ? static_cast<UINT>(0u - value) : value;
}

// The file a write replaces: an existing file's real path, so that a link
// keeps pointing at the file it names.
std::string WriteTarget(const std::string& path) {
  std::string target = path;
  if (char* real = realpath(path.c_str(), nullptr)) {
    target = real;
    std::free(real);
  }
  return target;
}

// A name beside target: ".NAME" and suffix in the same folder.
std::string Beside(const std::string& target, const char* suffix) {
  size_t slash = target.rfind('/');
  size_t name = slash == std::string::npos ? 0 : slash + 1;
  return target.substr(0, name) + "." + target.substr(name) + suffix;
}

// How long a write waits for another program's write to the same file; a
// write takes milliseconds, so this passes only when that program hangs,
// and then this write is dropped rather than the close hanging too.
constexpr int LockWaitMilliseconds = 5000;

// The lock of a write: an flock on ".NAME.lock" beside the target, held from
// reading the file to renaming the new one over it (a lock on the file
// itself would go with the replaced file). The holder removes the lock file
// before it lets go, so none is left beside the settings; whoever locked a
// file that is no longer the one under that name (removed meanwhile) tries
// again. -1 when the lock cannot be had.
int LockTarget(const std::string& target, std::string& lockPath) {
  lockPath = Beside(target, ".lock");
  for (int waited = 0;;) {
    int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return -1;
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= LockWaitMilliseconds) {
        close(fd);
        return -1;
      }
      timespec pause{0, 10 * 1000 * 1000};
      nanosleep(&pause, nullptr);
      waited += 10;
    }
    struct stat held, named;
    if (fstat(fd, &held) == 0 && stat(lockPath.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino)
      return fd;
    close(fd);
  }
}

void UnlockTarget(int lock, const std::string& lockPath) {
  unlink(lockPath.c_str());
  close(lock);
}

// A file the user made read-only, or that we may not write, is left alone,
// even where the folder would let it be replaced.
bool MayReplace(const std::string& target) {
  struct stat info;
  if (stat(target.c_str(), &info) != 0) return errno == ENOENT;
  return (info.st_mode & 0222) != 0 && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
}

// Writes the lines to ".NAME.tmp" beside target and renames it over target,
// so the file is either the old one or the complete new one. The name is
// fixed and the caller holds the lock: a temporary file that a kill left
// is removed by the next write instead of piling up.
bool ReplaceFile(const std::string& target, const Lines& lines, bool exists) {
  std::string temporary = Beside(target, ".tmp");
  unlink(temporary.c_str());
  struct stat info;
  mode_t mode = 0666;
  if (exists && stat(target.c_str(), &info) == 0) {
    mode = info.st_mode & 07777;
  } else {
    mode_t mask = umask(0);
    umask(mask);
    mode &= ~mask;
  }
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  std::string content;
  for (const std::string& line : lines) content += line + "\r\n";
  bool ok = true;
  for (size_t done = 0; ok && done < content.size();) {
    ssize_t n = write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  ok = ok && fchmod(fd, mode) == 0 && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) {
    unlink(temporary.c_str());
    return false;
  }
  // The new name reaches the disk with its folder.
  size_t slash = target.rfind('/');
  int folder = open(slash == std::string::npos ? "." : target.substr(0, slash + 1).c_str(),
                    O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return true;
}

// Sets key=value in section of lines (value nullptr deletes the key, key
// nullptr the section), keeping every other line. False when the lines
// already were so.
bool SetProfileKey(Lines& lines, const char* section, const char* key, const char* value) {
  Place place = Find(lines, section, key);
  if (place.Section == std::string::npos) {
    if (key == nullptr || value == nullptr) return false;  // nothing to delete
    if (!lines.empty() && !Trim(lines.back()).empty()) lines.push_back("");
    lines.push_back(std::string("[") + section + "]");
    lines.push_back(std::string(key) + "=" + value);
  } else if (key == nullptr) {
    lines.erase(lines.begin() + static_cast<long>(place.Section), lines.begin() + static_cast<long>(place.End));
  } else if (place.Key != std::string::npos) {
    std::string name;
    KeyName(lines[place.Key], name);
    if (value == nullptr) {
      lines.erase(lines.begin() + static_cast<long>(place.Key));
    } else {
      std::string updated = name + "=" + value;
      if (lines[place.Key] == updated) return false;
      lines[place.Key] = updated;
    }
  } else {
    if (value == nullptr) return false;
    size_t at = place.End;  // after the section's last non-blank line
    while (at > place.Section + 1 && Trim(lines[at - 1]).empty()) --at;
    lines.insert(lines.begin() + static_cast<long>(at), std::string(key) + "=" + value);
  }
  return true;
}

// One locked read-modify-replace of path for all entries, in their order.
// A file that already holds them all is not rewritten.
bool UpdateProfile(const std::string& path, const char* section, const ProfileEntry* entries, int count) {
  std::string target = WriteTarget(path);
  struct stat info;
  if (stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return false;  // no lock file beside a device
  std::string lockPath;
  int lock = LockTarget(target, lockPath);  // without it, only a write that changes nothing succeeds
  Lines lines;
  bool exists = false;
  bool ok = ReadLines(target, lines, exists);
  bool changed = false;
  for (int i = 0; ok && i < count; ++i) changed = SetProfileKey(lines, section, entries[i].Key, entries[i].Value) || changed;
  if (ok && changed) ok = lock >= 0 && MayReplace(target) && ReplaceFile(target, lines, exists);
  if (lock >= 0) UnlockTarget(lock, lockPath);
  return ok;
}

}  // namespace

UINT GetPrivateProfileInt(const char* section, const char* key, int def, const char* file) {
  UINT value = static_cast<UINT>(def);
  if (section == nullptr || key == nullptr || file == nullptr) return value;
  std::string path;
  FindFileIgnoringCase(file, path);
  GetPrivateProfileInts(section, &key, &def, &value, 1, path.c_str());
  return value;
}

void GetPrivateProfileInts(const char* section, const char* const keys[], const int defaults[], UINT values[],
                           int count, const char* file) {
  for (int i = 0; i < count; ++i) values[i] = static_cast<UINT>(defaults[i]);
  Lines lines;
  bool exists = false;
  if (section == nullptr || file == nullptr || !ReadLines(file, lines, exists) || !exists) return;
  for (int i = 0; i < count; ++i) {
    Place place = Find(lines, section, keys[i]);
    if (place.Key != std::string::npos) values[i] = ProfileValue(lines[place.Key]);
  }
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file) {
  if (section == nullptr || file == nullptr) return false;
  std::string path;
  FindFileIgnoringCase(file, path);
  ProfileEntry entry{key, value};
  return UpdateProfile(path, section, &entry, 1);
}

bool WritePrivateProfileStrings(const char* section, const ProfileEntry entries[], int count, const char* file) {
  if (section == nullptr || file == nullptr) return false;
  return UpdateProfile(file, section, entries, count);
}
