// SPDX-License-Identifier: MIT
#include "numbers/parse.h"

#include <cstdlib>
#include <cstring>

namespace {

// Every reader works on a span of the text, so that ParseScaledReal reads
// the parts before and after its "E" in place and the catalogue its tokens
// where they stand.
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

// value := the number the eight characters in x spell (the first in the
// lowest byte), all eight at once; false when one is not a digit.
[[gnu::always_inline]] inline bool EightDigits(uint64_t x, uint64_t& value) {
  const uint64_t zeros = 0x3030303030303030ull, high = 0xF0F0F0F0F0F0F0F0ull;
  // Every byte 0x30..0x39: its high half is 3, and adding 6 keeps it so.
  if ((x & high) != zeros || ((x + 0x0606060606060606ull) & high) != zeros) return false;
  x -= zeros;             // eight digit values
  x = x * 10 + (x >> 8);  // pairs: 10 * a + b in every other byte
  x = (((x & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
       (((x >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >> 32;
  value = x & 0xFFFFFFFFu;
  return true;
}

// Adds the decimal digits from i on to digits (digits * 10 + d each) while
// the sum stays within 64 bits; the index of the first character that is
// not a digit, or of the digit that could take the sum past 2^64 - 1.
// Eight digits at a time while eight characters are left.
[[gnu::always_inline]] inline size_t TakeDigits(Span s, size_t i, uint64_t& digits) {
  constexpr uint64_t RoomForEight = (~uint64_t{0} - 99999999u) / 100000000u;
  constexpr uint64_t RoomForOne = (~uint64_t{0} - 9) / 10;
  uint64_t sum = digits;
  while (s.Length - i >= 8 && sum <= RoomForEight) {
    uint64_t x, eight;
    std::memcpy(&x, s.Text + i, 8);  // x86-64 is little-endian: the first character lowest
    if (!EightDigits(x, eight)) break;
    sum = sum * 100000000u + eight;
    i += 8;
  }
  for (unsigned d; i < s.Length && (d = unsigned(uint8_t(s.Text[i])) - '0') <= 9 && sum <= RoomForOne; ++i) {
    sum = sum * 10 + d;
  }
  digits = sum;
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
  size_t end = TakeDigits(s, i, raw);
  if (end - first > 10 || raw > limit) {
    // Perhaps past the limit: the stop is at the digit that takes it there.
    raw = 0;
    for (; i < s.Length && IsDigit(s.Text[i]); ++i) {
      raw = raw * 10 + unsigned(s.Text[i] - '0');
      if (raw > limit) return false;
    }
    end = i;
  }
  i = end;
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

// 10^0 .. 10^48 in working precision, correctly rounded: up to 10^27 every
// power is exact in a 64-bit significand; beyond, the compiler's literals
// round to nearest, as strtold does.
constexpr int MaxTablePower = 48;
const long double PowersOfTen[MaxTablePower + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L,
    1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L,
    1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L, 1e32L, 1e33L, 1e34L, 1e35L, 1e36L, 1e37L, 1e38L,
    1e39L, 1e40L, 1e41L, 1e42L, 1e43L, 1e44L, 1e45L, 1e46L, 1e47L, 1e48L};

// 10^k in working precision, correctly rounded; infinite beyond the range.
long double PowerOfTenExtended(int k) {
  if (k <= MaxTablePower) return PowersOfTen[k];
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

// The start of a number reader's text up to the end of its digits: the
// sign, and the digits with at most one point as far as they fit in 64
// bits. Digits is all digits read, before and after the point, as one
// integer, and AfterPoint the digits read after the point.
struct DigitRun {
  bool Negative = false;
  uint64_t Digits = 0;
  int AfterPoint = 0;
  bool Point = false;
  bool Any = false;  // a digit or the point
};

// The quick digit scanner both readers share: from i, blanks, a sign, then
// digits and the first point into run. Stops at any other character, or
// at a digit that could take Digits past 2^64 - 1. False, with i at the
// end, for a text of blanks only.
[[gnu::always_inline]] inline bool ScanDigits(Span s, size_t& i, DigitRun& run) {
  size_t j = SkipBlanks(s, i);
  i = j;
  if (j == s.Length) return false;
  if (s.Text[j] == '+' || s.Text[j] == '-') {
    run.Negative = s.Text[j] == '-';
    ++j;
  }
  size_t first = j;
  uint64_t digits = 0;
  j = TakeDigits(s, j, digits);
  if (j < s.Length && s.Text[j] == '.') {
    run.Point = true;
    size_t fraction = ++j;
    j = TakeDigits(s, j, digits);
    run.AfterPoint = int(j - fraction);
  }
  run.Digits = digits;
  run.Any = j > first;
  i = j;
  return true;
}

void ReadNumberSpan(Span s, long double& value, int16_t& err) {
  err = 0;
  value = 0;
  size_t i = 0;
  DigitRun run;
  if (!ScanDigits(s, i, run)) {
    err = StopPosition(i);
    return;
  }
  // The common text, digits within 64 bits with at most a point and
  // nothing after them, needs none of the steps below: they would give
  // the same value.
  if (i == s.Length && run.Any && run.AfterPoint <= MaxTablePower) {
    long double digits = static_cast<long double>(run.Digits);
    long double v = run.AfterPoint ? digits / PowersOfTen[run.AfterPoint] : digits;
    value = run.Negative ? -v : v;
    return;
  }
  // All digits, before and after the point, as one integer in working
  // precision, digits * 10 + d at each digit. Up to 2^64 every such step is
  // exact, so the scanner builds the integer in 64 bits as far as it fits
  // there, and only the digits beyond go through working precision.
  long double digits = static_cast<long double>(run.Digits);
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
  value = run.Negative ? -v : v;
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

// Reads the decimal digits from i into value, moving i past them; false
// when there are none or more than maxDigits.
bool ReadShortDecimal(Span s, size_t& i, int maxDigits, int32_t& value) {
  size_t first = i;
  value = 0;
  for (; i < s.Length && IsDigit(s.Text[i]); ++i) {
    if (i - first == size_t(maxDigits)) return false;
    value = value * 10 + (s.Text[i] - '0');
  }
  return i != first;
}

// A common text taken apart: the value is Digits * 10^Scale * 10^Exponent,
// negated when Negative.
struct DecimalText {
  bool Negative;
  uint64_t Digits;
  int32_t Scale;
  int32_t Exponent;
};

// The common texts of ParseScaledReal in one pass: the digit scanner's
// number with all its digits within 64 bits, optionally "e" and a short
// exponent, then optionally "E" and a short exponent, up to the end. The
// 64-bit integer of the digits is then the one the number reader makes, and
// Real6FromDecimal makes of it the mantissa that the reader and ToReal6
// make. False for anything else, for which the general route gives the
// result, errors included.
bool ScanCommonText(Span s, bool ScientificForm, DecimalText& q) {
  size_t i = 0;
  DigitRun run;
  if (!ScanDigits(s, i, run) || !run.Any) return false;
  q.Negative = run.Negative;
  q.Digits = run.Digits;
  q.Scale = -run.AfterPoint;
  if (i < s.Length && s.Text[i] == 'e') {
    ++i;
    bool negativeExponent = i < s.Length && s.Text[i] == '-';
    if (i < s.Length && (s.Text[i] == '+' || s.Text[i] == '-')) ++i;
    int32_t e = 0;
    if (!ReadShortDecimal(s, i, 3, e)) return false;
    q.Scale += negativeExponent ? -e : e;
  }
  if (q.Scale < -MaxExactPowerOfTen || q.Scale > MaxExactPowerOfTen) return false;
  q.Exponent = 0;
  if (i < s.Length && s.Text[i] == 'E') {
    size_t exponentText = ++i;
    bool negativeExponent = i < s.Length && s.Text[i] == '-';
    if (i < s.Length && (s.Text[i] == '+' || s.Text[i] == '-')) ++i;
    int32_t n = 0;
    if (!ReadShortDecimal(s, i, 6, n) || i != s.Length || i - exponentText > 6 || n > MaxScaledExponent) {
      return false;
    }
    q.Exponent = negativeExponent ? -n : n;
    return true;
  }
  return i == s.Length && !ScientificForm;
}

// Everything ScanCommonText leaves: the text split at its "E" and read by
// the number and the integer readers. Kept out of line, so that the common
// texts do not pay for its set-up.
[[gnu::noinline]] void GeneralParse(Span s, ScaledReal& out, int16_t& err, bool ScientificForm) {
  err = 0;
  out = ScaledReal{};
  const char* mark = static_cast<const char*>(std::memchr(s.Text, 'E', s.Length));
  if (!ScientificForm) {
    size_t points = 0, marks = 0;
    for (size_t i = 0; i < s.Length; ++i) {
      points += s.Text[i] == '.';
      marks += s.Text[i] == 'E';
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
    ReadMantissa(s, out, err);
  } else {
    size_t before = size_t(mark - s.Text);
    ReadMantissa(Span{s.Text, before}, out, err);
    if (err != 0) return;
    Span exponentText{mark + 1, s.Length - before - 1};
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

void ReadNumber(const char* text, size_t length, long double& value, int16_t& err) {
  ReadNumberSpan(Span{text, length}, value, err);
}

void ReadNumber(const char* text, long double& value, int16_t& err) {
  ReadNumberSpan(Span{text, std::strlen(text)}, value, err);
}

void ReadInteger(const char* text, size_t length, int32_t& value, int16_t& err) {
  ReadIntegerSpan(Span{text, length}, value, err);
}

void ReadInteger(const char* text, int32_t& value, int16_t& err) {
  ReadIntegerSpan(Span{text, std::strlen(text)}, value, err);
}

void ParseScaledReal(const char* text, size_t length, ScaledReal& out, int16_t& err, ScaledTextForm form) {
  Span s{text, length};
  bool ScientificForm = form == ScaledTextForm::Scientific;
  DecimalText q;
  if (ScanCommonText(s, ScientificForm, q)) {
    if (!ScientificForm) {
      if (ScaledFromDecimal(q.Negative, q.Digits, q.Scale, int16_t(q.Exponent), out, err)) return;
    } else if (Real6FromDecimal(q.Negative, q.Digits, q.Scale, out.Mantissa)) {
      out.Exponent = int16_t(q.Exponent);
      err = 0;
      return;
    }
  }
  GeneralParse(s, out, err, ScientificForm);
}

void ParseScaledReal(const char* text, ScaledReal& out, int16_t& err, ScaledTextForm form) {
  ParseScaledReal(text, std::strlen(text), out, err, form);
}
