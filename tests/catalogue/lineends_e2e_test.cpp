// SPDX-License-Identifier: MIT
// The shipped data files saved with LF or CR line ends (as an editor, a
// Unix tool or a checkout may leave them) work in both programs exactly as
// the CR LF originals do, and the window keeps the saved selections.
#include <gtest/gtest.h>

#include <string>

#include "tests/common/programfolder.h"
#include "tests/common/tempfolder.h"

namespace {

// Every CR LF of text replaced by end.
std::string WithLineEnds(const std::string& text, const std::string& end) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += end;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

const char* const SavedSelections =
    "[Vardomex]\r\nCategoryCursel=3\r\nFromCursel=2\r\nToCursel=4\r\nDisplayInfoWindow=1\r\n";

class LineEndsTest : public TempFolderTest {
 protected:
  LineEndsTest() : TempFolderTest("lineends") {}
  void SetUp() override {
    TempFolderTest::SetUp();
    if (HasFatalFailure()) return;
    if (!ProgramBuilt() || !ProgramBuilt("vardomex-cli")) GTEST_SKIP() << "programs not built";
    for (const char* name : {"vardomex", "vardomex-cli", "vardomex.dat", "vardinfo.dat"}) CopyFromBin(Folder, name);
    Catalogue = ReadFile("vardomex.dat");
    Info = ReadFile("vardinfo.dat");
  }

  // What both programs show with the data files' line ends turned into end.
  std::string Session(const std::string& end) {
    WriteFile("vardomex.dat", WithLineEnds(Catalogue, end));
    WriteFile("vardinfo.dat", WithLineEnds(Info, end));
    WriteFile("vardomex.ini", SavedSelections);
    ProgramRun window = RunHeadless(Folder, "show 201\nshow 203\nshow 205\nshow INFODIALOG\n");
    EXPECT_EQ(window.Status, 0) << window.Errors;
    std::string settings = ReadFile("vardomex.ini");
    for (const char* key : {"CategoryCursel=3\r\n", "FromCursel=2\r\n", "ToCursel=4\r\n"}) {
      EXPECT_NE(settings.find(key), std::string::npos) << "line ends " << testing::PrintToString(end) << "\n"
                                                       << settings;
    }
    ProgramRun list = RunInFolder(Folder, "./vardomex-cli --list");
    ProgramRun units = RunInFolder(Folder, "./vardomex-cli --list 3");
    ProgramRun describe = RunInFolder(Folder, "./vardomex-cli --describe Milligram");
    ProgramRun batch = RunInFolder(Folder, "./vardomex-cli -f scientific", "1.5\tMile\tMetre\n2\tKilogram\tGram\n");
    EXPECT_EQ(list.Status, 0);
    EXPECT_EQ(units.Status, 0);
    EXPECT_EQ(describe.Status, 0);
    EXPECT_EQ(batch.Status, 0);
    return window.Output + list.Output + units.Output + describe.Output + batch.Output;
  }

  std::string Catalogue, Info;
};

TEST_F(LineEndsTest, LfAndCrFilesWorkAsTheCrLfOriginals) {
  ASSERT_NE(Catalogue.find("\r\n"), std::string::npos);
  std::string original = Session("\r\n");
  // The original session really shows a category list, units and a description.
  EXPECT_NE(original.find("201 combo 3 \""), std::string::npos) << original;
  EXPECT_NE(original.find("301 edit \"One"), std::string::npos) << original;
  EXPECT_NE(original.find("34\t"), std::string::npos) << original;
  EXPECT_EQ(Session("\n"), original);
  EXPECT_EQ(Session("\r"), original);
}

}  // namespace
