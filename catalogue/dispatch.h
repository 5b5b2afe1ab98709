// SPDX-License-Identifier: MIT
#pragma once
// The texts of the main window's To and Formula fields for a category, the
// From and To list positions and the From text: the one dispatch by
// category that the window and the command-line program share, so both
// show the same text for the same request.
#include <cstdint>

#include "catalogue/catalogue.h"
#include "catalogue/categorykind.h"
#include "numbers/scaledreal.h"
#include "numbers/textbuffer.h"

// Buffers of the two texts hold TextBufferSize characters.

// The temperature category's pair index (fromPos * 10 + toPos), worked out
// in 32-bit arithmetic; a pair that would not survive the 16-bit index is
// -1, which matches none of the sixteen pairs.
int16_t TemperaturePair(int32_t fromPos, int32_t toPos);

// result := the value of fromText converted from unit fromPos to unit toPos
// of a temperature or factor category; err := a ConversionError code
// (catalogue/convert.h). Returns false, converting nothing, for a category
// converted by code or a category or factor unit that does not exist.
bool ConvertValue(const UnitCatalogue& catalogue, int16_t categoryIndex, int32_t fromPos, int32_t toPos,
                  const char* fromText, ScaledReal& result, int16_t& err);

// ConvertValue of a value already read (normalised).
bool ConvertReadValue(const UnitCatalogue& catalogue, int16_t categoryIndex, int32_t fromPos,
                      int32_t toPos, const ScaledReal& value, ScaledReal& result, int16_t& err);

// What a To text holds.
enum class ToTextKind : uint8_t {
  Empty,    // "": nothing converted (an empty From text, or no such category or unit)
  Result,   // a converted value, numeral, date or digits (a Roman numeral may be "")
  Message,  // a message in place of a result
};

// toText := the To field's text. The Roman numeral, date and number base
// categories give their own conversion of fromText (their messages
// included); any other category gives "" for an empty fromText, else the
// temperature conversion (pair index fromPos * 10 + toPos) or the
// conversion by factors, formatted with decimals places in outputFormat,
// or the conversion error's message. fromText is read up to 255
// characters. A category index or unit position that does not exist gives
// "" (the window always has a selection; nothing is read out of bounds).
// Returns what toText holds.
ToTextKind ConvertToText(const UnitCatalogue& catalogue, int16_t categoryIndex, int32_t fromPos,
                         int32_t toPos, const char* fromText, int16_t outputFormat, uint8_t decimals,
                         char* toText);

// toText := value formatted with decimals places in outputFormat: a Result,
// or the formatter's message for a value it cannot show.
ToTextKind FormatToText(const ScaledReal& value, int16_t outputFormat, uint8_t decimals, char* toText);

// ConvertToText of a value already read (normalised) in a temperature or
// factor category: the text ConvertToText gives for a From text that reads
// as value. A category converted by code, or a category or unit that does
// not exist, gives "" and Empty.
ToTextKind ConvertValueToText(const UnitCatalogue& catalogue, int16_t categoryIndex, int32_t fromPos,
                              int32_t toPos, const ScaledReal& value, int16_t outputFormat,
                              uint8_t decimals, char* toText);

// formulaText := the Formula field's text: the temperature pair's formula,
// "N/A" for the Roman numeral, date and number base categories, else the
// formula by factors, or "Some values in the formula are out of range."
// when its ratio cannot be shown. "" where the category or units do not
// exist.
void FormulaToText(const UnitCatalogue& catalogue, int16_t categoryIndex, int32_t fromPos,
                   int32_t toPos, char* formulaText);
