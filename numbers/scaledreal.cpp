// SPDX-License-Identifier: MIT
#include "numbers/scaledreal.h"

#include <cstring>
#include <limits>

// The working format must be the 80-bit extended one; every step below is
// written on long double values, so none passes through double.
static_assert(std::numeric_limits<long double>::digits == 64, "long double must have a 64-bit significand");
static_assert(std::numeric_limits<long double>::max_exponent == 16384, "long double must be x87 extended");

namespace {

constexpr int Real6Bias = 129;
constexpr int ExtendedBias = 16383;
constexpr uint64_t Fraction39Mask = (uint64_t{1} << 39) - 1;

// The x87 extended format in memory: 64-bit significand with explicit
// leading bit, then 15 exponent bits and the sign.
struct ExtendedParts {
  uint64_t sig;
  int exp2;  // unbiased
  bool sign;
  bool zero;  // zero or subnormal
};

ExtendedParts SplitExtended(long double v) {
  unsigned char raw[sizeof(long double)];
  std::memcpy(raw, &v, sizeof raw);
  ExtendedParts p{};
  std::memcpy(&p.sig, raw, 8);
  unsigned top = unsigned(raw[8]) | unsigned(raw[9]) << 8;
  p.sign = (top & 0x8000) != 0;
  unsigned biased = top & 0x7FFF;
  p.zero = biased == 0 || (p.sig >> 63) == 0;
  p.exp2 = int(biased) - ExtendedBias;
  return p;
}

// The six bytes are put together in a register and stored at once (byte
// stores read back as a word stall the processor). x86-64 is
// little-endian, as the bytes are.
Real6 PackReal6(bool sign, int biased, uint64_t sig40) {
  uint64_t bits = uint64_t(uint8_t(biased)) | (sig40 & Fraction39Mask) << 8 | uint64_t(sign) << 47;
  Real6 r;
  std::memcpy(r.Bytes, &bits, sizeof r.Bytes);
  return r;
}

}  // namespace

Real6 ToReal6(long double v) {
  if (v != v) return Real6{};
  ExtendedParts p = SplitExtended(v);
  if (p.zero) return Real6{};
  // Magnitude = sig / 2^63 * 2^exp2; the Real6 exponent byte is exp2 + 129.
  int biased = p.exp2 + Real6Bias;
  if (biased <= 0) return Real6{};
  if (biased > 255) return PackReal6(p.sign, 255, ~uint64_t{0});
  // Keep 40 of the 64 significand bits; the first dropped bit decides:
  // 1 rounds the magnitude up (ties away from zero), 0 truncates.
  uint64_t sig40 = p.sig >> 24;
  if ((p.sig >> 23) & 1) {
    ++sig40;
    if (sig40 >> 40) {
      sig40 >>= 1;
      ++biased;
      if (biased > 255) return PackReal6(p.sign, 255, ~uint64_t{0});
    }
  }
  return PackReal6(p.sign, biased, sig40);
}

bool FitsReal6(long double v) {
  if (v != v) return false;
  ExtendedParts p = SplitExtended(v);
  if (p.zero) return true;
  int biased = p.exp2 + Real6Bias;
  if (biased < 255) return true;
  if (biased > 255) return false;
  // At the top binade only a significand that rounds up to 2^40 overflows.
  return (p.sig >> 23) != (uint64_t{1} << 41) - 1;
}

long double FromReal6(const Real6& r) {
  if (r.Bytes[0] == 0) return 0.0L;
  uint64_t f = 0;
  for (int i = 5; i >= 1; --i) f = f << 8 | r.Bytes[i];
  bool sign = (f >> 39) & 1;
  uint64_t sig = ((f & Fraction39Mask) | uint64_t{1} << 39) << 24;
  unsigned top = unsigned(int(r.Bytes[0]) - Real6Bias + ExtendedBias) | (sign ? 0x8000u : 0u);
  unsigned char raw[sizeof(long double)] = {};
  std::memcpy(raw, &sig, 8);
  raw[8] = uint8_t(top);
  raw[9] = uint8_t(top >> 8);
  long double v;
  std::memcpy(&v, raw, sizeof v);
  return v;
}

bool IsZeroReal6(const Real6& r) { return r.Bytes[0] == 0; }

// The steps by ten in 64-bit integers. A Real6 is sig * 2^(e - 168) with a
// 40-bit sig (leading 1 included) and the exponent byte e.
//
// Times ten: 10 * sig has at most 44 bits, so the working-precision product
// is exact and ToReal6 rounds the exact value; so does this, from the same
// 41 leading bits.
//
// Divided by ten: the working-precision quotient is sig / 10 rounded to 64
// bits, to nearest. Its fraction bits below the leading 41 are those of
// (sig mod 10) / 10, a repeating pattern of period four with two zeros in
// every period (0011, 0110, 1001 or 1100), or nothing at all when the
// division is exact. Rounding at the 64th bit adds at most one there, and
// that carry would need 23 ones in a row to reach the 41st bit: it never
// does. So the 41 leading bits of the rounded quotient are those of the
// exact one, which the integer quotient of sig * 2^24 by 10 gives; ToReal6
// rounds on them alone.
namespace {

// The 40-bit significand with its leading 1.
uint64_t Significand(const Real6& r) {
  uint64_t f = 0;
  std::memcpy(&f, r.Bytes + 1, 5);  // x86-64 is little-endian, as the bytes are
  return (f & Fraction39Mask) | uint64_t{1} << 39;
}

bool SignOf(const Real6& r) { return (r.Bytes[5] & 0x80) != 0; }

// The Real6 with the leading 41 bits sig41 of a magnitude whose exponent
// byte, before rounding, is biased: rounded as ToReal6 rounds.
Real6 RoundToReal6(bool sign, int biased, uint64_t sig41) {
  if (biased <= 0) return Real6{};
  if (biased > 255) return PackReal6(sign, 255, ~uint64_t{0});
  uint64_t sig40 = sig41 >> 1;
  if (sig41 & 1) {
    ++sig40;
    if (sig40 >> 40) {
      sig40 >>= 1;
      ++biased;
      if (biased > 255) return PackReal6(sign, 255, ~uint64_t{0});
    }
  }
  return PackReal6(sign, biased, sig40);
}

// 1 <= |r| < 10: exponent byte 129 to 131, or 132 (8 <= |r| < 16) with
// sig below 1.25 * 2^39.
bool MantissaInRange(const Real6& r) {
  int e = r.Bytes[0];
  return e >= 129 && (e < 132 || (e == 132 && Significand(r) < (uint64_t{5} << 37)));
}

}  // namespace

Real6 Real6TimesTen(const Real6& r) {
  if (IsZeroReal6(r)) return Real6{};
  uint64_t product = Significand(r) * 10;
  int e = r.Bytes[0];
  if (product >> 43) return RoundToReal6(SignOf(r), e + 4, product >> 3);
  return RoundToReal6(SignOf(r), e + 3, product >> 2);
}

Real6 Real6OverTen(const Real6& r) {
  if (IsZeroReal6(r)) return Real6{};
  uint64_t quotient = (Significand(r) << 24) / 10;
  int e = r.Bytes[0];
  if (quotient >> 60) return RoundToReal6(SignOf(r), e - 3, quotient >> 20);
  return RoundToReal6(SignOf(r), e - 4, quotient >> 19);
}

void ScaledNormalise(ScaledReal& x, int16_t& err) {
  err = 0;
  if (IsZeroReal6(x.Mantissa)) {
    x.Exponent = 0;
    return;
  }
  for (;;) {
    if (MantissaInRange(x.Mantissa)) return;
    if (err != 0) return;
    if (x.Exponent >= MaxScaledExponent || x.Exponent <= -MaxScaledExponent) {
      err = 1;
    } else if (x.Mantissa.Bytes[0] >= 132) {  // 10 or more
      ++x.Exponent;
      x.Mantissa = Real6OverTen(x.Mantissa);
    } else {
      --x.Exponent;
      x.Mantissa = Real6TimesTen(x.Mantissa);
    }
  }
}

void AlignExponents(ScaledReal& a, ScaledReal& b) {
  ScaledReal& low = a.Exponent < b.Exponent ? a : b;
  int16_t target = a.Exponent < b.Exponent ? b.Exponent : a.Exponent;
  // A mantissa that has become zero stays zero, so the remaining steps
  // would change nothing but the exponent.
  while (low.Exponent != target && !IsZeroReal6(low.Mantissa)) {
    ++low.Exponent;
    low.Mantissa = Real6OverTen(low.Mantissa);
  }
  low.Exponent = target;
}

void ScaledAdd(ScaledReal& a, const ScaledReal& b, int16_t& err) {
  ScaledReal copy = b;
  err = 0;
  AlignExponents(a, copy);
  a.Mantissa = ToReal6(FromReal6(a.Mantissa) + FromReal6(copy.Mantissa));
  ScaledNormalise(a, err);
}

__extension__ typedef unsigned __int128 Wide;

// ToReal6(FromReal6(a) * FromReal6(b)), bit for bit, in integers: the
// 80-bit product of the significands rounded to 64 bits to nearest, ties
// to even, as the working-precision product is, then to 40 bits as ToReal6
// rounds.
Real6 Real6Product(const Real6& a, const Real6& b) {
  if (IsZeroReal6(a) || IsZeroReal6(b)) return Real6{};
  Wide product = static_cast<Wide>(Significand(a)) * Significand(b);
  // Both significands lie in [2^39, 2^40): the product has 79 or 80 bits.
  int bits = (product >> 79) ? 80 : 79;
  int dropped = bits - 64;
  uint64_t q = uint64_t(product >> dropped);
  uint64_t rest = uint64_t(product) & ((uint64_t{1} << dropped) - 1);
  uint64_t half = uint64_t{1} << (dropped - 1);
  // Value = product * 2^(ea + eb - 336); its binary exponent is that of the
  // leading bit.
  int exp2 = bits - 1 + int(a.Bytes[0]) + int(b.Bytes[0]) - 336;
  if (rest > half || (rest == half && (q & 1))) {
    ++q;
    if (q == 0) {  // carried out of 64 bits
      q = uint64_t{1} << 63;
      ++exp2;
    }
  }
  return RoundToReal6(SignOf(a) != SignOf(b), exp2 + Real6Bias, q >> 23);
}

void ScaledMultiply(ScaledReal& a, const ScaledReal& b, int16_t& err) {
  ScaledReal copy = b;
  err = 0;
  a.Mantissa = Real6Product(a.Mantissa, copy.Mantissa);
  int32_t s = int32_t(a.Exponent) + int32_t(copy.Exponent);
  if (s > MaxScaledExponent || s < -MaxScaledExponent) {
    err = 1;
    return;
  }
  a.Exponent = int16_t(s);
  ScaledNormalise(a, err);
}

void ScaledNegate(ScaledReal& x) { x.Mantissa = ToReal6(FromReal6(x.Mantissa) * -1.0L); }

void ScaledReciprocal(ScaledReal& x, int16_t& err) {
  x.Mantissa = ToReal6(1.0L / FromReal6(x.Mantissa));
  x.Exponent = int16_t(-x.Exponent);
  ScaledNormalise(x, err);
}

namespace {

constexpr int PowerTableLow = -38;
constexpr int PowerTableHigh = 38;

// The powers by repeated rounded steps from 1, as PowerOfTen defines them.
struct PowerTable {
  Real6 Values[PowerTableHigh - PowerTableLow + 1];
  PowerTable() {
    Real6 r = ToReal6(1.0L);
    Values[-PowerTableLow] = r;
    for (int n = 1; n <= PowerTableHigh; ++n) {
      r = ToReal6(FromReal6(r) * 10.0L);
      Values[n - PowerTableLow] = r;
    }
    r = ToReal6(1.0L);
    for (int n = -1; n >= PowerTableLow; --n) {
      r = ToReal6(FromReal6(r) / 10.0L);
      Values[n - PowerTableLow] = r;
    }
  }
};

}  // namespace

Real6 PowerOfTen(int16_t n) {
  static const PowerTable table;
  if (n >= PowerTableLow && n <= PowerTableHigh) return table.Values[n - PowerTableLow];
  // Beyond the table the steps have reached zero (n <= -39) or saturated.
  if (n < PowerTableLow) return Real6{};
  return ToReal6(FromReal6(table.Values[PowerTableHigh - PowerTableLow]) * 10.0L);
}
