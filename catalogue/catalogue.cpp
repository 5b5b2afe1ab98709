// SPDX-License-Identifier: MIT
#include "catalogue/catalogue.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "catalogue/report.h"
#include "numbers/parse.h"

const char TooManyCategoriesText[] = "Too many categories (>35)";
const char TooManyUnitsText[] = "Too many (>100) units under one category.";
const char UnitWithoutCategoryText[] = "Unit line before the first category line.";

namespace {

constexpr int MaxFactorToken = 64;
constexpr int MaxInfoToken = 32;

// The bytes being scanned: a window that is either the caller's whole
// buffer or refilled from File. A read error ends the bytes like the end
// of the file and leaves its I/O error number in ReadError.
struct CatalogueSource {
  const unsigned char* Next = nullptr;
  const unsigned char* End = nullptr;
  std::FILE* File = nullptr;
  uint32_t Offset = 0;
  int16_t ReadError = 0;
  unsigned char Window[4096];
};

bool FillWindow(CatalogueSource& source) {
  if (source.Next < source.End) return true;
  if (!source.File || source.ReadError) return false;
  errno = 0;
  size_t count = std::fread(source.Window, 1, sizeof source.Window, source.File);
  if (count == 0) {
    if (std::ferror(source.File)) source.ReadError = IoErrorNumber(errno);
    return false;
  }
  source.Next = source.Window;
  source.End = source.Window + count;
  return true;
}

// The next character (0..255) without taking it, or -1 at the end.
int PeekChar(CatalogueSource& source) { return FillWindow(source) ? *source.Next : -1; }

int ReadChar(CatalogueSource& source) {
  if (!FillWindow(source)) return -1;
  ++source.Offset;
  return *source.Next++;
}

// Takes characters up to a backslash, line ends included. A name is at most
// 30 characters: when the 31st is not the backslash it is read and dropped.
void ReadName(CatalogueSource& source, char* name) {
  int length = 0;
  for (;;) {
    int c = ReadChar(source);
    if (c < 0 || c == '\\' || length == MaxCatalogueNameLength) break;
    name[length++] = static_cast<char>(c);
  }
  name[length] = '\0';
}

// Passes over everything up to and including the next line end: CR LF, CR
// or LF.
void SkipRestOfLine(CatalogueSource& source) {
  int c;
  do c = ReadChar(source);
  while (c >= 0 && c != '\r' && c != '\n');
  if (c == '\r' && PeekChar(source) == '\n') ReadChar(source);
}

// Passes over codes 0..32, then takes the characters above 32 up to (not
// including) the next one of 32 or less. False for a token longer than
// maxLength. At the end of the bytes the token is empty.
bool ReadToken(CatalogueSource& source, char* token, int maxLength) {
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

// A factor token: a real number that a double can hold (a value beyond the
// double range would turn into infinity). An empty token reads as 0.
bool ReadFactor(CatalogueSource& source, double& factor) {
  char token[MaxFactorToken + 1];
  factor = 0;
  if (!ReadToken(source, token, MaxFactorToken)) return false;
  if (!token[0]) return true;
  long double value;
  int16_t err;
  ReadNumber(token, value, err);
  factor = static_cast<double>(value);
  return err == 0 && std::isfinite(factor);
}

// An info number token: a 32-bit integer of which the low 16 bits are kept.
bool ReadInfoNumber(CatalogueSource& source, int16_t& infoNumber) {
  char token[MaxInfoToken + 1];
  infoNumber = 0;
  if (!ReadToken(source, token, MaxInfoToken)) return false;
  if (!token[0]) return true;
  int32_t value;
  int16_t err;
  ReadInteger(token, value, err);
  infoNumber = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFFu));
  return err == 0;
}

void SetFault(CatalogueFault& fault, const CatalogueSource& source, int16_t status, const char* text) {
  fault.Status = source.ReadError ? source.ReadError : status;
  fault.Text = source.ReadError ? nullptr : text;
  fault.Offset = source.Offset;
}

bool ReadCategory(CatalogueSource& source, int kind, UnitCatalogue& catalogue, CatalogueFault& fault) {
  if (catalogue.CategoryCount >= MaxCategories) {
    SetFault(fault, source, LimitErrorStatus, TooManyCategoriesText);
    return false;
  }
  CategoryRecord* category = new CategoryRecord{};
  ReadName(source, category->Name);
  SkipRestOfLine(source);
  uint8_t index = catalogue.CategoryCount++;
  catalogue.Categories[index] = category;
  if (kind == 'T') catalogue.TemperatureCategory = index;
  if (kind == 'R') catalogue.RomanCategory = index;
  if (kind == 'D') catalogue.DateCategory = index;
  if (kind == 'B') catalogue.BaseCategory = index;
  return true;
}

bool ReadUnit(CatalogueSource& source, UnitCatalogue& catalogue, CatalogueFault& fault) {
  if (catalogue.CategoryCount == 0) {
    SetFault(fault, source, LimitErrorStatus, UnitWithoutCategoryText);
    return false;
  }
  UnitRecord unit{};
  ReadName(source, unit.Name);
  if (!ReadFactor(source, unit.Factor) || !ReadInfoNumber(source, unit.InfoNumber)) {
    SetFault(fault, source, IoInvalidNumber, nullptr);
    return false;
  }
  SkipRestOfLine(source);
  CategoryRecord& category = *catalogue.Categories[catalogue.CategoryCount - 1];
  if (category.UnitCount >= MaxUnitsPerCategory) {
    SetFault(fault, source, LimitErrorStatus, TooManyUnitsText);
    return false;
  }
  category.Units[category.UnitCount++] = new UnitRecord(unit);
  return true;
}

void ClearCatalogue(UnitCatalogue& catalogue) {
  std::memset(catalogue.Categories, 0, sizeof catalogue.Categories);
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
        going = ReadCategory(source, kind, catalogue, fault);
        break;
      case ' ':
        going = ReadUnit(source, catalogue, fault);
        break;
      default:
        break;
    }
  }
  if (fault.Status == 0 && source.ReadError) SetFault(fault, source, source.ReadError, nullptr);
  if (fault.Status != 0) FreeCatalogue(catalogue);
}

}  // namespace

void ScanCatalogue(const char* bytes, size_t length, UnitCatalogue& catalogue, CatalogueFault& fault) {
  CatalogueSource source;
  source.Next = reinterpret_cast<const unsigned char*>(bytes);
  source.End = source.Next + (bytes ? length : 0);
  ScanRecords(source, catalogue, fault);
}

void LoadCatalogue(const char* path, UnitCatalogue& catalogue) {
  ClearCatalogue(catalogue);
  int16_t err = 0;
  std::FILE* file = OpenDataFile(path, err);
  if (!file) FatalRuntimeError(err, CatalogueLocation);
  CatalogueFault fault;
  {
    CatalogueSource source;
    source.File = file;
    ScanRecords(source, catalogue, fault);
  }
  std::fclose(file);
  if (fault.Text) FatalLimitError(fault.Text);
  if (fault.Status) FatalRuntimeError(fault.Status, CatalogueLocation, static_cast<uint16_t>(fault.Offset));
}

void FreeCatalogue(UnitCatalogue& catalogue) {
  for (int c = 0; c < catalogue.CategoryCount; ++c) {
    CategoryRecord* category = catalogue.Categories[c];
    for (int u = 0; u < category->UnitCount; ++u) delete category->Units[u];
    delete category;
  }
  ClearCatalogue(catalogue);
}
