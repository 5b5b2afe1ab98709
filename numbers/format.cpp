// SPDX-License-Identifier: MIT
#include "numbers/format.h"

#include <cmath>
#include <cstring>

#include "numbers/exactpowers.h"
#include "numbers/textbuffer.h"

namespace {

constexpr int BufferCapacity = TextBufferSize - 1;  // characters, terminator excluded
constexpr int WorkingDigits = 18;
constexpr uint8_t MaxDecimals = 10;

using Wide = ExactWide;

// Bounded writer into a caller's buffer of BufferCapacity + 1 characters;
// Finish writes the terminator.
struct TextOut {
  char* Buffer;
  int Length;
  void Put(char c) {
    if (Length < BufferCapacity) Buffer[Length++] = c;
  }
  void Repeat(char c, int count) {
    for (int i = 0; i < count; ++i) Put(c);
  }
  void PutInteger(long long n) {
    if (n < 0) Put('-');
    unsigned long long a = n < 0 ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    char digits[24];
    int count = 0;
    do {
      digits[count++] = char('0' + a % 10);
      a /= 10;
    } while (a != 0);
    while (count > 0) Put(digits[--count]);
  }
  void Finish() { Buffer[Length] = 0; }
};

// The decimal value of a Real6 magnitude: 0.Digits * 10^Point, with no
// leading zeros in Digits (Count 0 for zero); exact in its first
// WorkingDigits + 1 digits, and a final digit 1 after them when the exact
// value has any non-zero digit further on.
struct DecimalValue {
  char Digits[160];
  int Count;
  int Point;
};

constexpr uint32_t LimbBase = 1000000000u;

// n := n * factor for n in base-10^9 limbs, least significant first;
// factor below 2^31.
void MultiplyLimbs(uint32_t* limbs, int& used, uint64_t factor) {
  uint64_t carry = 0;
  for (int j = 0; j < used; ++j) {
    uint64_t t = uint64_t(limbs[j]) * factor + carry;
    limbs[j] = uint32_t(t % LimbBase);
    carry = t / LimbBase;
  }
  for (; carry != 0; carry /= LimbBase) limbs[used++] = uint32_t(carry % LimbBase);
}

// sig * 2^p with sig < 2^40 and -167 <= p <= 87, written out exactly. For
// p < 0 the value is sig * 5^-p / 10^-p.
void ExactDecimal(const Real6& v, DecimalValue& out) {
  out.Count = 0;
  out.Point = 0;
  if (IsZeroReal6(v)) return;
  uint64_t f = 0;
  for (int i = 5; i >= 1; --i) f = f << 8 | v.Bytes[i];
  uint64_t sig = (f & ((uint64_t{1} << 39) - 1)) | uint64_t{1} << 39;
  int p = int(v.Bytes[0]) - 129 - 39;
  uint32_t limbs[16];
  int used = 0;
  limbs[used++] = uint32_t(sig % LimbBase);
  if (sig >= LimbBase) limbs[used++] = uint32_t(sig / LimbBase);
  int shift = 0;  // decimal places of the fraction
  if (p >= 0) {
    for (int rest = p; rest > 0; rest -= 29) MultiplyLimbs(limbs, used, uint64_t{1} << (rest < 29 ? rest : 29));
  } else {
    shift = -p;
    for (int rest = shift; rest > 0; rest -= 13) MultiplyLimbs(limbs, used, uint64_t(ExactPowers.Five[rest < 13 ? rest : 13]));
  }
  char* d = out.Digits;
  int count = 0;
  char top[10];
  int topCount = 0;
  for (uint32_t t = limbs[used - 1]; t != 0; t /= 10) top[topCount++] = char('0' + t % 10);
  while (topCount > 0) d[count++] = top[--topCount];
  for (int j = used - 2; j >= 0; --j) {
    if (count > WorkingDigits) {
      // Past the first WorkingDigits + 1 digits only whether a non-zero
      // digit follows still counts (the tie rule of the rounding): one
      // digit 1 stands for all of them.
      out.Point = count + 9 * (j + 1) - shift;
      bool rest = false;
      for (int k = j; k >= 0 && !rest; --k) rest = limbs[k] != 0;
      if (rest) d[count++] = '1';
      out.Count = count;
      return;
    }
    uint32_t t = limbs[j];
    for (int k = 8; k >= 0; --k) {
      d[count + k] = char('0' + t % 10);
      t /= 10;
    }
    count += 9;
  }
  out.Count = count;
  out.Point = count - shift;
}

// Rounds to WorkingDigits significant digits, to nearest, ties to even.
void RoundToWorkingDigits(DecimalValue& x) {
  if (x.Count <= WorkingDigits) return;
  char next = x.Digits[WorkingDigits];
  bool up = next > '5';
  if (next == '5') {
    bool rest = false;
    for (int j = WorkingDigits + 1; j < x.Count && !rest; ++j) rest = x.Digits[j] != '0';
    up = rest || ((x.Digits[WorkingDigits - 1] - '0') & 1);
  }
  x.Count = WorkingDigits;
  if (!up) return;
  int j = x.Count - 1;
  while (j >= 0 && x.Digits[j] == '9') x.Digits[j--] = '0';
  if (j >= 0) {
    ++x.Digits[j];
  } else {
    x.Digits[0] = '1';
    x.Count = 1;
    ++x.Point;
  }
}

bool IsNegative(const Real6& r) { return !IsZeroReal6(r) && (r.Bytes[5] & 0x80); }

// "00" "01" .. "99"
struct DigitPairs {
  char Pairs[200];
  constexpr DigitPairs() : Pairs() {
    for (int i = 0; i < 100; ++i) {
      Pairs[2 * i] = char('0' + i / 10);
      Pairs[2 * i + 1] = char('0' + i % 10);
    }
  }
};
constexpr DigitPairs Digits;
constexpr int LargestMidRangeScale = 37;  // 5^37 * 2^40 < 2^126

// Nine decimal digits of x < 10^9, leading zeros included.
void PutNineDigits(uint32_t x, char* out) {
  uint32_t top = x / 100000000u;
  x -= top * 100000000u;
  out[0] = char('0' + top);
  uint32_t high = x / 10000u;
  uint32_t low = x % 10000u;
  std::memcpy(out + 1, Digits.Pairs + 2 * (high / 100u), 2);
  std::memcpy(out + 3, Digits.Pairs + 2 * (high % 100u), 2);
  std::memcpy(out + 5, Digits.Pairs + 2 * (low / 100u), 2);
  std::memcpy(out + 7, Digits.Pairs + 2 * (low % 100u), 2);
}

// The magnitude of a non-zero v rounded to WorkingDigits significant digits
// (to nearest, ties to even), as 0.digits * 10^point with digits holding
// exactly WorkingDigits of them (10^17 <= digits < 10^18): the same digits
// as the limb route, in 128-bit integers. The magnitude is sig * 2^(binary
// - 39) with 2^39 <= sig < 2^40; it is scaled by 10^s so that its integer
// part has 19 or 20 digits, and the bits shifted out say whether anything
// non-zero follows them. False, with nothing worked out, where the scale
// would pass 5^37 or be negative (magnitudes outside about 10^-19 ..
// 10^18).
bool MidRangeRoundedDigits(const Real6& v, uint64_t& digits, int& point) {
  uint64_t raw = 0;
  std::memcpy(&raw, v.Bytes + 1, 5);  // x86-64 is little-endian, as the bytes are
  uint64_t sig = (raw & ((uint64_t{1} << 39) - 1)) | uint64_t{1} << 39;
  int binary = int(v.Bytes[0]) - 129;  // 2^binary <= magnitude < 2^(binary + 1)
  // floor(binary * log10(2)): 10^k <= 2^binary, so magnitude * 10^(18 - k)
  // lies in [10^18, 2 * 10^19).
  int k = (binary * 78913) >> 18;
  int s = WorkingDigits - k;
  if (s < 0 || s > LargestMidRangeScale) return false;
  Wide x = Wide(sig) * ExactPowers.Five[s];
  int shift = binary - 39 + s;  // magnitude * 10^s = x * 2^shift
  Wide n;
  bool rest;
  if (shift >= 0) {
    n = x << shift;
    rest = false;
  } else {
    n = x >> -shift;
    rest = (x & ((Wide(1) << -shift) - 1)) != 0;
  }
  point = WorkingDigits + 1 - s;
  uint64_t n19;
  if (n >= ExactPowers.Ten[19]) {
    // Twenty digits: the last joins the rest. n < 2^65, so n / 2 fits 64 bits.
    uint64_t half = uint64_t(n >> 1);
    n19 = half / 5;
    rest = rest || (uint64_t(n) & 1) || half % 5 != 0;
    ++point;
  } else {
    n19 = uint64_t(n);
  }
  uint64_t kept = n19 / 10;
  unsigned next = unsigned(n19 % 10);
  // Added rather than branched on: which way it rounds follows the digits.
  kept += (next > 5) | ((next == 5) & (rest | (kept & 1)));
  if (kept == ExactPowers.Ten[WorkingDigits]) {
    kept = ExactPowers.Ten[WorkingDigits - 1];
    ++point;
  }
  digits = kept;
  return true;
}

// FixedText into out (BufferCapacity + 1 characters) without the
// terminator; returns the length. d <= MaxDecimals.
int FixedTextLength(const Real6& v, int d, char* out) {
  if (v.Bytes[0] == 0) {  // zero
    int length = 0;
    out[length++] = '0';
    if (d > 0) {
      out[length++] = '.';
      for (int i = 0; i < d; ++i) out[length++] = '0';
    }
    return length;
  }
  uint64_t digits;
  int point;
  if (!MidRangeRoundedDigits(v, digits, point)) {
    FixedTextExact(v, uint8_t(d), out);
    return int(std::strlen(out));
  }
  // The shown digits are the places 10^(point - 1) down to 10^-d: count of
  // them, the first WorkingDigits from digits, then zeros.
  int count = point + d;
  // Half up at the last shown decimal: half a unit of it added carries
  // through nines as in the digit string, and the first dropped digit
  // decides, without a branch on the digits. A value below that place
  // shows zero.
  if (count >= 0 && count < WorkingDigits) {
    digits += 5 * ExactPowers.Ten[WorkingDigits - 1 - count];
    if (digits >= ExactPowers.Ten[WorkingDigits]) {  // nines throughout: one digit more
      digits /= 10;
      ++count;
    }
  } else if (count < 0) {
    count = 0;
  }
  // first[0..count) := the shown digits, after zeros enough for the leading
  // ones of a value below one. The copies below are of fixed sizes, larger
  // than the digits they carry (at most 22 integer digits, 10 after the
  // point): what follows is written over or lies past the end of the text.
  constexpr int LeadRoom = MaxDecimals + 1;
  char shown[LeadRoom + 48];
  std::memset(shown, '0', sizeof shown);
  char* first = shown + LeadRoom;
  PutNineDigits(uint32_t(digits / 1000000000u), first);
  uint32_t low = uint32_t(digits % 1000000000u);
  if (count <= 10) {
    std::memcpy(first + 9, Digits.Pairs + 2 * (low / 10000000u), 2);
  } else {
    PutNineDigits(low, first + 9);
  }
  // The sign is written and then over again when there is none, and a
  // value below one takes its "0" and the zeros after the point from
  // before first: no branches on the value.
  out[0] = '-';
  int length = v.Bytes[5] >> 7;
  int integerCount = count - d > 1 ? count - d : 1;  // digits before the point
  const char* text = first + count - d - integerCount;
  std::memcpy(out + length, text, 32);
  length += integerCount;
  if (d > 0) {
    out[length++] = '.';
    std::memcpy(out + length, text + integerCount, 16);
    length += d;
  }
  return length;
}

// Removes trailing zeros of text (length characters, which hold a point),
// then a trailing point; returns the new length.
int StripZerosAfterPoint(char* text, int length) {
  while (length > 0 && text[length - 1] == '0') --length;
  if (length > 0 && text[length - 1] == '.') --length;
  return length;
}

}  // namespace

void FixedTextExact(const Real6& v, uint8_t d, char* buffer) {
  if (d > MaxDecimals) d = MaxDecimals;
  DecimalValue x{};
  ExactDecimal(v, x);
  RoundToWorkingDigits(x);
  // Shown digits: places 10^(integerCount - 1) down to 10^-d.
  int integerCount = x.Point > 0 ? x.Point : 0;
  int shown = integerCount + d;
  char work[80];  // at most 39 integer digits (below 2^127) and 10 decimals
  for (int i = 0; i < shown; ++i) {
    int j = x.Point - integerCount + i;
    work[i] = j >= 0 && j < x.Count ? x.Digits[j] : '0';
  }
  // Half up at the last shown decimal: the first dropped digit decides.
  int dropped = x.Point + d;
  bool carry = dropped >= 0 && dropped < x.Count && x.Digits[dropped] >= '5';
  for (int i = shown - 1; carry && i >= 0; --i) {
    carry = work[i] == '9';
    work[i] = carry ? '0' : char(work[i] + 1);
  }
  TextOut out{buffer, 0};
  buffer[0] = 0;
  if (IsNegative(v)) out.Put('-');
  if (carry) out.Put('1');
  if (integerCount == 0 && !carry) out.Put('0');
  for (int i = 0; i < integerCount; ++i) out.Put(work[i]);
  if (d > 0) {
    out.Put('.');
    for (int i = integerCount; i < shown; ++i) out.Put(work[i]);
  }
  out.Finish();
}

void FixedText(const Real6& v, uint8_t d, char* buffer) {
  if (d > MaxDecimals) d = MaxDecimals;
  buffer[FixedTextLength(v, d, buffer)] = 0;
}

void StripTrailingZeros(char* buffer) {
  if (std::strchr(buffer, '.') == nullptr) return;
  buffer[StripZerosAfterPoint(buffer, int(std::strlen(buffer)))] = 0;
}

namespace {

// InsertGroupSeparators for a text of the given length; groupSize > 0.
inline void GroupDigits(char* buffer, size_t length, char separator, int groupSize) {
  size_t first = buffer[0] == '-' ? 1 : 0;
  const void* point = std::memchr(buffer, '.', length);
  size_t end = point ? size_t(static_cast<const char*>(point) - buffer) : length;
  if (end <= first) return;
  size_t digits = end - first;
  size_t separators = (digits - 1) / size_t(groupSize);
  if (separators == 0 || length + separators > size_t(BufferCapacity)) return;
  // Move from the end towards the front, so every character moves once.
  size_t from = length + 1;  // terminator included
  size_t to = from + separators;
  while (from > end) buffer[--to] = buffer[--from];
  for (size_t count = 0; from > first;) {
    buffer[--to] = buffer[--from];
    if (++count % size_t(groupSize) == 0 && from > first) buffer[--to] = separator;
  }
}

}  // namespace

void InsertGroupSeparators(char* buffer, char separator, int groupSize) {
  if (groupSize > 0) GroupDigits(buffer, std::strlen(buffer), separator, groupSize);
}

namespace {

// x rounded to a whole number, halves away from zero, as roundl does but
// without the math library (for a whole value, any sign of zero comes out
// positive). Exact: x less its integer part has no rounding.
long double RoundHalfAway(long double x) {
  if (!(std::fabs(x) < 0x1p63L)) return x;  // whole already, or not a number
  long double whole = static_cast<long double>(static_cast<long long>(x));
  long double rest = x - whole;
  return rest >= 0.5L ? whole + 1 : rest <= -0.5L ? whole - 1 : whole;
}

// True when the fixed text (length characters) shows exactly 10 or -10:
// a scientific mantissa rounded up to ten.
bool ShowsTen(const char* text, int length) {
  int i = text[0] == '-' ? 1 : 0;
  if (length < i + 2 || text[i] != '1' || text[i + 1] != '0') return false;
  i += 2;
  if (i == length) return true;
  if (text[i] != '.') return false;
  while (++i < length)
    if (text[i] != '0') return false;
  return true;
}

void WriteScientific(const Real6& m, int32_t e, uint8_t decimals, bool strip, char* buffer) {
  TextOut out{buffer, FixedTextLength(m, decimals, buffer)};
  if (ShowsTen(buffer, out.Length)) {
    if (e >= MaxScaledExponent) {
      std::strcpy(buffer, OutOfRangeText);
      return;
    }
    ++e;
    out.Length = 0;
    if (IsNegative(m)) out.Put('-');
    out.Put('1');
    if (decimals > 0) {
      out.Put('.');
      out.Repeat('0', decimals);
    }
  }
  if (strip && decimals > 0) out.Length = StripZerosAfterPoint(buffer, out.Length);
  out.Put('E');
  out.PutInteger(e);
  out.Finish();
}

void WriteDecimal(const Real6& m, int32_t e, uint8_t decimals, bool strip, bool group, char* buffer) {
  Real6 v = e < -10 ? Real6{} : Real6Product(m, PowerOfTen(int16_t(e)));
  TextOut out{buffer, 0};
  bool point = decimals > 0;
  if (e > 9) {
    // Eleven or more integer digits: the first ten carry the value.
    long double q = RoundHalfAway(FromReal6(v) / FromReal6(PowerOfTen(int16_t(e - 9))));
    // Only a mantissa that is not normalised comes near the integer limit.
    constexpr long double QLimit = 9e18L;
    q = q > QLimit ? QLimit : q < -QLimit ? -QLimit : q;
    out.PutInteger(static_cast<long long>(q));
    out.Repeat('0', int(e - 9));
    if (decimals > 0) {
      out.Put('.');
      out.Repeat('0', decimals);
    }
  } else {
    // Ten significant digits at the most: decimals beyond them are
    // padding zeros, which stripping would remove again, so they are not
    // written then.
    int shown = 9 - int(e) < decimals ? 9 - int(e) : decimals;
    out.Length = FixedTextLength(v, shown, buffer);
    point = shown > 0;
    if (!strip && shown < decimals) {
      if (shown == 0) out.Put('.');
      out.Repeat('0', decimals - shown);
    }
  }
  if (strip && point) out.Length = StripZerosAfterPoint(buffer, out.Length);
  out.Finish();
  if (group) GroupDigits(buffer, size_t(out.Length), ',', 3);
}

}  // namespace

OutputForm FormOfOutput(int16_t format, uint8_t decimals, int32_t exponent) {
  OutputForm form{false, false, false, decimals > MaxDecimals ? MaxDecimals : decimals};
  int32_t e = exponent;
  switch (format) {
    case FormatScientific:
      form.Scientific = true;
      break;
    case FormatDecimal:
      form.Scientific = form.Decimals + e > 21;
      break;
    case FormatDecimalCommas:
      form.Scientific = form.Decimals + e + e / 3 > 21;
      form.Group = !form.Scientific;
      break;
    default:
      form.Strip = true;
      form.Scientific = e > 10 || e < -6;
      break;
  }
  if (form.Scientific && (format == FormatDecimal || format == FormatDecimalCommas)) form.Decimals = MaxDecimals;
  return form;
}

void FormatScaledReal(const ScaledReal& x, char* buffer, uint8_t decimals, int16_t format) {
  OutputForm form = FormOfOutput(format, decimals, x.Exponent);
  if (form.Scientific) {
    WriteScientific(x.Mantissa, x.Exponent, form.Decimals, form.Strip, buffer);
  } else {
    WriteDecimal(x.Mantissa, x.Exponent, form.Decimals, form.Strip, form.Group, buffer);
  }
}

void FormulaNumberText(double value, char* buffer) {
  ScaledReal s{ToReal6(static_cast<long double>(value)), 0};
  int16_t err = 0;
  ScaledNormalise(s, err);
  FormatScaledReal(s, buffer, MaxDecimals, FormatAutomatic);
}
