// SPDX-License-Identifier: MIT
// vardomex-cli has the shipped catalogue built in, but a catalogue file that
// differs from it in any byte is what a run converts with: an edit always
// takes effect, whatever its size or place.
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
  struct Row {
    const char* Name;
    const char* From;  // replaced at its first place in the catalogue ("": the copy as it is)
    const char* To;
    const char* Request;
    const char* OutputEnd;  // the end of standard output
  } rows[] = {
      {"unchanged", "", "", "1 Kilometre Metre", "1000\n"},
      {"one factor digit, same size", " Kilometre\\ 0.001 ", " Kilometre\\ 0.002 ", "1 Kilometre Metre", "500\n"},
      {"last bytes, same size", " 757\r\nZ\r\n", " 758\r\nZ\r\n", "--list 48", "\tYoctogram\t1e+27\t758\n"},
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

}  // namespace
