// SPDX-License-Identifier: MIT
// A program folder deeper than the old 255-character paths: both programs
// find their data, help and settings there.
#include <string>

#include "faultfolder.h"

namespace {

// Derives from TempFolderTest directly, because the programs are copied into the deep folder built
// by the test and not into Folder itself.
class LongPathTest : public TempFolderTest {
 protected:
  LongPathTest() : TempFolderTest("paths") {}
};

TEST_F(LongPathTest, ProgramFolderAsDeepAsTheSystemAllows) {
  for (size_t depth : {300u, 2000u}) {
    // Each added name has at most 200 characters, under the usual 255 limit for one path
    // component. From a 30-character Folder and depth 300 the length goes 30, 231, 302.
    std::string folder = Folder;
    while (folder.size() < depth) folder += std::string(std::min<size_t>(200, depth - folder.size() + 1), 'd') + "/";
    std::filesystem::create_directories(folder);
    for (const char* name : {"vardomex", "vardomex-cli", "vardomex.dat", "vardinfo.dat", "vardomex.hlp"})
      CopyFromBin(folder, name);
    // The move gives the XPos=4 looked for below, menu 150 the info window, and menu 101 the help
    // request.
    ProgramRun window = RunHeadless(folder, "move 4 4\nmenu 150\nmenu 101\n");
    EXPECT_EQ(window.Status, 0) << folder.size() << "\n" << window.Output;
    EXPECT_NE(window.Output.find("window INFODIALOG"), std::string::npos) << folder.size() << "\n" << window.Output;
    // A help file that is not found would show up here as a message box.
    EXPECT_EQ(window.Output.find("Cannot find"), std::string::npos) << folder.size() << "\n" << window.Output;
    EXPECT_NE(ReadWholeFile(folder + "vardomex.ini").find("XPos=4\r\n"), std::string::npos) << folder.size();
    ProgramRun cli = RunInFolder(folder, "./vardomex-cli 1 Metre Foot");
    EXPECT_EQ(cli.Status, 0) << folder.size() << "\n" << cli.Errors;
    EXPECT_EQ(cli.Output, "3.280839895\n") << folder.size();
  }
}

}  // namespace
