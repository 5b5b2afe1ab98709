// SPDX-License-Identifier: MIT
#include "catalogue/catalogue.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>

#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "catalogue/image.h"
#include "catalogue/report.h"
#include "numbers/exactpowers.h"
#include "numbers/parse.h"

const char TooManyCategoriesText[] = "Too many categories (>64)";
const char TooManyUnitsText[] = "Too many (>250) units under one category.";
const char UnitWithoutCategoryText[] = "Unit line before the first category line.";

namespace {

constexpr size_t MaxFactorToken = 64;
constexpr size_t MaxInfoToken = 32;
// A small block, filled again and again: each page of fresh memory costs a
// fault, which is dearer than the extra reads of a larger one.
constexpr size_t LoadBlockSize = 4 * 1024;

// The bytes being scanned: the caller's whole buffer, or a block filled
// from File. The scanner looks ahead at most a token and one character;
// when fewer bytes are left, the rest moves to the block's start and the
// block is filled up again. A read error stops the reading; it is reported
// (ReadError) once the scan needs the bytes it kept from being read.
struct CatalogueSource {
  const unsigned char* Next = nullptr;
  const unsigned char* End = nullptr;
  const unsigned char* Start = nullptr;  // the byte at file offset Base
  uint32_t Base = 0;
  int File = -1;  // -1 once the file has given all it will
  unsigned char* Block = nullptr;
  size_t BlockSize = 0;
  int16_t PendingError = 0;
  int16_t ReadError = 0;
};

uint32_t Offset(const CatalogueSource& source) { return source.Base + uint32_t(source.Next - source.Start); }

// Moves the rest of the block to its start and fills the block up from the
// file, until want bytes are there or the file has given all it will.
size_t FillBlock(CatalogueSource& source, size_t want) {
  size_t have = size_t(source.End - source.Next);
  source.Base = Offset(source);
  std::memmove(source.Block, source.Next, have);
  source.Start = source.Next = source.Block;
  while (have < want && source.File >= 0) {
    ssize_t count = ::read(source.File, source.Block + have, source.BlockSize - have);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      if (count < 0) source.PendingError = IoErrorNumber(errno);
      source.File = -1;
    } else {
      have += size_t(count);
    }
  }
  source.End = source.Block + have;
  return have;
}

// The bytes available from Next on: at least want unless the file ends
// first.
inline size_t Available(CatalogueSource& source, size_t want) {
  size_t have = size_t(source.End - source.Next);
  if (have >= want || source.File < 0) return have;
  return FillBlock(source, want);
}

// The scan has reached the end of the bytes it can have.
void ReachedEnd(CatalogueSource& source) {
  if (source.PendingError && !source.ReadError) source.ReadError = source.PendingError;
}

// The next character (0..255) without taking it, or -1 at the end.
int PeekChar(CatalogueSource& source) {
  if (Available(source, 1) == 0) {
    ReachedEnd(source);
    return -1;
  }
  return *source.Next;
}

// The characters that begin a record: blank, "*", C T R D B and Z.
// Made by the compiler, so that no guard or constructor runs at start.
struct RecordKinds {
  bool Starts[256] = {};
  constexpr RecordKinds() {
    for (unsigned char c : {' ', '*', 'C', 'T', 'R', 'D', 'B', 'Z'}) Starts[c] = true;
  }
};
constexpr RecordKinds Kinds;

// Passes over every character that begins no record and takes the next
// one that does; -1 at the end.
int ReadRecordKind(CatalogueSource& source) {
  for (;;) {
    if (Available(source, 1) == 0) {
      ReachedEnd(source);
      return -1;
    }
    const unsigned char* p = source.Next;
    while (p < source.End && !Kinds.Starts[*p]) ++p;
    source.Next = p;
    if (p < source.End) {
      ++source.Next;
      return *p;
    }
  }
}

// Takes characters up to a backslash, line ends included. A name is at most
// 30 characters: when the 31st is not the backslash it is read and dropped.
void ReadName(CatalogueSource& source, char* name) {
  size_t have = Available(source, MaxCatalogueNameLength + 1);
  size_t span = have < MaxCatalogueNameLength + 1 ? have : MaxCatalogueNameLength + 1;
  const unsigned char* p = source.Next;
  const void* backslash = std::memchr(p, '\\', span);
  size_t length;
  if (backslash) {
    length = size_t(static_cast<const unsigned char*>(backslash) - p);
    source.Next = p + length + 1;
  } else if (span == MaxCatalogueNameLength + 1) {
    length = MaxCatalogueNameLength;
    source.Next = p + span;
  } else {
    length = span;  // the file ends inside the name
    source.Next = p + span;
    ReachedEnd(source);
  }
  std::memcpy(name, p, length);
  name[length] = '\0';
}

bool IsLineEnd(unsigned char c) { return c == '\r' || c == '\n'; }

// The first of p[0..n) that is below limit (at most 128), or p + n; eight
// bytes at a time. In a word, (x - limit in every byte) & ~x & 0x80 in
// every byte marks the bytes below limit, the lowest mark exactly (marks
// above it may be false, from the borrow).
const unsigned char* FindBelow(const unsigned char* p, const unsigned char* end, unsigned limit) {
  const uint64_t ones = 0x0101010101010101ull;
  while (end - p >= 8) {
    uint64_t x;
    std::memcpy(&x, p, 8);
    uint64_t marks = (x - ones * limit) & ~x & (ones * 0x80);
    if (marks) return p + __builtin_ctzll(marks) / 8;
    p += 8;
  }
  while (p < end && *p >= limit) ++p;
  return p;
}

// Passes over everything up to and including the next line end: CR LF, CR
// or LF.
void SkipRestOfLine(CatalogueSource& source) {
  for (;;) {
    if (Available(source, 1) == 0) {
      ReachedEnd(source);
      return;
    }
    const unsigned char* p = source.Next;
    // Line ends are among the control characters: find those quickly.
    for (;;) {
      p = FindBelow(p, source.End, '\r' + 1);
      if (p == source.End || IsLineEnd(*p)) break;
      ++p;
    }
    if (p < source.End) {
      source.Next = p + 1;
      if (*p == '\r' && PeekChar(source) == '\n') ++source.Next;
      return;
    }
    source.Next = p;
  }
}

// Passes over codes 0..32, then takes the characters above 32 up to (not
// including) the next one of 32 or less; token points at them in the
// block, valid until the next read. False for a token longer than
// maxLength (maxLength characters taken). At the end of the bytes the
// token is empty.
bool ReadToken(CatalogueSource& source, size_t maxLength, const char*& token, size_t& length) {
  length = 0;
  token = "";
  for (;;) {
    if (Available(source, 1) == 0) {
      ReachedEnd(source);
      return true;
    }
    const unsigned char* p = source.Next;
    while (p < source.End && *p <= ' ') ++p;
    source.Next = p;
    if (p < source.End) break;
  }
  size_t have = Available(source, maxLength + 1);
  size_t span = have < maxLength + 1 ? have : maxLength + 1;
  const unsigned char* p = source.Next;
  size_t n = size_t(FindBelow(p, p + span, ' ' + 1) - p);
  if (n > maxLength) {
    source.Next = p + maxLength;
    return false;
  }
  token = reinterpret_cast<const char*>(p);
  length = n;
  source.Next = p + n;
  if (n == have) ReachedEnd(source);
  return true;
}

// token as a NUL-terminated text for the number readers.
void CopyToken(const char* token, size_t length, char* text) {
  std::memcpy(text, token, length);
  text[length] = '\0';
}

// The number reader's powers of ten: up to 10^27 exact in a 64-bit
// significand, beyond it the nearest long double (the reader's strtold of
// "1eK" and the compiler's literal both round to nearest).
constexpr int MaxQuickPower = 48;
const long double QuickPowers[MaxQuickPower + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L,
    1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L,
    1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L, 1e32L, 1e33L, 1e34L, 1e35L, 1e36L, 1e37L, 1e38L,
    1e39L, 1e40L, 1e41L, 1e42L, 1e43L, 1e44L, 1e45L, 1e46L, 1e47L, 1e48L};

// value := the number the eight characters in x spell (the first in the
// lowest byte), all eight at once; false when one is not a digit.
inline __attribute__((always_inline)) bool EightDigits(uint64_t x, uint64_t& value) {
  const uint64_t zeros = 0x3030303030303030ull, high = 0xF0F0F0F0F0F0F0F0ull;
  // Every byte 0x30..0x39: its high half is 3, and adding 6 keeps it so.
  if ((x & high) != zeros || ((x + 0x0606060606060606ull) & high) != zeros) return false;
  x -= zeros;  // eight digit values
  x = x * 10 + (x >> 8);  // pairs: 10 * a + b in every other byte
  x = (((x & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
       (((x >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >> 32;
  value = x & 0xFFFFFFFFu;
  return true;
}

// Adds the decimal digits from p on to digits (digits * 10 + d each, the
// 64 bits wrapping past 19 digits); the first character that is not a
// digit, or end. Eight digits at a time while eight characters are left.
const char* TakeDigits(const char* p, const char* end, uint64_t& digits) {
  while (end - p >= 8) {
    uint64_t x, eight;
    std::memcpy(&x, p, 8);
    if (!EightDigits(x, eight)) break;
    digits = digits * 100000000u + eight;
    p += 8;
  }
  unsigned d;
  while (p < end && (d = unsigned(*p - '0')) <= 9) {
    digits = digits * 10 + d;
    ++p;
  }
  return p;
}

// The number reader's value of a plain decimal token, worked out the quick
// way where that is the reader's own arithmetic: with at most 19
// significant digits the digits form an integer that 64 bits hold exactly
// (so does the reader's digit-by-digit sum in long double), and with a
// power of ten of at most 48 the power is the reader's own (exact up to
// 10^27, rounded to nearest beyond). Their product or quotient in long
// double is then the reader's, bit for bit. False for any other token (more digits,
// a larger power, a hexadecimal exponent, anything malformed): the reader
// itself takes those.
bool ReadPlainNumber(const char* token, size_t length, long double& value) {
  const char* p = token;
  const char* end = token + length;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // Leading zeros add nothing to the integer of the digits.
  const char* first = p;
  while (p < end && *p == '0') ++p;
  uint64_t digits = 0;
  const char* significant = p;
  p = TakeDigits(p, end, digits);
  bool any = p > first;
  int count = int(p - significant);
  int after = 0;
  if (p < end && *p == '.') {
    any = true;
    const char* fraction = ++p;
    if (digits == 0) {
      while (p < end && *p == '0') ++p;
    }
    const char* counted = p;
    p = TakeDigits(p, end, digits);
    after = int(p - fraction);
    count += int(p - counted);
  }
  if (!any || count > 19) return false;
  int exponent = 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negativeExponent = false;
    if (p < end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
    const char* digitsStart = p;
    unsigned d;
    while (p < end && (d = unsigned(*p - '0')) <= 9 && p - digitsStart < 4) {
      exponent = exponent * 10 + int(d);
      ++p;
    }
    if (p == digitsStart) return false;
    if (negativeExponent) exponent = -exponent;
  }
  if (p != end) return false;
  int scale = exponent - after;
  if (scale < -MaxQuickPower || scale > MaxQuickPower) return false;
  long double v = static_cast<long double>(digits);
  v = scale < 0 ? v / QuickPowers[-scale] : v * QuickPowers[scale];
  value = negative ? -v : v;
  return true;
}

// A factor token's value: a real number that a double can hold (a value
// beyond the double range would turn into infinity).
bool FactorFromToken(const char* token, size_t length, double& factor) {
  long double value;
  int16_t err = 0;
  if (!ReadPlainNumber(token, length, value)) {
    char text[MaxFactorToken + 1];
    CopyToken(token, length, text);
    ReadNumber(text, value, err);
  }
  factor = static_cast<double>(value);
  return err == 0 && std::isfinite(factor);
}

// An info number token's value: a 32-bit integer of which the low 16 bits
// are kept.
bool InfoNumberFromToken(const char* token, size_t length, int16_t& infoNumber) {
  int32_t value = 0;
  int16_t err = 0;
  // Up to nine decimal digits always fit; the integer reader takes the rest.
  size_t sign = token[0] == '+' || token[0] == '-' ? 1 : 0;
  bool plain = length > sign && length - sign <= 9;
  for (size_t j = sign; plain && j < length; ++j) {
    unsigned d = unsigned(token[j] - '0');
    plain = d <= 9;
    if (plain) value = value * 10 + int32_t(d);
  }
  if (plain) {
    if (token[0] == '-') value = -value;
  } else {
    value = 0;
    char text[MaxInfoToken + 1];
    CopyToken(token, length, text);
    ReadInteger(text, value, err);
  }
  infoNumber = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFFu));
  return err == 0;
}

// A token and its value as fromToken takes it (a factor or an info
// number). An empty token, at the end of the bytes, reads as 0.
template <typename Value>
bool ReadTokenValue(CatalogueSource& source, size_t maxLength, Value& value,
                    bool (*fromToken)(const char*, size_t, Value&)) {
  const char* token;
  size_t length;
  value = 0;
  if (!ReadToken(source, maxLength, token, length)) return false;
  if (length == 0) return true;
  return fromToken(token, length, value);
}

// Where in the 64 bytes from a line's start each kind of character is:
// bit i stands for p[i].
struct LineMasks {
  uint64_t Blank;      // codes 0..32
  uint64_t LineEnd;    // CR or LF
  uint64_t Backslash;
};

LineMasks MasksOf(const unsigned char* p) {
  LineMasks masks{};
#if defined(__SSE2__)
  const __m128i space = _mm_set1_epi8(' '), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'),
                backslash = _mm_set1_epi8('\\');
  for (int i = 0; i < 4; ++i) {
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    auto bits = [&](__m128i m) { return uint64_t(uint32_t(_mm_movemask_epi8(m))) << (16 * i); };
    masks.Blank |= bits(_mm_cmpeq_epi8(_mm_min_epu8(b, space), b));
    masks.LineEnd |= bits(_mm_or_si128(_mm_cmpeq_epi8(b, cr), _mm_cmpeq_epi8(b, lf)));
    masks.Backslash |= bits(_mm_cmpeq_epi8(b, backslash));
  }
#else
  for (int i = 0; i < 64; ++i) {
    uint64_t bit = 1ull << i;
    if (p[i] <= ' ') masks.Blank |= bit;
    if (IsLineEnd(p[i])) masks.LineEnd |= bit;
    if (p[i] == '\\') masks.Backslash |= bit;
  }
#endif
  return masks;
}

// Bit i set where p[i] (i < 32) is c.
uint32_t MaskOf32(const unsigned char* p, char c) {
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(c);
  uint32_t low = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), wanted)));
  uint32_t high = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)), wanted)));
  return low | high << 16;
#else
  uint32_t mask = 0;
  for (int i = 0; i < 32; ++i) mask |= uint32_t(p[i] == c) << i;
  return mask;
#endif
}

// The first set bit of mask at or above bit from (below 64), or 64.
unsigned FirstFrom(uint64_t mask, unsigned from) {
  mask &= ~0ull << from;
  return mask ? unsigned(__builtin_ctzll(mask)) : 64;
}

// Bits from..to-1 (to at most 64).
uint64_t BitsBetween(unsigned from, unsigned to) {
  uint64_t below = to >= 64 ? ~0ull : (1ull << to) - 1;
  return below & (~0ull << from);
}


// value := value * 10^n + the n decimal digits at p (1 <= n <= 8; p[0..8)
// readable). False if one of them is not a digit. The digits are moved to
// the top of a word with '0' below them, as leading zeros, and all eight
// turned into a number at once.
inline __attribute__((always_inline)) bool TakeKnownDigits(const unsigned char* p, unsigned n, uint64_t& value) {
  const uint64_t zeros = 0x3030303030303030ull;
  uint64_t x, eight;
  std::memcpy(&x, p, 8);
  if (n < 8) x = (x << (8 * (8 - n))) | (zeros >> (8 * n));
  if (!EightDigits(x, eight)) return false;
  value = value * ExactPowers.Ten[n] + eight;
  return true;
}

// value := value * 10^n + the n digits at p (p[0..n+8) readable); false
// if one is not a digit.
inline __attribute__((always_inline)) bool TakeDigitRun(const unsigned char* p, unsigned n, uint64_t& value) {
  if (n == 0) return true;
  unsigned first = n % 8 ? n % 8 : 8;
  if (!TakeKnownDigits(p, first, value)) return false;
  for (unsigned i = first; i < n; i += 8) {
    if (!TakeKnownDigits(p + i, 8, value)) return false;
  }
  return true;
}

// The factor token p[0..n) when it is digits with at most one point and
// n < 32 (p[0..40) readable): what FactorFromToken gives for it, worked out
// as ReadPlainNumber does (the significant digits as one integer, over the
// power of ten of the digits after the point). False for any other token,
// or more than 19 significant digits or 48 after the point: those are left
// to FactorFromToken.
bool QuickFactor(const unsigned char* p, unsigned n, double& factor) {
  if (n >= 32) return false;
  uint32_t token = (1u << n) - 1;
  uint32_t points = MaskOf32(p, '.') & token;
  if (points & (points - 1)) return false;  // more than one
  unsigned point = points ? unsigned(__builtin_ctz(points)) : n;
  // Leading zeros, and a point among them, add nothing to the digits.
  uint32_t others = token & ~MaskOf32(p, '0') & ~points;
  unsigned significant = others ? unsigned(__builtin_ctz(others)) : n;
  unsigned after = point < n ? n - point - 1 : 0;
  bool pointInside = point > significant && point < n;
  unsigned count = n - significant - (pointInside ? 1 : 0);
  if (count > 19 || after > MaxQuickPower) return false;
  uint64_t digits = 0;
  if (pointInside) {
    if (!TakeDigitRun(p + significant, point - significant, digits) ||
        !TakeDigitRun(p + point + 1, n - point - 1, digits)) {
      return false;
    }
  } else if (!TakeDigitRun(p + significant, n - significant, digits)) {
    return false;
  }
  long double v = static_cast<long double>(digits);
  v = after ? v / QuickPowers[after] : v * QuickPowers[0];
  factor = static_cast<double>(v);
  return true;
}

// A unit line read the quick way, when the 104 bytes from its start are at
// hand and the line ends within the first 64 (almost every line): what
// ReadName, the two ReadTokenValue and SkipRestOfLine give, with no refill
// to look for. Only the usual shape is taken: a backslash within the name's
// 31 characters, the two tokens on the line with values the token readers
// accept, and its line end. False for any other line, with nothing taken
// and unit unchanged: the careful way reads it.
bool ReadUnitLineQuickly(CatalogueSource& source, UnitRecord& unit) {
  const unsigned char* p = source.Next;
  if (source.End - p < 104) return false;
  LineMasks masks = MasksOf(p);
  unsigned backslash = FirstFrom(masks.Backslash, 0);
  if (backslash > MaxCatalogueNameLength) return false;
  // Each token: the first character above 32, with no line end before it,
  // up to the next of 32 or less.
  uint64_t tokenCharacters = ~masks.Blank;
  unsigned factor = FirstFrom(tokenCharacters, backslash + 1);
  if (factor == 64 || (masks.LineEnd & BitsBetween(backslash + 1, factor))) return false;
  unsigned factorEnd = FirstFrom(masks.Blank, factor);
  if (factorEnd == 64) return false;
  unsigned info = FirstFrom(tokenCharacters, factorEnd);
  if (info == 64 || (masks.LineEnd & BitsBetween(factorEnd, info))) return false;
  unsigned infoEnd = FirstFrom(masks.Blank, info);
  if (infoEnd == 64) return false;
  unsigned lineEnd = FirstFrom(masks.LineEnd, infoEnd);
  if (lineEnd == 64) return false;
  if (p[lineEnd] == '\r' && p[lineEnd + 1] == '\n') ++lineEnd;
  double factorValue;
  const char* text = reinterpret_cast<const char*>(p);
  if (!QuickFactor(p + factor, factorEnd - factor, factorValue) &&
      !FactorFromToken(text + factor, factorEnd - factor, factorValue)) {
    return false;
  }
  // Up to nine digits without a sign, as InfoNumberFromToken takes them.
  uint32_t infoValue = 0;
  unsigned digit = info;
  for (unsigned d; digit < infoEnd && (d = unsigned(p[digit] - '0')) <= 9; ++digit) infoValue = infoValue * 10 + d;
  int16_t infoNumber = static_cast<int16_t>(static_cast<uint16_t>(infoValue & 0xFFFFu));
  if ((digit < infoEnd || infoEnd - info > 9) &&
      (infoEnd - info > MaxInfoToken || !InfoNumberFromToken(text + info, infoEnd - info, infoNumber))) {
    return false;
  }
  std::memcpy(unit.Name, p, backslash);
  unit.Name[backslash] = '\0';
  unit.Factor = factorValue;
  unit.InfoNumber = infoNumber;
  source.Next = p + lineEnd + 1;
  return true;
}

// The units while they are read: one block for all of them, grown as
// needed (the catalogue's limits bound it), and where each category's
// units begin. The categories' unit references are set once reading ends,
// when the block no longer moves.
struct UnitStore {
  UnitRecord* Block = nullptr;
  size_t Count = 0;
  size_t Capacity = 0;
  size_t First[MaxCategories] = {};
};

bool StoreUnit(UnitStore& store, const UnitRecord& unit) {
  if (store.Count == store.Capacity) {
    // Room for a catalogue of the usual size at once, so that it is never copied.
    size_t capacity = store.Capacity ? store.Capacity * 2 : 1024;
    size_t most = size_t(MaxCategories) * MaxUnitsPerCategory;
    if (capacity > most) capacity = most;
    void* grown = std::realloc(store.Block, capacity * sizeof(UnitRecord));
    if (!grown) return false;
    store.Block = static_cast<UnitRecord*>(grown);
    store.Capacity = capacity;
  }
  std::memcpy(static_cast<void*>(store.Block + store.Count++), &unit, sizeof unit);
  return true;
}

void SetFault(CatalogueFault& fault, const CatalogueSource& source, int16_t status, const char* text) {
  fault.Status = source.ReadError ? source.ReadError : status;
  fault.Text = source.ReadError ? nullptr : text;
  fault.Offset = Offset(source);
}

bool ReadCategory(CatalogueSource& source, int kind, UnitCatalogue& catalogue, UnitStore& store,
                  CatalogueFault& fault) {
  if (catalogue.CategoryCount >= MaxCategories) {
    SetFault(fault, source, LimitErrorStatus, TooManyCategoriesText);
    return false;
  }
  // Room for every category at once: the block never moves.
  if (!catalogue.CategoryBlock) {
    catalogue.CategoryBlock = static_cast<CategoryRecord*>(std::calloc(MaxCategories, sizeof(CategoryRecord)));
    if (!catalogue.CategoryBlock) {
      SetFault(fault, source, IoOutOfMemory, nullptr);
      return false;
    }
  }
  uint8_t index = catalogue.CategoryCount++;
  CategoryRecord* category = catalogue.CategoryBlock + index;
  ReadName(source, category->Name);
  SkipRestOfLine(source);
  catalogue.Categories[index] = category;
  store.First[index] = store.Count;
  if (kind == 'T') catalogue.TemperatureCategory = index;
  if (kind == 'R') catalogue.RomanCategory = index;
  if (kind == 'D') catalogue.DateCategory = index;
  if (kind == 'B') catalogue.BaseCategory = index;
  return true;
}

bool ReadUnit(CatalogueSource& source, UnitCatalogue& catalogue, UnitStore& store, CatalogueFault& fault) {
  if (catalogue.CategoryCount == 0) {
    SetFault(fault, source, LimitErrorStatus, UnitWithoutCategoryText);
    return false;
  }
  // The unit is read straight into the block's next free record when there
  // is one; it counts only once stored.
  bool inBlock = store.Count < store.Capacity;
  UnitRecord spare;
  UnitRecord& unit = *(inBlock ? new (store.Block + store.Count) UnitRecord{} : new (&spare) UnitRecord{});
  if (!ReadUnitLineQuickly(source, unit)) {
    ReadName(source, unit.Name);
    if (!ReadTokenValue(source, MaxFactorToken, unit.Factor, FactorFromToken) ||
        !ReadTokenValue(source, MaxInfoToken, unit.InfoNumber, InfoNumberFromToken)) {
      SetFault(fault, source, IoInvalidNumber, nullptr);
      return false;
    }
    SkipRestOfLine(source);
  }
  CategoryRecord& category = *catalogue.Categories[catalogue.CategoryCount - 1];
  if (category.UnitCount >= MaxUnitsPerCategory) {
    SetFault(fault, source, LimitErrorStatus, TooManyUnitsText);
    return false;
  }
  unit.Serial = uint16_t(store.Count);
  if (inBlock) {
    ++store.Count;
  } else if (!StoreUnit(store, unit)) {
    SetFault(fault, source, IoOutOfMemory, nullptr);
    return false;
  }
  ++category.UnitCount;
  return true;
}

void ClearCatalogue(UnitCatalogue& catalogue) {
  std::memset(catalogue.Categories, 0, sizeof catalogue.Categories);
  catalogue.CategoryBlock = nullptr;
  catalogue.UnitBlock = nullptr;
  catalogue.UnitBlockBuiltIn = false;
  catalogue.CategoryCount = 0;
  catalogue.TemperatureCategory = NoCategory;
  catalogue.RomanCategory = NoCategory;
  catalogue.DateCategory = NoCategory;
  catalogue.BaseCategory = NoCategory;
}

// Reads records up to Z or the end of the bytes. Any character that is not
// a record kind is passed over on its own.
void ScanRecords(CatalogueSource& source, UnitCatalogue& catalogue, CatalogueFault& fault) {
  ClearCatalogue(catalogue);
  fault = CatalogueFault{0, nullptr, 0};
  UnitStore store;
  bool going = true;
  while (going) {
    int kind = ReadRecordKind(source);
    switch (kind) {
      case -1:
      case 'Z':
        going = false;
        break;
      case '*':
        SkipRestOfLine(source);
        break;
      case ' ':
        going = ReadUnit(source, catalogue, store, fault);
        break;
      default:  // C T R D B
        going = ReadCategory(source, kind, catalogue, store, fault);
        break;
    }
  }
  if (fault.Status == 0 && source.ReadError) SetFault(fault, source, source.ReadError, nullptr);
  catalogue.UnitBlock = store.Block;
  if (fault.Status != 0) {
    FreeCatalogue(catalogue);
    return;
  }
  for (int c = 0; c < catalogue.CategoryCount; ++c) catalogue.Categories[c]->Units.First = store.Block + store.First[c];
}

}  // namespace

void ScanCatalogue(const char* bytes, size_t length, UnitCatalogue& catalogue, CatalogueFault& fault) {
  CatalogueSource source;
  source.Start = source.Next = reinterpret_cast<const unsigned char*>(bytes);
  source.End = source.Next + (bytes ? length : 0);
  ScanRecords(source, catalogue, fault);
}

void LoadCatalogue(const char* path, UnitCatalogue& catalogue, const CatalogueImage* image) {
  ClearCatalogue(catalogue);
  int16_t err = 0;
  int file = OpenDataFileDescriptor(path, err);
  if (file < 0) FatalRuntimeError(err, CatalogueLocation);
  // On the stack, whose pages the start-up has mostly touched already.
  unsigned char block[LoadBlockSize];
  // The start of a file that differs from the image only further on is
  // scanned from the image's bytes, and the file read on from there: the
  // bytes are not read twice.
  const unsigned char* start = block;
  size_t same = 0;
  if (image) {
    size_t offset;
    if (FileHoldsImage(file, *image, block, LoadBlockSize, same, offset) && TakeImage(*image, catalogue)) {
      ::close(file);
      return;
    }
    if (same == image->Size) same = 0;  // equal, but no memory for the categories: scanned whole
    if (same != offset && ::lseek(file, off_t(same), SEEK_SET) != off_t(same)) {
      // A regular file always seeks; should it not, it is opened again.
      ::close(file);
      file = OpenDataFileDescriptor(path, err);
      if (file < 0) FatalRuntimeError(err, CatalogueLocation);
      same = 0;
    }
    if (same) start = image->Bytes;
  }
  CatalogueFault fault;
  {
    CatalogueSource source;
    source.File = file;
    source.Block = block;
    source.BlockSize = LoadBlockSize;
    source.Start = source.Next = start;
    source.End = start + same;
    ScanRecords(source, catalogue, fault);
  }
  ::close(file);
  if (fault.Text) FatalLimitError(fault.Text);
  if (fault.Status) FatalRuntimeError(fault.Status, CatalogueLocation, static_cast<uint16_t>(fault.Offset));
}

void FreeCatalogue(UnitCatalogue& catalogue) {
  std::free(catalogue.CategoryBlock);
  if (!catalogue.UnitBlockBuiltIn) std::free(catalogue.UnitBlock);
  ClearCatalogue(catalogue);
}
