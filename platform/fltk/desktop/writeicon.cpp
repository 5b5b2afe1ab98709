// SPDX-License-Identifier: MIT
// Writes the program icon as a PNG file for the desktop's icon theme:
// writeicon OUTPUT.png
#include <png.h>

#include <cstdio>
#include <vector>

#include "resources/templates.h"

// Exits with 2 for a wrong argument count or an icon that is not found, 1 when opening or writing
// fails, 0 once the file is complete.
int main(int argc, char** argv) {
  const IconTemplate* icon = FindIconTemplate("PROGRAMICON");
  if (argc != 2 || icon == nullptr) return 2;
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) return 1;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here, so this stands before the first call that
  // writes.
  if (setjmp(png_jmpbuf(png))) {
    std::fclose(out);
    return 1;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, icon->Width, icon->Height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<size_t>(icon->Width) * 4);
  for (int y = 0; y < icon->Height; ++y) {
    for (int x = 0; x < icon->Width; ++x) {
      // A pixel holds alpha in its top byte, then red, green, blue; PNG wants alpha last:
      // 0x80FF4020 becomes FF 40 20 80.
      uint32_t p = icon->Pixels[y * icon->Width + x];
      row[x * 4 + 0] = static_cast<png_byte>(p >> 16);
      row[x * 4 + 1] = static_cast<png_byte>(p >> 8);
      row[x * 4 + 2] = static_cast<png_byte>(p);
      row[x * 4 + 3] = static_cast<png_byte>(p >> 24);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes buffered bytes, so a full disk may show only here.
  return std::fclose(out) == 0 ? 0 : 1;
}
