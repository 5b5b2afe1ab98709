// SPDX-License-Identifier: MIT
#pragma once
// Extended-range numbers.
//
// A Real6 is a 6-byte binary real, little-endian:
//   Bytes[0]       biased binary exponent e (bias 129); e = 0 means zero
//   Bytes[1..5]    39-bit fraction f, Bytes[1] least significant,
//                  bits 0..6 of Bytes[5] most significant
//   Bytes[5] bit 7 sign (1 = negative)
// Value = (-1)^sign * (1 + f / 2^39) * 2^(e - 129) for e = 1..255.
// No subnormals, infinities or NaNs; zero is always six zero bytes.
// Magnitudes run from 2^-128 to (2 - 2^-39) * 2^126.
//
// All arithmetic is defined in long double (the x86-64 80-bit extended
// format, 64-bit significand), narrowed back with ToReal6 after every step;
// the routines that work in integers give those results bit for bit.
//
// A ScaledReal is Mantissa * 10^Exponent. Normalised: Mantissa is zero and
// Exponent 0, or 1 <= |Mantissa| < 10 and |Exponent| <= 32760.
// Every routine that can fail sets err to 0 on entry and to 1 on failure;
// on failure the value left behind is unspecified.
#include <cstdint>

struct Real6 {
  uint8_t Bytes[6];
};

struct ScaledReal {
  Real6 Mantissa;
  int16_t Exponent;
};

// Largest exponent magnitude of a normalised ScaledReal.
constexpr int16_t MaxScaledExponent = 32760;

// Narrows v to a Real6. A magnitude below 2^-128 becomes zero. Otherwise the
// 64-bit significand is rounded to 40 bits to nearest, ties away from zero
// (the first dropped bit decides); a carry raises the exponent.
// A magnitude of 2^127 or more (before or after rounding) cannot be stored:
// callers test FitsReal6 first; such a value saturates to the largest
// magnitude with its sign. A NaN gives zero.
Real6 ToReal6(long double v);

// True when ToReal6(v) stores v without overflow: v is not a NaN and its
// magnitude stays below 2^127 after rounding to 40 bits.
bool FitsReal6(long double v);

// The exact value of r (widening is exact).
long double FromReal6(const Real6& r);

// True for the zero Real6 (exponent byte 0, whatever the other bytes hold).
bool IsZeroReal6(const Real6& r);

// ToReal6(FromReal6(r) * 10) and ToReal6(FromReal6(r) / 10), bit for bit,
// worked out in 64-bit integers.
Real6 Real6TimesTen(const Real6& r);
Real6 Real6OverTen(const Real6& r);

// ToReal6(FromReal6(a) * FromReal6(b)), bit for bit, in integers.
Real6 Real6Product(const Real6& a, const Real6& b);

// Brings x into normalised form, one multiplication or division by ten per
// step, each rounded with ToReal6. Fails (err 1) when a step would be needed
// while |Exponent| >= 32760, whichever way the step would go.
void ScaledNormalise(ScaledReal& x, int16_t& err);

// Raises the smaller exponent of a and b to the larger one, dividing its
// mantissa by ten (rounded with ToReal6) once per unit. Cannot fail.
void AlignExponents(ScaledReal& a, ScaledReal& b);

// a := a + b, normalised. b may be the same object as a. A zero term leaves
// the other as it is (normalised), whatever its exponent. Fails only when
// the normalised sum needs an exponent beyond +-32760; an exact cancellation
// gives zero with exponent 0.
void ScaledAdd(ScaledReal& a, const ScaledReal& b, int16_t& err);

// a := a * b, normalised. b may be the same object as a. Fails when the
// exponent sum or the normalisation leaves +-32760 (too small fails as too
// large does; nothing is flushed to zero).
void ScaledMultiply(ScaledReal& a, const ScaledReal& b, int16_t& err);

// x := -x. Cannot fail; a normalised x stays normalised.
void ScaledNegate(ScaledReal& x);

// x := 1 / x, normalised. x must not be zero (callers check first).
void ScaledReciprocal(ScaledReal& x, int16_t& err);

// 10^n as a Real6, built by |n| multiplications (n > 0) or divisions (n < 0)
// by ten from 1, each rounded with ToReal6. Zero for n <= -39; n >= 39 does
// not fit and saturates.
Real6 PowerOfTen(int16_t n);

// Largest power of ten that Real6FromDecimal takes: every power up to it is
// exact in working precision.
constexpr int MaxExactPowerOfTen = 27;

// r := ToReal6(v) for v = digits * 10^scale worked out in working precision
// as one multiplication (scale >= 0) or division (scale < 0) of the exact
// digits by the exact power of ten, rounded to 64 bits to nearest, ties to
// even; negated when negative. Done in integers, bit for bit the same.
// |scale| <= MaxExactPowerOfTen. False (r unset) when v does not fit a
// Real6 (FitsReal6), or lies within a factor of two of not fitting.
bool Real6FromDecimal(bool negative, uint64_t digits, int scale, Real6& r);

// x := Real6FromDecimal(negative, digits, scale) * 10^exponent, normalised
// as ScaledNormalise normalises it (err as its err). False, with x and err
// untouched, where Real6FromDecimal is false.
bool ScaledFromDecimal(bool negative, uint64_t digits, int scale, int16_t exponent, ScaledReal& x, int16_t& err);
