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

namespace {

std::unique_ptr<Backend> DefaultBackend() {
#ifdef VARDOMEX_WITH_FLTK
  return CreateFltkBackend();
#else
  return CreateHeadlessBackend();
#endif
}

// The backend named by VARDOMEX_PLATFORM: "headless", or "fltk" when it was
// built; unset or empty, the window one when built, else headless.
std::unique_ptr<Backend> ChooseBackend() {
  const char* name = std::getenv("VARDOMEX_PLATFORM");
  if (name == nullptr || name[0] == '\0') return DefaultBackend();
  if (std::strcmp(name, "headless") == 0) return CreateHeadlessBackend();
#ifdef VARDOMEX_WITH_FLTK
  if (std::strcmp(name, "fltk") == 0) return CreateFltkBackend();
#endif
  std::fprintf(stderr, "vardomex: unknown VARDOMEX_PLATFORM \"%s\", using the default\n", name);
  return DefaultBackend();
}

}  // namespace

int main() {
  InstallResources(ProgramResources());
  InstallBackend(ChooseBackend());
  StartupLoad();
  RunMainWindow();
  ShutdownSave();
  ExitProgram(App.ExitStatus);
}
