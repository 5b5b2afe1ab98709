// SPDX-License-Identifier: MIT
#include "numbers/scaledreal.h"

#include <cstring>
#include <limits>

#include "numbers/exactpowers.h"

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

bool IsZeroReal6(const Real6& r) { return r.Bytes[0] == 0; }

// The integer routines work on a Real6 taken apart, and put it together
// once at the end: a Real6 is sig * 2^(e - 168) with a 40-bit sig (leading
// 1 included) and the exponent byte e.
namespace {

// Biased is the exponent byte e, 0 for zero (Sig is then 0 as well).
struct Parts {
  uint64_t Sig;
  int Biased;
  bool Sign;
};

constexpr Parts ZeroParts{0, 0, false};

// The helpers below are small and sit inside every step: always inlined,
// the parts stay in registers from unpacking to packing.

// The six bytes as one word, read in two loads that stay within them.
[[gnu::always_inline]] inline uint64_t Bits48(const Real6& r) {
  uint32_t low;
  uint16_t high;
  std::memcpy(&low, r.Bytes, 4);  // x86-64 is little-endian, as the bytes are
  std::memcpy(&high, r.Bytes + 4, 2);
  return low | uint64_t(high) << 32;
}

[[gnu::always_inline]] inline Parts Unpack(const Real6& r) {
  uint64_t bits = Bits48(r);
  if ((bits & 0xFF) == 0) return ZeroParts;
  return Parts{(bits >> 8 & Fraction39Mask) | uint64_t{1} << 39, int(bits & 0xFF), (bits >> 47) != 0};
}

[[gnu::always_inline]] inline Real6 Pack(Parts p) { return p.Biased == 0 ? Real6{} : PackReal6(p.Sign, p.Biased, p.Sig); }

// The Real6 with the leading 41 bits sig41 of a magnitude whose exponent
// byte, before rounding, is biased: rounded as ToReal6 rounds.
[[gnu::always_inline]] constexpr Parts RoundParts(bool sign, int biased, uint64_t sig41) {
  if (biased <= 0) return ZeroParts;
  constexpr Parts Largest{(uint64_t{1} << 40) - 1, 255, false};
  if (biased > 255) return Parts{Largest.Sig, 255, sign};
  uint64_t sig40 = (sig41 >> 1) + (sig41 & 1);
  if (sig40 >> 40) {
    sig40 >>= 1;
    if (++biased > 255) return Parts{Largest.Sig, 255, sign};
  }
  return Parts{sig40, biased, sign};
}

// Times ten: 10 * sig has at most 44 bits, so the working-precision product
// is exact and ToReal6 rounds the exact value; so does this, from the same
// 41 leading bits.
[[gnu::always_inline]] constexpr Parts TimesTen(Parts p) {
  if (p.Biased == 0) return ZeroParts;
  uint64_t product = p.Sig * 10;
  // 43 or 44 bits: the window of 41 moves with the leading one, by a shift
  // rather than a branch (which way it goes follows the value).
  int top = int(product >> 43);
  return RoundParts(p.Sign, p.Biased + 3 + top, product >> (2 + top));
}

// Divided by ten: the working-precision quotient is sig / 10 rounded to 64
// bits, to nearest. Its fraction bits below the leading 41 are those of
// (sig mod 10) / 10, a repeating pattern of period four with two zeros in
// every period (0011, 0110, 1001 or 1100), or nothing at all when the
// division is exact. Rounding at the 64th bit adds at most one there, and
// that carry would need 23 ones in a row to reach the 41st bit: it never
// does. So the 41 leading bits of the rounded quotient are those of the
// exact one, which the integer quotient of sig * 2^24 by 10 gives; ToReal6
// rounds on them alone.
[[gnu::always_inline]] constexpr Parts OverTen(Parts p) {
  if (p.Biased == 0) return ZeroParts;
  uint64_t quotient = (p.Sig << 24) / 10;
  int top = int(quotient >> 60);  // 60 or 61 bits, as in TimesTen
  return RoundParts(p.Sign, p.Biased - 4 + top, quotient >> (19 + top));
}

// The exponent byte above the 40-bit sig (leading 1 included) orders
// magnitudes as numbers: one comparison places a value against a bound.
[[gnu::always_inline]] constexpr uint64_t Magnitude(Parts p) { return uint64_t(p.Biased) << 40 | p.Sig; }

// |r| = 1 and |r| = 10 (exponent byte 132, sig 1.25 * 2^39).
constexpr uint64_t MagnitudeOne = Magnitude(Parts{uint64_t{1} << 39, Real6Bias, false});
constexpr uint64_t MagnitudeTen = Magnitude(Parts{uint64_t{5} << 37, Real6Bias + 3, false});

// 1 <= |r| < 10.
[[gnu::always_inline]] inline bool InRange(Parts p) {
  return Magnitude(p) - MagnitudeOne < MagnitudeTen - MagnitudeOne;
}

// Steps p by ten, one rounded step at a time, until it is in range; fails
// (err 1, p and exponent as far as they came) when a step is needed while
// |exponent| >= 32760. p is not zero.
[[gnu::always_inline]] inline void NormaliseParts(Parts& p, int& exponent, int16_t& err) {
  while (!InRange(p)) {
    if (exponent >= MaxScaledExponent || exponent <= -MaxScaledExponent) {
      err = 1;
      return;
    }
    if (p.Biased >= 132) {  // 10 or more
      ++exponent;
      p = OverTen(p);
    } else {
      --exponent;
      p = TimesTen(p);
    }
  }
}

}  // namespace

long double FromReal6(const Real6& r) {
  Parts p = Unpack(r);
  if (p.Biased == 0) return 0.0L;
  uint64_t sig = p.Sig << 24;
  auto top = uint16_t((p.Biased - Real6Bias + ExtendedBias) | (p.Sign ? 0x8000 : 0));
  unsigned char raw[sizeof(long double)] = {};
  std::memcpy(raw, &sig, 8);
  std::memcpy(raw + 8, &top, 2);
  long double v;
  std::memcpy(&v, raw, sizeof v);
  return v;
}

Real6 Real6TimesTen(const Real6& r) { return Pack(TimesTen(Unpack(r))); }

Real6 Real6OverTen(const Real6& r) { return Pack(OverTen(Unpack(r))); }

void ScaledNormalise(ScaledReal& x, int16_t& err) {
  err = 0;
  if (IsZeroReal6(x.Mantissa)) {
    x.Exponent = 0;
    return;
  }
  Parts p = Unpack(x.Mantissa);
  if (InRange(p)) return;
  int exponent = x.Exponent;
  NormaliseParts(p, exponent, err);
  x.Mantissa = Pack(p);
  x.Exponent = int16_t(exponent);
}

void AlignExponents(ScaledReal& a, ScaledReal& b) {
  ScaledReal& low = a.Exponent < b.Exponent ? a : b;
  int16_t target = a.Exponent < b.Exponent ? b.Exponent : a.Exponent;
  // A mantissa that has become zero stays zero, so the remaining steps
  // would change nothing but the exponent.
  if (low.Exponent != target && !IsZeroReal6(low.Mantissa)) {
    Parts p = Unpack(low.Mantissa);
    for (int e = low.Exponent; e != target && p.Biased != 0; ++e) p = OverTen(p);
    low.Mantissa = Pack(p);
  }
  low.Exponent = target;
}

namespace {

// ToReal6(FromReal6(a) + FromReal6(b)), bit for bit, in integers: the exact
// sum (or difference) rounded to 64 bits to nearest, ties to even, as the
// working-precision sum is, then to 40 bits as ToReal6 rounds. A term more
// than 80 binary places below the other is below half the last of its 64
// bits, and the sum rounds back to the other.
[[gnu::always_inline]] inline Parts SumParts(Parts a, Parts b) {
  if (a.Biased == 0) return b;
  if (b.Biased == 0) return a;
  if (b.Biased > a.Biased || (b.Biased == a.Biased && b.Sig > a.Sig)) {
    Parts larger = b;
    b = a;
    a = larger;
  }
  int apart = a.Biased - b.Biased;
  if (apart > 80) return a;
  ExactWide x = ExactWide(a.Sig) << apart, y = b.Sig;
  ExactWide sum = a.Sign == b.Sign ? x + y : x - y;
  if (sum == 0) return ZeroParts;
  uint64_t high = uint64_t(sum >> 64), low = uint64_t(sum);
  int bits = high ? 128 - __builtin_clzll(high) : 64 - __builtin_clzll(low);
  // q: the 64 leading bits, worth q * 2^shift units of b.
  int shift = bits - 64;
  uint64_t q;
  if (shift > 0) {
    q = uint64_t(sum >> shift);
    ExactWide rest = sum & ((ExactWide(1) << shift) - 1), half = ExactWide(1) << (shift - 1);
    if ((rest > half || (rest == half && (q & 1))) && ++q == 0) {
      q = uint64_t{1} << 63;
      ++shift;
    }
  } else {
    q = low << -shift;
  }
  return RoundParts(a.Sign, shift + b.Biased + 24, q >> 23);
}

}  // namespace

void ScaledAdd(ScaledReal& a, const ScaledReal& b, int16_t& err) {
  ScaledReal copy = b;
  err = 0;
  // x + 0 is x. Zero is held with exponent 0, so aligning it with a term
  // of a negative exponent would divide that term down to zero.
  if (IsZeroReal6(copy.Mantissa)) {
    ScaledNormalise(a, err);
    return;
  }
  if (IsZeroReal6(a.Mantissa)) {
    a = copy;
    ScaledNormalise(a, err);
    return;
  }
  AlignExponents(a, copy);
  a.Mantissa = Pack(SumParts(Unpack(a.Mantissa), Unpack(copy.Mantissa)));
  ScaledNormalise(a, err);
}

using Wide = ExactWide;

namespace {

// ToReal6(FromReal6(a) * FromReal6(b)), bit for bit, in integers: the
// 80-bit product of the significands rounded to 64 bits to nearest, ties
// to even, as the working-precision product is, then to 40 bits as ToReal6
// rounds. ToReal6 reads only the leading 41 of the 64 bits, and rounding to
// 64 bits changes those only by a carry through the 23 below them, so it is
// worked out only when those are all ones; the 64 bits are then odd, and a
// tie rounds up.
[[gnu::always_inline]] inline Parts ProductParts(Parts a, Parts b) {
  if (a.Biased == 0 || b.Biased == 0) return ZeroParts;
  Wide product = static_cast<Wide>(a.Sig) * b.Sig;
  uint64_t high = uint64_t(product >> 64), low = uint64_t(product);
  // Both significands lie in [2^39, 2^40): the product has 79 or 80 bits.
  int top = int(high >> 15);
  int dropped = 15 + top;
  uint64_t q = high << (64 - dropped) | low >> dropped;
  uint64_t sig41 = q >> 23;
  constexpr uint64_t Below = (uint64_t{1} << 23) - 1;
  if ((q & Below) == Below) sig41 += (low & ((uint64_t{1} << dropped) - 1)) >= uint64_t{1} << (dropped - 1);
  // Value = product * 2^(ea + eb - 336); its binary exponent is that of the
  // leading bit. A carry to 2^41 is taken by RoundParts as one more bit.
  int exp2 = 78 + top + a.Biased + b.Biased - 336;
  return RoundParts(a.Sign != b.Sign, exp2 + Real6Bias, sig41);
}

}  // namespace

Real6 Real6Product(const Real6& a, const Real6& b) { return Pack(ProductParts(Unpack(a), Unpack(b))); }

namespace {

// 5^k for k = 0..MaxExactPowerOfTen, each below 2^63.
uint64_t FiveTo(int k) { return uint64_t(ExactPowers.Five[k]); }

// (high * 2^64 + low) / divisor and its remainder, for high < divisor (the
// quotient fits 64 bits): one hardware division (the compiler's 128-bit
// division would call a library routine).
uint64_t DivideWide(uint64_t high, uint64_t low, uint64_t divisor, uint64_t& remainder) {
  uint64_t quotient;
  __asm__("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), "rm"(divisor));
  return quotient;
}

}  // namespace

// The working-precision value is digits * 5^scale * 2^scale (or digits /
// 5^-scale * 2^scale) rounded to 64 bits; the power of two only moves the
// exponent, so the rounding is that of the product or quotient by the power
// of five, which fits 128 bits: 5^27 * 2^64 < 2^127.
namespace {

// Real6FromDecimal's value as parts.
[[gnu::always_inline]] inline bool DecimalParts(bool negative, uint64_t digits, int scale, Parts& p) {
  if (digits == 0) {
    p = ZeroParts;
    return true;
  }
  uint64_t sig;  // the 64-bit significand, leading bit at 2^63
  int exp2;      // the binary exponent of that bit
  if (scale >= 0) {
    Wide product = static_cast<Wide>(digits) * FiveTo(scale);
    uint64_t high = uint64_t(product >> 64);
    if (high == 0) {
      int lead = __builtin_clzll(uint64_t(product));
      sig = uint64_t(product) << lead;
      exp2 = 63 - lead + scale;
    } else {
      // 65 to 127 bits: round the dropped ones to nearest, ties to even.
      int dropped = 64 - __builtin_clzll(high);
      sig = uint64_t(product >> dropped);
      uint64_t rest = uint64_t(product) & ((uint64_t{1} << dropped) - 1);
      uint64_t half = uint64_t{1} << (dropped - 1);
      exp2 = 63 + dropped + scale;
      if (rest > half || (rest == half && (sig & 1))) {
        if (++sig == 0) {
          sig = uint64_t{1} << 63;
          ++exp2;
        }
      }
    }
  } else {
    // The quotient by 5^k of digits shifted left so far that it has exactly
    // 64 bits, and its remainder. 5^k is odd, so the exact quotient never
    // lies halfway: it rounds up when the remainder is more than half the
    // divisor.
    uint64_t divisor = FiveTo(-scale);
    int digitsLead = __builtin_clzll(digits), divisorLead = __builtin_clzll(divisor);
    int shift = 63 + digitsLead - divisorLead + ((digits << digitsLead) < (divisor << divisorLead) ? 1 : 0);
    Wide dividend = static_cast<Wide>(digits) << shift;
    uint64_t remainder;
    sig = DivideWide(uint64_t(dividend >> 64), uint64_t(dividend), divisor, remainder);
    exp2 = 63 - shift + scale;
    // Added rather than branched on: whether it rounds up follows the digits.
    sig += remainder > divisor - remainder;
    if (sig == 0) {  // rounded up to 2^64
      sig = uint64_t{1} << 63;
      ++exp2;
    }
  }
  int biased = exp2 + Real6Bias;
  // Beyond the top binade, or rounding up out of it, does not fit.
  if (biased > 255 || (biased == 255 && (sig >> 23) == (uint64_t{1} << 41) - 1)) return false;
  p = RoundParts(negative, biased, sig >> 23);
  return true;
}

}  // namespace

bool Real6FromDecimal(bool negative, uint64_t digits, int scale, Real6& r) {
  Parts p;
  if (!DecimalParts(negative, digits, scale, p)) return false;
  r = Pack(p);
  return true;
}

bool ScaledFromDecimal(bool negative, uint64_t digits, int scale, int16_t exponent, ScaledReal& x, int16_t& err) {
  Parts p;
  if (!DecimalParts(negative, digits, scale, p)) return false;
  err = 0;
  int e = exponent;
  if (p.Biased == 0) {
    e = 0;
  } else if (!InRange(p)) {
    NormaliseParts(p, e, err);
  }
  x.Mantissa = Pack(p);
  x.Exponent = int16_t(e);
  return true;
}

void ScaledMultiply(ScaledReal& a, const ScaledReal& b, int16_t& err) {
  err = 0;
  Parts p = ProductParts(Unpack(a.Mantissa), Unpack(b.Mantissa));
  int exponent = int(a.Exponent) + int(b.Exponent);
  if (exponent > MaxScaledExponent || exponent < -MaxScaledExponent) {
    a.Mantissa = Pack(p);
    err = 1;
    return;
  }
  if (p.Biased == 0) {
    exponent = 0;
  } else {
    NormaliseParts(p, exponent, err);
  }
  a.Mantissa = Pack(p);
  a.Exponent = int16_t(exponent);
}

// Negation is exact, so ToReal6 gives the same Real6 with the sign turned;
// zero stays six zero bytes.
void ScaledNegate(ScaledReal& x) {
  Parts p = Unpack(x.Mantissa);
  p.Sign = !p.Sign;
  x.Mantissa = Pack(p);
}

void ScaledReciprocal(ScaledReal& x, int16_t& err) {
  x.Mantissa = ToReal6(1.0L / FromReal6(x.Mantissa));
  x.Exponent = int16_t(-x.Exponent);
  ScaledNormalise(x, err);
}

namespace {

constexpr int PowerTableLow = -38;
constexpr int PowerTableHigh = 38;

// The six bytes of a Real6 as the low bits of a word.
constexpr uint64_t PackedBits(Parts p) {
  return p.Biased == 0 ? 0 : uint64_t(p.Biased) | (p.Sig & Fraction39Mask) << 8 | uint64_t(p.Sign) << 47;
}

// The powers by repeated rounded steps from 1, as PowerOfTen defines them,
// made by the compiler with the integer steps, and one more step up: there
// the steps have saturated.
struct PowerTable {
  uint64_t Bits[PowerTableHigh - PowerTableLow + 2];
  constexpr PowerTable() : Bits() {
    constexpr Parts One{uint64_t{1} << 39, Real6Bias, false};
    Parts up = One, down = One;
    Bits[-PowerTableLow] = PackedBits(One);
    for (int n = 1; n <= PowerTableHigh + 1; ++n) {
      up = TimesTen(up);
      Bits[n - PowerTableLow] = PackedBits(up);
    }
    for (int n = -1; n >= PowerTableLow; --n) {
      down = OverTen(down);
      Bits[n - PowerTableLow] = PackedBits(down);
    }
  }
};

constexpr PowerTable Powers;

}  // namespace

Real6 PowerOfTen(int16_t n) {
  // Below the table the steps have reached zero.
  if (n < PowerTableLow) return Real6{};
  int i = (n > PowerTableHigh ? PowerTableHigh + 1 : n) - PowerTableLow;
  Real6 r;
  std::memcpy(r.Bytes, &Powers.Bits[i], sizeof r.Bytes);  // x86-64 is little-endian, as the bytes are
  return r;
}
