// SPDX-License-Identifier: MIT
// Picks the backend from VARDOMEX_PLATFORM. The window backend is offered
// only when its library was built (VARDOMEX_WITH_FLTK).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/backend.h"

#ifdef VARDOMEX_WITH_FLTK
// Keeps one backend for the whole program and chooses it on first use. CurrentBackend returns the
// one held by Installed, asking CreateBackendFromEnvironment for it while none is held;
// InstallBackend puts another in its place. The metrics at the end serve a backend that does not
// override them.
Backend* CreateFltkBackend();
#endif

namespace {

std::unique_ptr<Backend>& Installed() {
  static std::unique_ptr<Backend> backend;
  return backend;
}

std::unique_ptr<Backend> CreateDefaultBackend() {
#ifdef VARDOMEX_WITH_FLTK
  return std::unique_ptr<Backend>(CreateFltkBackend());
#else
  return CreateHeadlessBackend();
#endif
}

}  // namespace

std::unique_ptr<Backend> CreateBackendFromEnvironment() {
  const char* name = std::getenv("VARDOMEX_PLATFORM");
  if (name == nullptr || name[0] == '\0') return CreateDefaultBackend();
  if (std::strcmp(name, "headless") == 0) return CreateHeadlessBackend();
#ifdef VARDOMEX_WITH_FLTK
  if (std::strcmp(name, "fltk") == 0) return std::unique_ptr<Backend>(CreateFltkBackend());
#endif
  // Also reached by "fltk" in a build without that library; the name is reported and the default
  // taken.
  std::fprintf(stderr, "vardomex: unknown VARDOMEX_PLATFORM \"%s\", using the default\n", name);
  return CreateDefaultBackend();
}

Backend& CurrentBackend() {
  std::unique_ptr<Backend>& backend = Installed();
  if (!backend) backend = CreateBackendFromEnvironment();
  return *backend;
}

// The backend held before is destroyed here, so a reference taken earlier from CurrentBackend must
// not be used afterwards.
void InstallBackend(std::unique_ptr<Backend> backend) { Installed() = std::move(backend); }

// ---- Default metrics (the headless ones; see backend.h) ----

void Backend::FontMetrics(const char*, int points, int& charWidth, int& charHeight) {
  // The added 2 and 4 round to the nearest pixel: 8 points give 26 / 4 = 6 wide and 108 / 8 = 13
  // high.
  charWidth = (3 * points + 2) / 4;
  charHeight = (13 * points + 4) / 8;
}

int Backend::TextWidth(HWND dialog, const char*, int length) { return length * dialog->CharWidth; }

FrameSizes Backend::Frame(const DialogTemplate& dialog) {
  int16_t side = (dialog.Style & DS_MODALFRAME) ? 4 : (dialog.Style & (WS_BORDER | WS_DLGFRAME)) ? 1 : 0;
  int16_t top = side;
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be set.
  if ((dialog.Style & WS_CAPTION) == WS_CAPTION) top = static_cast<int16_t>(top + 18);
  if (dialog.MenuName != nullptr) top = static_cast<int16_t>(top + 18);
  return FrameSizes{side, top, side, side};
}
