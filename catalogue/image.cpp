// SPDX-License-Identifier: MIT
#include "catalogue/image.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

bool FileHoldsImage(int file, const CatalogueImage& image, unsigned char* block, size_t blockSize) {
  struct stat info;
  if (::fstat(file, &info) != 0 || !S_ISREG(info.st_mode) || size_t(info.st_size) != image.Size) return false;
  // Reads on until the file ends, so that one grown since fstat is seen.
  size_t same = 0;
  for (;;) {
    ssize_t count = ::pread(file, block, blockSize, off_t(same));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (count == 0) return same == image.Size;
    if (size_t(count) > image.Size - same || std::memcmp(block, image.Bytes + same, size_t(count)) != 0) {
      return false;
    }
    same += size_t(count);
  }
}

bool TakeImage(const CatalogueImage& image, UnitCatalogue& catalogue) {
  // Room for every category, as the loader keeps them.
  auto* block = static_cast<CategoryRecord*>(std::calloc(MaxCategories, sizeof(CategoryRecord)));
  if (!block) return false;
  // The records are only read: the catalogue's pointers to them need not
  // be to const.
  UnitRecord* units = const_cast<UnitRecord*>(image.Units);
  for (uint8_t c = 0; c < image.CategoryCount; ++c) {
    const ImageCategory& from = image.Categories[c];
    CategoryRecord& category = block[c];
    std::memcpy(category.Name, from.Name, sizeof category.Name);
    category.UnitCount = from.UnitCount;
    category.Units.First = units + from.FirstUnit;
    catalogue.Categories[c] = &category;
  }
  catalogue.CategoryBlock = block;
  catalogue.UnitBlock = units;
  catalogue.UnitBlockBuiltIn = true;
  catalogue.CategoryCount = image.CategoryCount;
  catalogue.TemperatureCategory = image.TemperatureCategory;
  catalogue.RomanCategory = image.RomanCategory;
  catalogue.DateCategory = image.DateCategory;
  catalogue.BaseCategory = image.BaseCategory;
  return true;
}
