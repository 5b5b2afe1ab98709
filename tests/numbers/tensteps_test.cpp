// SPDX-License-Identifier: MIT
// The integer steps by ten against the working-precision steps they
// replace, on every exponent byte and the significands where rounding
// turns: bit for bit the same Real6; and normalisation and alignment built
// on them against the working-precision routines as they were written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "numbers/scaledreal.h"
#include "tests/numbers/referenceparse.h"

namespace {

__extension__ typedef unsigned __int128 Wide;

Real6 Make(bool negative, int exponentByte, uint64_t fraction39) {
  Real6 r{};
  r.Bytes[0] = uint8_t(exponentByte);
  uint64_t f = fraction39 & ((uint64_t{1} << 39) - 1);
  for (int i = 1; i <= 5; ++i) {
    r.Bytes[i] = uint8_t(f);
    f >>= 8;
  }
  if (negative) r.Bytes[5] |= 0x80;
  return r;
}

bool Same(const Real6& a, const Real6& b) { return std::memcmp(a.Bytes, b.Bytes, 6) == 0; }

// Fractions where the steps round differently: the ends of the binade,
// exact multiples of five, quotients just below and above a rounding
// boundary, and a contiguous run of low bits.
std::vector<uint64_t> EdgeFractions() {
  std::vector<uint64_t> out = {0, 1, 2, 3, 4, 5, (uint64_t{1} << 39) - 1, (uint64_t{1} << 39) - 2,
                               (uint64_t{1} << 38), (uint64_t{1} << 37), uint64_t{1} << 36 | 1};
  for (uint64_t k = 0; k < 4096; ++k) {
    out.push_back(k);
    out.push_back((uint64_t{1} << 39) - 1 - k);
    out.push_back(k * 5);
    out.push_back((uint64_t{1} << 37) + k);  // 1.25: sig * 10 reaches a new bit
    out.push_back(0x4CCCCCCCCCull + k - 2048);   // 1.6: sig / 10 near 0.16
    out.push_back(0x1999999999ull + k - 2048);
  }
  return out;
}

TEST(TenSteps, EqualTheWorkingPrecisionSteps) {
  std::mt19937_64 random(20261223);
  std::vector<uint64_t> fractions = EdgeFractions();
  for (int i = 0; i < 20000; ++i) fractions.push_back(random());
  for (int e = 0; e <= 255; ++e) {
    for (size_t i = 0; i < fractions.size(); i += (e > 6 && e < 250 ? 37 : 1)) {
      for (bool negative : {false, true}) {
        Real6 r = Make(negative, e, fractions[i]);
        long double m = FromReal6(r);
        ASSERT_TRUE(Same(Real6TimesTen(r), ToReal6(m * 10.0L))) << e << " " << fractions[i];
        ASSERT_TRUE(Same(Real6OverTen(r), ToReal6(m / 10.0L))) << e << " " << fractions[i];
      }
    }
  }
  // Every fraction of the common binades around 1, in a long random run.
  for (int i = 0; i < 500000; ++i) {
    Real6 r = Make(random() & 1, 120 + int(random() % 20), random());
    long double m = FromReal6(r);
    ASSERT_TRUE(Same(Real6TimesTen(r), ToReal6(m * 10.0L)));
    ASSERT_TRUE(Same(Real6OverTen(r), ToReal6(m / 10.0L)));
  }
}

TEST(TenSteps, ProductEqualsTheWorkingPrecisionProduct) {
  // Random significands, and significands with few bits set, whose
  // products end in the halfway patterns where rounding to 64 bits ties.
  std::mt19937_64 random(11);
  auto fraction = [&](int shape) -> uint64_t {
    switch (shape) {
      case 0:
        return random();
      case 1:
        return uint64_t{1} << (random() % 39) | uint64_t{1} << (random() % 39);
      case 2:
        return (random() & 0xFFFF) << 23 | uint64_t{1} << (random() % 23);
      default:
        return ((uint64_t{1} << 39) - 1) ^ (uint64_t{1} << (random() % 39));
    }
  };
  int ties = 0;
  for (int i = 0; i < 1000000; ++i) {
    Real6 a = Make(random() & 1, 1 + int(random() % 255), fraction(int(random() % 4)));
    Real6 b = Make(random() & 1, i % 50 == 0 ? 0 : 1 + int(random() % 255), fraction(int(random() % 4)));
    long double exact = FromReal6(a) * FromReal6(b);
    ASSERT_TRUE(Same(Real6Product(a, b), ToReal6(exact))) << i;
    // Count the products that needed the tie rule: the test must reach it.
    uint64_t sa = 0, sb = 0;
    std::memcpy(&sa, a.Bytes + 1, 5);
    std::memcpy(&sb, b.Bytes + 1, 5);
    sa = (sa & ((uint64_t{1} << 39) - 1)) | uint64_t{1} << 39;
    sb = (sb & ((uint64_t{1} << 39) - 1)) | uint64_t{1} << 39;
    Wide product = static_cast<Wide>(sa) * sb;
    int dropped = (product >> 79) ? 16 : 15;
    if ((uint64_t(product) & ((uint64_t{1} << dropped) - 1)) == uint64_t{1} << (dropped - 1)) ++ties;
  }
  EXPECT_GT(ties, 100);
}

// The product with every step in working precision.
void WorkingMultiply(ScaledReal& a, const ScaledReal& b, int16_t& err) {
  ScaledReal copy = b;
  err = 0;
  a.Mantissa = ToReal6(FromReal6(a.Mantissa) * FromReal6(copy.Mantissa));
  int32_t s = int32_t(a.Exponent) + int32_t(copy.Exponent);
  if (s > MaxScaledExponent || s < -MaxScaledExponent) {
    err = 1;
    return;
  }
  a.Exponent = int16_t(s);
  WorkingNormalise(a, err);
}

// The alignment with every step in working precision.
void WorkingAlign(ScaledReal& a, ScaledReal& b) {
  ScaledReal& low = a.Exponent < b.Exponent ? a : b;
  int16_t target = a.Exponent < b.Exponent ? b.Exponent : a.Exponent;
  while (low.Exponent != target && !IsZeroReal6(low.Mantissa)) {
    ++low.Exponent;
    low.Mantissa = ToReal6(FromReal6(low.Mantissa) / 10.0L);
  }
  low.Exponent = target;
}

bool SameScaled(const ScaledReal& a, const ScaledReal& b) {
  return Same(a.Mantissa, b.Mantissa) && a.Exponent == b.Exponent;
}

TEST(TenSteps, NormaliseAndAlignAsInWorkingPrecision) {
  std::mt19937_64 random(7);
  const int16_t exponents[] = {0, 1, -1, 5, -40, 32760, -32760, 32759, -32759, 32740, -32740, 100};
  for (int i = 0; i < 300000; ++i) {
    ScaledReal x{Make(random() & 1, int(random() % 256), random()), exponents[random() % 12]};
    if (i % 3 == 0) x.Exponent = int16_t(int(random() % 65521) - 32760);
    ScaledReal want = x, got = x;
    int16_t wantErr = -1, gotErr = -1;
    WorkingNormalise(want, wantErr);
    ScaledNormalise(got, gotErr);
    ASSERT_EQ(gotErr, wantErr) << i;
    ASSERT_TRUE(SameScaled(got, want)) << i;  // also what a failure leaves
    ScaledReal other{Make(random() & 1, 100 + int(random() % 60), random()), int16_t(int(random() % 101) - 50)};
    ScaledReal a1 = want, b1 = other, a2 = want, b2 = other;
    if (wantErr != 0) continue;
    WorkingAlign(a1, b1);
    AlignExponents(a2, b2);
    ASSERT_TRUE(SameScaled(a1, a2) && SameScaled(b1, b2)) << i;
  }
}

// The whole product, normalisation and failures included: the same value,
// also the one left behind on failure, and the same error.
TEST(TenSteps, ScaledMultiplyAsInWorkingPrecision) {
  std::mt19937_64 random(3);
  const int16_t exponents[] = {0, 1, -1, 16380, -16380, 32760, -32760, 32759, -32759, 16381, -16381, 7};
  auto pick = [&]() {
    int e = random() % 8 == 0 ? int(random() % 256) : 120 + int(random() % 20);
    ScaledReal x{Make(random() & 1, random() % 50 == 0 ? 0 : e, random()), exponents[random() % 12]};
    if (random() % 3 == 0) x.Exponent = int16_t(int(random() % 65521) - 32760);
    return x;
  };
  for (int i = 0; i < 500000; ++i) {
    ScaledReal a = pick(), b = pick();
    ScaledReal want = a, got = a;
    int16_t wantErr = -1, gotErr = -1;
    if (i % 10 == 0) {
      WorkingMultiply(want, want, wantErr);
      ScaledMultiply(got, got, gotErr);
    } else {
      WorkingMultiply(want, b, wantErr);
      ScaledMultiply(got, b, gotErr);
    }
    ASSERT_EQ(gotErr, wantErr) << i;
    ASSERT_TRUE(SameScaled(got, want)) << i;
  }
}

// The sum with every step in working precision.
void WorkingAdd(ScaledReal& a, const ScaledReal& b, int16_t& err) {
  ScaledReal copy = b;
  err = 0;
  if (IsZeroReal6(copy.Mantissa)) {
    WorkingNormalise(a, err);
    return;
  }
  if (IsZeroReal6(a.Mantissa)) {
    a = copy;
    WorkingNormalise(a, err);
    return;
  }
  WorkingAlign(a, copy);
  a.Mantissa = ToReal6(FromReal6(a.Mantissa) + FromReal6(copy.Mantissa));
  WorkingNormalise(a, err);
}

// The whole sum, on the six bytes of each term drawn in shapes: any two
// terms, one exponent byte, a few apart, near cancellation, few fraction
// bits, fractions of all ones, one term up to 90 bytes below the other.
TEST(TenSteps, ScaledAddAsInWorkingPrecision) {
  std::mt19937_64 random(28);
  auto make = [](uint64_t bits) {
    Real6 r;
    std::memcpy(r.Bytes, &bits, 6);
    return r;
  };
  for (int i = 0; i < 2000000; ++i) {
    uint64_t x = random(), y = random();
    uint64_t ex = x & 0xFF, ey = y & 0xFF;
    switch (i % 8) {
      case 1: ey = ex; break;
      case 2: ey = (ex + (y >> 56) % 90) & 0xFF; break;
      case 3: y = (x ^ (uint64_t{1} << 47)) ^ (random() & 0xFF00); ey = ex; break;
      case 4: y = x ^ (uint64_t{1} << 47) ^ (random() & 0xFFFF00); ey = ex; break;
      case 5: x &= ~uint64_t{0x7FFFFFFFFF00} | (random() & 0x3F00); break;
      case 6: y |= 0x7FFFFFFFFF00; ey = (ex + (y >> 50) % 70) & 0xFF; break;
      case 7: ey = (ex > 66 ? ex - 60 - random() % 30 : ex) & 0xFF; break;
      default: break;
    }
    int16_t dx = int16_t(int(random() % 7) - 3), dy = i % 3 == 0 ? dx : int16_t(int(random() % 7) - 3);
    ScaledReal want{make((x & ~uint64_t{0xFF}) | ex), dx}, b{make((y & ~uint64_t{0xFF}) | ey), dy};
    ScaledReal got = want;
    int16_t wantErr = -1, gotErr = -1;
    WorkingAdd(want, b, wantErr);
    ScaledAdd(got, b, gotErr);
    ASSERT_EQ(gotErr, wantErr) << i;
    if (gotErr == 0) {
      ASSERT_TRUE(SameScaled(got, want)) << i;
    }
  }
}

// Widening against the value the bytes stand for, and negation against
// the working-precision negation, on every exponent byte (zero with stray
// fraction bytes included).
TEST(TenSteps, WideningAndNegationAsInWorkingPrecision) {
  std::mt19937_64 random(5);
  for (int i = 0; i < 200000; ++i) {
    int e = i < 256 * 8 ? i % 256 : int(random() % 256);
    bool negative = random() & 1;
    uint64_t f = random() & ((uint64_t{1} << 39) - 1);
    Real6 r = Make(negative, e, f);
    long double want = e == 0 ? 0.0L : std::ldexp(static_cast<long double>(f | uint64_t{1} << 39), e - 129 - 39);
    if (negative && e != 0) want = -want;
    long double got = FromReal6(r);
    ASSERT_EQ(std::memcmp(&got, &want, 10), 0) << e << " " << f;
    ScaledReal x{r, 3};
    ScaledNegate(x);
    ASSERT_TRUE(Same(x.Mantissa, ToReal6(want * -1.0L))) << e << " " << f;
    ASSERT_EQ(x.Exponent, 3);
  }
}

}  // namespace
