// SPDX-License-Identifier: MIT
#pragma once
// A scratch program folder for the fault tests: copies of both programs
// and the shipped data files, and a way to run either program there with
// a time limit.
#include <gtest/gtest.h>

#include <string>

#include "tests/common/programfolder.h"
#include "tests/common/tempfolder.h"

using FaultRun = ProgramRun;

class FaultFolderTest : public TempFolderTest {
 protected:
  FaultFolderTest() : TempFolderTest("faults") {}
  void SetUp() override {
    TempFolderTest::SetUp();
    if (HasFatalFailure()) return;
    for (const char* name : {"vardomex", "vardomex-cli", "vardomex.dat", "vardinfo.dat"}) CopyFromBin(Folder, name);
  }

  // Runs a shell command line in the folder with standard input from
  // input, at most 30 seconds. prefix comes before the command (variables,
  // setpriv ...).
  FaultRun Run(const std::string& command, const std::string& input = "", const std::string& prefix = "") const {
    return RunInFolder(Folder, command, input, prefix);
  }
  // The window program through its headless backend, script on standard input.
  FaultRun RunWindow(const std::string& script, const std::string& prefix = "") const {
    return Run("./vardomex", script, "VARDOMEX_PLATFORM=headless " + prefix);
  }
};
