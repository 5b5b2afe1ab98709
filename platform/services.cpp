// SPDX-License-Identifier: MIT
// The clipboard, cursors, icons and classes, the 3-D library calls, the
// help engine, program launch and process end.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "platform/backend.h"
#include "platform/programfiles.h"

// ---- Clipboard ----

void SetClipboardText(const char* text) { CurrentBackend().ClipboardSet(text != nullptr ? text : ""); }

// Copies at most size - 1 bytes and then a terminator, so buffer always ends up a C string: a
// 10-byte clipboard text read with size 8 stores 7 bytes and returns 7. With no buffer or no room
// it returns 0 and the backend is not asked.
int GetClipboardText(char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  std::string text = CurrentBackend().ClipboardGet();
  size_t n = std::min<size_t>(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

// ---- Classes, icons, cursors ----

namespace {

// A static inside a function is built at the first call, so a class can be registered at any point
// of the start-up.
std::map<std::string, const IconTemplate*>& ClassIcons() {
  static std::map<std::string, const IconTemplate*> icons;
  return icons;
}

}  // namespace

ATOM RegisterClass(const WNDCLASS& windowClass) {
  if (windowClass.lpszClassName == nullptr) return 0;
  // The name is copied into the key, while the icon is kept as a pointer to its template.
  // Registering a name again replaces its icon, and a class without one stores nullptr, which
  // ClassIcon also returns for an unknown name.
  ClassIcons()[windowClass.lpszClassName] = windowClass.hIcon != nullptr ? windowClass.hIcon->Template : nullptr;
  return static_cast<ATOM>(ClassIcons().size());
}

const IconTemplate* ClassIcon(const char* className) {
  if (className == nullptr) return nullptr;
  auto found = ClassIcons().find(className);
  return found != ClassIcons().end() ? found->second : nullptr;
}

HICON LoadIcon(HINSTANCE, const char* name) {
  static std::map<const IconTemplate*, IconRecord> records;
  const IconTemplate* icon = FindIconTemplate(name);
  if (icon == nullptr) return nullptr;
  // The map never moves its elements, so the address handed out stays valid as more icons load,
  // and loading the same icon twice gives the same handle.
  IconRecord& record = records[icon];
  record.Template = icon;
  return &record;
}

namespace {
const CursorRecord ArrowCursor{IDC_ARROW};
const CursorRecord WaitCursor{IDC_WAIT};
HCURSOR CurrentCursor = &ArrowCursor;
}  // namespace

HCURSOR LoadCursor(HINSTANCE, uint16_t cursorId) {
  if (cursorId == IDC_ARROW) return &ArrowCursor;
  if (cursorId == IDC_WAIT) return &WaitCursor;
  return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR previous = CurrentCursor;
  // A null cursor changes nothing and only reports the current one; the backend is not told.
  if (cursor == nullptr) return previous;
  CurrentCursor = cursor;
  CurrentBackend().CursorChanged(cursor->Id);
  return previous;
}

// The 3-D calls have nothing to do here and report success, so callers carry on as if the library
// were present.
bool Ctl3dRegister(HINSTANCE) { return true; }
bool Ctl3dAutoSubclass(HINSTANCE) { return true; }
bool Ctl3dSubclassDlgEx(HWND, uint32_t) { return true; }
bool Ctl3dColorChange() { return true; }
bool Ctl3dUnregister(HINSTANCE) { return true; }

// ---- Help engine ----

bool WinHelp(HWND owner, const char* file, UINT command, uint32_t data) {
  if (command == HELP_QUIT) return true;
  if (file == nullptr) return false;
  std::string resolved;
  struct stat info;
  // FindDataFile accepts whatever bears the name, a folder included, hence the second stat for a
  // regular file within the size limit.
  bool found = FindDataFile(file, resolved) && stat(resolved.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
               info.st_size <= MaxHelpFileSize;
  // Only HELP_CONTEXT carries a topic number in data; other commands open topic 1.
  uint32_t topic = command == HELP_CONTEXT ? data : 1;
  // The backend hears of the request in both cases, with a null path when there is no usable file,
  // and before the message box appears.
  CurrentBackend().HelpRequested(file, found ? resolved.c_str() : nullptr, topic);
  if (!found) {
    std::string text = std::string("Cannot find the help file ") + file + ".";
    MessageBox(owner, text.c_str(), "Vardomex Help", MB_OK | MB_ICONEXCLAMATION);
  }
  return found;
}

// ---- Programs ----

namespace {

// The desktop calculators that answer to "calc.exe", in order of preference.
const char* const Calculators[] = {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc"};

bool IsExecutableFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Returns the first executable regular file called name, or "". For "/a::/b" the pieces are "/a",
// an empty one that is skipped, and "/b"; start then passes the length and the loop ends.
std::string FindOnPath(const char* name) {
  const char* search = std::getenv("PATH");
  std::string folders = search != nullptr ? search : "/bin:/usr/bin";
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string folder = folders.substr(start, end - start);
    if (!folder.empty()) {
      std::string candidate = folder + "/" + name;
      if (IsExecutableFile(candidate)) return candidate;
    }
    start = end + 1;
  }
  return "";
}

// Compares the text before the first blank or tab in lower case, so "CALC.EXE /x" matches but a
// command with a folder in front does not.
bool IsCalculatorCommand(const char* command) {
  std::string program(command, std::strcspn(command, " \t"));
  for (char& c : program) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return program == "calc.exe" || program == "calc";
}

}  // namespace

UINT WinExec(const char* command, UINT /*show*/) {
  if (command == nullptr) return 2;
  UINT result = 2;  // file not found
  if (IsCalculatorCommand(command)) {
    for (const char* name : Calculators) {
      std::string path = FindOnPath(name);
      if (path.empty()) continue;
      // The first calculator found decides the result: 33 when it starts (WinExec reports success
      // with values above 31), 0 when it does not. Later names are not tried after a failed start.
      result = CurrentBackend().StartProgram(path.c_str()) ? 33 : 0;
      break;
    }
  }
  // Reported for other commands too, which are not started and keep the result 2.
  CurrentBackend().ProgramExecuted(command, result);
  return result;
}

// ---- Process end ----

void ExitProgram(int status) {
  // The backend is told first because std::exit runs the destructors of static objects and does
  // not return.
  CurrentBackend().Exiting(status);
  std::fflush(stdout);
  std::exit(status);
}
