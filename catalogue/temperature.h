// SPDX-License-Identifier: MIT
#pragma once
// The constants of the temperature conversions, as stored Real6 values.
#include "numbers/scaledreal.h"

// What a temperature conversion multiplies by and then adds, made once for
// a pair that is converted again and again (the addend normalised).
struct TemperatureForms {
  ScaledReal Multiplier;
  ScaledReal Addend;
  bool HasMultiplier;
  bool HasAddend;
};

// forms := the forms of the pair of scales pairIndex (as TemperaturePair
// numbers them); false for no such pair, which converts nothing.
bool MakeTemperatureForms(int16_t pairIndex, TemperatureForms& forms);

// ConvertTemperatureValue by forms made beforehand: the same result and err.
void ConvertTemperatureByForms(const ScaledReal& value, const TemperatureForms& forms, ScaledReal& result,
                               int16_t& err);

extern const Real6 TemperatureOnePointEight;      // 1.8
extern const Real6 TemperatureFiveNinths;         // one Real6 step below the nearest to 5/9
extern const Real6 TemperatureThirtyTwo;          // 32
extern const Real6 TemperatureCelsiusToKelvin;    // 273.15
extern const Real6 TemperatureCelsiusToRankine;   // 491.67
extern const Real6 TemperatureFahrenheitToRankine;  // 459.67
extern const Real6 TemperatureFahrenheitToKelvin;   // 273.15 - 160/9
extern const Real6 TemperatureFahrenheitToCelsius;  // -160/9
extern const Real6 TemperatureKelvinToCelsius;      // -273.15
extern const Real6 TemperatureRankineToFahrenheit;  // -459.67
