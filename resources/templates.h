// SPDX-License-Identifier: MIT
#pragma once
// The program's resources as data: its dialog templates, the menu bar and
// the icon, by their upper-case names. The program hands them to the
// platform at start (InstallResources); every backend draws from them.
#include "platform/templates.h"

const ResourceTable& ProgramResources();
// "PROGRAMICON", the program's picture.
const IconTemplate& ProgramIcon();
