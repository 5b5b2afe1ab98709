// SPDX-License-Identifier: MIT
#pragma once
// The text buffers every conversion text and field text goes through: 255
// characters and the terminator, the longest text a field holds.
#include <cstring>

constexpr int TextBufferSize = 256;

// buffer (TextBufferSize characters) := text, cut at TextBufferSize - 1
// characters.
inline void CopyCutText(char* buffer, const char* text) {
  size_t length = std::strlen(text);
  if (length >= size_t(TextBufferSize)) length = TextBufferSize - 1;
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
}
