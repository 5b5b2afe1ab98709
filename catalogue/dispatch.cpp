// SPDX-License-Identifier: MIT
#include "catalogue/dispatch.h"

#include <cstring>

#include "catalogue/convert.h"
#include "numbers/format.h"
#include "numbers/textbuffer.h"
#include "special/bases.h"
#include "special/dates.h"
#include "special/roman.h"

namespace {

// Turns a category index, two list positions and an input into a result text or a formula text.
// ConvertValue and ConvertReadValue differ only in passing a text or a value already read; both
// meet in ConvertByCategory, which chooses between temperature and factor arithmetic.
// ConvertedText then makes a text and its kind from that outcome. ConvertToText sends Roman, date
// and base categories to their own converters before that path, and FormulaToText follows the same
// split by category. The catalogue is only read, and nothing is kept between calls.
const CategoryRecord* CategoryAt(const UnitCatalogue& catalogue, int16_t categoryIndex) {
  if (categoryIndex < 0 || categoryIndex >= catalogue.CategoryCount) return nullptr;
  return catalogue.Categories[categoryIndex];
}

const UnitRecord* UnitAt(const CategoryRecord& category, int32_t position) {
  if (position < 0 || position >= category.UnitCount) return nullptr;
  return category.Units[position];
}

}  // namespace

int16_t TemperaturePair(int32_t fromPos, int32_t toPos) {
  // Widened first, since ten times a large 32-bit position would overflow int32_t. Positions 2 and
  // 3 give 23; 3277 and 0 give 32770, which is past 32767 and so becomes -1.
  int64_t pair = int64_t(fromPos) * 10 + toPos;
  if (pair < INT16_MIN || pair > INT16_MAX) return -1;
  return static_cast<int16_t>(pair);
}

namespace {

// The temperature or factor conversion of the value of text (when value is
// nullptr) or of value.
bool ConvertByCategory(const UnitCatalogue& catalogue, int16_t categoryIndex, int32_t fromPos,
                       int32_t toPos, const char* text, const ScaledReal* value, ScaledReal& result,
                       int16_t& err) {
  const CategoryRecord* category = CategoryAt(catalogue, categoryIndex);
  if (!category) return false;
  CategoryKind kind = KindOfCategory(catalogue, categoryIndex);
  // Refused before result or err is written, so on false the caller's own values of both still
  // stand.
  if (IsConvertedByCode(kind)) return false;
  if (kind == CategoryKind::Temperature) {
    // A non-null value decides the route, and text is then not looked at. The pair index alone
    // selects the conversion; no unit record or factor is fetched for it.
    if (value) ConvertTemperatureValue(*value, TemperaturePair(fromPos, toPos), result, err);
    else ConvertTemperature(text, TemperaturePair(fromPos, toPos), result, err);
    return true;
  }
  const UnitRecord* from = UnitAt(*category, fromPos);
  const UnitRecord* to = UnitAt(*category, toPos);
  // Both units must exist before either is used, so one bad position converts nothing.
  if (!from || !to) return false;
  if (value) ConvertValueByFactors(*value, *from, *to, result, err);
  else ConvertByFactors(text, *from, *to, result, err);
  return true;
}

// toText := the converted value formatted, or the conversion error's
// message; "" when nothing was converted.
ToTextKind ConvertedText(bool converted, const ScaledReal& result, int16_t err, int16_t outputFormat,
                         uint8_t decimals, char* toText) {
  // Must come before the look at err, which still holds the caller's 0 here and would pass for
  // success. toText is not written: both callers have already made it "".
  if (!converted) return ToTextKind::Empty;
  if (err != ConversionOk) {
    CopyCutText(toText, ConversionErrorText(err));
    return ToTextKind::Message;
  }
  return FormatToText(result, outputFormat, decimals, toText);
}

}  // namespace

ToTextKind FormatToText(const ScaledReal& value, int16_t outputFormat, uint8_t decimals, char* toText) {
  // The kind is read back from the text just written, so the comparison has to follow the
  // formatting.
  FormatScaledReal(value, toText, decimals, outputFormat);
  // The formatter's one message, for a mantissa that rounds past the
  // largest exponent.
  return std::strcmp(toText, OutOfRangeText) == 0 ? ToTextKind::Message : ToTextKind::Result;
}

bool ConvertValue(const UnitCatalogue& catalogue, int16_t categoryIndex, int32_t fromPos, int32_t toPos,
                  const char* fromText, ScaledReal& result, int16_t& err) {
  return ConvertByCategory(catalogue, categoryIndex, fromPos, toPos, fromText, nullptr, result, err);
}

bool ConvertReadValue(const UnitCatalogue& catalogue, int16_t categoryIndex, int32_t fromPos,
                      int32_t toPos, const ScaledReal& value, ScaledReal& result, int16_t& err) {
  return ConvertByCategory(catalogue, categoryIndex, fromPos, toPos, nullptr, &value, result, err);
}

ToTextKind ConvertToText(const UnitCatalogue& catalogue, int16_t categoryIndex, int32_t fromPos,
                         int32_t toPos, const char* fromText, int16_t outputFormat, uint8_t decimals,
                         char* toText) {
  char inputText[TextBufferSize];
  // Copied before toText is cleared, and fromText is not read again, so a caller may pass one
  // buffer as both.
  CopyCutText(inputText, fromText);
  toText[0] = '\0';
  if (!CategoryAt(catalogue, categoryIndex)) return ToTextKind::Empty;
  // These converters write toText themselves; their false means that it holds a message rather
  // than a result.
  auto kindOf = [](bool result) { return result ? ToTextKind::Result : ToTextKind::Message; };
  switch (KindOfCategory(catalogue, categoryIndex)) {
    case CategoryKind::Roman: return kindOf(ConvertRomanText(inputText, fromPos, toPos, toText));
    case CategoryKind::Date: return kindOf(ConvertDateText(inputText, fromPos, toPos, toText));
    case CategoryKind::Base: return kindOf(ConvertBaseText(inputText, fromPos, toPos, toText));
    case CategoryKind::Temperature:
    case CategoryKind::Factor: break;
  }
  // Stands after the switch because Roman, date and base converters also receive an empty input
  // and answer it in their own way. Only temperature and factor categories stop here.
  if (inputText[0] == '\0') return ToTextKind::Empty;
  ScaledReal result{};
  int16_t err = 0;
  bool converted = ConvertValue(catalogue, categoryIndex, fromPos, toPos, inputText, result, err);
  return ConvertedText(converted, result, err, outputFormat, decimals, toText);
}

ToTextKind ConvertValueToText(const UnitCatalogue& catalogue, int16_t categoryIndex, int32_t fromPos,
                              int32_t toPos, const ScaledReal& value, int16_t outputFormat,
                              uint8_t decimals, char* toText) {
  toText[0] = '\0';
  ScaledReal result{};
  int16_t err = 0;
  bool converted = ConvertReadValue(catalogue, categoryIndex, fromPos, toPos, value, result, err);
  return ConvertedText(converted, result, err, outputFormat, decimals, toText);
}

void FormulaToText(const UnitCatalogue& catalogue, int16_t categoryIndex, int32_t fromPos,
                   int32_t toPos, char* formulaText) {
  formulaText[0] = '\0';
  const CategoryRecord* category = CategoryAt(catalogue, categoryIndex);
  if (!category) return;
  CategoryKind kind = KindOfCategory(catalogue, categoryIndex);
  if (kind == CategoryKind::Temperature) {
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
  // Status 1 replaces whatever was built with the message; with any other status the built text
  // stays.
  if (status == 1) CopyCutText(formulaText, FormulaOutOfRangeText);
}
