// SPDX-License-Identifier: MIT
// "PROGRAMICON": a 32 x 32 picture of a ruler under a two-way arrow, drawn as
// character art and expanded to pixels on first use.
#include <cstring>

#include "resources/templates.h"

namespace {

// Turns rows of characters into 32-bit pixels, one character to a pixel, when the icon is first
// asked for. The initialiser in the accessor maps each character to a colour, fills a static
// buffer row by row and wraps it in a template that later calls return unchanged. Each row must
// hold Size characters, because the loop reads that many without looking for the string's end.
constexpr int Size = 32;

// '.' transparent, 'k' outline, 'b' blue face, 'w' white arrow,
// 'y' ruler, 'd' ruler marks.
const char* const Art[Size] = {
    "................................",
    "...kkkkkkkkkkkkkkkkkkkkkkkkkk...",
    "..kbbbbbbbbbbbbbbbbbbbbbbbbbbk..",
    ".kbbbbbbbbbbbbbbbbbbbbbbbbbbbbk.",
    ".kbbbbbbbbbbbbbbbbbbbbbbbbbbbbk.",
    ".kbbbbbbbbbbbbbbbbbbbbbbbbbbbbk.",
    ".kbbbbbwbbbbbbbbbbbbbbbbwbbbbbk.",
    ".kbbbbwwbbbbbbbbbbbbbbbbwwbbbbk.",
    ".kbbbwwwbbbbbbbbbbbbbbbbwwwbbbk.",
    ".kbbwwwwwwwwwwwwwwwwwwwwwwwwbbk.",
    ".kbwwwwwwwwwwwwwwwwwwwwwwwwwwbk.",
    ".kbbwwwwwwwwwwwwwwwwwwwwwwwwbbk.",
    ".kbbbwwwbbbbbbbbbbbbbbbbwwwbbbk.",
    ".kbbbbwwbbbbbbbbbbbbbbbbwwbbbbk.",
    ".kbbbbbwbbbbbbbbbbbbbbbbwbbbbbk.",
    ".kbbbbbbbbbbbbbbbbbbbbbbbbbbbbk.",
    ".kbbbbbbbbbbbbbbbbbbbbbbbbbbbbk.",
    ".kbbkkkkkkkkkkkkkkkkkkkkkkkkbbk.",
    ".kbbkyyyyyyyyyyyyyyyyyyyyyykbbk.",
    ".kbbkydyyydyyydyyydyyydyyyykbbk.",
    ".kbbkydyyydyyydyyydyyydyyyykbbk.",
    ".kbbkydydydydydydydydydydyykbbk.",
    ".kbbkydydydydydydydydydydyykbbk.",
    ".kbbkyyyyyyyyyyyyyyyyyyyyyykbbk.",
    ".kbbkyyyyyyyyyyyyyyyyyyyyyykbbk.",
    ".kbbkkkkkkkkkkkkkkkkkkkkkkkkbbk.",
    ".kbbbbbbbbbbbbbbbbbbbbbbbbbbbbk.",
    ".kbbbbbbbbbbbbbbbbbbbbbbbbbbbbk.",
    ".kbbbbbbbbbbbbbbbbbbbbbbbbbbbbk.",
    "..kbbbbbbbbbbbbbbbbbbbbbbbbbbk..",
    "...kkkkkkkkkkkkkkkkkkkkkkkkkk...",
    "................................",
};

// Colours are 0xAARRGGBB, so 0xFF1F4FA8 is alpha 255, red 0x1F, green 0x4F, blue 0xA8. A character
// without a case becomes fully transparent.
uint32_t ColourOf(char c) {
  switch (c) {
    case 'k': return 0xFF000000u;
    case 'b': return 0xFF1F4FA8u;
    case 'w': return 0xFFFFFFFFu;
    case 'y': return 0xFFF2D230u;
    case 'd': return 0xFF5A4200u;
    default: return 0x00000000u;
  }
}

}  // namespace

const IconTemplate& ProgramIcon() {
  static uint32_t pixels[Size * Size];
  // Runs once, even when threads race to the first call. The 'w' at row 6, column 7 lands at 6 *
  // 32 + 7 = 199.
  static const IconTemplate icon = [] {
    for (int y = 0; y < Size; ++y)
      for (int x = 0; x < Size; ++x) pixels[y * Size + x] = ColourOf(Art[y][x]);
    return IconTemplate{"PROGRAMICON", Size, Size, pixels};
  }();
  return icon;
}
