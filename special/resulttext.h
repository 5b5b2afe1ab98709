// SPDX-License-Identifier: MIT
#pragma once
// Result texts of the special conversions: at most 255 characters plus
// terminator.
#include <cstddef>
#include <cstring>

constexpr size_t ResultTextSize = 256;

// result := text, cut at 255 characters.
inline void SetResultText(char* result, const char* text) {
  size_t length = std::strlen(text);
  if (length >= ResultTextSize) length = ResultTextSize - 1;
  std::memcpy(result, text, length);
  result[length] = '\0';
}
