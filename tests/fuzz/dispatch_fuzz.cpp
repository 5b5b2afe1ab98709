// SPDX-License-Identifier: MIT
// Any typed From text in any category of the shipped catalogue, with any
// list positions, output format and decimal count: the To text is one of
// the conversion messages, the out-of-range text or a number of at most the
// formatted length, and the kind said with it tells which; the formula text
// always fits its field. A From text the number reader takes, handed over
// as its value, gives the same To text and kind.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/categorykind.h"
#include "catalogue/convert.h"
#include "catalogue/dispatch.h"
#include "numbers/format.h"
#include "numbers/parse.h"
#include "tests/fuzz/fuzzcheck.h"
#include "tests/fuzz/shipped.h"

namespace {

bool IsConversionMessage(const char* text) {
  for (int16_t code = ConversionInvalid; code <= ConversionResultRange; ++code)
    if (std::strcmp(text, ConversionErrorText(code)) == 0) return true;
  return false;
}

// Positions from -1 to the unit count, so that "no selection" and one past
// the end occur as well.
int32_t Position(uint8_t byte, int16_t unitCount) { return int32_t(byte % (unitCount + 2)) - 1; }

// A value converted by factors and back, each time shown with ten
// significant digits, comes back to within the rounding of the two texts.
void CheckConvertsBack(const UnitCatalogue& catalogue, int16_t category, int32_t fromPos, int32_t toPos,
                       const char* fromText) {
  ScaledReal typed{}, back{};
  int16_t err = -1;
  ParseScaledReal(fromText, typed, err, ScaledTextForm::Typed);
  if (err != 0 || IsZeroReal6(typed.Mantissa)) return;
  char there[TextBufferSize], again[TextBufferSize];
  if (ConvertToText(catalogue, category, fromPos, toPos, fromText, FormatScientific, 9, there) !=
      ToTextKind::Result) {
    return;
  }
  if (ConvertToText(catalogue, category, toPos, fromPos, there, FormatScientific, 9, again) !=
      ToTextKind::Result) {
    return;
  }
  ParseScaledReal(again, back, err, ScaledTextForm::Typed);
  FUZZ_CHECK(err == 0);
  if (!ScaledClose(typed, back, 2e-9L)) std::fprintf(stderr, "\"%s\" -> \"%s\" -> \"%s\"\n", fromText, there, again);
  FUZZ_CHECK(ScaledClose(typed, back, 2e-9L));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  const UnitCatalogue& catalogue = ShippedCatalogue();
  int16_t category = data[0] % catalogue.CategoryCount;
  int16_t unitCount = catalogue.Categories[category]->UnitCount;
  int32_t fromPos = Position(data[1], unitCount), toPos = Position(data[2], unitCount);
  int16_t format = static_cast<int8_t>(data[3]);
  uint8_t decimals = data[4];
  // The From field holds at most 255 characters.
  std::string fromText(reinterpret_cast<const char*>(data + 5), std::min<size_t>(size - 5, TextBufferSize - 1));

  char toText[TextBufferSize + 1], formulaText[TextBufferSize + 1];
  toText[TextBufferSize] = formulaText[TextBufferSize] = '\0';
  ToTextKind said = ConvertToText(catalogue, category, fromPos, toPos, fromText.c_str(), format, decimals, toText);
  FormulaToText(catalogue, category, fromPos, toPos, formulaText);
  FUZZ_CHECK(std::strlen(toText) < TextBufferSize && std::strlen(formulaText) < TextBufferSize);
  FUZZ_CHECK(said == ToTextKind::Result || (said == ToTextKind::Empty) == (toText[0] == '\0'));

  CategoryKind kind = KindOfCategory(catalogue, category);
  bool byCode = IsConvertedByCode(kind);
  bool positionsValid = fromPos >= 0 && fromPos < unitCount && toPos >= 0 && toPos < unitCount;
  if (byCode || fromText.c_str()[0] == '\0' || !positionsValid) return 0;
  bool message = IsConversionMessage(toText) || std::strcmp(toText, OutOfRangeText) == 0;
  FUZZ_CHECK(said == (message ? ToTextKind::Message : ToTextKind::Result));
  ScaledReal value{};
  int16_t err = -1;
  ParseScaledReal(fromText.c_str(), value, err, ScaledTextForm::Typed);
  if (err == 0) {
    char byValue[TextBufferSize];
    FUZZ_CHECK(ConvertValueToText(catalogue, category, fromPos, toPos, value, format, decimals, byValue) == said);
    FUZZ_CHECK(std::strcmp(byValue, toText) == 0);
  }
  if (message) return 0;
  if (std::strlen(toText) == 0 || std::strlen(toText) > size_t(MaxFormattedLength))
    std::fprintf(stderr, "To text \"%s\"\n", toText);
  FUZZ_CHECK(std::strlen(toText) > 0 && std::strlen(toText) <= size_t(MaxFormattedLength));
  if (kind == CategoryKind::Factor) CheckConvertsBack(catalogue, category, fromPos, toPos, fromText.c_str());
  return 0;
}
