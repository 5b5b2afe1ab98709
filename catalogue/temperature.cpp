// SPDX-License-Identifier: MIT
#include "catalogue/temperature.h"

#include <cstring>

#include "catalogue/convert.h"
#include "numbers/parse.h"

// Exponent byte first, then the fraction from the lowest byte up; the sign
// is the top bit of the last byte.
const Real6 TemperatureOnePointEight{{0x81, 0x66, 0x66, 0x66, 0x66, 0x66}};
const Real6 TemperatureFiveNinths{{0x80, 0x38, 0x8E, 0xE3, 0x38, 0x0E}};
const Real6 TemperatureThirtyTwo{{0x86, 0x00, 0x00, 0x00, 0x00, 0x00}};
const Real6 TemperatureCelsiusToKelvin{{0x89, 0x33, 0x33, 0x33, 0x93, 0x08}};
const Real6 TemperatureCelsiusToRankine{{0x89, 0x5C, 0x8F, 0xC2, 0xD5, 0x75}};
const Real6 TemperatureFahrenheitToRankine{{0x89, 0x5C, 0x8F, 0xC2, 0xD5, 0x65}};
// The table adds its constant after scaling, so the 32 that the formula subtracts first is carried
// here already scaled: 32 * 5/9 is about 17.78, and 273.15 - 17.78 leaves about 255.37 to add.
const Real6 TemperatureFahrenheitToKelvin{{0x88, 0x9F, 0xF4, 0x49, 0x5F, 0x7F}};
const Real6 TemperatureFahrenheitToCelsius{{0x85, 0x39, 0x8E, 0xE3, 0x38, 0x8E}};
const Real6 TemperatureKelvinToCelsius{{0x89, 0x33, 0x33, 0x33, 0x93, 0x88}};
// Serves two pairs. From Rankine it is added alone; from Kelvin it follows the multiplication by
// 1.8, because -273.15 * 1.8 + 32 is also -459.67.
const Real6 TemperatureRankineToFahrenheit{{0x89, 0x5C, 0x8F, 0xC2, 0xD5, 0xE5}};

namespace {

// One pair of scales: multiply (if Multiplier is set), then add (if Addend
// is set).
struct TemperaturePair {
  int16_t PairIndex;
  const Real6* Multiplier;
  const Real6* Addend;
  const char* FormulaText;
};

// PairIndex is ten times the source scale plus the target scale, with Celsius 0, Fahrenheit 1,
// Kelvin 2 and Rankine 3, so 12 is Fahrenheit to Kelvin. FormulaText is for display and may
// subtract before it multiplies; the two pointers hold the same sum rearranged as multiply, then
// add. A new row must keep both in agreement.
const TemperaturePair TemperaturePairs[] = {
    {0, nullptr, nullptr, "Degrees Celsius * 1.0 = Degrees Celsius"},
    {1, &TemperatureOnePointEight, &TemperatureThirtyTwo, "Degrees Celsius * 1.8 + 32 = Degrees Fahrenheit"},
    {2, nullptr, &TemperatureCelsiusToKelvin, "Degrees Celsius + 273.15 = Kelvin"},
    {3, &TemperatureOnePointEight, &TemperatureCelsiusToRankine, "Degrees Celsius * 1.8 + 491.67 = Rankine"},
    {10, &TemperatureFiveNinths, &TemperatureFahrenheitToCelsius, "(Degrees Fahrenheit - 32) * 5/9 = Degrees Celsius"},
    {11, nullptr, nullptr, "Degrees Fahrenheit * 1.0 = Degrees Fahrenheit"},
    {12, &TemperatureFiveNinths, &TemperatureFahrenheitToKelvin, "(Degrees Fahrenheit - 32) * 5/9 + 273.15 = Kelvin"},
    {13, nullptr, &TemperatureFahrenheitToRankine, "Degrees Fahrenheit + 459.67 = Rankine"},
    {20, nullptr, &TemperatureKelvinToCelsius, "Kelvin - 273.15 = Degrees Celsius"},
    {21, &TemperatureOnePointEight, &TemperatureRankineToFahrenheit, "(Kelvin - 273.15) * 1.8 + 32 = Degrees Fahrenheit"},
    {22, nullptr, nullptr, "Kelvin * 1.0 = Kelvin"},
    {23, &TemperatureOnePointEight, nullptr, "Kelvin * 1.8 = Rankine"},
    {30, &TemperatureFiveNinths, &TemperatureKelvinToCelsius, "Rankine * 5/9 - 273.15 = Degrees Celsius"},
    {31, nullptr, &TemperatureRankineToFahrenheit, "Rankine - 459.67 = Degrees Fahrenheit"},
    {32, &TemperatureFiveNinths, nullptr, "Rankine * 5/9 = Kelvin"},
    {33, nullptr, nullptr, "Rankine * 1.0 = Rankine"},
};

// The pointer leads into the static table, so it stays valid and is not to be freed. An index with
// no row, such as 4 or 14, gives nullptr.
const TemperaturePair* FindTemperaturePair(int16_t pairIndex) {
  for (const TemperaturePair& pair : TemperaturePairs)
    if (pair.PairIndex == pairIndex) return &pair;
  return nullptr;
}

}  // namespace

void ConvertTemperature(const char* text, int16_t pairIndex, ScaledReal& result, int16_t& err) {
  int16_t parseErr;
  ParseScaledReal(text, result, parseErr, ScaledTextForm::Typed);
  // Text that does not parse ends here with ConversionInvalid before the pair is looked up, so
  // result is no converted value then.
  if (parseErr) {
    err = ConversionInvalid;
    return;
  }
  // result is both input and output here. That works because ConvertTemperatureByForms copies
  // value into result first and does not read value again.
  ConvertTemperatureValue(result, pairIndex, result, err);
}

bool MakeTemperatureForms(int16_t pairIndex, TemperatureForms& forms) {
  forms = TemperatureForms{};
  const TemperaturePair* pair = FindTemperaturePair(pairIndex);
  if (!pair) return false;
  int16_t stepErr;
  if (pair->Multiplier) forms.Multiplier = ScaledReal{*pair->Multiplier, 0};
  if (pair->Addend) {
    forms.Addend = ScaledReal{*pair->Addend, 0};
    // Normalising here does the work once per pair instead of once per converted value. The
    // multiplier is used as stored.
    ScaledNormalise(forms.Addend, stepErr);
  }
  forms.HasMultiplier = pair->Multiplier != nullptr;
  forms.HasAddend = pair->Addend != nullptr;
  return true;
}

void ConvertTemperatureByForms(const ScaledReal& value, const TemperatureForms& forms, ScaledReal& result,
                               int16_t& err) {
  err = ConversionOk;
  // 100 degrees Celsius to Fahrenheit runs as 100 * 1.8 = 180, then 180 + 32 = 212. A pair of
  // equal scales has neither form and leaves this copy as the result.
  result = value;
  int16_t stepErr;
  if (forms.HasMultiplier) {
    ScaledMultiply(result, forms.Multiplier, stepErr);
    if (stepErr) {
      err = ConversionInvalid;
      // The addition is skipped after a failed multiplication, so its err cannot be mistaken for a
      // good result.
      return;
    }
  }
  if (forms.HasAddend) {
    ScaledAdd(result, forms.Addend, stepErr);
    if (stepErr) err = ConversionInvalid;
  }
}

void ConvertTemperatureValue(const ScaledReal& value, int16_t pairIndex, ScaledReal& result, int16_t& err) {
  TemperatureForms forms;
  // An unknown pair is no error: the value comes back unchanged with ConversionOk, so the caller
  // cannot tell it from a conversion between equal scales.
  if (!MakeTemperatureForms(pairIndex, forms)) {
    err = ConversionOk;
    result = value;
    return;
  }
  ConvertTemperatureByForms(value, forms, result, err);
}

// An unknown pair leaves text untouched, so a caller that may pass one should set text beforehand.
// The copy takes no length: text needs room for the whole formula and its NUL.
void TemperatureFormulaText(int16_t pairIndex, char* text) {
  if (const TemperaturePair* pair = FindTemperaturePair(pairIndex)) std::strcpy(text, pair->FormulaText);
}
