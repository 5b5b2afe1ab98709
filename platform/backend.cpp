// SPDX-License-Identifier: MIT
// The backend in use, and what every backend does unless it says otherwise:
// the fixed metrics of the headless backend, a clipboard in memory, and
// programs started by a double fork.
#include "platform/backend.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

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

// Withdrawn backends, kept until the process ends.
std::vector<std::unique_ptr<Backend>>& Withdrawn() {
  static std::vector<std::unique_ptr<Backend>> backends;
  return backends;
}

volatile sig_atomic_t CloseWanted = 0;
int CloseNotice[2] = {-1, -1};  // the self-pipe that makes a request readable

void OnCloseSignal(int) { RequestClose(); }

void WatchCloseSignals() {
  if (CloseNotice[0] >= 0 || pipe2(CloseNotice, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action {};
  action.sa_handler = OnCloseSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // waits that must wake poll the notice instead
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

}  // namespace

Backend& CurrentBackend() {
  std::unique_ptr<Backend>& backend = Installed();
  if (!backend) backend = std::make_unique<NoInputBackend>();
  return *backend;
}

void InstallBackend(std::unique_ptr<Backend> backend) {
  Installed() = std::move(backend);
  WatchCloseSignals();
}

void RequestClose() {
  int saved = errno;
  CloseWanted = 1;
  if (CloseNotice[1] >= 0) (void)!write(CloseNotice[1], "x", 1);  // full already: readable anyway
  errno = saved;
}

bool CloseRequested() { return CloseWanted != 0; }

int CloseRequestDescriptor() {
  WatchCloseSignals();  // a backend made before it is installed asks first
  return CloseNotice[0];
}

void WithdrawBackend() {
  if (Installed()) Withdrawn().push_back(std::move(Installed()));
  Installed() = std::make_unique<NoInputBackend>();
  RequestClose();
}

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
// The grandchild writes its exec's errno into a close-on-exec pipe: an end
// of file without it means the exec succeeded.
bool Backend::StartProgram(const char* path) {
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    setsid();
    pid_t grandchild = fork();
    if (grandchild < 0) {
      int failure = errno;
      (void)!write(report[1], &failure, sizeof failure);
    }
    if (grandchild == 0) {
      int null = open("/dev/null", O_RDWR);
      if (null >= 0) {
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
      }
      // Whatever else we hold (the display, files) does not reach it.
      close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
      char* const argv[] = {const_cast<char*>(path), nullptr};
      execv(path, argv);
      int failure = errno;
      (void)!write(report[1], &failure, sizeof failure);
      _exit(127);
    }
    _exit(0);
  }
  close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int failure = 0;
  ssize_t n;
  while ((n = read(report[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  return n == 0;
}
