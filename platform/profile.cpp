// SPDX-License-Identifier: MIT
// Private profile files: lines of "[Section]" and "Key=Value". Names match
// without regard to case. CR LF and LF are read; CR LF is written. A write
// replaces the file atomically through a temporary file in the same folder,
// under an advisory lock so that programs writing at once lose nothing.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "files/safefiles.h"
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

// How long a write waits for another program's write to the same file; a
// write takes milliseconds, so this passes only when that program hangs,
// and then this write is dropped rather than the close hanging too.
constexpr int LockWaitMilliseconds = 5000;

// A file the user made read-only, or that we may not write, is left alone,
// even where the folder would let it be replaced.
bool MayReplace(const std::string& target) {
  struct stat info;
  if (stat(target.c_str(), &info) != 0) return errno == ENOENT;
  return (info.st_mode & 0222) != 0 && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
}

// The new file keeps the old one's permissions; a new one gets those of
// the umask.
mode_t ReplacementMode(const std::string& target, bool exists) {
  struct stat info;
  if (exists && stat(target.c_str(), &info) == 0) return info.st_mode & 07777;
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

std::string JoinLines(const Lines& lines) {
  std::string content;
  for (const std::string& line : lines) content += line + "\r\n";
  return content;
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
// A file that already holds them all is not rewritten. A link is followed
// (it keeps pointing at the file it names) only where the kernel would
// follow it.
bool UpdateProfile(const std::string& path, const char* section, const ProfileEntry* entries, int count) {
  std::string target;
  if (FollowWriteLinks(path, target) != 0) return false;
  struct stat info;
  if (stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return false;  // no lock file beside a device
  FileLock lock;
  bool locked = LockBeside(target, ".lock", LockWaitMilliseconds, lock);  // without it, only a write that changes nothing succeeds
  Lines lines;
  bool exists = false;
  bool ok = ReadLines(target, lines, exists);
  bool changed = false;
  for (int i = 0; ok && i < count; ++i) changed = SetProfileKey(lines, section, entries[i].Key, entries[i].Value) || changed;
  if (ok && changed) {
    std::string folder, name;
    SplitPath(target, folder, name);
    ok = locked && MayReplace(target) && ReplaceFileWhole(lock, name, JoinLines(lines), ReplacementMode(target, exists));
  }
  Unlock(lock);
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
