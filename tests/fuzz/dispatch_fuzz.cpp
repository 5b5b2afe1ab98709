// Any typed From text in any category of the shipped catalogue, with any
// list positions, output format and decimal count: the To text is one of
// the conversion messages, the out-of-range text or a number of at most the
// formatted length; the formula text always fits its field.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/convert.h"
#include "catalogue/dispatch.h"
#include "numbers/format.h"
#include "tests/fuzz/fuzzcheck.h"

namespace {

const UnitCatalogue& Shipped() {
  static UnitCatalogue catalogue = [] {
    std::ifstream in(VARDOMEX_SOURCE_DIR "/data/vardomex.dat", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    UnitCatalogue loaded{};
    CatalogueFault fault{};
    ScanCatalogue(bytes.data(), bytes.size(), loaded, fault);
    if (fault.Status != 0 || loaded.CategoryCount == 0) std::abort();
    return loaded;
  }();
  return catalogue;
}

bool IsConversionMessage(const char* text) {
  for (int16_t code = ConversionInvalid; code <= ConversionResultRange; ++code)
    if (std::strcmp(text, ConversionErrorText(code)) == 0) return true;
  return false;
}

// Positions from -1 to the unit count, so that "no selection" and one past
// the end occur as well.
int32_t Position(uint8_t byte, int16_t unitCount) { return int32_t(byte % (unitCount + 2)) - 1; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  const UnitCatalogue& catalogue = Shipped();
  int16_t category = data[0] % catalogue.CategoryCount;
  int16_t unitCount = catalogue.Categories[category]->UnitCount;
  int32_t fromPos = Position(data[1], unitCount), toPos = Position(data[2], unitCount);
  int16_t format = static_cast<int8_t>(data[3]);
  uint8_t decimals = data[4];
  std::string fromText(reinterpret_cast<const char*>(data + 5), size - 5);

  char toText[DispatchTextSize + 1], formulaText[DispatchTextSize + 1];
  toText[DispatchTextSize] = formulaText[DispatchTextSize] = '\0';
  ConvertToText(catalogue, category, fromPos, toPos, fromText.c_str(), format, decimals, toText);
  FormulaToText(catalogue, category, fromPos, toPos, formulaText);
  FUZZ_CHECK(std::strlen(toText) < DispatchTextSize && std::strlen(formulaText) < DispatchTextSize);

  bool byCode = category == catalogue.RomanCategory || category == catalogue.DateCategory ||
                category == catalogue.BaseCategory;
  bool positionsValid = fromPos >= 0 && fromPos < unitCount && toPos >= 0 && toPos < unitCount;
  if (byCode || fromText.c_str()[0] == '\0' || !positionsValid) return 0;
  if (IsConversionMessage(toText) || std::strcmp(toText, OutOfRangeText) == 0) return 0;
  if (std::strlen(toText) == 0 || std::strlen(toText) > size_t(MaxFormattedLength))
    std::fprintf(stderr, "To text \"%s\"\n", toText);
  FUZZ_CHECK(std::strlen(toText) > 0 && std::strlen(toText) <= size_t(MaxFormattedLength));
  return 0;
}
