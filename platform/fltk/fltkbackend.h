// SPDX-License-Identifier: MIT
#pragma once
// The FLTK 1.3 window backend. Making it opens the X display; without one
// the program says so and ends with status 1. A program that links
// platform_fltk is compiled with VARDOMEX_WITH_FLTK.
#include <memory>

#include "platform/backend.h"

std::unique_ptr<Backend> CreateFltkBackend();
