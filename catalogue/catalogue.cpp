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

#include <emmintrin.h>  // SSE2, which every x86-64 processor has

#include "catalogue/image.h"
#include "catalogue/report.h"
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

// A factor token's value: a real number that a double can hold (a value
// beyond the double range would turn into infinity), followed by
// ReciprocalMark for a reciprocal unit.
inline __attribute__((always_inline)) bool FactorFromToken(const char* token, size_t length, double& factor,
                                                        bool& reciprocal) {
  constexpr size_t mark = sizeof ReciprocalMark - 1;
  // Its last character first: a number ends in a digit or a point.
  reciprocal = length > mark && token[length - 1] == ReciprocalMark[mark - 1] &&
               std::memcmp(token + length - mark, ReciprocalMark, mark) == 0;
  long double value;
  int16_t err;
  ReadNumber(token, reciprocal ? length - mark : length, value, err);
  factor = static_cast<double>(value);
  return err == 0 && std::isfinite(factor);
}

// The factor token of a unit line into unit. An empty token, at the end of
// the bytes, reads as 0.
bool ReadFactorToken(CatalogueSource& source, UnitRecord& unit) {
  const char* token;
  size_t length;
  unit.Factor = 0;
  if (!ReadToken(source, MaxFactorToken, token, length)) return false;
  return length == 0 || FactorFromToken(token, length, unit.Factor, unit.Reciprocal);
}

// An info number token's value: a 32-bit integer of which the low 16 bits
// are kept.
bool InfoNumberFromToken(const char* token, size_t length, int16_t& infoNumber) {
  int32_t value;
  int16_t err;
  ReadInteger(token, length, value, err);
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
  const __m128i space = _mm_set1_epi8(' '), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'),
                backslash = _mm_set1_epi8('\\');
  for (int i = 0; i < 4; ++i) {
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    auto bits = [&](__m128i m) { return uint64_t(uint32_t(_mm_movemask_epi8(m))) << (16 * i); };
    masks.Blank |= bits(_mm_cmpeq_epi8(_mm_min_epu8(b, space), b));
    masks.LineEnd |= bits(_mm_or_si128(_mm_cmpeq_epi8(b, cr), _mm_cmpeq_epi8(b, lf)));
    masks.Backslash |= bits(_mm_cmpeq_epi8(b, backslash));
  }
  return masks;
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


// A unit line that ends within the 64 bytes from its start, with 65 bytes
// at hand (almost every line), read from the masks of those 64 bytes in one
// pass: what ReadName, the two ReadTokenValue and SkipRestOfLine give, with
// no refill to look for. Only the usual shape is taken: a backslash within
// the name's 31 characters, the two tokens on the line with values the
// token readers accept, and its line end. False for any other line, with
// nothing taken and unit unchanged: ReadUnit then reads it field by field.
// It takes a good part off the start-up of a run that scans its catalogue
// (bench/catalogue_load.sh).
bool ReadShortUnitLine(CatalogueSource& source, UnitRecord& unit) {
  const unsigned char* p = source.Next;
  if (source.End - p < 65) return false;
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
  bool reciprocal;
  int16_t infoNumber;
  const char* text = reinterpret_cast<const char*>(p);
  if (!FactorFromToken(text + factor, factorEnd - factor, factorValue, reciprocal) || infoEnd - info > MaxInfoToken ||
      !InfoNumberFromToken(text + info, infoEnd - info, infoNumber)) {
    return false;
  }
  std::memcpy(unit.Name, p, backslash);
  unit.Name[backslash] = '\0';
  unit.Factor = factorValue;
  unit.Reciprocal = reciprocal;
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
  if (!ReadShortUnitLine(source, unit)) {
    ReadName(source, unit.Name);
    if (!ReadFactorToken(source, unit) ||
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
  // Any file but the image's very bytes (or the image without memory for
  // its categories) is scanned whole, from its start.
  if (image && FileHoldsImage(file, *image, block, LoadBlockSize) && TakeImage(*image, catalogue)) {
    ::close(file);
    return;
  }
  CatalogueFault fault;
  {
    CatalogueSource source;
    source.File = file;
    source.Block = block;
    source.BlockSize = LoadBlockSize;
    source.Start = source.Next = source.End = block;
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
