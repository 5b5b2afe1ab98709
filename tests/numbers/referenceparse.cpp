// SPDX-License-Identifier: MIT
#include "tests/numbers/referenceparse.h"

#include <cstdlib>
#include <cstring>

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

// The readers work on a span of the text, so that ParseScaledReal can read
// the parts before and after its "E" in place, whatever the text's length.
struct Span {
  const char* Text;
  size_t Length;
};

// A reader's 1-based stop position for index i, held within the error word.
int16_t StopPosition(size_t i) { return i >= 32766 ? int16_t(32767) : int16_t(i + 1); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

size_t SkipBlanks(Span s, size_t i) {
  while (i < s.Length && s.Text[i] == ' ') ++i;
  return i;
}

// Reads an optional sign, then decimal digits (signed 32-bit range) or "$"
// and hexadecimal digits (32 bits, two's complement). Stops at the first
// character that is not part of the integer; returns false with i at the
// character that failed.
bool ReadIntegerBody(Span s, size_t& i, int32_t& value) {
  bool negative = false;
  if (i < s.Length && (s.Text[i] == '+' || s.Text[i] == '-')) {
    negative = s.Text[i] == '-';
    ++i;
  }
  if (i < s.Length && s.Text[i] == '$') {
    ++i;
    size_t first = i;
    uint64_t raw = 0;
    for (int h; i < s.Length && (h = HexValue(s.Text[i])) >= 0; ++i) {
      raw = raw << 4 | unsigned(h);
      if (raw > 0xFFFFFFFFu) return false;
    }
    if (i == first) return false;
    uint32_t bits = negative ? 0u - uint32_t(raw) : uint32_t(raw);
    std::memcpy(&value, &bits, sizeof value);
    return true;
  }
  size_t first = i;
  uint64_t limit = negative ? 2147483648u : 2147483647u;
  uint64_t raw = 0;
  for (; i < s.Length && IsDigit(s.Text[i]); ++i) {
    raw = raw * 10 + unsigned(s.Text[i] - '0');
    if (raw > limit) return false;
  }
  if (i == first) return false;
  value = negative ? int32_t(-int64_t(raw)) : int32_t(raw);
  return true;
}

void ReadIntegerSpan(Span s, int32_t& value, int16_t& err) {
  err = 0;
  value = 0;
  size_t i = SkipBlanks(s, 0);
  int32_t read = 0;
  if (i == s.Length || !ReadIntegerBody(s, i, read) || i < s.Length) {
    err = StopPosition(i);
    return;
  }
  value = read;
}

// 10^k in working precision, correctly rounded; infinite beyond the range.
long double PowerOfTenExtended(int k) {
  // Up to 10^27 every power is exact in a 64-bit significand.
  static const long double exact[28] = {
      1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
      1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
  if (k < 28) return exact[k];
  char text[16];
  std::strcpy(text, "1e");
  char digits[8];
  int n = 0;
  for (int rest = k; rest > 0; rest /= 10) digits[n++] = char('0' + rest % 10);
  for (int j = 0; j < n; ++j) text[2 + j] = digits[n - 1 - j];
  text[2 + n] = 0;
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
    if (!ReadIntegerBody(s, i, exponent) || exponent <= -4999 || exponent >= 4999) {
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

void ReferenceParseScaledReal(const char* text, ScaledReal& out, int16_t& err, bool ScientificForm) {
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
    ReadIntegerSpan(exponentText, n, err);
    if (err != 0) return;
    if (n > MaxScaledExponent || n < -MaxScaledExponent) {
      err = 1;
      return;
    }
    out.Exponent = int16_t(n);
  }
  if (err == 0 && !ScientificForm) WorkingNormalise(out, err);
}
