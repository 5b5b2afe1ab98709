// SPDX-License-Identifier: MIT
#include "catalogue/convert.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

void ScientificRealText(long double value, char* text) {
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

// FactorForms.State bits: which form is made, and whether it can be used
// (a factor or reciprocal that is not finite has no scientific text).
constexpr uint8_t FactorMade = 1;
constexpr uint8_t FactorUsable = 2;
constexpr uint8_t ReciprocalMade = 4;
constexpr uint8_t ReciprocalUsable = 8;

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// form := value split into mantissa and power of ten through its scientific
// real text (a double reaches far beyond the Real6 range). False when value
// is not finite.
bool MakeFactorForm(long double value, ScaledReal& form) {
  form = ScaledReal{};
  if (!std::isfinite(value)) return false;
  char text[ScientificRealLength + 1];
  ScientificRealText(value, text);
  int16_t ignored;
  ParseScaledReal(text, form, ignored, true);
  return true;
}

// form := the unit's factor (reciprocal false) or 1 / factor in extended
// precision (reciprocal true) as a ScaledReal, made once per unit and
// factor. False when that value is not finite.
bool UnitFactorForm(const UnitRecord& unit, bool reciprocal, ScaledReal& form) {
  FactorForms& forms = unit.Forms;
  if (!SameBits(forms.MadeFrom, unit.Factor)) forms.State = 0;
  uint8_t made = reciprocal ? ReciprocalMade : FactorMade;
  uint8_t usable = reciprocal ? ReciprocalUsable : FactorUsable;
  ScaledReal& kept = reciprocal ? forms.Reciprocal : forms.Factor;
  if (!(forms.State & made)) {
    bool ok = MakeFactorForm(reciprocal ? 1.0L / unit.Factor : static_cast<long double>(unit.Factor), kept);
    forms.MadeFrom = unit.Factor;
    forms.State = uint8_t(forms.State | made | (ok ? usable : 0));
  }
  form = kept;
  return (forms.State & usable) != 0;
}

// value := value * the unit's factor form; false when the form cannot be
// used or the product overflows.
bool MultiplyByFactor(ScaledReal& value, const UnitRecord& unit, bool reciprocal) {
  ScaledReal scaled;
  if (!UnitFactorForm(unit, reciprocal, scaled)) return false;
  int16_t err;
  ScaledMultiply(value, scaled, err);
  return err == 0;
}

}  // namespace

void ConvertByFactors(const char* text, const UnitRecord& from, const UnitRecord& to,
                      ScaledReal& result, int16_t& err) {
  err = ConversionOk;
  int16_t parseErr;
  ParseScaledReal(text, result, parseErr, false);
  if (parseErr) {
    err = ConversionInvalid;
  } else if (from.Factor == 0 || !MultiplyByFactor(result, from, true)) {
    err = ConversionIntermediateRange;
  } else if (!MultiplyByFactor(result, to, false)) {
    err = ConversionResultRange;
  }
}

void BuildFormulaText(const UnitRecord& from, const UnitRecord& to, char* text, int16_t& status) {
  status = 0;
  std::snprintf(text, TextBufferSize, "%.30s", from.Name);
  if (from.Factor == 0) {
    status = 1;
    return;
  }
  double reciprocal = static_cast<double>(1.0L / from.Factor);
  long double ratio = static_cast<long double>(reciprocal) * to.Factor;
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
  std::snprintf(text, TextBufferSize, "%.30s * %.64s = %.30s", from.Name, number, to.Name);
}
