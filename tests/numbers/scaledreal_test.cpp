// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "numbers/scaledreal.h"

namespace {

// Independent reference of the narrowing rule: scale the significand to
// [2^39, 2^40), round half away from zero, scale back.
long double ReferenceNarrow(long double v) {
  if (v == 0) return 0;
  // The test is on the value before rounding. Just under 2^-128 a value could round up to 2^-128,
  // but the rule wants zero there, so this must come before the rounding below.
  if (std::fabs(v) < std::ldexp(1.0L, -128)) return 0;
  int exp2 = 0;
  // frexp returns a magnitude in [0.5, 1), which 40 more bits move to [2^39, 2^40). For 1.0 that
  // is 0.5 with exp2 1, then sig 2^39, scaled back by 2^-39 to 1.0.
  long double fraction = std::frexp(v, &exp2);
  long double sig = std::round(std::ldexp(fraction, 40));
  // Rounding may carry sig up to 2^40; ldexp then simply yields the next power of two, so the
  // carry needs no case of its own.
  return std::ldexp(sig, exp2 - 40);
}

// The mantissa is narrowed but not normalised, which lets rows start from values such as 12345 or
// 0.05. The exponent is cast unchecked, so callers must stay within int16_t.
ScaledReal Make(long double mantissa, int exponent) { return ScaledReal{ToReal6(mantissa), int16_t(exponent)}; }

long double M(const ScaledReal& x) { return FromReal6(x.Mantissa); }

TEST(Real6, WorkingPrecisionHasA64BitSignificand) {
  // Fails if long double steps were carried out in double or with the x87
  // precision control lowered.
  volatile long double tiny = std::ldexp(1.0L, -63);
  // 2^-63 is the last significand bit of 1.0 in the 64-bit format; with 53 bits the sum would be
  // 1.0 again. The volatile variables force the arithmetic to happen at run time.
  volatile long double sum = 1.0L + tiny;
  EXPECT_EQ(sum - 1.0L, tiny);
  volatile long double three = 3;
  EXPECT_NE(static_cast<long double>(static_cast<double>(1 / three)), 1 / three);
}

TEST(Real6, ByteLayout) {
  struct Row {
    long double Value;
    uint8_t Bytes[6];
  };
  // Byte 0 is the exponent plus 129, with 0 kept for zero. Bytes 1 to 5 hold 39 fraction bits,
  // lowest byte first, and the top bit of byte 5 is the sign; the leading 1 is not stored. So 10 =
  // 1.25 * 2^3 gives 132 and a fraction of 0.25, which is 0x20 in byte 5.
  const Row rows[] = {
      {1.0L, {129, 0, 0, 0, 0, 0}},
      {-1.0L, {129, 0, 0, 0, 0, 0x80}},
      {0.5L, {128, 0, 0, 0, 0, 0}},
      {1.5L, {129, 0, 0, 0, 0, 0x40}},
      {10.0L, {132, 0, 0, 0, 0, 0x20}},
      {std::ldexp(1.0L, -128), {1, 0, 0, 0, 0, 0}},
      {1.0L + std::ldexp(1.0L, -39), {129, 1, 0, 0, 0, 0}},
      // The first dropped bit decides: a tie rounds the magnitude up...
      {1.0L + std::ldexp(1.0L, -40), {129, 1, 0, 0, 0, 0}},
      {-(1.0L + std::ldexp(1.0L, -40)), {129, 1, 0, 0, 0, 0x80}},
      // ...and anything below it truncates, however close.
      {1.0L + std::ldexp(1.0L, -40) - std::ldexp(1.0L, -63), {129, 0, 0, 0, 0, 0}},
      // A carry out of the significand raises the exponent.
      {2.0L - std::ldexp(1.0L, -40), {130, 0, 0, 0, 0, 0}},
      {std::ldexp(2.0L - std::ldexp(1.0L, -39), 126), {255, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      // Below 2^-128 everything is zero, even what would round up to it.
      {std::ldexp(1.0L, -129), {0, 0, 0, 0, 0, 0}},
      {std::ldexp(2.0L - std::ldexp(1.0L, -40), -129), {0, 0, 0, 0, 0, 0}},
      {-0.0L, {0, 0, 0, 0, 0, 0}},
      {std::ldexp(1.0L, -16440), {0, 0, 0, 0, 0, 0}},  // long double subnormal
  };
  for (const Row& row : rows) {
    Real6 r = ToReal6(row.Value);
    EXPECT_EQ(0, std::memcmp(r.Bytes, row.Bytes, 6)) << "value " << static_cast<double>(row.Value);
  }
}

TEST(Real6, ZeroIsRecognisedByExponentByteAlone) {
  // An exponent byte of 0 means zero even with fraction bits and the sign bit set, as here.
  Real6 r{{0, 1, 2, 3, 4, 0x85}};
  EXPECT_TRUE(IsZeroReal6(r));
  EXPECT_EQ(FromReal6(r), 0.0L);
}

TEST(Real6, FitsBelowTwoToThe127AfterRounding) {
  long double largest = std::ldexp(2.0L - std::ldexp(1.0L, -39), 126);
  EXPECT_TRUE(FitsReal6(largest));
  EXPECT_TRUE(FitsReal6(-largest));
  // 2^63 is one unit in the last place of a long double in this binade. Taking it off the tie
  // leaves a value just below halfway, which rounds down and still fits.
  EXPECT_TRUE(FitsReal6(std::ldexp(2.0L - std::ldexp(1.0L, -40), 126) - std::ldexp(1.0L, 126 - 63)));
  EXPECT_FALSE(FitsReal6(std::ldexp(2.0L - std::ldexp(1.0L, -40), 126)));  // rounds up to 2^127
  EXPECT_FALSE(FitsReal6(std::ldexp(1.0L, 127)));
  EXPECT_FALSE(FitsReal6(1e39L));
  EXPECT_FALSE(FitsReal6(HUGE_VALL));
  EXPECT_FALSE(FitsReal6(std::nanl("")));
  // Too small is not a misfit: such values narrow to zero. Only magnitudes that reach 2^127 after
  // rounding, infinity and NaN are refused.
  EXPECT_TRUE(FitsReal6(1e-50L));
  EXPECT_TRUE(FitsReal6(0.0L));
}

TEST(Real6, NarrowingMatchesReferenceOnRandomValues) {
  std::mt19937_64 random(20261222);
  for (int i = 0; i < 200000; ++i) {
    // The forced top bit gives a full 64-bit significand, so the value lies in [1, 2) * 2^exp2 and
    // its low 24 bits exercise the rounding.
    uint64_t bits = random() | uint64_t{1} << 63;
    int exp2 = int(random() % 262) - 132;  // from below 2^-128 to the top binade
    long double v = std::ldexp(static_cast<long double>(bits), exp2 - 63);
    if (random() & 1) v = -v;
    // exp2 runs from -132 to 129, so the highest draws exceed the format and are left out here.
    if (!FitsReal6(v)) continue;
    long double expected = ReferenceNarrow(v);
    long double actual = FromReal6(ToReal6(v));
    ASSERT_EQ(actual, expected) << std::hexfloat << "input " << v;
    ASSERT_EQ(FromReal6(ToReal6(actual)), actual);  // widening and narrowing round-trip
  }
}

TEST(ScaledNormalise, Cases) {
  struct Row {
    long double Mantissa;
    int Exponent;
    int Err;
    long double ExpectedMantissa;  // checked when Err is 0
    int ExpectedExponent;
  };
  // A step is refused once the exponent stands at either limit, so 99E32760 fails while 9.99E32760
  // needs no step and passes. -0.05E3 takes two steps up, to -0.5E2 and then -5E1.
  const Row rows[] = {
      {12345, 0, 0, 0, 4},
      {0, 1234, 0, 0, 0},
      {99, 32760, 1, 0, 0},
      {9.99L, 32760, 0, 9.99L, 32760},
      {0.5L, -32760, 1, 0, 0},
      {16, -32760, 1, 0, 0},  // refused although 1.6E-32759 would fit
      {-0.05L, 3, 0, -5.0L, 1},
      {1e-38L, 0, 0, 0, -38},
  };
  for (const Row& row : rows) {
    ScaledReal x = Make(row.Mantissa, row.Exponent);
    int16_t err = 99;
    ScaledNormalise(x, err);
    EXPECT_EQ(err, row.Err) << static_cast<double>(row.Mantissa) << "E" << row.Exponent;
    if (row.Err != 0) continue;
    EXPECT_EQ(x.Exponent, row.ExpectedExponent) << static_cast<double>(row.Mantissa);
    // An expected mantissa of 0 marks a row where only the exponent is compared, as after many
    // rounded steps the mantissa need not equal the narrowed decimal.
    if (row.ExpectedMantissa != 0) {
      EXPECT_EQ(M(x), FromReal6(ToReal6(row.ExpectedMantissa)));
    }
  }
}

TEST(ScaledNormalise, RoundsAfterEveryStep) {
  // Four divisions by ten, each narrowed, not one division by 10^4.
  ScaledReal x = Make(12345, 0);
  int16_t err = 0;
  ScaledNormalise(x, err);
  long double m = 12345;
  for (int i = 0; i < 4; ++i) m = FromReal6(ToReal6(m / 10));
  EXPECT_EQ(M(x), m);
  // The loop above repeats the same steps and so could share a mistake with the routine; this ties
  // the result to the true quotient.
  EXPECT_NEAR(static_cast<double>(M(x)), 1.2345, 1e-11);
}

// a op b from rows {a, exponent, b, exponent, err, mantissa, exponent}.
struct BinaryRow {
  long double A;
  int ExpA;
  long double B;
  int ExpB;
  int Err;
  long double Mantissa;
  int Exponent;
};

// Multiply and add share this signature, so one checker serves both. The result replaces the first
// operand, and its mantissa is compared with the row without narrowing, so rows need results that
// Real6 holds exactly, such as 6 or 2.5, not 0.1.
template <size_t N>
void CheckBinaryRows(const BinaryRow (&rows)[N], void (*op)(ScaledReal&, const ScaledReal&, int16_t&), const char* symbol) {
  for (const BinaryRow& row : rows) {
    ScaledReal a = Make(row.A, row.ExpA);
    ScaledReal b = Make(row.B, row.ExpB);
    int16_t err = 99;
    op(a, b, err);
    EXPECT_EQ(err, row.Err) << static_cast<double>(row.A) << "E" << row.ExpA << ' ' << symbol << ' '
                            << static_cast<double>(row.B) << "E" << row.ExpB;
    if (row.Err != 0) continue;
    EXPECT_EQ(M(a), row.Mantissa);
    EXPECT_EQ(a.Exponent, row.Exponent);
  }
}

TEST(ScaledMultiply, Cases) {
  // Normalisation follows the product: 2.5E3 * 4E-1 is 10E2 and becomes 1E3. The exponent sum is
  // checked before that, so 40000 fails at once.
  const BinaryRow rows[] = {
      {5, 20000, 5, 20000, 1, 0, 0},          // exponent sum 40000
      {5, 16380, 5, 16380, 1, 0, 0},          // 25E32760 cannot be normalised
      {2, 16380, 3, 16380, 0, 6, 32760},
      {1, -20000, 1, -20000, 1, 0, 0},        // too small fails, nothing flushes to zero
      {2.5L, 3, 4, -1, 0, 1, 3},
      {-2, 7, 3, 2, 0, -6, 9},
      {0, 0, 7, 300, 0, 0, 0},
  };
  CheckBinaryRows(rows, ScaledMultiply, "*");
}

TEST(ScaledMultiply, SameObjectAsBothOperands) {
  ScaledReal a = Make(3, 100);
  int16_t err = 0;
  // The second operand is the object being overwritten, so its mantissa and exponent must be read
  // before the result is stored.
  ScaledMultiply(a, a, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(M(a), 9.0L);
  EXPECT_EQ(a.Exponent, 200);
}

// The steps of AlignExponents one by one, without stopping at zero.
void ReferenceAdd(ScaledReal& a, ScaledReal b, int16_t& err) {
  // The term with the lower exponent is divided by ten and narrowed until the exponents meet. Zero
  // has no special case here: 0E0 + 5E-50 would shift the 5 away to nothing, unlike ScaledAdd, so
  // this reference suits only nonzero terms.
  while (a.Exponent != b.Exponent) {
    ScaledReal& low = a.Exponent < b.Exponent ? a : b;
    ++low.Exponent;
    low.Mantissa = ToReal6(FromReal6(low.Mantissa) / 10);
  }
  a.Mantissa = ToReal6(FromReal6(a.Mantissa) + FromReal6(b.Mantissa));
  ScaledNormalise(a, err);
}

TEST(ScaledAdd, Cases) {
  // In 1E-30000 + 1E30000 the small term reaches zero after 39 steps, since 10^-39 is below
  // 2^-128, and the large term comes back unchanged.
  const BinaryRow rows[] = {
      {1, -30000, 1, 30000, 0, 1, 30000},
      {1, -32760, 9, 32760, 0, 9, 32760},
      {0, 0, 5, -50, 0, 5, -50},  // zero's exponent 0 does not pull 5E-50 below 2^-128
      {5, -50, 0, 0, 0, 5, -50},
      {0, 0, 5, 50, 0, 5, 50},
      {9, 32760, 9, 32760, 1, 0, 0},
      {1.5L, -32760, -1.25L, -32760, 1, 0, 0},  // difference needs exponent -32761
      {7, 2, -7, 2, 0, 0, 0},
      {9.5L, 0, 0.5L, 0, 0, 1, 1},
  };
  CheckBinaryRows(rows, ScaledAdd, "+");
}

// x + 0 and 0 + x are x to the bit at every exponent, for mantissas at the
// ends of [1, 10) and within, of either sign.
TEST(ScaledAdd, ZeroLeavesTheOtherTermAtEveryExponent) {
  const ScaledReal zero{};
  for (long double m : {1.0L, -1.0L, 9.99999999999L, -5.5L, 3.14159265358979L}) {
    for (int e = -MaxScaledExponent; e <= MaxScaledExponent; ++e) {
      const ScaledReal x = Make(m, e);
      for (bool zeroFirst : {false, true}) {
        ScaledReal sum = zeroFirst ? zero : x;
        int16_t err = 99;
        ScaledAdd(sum, zeroFirst ? x : zero, err);
        // The loops make over 650000 sums, so the assertions stop at the first failure rather than
        // report them all.
        ASSERT_EQ(err, 0) << static_cast<double>(m) << "E" << e;
        ASSERT_EQ(0, std::memcmp(sum.Mantissa.Bytes, x.Mantissa.Bytes, 6)) << static_cast<double>(m) << "E" << e;
        ASSERT_EQ(sum.Exponent, x.Exponent) << static_cast<double>(m) << "E" << e;
      }
    }
  }
}

// Random normalised values, mantissas with full 40-bit significands.
ScaledReal RandomScaled(std::mt19937_64& random, int exponentSpread) {
  // 53 random bits divided by 2^53 give [0, 1), stretched to [1, 10) before Make narrows the
  // value.
  long double m = 1 + static_cast<long double>(random() >> 11) / static_cast<long double>(uint64_t{1} << 53) * 9;
  if (random() & 1) m = -m;
  int e = int(random() % (2 * exponentSpread + 1)) - exponentSpread;
  return Make(m, e);
}

TEST(ScaledAdd, MatchesStepByStepAlignmentAndCancelsNegation) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 3000; ++i) {
    // With 32000 here and an offset of at most 40 below, exponents stay within 32040, clear of the
    // limit of 32760.
    ScaledReal a = RandomScaled(random, 32000);
    ScaledReal b = a;
    // Offsets run from -40 to 40. At 40 steps even a mantissa near 10 falls to about 10^-39 and
    // becomes zero, so the range covers both partial and total loss of the lower term.
    b.Exponent = int16_t(b.Exponent + int(random() % 81) - 40);
    b.Mantissa = RandomScaled(random, 0).Mantissa;
    ScaledReal expected = a;
    int16_t expectedErr = 0;
    ReferenceAdd(expected, b, expectedErr);
    ScaledReal actual = a;
    int16_t err = 0;
    ScaledAdd(actual, b, err);
    ASSERT_EQ(err, expectedErr);
    if (err == 0) {
      ASSERT_EQ(0, std::memcmp(&actual.Mantissa, &expected.Mantissa, 6)) << "exponents " << a.Exponent << ", " << b.Exponent;
      ASSERT_EQ(actual.Exponent, expected.Exponent);
    }

    ScaledReal negated = a;
    ScaledNegate(negated);
    ScaledReal sum = a;
    ScaledAdd(sum, negated, err);
    ASSERT_EQ(err, 0);
    ASSERT_TRUE(IsZeroReal6(sum.Mantissa));
    // Full cancellation must also reset the exponent to 0, whatever the exponent of the terms was.
    ASSERT_EQ(sum.Exponent, 0);
  }
}

TEST(ScaledNegate, FlipsSignKeepsZeroPlain) {
  ScaledReal x = Make(2.5L, -7);
  ScaledNegate(x);
  EXPECT_EQ(M(x), -2.5L);
  EXPECT_EQ(x.Exponent, -7);
  ScaledReal zero{};
  ScaledNegate(zero);
  Real6 plain{};
  // Comparing bytes catches a sign bit set on zero, which IsZeroReal6 would not notice.
  EXPECT_EQ(0, std::memcmp(&zero.Mantissa, &plain, 6));
}

TEST(ScaledReciprocal, Cases) {
  struct Row {
    long double Mantissa;
    int Exponent;
    int Err;
    long double Expected;
    int ExpectedExponent;
  };
  // 1 / 4E2 is 0.25E-2, one step away from 2.5E-3.
  const Row rows[] = {
      {4, 2, 0, 2.5L, -3},
      {-1, 5, 0, -1, -5},
      {2, -32760, 1, 0, 0},  // 0.5E32760 needs a step at the limit
      {1, -32760, 0, 1, 32760},
  };
  for (const Row& row : rows) {
    ScaledReal x = Make(row.Mantissa, row.Exponent);
    int16_t err = 99;
    ScaledReciprocal(x, err);
    EXPECT_EQ(err, row.Err) << static_cast<double>(row.Mantissa) << "E" << row.Exponent;
    if (row.Err != 0) continue;
    EXPECT_EQ(M(x), row.Expected);
    EXPECT_EQ(x.Exponent, row.ExpectedExponent);
  }
}

TEST(PowerOfTen, EqualsRepeatedRoundedSteps) {
  EXPECT_EQ(FromReal6(PowerOfTen(2)), 100.0L);
  EXPECT_EQ(FromReal6(PowerOfTen(0)), 1.0L);
  EXPECT_EQ(FromReal6(PowerOfTen(-1)), FromReal6(ToReal6(0.1L)));
  for (int n = -80; n <= 60; ++n) {  // saturated from 39 on
    long double r = 1;
    // Narrowing after each step makes this the exact chain PowerOfTen must match. It reaches zero
    // at -39, and from 39 on it stays at the value ToReal6 gives for an oversized product.
    for (int i = 0; i < (n < 0 ? -n : n); ++i) r = FromReal6(ToReal6(n < 0 ? r / 10 : r * 10));
    ASSERT_EQ(FromReal6(PowerOfTen(int16_t(n))), r) << "n = " << n;
  }
  EXPECT_TRUE(IsZeroReal6(PowerOfTen(-39)));
  // -32768 has no positive counterpart in int16_t, so the ends of the range are checked
  // separately.
  EXPECT_TRUE(IsZeroReal6(PowerOfTen(-32768)));
  EXPECT_EQ(FromReal6(PowerOfTen(32767)), FromReal6(PowerOfTen(39)));
}

}  // namespace
