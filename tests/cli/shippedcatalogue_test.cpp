// SPDX-License-Identifier: MIT
// vardomex-cli has the shipped catalogue built in, but a catalogue file that
// differs from it in any byte is what a run converts with: an edit always
// takes effect, whatever its size or place. The same holds for the shipped
// alias file.
#include <gtest/gtest.h>

#include <string>

#include "tests/common/programfolder.h"

namespace {

class ShippedCatalogueCopies : public TempFolderTest {
 protected:
  ShippedCatalogueCopies() : TempFolderTest("cli-catalogue") {}
};

TEST_F(ShippedCatalogueCopies, EditsTakeEffect) {
  const std::string shipped = ReadWholeFile(std::string(VARDOMEX_SOURCE_DIR) + "/data/vardomex.dat");
  ASSERT_FALSE(shipped.empty());
  // The file's very last bytes: the info number of its last unit line, its
  // last digit changed, seen in the listing of the last category.
  size_t end = shipped.rfind("\r\nZ\r\n");
  ASSERT_NE(end, std::string::npos);
  size_t numberAt = shipped.rfind(' ', end) + 1;
  std::string lastInfo = shipped.substr(numberAt, end - numberAt), editedInfo = lastInfo;
  editedInfo.back() = editedInfo.back() == '9' ? '8' : char(editedInfo.back() + 1);
  int categories = 0;
  for (size_t at = 0; at != std::string::npos; at = shipped.find('\n', at + 1))
    categories += std::string("CTRDB").find(shipped[at == 0 ? 0 : at + 1]) != std::string::npos;
  const std::string lastFrom = " " + lastInfo + "\r\nZ\r\n", lastTo = " " + editedInfo + "\r\nZ\r\n";
  const std::string lastRequest = "--list " + std::to_string(categories - 1), lastEnd = "\t" + editedInfo + "\n";
  struct Row {
    const char* Name;
    const char* From;  // replaced at its first place in the catalogue ("": the copy as it is)
    const char* To;
    const char* Request;
    const char* OutputEnd;  // the end of standard output
  } rows[] = {
      {"unchanged", "", "", "1 Kilometre Metre", "1000\n"},
      {"one factor digit, same size", " Kilometre\\ 0.001 ", " Kilometre\\ 0.002 ", "1 Kilometre Metre", "500\n"},
      {"last bytes, same size", lastFrom.c_str(), lastTo.c_str(), lastRequest.c_str(), lastEnd.c_str()},
      {"shorter", " Kilometre\\ 0.001 ", " Kilometre\\ 0.01 ", "1 Kilometre Metre", "100\n"},
      {"longer", " Kilometre\\ 0.001 ", " Kilometre\\ 0.0001 ", "1 Kilometre Metre", "10000\n"},
  };
  for (const Row& row : rows) {
    std::string bytes = shipped;
    if (*row.From) {
      size_t at = bytes.find(row.From);
      ASSERT_NE(at, std::string::npos) << row.Name;
      bytes.replace(at, std::string(row.From).size(), row.To);
    }
    WriteFile("copy.dat", bytes);
    ProgramRun run = RunInFolder(Folder, std::string(VARDOMEX_BIN_DIR) + "/vardomex-cli --catalogue copy.dat " +
                                             row.Request);
    EXPECT_EQ(run.Status, 0) << row.Name << ": " << run.Errors;
    std::string end = row.OutputEnd;
    EXPECT_TRUE(run.Output.size() >= end.size() && run.Output.compare(run.Output.size() - end.size(), end.size(), end) == 0)
        << row.Name << ": " << run.Output;
  }
}

TEST_F(ShippedCatalogueCopies, AliasFileEditsTakeEffect) {
  const std::string shipped = ReadWholeFile(std::string(VARDOMEX_SOURCE_DIR) + "/data/vardomex.sym");
  ASSERT_NE(shipped.find("\nkm\tLength\tKilometre\n"), std::string::npos);
  std::string otherUnit = shipped, lastByte = shipped;
  otherUnit.replace(otherUnit.find("\nkm\tLength\tKilometre\n"), 22, "\nkm\tLength\tCentimetre\n");
  lastByte.back() = ' ';
  struct Row {
    const char* Name;
    std::string Bytes;
    const char* Request;
    const char* Output;
  } rows[] = {
      {"unchanged", shipped, "1 km mile", "0.621371192\n"},
      {"another unit for an alias", otherUnit, "1 km m", "0.01\n"},
      {"an alias added at the end", shipped + "kmx\tLength\tKilometre\n", "1 kmx m", "1000\n"},
      {"last byte changed", lastByte, "1 km m", "1000\n"},
  };
  for (const Row& row : rows) {
    WriteFile("copy.sym", row.Bytes);
    ProgramRun run = RunInFolder(Folder, std::string(VARDOMEX_BIN_DIR) + "/vardomex-cli --alias-file copy.sym " +
                                             row.Request);
    EXPECT_EQ(run.Status, 0) << row.Name << ": " << run.Errors;
    EXPECT_EQ(run.Output, row.Output) << row.Name;
  }
}

}  // namespace
