// SPDX-License-Identifier: MIT
#include "cli/history.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "files/safefiles.h"

namespace {

constexpr char Cookie[] = "_HiStOrY_V2_";
// How long a save waits for another prompt's; a save takes milliseconds.
constexpr int LockWaitMilliseconds = 2000;

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

// Opens path for reading only when it is a regular file, never through a
// link at path and without waiting on a pipe. -1 with errno ENOENT when
// nothing is there.
int OpenRegular(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

// The file's last MaxHistoryBytes, cut to whole lines.
bool ReadTail(int fd, std::string& text) {
  struct stat info;
  if (fstat(fd, &info) != 0) return false;
  off_t from = info.st_size > static_cast<off_t>(MaxHistoryBytes) ? info.st_size - static_cast<off_t>(MaxHistoryBytes) : 0;
  text.clear();
  char buffer[65536];
  while (text.size() < MaxHistoryBytes) {
    ssize_t n = pread(fd, buffer, sizeof buffer, from + static_cast<off_t>(text.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  if (text.size() > MaxHistoryBytes) text.resize(MaxHistoryBytes);
  if (from > 0) text.erase(0, text.find('\n') + 1);  // a line cut at the start
  return true;
}

void KeepNewest(std::vector<std::string>& lines) {
  if (lines.size() > MaxHistoryLines) lines.erase(lines.begin(), lines.end() - static_cast<long>(MaxHistoryLines));
}

// The lines of text, the file's tail; encoded tells whether the file
// starts with libedit's first line (which the tail may not hold).
void SplitStored(const std::string& text, bool encoded, std::vector<std::string>& lines) {
  lines.clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string stored = text.substr(start, end - start), line;
    if (!stored.empty() && stored.back() == '\r') stored.pop_back();
    start = end + 1;
    if (encoded && stored == Cookie) continue;
    if (!encoded) line = stored;
    if (stored.size() <= MaxHistoryLine && (!encoded || DecodeHistoryLine(stored, line)) && !line.empty() &&
        line.find('\0') == std::string::npos)
      lines.push_back(line);
  }
  KeepNewest(lines);
}

void MakeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
    mkdir(path.substr(0, slash).c_str(), 0700);
}

}  // namespace

std::string EncodeHistoryLine(const std::string& line) {
  std::string stored;
  for (unsigned char c : line) {
    if (c <= ' ' || c == 0x7F || c == '\\') {
      char octal[5];
      std::snprintf(octal, sizeof octal, "\\%03o", c);
      stored += octal;
    } else {
      stored += static_cast<char>(c);
    }
  }
  return stored;
}

// The escapes libedit writes: \ooo, \M-c (c with the top bit), \^c
// (control c, \^? for DEL), \M^c; a backslash before any other character
// stands for that character.
bool DecodeHistoryLine(const std::string& stored, std::string& line) {
  line.clear();
  for (size_t i = 0; i < stored.size(); ++i) {
    char c = stored[i];
    if (c != '\\' || i + 1 == stored.size()) {
      line += c;
      continue;
    }
    char next = stored[++i];
    bool more = i + 1 < stored.size();
    unsigned char top = 0;
    if (next == 'M' && more && stored[i + 1] == '-' && i + 2 < stored.size()) {
      line += static_cast<char>(0x80 | static_cast<unsigned char>(stored[i + 2]));
      i += 2;
      continue;
    }
    if (next == 'M' && more && stored[i + 1] == '^') {
      top = 0x80;
      next = stored[++i];
      more = i + 1 < stored.size();
    }
    if (next == '^' && more) {
      char control = stored[++i];
      line += static_cast<char>(top | (control == '?' ? 0x7F : (control & 0x1F)));
    } else if (IsOctal(next) && i + 2 < stored.size() && IsOctal(stored[i + 1]) && IsOctal(stored[i + 2])) {
      line += static_cast<char>(((next - '0') << 6) | ((stored[i + 1] - '0') << 3) | (stored[i + 2] - '0'));
      i += 2;
    } else {
      line += next;
    }
  }
  return line.find('\n') == std::string::npos && line.find('\0') == std::string::npos;
}

bool ReadHistoryFile(const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  int fd = OpenRegular(path);
  if (fd < 0) return errno == ENOENT;
  std::string text;
  char first[sizeof Cookie - 1];
  bool encoded = pread(fd, first, sizeof first, 0) == static_cast<ssize_t>(sizeof first) &&
                 std::string(first, sizeof first) == Cookie;
  bool ok = ReadTail(fd, text);
  close(fd);
  if (ok) SplitStored(text, encoded, lines);
  return ok;
}

bool AddToHistoryFile(const std::string& path, const std::vector<std::string>& lines) {
  MakeFolders(path);
  FileLock lock;
  if (!LockBeside(path, ".lock", LockWaitMilliseconds, lock)) return false;
  std::vector<std::string> kept;
  bool ok = ReadHistoryFile(path, kept);
  std::string folder, name;
  SplitPath(path, folder, name);
  if (ok) {
    for (const std::string& line : lines)
      if (!line.empty() && line.size() <= MaxHistoryLine) kept.push_back(line);
    KeepNewest(kept);
    std::string content = std::string(Cookie) + "\n";
    for (const std::string& line : kept) content += EncodeHistoryLine(line) + "\n";
    ok = ReplaceFileWhole(lock, name, content, 0600);
  }
  Unlock(lock);
  return ok;
}
