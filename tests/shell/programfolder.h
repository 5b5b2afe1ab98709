// SPDX-License-Identifier: MIT
#pragma once
// A fixture folder holding a copy of the window program and the test
// catalogue and info file, where scripts run through the headless backend.
// The program finds its data beside its real path, so it is copied, not linked.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/common/programfolder.h"

class ProgramFolderTest : public TempFolderTest {
 protected:
  ProgramFolderTest() : TempFolderTest("shell") {}
  void SetUp() override {
    if (!ProgramBuilt()) GTEST_SKIP() << "the program is not built";
    TempFolderTest::SetUp();
    if (HasFatalFailure()) return;
    Install("vardomex", "vardomex.dat", "vardinfo.dat");
  }

  // Copies the program under name and the fixture's catalogue and info
  // file under the names it will look for.
  void Install(const std::string& name, const std::string& catalogue, const std::string& infoText) {
    std::filesystem::path fixture = std::filesystem::path(VARDOMEX_SOURCE_DIR) / "tests/shell/fixture";
    CopyFromBin(Folder, "vardomex", name);
    CopyInto(Folder, fixture / "vardomex.dat", catalogue);
    CopyInto(Folder, fixture / "vardinfo.dat", infoText);
    ProgramName = name;
  }

  // Runs script (one action a line) with extra environment assignments.
  ProgramRun Run(const std::string& script, const std::string& environment = "") const {
    return RunHeadless(Folder, script, environment, ProgramName);
  }

  std::string ProgramName = "vardomex";
};

using ::testing::HasSubstr;
using ::testing::Not;

// The last output line that starts with prefix, "" when none does.
inline std::string LastLine(const std::string& output, const std::string& prefix) {
  std::istringstream lines(output);
  std::string line, found;
  while (std::getline(lines, line))
    if (line.compare(0, prefix.size(), prefix) == 0) found = line;
  return found;
}
