// SPDX-License-Identifier: MIT
// The program path as reported, and finding the files the program names.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/internal.h"
#include "platform/platform.h"
#include "tests/common/tempfolder.h"

namespace {

TEST(ModulePath, ExtensionAddedOnlyWhenTheNameHasNone) {
  const struct {
    const char* Executable;
    const char* Reported;
  } rows[] = {
      {"/opt/app/vardomex", "/opt/app/vardomex.exe"},
      {"/opt/app.v2/vardomex", "/opt/app.v2/vardomex.exe"},  // dots in folders do not count
      {"/opt/app/vardomex.bin", "/opt/app/vardomex.bin"},
      {"/opt/app/cv", "/opt/app/cv.exe"},
      {"/opt/app/.hidden", "/opt/app/.hidden.exe"},  // a leading dot is no extension
  };
  for (const auto& row : rows) EXPECT_EQ(ModulePathFor(row.Executable), row.Reported) << row.Executable;
}

TEST(ModulePath, GetModuleFileNameReportsThisExecutable) {
  char path[256];
  int length = GetModuleFileName(path, sizeof path);
  ASSERT_GT(length, 0);
  EXPECT_EQ(path[0], '/');
  EXPECT_STREQ(path + length - 4, ".exe");  // the test binary's name has no extension
  char small[8];
  EXPECT_EQ(GetModuleFileName(small, sizeof small), 7);
}

class ProgramFileTest : public TempFolderTest {
 protected:
  ProgramFileTest() : TempFolderTest("platform") {}
  void Touch(const std::string& name) { std::ofstream(Folder + name) << "x"; }
};

TEST_F(ProgramFileTest, NameMatchesWithoutRegardToCase) {
  Touch("VarDomex.Dat");
  char resolved[256];
  EXPECT_TRUE(ResolveProgramFile((Folder + "vardomex.DAT").c_str(), resolved, sizeof resolved));
  EXPECT_EQ(resolved, Folder + "VarDomex.Dat");
  // The exact spelling wins over other spellings.
  Touch("vardomex.DAT");
  EXPECT_TRUE(ResolveProgramFile((Folder + "vardomex.DAT").c_str(), resolved, sizeof resolved));
  EXPECT_EQ(resolved, Folder + "vardomex.DAT");
}

TEST_F(ProgramFileTest, MissingFileGetsTheLowerCaseNameInItsFolder) {
  mkdir((Folder + "Sub.Dir").c_str(), 0755);
  char resolved[256];
  EXPECT_FALSE(ResolveProgramFile((Folder + "Sub.Dir/vardOMEX.INI").c_str(), resolved, sizeof resolved));
  EXPECT_EQ(resolved, Folder + "Sub.Dir/vardomex.ini");
  // Only the file name is matched loosely, never the folder.
  EXPECT_FALSE(ResolveProgramFile((Folder + "sub.dir/x").c_str(), resolved, sizeof resolved));
}

}  // namespace
