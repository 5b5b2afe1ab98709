// SPDX-License-Identifier: MIT
#pragma once
// The FLTK 1.3 window backend. Opening it opens the X display; without one
// the program says so and ends with status 1.
#include "platform/backend.h"

Backend* CreateFltkBackend();
