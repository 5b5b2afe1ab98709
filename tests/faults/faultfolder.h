// SPDX-License-Identifier: MIT
#pragma once
// A scratch program folder for the fault tests: copies of both programs
// and the shipped data files, and a way to run either program there with
// a time limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/programfolder.h"
#include "tests/common/tempfolder.h"

using FaultRun = ProgramRun;

// Starts the window program of folder headless on the script in its
// .input file and kills it after delay; false when it ended by itself
// first.
inline bool RunAndKill(const std::string& folder, std::chrono::microseconds delay) {
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    int in = open(".input", O_RDONLY), out = open("/dev/null", O_WRONLY);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    setenv("VARDOMEX_PLATFORM", "headless", 1);
    execl("./vardomex", "vardomex", static_cast<char*>(nullptr));
    _exit(127);
  }
  usleep(static_cast<useconds_t>(delay.count()));
  bool killed = kill(pid, SIGKILL) == 0;
  int status = 0;
  waitpid(pid, &status, 0);
  return killed && WIFSIGNALED(status);
}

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
  // Names in the folder besides the programs, the data files, the files of
  // Run's streams and those in expected: a temporary file left behind is one.
  std::vector<std::string> StrayFiles(const std::vector<std::string>& expected) const {
    std::vector<std::string> stray;
    for (const auto& entry : std::filesystem::directory_iterator(Folder)) {
      std::string name = entry.path().filename();
      bool known = name == ".input" || name == ".output" || name == ".errors";
      for (const char* own : {"vardomex", "vardomex-cli", "vardomex.dat", "vardinfo.dat"}) known = known || name == own;
      for (const std::string& other : expected) known = known || name == other;
      if (!known) stray.push_back(name);
    }
    return stray;
  }
};
