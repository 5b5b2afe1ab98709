// SPDX-License-Identifier: MIT
#pragma once
// Conversions of a typed value: by unit factors, and between the four
// temperature scales; and the texts of the Formula field.
#include <cstdint>

#include "catalogue/catalogue.h"
#include "numbers/scaledreal.h"

// ConversionError codes.
constexpr int16_t ConversionOk = 0;
constexpr int16_t ConversionInvalid = 1;             // bad input, or a temperature step overflowed
constexpr int16_t ConversionIntermediateRange = 2;   // after the From factor
constexpr int16_t ConversionResultRange = 3;         // after the To factor

// "Invalid expression entered (1)." etc.; "" for 0 and unknown codes.
const char* ConversionErrorText(int16_t code);

// Shown in the Formula field when BuildFormulaText returns status 1.
extern const char FormulaOutOfRangeText[];  // "Some values in the formula are out of range."

// Length of a scientific real text, terminator excluded.
constexpr int ScientificRealLength = 23;

// Writes value as " d.ddddddddddddddE+xxxx" (a minus sign in place of the
// blank when negative): 15 significant digits rounded half up on the 16th,
// a carry past the first digit giving 1.00000000000000 and exponent + 1.
// Zero is " 0.00000000000000E+0000". text holds 24 characters. A value
// that is not finite has no such text and is written as zero: callers test
// for it first.
void ScientificRealText(long double value, char* text);

// The same text made from printf's exact decimal expansion of value (slow
// for most values). ScientificRealText takes this way for the values it
// cannot work out in integers; kept callable so that the two can be
// compared.
void ScientificRealTextByPrint(long double value, char* text);

// result := text * (1 / from.Factor) * to.Factor, each factor passed through
// its scientific real text. err: 0, 1 invalid text, 2 zero From factor or
// overflow after the From factor, 3 overflow after the To factor. from and
// to may be the same unit. A reciprocal unit (UnitRecord::Reciprocal) takes
// the other way at its step: from.Factor / text as the base amount, and
// to.Factor / the base amount as the result; a zero there to divide by is
// err 2 (From step) or 3 (To step).
void ConvertByFactors(const char* text, const UnitRecord& from, const UnitRecord& to,
                      ScaledReal& result, int16_t& err);

// What a conversion by factors multiplies by, made once for a pair of
// units that is converted again and again: 1 / the From factor (the From
// factor itself for a reciprocal From unit) and the To factor as
// ScaledReals, whether each can be used (not for a zero From factor of a
// plain unit, nor for a form that is not finite), and whether each step
// first takes the reciprocal of the value. Bit fields, so that the whole
// stays as small as two forms and a byte.
struct FactorPairForms {
  ScaledReal From;
  ScaledReal To;
  bool FromUsable : 1;
  bool ToUsable : 1;
  bool FromReciprocal : 1;
  bool ToReciprocal : 1;
};

// forms := the forms of converting from unit from into unit to.
void MakeFactorPairForms(const UnitRecord& from, const UnitRecord& to, FactorPairForms& forms);

// ConvertByFactors with the pair's forms made beforehand: the same result
// and err, without reading the units again.
void ConvertByForms(const char* text, const FactorPairForms& forms, ScaledReal& result, int16_t& err);

// The conversions by factors of a value already read (normalised): what
// the text conversions give for a text that reads as value. err 0, 2 or 3.
// result may be the same object as value.
void ConvertValueByForms(const ScaledReal& value, const FactorPairForms& forms, ScaledReal& result,
                         int16_t& err);
void ConvertValueByFactors(const ScaledReal& value, const UnitRecord& from, const UnitRecord& to,
                           ScaledReal& result, int16_t& err);

// text (256 characters) := "FROM * RATIO = TO" with RATIO = To factor over
// From factor; when one of the two units is reciprocal, "FROM = K / TO"
// with K = From factor * To factor (a value of one is K over the value of
// the other). status 1 when the number is not shown (zero From factor of a
// plain pair, number outside 1e-308..1e308 or not storable as a Real6);
// text then holds only the From unit's name.
void BuildFormulaText(const UnitRecord& from, const UnitRecord& to, char* text, int16_t& status);

// Temperature scales by position in the temperature category; the pair
// index is from * 10 + to.
constexpr int16_t ScaleCelsius = 0;
constexpr int16_t ScaleFahrenheit = 1;
constexpr int16_t ScaleKelvin = 2;
constexpr int16_t ScaleRankine = 3;

// result := the value of text converted for the pair index. err 0 or 1 (bad
// text or any overflow). A pair index outside the sixteen gives the parsed
// value unchanged.
void ConvertTemperature(const char* text, int16_t pairIndex, ScaledReal& result, int16_t& err);

// ConvertTemperature of a value already read (normalised). result may be
// the same object as value.
void ConvertTemperatureValue(const ScaledReal& value, int16_t pairIndex, ScaledReal& result, int16_t& err);

// Copies the fixed formula text of the pair index into text (256
// characters); leaves text unchanged for any other index.
void TemperatureFormulaText(int16_t pairIndex, char* text);
