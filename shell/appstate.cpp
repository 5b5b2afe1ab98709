// SPDX-License-Identifier: MIT
#include "shell/appstate.h"

AppState App{};
