// SPDX-License-Identifier: MIT
// The window program: its resources and backend handed to the platform,
// settings and catalogue in, the main window, settings out.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/backend.h"
#include "platform/platform.h"
#include "resources/templates.h"
#include "shell/appstate.h"
#include "shell/mainwindow.h"
#ifdef VARDOMEX_WITH_FLTK
#include "platform/fltk/fltkbackend.h"
#endif
#ifdef VARDOMEX_WITH_QT
#include "platform/qt/qtbackend.h"
#endif

namespace {

// The window backends built, the default first.
struct BackendChoice {
  const char* Name;
  std::unique_ptr<Backend> (*Create)();
};
const BackendChoice WindowBackends[] = {
#ifdef VARDOMEX_WITH_QT
    {"qt", CreateQtBackend},
#endif
#ifdef VARDOMEX_WITH_FLTK
    {"fltk", CreateFltkBackend},
#endif
    {"headless", CreateHeadlessBackend},
};

// The backend named by VARDOMEX_PLATFORM: "headless" or a window backend
// that was built; unset or empty, the default window one when built, else
// headless.
std::unique_ptr<Backend> ChooseBackend() {
  const char* name = std::getenv("VARDOMEX_PLATFORM");
  if (name == nullptr || name[0] == '\0') return WindowBackends[0].Create();
  for (const BackendChoice& choice : WindowBackends)
    if (std::strcmp(name, choice.Name) == 0) return choice.Create();
  std::fprintf(stderr, "vardomex: unknown VARDOMEX_PLATFORM \"%s\", using the default\n", name);
  return WindowBackends[0].Create();
}

const char HelpText[] =
    "Usage: vardomex [--help | --version]\n"
    "Converts values between units of measurement in a window. With\n"
    "VARDOMEX_PLATFORM=headless it reads one user action a line from standard\n"
    "input and prints what the windows do; see vardomex(1).\n"
    "\n"
    "      --help     print this help and end\n"
    "      --version  print the version and end\n"
    "\n"
    "vardomex-cli --paths prints the data and settings files in use.\n";

// --help and --version print their text and end, before any file or
// display is opened: true when argument was one of them, with status the
// exit status (1 when the text could not be written).
bool AnswerOption(const char* argument, int& status) {
  const char* text = nullptr;
  if (std::strcmp(argument, "--help") == 0) text = HelpText;
  if (std::strcmp(argument, "--version") == 0) text = "vardomex " VARDOMEX_VERSION "\n";
  if (text == nullptr) return false;
  bool written = std::fputs(text, stdout) >= 0;
  status = std::fflush(stdout) == 0 && written ? 0 : 1;
  if (status != 0) std::fprintf(stderr, "vardomex: cannot write to standard output\n");
  return true;
}

}  // namespace

// Other arguments are ignored, as they always were.
int main(int argc, char** argv) {
  int status = 0;
  if (argc == 2 && AnswerOption(argv[1], status)) return status;
  InstallResources(ProgramResources());
  InstallBackend(ChooseBackend());
  // A backend whose toolkit ends the process when the display goes closes
  // the windows first and lets the settings be saved here.
  SetForcedEndHandler([] {
    ShutdownSave();
    return 0;
  });
  StartupLoad();
  RunMainWindow();
  ShutdownSave();
  ExitProgram(App.ExitStatus);
}
