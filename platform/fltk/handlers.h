// SPDX-License-Identifier: MIT
#pragma once
// User actions from widget callbacks run inside a HandlerScope: windows
// closed meanwhile are deleted only once no handler is on the stack, so a
// handler never returns into a widget that is gone.
class Fl_Window;

struct HandlerScope {
  HandlerScope();
  ~HandlerScope();
};

// Deletes window (already hidden) once no handler runs.
void DeleteWhenIdle(Fl_Window* window);
// Deletes the windows waiting for it, when no handler runs now.
void DeleteClosedWindows();
