// SPDX-License-Identifier: MIT
#pragma once
// The help engine's window: one for the whole program.
#include <cstdint>

// Opens the help file at path on topic, or brings the open window to the
// front with it.
void ShowHelpTopic(const char* path, uint32_t topic);
