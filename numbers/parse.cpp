// SPDX-License-Identifier: MIT
#include "numbers/parse.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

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

// The digits of a number with at most one point, as far as they fit in 64
// bits: Value is all digits read, before and after the point, as one
// integer, and AfterPoint the digits read after the point.
struct DigitRun {
  uint64_t Value = 0;
  int AfterPoint = 0;
  bool Point = false;
  bool Any = false;  // a digit or the point
};

// Reads digits and the first point from i into run. Stops at any other
// character, or before a digit that could take Value past 2^64 - 1.
void ReadDigits(Span s, size_t& i, DigitRun& run) {
  constexpr uint64_t Room = (~uint64_t{0} - 9) / 10;
  for (; i < s.Length; ++i) {
    char c = s.Text[i];
    if (IsDigit(c)) {
      if (run.Value > Room) return;
      run.Value = run.Value * 10 + unsigned(c - '0');
      run.AfterPoint += run.Point;
    } else if (c == '.' && !run.Point) {
      run.Point = true;
    } else {
      return;
    }
    run.Any = true;
  }
}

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
  // All digits, before and after the point, as one integer in working
  // precision, digits * 10 + d at each digit. Up to 2^64 every such step is
  // exact, so the integer is built in 64 bits as far as it fits there, and
  // only the digits beyond go through working precision.
  DigitRun run;
  ReadDigits(s, i, run);
  long double digits = static_cast<long double>(run.Value);
  for (; i < s.Length; ++i) {
    if (IsDigit(s.Text[i])) {
      digits = digits * 10.0L + (s.Text[i] - '0');
      run.AfterPoint += run.Point;
    } else if (s.Text[i] == '.' && !run.Point) {
      run.Point = true;
    } else {
      break;
    }
  }
  if (!run.Any) {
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
  int scale = exponent - run.AfterPoint;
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

void ReadNumber(const char* text, long double& value, int16_t& err) {
  ReadNumberSpan(Span{text, std::strlen(text)}, value, err);
}

void ReadInteger(const char* text, int32_t& value, int16_t& err) {
  ReadIntegerSpan(Span{text, std::strlen(text)}, value, err);
}

namespace {

// Reads the decimal digits at text into value, moving text past them;
// false when there are none or more than maxDigits.
bool ReadShortDecimal(const char*& text, int maxDigits, int32_t& value) {
  const char* first = text;
  value = 0;
  for (; IsDigit(*text); ++text) {
    if (text - first == maxDigits) return false;
    value = value * 10 + (*text - '0');
  }
  return text != first;
}

// A common text taken apart: the value is Digits * 10^Scale * 10^Exponent,
// negated when Negative.
struct QuickText {
  bool Negative;
  uint64_t Digits;
  int32_t Scale;
  int32_t Exponent;
};

// The common texts in one pass: blanks, a sign, at most 19 digits with at
// most one point, optionally "e" and a short exponent, then optionally "E"
// and a short exponent, up to the end. Below 10^19 the digits accumulate
// exactly in working precision, so they are the same 64-bit integer, from
// which Real6FromDecimal makes the mantissa that the number reader and
// ToReal6 make. False for anything else, for which the general route gives
// the result, errors included.
bool QuickScan(const char* text, bool ScientificForm, QuickText& q) {
  const char* p = text;
  while (*p == ' ') ++p;
  q.Negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  const char* first = p;
  uint64_t digits = 0;  // wraps past 19 digits, which are refused below
  for (unsigned d; (d = unsigned(uint8_t(*p)) - '0') <= 9; ++p) digits = digits * 10 + d;
  std::ptrdiff_t afterPoint = 0;
  bool point = *p == '.';
  if (point) {
    const char* fraction = ++p;
    for (unsigned d; (d = unsigned(uint8_t(*p)) - '0') <= 9; ++p) digits = digits * 10 + d;
    afterPoint = p - fraction;
  }
  std::ptrdiff_t count = p - first - point;
  if (count > 19 || (count == 0 && !point)) return false;
  q.Digits = digits;
  q.Scale = -int32_t(afterPoint);
  if (*p == 'e') {
    ++p;
    bool negativeExponent = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    int32_t e = 0;
    if (!ReadShortDecimal(p, 3, e)) return false;
    q.Scale += negativeExponent ? -e : e;
  }
  if (q.Scale < -MaxExactPowerOfTen || q.Scale > MaxExactPowerOfTen) return false;
  q.Exponent = 0;
  if (*p == 'E') {
    const char* exponentText = ++p;
    bool negativeExponent = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    int32_t n = 0;
    if (!ReadShortDecimal(p, 6, n) || *p != 0 || p - exponentText > 6 || n > MaxScaledExponent) return false;
    q.Exponent = negativeExponent ? -n : n;
    return true;
  }
  return *p == 0 && !ScientificForm;
}

// Everything QuickScan leaves: the text split at its "E" and read by the
// number and the integer readers. Kept out of line, so that the common
// texts do not pay for its set-up.
[[gnu::noinline]] void GeneralParse(const char* text, ScaledReal& out, int16_t& err, bool ScientificForm) {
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
  if (err == 0 && !ScientificForm) ScaledNormalise(out, err);
}

}  // namespace

void ParseScaledReal(const char* text, ScaledReal& out, int16_t& err, bool ScientificForm) {
  QuickText q;
  if (QuickScan(text, ScientificForm, q)) {
    if (!ScientificForm) {
      if (ScaledFromDecimal(q.Negative, q.Digits, q.Scale, int16_t(q.Exponent), out, err)) return;
    } else if (Real6FromDecimal(q.Negative, q.Digits, q.Scale, out.Mantissa)) {
      out.Exponent = int16_t(q.Exponent);
      err = 0;
      return;
    }
  }
  GeneralParse(text, out, err, ScientificForm);
}
