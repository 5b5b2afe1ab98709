// SPDX-License-Identifier: MIT
// The settings file when its writing is cut short: killed at random
// moments, a folder the program may not write, a full disk. The file is
// always whole: the lines of other keys and sections stay as they were, and
// each of the program's keys holds its old or its new value.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "faultfolder.h"

namespace {

// Old settings with every key the program writes, among lines it must keep;
// every key gets a new value from the session below.
const char* const OldSettings =
    "; settings kept by hand\r\n"
    "[Other]\r\n"
    "XPos=1\r\n"
    "\r\n"
    "[Vardomex]\r\n"
    "XPos=7\r\n"
    "YPos=8\r\n"
    "Extra=keep me\r\n"
    "CategoryCursel=0\r\n"
    "FromCursel=3\r\n"
    "ToCursel=4\r\n"
    "OutputFormat=5\r\n"     // out of range: read as 0
    "DecimalDigits=12\r\n"   // read as 9
    "DisplayInfoWindow=0\r\n"
    "[Tail]\r\n"
    "Key=value\r\n";

// Moves the window, changes category and units and turns the Info window
// on, so that every key gets a new value.
const char* const ChangingScript = "move 33 44\nselect 201 1\nselect 203 2\nselect 205 1\nmenu 150\n";

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class SettingsFaultTest : public FaultFolderTest {
 protected:
  void SetUp() override {
    FaultFolderTest::SetUp();
    WriteFile("vardomex.ini", OldSettings);
  }
  // Files left in the folder besides the program's own and the test's.
  std::vector<std::string> StrayFiles() const {
    std::vector<std::string> stray;
    for (const auto& entry : std::filesystem::directory_iterator(Folder)) {
      std::string name = entry.path().filename();
      if (name != "vardomex" && name != "vardomex-cli" && name != "vardomex.dat" && name != "vardinfo.dat" &&
          name != "vardomex.ini" && name[0] != '.')
        stray.push_back(name);
      if (name.rfind(".vardomex.ini.", 0) == 0) stray.push_back(name);
    }
    return stray;
  }
};

TEST_F(SettingsFaultTest, KilledWhileWritingLeavesEveryLineOldOrNew) {
  FaultRun full = RunWindow(ChangingScript);
  ASSERT_EQ(full.Status, 0) << full.Output;
  std::vector<std::string> oldLines = SplitLines(OldSettings), newLines = SplitLines(ReadFile("vardomex.ini"));
  ASSERT_EQ(newLines.size(), oldLines.size()) << ReadFile("vardomex.ini");
  int changedKeys = 0;
  for (size_t i = 0; i < oldLines.size(); ++i) changedKeys += oldLines[i] != newLines[i];
  ASSERT_EQ(changedKeys, 8) << ReadFile("vardomex.ini");

  // The whole run's length, measured, spreads the kills over start-up, the
  // session and the writing at its end.
  auto start = std::chrono::steady_clock::now();
  RunWindow(ChangingScript);
  auto length = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  std::mt19937 random(11);
  int killedMidway = 0, killed = 0;
  for (int round = 0; round < 300; ++round) {
    WriteFile("vardomex.ini", OldSettings);
    std::chrono::microseconds delay(random() % (length.count() + 1));
    killed += RunAndKill(Folder, delay);
    std::string now = ReadFile("vardomex.ini");
    std::vector<std::string> lines = SplitLines(now);
    ASSERT_EQ(lines.size(), oldLines.size()) << "round " << round << ", killed after " << delay.count()
                                             << " us:\n" << now;
    ASSERT_EQ(now.substr(now.size() - 2), "\r\n");
    int changed = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      ASSERT_TRUE(lines[i] == oldLines[i] || lines[i] == newLines[i])
          << "round " << round << ", line " << i << ": " << lines[i];
      changed += lines[i] != oldLines[i];
    }
    killedMidway += changed > 0 && changed < changedKeys;
  }
  std::printf("%d of 300 runs killed, %d of them between two keys\n", killed, killedMidway);
  RecordProperty("KilledBetweenKeys", killedMidway);
}

// Tests run as root, whom permissions do not stop: the program runs as an
// unprivileged user in a folder it may read but not write.
TEST_F(SettingsFaultTest, ReadOnlyFolderKeepsTheOldFile) {
  if (geteuid() != 0 || std::system("command -v setpriv > /dev/null") != 0)
    GTEST_SKIP() << "needs root and setpriv to run as another user";
  std::filesystem::permissions(Folder, std::filesystem::perms(0755));
  FaultRun run = RunWindow(ChangingScript, "setpriv --reuid=65534 --regid=65534 --clear-groups");
  EXPECT_EQ(run.Status, 0) << run.Output << run.Errors;
  EXPECT_EQ(ReadFile("vardomex.ini"), OldSettings);
  EXPECT_TRUE(StrayFiles().empty());
}

TEST_F(SettingsFaultTest, FullDiskKeepsTheOldFile) {
  std::string prefix = "LD_PRELOAD='" FAULT_LIBRARY "' VARDOMEX_FAULT_WRITE='" + Folder +
                       "' ASAN_OPTIONS=verify_asan_link_order=0";
  FaultRun run = RunWindow(ChangingScript, prefix);
  EXPECT_EQ(run.Status, 0) << run.Output << run.Errors;
  EXPECT_EQ(ReadFile("vardomex.ini"), OldSettings);
  EXPECT_TRUE(StrayFiles().empty());
  // The same library lets writes elsewhere pass: without the fault the keys change.
  EXPECT_EQ(RunWindow(ChangingScript, "LD_PRELOAD='" FAULT_LIBRARY "' ASAN_OPTIONS=verify_asan_link_order=0").Status, 0);
  EXPECT_NE(ReadFile("vardomex.ini"), OldSettings);
}

// A settings file of random bytes: the program starts as with no settings,
// and writing its keys keeps every line that was there.
TEST_F(SettingsFaultTest, GarbageSettingsKeepTheirLines) {
  std::mt19937 random(7);
  for (int round = 0; round < 8; ++round) {
    std::string garbage(random() % 2048, '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    WriteFile("vardomex.ini", garbage);
    FaultRun run = RunWindow(ChangingScript);
    ASSERT_EQ(run.Status, 0) << "round " << round << "\n" << run.Output << run.Errors;
    std::vector<std::string> before = SplitLines(garbage), after = SplitLines(ReadFile("vardomex.ini"));
    for (std::string& line : before)
      if (!line.empty() && line.back() == '\r') line.pop_back();
    for (std::string& line : after)
      if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t next = 0;  // the old lines stay in their order
    for (const std::string& line : before) {
      while (next < after.size() && after[next] != line) ++next;
      ASSERT_LT(next, after.size()) << "round " << round << ": lost line of " << line.size() << " bytes";
      ++next;
    }
    EXPECT_NE(std::find(after.begin(), after.end(), "XPos=33"), after.end()) << "round " << round;
  }
}

}  // namespace
