#pragma once
// A scratch program folder for the fault tests: copies of both programs
// and the shipped data files (the programs find their data beside their
// real path, so they are copied, not linked), and a way to run either
// program there with a time limit.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

struct FaultRun {
  std::string Output;  // standard output
  std::string Errors;  // standard error
  int Status = -1;     // exit status; 128 + N after signal N, 124 after the time limit
};

class FaultFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vardomex-faults-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Folder = std::string(pattern) + "/";
    namespace fs = std::filesystem;
    for (const char* name : {"vardomex", "vardomex-cli", "vardomex.dat", "vardinfo.dat"})
      fs::copy_file(fs::path(VARDOMEX_BIN_DIR) / name, Folder + name);
  }
  void TearDown() override {
    std::filesystem::permissions(Folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    std::filesystem::remove_all(Folder);
  }

  void WriteFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(Folder + name, std::ios::binary) << bytes;
  }
  std::string ReadFile(const std::string& name) const {
    std::ifstream in(Folder + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // Runs a shell command line in the folder with standard input from
  // input, at most 30 seconds. prefix comes before the command (variables,
  // setpriv ...).
  FaultRun Run(const std::string& command, const std::string& input = "", const std::string& prefix = "") const {
    WriteFile(".input", input);
    std::string line = "cd '" + Folder + "' && " + prefix + " timeout -s KILL 30 " + command +
                       " < .input > .output 2> .errors";
    int raw = std::system(line.c_str());
    FaultRun run;
    run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    if (run.Status == 128 + 9) run.Status = 124;  // timeout's KILL
    run.Output = ReadFile(".output");
    run.Errors = ReadFile(".errors");
    return run;
  }
  // The window program through its headless backend, script on standard input.
  FaultRun RunWindow(const std::string& script, const std::string& prefix = "") const {
    return Run("./vardomex", script, "VARDOMEX_PLATFORM=headless " + prefix);
  }

  std::string Folder;  // with its final slash
};
