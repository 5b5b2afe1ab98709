// SPDX-License-Identifier: MIT
#include "catalogue/convert.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "numbers/exactpowers.h"
#include "numbers/format.h"
#include "numbers/parse.h"
#include "numbers/textbuffer.h"

const char FormulaOutOfRangeText[] = "Some values in the formula are out of range.";

const char* ConversionErrorText(int16_t code) {
  switch (code) {
    case ConversionInvalid:
      return "Invalid expression entered (1).";
    case ConversionIntermediateRange:
      return "Intermediate value out of range (2).";
    case ConversionResultRange:
      return "Result out of range (3).";
    default:
      return "";
  }
}

void ScientificRealTextByPrint(long double value, char* text) {
  // The 16th digit is rounded half up, so the first sixteen digits must be
  // the exact ones, not rounded. printf rounds only at the last digit it
  // writes, which can reach the sixteenth only through a run of zeros
  // after it; then the digits are taken again with more than a long double
  // ever needs.
  char digits[1280];
  if (!std::isfinite(value)) value = 0;  // no digits to show; callers test first
  std::snprintf(digits, sizeof digits, "%.40Le", std::fabs(value));
  if (std::strspn(digits + 17, "0") >= 25) std::snprintf(digits, sizeof digits, "%.1199Le", std::fabs(value));
  char mantissa[16];  // the first 15 digits, then the deciding 16th
  mantissa[0] = digits[0];
  std::memcpy(mantissa + 1, digits + 2, 15);
  int exponent = std::atoi(std::strchr(digits, 'e') + 1);
  if (mantissa[15] >= '5') {
    int i = 14;
    while (i >= 0 && mantissa[i] == '9') mantissa[i--] = '0';
    if (i >= 0) {
      ++mantissa[i];
    } else {
      mantissa[0] = '1';
      ++exponent;
    }
  }
  text[0] = value < 0 ? '-' : ' ';
  text[1] = mantissa[0];
  text[2] = '.';
  std::memcpy(text + 3, mantissa + 1, 14);
  std::snprintf(text + 17, 7, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent) % 10000);
}

namespace {

using u128 = ExactWide;

constexpr int MaxTenPower = 38;
constexpr uint64_t TenTo15 = ExactPowers.Ten[15];
constexpr uint64_t TenTo16 = ExactPowers.Ten[16];

// floor(mantissa * 2^shift * 10^scale), exactly, or a value of at least
// 10^16 when the result is that large. |scale| <= 38; shift is anything.
uint64_t ScaledFloor(uint64_t mantissa, int shift, int scale) {
  if (scale < 0) {
    u128 whole;
    if (shift >= 0) {
      if (shift > 64) return TenTo16;
      whole = u128(mantissa) << shift;
    } else {
      whole = shift <= -64 ? 0 : mantissa >> -shift;  // floor of floor keeps the floor
    }
    u128 quotient = whole / ExactPowers.WideTen[-scale];
    return quotient >= TenTo16 ? TenTo16 : uint64_t(quotient);
  }
  if (shift >= 0) return TenTo16;  // at least 2^63
  // The 192-bit product, low word and high 128 bits, shifted right.
  u128 ten = ExactPowers.WideTen[scale];
  u128 low = u128(mantissa) * uint64_t(ten);
  u128 high = u128(mantissa) * uint64_t(ten >> 64) + (low >> 64);
  uint64_t lowWord = uint64_t(low);
  int right = -shift;
  if (right >= 192) return 0;
  if (right >= 64) {
    u128 result = high >> (right - 64);
    return result >= TenTo16 ? TenTo16 : uint64_t(result);
  }
  if (right == 0) return high ? TenTo16 : lowWord;
  if (high >> right) return TenTo16;
  uint64_t result = uint64_t(high << (64 - right)) | (lowWord >> right);
  return result >= TenTo16 ? TenTo16 : result;
}

// digits := the first sixteen significant digits of |value| (exact, not
// rounded) and exponent := its power of ten, worked out in integers. False
// for zero, values that are not finite or not normal, and values whose
// mantissa times the power of ten needed would not fit 192 bits (below
// about 1e-23 or from 2^128 up).
bool ExactSixteenDigits(long double value, uint64_t& digits, int& exponent) {
  static_assert(sizeof(long double) >= 10, "x87 extended long double expected");
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof value);
  uint64_t mantissa;
  std::memcpy(&mantissa, bytes, 8);
  int biased = (bytes[8] | bytes[9] << 8) & 0x7fff;
  if (biased == 0 || biased == 0x7fff || !(mantissa >> 63)) return false;
  int binary = biased - 16383;  // 2^binary <= |value| < 2^(binary + 1)
  int shift = binary - 63;
  // floor(binary * log10(2)) or one below it.
  int decimal = binary >= 0 ? binary * 1233 >> 12 : -((-binary * 1233 + 4095) >> 12);
  for (int tries = 0; tries < 3; ++tries) {
    int scale = 15 - decimal;
    if (scale < -MaxTenPower || scale > MaxTenPower) return false;
    uint64_t t = ScaledFloor(mantissa, shift, scale);
    if (t >= TenTo16) {
      ++decimal;
    } else if (t < TenTo15) {
      --decimal;
    } else {
      digits = t;
      exponent = decimal;
      return true;
    }
  }
  return false;
}

}  // namespace

void ScientificRealText(long double value, char* text) {
  // Most factors and their reciprocals are worked out exactly in integers;
  // the rest take printf's multi-precision expansion.
  uint64_t sixteen;
  int exponent;
  if (!ExactSixteenDigits(value, sixteen, exponent)) {
    ScientificRealTextByPrint(value, text);
    return;
  }
  uint64_t fifteen = sixteen / 10 + (sixteen % 10 >= 5 ? 1 : 0);  // half up on the 16th
  if (fifteen == TenTo15) {
    fifteen = TenTo15 / 10;
    ++exponent;
  }
  text[0] = value < 0 ? '-' : ' ';
  for (int i = 15; i >= 2; --i) {
    text[i + 1] = char('0' + fifteen % 10);
    fifteen /= 10;
  }
  text[1] = char('0' + fifteen);
  text[2] = '.';
  text[17] = 'E';
  text[18] = exponent < 0 ? '-' : '+';
  unsigned magnitude = unsigned(exponent < 0 ? -exponent : exponent);
  for (int i = 22; i >= 19; --i) {
    text[i] = char('0' + magnitude % 10);
    magnitude /= 10;
  }
  text[23] = 0;
}

namespace {

// The forms of the units converted so far, by the unit's place in the
// catalogue (UnitRecord::Serial): a conversion reads its units' own
// entries, with no search, and pages of the table are touched only where
// used. An entry belongs to the factor it was made from (Bits): a unit of
// another catalogue at the same place, or one whose factor has changed,
// makes its forms again.
struct FactorForms {
  uint64_t Bits;
  ScaledReal Form[2];  // the factor, and 1 / factor in extended precision
  uint8_t State;       // Form* bits; 0: none made
};
constexpr uint8_t FormMade[2] = {1, 2};
constexpr uint8_t FormUsable[2] = {4, 8};
constexpr size_t FormEntries = size_t(MaxCategories) * MaxUnitsPerCategory;
FactorForms Forms[FormEntries];

FactorForms& FormsOf(const UnitRecord& unit) {
  uint64_t bits;
  std::memcpy(&bits, &unit.Factor, sizeof bits);
  FactorForms& forms = Forms[unit.Serial < FormEntries ? unit.Serial : 0];
  if (forms.Bits != bits) {
    forms.Bits = bits;
    forms.State = 0;
  }
  return forms;
}

// form := value split into mantissa and power of ten through its scientific
// real text (a double reaches far beyond the Real6 range). False when value
// is not finite.
bool MakeFactorForm(long double value, ScaledReal& form) {
  form = ScaledReal{};
  if (!std::isfinite(value)) return false;
  char text[ScientificRealLength + 1];
  ScientificRealText(value, text);
  int16_t ignored;
  ParseScaledReal(text, form, ignored, ScaledTextForm::Scientific);
  return true;
}

// form := the unit's factor (reciprocal false) or 1 / factor in extended
// precision (reciprocal true) as a ScaledReal, made once per unit. False
// when that value is not finite.
bool UnitFactorForm(const UnitRecord& unit, bool reciprocal, ScaledReal& form) {
  auto value = [&] { return reciprocal ? 1.0L / unit.Factor : static_cast<long double>(unit.Factor); };
  FactorForms& forms = FormsOf(unit);
  int which = reciprocal ? 1 : 0;
  if (!(forms.State & FormMade[which])) {
    bool ok = MakeFactorForm(value(), forms.Form[which]);
    forms.State = uint8_t(forms.State | FormMade[which] | (ok ? FormUsable[which] : 0));
  }
  form = forms.Form[which];
  return (forms.State & FormUsable[which]) != 0;
}

// value := value * form; false when the form cannot be used or the product
// overflows.
bool MultiplyByForm(ScaledReal& value, const ScaledReal& form, bool usable) {
  if (!usable) return false;
  int16_t err;
  ScaledMultiply(value, form, err);
  return err == 0;
}

}  // namespace

void MakeFactorPairForms(const UnitRecord& from, const UnitRecord& to, FactorPairForms& forms) {
  forms = FactorPairForms{};
  forms.FromReciprocal = from.Reciprocal;
  forms.ToReciprocal = to.Reciprocal;
  forms.FromUsable = from.Reciprocal ? UnitFactorForm(from, false, forms.From)
                                     : from.Factor != 0 && UnitFactorForm(from, true, forms.From);
  forms.ToUsable = UnitFactorForm(to, false, forms.To);
}

namespace {

// value := value * form, or form / value when reciprocal; false when the
// form cannot be used, value is a zero to divide by, or a step overflows.
bool ConvertStep(ScaledReal& value, const ScaledReal& form, bool usable, bool reciprocal) {
  if (reciprocal) {
    if (!usable || IsZeroReal6(value.Mantissa)) return false;
    int16_t err;
    ScaledReciprocal(value, err);
    if (err) return false;
  }
  return MultiplyByForm(value, form, usable);
}

}  // namespace

void ConvertValueByForms(const ScaledReal& value, const FactorPairForms& forms, ScaledReal& result,
                         int16_t& err) {
  err = ConversionOk;
  result = value;
  if (!ConvertStep(result, forms.From, forms.FromUsable, forms.FromReciprocal)) {
    err = ConversionIntermediateRange;
  } else if (!ConvertStep(result, forms.To, forms.ToUsable, forms.ToReciprocal)) {
    err = ConversionResultRange;
  }
}

void ConvertByForms(const char* text, const FactorPairForms& forms, ScaledReal& result, int16_t& err) {
  int16_t parseErr;
  ParseScaledReal(text, result, parseErr, ScaledTextForm::Typed);
  if (parseErr) {
    err = ConversionInvalid;
    return;
  }
  ConvertValueByForms(result, forms, result, err);
}

void ConvertByFactors(const char* text, const UnitRecord& from, const UnitRecord& to,
                      ScaledReal& result, int16_t& err) {
  FactorPairForms forms;
  MakeFactorPairForms(from, to, forms);
  ConvertByForms(text, forms, result, err);
}

void ConvertValueByFactors(const ScaledReal& value, const UnitRecord& from, const UnitRecord& to,
                           ScaledReal& result, int16_t& err) {
  FactorPairForms forms;
  MakeFactorPairForms(from, to, forms);
  ConvertValueByForms(value, forms, result, err);
}

void BuildFormulaText(const UnitRecord& from, const UnitRecord& to, char* text, int16_t& status) {
  status = 0;
  std::snprintf(text, TextBufferSize, "%.30s", from.Name);
  // One reciprocal unit: the two values multiply to From factor * To factor.
  bool inverse = from.Reciprocal != to.Reciprocal;
  if (from.Factor == 0 && !inverse) {
    status = 1;
    return;
  }
  double reciprocal = static_cast<double>(1.0L / from.Factor);
  long double ratio = inverse ? static_cast<long double>(from.Factor) * to.Factor
                              : static_cast<long double>(reciprocal) * to.Factor;
  // The double that gets shown must fit a Real6 as well: rounding to double
  // can carry a ratio just below 2^127 up to it.
  double shown = static_cast<double>(ratio);
  if (std::isnan(ratio) || ratio < 1e-308L || ratio > 1e308L || !FitsReal6(ratio) ||
      !FitsReal6(shown)) {
    status = 1;
    return;
  }
  char number[TextBufferSize];
  FormulaNumberText(shown, number);
  if (inverse) {
    std::snprintf(text, TextBufferSize, "%.30s = %.64s / %.30s", from.Name, number, to.Name);
  } else {
    std::snprintf(text, TextBufferSize, "%.30s * %.64s = %.30s", from.Name, number, to.Name);
  }
}
