// SPDX-License-Identifier: MIT
// FixedText and FormatScaledReal against the reference way of writing the
// same texts (FixedTextExact, ReferenceFormatScaledReal): every exponent of the
// Real6 range with fractions of many shapes, the places where the shown
// digits round, and a large seeded random set.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "numbers/format.h"
#include "tests/numbers/format_reference.h"

namespace {

constexpr uint64_t FractionMask = (uint64_t{1} << 39) - 1;

Real6 MakeReal6(int exponentByte, uint64_t fraction, bool negative) {
  Real6 r{};
  r.Bytes[0] = uint8_t(exponentByte);
  for (int i = 1; i <= 5; ++i, fraction >>= 8) r.Bytes[i] = uint8_t(fraction);
  r.Bytes[5] = uint8_t((r.Bytes[5] & 0x7f) | (negative ? 0x80 : 0));
  return r;
}

std::string Hex(const Real6& r) {
  char text[32];
  std::snprintf(text, sizeof text, "%02x %02x%02x%02x%02x%02x", r.Bytes[0], r.Bytes[5], r.Bytes[4], r.Bytes[3],
                r.Bytes[2], r.Bytes[1]);
  return text;
}

// Fractions of the shapes where digit work goes wrong: none and all bits,
// each single bit, runs of ones from either end, and seeded random ones.
std::vector<uint64_t> FractionPatterns(int randomCount) {
  std::vector<uint64_t> patterns = {0, FractionMask};
  for (int bit = 0; bit < 39; ++bit) {
    patterns.push_back(uint64_t{1} << bit);
    patterns.push_back(FractionMask >> bit);
    patterns.push_back(FractionMask & (FractionMask << bit));
  }
  std::mt19937_64 random(20);
  for (int i = 0; i < randomCount; ++i) patterns.push_back(random() & FractionMask);
  return patterns;
}

// Records the first differences (input and both texts) and counts them.
struct Comparison {
  int Failures = 0;
  void FixedTexts(const Real6& v, uint8_t d) {
    char quick[256], exact[256];
    std::memset(quick, '#', sizeof quick);
    std::memset(exact, '#', sizeof exact);
    FixedText(v, d, quick);
    FixedTextExact(v, d, exact);
    if (std::strcmp(quick, exact) != 0 && ++Failures <= 10)
      ADD_FAILURE() << "FixedText(" << Hex(v) << ", " << int(d) << "): " << quick << " against " << exact;
  }
  void Formatted(const ScaledReal& x, uint8_t decimals, int16_t format) {
    char quick[256], earlier[256];
    std::memset(quick, '#', sizeof quick);
    std::memset(earlier, '#', sizeof earlier);
    FormatScaledReal(x, quick, decimals, format);
    ReferenceFormatScaledReal(x, earlier, decimals, format);
    if (std::strcmp(quick, earlier) != 0 && ++Failures <= 10)
      ADD_FAILURE() << "FormatScaledReal(" << Hex(x.Mantissa) << " E" << x.Exponent << ", " << int(decimals)
                    << ", format " << format << "): " << quick << " against " << earlier;
  }
  void EveryFormat(const ScaledReal& x) {
    for (int16_t format = 0; format < 4; ++format)
      for (uint8_t decimals = 0; decimals <= 10; ++decimals) Formatted(x, decimals, format);
  }
};

TEST(FormatReference, FixedTextOverEveryExponent) {
  Comparison compare;
  for (int exponentByte = 0; exponentByte < 256; ++exponentByte)
    for (uint64_t fraction : FractionPatterns(64))
      for (bool negative : {false, true})
        for (uint8_t d = 0; d <= 11; ++d) compare.FixedTexts(MakeReal6(exponentByte, fraction, negative), d);
  EXPECT_EQ(compare.Failures, 0);
}

// FixedText with d decimals of the Real6 nearest to half and the four
// Real6 values around it on either side, each of a random sign.
void CompareAround(Comparison& compare, long double half, uint8_t d, std::mt19937_64& random) {
  if (half >= 1e38L || half < 1e-38L) return;
  Real6 near = ToReal6(half);
  uint64_t fraction = 0;
  for (int b = 5; b >= 1; --b) fraction = fraction << 8 | near.Bytes[b];
  fraction &= FractionMask;
  for (int step = -4; step <= 4; ++step) {
    uint64_t f = fraction + uint64_t(int64_t(step));
    if (f > FractionMask) continue;
    compare.FixedTexts(MakeReal6(near.Bytes[0], f, random() & 1), d);
  }
}

// Real6 values next to the decimal halves where FixedText rounds: for each
// magnitude and decimal count, n + 1/2 units of the last shown place for
// random n.
TEST(FormatReference, FixedTextAtRoundingHalves) {
  Comparison compare;
  std::mt19937_64 random(21);
  for (int power = -20; power <= 20; ++power) {
    for (uint8_t d = 0; d <= 10; ++d) {
      for (int i = 0; i < 40; ++i) {
        long double unit = std::pow(10.0L, -d);
        long double magnitude = std::pow(10.0L, power) * (1 + static_cast<long double>(random() % 9000) / 1000);
        CompareAround(compare, (std::floor(magnitude / unit) + 0.5L) * unit, d, random);
      }
    }
  }
  EXPECT_EQ(compare.Failures, 0);
}

// Nines down to the last shown place, then a half: rounding up carries
// through every shown digit and the text gains one (99.95 with one decimal
// shows 100.0), for each power of ten and decimal count.
TEST(FormatReference, FixedTextWhereNinesCarryThrough) {
  Comparison compare;
  std::mt19937_64 random(23);
  for (int power = -12; power <= 20; ++power) {
    for (uint8_t d = 0; d <= 10; ++d) {
      long double unit = std::pow(10.0L, -d);
      CompareAround(compare, std::pow(10.0L, power) - unit / 2, d, random);
    }
  }
  EXPECT_EQ(compare.Failures, 0);
}

// Mantissas of the four exponent bytes from 1 to 16 (most normalised, the
// rest beyond ten), with the exponents where the formats change form and
// the limits of the range.
TEST(FormatReference, EveryFormatOverMantissaPatterns) {
  std::vector<int> exponents;
  for (int e = -13; e <= 25; ++e) exponents.push_back(e);
  for (int e : {-32760, -32759, -1000, -100, 31, 100, 1000, 32759, 32760}) exponents.push_back(e);
  Comparison compare;
  for (int exponentByte = 129; exponentByte <= 132; ++exponentByte)
    for (uint64_t fraction : FractionPatterns(16))
      for (bool negative : {false, true})
        for (int e : exponents) compare.EveryFormat({MakeReal6(exponentByte, fraction, negative), int16_t(e)});
  EXPECT_EQ(compare.Failures, 0);
}

// Mantissas just below ten, where a scientific mantissa rounds up to ten at
// one decimal count and not at the next, and just below the halves of
// every decimal count.
TEST(FormatReference, EveryFormatNearTen) {
  Comparison compare;
  for (uint64_t below = 0; below < 400; ++below) {
    uint64_t fraction = (FractionMask - below * below * below * 7) & FractionMask;
    for (bool negative : {false, true})
      for (int e : {-7, -6, 0, 3, 9, 10, 11, 12, 20, 21, 32759, 32760})
        compare.EveryFormat({MakeReal6(131, fraction, negative), int16_t(e)});
  }
  EXPECT_EQ(compare.Failures, 0);
}

TEST(FormatReference, EveryFormatOverRandomValues) {
  Comparison compare;
  std::mt19937_64 random(22);
  for (int i = 0; i < 60000; ++i) {
    uint64_t bits = random();
    // Most mantissas normalised, some of any magnitude; exponents mostly
    // where the formats differ, some anywhere in the range.
    int exponentByte = bits % 8 == 0 ? int(bits >> 8 & 0xff) : 129 + int(bits >> 8 & 3);
    int e = bits >> 16 & 1 ? int((bits >> 17) % 40) - 14 : int(int16_t(bits >> 17 & 0xffff));
    Real6 m = MakeReal6(exponentByte, random() & FractionMask, bits >> 40 & 1);
    compare.EveryFormat({m, int16_t(e)});
  }
  EXPECT_EQ(compare.Failures, 0);
}

}  // namespace
