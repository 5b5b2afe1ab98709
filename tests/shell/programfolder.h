#pragma once
// A fixture folder holding a copy of the window program and the test
// catalogue and info file, where scripts run through the headless backend.
// The program finds its data beside its real path, so it is copied, not linked.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

struct ProgramRun {
  std::string Output;  // standard output: one event a line
  int Status = -1;     // the process exit status
};

class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    fs::path program = fs::path(VARDOMEX_BIN_DIR) / "vardomex";
    if (!fs::exists(program)) GTEST_SKIP() << "the program is not built";
    char pattern[] = "/tmp/vardomex-shell-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Folder = std::string(pattern) + "/";
    Install("vardomex", "vardomex.dat", "vardinfo.dat");
  }

  // Copies the program under name and the fixture's catalogue and info
  // file under the names it will look for.
  void Install(const std::string& name, const std::string& catalogue, const std::string& infoText) {
    namespace fs = std::filesystem;
    fs::path fixture = fs::path(VARDOMEX_SOURCE_DIR) / "tests/shell/fixture";
    fs::copy_file(fs::path(VARDOMEX_BIN_DIR) / "vardomex", Folder + name);
    fs::copy_file(fixture / "vardomex.dat", Folder + catalogue);
    fs::copy_file(fixture / "vardinfo.dat", Folder + infoText);
    ProgramName = name;
  }
  void TearDown() override {
    if (!Folder.empty()) std::filesystem::remove_all(Folder);
  }

  void WriteFile(const std::string& name, const std::string& text) {
    std::ofstream(Folder + name, std::ios::binary) << text;
  }
  std::string ReadFile(const std::string& name) const {
    std::ifstream in(Folder + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool FileExists(const std::string& name) const { return std::filesystem::exists(Folder + name); }

  // Runs script (one action a line) with extra environment assignments.
  ProgramRun Run(const std::string& script, const std::string& environment = "") {
    WriteFile("script.txt", script);
    std::string command = "cd '" + Folder + "' && " + environment + " VARDOMEX_PLATFORM=headless ./" +
                          ProgramName + " < script.txt > output.txt 2> errors.txt";
    int raw = std::system(command.c_str());
    ProgramRun run;
    run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.Output = ReadFile("output.txt");
    return run;
  }

  std::string Folder;  // with its final slash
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
