// SPDX-License-Identifier: MIT
#include "tests/numbers/referenceparse.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "numbers/parse.h"

void WorkingNormalise(ScaledReal& x, int16_t& err) {
  err = 0;
  if (IsZeroReal6(x.Mantissa)) {
    x.Exponent = 0;
    return;
  }
  for (;;) {
    long double m = FromReal6(x.Mantissa);
    long double a = m < 0 ? -m : m;
    if (a >= 1.0L && a < 10.0L) return;
    if (err != 0) return;
    if (x.Exponent >= MaxScaledExponent || x.Exponent <= -MaxScaledExponent) {
      err = 1;
    } else if (a >= 10.0L) {
      ++x.Exponent;
      x.Mantissa = ToReal6(m / 10.0L);
    } else {
      --x.Exponent;
      x.Mantissa = ToReal6(m * 10.0L);
    }
  }
}

namespace {

// The part before and after an "E" is read in place, as a span.
struct Span {
  const char* Text;
  size_t Length;
};

// A reader's 1-based stop position for index i, held within the error word.
int16_t StopPosition(size_t i) { return i >= 32766 ? int16_t(32767) : int16_t(i + 1); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipBlanks(Span s, size_t i) {
  while (i < s.Length && s.Text[i] == ' ') ++i;
  return i;
}

// The exponent after "e" or "E" at i, read by the program's integer reader,
// which this reference does not test: no blank may come first, and the
// stop position is taken back into the whole text. False with i at the
// character that failed; otherwise i is at the end.
bool ReadExponent(Span s, size_t& i, int32_t& exponent) {
  if (i < s.Length && s.Text[i] == ' ') return false;
  int16_t err;
  ReadInteger(s.Text + i, s.Length - i, exponent, err);
  if (err != 0) {
    i += size_t(err) - 1;
    return false;
  }
  i = s.Length;
  return true;
}

// 10^k in working precision as strtold reads it: correctly rounded,
// infinite beyond the range.
long double PowerOfTenExtended(int k) {
  char text[16];
  std::snprintf(text, sizeof text, "1e%d", k);
  return std::strtold(text, nullptr);
}

bool IsFinite(long double v) { return v == v && v - v == 0.0L; }

void ReadNumberSpan(Span s, long double& value, int16_t& err) {
  err = 0;
  value = 0;
  size_t i = SkipBlanks(s, 0);
  if (i == s.Length) {
    err = StopPosition(i);
    return;
  }
  bool negative = false;
  if (s.Text[i] == '+' || s.Text[i] == '-') {
    negative = s.Text[i] == '-';
    ++i;
  }
  // All digits, before and after the point, as one integer.
  long double digits = 0;
  int afterPoint = 0;
  bool any = false;
  for (; i < s.Length && IsDigit(s.Text[i]); ++i, any = true) digits = digits * 10.0L + (s.Text[i] - '0');
  if (i < s.Length && s.Text[i] == '.') {
    any = true;
    for (++i; i < s.Length && IsDigit(s.Text[i]); ++i, ++afterPoint) digits = digits * 10.0L + (s.Text[i] - '0');
  }
  if (!any) {
    err = StopPosition(i);
    return;
  }
  int32_t exponent = 0;
  if (i < s.Length && (s.Text[i] == 'e' || s.Text[i] == 'E')) {
    ++i;
    if (!ReadExponent(s, i, exponent) || exponent <= -4999 || exponent >= 4999) {
      err = StopPosition(i);
      return;
    }
  }
  if (i < s.Length) {
    err = StopPosition(i);
    return;
  }
  int scale = exponent - afterPoint;
  long double power = PowerOfTenExtended(scale < 0 ? -scale : scale);
  long double v = scale < 0 ? digits / power : digits * power;
  if (!IsFinite(digits) || !IsFinite(power) || !IsFinite(v)) {
    err = StopPosition(i);
    return;
  }
  value = negative ? -v : v;
}

// Reads a mantissa part into out.Mantissa; err as the number reader's, or 1
// for a value the Real6 cannot hold.
void ReadMantissa(Span s, ScaledReal& out, int16_t& err) {
  long double v = 0;
  ReadNumberSpan(s, v, err);
  if (err != 0) return;
  if (!FitsReal6(v)) {
    err = 1;
    return;
  }
  out.Mantissa = ToReal6(v);
}

}  // namespace

void ReferenceReadNumber(const char* text, long double& value, int16_t& err) {
  ReadNumberSpan(Span{text, std::strlen(text)}, value, err);
}

void ReferenceParseScaledReal(const char* text, ScaledReal& out, int16_t& err, ScaledTextForm form) {
  bool ScientificForm = form == ScaledTextForm::Scientific;
  err = 0;
  out = ScaledReal{};
  size_t length = std::strlen(text);
  const char* mark = std::strchr(text, 'E');
  if (!ScientificForm) {
    size_t points = 0, marks = 0;
    for (size_t i = 0; i < length; ++i) {
      points += text[i] == '.';
      marks += text[i] == 'E';
    }
    if (points > 1 || marks > 1) {
      err = 1;
      return;
    }
  } else if (mark == nullptr) {
    err = 1;
    return;
  }
  if (mark == nullptr) {
    ReadMantissa(Span{text, length}, out, err);
  } else {
    ReadMantissa(Span{text, size_t(mark - text)}, out, err);
    if (err != 0) return;
    Span exponentText{mark + 1, length - size_t(mark - text) - 1};
    if (exponentText.Length > 6) {
      err = 1;
      return;
    }
    int32_t n = 0;
    ReadInteger(exponentText.Text, exponentText.Length, n, err);
    if (err != 0) return;
    if (n > MaxScaledExponent || n < -MaxScaledExponent) {
      err = 1;
      return;
    }
    out.Exponent = int16_t(n);
  }
  if (err == 0 && !ScientificForm) WorkingNormalise(out, err);
}
