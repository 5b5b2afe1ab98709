// SPDX-License-Identifier: MIT
#include "tests/catalogue/referencescanner.h"

#include <cmath>
#include <cstring>

#include "catalogue/report.h"
#include "numbers/parse.h"

namespace {

// Turns catalogue bytes into plain vectors, then compares a loaded catalogue with them.
// ReferenceScan takes one character to choose a record, and that record's reader consumes the rest
// through the same Source. The first fault stops the scan, and its offset is the number of bytes
// consumed by then, so the order of reads and limit checks is part of the result.
// CompareWithReference settles the fault and the counts before it indexes records.
constexpr int MaxFactorToken = 64;
constexpr int MaxInfoToken = 32;

struct Source {
  const unsigned char* Next;
  const unsigned char* End;
  uint32_t Offset = 0;
};

int PeekChar(Source& source) { return source.Next < source.End ? *source.Next : -1; }

int ReadChar(Source& source) {
  if (source.Next >= source.End) return -1;
  ++source.Offset;
  return *source.Next++;
}

// The character that ends the name is consumed too, be it the backslash or the one after a name of
// full length. What is left of a longer name stays in the source: ReadCategory skips it, but
// ReadUnit reads on from there for the factor.
void ReadName(Source& source, std::string& name) {
  name.clear();
  for (;;) {
    int c = ReadChar(source);
    if (c < 0 || c == '\\' || name.size() == MaxCatalogueNameLength) break;
    name += static_cast<char>(c);
  }
}

void SkipRestOfLine(Source& source) {
  int c;
  do c = ReadChar(source);
  while (c >= 0 && c != '\r' && c != '\n');
  if (c == '\r' && PeekChar(source) == '\n') ReadChar(source);
}

// Line ends count as blanks here, so a field absent from its line is taken from the next one, and
// an empty token means the input has ended. The buffer needs maxLength + 1 bytes; a longer token
// returns false with its excess unread.
bool ReadToken(Source& source, char* token, int maxLength) {
  int c;
  while ((c = PeekChar(source)) >= 0 && c <= ' ') ReadChar(source);
  int length = 0;
  while ((c = PeekChar(source)) > ' ') {
    if (length == maxLength) return false;
    token[length++] = static_cast<char>(ReadChar(source));
  }
  token[length] = '\0';
  return true;
}

bool ReadFactor(Source& source, double& factor, bool& reciprocal) {
  char token[MaxFactorToken + 1];
  factor = 0;
  if (!ReadToken(source, token, MaxFactorToken)) return false;
  if (!token[0]) return true;
  std::string number = token;
  // The suffix needs something before it: "4/x" gives 4 and sets reciprocal, while "/x" alone goes
  // to ReadNumber unchanged.
  reciprocal = number.size() > 2 && number.compare(number.size() - 2, 2, "/x") == 0;
  if (reciprocal) number.resize(number.size() - 2);
  long double value;
  int16_t err;
  ReadNumber(number.c_str(), value, err);
  factor = static_cast<double>(value);
  // A finite long double can become infinite as a double, so the narrowed value is the one tested.
  return err == 0 && std::isfinite(factor);
}

bool ReadInfoNumber(Source& source, int16_t& infoNumber) {
  char token[MaxInfoToken + 1];
  infoNumber = 0;
  if (!ReadToken(source, token, MaxInfoToken)) return false;
  if (!token[0]) return true;
  int32_t value;
  int16_t err;
  ReadInteger(token, value, err);
  // Only the low 16 bits are kept: 65537 becomes 1, and 40000 becomes -25536.
  infoNumber = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFFu));
  return err == 0;
}

bool Fail(ReferenceCatalogue& out, const Source& source, int16_t status, const char* text) {
  out.Fault = CatalogueFault{status, text, source.Offset};
  return false;
}

bool ReadCategory(Source& source, int kind, ReferenceCatalogue& out) {
  // Tested before the name is read, so the fault offset lies just after the kind character.
  if (out.Categories.size() >= MaxCategories) return Fail(out, source, LimitErrorStatus, TooManyCategoriesText);
  ReferenceCategory category;
  ReadName(source, category.Name);
  SkipRestOfLine(source);
  uint8_t index = static_cast<uint8_t>(out.Categories.size());
  out.Categories.push_back(category);
  if (kind == 'T') out.TemperatureCategory = index;
  if (kind == 'R') out.RomanCategory = index;
  if (kind == 'D') out.DateCategory = index;
  if (kind == 'B') out.BaseCategory = index;
  return true;
}

bool ReadUnit(Source& source, ReferenceCatalogue& out) {
  if (out.Categories.empty()) return Fail(out, source, LimitErrorStatus, UnitWithoutCategoryText);
  // Value-initialised because ReadFactor leaves Reciprocal untouched when the input ends before a
  // factor.
  ReferenceUnit unit{};
  ReadName(source, unit.Name);
  if (!ReadFactor(source, unit.Factor, unit.Reciprocal) || !ReadInfoNumber(source, unit.InfoNumber)) {
    return Fail(out, source, IoInvalidNumber, nullptr);
  }
  SkipRestOfLine(source);
  ReferenceCategory& category = out.Categories.back();
  // Unlike the category limit, this one is tested after the line is consumed, so a malformed
  // number in a surplus unit is reported first and the offset lies past the line end.
  if (category.Units.size() >= MaxUnitsPerCategory) return Fail(out, source, LimitErrorStatus, TooManyUnitsText);
  category.Units.push_back(unit);
  return true;
}

}  // namespace

ReferenceCatalogue ReferenceScan(const char* bytes, size_t length) {
  ReferenceCatalogue out;
  Source source{reinterpret_cast<const unsigned char*>(bytes), reinterpret_cast<const unsigned char*>(bytes) + length};
  bool going = true;
  while (going) {
    int kind = ReadChar(source);
    switch (kind) {
      case -1:
      case 'Z':
        going = false;
        break;
      case '*':
        SkipRestOfLine(source);
        break;
      case 'C':
      case 'T':
      case 'R':
      case 'D':
      case 'B':
        going = ReadCategory(source, kind, out);
        break;
      case ' ':
        going = ReadUnit(source, out);
        break;
      // Other characters, line ends among them, are passed over one at a time, so a kind letter
      // after them still starts a record: in "xCLength" the C does.
      default:
        break;
    }
  }
  if (out.Fault.Status != 0) {
    CatalogueFault fault = out.Fault;
    out = ReferenceCatalogue{};
    out.Fault = fault;
  }
  return out;
}

namespace {

// The stored bytes of a name, NUL bytes inside it included, and its terminator.
bool SameName(const std::string& want, const char* name) {
  return std::memcmp(want.data(), name, want.size()) == 0 && name[want.size()] == '\0';
}

std::string Where(size_t c, size_t u) { return "category " + std::to_string(c) + " unit " + std::to_string(u) + ": "; }

}  // namespace

std::string CompareWithReference(const UnitCatalogue& catalogue, const CatalogueFault& fault,
                                 const ReferenceCatalogue& reference) {
  const CatalogueFault& want = reference.Fault;
  if (fault.Status != want.Status) return "status " + std::to_string(fault.Status) + " not " + std::to_string(want.Status);
  if ((fault.Text == nullptr) != (want.Text == nullptr) || (fault.Text && std::strcmp(fault.Text, want.Text) != 0)) {
    return "fault text differs";
  }
  if (fault.Status != 0 && fault.Offset != want.Offset) {
    return "fault offset " + std::to_string(fault.Offset) + " not " + std::to_string(want.Offset);
  }
  // Equal counts keep the indexing below in range. After a fault the reference is empty, so the
  // catalogue must be empty too.
  if (catalogue.CategoryCount != reference.Categories.size()) {
    return std::to_string(catalogue.CategoryCount) + " categories, not " + std::to_string(reference.Categories.size());
  }
  if (catalogue.TemperatureCategory != reference.TemperatureCategory || catalogue.RomanCategory != reference.RomanCategory ||
      catalogue.DateCategory != reference.DateCategory || catalogue.BaseCategory != reference.BaseCategory) {
    return "special indices differ";
  }
  for (size_t c = 0; c < reference.Categories.size(); ++c) {
    const CategoryRecord& category = *catalogue.Categories[c];
    const ReferenceCategory& expected = reference.Categories[c];
    if (!SameName(expected.Name, category.Name)) return Where(c, 0) + "category name differs";
    if (static_cast<size_t>(category.UnitCount) != expected.Units.size()) return Where(c, 0) + "unit count differs";
    for (size_t u = 0; u < expected.Units.size(); ++u) {
      const UnitRecord& unit = *category.Units[u];
      const ReferenceUnit& want = expected.Units[u];
      if (!SameName(want.Name, unit.Name)) return Where(c, u) + "name differs";
      // Compared as bits, so 0 and -0 differ although == would call them equal.
      if (std::memcmp(&want.Factor, &unit.Factor, sizeof unit.Factor) != 0) return Where(c, u) + "factor differs";
      if (want.InfoNumber != unit.InfoNumber) return Where(c, u) + "info number differs";
      if (want.Reciprocal != unit.Reciprocal) return Where(c, u) + "reciprocal mark differs";
    }
  }
  return "";
}
