// SPDX-License-Identifier: MIT
// The backend in use, and what every backend does unless it says otherwise:
// the fixed metrics of the headless backend, a clipboard in memory, and
// programs started by a double fork.
#include "platform/backend.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

// Until the program installs its backend: no user will ever act, so a modal
// loop closes its window at once, as at the end of input.
class NoInputBackend : public Backend {
 public:
  const char* Name() const override { return "none"; }
  bool Pump() override { return false; }
};

std::unique_ptr<Backend>& Installed() {
  static std::unique_ptr<Backend> backend;
  return backend;
}

}  // namespace

Backend& CurrentBackend() {
  std::unique_ptr<Backend>& backend = Installed();
  if (!backend) backend = std::make_unique<NoInputBackend>();
  return *backend;
}

void InstallBackend(std::unique_ptr<Backend> backend) { Installed() = std::move(backend); }

// ---- Metrics (see backend.h) ----

void Backend::FontMetrics(const char*, int points, int& charWidth, int& charHeight) {
  charWidth = (3 * points + 2) / 4;
  charHeight = (13 * points + 4) / 8;
}

int Backend::TextWidth(HWND dialog, const char*, int length) { return length * dialog->CharWidth; }

FrameSizes Backend::Frame(const DialogTemplate& dialog) {
  int16_t side = (dialog.Style & DS_MODALFRAME) ? 4 : (dialog.Style & (WS_BORDER | WS_DLGFRAME)) ? 1 : 0;
  int16_t top = side;
  if ((dialog.Style & WS_CAPTION) == WS_CAPTION) top = static_cast<int16_t>(top + 18);
  if (dialog.MenuName != nullptr) top = static_cast<int16_t>(top + 18);
  return FrameSizes{side, top, side, side};
}

// ---- Clipboard ----

void Backend::ClipboardSet(const std::string& text) { Clipboard = text; }
std::string Backend::ClipboardGet() { return Clipboard; }

// ---- Programs ----

// Double fork: the child starts a grandchild and ends at once, so the
// program is adopted by init and leaves no zombie; nothing waits for it.
bool Backend::StartProgram(const char* path) {
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    setsid();
    if (fork() == 0) {
      int null = open("/dev/null", O_RDWR);
      if (null >= 0) {
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
      }
      char* const argv[] = {const_cast<char*>(path), nullptr};
      execv(path, argv);
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return true;
}
