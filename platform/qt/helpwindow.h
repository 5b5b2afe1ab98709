// SPDX-License-Identifier: MIT
#pragma once
// The help engine's window: one for the whole program, a QTextBrowser fed
// the help file's topics in the cleaned HTML subset.
#include <cstdint>

namespace qtwin {

// Opens the help file at path on topic, or brings the open window to the
// front with it.
void ShowHelpTopic(const char* path, uint32_t topic);

}  // namespace qtwin
