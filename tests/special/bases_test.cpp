// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string>

#include "special/bases.h"

namespace {

// Writes the reference text of a value. In base 2 a 64-bit long takes at most 64 digits and a
// sign, so 80 characters are enough.
std::string InBase(long value, int base) {
  char digits[80];
  // to_chars writes no terminating zero; the returned end pointer is what bounds the text.
  auto end = std::to_chars(digits, digits + sizeof digits, value, base).ptr;
  std::string text(digits, end);
  // to_chars gives small letters, which the conversions refuse as digits. The cast to unsigned
  // char keeps toupper within its defined range.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// (the largest k with base^k <= 2^31 - 1) - 1.
size_t ExpectedLimit(int base) {
  // For base 10 the powers up to 10^9 fit, so k is 9 and the limit 8 digits. For base 2 the last
  // one is 2^30, which gives 29.
  size_t k = 0;
  // The power that ends the loop is above 2^31 - 1, so it needs the wider type to be computed
  // without overflow.
  for (long long power = base; power <= 2147483647LL; power *= base) ++k;
  return k - 1;
}

// Calls ChangeBase with real bases; the case table further down goes through list positions
// instead.
std::string Change(const std::string& text, int from, int to) {
  char result[256];
  ChangeBase(text.c_str(), static_cast<uint8_t>(from), static_cast<uint8_t>(to), result);
  return result;
}

TEST(Bases, AllPairsAgreeWithTheLibraryConversions) {
  // Several values sit on a limit: 8388607 is 23 ones in base 2 and 8388608 needs 24 digits,
  // 1679615 is ZZZZ in base 36, and 536870911 is 29 ones.
  const long values[] = {0,       1,       2,        7,        35,        36,        255,       1000,
                         65535,   1679615, 8388607,  8388608,  16777216,  99999999,  123456789, 268435455,
                         536870911};
  for (int from = LowestBase; from <= HighestBase; ++from)
    for (int to = LowestBase; to <= HighestBase; ++to)
      for (long value : values) {
        std::string text = InBase(value, from);
        // Reads the reference text back with a second library routine, so that a failure below
        // points to ChangeBase and not to InBase.
        ASSERT_EQ(value, std::strtol(text.c_str(), nullptr, from));
        std::string expected = InBase(value, to);
        // The input length is judged before the result length: 123456789 has 9 decimal digits and
        // is out of range, whatever the size of its result.
        if (text.size() > ExpectedLimit(from)) expected = "Out of range for conversion";
        else if (expected.size() > 23) expected = "Result string is too long.";
        ASSERT_EQ(expected, Change(text, from, to)) << value << " from base " << from << " to " << to;
      }
}

TEST(Bases, LengthLimitsAtTheirEdges) {
  for (int base = LowestBase; base <= HighestBase; ++base) {
    size_t limit = ExpectedLimit(base);
    EXPECT_EQ(limit, BaseDigitLimit(static_cast<uint8_t>(base))) << "base " << base;
    // The largest text allowed: every digit the highest of the base.
    std::string largest(limit, DigitChar(static_cast<uint8_t>(base - 1)));
    EXPECT_EQ(std::to_string(std::strtol(largest.c_str(), nullptr, base)), Change(largest, base, 10))
        << largest << " in base " << base;
    // Leading zeros count as digits, and a text of exactly the limit is still read.
    EXPECT_EQ("1", Change(std::string(limit - 1, '0') + "1", base, 10)) << "base " << base;
    // One zero more is refused although the value is 0, so it is the length that decides.
    EXPECT_EQ("Out of range for conversion", Change(std::string(limit + 1, '0'), base, 10)) << "base " << base;
  }
}

struct BaseCase {
  // List positions, not bases. They are signed and 32 bits wide so that -1 and far-out values can
  // be passed.
  int32_t FromPos, ToPos;
  std::string Input, Expected;
};

// List position of a base.
constexpr int32_t At(int base) { return base - 2; }

// Empty input gives 0 even without a selected base, and a text that is too long is reported before
// its digits are looked at. Positions 254 and 256 would become bases 0 and 2 if position + 2 were
// cut to 8 bits; both must be refused.
TEST(Bases, CaseTable) {
  const BaseCase cases[] = {
      {At(10), At(16), "255", "FF"},
      {At(16), At(2), "FF", "11111111"},
      {At(36), At(2), "Z", "100011"},
      {At(16), At(10), "ff", "Invalid digits"},
      {At(10), At(10), "A", "Invalid digits"},
      {At(2), At(10), "2", "Invalid digits"},
      {At(10), At(10), "-5", "Invalid digits"},
      {At(10), At(10), " 5", "Invalid digits"},
      {At(10), At(10), ":", "Invalid digits"},  // codes that map to digit values
      {At(16), At(10), "@", "Invalid digits"},
      {At(36), At(10), "[", "Invalid digits"},
      {At(10), At(2), "", "0"},
      {-1, -1, "", "0"},
      {At(7), At(3), "0", "0"},
      {At(7), At(36), "000", "0"},
      {At(10), At(10), "0123", "123"},
      {At(10), At(16), "99999999", "5F5E0FF"},
      {At(10), At(16), "123456789", "Out of range for conversion"},
      {At(10), At(16), "000000001", "Out of range for conversion"},
      {At(10), At(16), "12345678A", "Out of range for conversion"},  // length before digits
      {At(2), At(10), std::string(29, '1'), "536870911"},
      {At(2), At(10), std::string(30, '1'), "Out of range for conversion"},
      {At(36), At(10), "ZZZZ", "1679615"},
      {At(36), At(10), "ZZZZZ", "Out of range for conversion"},
      {At(10), At(2), "8388607", std::string(23, '1')},
      {At(10), At(2), "8388608", "Result string is too long."},
      {At(10), At(2), "128", "10000000"},
      {At(10), At(10), "1000", "1000"},
      {At(10), At(36), "1679616", "10000"},
      {At(10), At(10), std::string(300, '1'), "Out of range for conversion"},
      // Positions without a base: no selection, beyond base 36, far out.
      {-1, At(10), "1", "Out of range for conversion"},
      {At(10), -1, "1", "Out of range for conversion"},
      {At(37), At(10), "1", "Out of range for conversion"},
      {At(10), At(37), "1", "Out of range for conversion"},
      {254, At(10), "1", "Out of range for conversion"},
      {256, At(10), "1", "Out of range for conversion"},
      {INT32_MIN, INT32_MAX, "1", "Out of range for conversion"},
  };
  for (const BaseCase& c : cases) {
    // Some inputs have 300 characters, more than this buffer holds, so the message must be written
    // without copying the input here.
    char result[256];
    ConvertBaseText(c.Input.c_str(), c.FromPos, c.ToPos, result);
    EXPECT_EQ(c.Expected, result) << c.FromPos << " -> " << c.ToPos << " of \"" << c.Input << "\"";
  }
}

}  // namespace
