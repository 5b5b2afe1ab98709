// SPDX-License-Identifier: MIT
#pragma once
// Running the built programs from a scratch folder, as from their install
// folder: copies of the programs and data files go into the folder (the
// programs find their data beside their real path, so they are copied, not
// linked), and command lines run there with a time limit.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>

#include "tempfolder.h"

struct ProgramRun {
  std::string Output;  // standard output: with the headless backend, one event a line
  std::string Errors;  // standard error
  int Status = -1;     // exit status; 128 + N after signal N, 124 after the time limit
};

// True when the bin folder holds name (end-to-end tests skip otherwise).
inline bool ProgramBuilt(const std::string& name = "vardomex") {
  return std::filesystem::exists(std::filesystem::path(VARDOMEX_BIN_DIR) / name);
}

// Copies file into folder under name (its own name when "").
inline void CopyInto(const std::string& folder, const std::filesystem::path& file, const std::string& name = "") {
  std::filesystem::copy_file(file, std::filesystem::path(folder) / (name.empty() ? file.filename().string() : name));
}

// Copies a built program or a data file from the bin folder into folder.
inline void CopyFromBin(const std::string& folder, const std::string& file, const std::string& name = "") {
  CopyInto(folder, std::filesystem::path(VARDOMEX_BIN_DIR) / file, name);
}

// Runs a shell command line in folder with standard input from input, for
// at most 30 seconds. prefix comes before the time limit (variables,
// setpriv ...). The streams pass through the files .input, .output and
// .errors of the folder.
inline ProgramRun RunInFolder(const std::string& folder, const std::string& command, const std::string& input = "",
                              const std::string& prefix = "") {
  WriteWholeFile(folder + "/.input", input);
  std::string line = "cd '" + folder + "' && " + prefix + " timeout -s KILL 30 " + command +
                     " < .input > .output 2> .errors";
  int raw = std::system(line.c_str());
  ProgramRun run;
  run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  if (run.Status == 128 + 9) run.Status = 124;  // timeout's KILL
  run.Output = ReadWholeFile(folder + "/.output");
  run.Errors = ReadWholeFile(folder + "/.errors");
  return run;
}

// Runs the window program of folder through the headless backend with
// script (one action a line) on standard input. environment holds extra
// variable assignments for the program alone (a PATH of the test's own).
inline ProgramRun RunHeadless(const std::string& folder, const std::string& script,
                              const std::string& environment = "", const std::string& program = "vardomex") {
  return RunInFolder(folder, "env " + environment + " VARDOMEX_PLATFORM=headless ./" + program, script);
}

// A scratch folder holding a copy of the window program with the catalogue
// and info file of a fixture folder of the tree (by default the window
// tests' small ones), where scripts run through the headless backend.
class ProgramFolderTest : public TempFolderTest {
 protected:
  explicit ProgramFolderTest(std::string tag = "shell", std::string fixture = "tests/shell/fixture")
      : TempFolderTest(std::move(tag)), Fixture(std::move(fixture)) {}
  void SetUp() override {
    if (!ProgramBuilt()) GTEST_SKIP() << "the program is not built";
    TempFolderTest::SetUp();
    if (HasFatalFailure()) return;
    Install("vardomex", "vardomex.dat", "vardinfo.dat");
  }

  // Copies the program under name and the fixture's catalogue and info
  // file under the names it will look for.
  void Install(const std::string& name, const std::string& catalogue, const std::string& infoText) {
    std::filesystem::path fixture = std::filesystem::path(VARDOMEX_SOURCE_DIR) / Fixture;
    CopyFromBin(Folder, "vardomex", name);
    CopyInto(Folder, fixture / "vardomex.dat", catalogue);
    CopyInto(Folder, fixture / "vardinfo.dat", infoText);
    ProgramName = name;
  }

  // Runs script (one action a line) with extra environment assignments.
  ProgramRun Run(const std::string& script, const std::string& environment = "") const {
    return RunHeadless(Folder, script, environment, ProgramName);
  }

  std::string Fixture;
  std::string ProgramName = "vardomex";
};

// The last output line that starts with prefix, "" when none does.
inline std::string LastLine(const std::string& output, const std::string& prefix) {
  std::istringstream lines(output);
  std::string line, found;
  while (std::getline(lines, line))
    if (line.compare(0, prefix.size(), prefix) == 0) found = line;
  return found;
}
