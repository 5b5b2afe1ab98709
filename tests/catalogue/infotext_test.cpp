// SPDX-License-Identifier: MIT
// The info text reader: description joining rules on small files, the
// 767-character cut, and the fatal paths of the file wrapper.
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "catalogue/infotext.h"
#include "tests/catalogue/reportcatcher.h"

namespace {

// Runs FindUnitInfo over bytes held in memory and returns the description up to its terminating
// zero. The file tests below use it as the reference for what ReadUnitInfo must give.
std::string Find(const std::string& bytes, int16_t number, int16_t* errOut = nullptr) {
  char description[InfoDescriptionSize];
  // Filled with a visible character, so an expected empty description is met only if FindUnitInfo
  // stores the terminator itself, also when no record matches.
  std::memset(description, 'x', sizeof description);
  // Neither 0 nor 106, the codes the tests expect, so a call that leaves err unset cannot pass as
  // either.
  int16_t err = -1;
  FindUnitInfo(bytes.data(), bytes.size(), number, description, err);
  if (errOut) *errOut = err;
  return description;
}

// One row of the joining table: the file's bytes, the number asked for and the whole description
// expected, with the blank that each joined text line leaves at its end.
struct InfoCase {
  const char* Note;
  std::string Bytes;
  int16_t Number;
  std::string Expected;
};

TEST(FindUnitInfo, JoinsTextLinesByTheFileRules) {
  // The rows depend on what follows a matched record: the line that ends it is used up, so a
  // second "_1" directly after ".ab" is not seen, while a "*" line between them lets it be read
  // and replace the text. Numbers wrap to 16 bits, so 65537 - 65536 finds record 1, and $1F finds
  // 31.
  const InfoCase cases[] = {
      {"two text lines", "_1\r\n.ab\r\n.cd\r\n", 1, "ab cd "},
      {"no final line end", "_1\r\n.ab", 1, "ab "},
      {"\\n at a line's end is a line break", "_1\r\n.ab\\n\r\n.cd\r\n", 1, "ab\r\ncd "},
      {"\\n inside a line stays", "_1\r\n.a\\nb\r\n", 1, "a\\nb "},
      {"dot alone adds a blank", "_1\r\n.ab\r\n.\r\n.cd\r\n", 1, "ab  cd "},
      {"other number", "_1\r\n.ab\r\n_2\r\n.cd\r\n", 2, "cd "},
      {"no match", "_1\r\n.ab\r\n", 3, ""},
      {"comments anywhere", "* c\r\n_1\r\n.ab\r\n*x\r\n_2\r\n.cd\r\n", 2, "cd "},
      {"text line without header", ".zz\r\n_1\r\n.ab\r\n", 1, "ab "},
      {"header after an empty line is passed over", "_1\r\n.ab\r\n*\r\n\r\n_1\r\n.cd\r\n", 1, "ab "},
      {"last header of a number wins", "_1\r\n.ab\r\n*\r\n_1\r\n.cd\r\n", 1, "cd "},
      {"header right after a record's last line is passed over",
       "_1\r\n.ab\r\n_1\r\n.cd\r\n", 1, "ab "},
      {"blanks and line ends before the number", "_ \r\n  7 rest\r\n.ab\r\n", 7, "ab "},
      {"hexadecimal and signed numbers", "_$1F\r\n.h\r\n*\r\n_-3\r\n.m\r\n", 31, "h "},
      {"numbers compare as 16-bit", "_65537\r\n.w\r\n", 1, "w "},
      {"header at the end without a number is 0", "_0\r\n.a\r\n*\r\n_", 0, ""},
      {"code 26 ends the file", "_1\r\n.ab\x1a\r\n.cd\r\n", 1, "ab "},
      {"code 26 before a header", "\x1a_1\r\n.ab\r\n", 1, ""},
      {"CR alone ends a line", "_1\r.ab\r.cd\r", 1, "ab cd "},
      {"LF alone ends a line", "_1\n.ab\n.cd\n", 1, "ab cd "},
      {"line ends mixed", "_1\r\n.ab\n.cd\r.ef\r\n", 1, "ab cd ef "},
      {"\\n before a LF", "_1\n.ab\\n\n.cd\n", 1, "ab\r\ncd "},
      {"header after an empty LF line is passed over", "_1\n.ab\n*\n\n_1\n.cd\n", 1, "ab "},
      {"LF then CR are two line ends", "_1\n\r.ab\n", 1, ""},
  };
  for (const InfoCase& c : cases) {
    int16_t err = -1;
    EXPECT_EQ(Find(c.Bytes, c.Number, &err), c.Expected) << c.Note;
    EXPECT_EQ(err, 0) << c.Note;
  }
  // A negative number can also be asked for; the table only steps over such a record on its way to
  // another.
  EXPECT_EQ(Find("_-3\r\n.m\r\n", -3), "m ");
  EXPECT_EQ(Find("_1\n.ab\n.cd\r\n_2\r\n.x\r\n", 2), "x ");
}

TEST(FindUnitInfo, CutsAt767Characters) {
  std::string line(500, 'a');
  std::string bytes = "_1\r\n." + line + "\r\n." + line + "\r\n.end\\n\r\n";
  std::string description = Find(bytes, 1);
  EXPECT_EQ(description.size(), 767u);
  // The first line takes 500 characters and its blank one, which leaves 767 - 501 = 266 for the
  // second; the third line adds nothing.
  EXPECT_EQ(description, line + " " + std::string(266, 'a'));

  // Exactly 767 characters with the closing blank fit.
  std::string fits = Find("_1\r\n." + std::string(766, 'b') + "\r\n", 1);
  EXPECT_EQ(fits, std::string(766, 'b') + " ");
}

// A bad header fails the whole search with an empty description, even when record 1 was already
// found before it, as in the first input. Eleven digits are refused, not wrapped as 65537 is.
TEST(FindUnitInfo, RefusesANumberThatIsNoInteger) {
  for (const char* bytes : {"_1\r\n.a\r\n*\r\n_x2\r\n.b\r\n", "_1.5\r\n.a\r\n", "_12345678901\r\n"}) {
    int16_t err = 0;
    EXPECT_EQ(Find(bytes, 1, &err), "") << bytes;
    EXPECT_EQ(err, 106) << bytes;
  }
}

// Binary mode keeps the line ends exactly as given. The process id in the name keeps concurrent
// runs apart, and the same name gives the same path within a run, replacing the old contents.
// Callers remove the file.
std::string WriteFile(const std::string& name, const std::string& bytes) {
  std::string path = testing::TempDir() + std::to_string(getpid()) + "_" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return path;
}

// Returns the status of the fatal report that ReadUnitInfo ends with, caught as a thrown
// SeenReport while catcher is alive, or 0 when the call returns normally; text is then left as it
// was.
int16_t FatalStatusOf(const std::string& path, std::string* text = nullptr) {
  CatchReports catcher;
  char description[InfoDescriptionSize];
  try {
    ReadUnitInfo(path.c_str(), 1, description);
  } catch (const SeenReport& report) {
    EXPECT_FALSE(report.HasCaption);
    if (text) *text = report.Text;
    return report.Status;
  }
  return 0;
}

TEST(ReadUnitInfo, ReadsTheFileAnewEachCall) {
  std::string path = WriteFile("info_a.dat", "_1\r\n.first\r\n");
  char description[InfoDescriptionSize];
  ReadUnitInfo(path.c_str(), 1, description);
  EXPECT_STREQ(description, "first ");
  // A reader that kept the earlier contents by path would still answer "first " here.
  WriteFile("info_a.dat", "_1\r\n.second\r\n");  // same path
  ReadUnitInfo(path.c_str(), 1, description);
  EXPECT_STREQ(description, "second ");
  // Bigger than one read block.
  WriteFile("info_a.dat", std::string(10000, '*') + "\r\n_1\r\n.late\r\n");
  ReadUnitInfo(path.c_str(), 1, description);
  EXPECT_STREQ(description, "late ");
  std::remove(path.c_str());
}

TEST(ReadUnitInfo, ScansTheFileAsTheBytesAre) {
  // The file is read through a window; a line end, header or text line
  // split by a refill must read as the same bytes in memory do.
  for (size_t lead : {16381u, 16382u, 16383u, 16384u, 16385u, 32766u, 32767u, 49151u}) {
    for (const char* tail : {"\r\n_1\r\n.late\r\n.line\r\n", "\n_1\n.late\\n\n.line\n", "\r_1\r.late\r"}) {
      // The leading stars are one comment line, so tail starts at offset lead: with 16383, its CR
      // is the last byte before offset 16384 and the LF the first after it. The dots that follow
      // form one more text line of the same record, long enough to reach the cut.
      std::string bytes = std::string(lead, '*') + tail + std::string(lead, '.') + "\r\n";
      std::string path = WriteFile("info_w.dat", bytes);
      char description[InfoDescriptionSize];
      ReadUnitInfo(path.c_str(), 1, description);
      EXPECT_EQ(description, Find(bytes, 1)) << lead << " " << tail;
      // Equality with Find alone would also hold if both found nothing.
      EXPECT_EQ(std::string(description).substr(0, 4), "late") << lead << " " << tail;
      std::remove(path.c_str());
    }
  }
}

TEST(ReadUnitInfo, FatalErrors) {
  std::string text;
  EXPECT_EQ(FatalStatusOf(testing::TempDir() + "no_such_info.dat", &text), 2);
  // Only the start is compared: the status padded to three digits and the first digit of the
  // position.
  EXPECT_EQ(text.substr(0, 22), "Runtime error 002 at 0");
  // A missing folder has its own status, apart from the 2 of a missing file.
  EXPECT_EQ(FatalStatusOf(testing::TempDir() + "no_such_folder/info.dat"), 3);
  std::string bad = WriteFile("info_bad.dat", "_1\r\n.a\r\n*\r\n_one\r\n");
  EXPECT_EQ(FatalStatusOf(bad), 106);
  std::remove(bad.c_str());
  EXPECT_EQ(FatalStatusOf("/dev/zero"), 5);  // an endless device is no data file
}

}  // namespace
