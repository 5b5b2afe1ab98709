// SPDX-License-Identifier: MIT
#include "shell/settings.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "platform/programfiles.h"

const char SettingsSection[] = "Vardomex";

namespace {

// One key of the settings file: how a read value becomes the field and what
// is written back. Option keys are written only after a change of options.
struct SettingRow {
  const char* Key;
  int Default;
  bool Option;
  void (*Store)(AppSettings&, uint16_t value);
  int32_t (*Value)(const AppSettings&);
};

uint8_t Low8(uint16_t value) { return static_cast<uint8_t>(value & 0xFF); }
// A saved selection: the 16-bit value taken as unsigned.
int32_t Selection(uint16_t value) { return static_cast<int32_t>(value); }

// In the order they are read.
const SettingRow SettingRows[] = {
    {"OutputFormat", 0, true,
     [](AppSettings& s, uint16_t v) { s.OutputFormat = Low8(v) <= 3 ? Low8(v) : 0; },
     [](const AppSettings& s) { return static_cast<int32_t>(s.OutputFormat); }},
    {"DecimalDigits", 9, true,
     [](AppSettings& s, uint16_t v) { s.DecimalDigits = Low8(v) <= 8 ? Low8(v) : 9; },
     [](const AppSettings& s) { return static_cast<int32_t>(s.DecimalDigits); }},
    {"DisplayInfoWindow", 0, true,
     [](AppSettings& s, uint16_t v) { s.DisplayInfoWindow = Low8(v) == 1; },
     [](const AppSettings& s) { return static_cast<int32_t>(s.DisplayInfoWindow ? 1 : 0); }},
    {"XPos", 0, false,
     [](AppSettings& s, uint16_t v) { s.XPos = static_cast<int16_t>(v); },
     [](const AppSettings& s) { return static_cast<int32_t>(s.XPos); }},
    {"YPos", 0, false,
     [](AppSettings& s, uint16_t v) { s.YPos = static_cast<int16_t>(v); },
     [](const AppSettings& s) { return static_cast<int32_t>(s.YPos); }},
    {"CategoryCursel", 0, false,
     [](AppSettings& s, uint16_t v) { s.CategoryCursel = Selection(v); },
     [](const AppSettings& s) { return s.CategoryCursel; }},
    {"FromCursel", 0, false,
     [](AppSettings& s, uint16_t v) { s.FromCursel = Selection(v); },
     [](const AppSettings& s) { return s.FromCursel; }},
    {"ToCursel", 0, false,
     [](AppSettings& s, uint16_t v) { s.ToCursel = Selection(v); },
     [](const AppSettings& s) { return s.ToCursel; }},
};

// Copies the first length characters of text and then tail into out,
// cutting at PathBufferSize - 1 characters.
void JoinPath(const char* text, size_t length, const char* tail, char* out) {
  std::snprintf(out, PathBufferSize, "%.*s%s", static_cast<int>(length), text, tail);
}

// Position of the last dot of the file name, or the length when the name
// has none (a dot in a folder name never counts).
size_t ExtensionDot(const char* path) {
  const char* slash = std::strrchr(path, '/');
  const char* dot = std::strrchr(path, '.');
  if (dot == nullptr || (slash != nullptr && dot < slash)) return std::strlen(path);
  return static_cast<size_t>(dot - path);
}

size_t NameStart(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash == nullptr ? 0 : static_cast<size_t>(slash - path + 1);
}

}  // namespace

void SettingsPathFor(const char* cataloguePath, char* settingsPath) {
  JoinPath(cataloguePath, ExtensionDot(cataloguePath), ".INI", settingsPath);
}

void BuildDataPaths(const char* modulePath, char* cataloguePath, char* infoTextPath, char* settingsPath) {
  size_t dot = ExtensionDot(modulePath);
  JoinPath(modulePath, dot, ".DAT", cataloguePath);
  size_t name = NameStart(modulePath);
  size_t cut = dot >= name + 4 ? dot - 4 : name;
  JoinPath(modulePath, cut, "INFO.DAT", infoTextPath);
  SettingsPathFor(cataloguePath, settingsPath);
}

namespace {

// The data file named at the end of path, looked for in the data folders
// (FindDataFile), into out.
void FindNamedDataFile(const char* path, char* out) {
  std::string found;
  FindDataFile(path + NameStart(path), found);
  std::snprintf(out, PathBufferSize, "%s", found.c_str());
}

// The settings file: named after the program, kept beside it when its
// folder holds the catalogue and may be written, otherwise in the user's
// configuration folder (see SettingsFolder).
void SettingsFile(char* settingsPath) {
  char modulePath[PathBufferSize], catalogue[PathBufferSize], infoText[PathBufferSize], beside[PathBufferSize];
  GetModuleFileName(modulePath, sizeof modulePath);
  BuildDataPaths(modulePath, catalogue, infoText, beside);
  std::string folder = SettingsFolder(catalogue + NameStart(catalogue));
  std::snprintf(settingsPath, PathBufferSize, "%s%s", folder.c_str(), beside + NameStart(beside));
}

}  // namespace

void ReadSettings(AppSettings& settings) {
  char modulePath[PathBufferSize];
  GetModuleFileName(modulePath, sizeof modulePath);
  char catalogue[PathBufferSize], infoText[PathBufferSize], settingsPath[PathBufferSize];
  BuildDataPaths(modulePath, catalogue, infoText, settingsPath);
  FindNamedDataFile(catalogue, settings.CataloguePath);
  FindNamedDataFile(infoText, settings.InfoTextPath);
  // The same file WriteSettings writes, found once for the whole run.
  SettingsFile(settingsPath);
  ResolveProgramFile(settingsPath, settings.SettingsPath, sizeof settings.SettingsPath);
  // The settings of an older per-user install, kept beside its programs,
  // come along once.
  CarryOverSettings(settings.SettingsPath);
  constexpr int count = sizeof SettingRows / sizeof SettingRows[0];
  const char* keys[count];
  int defaults[count];
  UINT values[count];
  for (int i = 0; i < count; ++i) {
    keys[i] = SettingRows[i].Key;
    defaults[i] = SettingRows[i].Default;
  }
  GetPrivateProfileInts(SettingsSection, keys, defaults, values, count, settings.SettingsPath);
  for (int i = 0; i < count; ++i) SettingRows[i].Store(settings, static_cast<uint16_t>(values[i]));
  settings.OptionsChanged = false;
}

void WriteSettings(const AppSettings& settings) {
  constexpr int count = sizeof SettingRows / sizeof SettingRows[0];
  char values[count][16];
  ProfileEntry entries[count];
  int used = 0;
  for (bool options : {false, true}) {
    if (options && !settings.OptionsChanged) break;
    for (const SettingRow& row : SettingRows) {
      if (row.Option != options) continue;
      std::snprintf(values[used], sizeof values[used], "%ld", static_cast<long>(row.Value(settings)));
      entries[used] = ProfileEntry{row.Key, values[used]};
      ++used;
    }
  }
  // The user's configuration folder is made on the first write.
  MakeFolders(std::string(settings.SettingsPath, NameStart(settings.SettingsPath)));
  WritePrivateProfileStrings(SettingsSection, entries, used, settings.SettingsPath);
}
