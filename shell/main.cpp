// SPDX-License-Identifier: MIT
// The window program: settings and catalogue in, the main window, settings out.
#include "platform/platform.h"
#include "shell/appstate.h"
#include "shell/mainwindow.h"

int main() {
  StartupLoad();
  RunMainWindow();
  ShutdownSave();
  ExitProgram(App.ExitStatus);
}
