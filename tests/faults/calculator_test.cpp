// SPDX-License-Identifier: MIT
// The calculator command's start of a program found on PATH: a program
// that cannot be executed is a failure at once, a working one is started
// without waiting for it and gets none of our descriptors.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "tests/common/tempfolder.h"

namespace {

// A backend whose program start is the platform's own.
class StartingBackend : public Backend {
 public:
  const char* Name() const override { return "starting"; }
  bool Pump() override { return false; }
};

class CalculatorStart : public TempFolderTest {
 protected:
  CalculatorStart() : TempFolderTest("calculator") {}
  void SetUp() override {
    TempFolderTest::SetUp();
    InstallBackend(std::make_unique<StartingBackend>());
    const char* path = std::getenv("PATH");
    OldPath = path != nullptr ? path : "";
    setenv("PATH", Folder.c_str(), 1);  // the calculators are looked up here only
  }
  void TearDown() override {
    setenv("PATH", OldPath.c_str(), 1);
    TempFolderTest::TearDown();
  }
  // The first calculator looked up, with the given content and mode.
  void Calculator(const std::string& content, mode_t mode) {
    WriteFile("gnome-calculator", content);
    ASSERT_EQ(chmod((Folder + "gnome-calculator").c_str(), mode), 0);
  }
  std::string OldPath;
};

TEST_F(CalculatorStart, ProgramsThatCannotRunFail) {
  const struct {
    const char* Name;
    std::string Content;
  } cases[] = {
      {"missing interpreter", "#!/nonexistent/interpreter\n"},
      {"not a program", std::string("\x7f" "ELF garbage", 12)},
  };
  for (const auto& c : cases) {
    Calculator(c.Content, 0755);
    EXPECT_LT(WinExec("calc.exe", SW_SHOW), 32u) << c.Name;
  }
  // No execute permission: not taken as a calculator at all.
  Calculator("#!/bin/sh\n", 0644);
  EXPECT_LT(WinExec("calc.exe", SW_SHOW), 32u);
}

TEST_F(CalculatorStart, StartedWithoutWaitingAndWithoutOurDescriptors) {
  int ours = open((Folder + "ours.txt").c_str(), O_WRONLY | O_CREAT, 0644);  // not close-on-exec
  ASSERT_GE(ours, 3);
  // Lists where its descriptors lead, then lives on for a while.
  Calculator("#!/bin/sh\nfor fd in /proc/$$/fd/*; do /bin/readlink \"$fd\"; done > '" + Folder +
                 "fds.txt'\n/bin/sleep 3\necho done > '" + Folder + "finished.txt'\n",
             0755);
  EXPECT_EQ(WinExec("calc.exe", SW_SHOW), 33u);
  EXPECT_FALSE(FileExists("finished.txt"));  // WinExec did not wait for it
  for (int i = 0; i < 200 && ReadFile("fds.txt").empty(); ++i) usleep(10000);
  std::string fds = ReadFile("fds.txt");
  EXPECT_NE(fds.find("/dev/null"), std::string::npos) << fds;
  EXPECT_EQ(fds.find("ours.txt"), std::string::npos) << fds;
  EXPECT_EQ(fds.find("pipe:"), std::string::npos) << fds;
  close(ours);
}

}  // namespace
