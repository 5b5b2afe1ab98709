// SPDX-License-Identifier: MIT
#include "tests/numbers/format_reference.h"

#include <cmath>
#include <cstring>

#include "numbers/parse.h"
#include "numbers/textbuffer.h"

namespace {

// Turns a mantissa and a power of ten into text, with one branch for each output form.
// ReferenceFormatScaledReal gets the form from FormOfOutput; the chosen branch makes the digits
// and adds padding or the exponent through TextOut. Trailing zeros are stripped before an exponent
// or separators go in.
constexpr int BufferCapacity = TextBufferSize - 1;  // characters, terminator excluded

// Bounded writer into a caller's buffer of BufferCapacity + 1 characters.
struct TextOut {
  char* Buffer;
  int Length;
  // Characters beyond the capacity are dropped and the terminator is rewritten on each call, so
  // Length stops at BufferCapacity, the last index.
  void Put(char c) {
    if (Length < BufferCapacity) Buffer[Length++] = c;
    Buffer[Length] = 0;
  }
  void Repeat(char c, int count) {
    for (int i = 0; i < count; ++i) Put(c);
  }
  void PutText(const char* text) {
    while (*text) Put(*text++);
  }
  void PutInteger(long long n) {
    if (n < 0) Put('-');
    // Negating in unsigned arithmetic keeps the smallest long long from overflowing.
    unsigned long long a = n < 0 ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    char digits[24];
    int count = 0;
    do {
      digits[count++] = char('0' + a % 10);
      a /= 10;
    } while (a != 0);
    while (count > 0) Put(digits[--count]);
  }
};

bool IsNegative(const Real6& r) { return !IsZeroReal6(r) && (r.Bytes[5] & 0x80); }

void WriteScientific(Real6 m, int32_t e, uint8_t decimals, bool strip, char* buffer) {
  char text[BufferCapacity + 1];
  FixedTextExact(m, decimals, text);
  long double back = 0;
  int16_t err = 0;
  ReadNumber(text, back, err);
  long double rounded = FromReal6(ToReal6(back));
  // With three decimals 9.9996 is written as 10.000, which calls for mantissa 1 and the next
  // exponent; at the largest exponent there is none.
  if (err == 0 && (rounded == 10.0L || rounded == -10.0L)) {
    if (e >= MaxScaledExponent) {
      std::strcpy(buffer, OutOfRangeText);
      return;
    }
    m = ToReal6(IsNegative(m) ? -1.0L : 1.0L);
    ++e;
    FixedTextExact(m, decimals, text);
  }
  if (strip) StripTrailingZeros(text);
  TextOut out{buffer, 0};
  out.PutText(text);
  out.Put('E');
  out.PutInteger(e);
}

void WriteDecimal(Real6 m, int32_t e, uint8_t decimals, bool strip, bool group, char* buffer) {
  // The plain zero also drops the sign: -5E-11 gives 0.000.
  Real6 v = e < -10 ? Real6{} : Real6Product(m, PowerOfTen(int16_t(e)));
  TextOut out{buffer, 0};
  buffer[0] = 0;
  // There are e + 1 integer digits, so this holds when they and the decimals come to at most ten.
  if (e < 10 - decimals) {
    FixedTextExact(v, decimals, buffer);
  } else if (e > 9) {
    // Eleven or more integer digits: the first ten carry the value.
    long double q = std::roundl(FromReal6(v) / FromReal6(PowerOfTen(int16_t(e - 9))));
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
    // 3.14159265358979 with ten decimals gets d2 = 9: 3.141592654 and one padding zero. At e = 9
    // d2 is 0, so the point must be added before the padding.
    int d2 = 9 - int(e);
    FixedTextExact(v, uint8_t(d2), buffer);
    // FixedTextExact wrote to the buffer directly, so Length has to catch up before Put can
    // append.
    out.Length = int(std::strlen(buffer));
    if (d2 == 0) out.Put('.');
    out.Repeat('0', decimals - d2);
  }
  if (strip) StripTrailingZeros(buffer);
  if (group) InsertGroupSeparators(buffer, ',', 3);
}

}  // namespace

void ReferenceFormatScaledReal(const ScaledReal& x, char* buffer, uint8_t decimals, int16_t format) {
  // Which form a value takes is the program's own rule, not what this
  // reference checks.
  OutputForm form = FormOfOutput(format, decimals, x.Exponent);
  if (form.Scientific) {
    WriteScientific(x.Mantissa, x.Exponent, form.Decimals, form.Strip, buffer);
  } else {
    WriteDecimal(x.Mantissa, x.Exponent, form.Decimals, form.Strip, form.Group, buffer);
  }
}

