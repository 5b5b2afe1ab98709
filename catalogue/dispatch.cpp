// SPDX-License-Identifier: MIT
#include "catalogue/dispatch.h"

#include "catalogue/convert.h"
#include "numbers/format.h"
#include "numbers/textbuffer.h"
#include "special/bases.h"
#include "special/dates.h"
#include "special/roman.h"

namespace {

// Routes a request, given as a category index and two list positions, to the conversion by
// factors, temperature formulas or code that the category's kind calls for. ConvertToText copies
// the input, hands code-converted kinds their text directly and sends the rest through
// ConvertValue, whose number or error code it turns into text. FormulaToText makes the same choice
// for the formula. Both clear their output first, so an early return leaves "". No state is kept
// between calls.
const CategoryRecord* CategoryAt(const UnitCatalogue& catalogue, int16_t categoryIndex) {
  if (categoryIndex < 0 || categoryIndex >= catalogue.CategoryCount) return nullptr;
  return catalogue.Categories[categoryIndex];
}

// Units[position] is bare pointer arithmetic, so the range must be checked here, before the
// address is formed.
const UnitRecord* UnitAt(const CategoryRecord& category, int32_t position) {
  if (position < 0 || position >= category.UnitCount) return nullptr;
  return category.Units[position];
}

}  // namespace

// Widening before the multiplication keeps the product from overflowing. Without the range test,
// positions 6553 and 7 would give 65537, which wraps to 1, the Celsius to Fahrenheit pair.
int16_t TemperaturePair(int32_t fromPos, int32_t toPos) {
  int64_t pair = int64_t(fromPos) * 10 + toPos;
  if (pair < INT16_MIN || pair > INT16_MAX) return -1;
  return static_cast<int16_t>(pair);
}

// On false, result and err are left untouched, so read them only after true. Temperature positions
// skip UnitAt and count only through their pair index.
bool ConvertValue(const UnitCatalogue& catalogue, int16_t categoryIndex, int32_t fromPos, int32_t toPos,
                  const char* fromText, ScaledReal& result, int16_t& err) {
  const CategoryRecord* category = CategoryAt(catalogue, categoryIndex);
  if (!category) return false;
  CategoryKind kind = KindOfCategory(catalogue, categoryIndex);
  if (IsConvertedByCode(kind)) return false;
  if (kind == CategoryKind::Temperature) {
    ConvertTemperature(fromText, TemperaturePair(fromPos, toPos), result, err);
    return true;
  }
  const UnitRecord* from = UnitAt(*category, fromPos);
  const UnitRecord* to = UnitAt(*category, toPos);
  if (!from || !to) return false;
  ConvertByFactors(fromText, *from, *to, result, err);
  return true;
}

void ConvertToText(const UnitCatalogue& catalogue, int16_t categoryIndex, int32_t fromPos,
                   int32_t toPos, const char* fromText, int16_t outputFormat, uint8_t decimals,
                   char* toText) {
  char inputText[TextBufferSize];
  // Copied before toText is cleared, so the input survives even if both pointers name one buffer.
  CopyCutText(inputText, fromText);
  toText[0] = '\0';
  if (!CategoryAt(catalogue, categoryIndex)) return;
  switch (KindOfCategory(catalogue, categoryIndex)) {
    case CategoryKind::Roman: return ConvertRomanText(inputText, fromPos, toPos, toText);
    case CategoryKind::Date: return ConvertDateText(inputText, fromPos, toPos, toText);
    case CategoryKind::Base: return ConvertBaseText(inputText, fromPos, toPos, toText);
    case CategoryKind::Temperature:
    case CategoryKind::Factor: break;
  }
  // Tested only after the switch, because the conversions by code answer empty text themselves.
  if (inputText[0] == '\0') return;
  ScaledReal result{};
  int16_t err = 0;
  if (!ConvertValue(catalogue, categoryIndex, fromPos, toPos, inputText, result, err)) return;
  if (err == ConversionOk) {
    FormatScaledReal(result, toText, decimals, outputFormat);
  } else {
    CopyCutText(toText, ConversionErrorText(err));
  }
}

void FormulaToText(const UnitCatalogue& catalogue, int16_t categoryIndex, int32_t fromPos,
                   int32_t toPos, char* formulaText) {
  formulaText[0] = '\0';
  const CategoryRecord* category = CategoryAt(catalogue, categoryIndex);
  if (!category) return;
  CategoryKind kind = KindOfCategory(catalogue, categoryIndex);
  if (kind == CategoryKind::Temperature) {
    // An unknown pair leaves the buffer unchanged, so the earlier clearing is what yields "".
    TemperatureFormulaText(TemperaturePair(fromPos, toPos), formulaText);
    return;
  }
  if (IsConvertedByCode(kind)) {
    CopyCutText(formulaText, "N/A");
    return;
  }
  const UnitRecord* from = UnitAt(*category, fromPos);
  const UnitRecord* to = UnitAt(*category, toPos);
  if (!from || !to) return;
  int16_t status = 0;
  BuildFormulaText(*from, *to, formulaText, status);
  // With status 1 the buffer holds just the From unit's name, which the message replaces.
  if (status == 1) CopyCutText(formulaText, FormulaOutOfRangeText);
}
