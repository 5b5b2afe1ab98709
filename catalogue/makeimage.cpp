// SPDX-License-Identifier: MIT
// vardomex-makeimage CATALOGUE OUTPUT NAME HEADER: writes the C++ source
// of a catalogue image (catalogue/image.h) of the file CATALOGUE, defining
// `const CatalogueImage NAME` as HEADER declares it. The records are the
// loader's own, read by LoadCatalogue, so the image cannot differ from what
// loading the file gives. Run by the build; a catalogue the loader refuses
// stops it with the loader's message and status.
//
// vardomex-makeimage --aliases FILE OUTPUT NAME HEADER: the same for an
// alias file, `const AliasImage NAME`: its bytes and its lines sorted by
// alias.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/image.h"

namespace {

bool ReadWholeFile(const char* path, std::string& bytes) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  char block[16 * 1024];
  size_t count;
  while ((count = std::fread(block, 1, sizeof block, file)) > 0) bytes.append(block, count);
  bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

// bytes as the characters of a C++ string literal: printable ASCII as it
// is, line ends and tabs by their letters, everything else as a
// three-digit octal escape (so that a digit after it cannot join it).
void AppendLiteralText(std::string& out, const char* bytes, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '\\' || c == '"' || c == '?') {
      out += '\\';
      out += char(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += char(c);
    } else if (c == '\r' || c == '\n' || c == '\t') {
      out += c == '\r' ? "\\r" : c == '\n' ? "\\n" : "\\t";
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%03o", c);
      out += escape;
    }
  }
}

void AppendName(std::string& out, const char* name) {
  out += '"';
  AppendLiteralText(out, name, std::strlen(name));
  out += '"';
}

// The factor as a literal of exactly its bits: hexadecimal for a finite
// one. False for a NaN, which no literal spells with its bits.
bool AppendFactor(std::string& out, double factor) {
  if (std::isnan(factor)) return false;
  if (std::isinf(factor)) {
    out += factor < 0 ? "-__builtin_inf()" : "__builtin_inf()";
    return true;
  }
  char text[40];
  std::snprintf(text, sizeof text, "%a", factor);
  out += text;
  return true;
}

// The file's bytes, one source line per catalogue line.
void AppendBytes(std::string& out, const std::string& bytes) {
  out += "const unsigned char Bytes[] =\n";
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    end = end == std::string::npos ? bytes.size() : end + 1;
    out += "    \"";
    AppendLiteralText(out, bytes.data() + start, end - start);
    out += "\"\n";
    start = end;
  }
  if (bytes.empty()) out += "    \"\"\n";
  out += "    ;\n\n";
}

bool AppendRecords(std::string& out, const UnitCatalogue& catalogue) {
  size_t unitCount = 0;
  out += "const ImageCategory Categories[] = {\n";
  for (int c = 0; c < catalogue.CategoryCount; ++c) {
    const CategoryRecord& category = *catalogue.Categories[c];
    out += "    {";
    AppendName(out, category.Name);
    size_t first = category.UnitCount ? size_t(category.Units.First - catalogue.UnitBlock) : unitCount;
    out += ", " + std::to_string(category.UnitCount) + ", " + std::to_string(first) + "},\n";
    unitCount += size_t(category.UnitCount);
  }
  out += "};\n\n";
  // The loader keeps the units of all categories in file order in one
  // block, each category's after the one before.
  out += "const UnitRecord Units[] = {\n";
  for (size_t u = 0; u < unitCount; ++u) {
    const UnitRecord& unit = catalogue.UnitBlock[u];
    out += "    {";
    AppendName(out, unit.Name);
    out += ", ";
    if (!AppendFactor(out, unit.Factor)) {
      std::fprintf(stderr, "vardomex-makeimage: the factor of %s is not a number\n", unit.Name);
      return false;
    }
    out += ", " + std::to_string(unit.InfoNumber) + ", " + std::to_string(unit.Serial) + (unit.Reciprocal ? ", true" : "") + "},\n";
  }
  out += "};\n\n";
  return true;
}

// The start of a made source, including header.
std::string SourceStart(const char* made, const char* header) {
  return std::string("// SPDX-License-Identifier: MIT\n"
                     "// Made by the build (vardomex-makeimage) from ") + made + ";\n"
         "// not to be edited.\n"
         "#include \"catalogue/image.h\"\n"
         "#include \"" + header + "\"\n\n"
         "namespace {\n\n";
}

// Writes out whole under another name first, so that a failed run leaves
// no half source behind for the next build to take.
bool WriteSource(const std::string& out, const char* path) {
  std::string partial = std::string(path) + ".part";
  std::FILE* file = std::fopen(partial.c_str(), "wb");
  if (!file || std::fwrite(out.data(), 1, out.size(), file) != out.size() || std::fclose(file) != 0 ||
      std::rename(partial.c_str(), path) != 0) {
    std::perror(path);
    return false;
  }
  return true;
}

// argv: the alias file, the output, the image's name and its header.
int MakeAliasImage(char** argv) {
  std::string text = "\n";
  if (!ReadWholeFile(argv[0], text)) {
    std::perror(argv[0]);
    return 1;
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::vector<AliasLine> lines = SortedAliasLines(bytes, text.size());
  std::string out = SourceStart("the alias file", argv[3]);
  AppendBytes(out, text);
  out += "const AliasLine Lines[] = {\n";
  for (const AliasLine& line : lines) {
    out += "    {" + std::to_string(line.Start) + ", " + std::to_string(line.AliasLength) + "},\n";
  }
  if (lines.empty()) out += "    {0, 0},\n";
  out += "};\n\n}  // namespace\n\n";
  out += "extern const AliasImage " + std::string(argv[2]) + " = {Bytes, " + std::to_string(text.size() - 1) +
         ", Lines, " + std::to_string(lines.size()) + "};\n";
  return WriteSource(out, argv[1]) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 6 && std::strcmp(argv[1], "--aliases") == 0) return MakeAliasImage(argv + 2);
  if (argc != 5) {
    std::fprintf(stderr, "usage: vardomex-makeimage [--aliases] FILE OUTPUT NAME HEADER\n");
    return 64;
  }
  const char* path = argv[1];
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) {
    std::perror(path);
    return 1;
  }
  UnitCatalogue catalogue{};
  LoadCatalogue(path, catalogue);
  if (catalogue.CategoryCount == 0 || !catalogue.UnitBlock) {
    std::fprintf(stderr, "vardomex-makeimage: %s has no units\n", path);
    return 1;
  }
  std::string out = SourceStart("the catalogue file and the records its loader makes of it", argv[4]);
  AppendBytes(out, bytes);
  bool ok = AppendRecords(out, catalogue);
  out += "}  // namespace\n\n";
  char tail[256];
  std::snprintf(tail, sizeof tail,
                "extern const CatalogueImage %s = {\n"
                "    Bytes, %zu, Units, sizeof Units / sizeof *Units,\n"
                "    Categories, %d, %d, %d, %d, %d};\n",
                argv[3], bytes.size(), catalogue.CategoryCount, catalogue.TemperatureCategory,
                catalogue.RomanCategory, catalogue.DateCategory, catalogue.BaseCategory);
  out += tail;
  FreeCatalogue(catalogue);
  if (!ok) return 1;
  return WriteSource(out, argv[2]) ? 0 : 1;
}
