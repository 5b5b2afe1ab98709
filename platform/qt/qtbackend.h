// SPDX-License-Identifier: MIT
#pragma once
// The Qt 6 window backend, on Wayland or X11. Making it opens the display;
// without one the program says so and ends with status 1. A program that
// links platform_qt is compiled with VARDOMEX_WITH_QT.
#include <memory>

#include "platform/backend.h"

std::unique_ptr<Backend> CreateQtBackend();
