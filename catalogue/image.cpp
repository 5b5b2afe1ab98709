// SPDX-License-Identifier: MIT
#include "catalogue/image.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

// Compares an open file with bytes held in memory, fills a catalogue from ready-made records, and
// sorts and searches alias lines. TakeImage looks at no file, so a caller wanting the image to
// stand for one has to ask FileHoldsImage first. SortedAliasLines and AliasLinesNamed share
// CompareAlias: the binary search works only on lines sorted in that very order.
bool FileHoldsBytes(int file, const unsigned char* bytes, size_t size, unsigned char* block, size_t blockSize) {
  struct stat info;
  if (::fstat(file, &info) != 0 || !S_ISREG(info.st_mode) || size_t(info.st_size) != size) return false;
  // Reads on until the file ends, so that one grown since fstat is seen.
  size_t same = 0;
  for (;;) {
    ssize_t count = ::pread(file, block, blockSize, off_t(same));
    // An interrupted read is tried again at the same offset, as same has not moved.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (count == 0) return same == size;
    // The count is tested first to keep memcmp inside bytes. With size 10 and all 10 matched, one
    // further byte gives 1 > 0, hence false. same never passes size, so the subtraction cannot
    // wrap.
    if (size_t(count) > size - same || std::memcmp(block, bytes + same, size_t(count)) != 0) return false;
    same += size_t(count);
  }
}

bool FileHoldsImage(int file, const CatalogueImage& image, unsigned char* block, size_t blockSize) {
  return FileHoldsBytes(file, image.Bytes, image.Size, block, blockSize);
}

bool TakeImage(const CatalogueImage& image, UnitCatalogue& catalogue) {
  // Room for every category, as the loader keeps them.
  auto* block = static_cast<CategoryRecord*>(std::calloc(MaxCategories, sizeof(CategoryRecord)));
  // Nothing in catalogue has been touched yet, which is what leaves it empty on failure.
  if (!block) return false;
  // The records are only read: the catalogue's pointers to them need not
  // be to const.
  UnitRecord* units = const_cast<UnitRecord*>(image.Units);
  for (uint8_t c = 0; c < image.CategoryCount; ++c) {
    const ImageCategory& from = image.Categories[c];
    CategoryRecord& category = block[c];
    std::memcpy(category.Name, from.Name, sizeof category.Name);
    category.UnitCount = from.UnitCount;
    // FirstUnit counts from the start of the image's whole unit array: 5 with a UnitCount of 3
    // covers records 5 to 7.
    category.Units.First = units + from.FirstUnit;
    catalogue.Categories[c] = &category;
  }
  catalogue.CategoryBlock = block;
  catalogue.UnitBlock = units;
  // Marks the units as the image's own storage, unlike CategoryBlock, which came from calloc.
  catalogue.UnitBlockBuiltIn = true;
  catalogue.CategoryCount = image.CategoryCount;
  catalogue.TemperatureCategory = image.TemperatureCategory;
  catalogue.RomanCategory = image.RomanCategory;
  catalogue.DateCategory = image.DateCategory;
  catalogue.BaseCategory = image.BaseCategory;
  return true;
}

namespace {

// The alias of line against alias (length bytes): memcmp's order, a
// shorter alias before the longer ones it starts.
int CompareAlias(const unsigned char* text, const AliasLine& line, const char* alias, size_t length) {
  // Only the common length is compared, then the lengths decide: "ab" against "abc" is equal over
  // two bytes and gives -1.
  int order = std::memcmp(text + line.Start, alias, std::min<size_t>(line.AliasLength, length));
  if (order != 0) return order;
  return line.AliasLength < length ? -1 : line.AliasLength > length ? 1 : 0;
}

}  // namespace

std::vector<AliasLine> SortedAliasLines(const unsigned char* text, size_t size) {
  std::vector<AliasLine> lines;
  const unsigned char* end = text + size;
  // Each line is found by the line feed before it, so the leading one makes the first line count.
  for (const unsigned char* at = text; (at = static_cast<const unsigned char*>(std::memchr(at, '\n', size_t(end - at))));) {
    ++at;  // the start of a line
    const unsigned char* lineEnd = static_cast<const unsigned char*>(std::memchr(at, '\n', size_t(end - at)));
    if (!lineEnd) lineEnd = end;
    const void* tab = std::memchr(at, '\t', size_t(lineEnd - at));
    // "\nab\tx" gives Start 1 and AliasLength 2; a line without a tab is left out.
    if (tab) lines.push_back({uint32_t(at - text), uint32_t(static_cast<const unsigned char*>(tab) - at)});
  }
  // Stable, so lines with equal aliases stay in file order.
  std::stable_sort(lines.begin(), lines.end(), [text](const AliasLine& a, const AliasLine& b) {
    return CompareAlias(text, a, reinterpret_cast<const char*>(text + b.Start), b.AliasLength) < 0;
  });
  return lines;
}

void AliasLinesNamed(const AliasImage& image, const char* alias, size_t length, const AliasLine*& first,
                     const AliasLine*& last) {
  const AliasLine* end = image.Lines + image.LineCount;
  // The 0 is a placeholder; the lambda compares with alias instead.
  first = std::lower_bound(image.Lines, end, 0, [&](const AliasLine& line, int) {
    return CompareAlias(image.Text, line, alias, length) < 0;
  });
  // Equal aliases lie side by side, so a walk finds their end; with no match, first equals last.
  last = first;
  while (last != end && CompareAlias(image.Text, *last, alias, length) == 0) ++last;
}
