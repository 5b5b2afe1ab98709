// SPDX-License-Identifier: MIT
// The settings file when its writing is cut short: killed at random
// moments, a folder the program may not write, a full disk. The file is
// always whole: the lines of other keys and sections stay as they were, and
// each of the program's keys holds its old or its new value.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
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
  // Files besides the settings file: none once a write is done.
  std::vector<std::string> StrayFiles() const { return FaultFolderTest::StrayFiles({"vardomex.ini"}); }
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
  const int rounds = 300;
  int killedMidway = 0, killed = 0, oldKept = 0, leftTemporary = 0;
  for (int round = 0; round < rounds; ++round) {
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
    oldKept += changed == 0;
    // A kill while the new file is written leaves it under its one fixed
    // name, and the lock file, which the next write takes over: never more.
    for (const std::string& name : StrayFiles()) {
      ASSERT_TRUE(name == ".vardomex.ini.tmp" || name == ".vardomex.ini.lock") << "round " << round << ": " << name;
      leftTemporary += name == ".vardomex.ini.tmp";
    }
  }
  std::printf("%d runs, %d killed: old file kept %d, all keys new %d, cut between keys %d, "
              "rounds ending with the temporary file %d\n",
              rounds, killed, oldKept, rounds - oldKept - killedMidway, killedMidway, leftTemporary);
  RecordProperty("KilledBetweenKeys", killedMidway);
  EXPECT_EQ(killedMidway, 0);  // all keys of a close are one replacement
  EXPECT_GT(oldKept, 0);
  EXPECT_LT(oldKept, rounds);
  ASSERT_EQ(RunWindow(ChangingScript).Status, 0);
  EXPECT_TRUE(StrayFiles().empty());
}

// Reads the child's transcript from fd until a line starting with prefix
// has come, for at most 10 seconds; false when it ended or took too long.
bool WaitForLine(int fd, const std::string& prefix) {
  std::string line;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd wait = {fd, POLLIN, 0};
    if (poll(&wait, 1, 100) <= 0) continue;
    char c;
    if (read(fd, &c, 1) != 1) return false;
    if (c != '\n') {
      line += c;
      continue;
    }
    if (line.compare(0, prefix.size(), prefix) == 0) return true;
    line.clear();
  }
  return false;
}

// Two instances closing at the same moment, again and again: one changed
// the options, the other did not. Whichever writes last, the options the
// one wrote stay, the position is the whole pair of one of them, and
// nothing comes back that neither wrote. Each script ends by asking for
// the clipboard: the answer on its transcript says that the instance has
// done its actions and waits on its open script pipe, and then the test
// closes the two pipes at once.
TEST_F(SettingsFaultTest, TwoInstancesClosingAtOnceLoseNoKeys) {
  // The second turns the Info window on.
  const char* const scripts[2] = {"move 10 20\nclipboard\n", "move 30 40\nmenu 150\nclipboard\n"};
  const int rounds = 200;
  int lost = 0, firstLast = 0;
  for (int round = 0; round < rounds; ++round) {
    WriteFile("vardomex.ini", OldSettings);
    pid_t pids[2];
    int scriptPipes[2][2], transcripts[2][2];
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(pipe2(scriptPipes[i], O_CLOEXEC), 0);
      ASSERT_EQ(pipe2(transcripts[i], O_CLOEXEC), 0);
      pids[i] = fork();
      if (pids[i] == 0) {
        if (chdir(Folder.c_str()) != 0) _exit(127);
        int out = open("/dev/null", O_WRONLY);
        dup2(scriptPipes[i][0], 0);
        dup2(transcripts[i][1], 1);
        dup2(out, 2);
        setenv("VARDOMEX_PLATFORM", "headless", 1);
        execl("./vardomex", "vardomex", static_cast<char*>(nullptr));
        _exit(127);
      }
      close(scriptPipes[i][0]);
      close(transcripts[i][1]);
      ASSERT_EQ(write(scriptPipes[i][1], scripts[i], std::strlen(scripts[i])), static_cast<ssize_t>(std::strlen(scripts[i])));
    }
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(WaitForLine(transcripts[i][0], "clipboard ")) << "round " << round;
    close(scriptPipes[0][1]);
    close(scriptPipes[1][1]);
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(WaitForLine(transcripts[i][0], "exit ")) << "round " << round;
      close(transcripts[i][0]);
      int status = 0;
      waitpid(pids[i], &status, 0);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
    std::string now = ReadFile("vardomex.ini");
    bool first = now.find("XPos=10\r\nYPos=20\r\n") != std::string::npos;
    bool second = now.find("XPos=30\r\nYPos=40\r\n") != std::string::npos;
    bool options = now.find("DisplayInfoWindow=1\r\n") != std::string::npos &&
                   now.find("OutputFormat=0\r\nDecimalDigits=9\r\n") != std::string::npos;
    bool kept = now.find("Extra=keep me\r\n") != std::string::npos && now.find("[Tail]\r\nKey=value\r\n") != std::string::npos;
    bool whole = (first || second) && options && kept;
    lost += !whole;
    firstLast += first;
    EXPECT_TRUE(whole) << "round " << round << ":\n" << now;
  }
  std::printf("%d rounds of two instances closing at once: the first wrote last %d times, the second %d; "
              "rounds with keys lost or mixed %d\n",
              rounds, firstLast, rounds - firstLast, lost);
  RecordProperty("RoundsWithKeysLost", lost);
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

// A settings file that is a link another user planted in a shared sticky
// folder is not followed (the kernel's protected_symlinks would not follow
// it): the file it points at stays as it was, and the close ends normally,
// as with any settings file that cannot be written.
TEST_F(SettingsFaultTest, LinkPlantedInASharedFolderIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to plant a link owned by another user";
  ASSERT_EQ(chmod(Folder.c_str(), 01777), 0);
  WriteFile("victim", "secret");
  ASSERT_EQ(chmod((Folder + "victim").c_str(), 0600), 0);
  std::filesystem::remove(Folder + "vardomex.ini");
  ASSERT_EQ(symlink("victim", (Folder + "vardomex.ini").c_str()), 0);
  ASSERT_EQ(lchown((Folder + "vardomex.ini").c_str(), 65534, 65534), 0);
  FaultRun run = RunWindow(ChangingScript);
  EXPECT_EQ(run.Status, 0) << run.Output << run.Errors;
  EXPECT_EQ(ReadFile("victim"), "secret");
  struct stat link {};
  ASSERT_EQ(lstat((Folder + "vardomex.ini").c_str(), &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode));
  EXPECT_TRUE(FaultFolderTest::StrayFiles({"vardomex.ini", "victim"}).empty());
}

// A program folder whose settings path just fits the system's limit: the
// lock and the temporary file beside the settings are made relative to the
// folder, so the settings are saved as anywhere else.
TEST_F(SettingsFaultTest, SettingsPathNearTheSystemLimitIsSaved) {
  // A folder of 4,080 bytes: the settings path has 4,093 (the limit is
  // 4,095), its lock file's path 4,099.
  std::string deep = Folder.substr(0, Folder.size() - 1);
  while (deep.size() < 4080) {
    deep += "/" + std::string(std::min<size_t>(200, 4080 - deep.size() - 1), 'd');
    ASSERT_EQ(mkdir(deep.c_str(), 0755), 0) << deep.size();
  }
  for (const char* name : {"vardomex", "vardomex.dat", "vardinfo.dat"}) CopyFromBin(deep, name);
  ASSERT_EQ(deep.size() + std::strlen("/vardomex.ini"), 4093u);
  FaultRun run = RunInFolder(deep, "./vardomex", ChangingScript, "VARDOMEX_PLATFORM=headless");
  EXPECT_EQ(run.Status, 0) << run.Output << run.Errors;
  EXPECT_NE(ReadWholeFile(deep + "/vardomex.ini").find("XPos=33\r\n"), std::string::npos);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(deep)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".errors", ".input", ".output", "vardinfo.dat", "vardomex",
                                             "vardomex.dat", "vardomex.ini"}));
}

}  // namespace
