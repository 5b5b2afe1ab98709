// SPDX-License-Identifier: MIT
// vardomex-cli finds its data files beside its real path the way the window
// program does: by name, without regard to case.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/common/programfolder.h"

namespace {

class CliDataFiles : public TempFolderTest {
 protected:
  CliDataFiles() : TempFolderTest("cli-data") {}
};

struct Spelling {
  const char* Catalogue;
  const char* Info;
};

class CliDataFileSpelling : public CliDataFiles, public ::testing::WithParamInterface<Spelling> {};

TEST_P(CliDataFileSpelling, ShippedFilesFoundBesideTheProgram) {
  CopyFromBin(Folder, "vardomex-cli");
  CopyFromBin(Folder, "vardomex.dat", GetParam().Catalogue);
  CopyFromBin(Folder, "vardinfo.dat", GetParam().Info);
  ProgramRun list = RunInFolder(Folder, "./vardomex-cli --list");
  EXPECT_EQ(list.Status, 0) << list.Errors;
  EXPECT_NE(list.Output.find("\tLength\n"), std::string::npos) << list.Output;
  ProgramRun describe = RunInFolder(Folder, "./vardomex-cli --describe Metre");
  EXPECT_EQ(describe.Status, 0) << describe.Errors;
  EXPECT_NE(describe.Output.find("length"), std::string::npos) << describe.Output;
}

INSTANTIATE_TEST_SUITE_P(Spellings, CliDataFileSpelling,
                         ::testing::Values(Spelling{"vardomex.dat", "vardinfo.dat"},
                                           Spelling{"VARDOMEX.DAT", "VARDINFO.DAT"},
                                           Spelling{"Vardomex.Dat", "VardInfo.dat"}),
                         [](const ::testing::TestParamInfo<Spelling>& info) {
                           return "Spelling" + std::to_string(info.index);
                         });

TEST_F(CliDataFiles, NoCatalogueBesideTheProgram) {
  CopyFromBin(Folder, "vardomex-cli");
  ProgramRun run = RunInFolder(Folder, "./vardomex-cli --list");
  EXPECT_EQ(run.Status, 2);  // the catalogue's status for a missing file
  EXPECT_EQ(run.Output.find("\tLength\n"), std::string::npos) << run.Output;
}

// A link to the program elsewhere still reads the files beside the program
// file itself, not those beside the link.
TEST_F(CliDataFiles, LinkReadsTheFilesBesideTheRealProgram) {
  std::string real = Folder + "real/", other = Folder + "other/";
  ASSERT_EQ(mkdir(real.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(other.c_str(), 0755), 0);
  CopyFromBin(real, "vardomex-cli");
  CopyFromBin(real, "vardomex.dat", "VARDOMEX.DAT");
  ASSERT_EQ(symlink((real + "vardomex-cli").c_str(), (other + "vardomex-cli").c_str()), 0);
  WriteFile("other/vardomex.dat", "not a catalogue\r\n");
  ProgramRun run = RunInFolder(other, "./vardomex-cli --list");
  EXPECT_EQ(run.Status, 0) << run.Errors;
  EXPECT_NE(run.Output.find("\tLength\n"), std::string::npos) << run.Output;
}

}  // namespace
