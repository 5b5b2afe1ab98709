// SPDX-License-Identifier: MIT
// The readers against the plain long double reference: the same value
// bit for bit, the same error word (stop position included) and the same
// value left behind, on texts where the rounding turns, on the forms the
// integer route takes and leaves, and on a large seeded random set.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "numbers/parse.h"
#include "tests/numbers/referenceparse.h"

namespace {

__extension__ typedef unsigned __int128 Wide;

std::string Hex(const ScaledReal& x) {
  char text[40];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x%02x%02x E%d", x.Mantissa.Bytes[5], x.Mantissa.Bytes[4],
                x.Mantissa.Bytes[3], x.Mantissa.Bytes[2], x.Mantissa.Bytes[1], x.Mantissa.Bytes[0], x.Exponent);
  return text;
}

// "" when both routes agree on text; otherwise what differs.
std::string Differs(const std::string& text) {
  std::string out;
  for (ScaledTextForm form : {ScaledTextForm::Typed, ScaledTextForm::Scientific}) {
    ScaledReal got{}, want{};
    int16_t gotErr = -1, wantErr = -1;
    ParseScaledReal(text.c_str(), got, gotErr, form);
    ReferenceParseScaledReal(text.c_str(), want, wantErr, form);
    if (gotErr != wantErr || Hex(got) != Hex(want)) {
      out += (form == ScaledTextForm::Scientific ? "scientific: " : "typed: ") + Hex(got) + " err " + std::to_string(gotErr) + ", want " +
             Hex(want) + " err " + std::to_string(wantErr) + "; ";
    }
  }
  long double want = 2;
  int16_t wantErr = -1;
  ReferenceReadNumber(text.c_str(), want, wantErr);
  // Read as a NUL-terminated text, and as a span followed by characters
  // that would change the value if they were read.
  const std::string longer = text + "97E.5";
  for (bool asSpan : {false, true}) {
    long double got = 1;
    int16_t gotErr = -1;
    if (asSpan) {
      ReadNumber(longer.data(), text.size(), got, gotErr);
      ScaledReal span{}, whole{};
      int16_t spanErr = -1, wholeErr = -1;
      ParseScaledReal(longer.data(), text.size(), span, spanErr, ScaledTextForm::Typed);
      ParseScaledReal(text.c_str(), whole, wholeErr, ScaledTextForm::Typed);
      if (spanErr != wholeErr || Hex(span) != Hex(whole)) out += "span differs; ";
    } else {
      ReadNumber(text.c_str(), got, gotErr);
    }
    if (gotErr != wantErr || std::memcmp(&got, &want, 10) != 0) {
      char line[140];
      std::snprintf(line, sizeof line, "number%s: %.21Lg err %d, want %.21Lg err %d", asSpan ? " (span)" : "", got,
                    gotErr, want, wantErr);
      out += line;
    }
  }
  return out;
}

#define EXPECT_SAME(text) EXPECT_EQ(Differs(text), "") << '"' << (text) << '"'

TEST(ParseReference, Forms) {
  const char* const texts[] = {
      // Zeros, points, signs, blanks.
      "0", "-0", "+0", ".", "-.", "+.", "0.", ".0", "00000000000000000000000000000012.5", "-000.000", "  7", "   -.5",
      "1.5\t", " +", "+-1", "--1", "1-", ". ", "1 ", " ", "", "-", "+", "x", "1\x80", "\xff", "..", "1..", ".1.",
      // The limits of the integer route: 64 bits of digits and powers up to 10^27.
      "1844674407370955160", "1844674407370955161", "1844674407370955169", "18446744073709551615",
      "18446744073709551616", "18446744073709551617", "99999999999999999999", "9999999999999999999",
      "1234567890123456789.5", "0.1234567890123456789", "0.12345678901234567890", "0.000000000000000000000000001",
      "0.0000000000000000000000000001", "1e27", "1e28", "1e-27", "1e-28", "9999999999999999999e27",
      "9999999999999999999e-27", "1.5e26", "1.5e28", "12.5e-26", "1e999", "1e-999", "1e1000", "1e4998",
      "1e-4998", "1e4999", "1e48", "1e49", "1e-48", "1e-49", "3.3e-47", "7e47", "1234567890123e35", "1e0", "1e+0", "1e-0", "1e", "1e+", "1e-", "1e 5", "1e5 ", "1e5e3", "1e$10", "1e-$A",
      // The power of ten after "E", and both marks.
      "1.5E3", "1.5e3E-2", "2e3E4", "1E32760", "1E-32760", "1E32761", "1E-32761", "9.99999999999E32760",
      "10E32760", "0.1E-32760", "0.001E-32758", "1E000005", "1E00005", "1E+00005", "1E-00005", "1E+000005",
      "1E 5", "1E5 ", "1E", "E5", "1E$10", "1E-$10", "1E+", "1E-", "1.2.3", "1E5E3", "1,000", "E", "-E1",
      ".E5", "0E99999", "1E99999", "1E.5", "1E5.",
      // Near the top of the Real6 range (2^127 = 1.7014118346046923173e38) and its last binade.
      "1701411834604692317e20", "1701411834604692318e20", "1701411834604692316e20", "17014118346e28",
      "1.7014118346e38", "1.70141183460469231e38", "170141183460469231731687303715884105728",
      "170141183460469231731687303715884105727", "8507059173023461586e19", "8507059173023461587e19",
      "1.7014118345e38", "17014118346046e24", "1e38", "1e39", "2e38",
      // Below the Real6 range after normalisation.
      "1e-39", "1e-38", "3e-39", "2.9387358770557188e-39",
      // Scientific texts as the factor forms write them.
      " 1.23456789012345E+0012", " 0.00000000000000E+0000", "-2.54000000000000E-0002",
      " 9.99999999999999E+0300", " 3.28083989501312E+0000", " 1.00000000000000E-3000",
  };
  for (const char* text : texts) EXPECT_SAME(text);
}

// Texts next to the values where rounding turns: the midpoints between
// neighbouring Real6 values (where ToReal6's first dropped bit flips, and
// where rounding to 64 bits can carry into it), the Real6 values
// themselves, written with 15 to 19 digits and nudged in the last one.
TEST(ParseReference, NearRoundingBoundaries) {
  std::mt19937_64 random(20261224);
  int tested = 0;
  for (int i = 0; i < 20000; ++i) {
    // Exponent bytes from 2^-30 to the top binade, so that the digits'
    // power of ten stays within and beyond 10^27.
    int e = i % 50 == 0 ? 255 : 99 + int(random() % 157);
    Real6 r{};
    uint64_t f = random() & ((uint64_t{1} << 39) - 1);
    if (i % 7 == 0) f = (uint64_t{1} << 39) - 1 - (f & 7);
    r.Bytes[0] = uint8_t(e);
    std::memcpy(r.Bytes + 1, &f, 5);
    long double v = FromReal6(r);
    long double halfStep = std::ldexp(1.0L, e - 129 - 40);
    for (long double target : {v, v + halfStep, v - halfStep / 2}) {
      for (int digits = 15; digits <= 19; ++digits) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*Le", digits - 1, target);
        std::string s = text;
        EXPECT_SAME(s);
        // Nudge the last digit up and down.
        size_t mark = s.find('e');
        for (int delta : {-1, 1}) {
          std::string t = s;
          char& last = t[mark - 1];
          if (last + delta < '0' || last + delta > '9') continue;
          last = char(last + delta);
          EXPECT_SAME(t);
        }
        // As a point number when it is short enough to be one.
        if (digits == 19 && e >= 125 && e <= 190) {
          std::snprintf(text, sizeof text, "%.19Lf", target);
          EXPECT_SAME(text);
        }
        ++tested;
      }
    }
  }
  EXPECT_GT(tested, 100000);
}

// Products digits * 5^k whose rounding to 64 bits ties, with the 64 bits
// ending in ...0111...1 (24 ones): rounding to even carries into the bit
// that ToReal6 rounds on, and rounding down would not. The product is
// M * 2^(d - 1) for an odd 65-bit M = 5^k * t whose low 25 bits are
// 0 and 24 ones; digits = t * 2^(d - 1).
TEST(ParseReference, TiesAtSixtyFourBits) {
  std::mt19937_64 random(64);
  int tested = 0;
  for (int k = 2; k <= 27; ++k) {
    uint64_t five = 1;
    for (int j = 0; j < k; ++j) five *= 5;
    // t0 = (2^24 - 1) / 5^k modulo 2^25 (5^k is odd, so it has an inverse).
    uint64_t inverse = 1;
    for (int j = 0; j < 6; ++j) inverse *= 2 - five * inverse;  // Newton steps modulo 2^64
    const uint64_t low25 = (uint64_t{1} << 25) - 1;
    uint64_t t0 = (((uint64_t{1} << 24) - 1) * inverse) & low25;
    for (int i = 0; i < 400; ++i) {
      // t with 5^k * t in [2^64, 2^65): t in [2^64 / 5^k, 2^65 / 5^k).
      Wide lowT = ((Wide{1} << 64) + five - 1) / five, highT = (Wide{1} << 65) / five;
      Wide span = (highT - lowT) >> 25;
      if (span == 0) break;
      Wide t = ((lowT >> 25) + 1 + static_cast<Wide>(random()) % span) << 25 | t0;
      if (t * five >> 65 != 0 || t * five >> 64 == 0) continue;
      for (int shift = 0; shift < 64; ++shift) {
        Wide digits = t << shift;
        if (digits > 1844674407370955169u) break;
        char text[64];
        std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(digits), k);
        EXPECT_SAME(text);
        std::snprintf(text, sizeof text, " -%llu.e%d", static_cast<unsigned long long>(digits), k);
        EXPECT_SAME(text);
        ++tested;
      }
    }
  }
  EXPECT_GT(tested, 1000);
}

// Random texts from the number's grammar with now and then a character
// out of place.
TEST(ParseReference, RandomTexts) {
  std::mt19937_64 random(1224);
  const char junk[] = " .eE+-$x0\t";
  for (int i = 0; i < 400000; ++i) {
    std::string t(random() % 3, ' ');
    if (random() % 3 == 0) t += random() % 2 ? '-' : '+';
    int digits = int(random() % 24);
    int point = random() % 3 == 0 ? -1 : int(random() % (digits + 1));
    int leadingZeros = random() % 5 == 0 ? int(random() % 12) : 0;
    for (int j = 0; j < leadingZeros; ++j) t += '0';
    for (int j = 0; j < digits; ++j) {
      if (j == point) t += '.';
      t += char('0' + random() % 10);
    }
    if (point == digits) t += '.';
    if (random() % 3 == 0) {
      t += 'e';
      if (random() % 2) t += random() % 2 ? '-' : '+';
      t += std::to_string(random() % (random() % 4 == 0 ? 5000 : 40));
    }
    if (random() % 3 == 0) {
      t += 'E';
      if (random() % 2) t += random() % 2 ? '-' : '+';
      int n = int(random() % (random() % 4 == 0 ? 40000 : 40));
      std::string number = std::to_string(n);
      if (random() % 4 == 0) number = std::string(random() % 4, '0') + number;
      t += number;
    }
    if (random() % 10 == 0) t.insert(random() % (t.size() + 1), 1, junk[random() % (sizeof junk - 1)]);
    ASSERT_EQ(Differs(t), "") << '"' << t << '"';
  }
}

}  // namespace
