// SPDX-License-Identifier: MIT
#include "cli/exact.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "catalogue/convert.h"
#include "numbers/parse.h"

namespace {

using Limbs = std::vector<uint32_t>;
__extension__ typedef unsigned __int128 Wide;  // a quotient of up to 100 bits

// Powers of ten beyond this cannot fit the bound whatever they multiply
// (10^617 > 2^2048).
constexpr long MaxPowerOfTen = 700;

// Compare and BitLength rely on this form: the highest limb is nonzero, and zero is the empty
// vector.
void Trim(Limbs& a) {
  while (!a.empty() && a.back() == 0) a.pop_back();
}

size_t BitLength(const Limbs& a) {
  // __builtin_clz is undefined for 0, so the top limb has to be nonzero. The limbs {0, 1}, which
  // are 2^32, give 32 + 1 = 33 bits.
  return a.empty() ? 0 : 32 * (a.size() - 1) + size_t(32 - __builtin_clz(a.back()));
}

int Compare(const Limbs& a, const Limbs& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

Limbs Add(const Limbs& a, const Limbs& b) {
  Limbs sum(std::max(a.size(), b.size()) + 1, 0);
  uint64_t carry = 0;
  for (size_t i = 0; i < sum.size(); ++i) {
    // carry stands first so that the whole sum is done in 64 bits; two limbs added on their own
    // would wrap at 32.
    uint64_t s = carry + (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0);
    sum[i] = uint32_t(s);
    carry = s >> 32;
  }
  Trim(sum);
  return sum;
}

// a - b, for a >= b.
Limbs Subtract(const Limbs& a, const Limbs& b) {
  Limbs difference(a.size());
  uint32_t borrow = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    // 64 bits, because a limb of 0xFFFFFFFF plus a borrow is 2^32: that always borrows again and
    // leaves the limb of a unchanged.
    uint64_t take = uint64_t(i < b.size() ? b[i] : 0) + borrow;
    borrow = a[i] < take;
    difference[i] = uint32_t(a[i] - take);
  }
  Trim(difference);
  return difference;
}

Limbs Multiply(const Limbs& a, const Limbs& b) {
  if (a.empty() || b.empty()) return {};
  Limbs product(a.size() + b.size(), 0);
  for (size_t i = 0; i < a.size(); ++i) {
    uint64_t carry = 0;
    for (size_t j = 0; j < b.size(); ++j) {
      // Cannot overflow: (2^32-1)^2 + 2 * (2^32-1) is exactly 2^64-1.
      uint64_t t = uint64_t(a[i]) * b[j] + product[i + j] + carry;
      product[i + j] = uint32_t(t);
      carry = t >> 32;
    }
    // Earlier rows reach only up to index i + b.size() - 1, so this limb is still zero and can be
    // assigned rather than added to.
    product[i + b.size()] = uint32_t(carry);
  }
  Trim(product);
  return product;
}

// a := a * factor + addend.
void MultiplySmall(Limbs& a, uint32_t factor, uint32_t addend) {
  // An empty a (zero) skips the loop and takes a nonzero addend as its first limb, so leading
  // zeros of a typed number add no limbs. The factor must not be 0, since nothing is trimmed here.
  uint64_t carry = addend;
  for (uint32_t& limb : a) {
    uint64_t t = uint64_t(limb) * factor + carry;
    limb = uint32_t(t);
    carry = t >> 32;
  }
  if (carry) a.push_back(uint32_t(carry));
}

void TimesPowerOfTen(Limbs& a, long power) {
  // 10^9 is the largest power of ten a 32-bit limb holds. A power of 20 becomes two such steps and
  // a last factor of 100.
  for (; power >= 9; power -= 9) MultiplySmall(a, 1000000000u, 0);
  uint32_t rest = 1;
  while (power-- > 0) rest *= 10;
  MultiplySmall(a, rest, 0);
}

Limbs ShiftedLeft(const Limbs& a, size_t bits) {
  Limbs shifted(bits / 32, 0);
  uint32_t carry = 0;
  unsigned part = unsigned(bits % 32);
  for (uint32_t limb : a) {
    // When bits is a multiple of 32, part is 0 and the limb is copied: shifting a 32-bit value by
    // 32 - 0 would be undefined.
    shifted.push_back(part ? (limb << part) | carry : limb);
    carry = part ? limb >> (32 - part) : 0;
  }
  if (carry) shifted.push_back(carry);
  Trim(shifted);
  return shifted;
}

void ShiftRight(Limbs& a, size_t bits) {
  size_t whole = bits / 32;
  unsigned part = unsigned(bits % 32);
  a.erase(a.begin(), a.begin() + long(std::min(whole, a.size())));
  if (part) {
    for (size_t i = 0; i < a.size(); ++i) {
      uint32_t high = i + 1 < a.size() ? a[i + 1] << (32 - part) : 0;
      a[i] = (a[i] >> part) | high;
    }
  }
  Trim(a);
}

size_t TrailingZeroBits(const Limbs& a) {
  size_t zeros = 0;
  for (uint32_t limb : a) {
    if (limb) return zeros + size_t(__builtin_ctz(limb));
    zeros += 32;
  }
  return zeros;
}

// quotient := a / b and remainder := a % b, for a quotient below 2^100.
// False when the quotient would be larger.
bool Divide(Limbs a, const Limbs& b, Wide& quotient, Limbs& remainder) {
  // Binary long division: b is shifted to line up with the top bit of a, then subtracted wherever
  // it still fits, each time setting that quotient bit. 13 / 3 takes 12 off at shift 2, giving
  // quotient 4 so far and 1 left, and nothing at shifts 1 and 0 would fit but 0 more: b must not
  // be zero.
  quotient = 0;
  size_t aBits = BitLength(a), bBits = BitLength(b);
  if (aBits >= bBits) {
    if (aBits - bBits >= 100) return false;
    for (size_t i = aBits - bBits + 1; i-- > 0;) {
      Limbs shifted = ShiftedLeft(b, i);
      if (Compare(a, shifted) < 0) continue;
      a = Subtract(a, shifted);
      quotient |= Wide(1) << i;
    }
  }
  remainder = a;
  return true;
}

// Takes out the powers of two that numerator and denominator share, and
// keeps zero as 0/1.
void Reduce(ExactNumber& x) {
  // Only twos are removed, not the full common divisor: 2/10 becomes 1/5, but 5/10 stays. One
  // value can therefore have several forms, and equality is not a comparison of limbs.
  if (x.Numerator.empty()) {
    x.Negative = false;
    x.Denominator.assign(1, 1);
    return;
  }
  size_t twos = std::min(TrailingZeroBits(x.Numerator), TrailingZeroBits(x.Denominator));
  if (twos) {
    ShiftRight(x.Numerator, twos);
    ShiftRight(x.Denominator, twos);
  }
}

// Callers test this after Reduce, so a product may pass the bound for a moment as long as the
// shared twos bring it back.
bool Fits(const ExactNumber& x) {
  return BitLength(x.Numerator) <= MaxExactBits && BitLength(x.Denominator) <= MaxExactBits;
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// exponent := the exponent text at text[i..length) as the integer reader
// takes it: a sign, then decimal digits or "$" and up to eight hexadecimal
// digits (32-bit two's complement). i := just past it.
bool ReadExponent(const char* text, size_t length, size_t& i, long& exponent) {
  bool minus = false;
  if (i < length && (text[i] == '+' || text[i] == '-')) minus = text[i++] == '-';
  bool hex = i < length && text[i] == '$';
  i += hex;
  uint64_t magnitude = 0;
  size_t digits = 0;
  for (int d; i < length && (d = DigitValue(text[i])) >= 0 && (hex || d < 10); ++i, ++digits) {
    magnitude = magnitude * (hex ? 16 : 10) + uint64_t(d);
    // Tested after each digit, so magnitude never comes near overflowing 64 bits, however many
    // digits follow.
    if (magnitude > 0xFFFFFFFFull) return false;
  }
  if (digits == 0) return false;
  // Hexadecimal wraps to a signed 32-bit value before the sign applies: $FFFFFFFF is -1, and
  // -$FFFFFFFF is 1.
  long value = hex ? long(int32_t(uint32_t(magnitude))) : long(magnitude);
  exponent = minus ? -value : value;
  return true;
}

}  // namespace

// Digits are gathered as one integer while fraction counts those after the point: "1.25E1" gives
// 125, fraction 2 and power 1 - 2 = -1, so 125/10. No leading sign is accepted; callers set
// Negative themselves.
bool ReadExactNumber(const char* text, size_t length, ExactNumber& exact) {
  exact = ExactNumber{};
  exact.Denominator.assign(1, 1);
  size_t i = 0;
  long fraction = 0;
  bool point = false, digit = false;
  for (; i < length; ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      MultiplySmall(exact.Numerator, 10, uint32_t(c - '0'));
      fraction += point;
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // A lone point passes and reads as zero.
  if (!digit && !point) return false;
  long exponent = 0;
  if (i < length && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (!ReadExponent(text, length, i, exponent)) return false;
  }
  if (i != length) return false;
  // Zero returns before the power is checked, so "0E9999" is accepted.
  if (exact.Numerator.empty()) return true;
  long power = exponent - fraction;
  if (power > MaxPowerOfTen || power < -MaxPowerOfTen) return false;
  TimesPowerOfTen(power >= 0 ? exact.Numerator : exact.Denominator, power >= 0 ? power : -power);
  Reduce(exact);
  return Fits(exact);
}

bool ExactFromScientific(long double value, ExactNumber& exact) {
  if (!std::isfinite(value)) return false;
  char text[ScientificRealLength + 1];
  ScientificRealText(value, text);
  // The first character is the sign's place, which ReadExactNumber does not take; the sign is set
  // afterwards, and never on zero.
  if (!ReadExactNumber(text + 1, std::strlen(text + 1), exact)) return false;
  exact.Negative = text[0] == '-' && !exact.Numerator.empty();
  return true;
}

// All results are built in locals before a is written, which is what lets b be a. With opposite
// signs the smaller magnitude is taken from the larger, whose sign wins; equal ones leave zero,
// and Reduce clears its sign.
bool AddExact(ExactNumber& a, const ExactNumber& b) {
  bool same = a.Denominator == b.Denominator;
  Limbs x = same ? a.Numerator : Multiply(a.Numerator, b.Denominator);
  Limbs y = same ? b.Numerator : Multiply(b.Numerator, a.Denominator);
  Limbs denominator = same ? a.Denominator : Multiply(a.Denominator, b.Denominator);
  bool negative = a.Negative;
  if (a.Negative == b.Negative) {
    x = Add(x, y);
  } else if (Compare(x, y) >= 0) {
    x = Subtract(x, y);
  } else {
    x = Subtract(y, x);
    negative = b.Negative;
  }
  a.Negative = negative;
  a.Numerator = std::move(x);
  a.Denominator = std::move(denominator);
  Reduce(a);
  return Fits(a);
}

// Each assignment reads only the field it replaces, and the sign is worked out first, so squaring
// a by passing it as b works.
bool MultiplyExact(ExactNumber& a, const ExactNumber& b) {
  bool negative = a.Negative != b.Negative;
  a.Numerator = Multiply(a.Numerator, b.Numerator);
  a.Denominator = Multiply(a.Denominator, b.Denominator);
  a.Negative = negative;
  Reduce(a);
  return Fits(a);
}

bool DivideExact(ExactNumber& a, const ExactNumber& b) {
  bool negative = a.Negative != b.Negative;
  // Held in a local because the next line still needs b.Numerator, which is a.Numerator when b is
  // a. A zero b would leave an empty denominator, so the caller has to rule it out.
  Limbs numerator = Multiply(a.Numerator, b.Denominator);
  a.Denominator = Multiply(a.Denominator, b.Numerator);
  a.Numerator = std::move(numerator);
  a.Negative = negative;
  Reduce(a);
  return Fits(a);
}

void NegateExact(ExactNumber& a) { a.Negative = !a.Negative && !a.Numerator.empty(); }

bool IsZeroExact(const ExactNumber& a) { return a.Numerator.empty(); }

// Scales the fraction by a power of ten until the integer quotient has exactly 19 digits, rounds
// that by its remainder, and hands the digits to ParseScaledReal as text.
bool RoundExact(const ExactNumber& exact, ScaledReal& value) {
  int16_t err = 0;
  if (exact.Numerator.empty()) {
    ParseScaledReal("0", value, err, ScaledTextForm::Typed);
    return err == 0;
  }
  const Wide Low = 1000000000000000000ull, High = Low * 10;  // 10^18, 10^19
  // The power of ten of the first digit: estimated from the bit lengths
  // (within one), then corrected.
  long bits = long(BitLength(exact.Numerator)) - long(BitLength(exact.Denominator));
  // 30103/100000 approximates log10(2). Division truncates toward zero, hence the extra -1 for
  // negative bits: 1/8 has bits -3 and gives -1, right for 1.25E-1.
  long first = bits * 30103 / 100000 - (bits < 0);
  for (int tries = 0; tries < 4; ++tries) {
    Limbs a = exact.Numerator, b = exact.Denominator;
    long shift = 18 - first;
    TimesPowerOfTen(shift >= 0 ? a : b, shift >= 0 ? shift : -shift);
    Wide quotient = 0;
    Limbs remainder;
    if (!Divide(a, b, quotient, remainder)) return false;
    // A wrong estimate shows as a quotient of 20 or 18 digits. For 1000, bits is 9 and first 2, so
    // the quotient is 10^19; first becomes 3 and the next try fits.
    if (quotient >= High || quotient < Low) {
      first += quotient >= High ? 1 : -1;
      continue;
    }
    if (Compare(Add(remainder, remainder), b) >= 0) ++quotient;  // half away from zero
    // Rounding up nineteen nines gives 10^19, a digit too many; it is rewritten as 10^18 with the
    // exponent one higher.
    if (quotient == High) {
      quotient = Low;
      ++first;
    }
    char digits[24], text[48];
    // The quotient is now below 10^19, so it fits 64 bits and prints as exactly 19 digits: one
    // before the point and 18 after.
    std::snprintf(digits, sizeof digits, "%019llu", static_cast<unsigned long long>(quotient));
    std::snprintf(text, sizeof text, "%s%c.%sE%ld", exact.Negative ? "-" : "", digits[0], digits + 1, first);
    ParseScaledReal(text, value, err, ScaledTextForm::Typed);
    return err == 0;
  }
  return false;
}
