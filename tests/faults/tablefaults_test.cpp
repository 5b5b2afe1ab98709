// SPDX-License-Identifier: MIT
// The HTML table over an existing file when its writing is cut short:
// killed at random moments, a full disk. The file is always the old one or
// the complete new table, and a failure leaves no temporary file beside it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <random>
#include <string>

#include "faultfolder.h"

namespace {

const char* const OldTable = "<HTML>old table</HTML>\r\n";

// A 256-row table into table.htm, the longest the dialog writes.
const char* const TableScript =
    "menu 151\n"
    "type 130 0\n"
    "type 131 255\n"
    "type 132 1\n"
    "type 133 tables/table.htm\n"
    "click 1\n";

class TableFaultTest : public FaultFolderTest {
 protected:
  void SetUp() override {
    FaultFolderTest::SetUp();
    if (HasFatalFailure()) return;
    std::filesystem::create_directory(Folder + "tables");
    WriteFile("tables/table.htm", OldTable);
  }
  // Files in the tables folder besides the table.
  std::vector<std::string> TableStrays() const {
    std::vector<std::string> stray;
    for (const auto& entry : std::filesystem::directory_iterator(Folder + "tables"))
      if (entry.path().filename() != "table.htm") stray.push_back(entry.path().filename());
    return stray;
  }
  // command with files limited to 2 KiB, which the table outgrows: its
  // writes fail as on a full disk (EFBIG), its streams stay below the limit.
  static std::string OnFullDisk(const std::string& command) {
    return "sh -c \"trap '' XFSZ; ulimit -f 4; exec " + command + "\"";
  }
};

TEST_F(TableFaultTest, KilledWhileWritingLeavesTheOldOrTheWholeTable) {
  FaultRun full = RunWindow(TableScript);
  ASSERT_EQ(full.Status, 0) << full.Output << full.Errors;
  const std::string newTable = ReadFile("tables/table.htm");
  ASSERT_NE(newTable.find("<TR><TD>255</TD>"), std::string::npos) << newTable;

  auto start = std::chrono::steady_clock::now();
  WriteFile("tables/table.htm", OldTable);
  RunWindow(TableScript);
  auto length = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  std::mt19937 random(15);
  const int rounds = 300;
  int killed = 0, oldKept = 0, replaced = 0, leftovers = 0;
  for (int round = 0; round < rounds; ++round) {
    WriteFile("tables/table.htm", OldTable);
    std::chrono::microseconds delay(random() % (length.count() + 1));
    killed += RunAndKill(Folder, delay);
    std::string now = ReadFile("tables/table.htm");
    ASSERT_TRUE(now == OldTable || now == newTable)
        << "round " << round << ", killed after " << delay.count() << " us: " << now.size() << " bytes";
    oldKept += now == OldTable;
    replaced += now == newTable;
    // The new table has a name only between the two calls that name it and
    // rename it over the old one: a kill there leaves a whole copy under
    // the marked hidden name, never a part of a table nor any other file.
    for (const std::string& name : TableStrays()) {
      ++leftovers;
      EXPECT_EQ(name.rfind(".table.htm.vardomex-table-", 0), 0u) << name;
      EXPECT_EQ(name.size(), std::string(".table.htm.vardomex-table-XXXXXX").size()) << name;
      EXPECT_EQ(ReadFile("tables/" + name), newTable) << name;
      std::filesystem::remove(Folder + "tables/" + name);
    }
  }
  std::printf("%d runs, %d killed: old table kept %d, new table whole %d, copies left %d\n", rounds, killed,
              oldKept, replaced, leftovers);
  RecordProperty("Killed", killed);
  RecordProperty("OldKept", oldKept);
  RecordProperty("Leftovers", leftovers);
  // The kills must reach both sides of the replacement, or the loop tested nothing.
  EXPECT_GT(oldKept, 0);
  EXPECT_GT(replaced, 0);
}

// A disk that fills during the table: the window reports 101 and the old
// table stays; the command line the same, and a device is written directly.
TEST_F(TableFaultTest, FullDiskKeepsTheOldTable) {
  FaultRun window = Run(OnFullDisk("./vardomex"), TableScript, "VARDOMEX_PLATFORM=headless");
  EXPECT_EQ(window.Status, 101) << window.Output;
  EXPECT_NE(window.Output.find("messagebox \"Error\" \"Runtime error 101 at 0023:"), std::string::npos)
      << window.Output;
  EXPECT_EQ(ReadFile("tables/table.htm"), OldTable);
  EXPECT_TRUE(TableStrays().empty());

  FaultRun cli = Run(OnFullDisk("./vardomex-cli --table 1 100 1 -o tables/table.htm Metre Foot"));
  EXPECT_EQ(cli.Status, 101);
  EXPECT_EQ(cli.Errors.rfind("Error: Runtime error 101 at 0023:", 0), 0u) << cli.Errors;
  EXPECT_EQ(ReadFile("tables/table.htm"), OldTable);
  EXPECT_TRUE(TableStrays().empty());

  FaultRun device = Run("./vardomex-cli --table 1 10 1 -o /dev/full Metre Foot");
  EXPECT_EQ(device.Status, 101);
  EXPECT_EQ(device.Errors.rfind("Error: Runtime error 101 at 0023:", 0), 0u) << device.Errors;
}

// The command line writes pipes and devices as they are: standard output,
// a pipe to another process, and a file its output already goes to, which
// is appended to rather than replaced.
TEST_F(TableFaultTest, CommandLineWritesPipesAndDevicesDirectly) {
  FaultRun reference = Run("./vardomex-cli --table 1 3 1 Metre Foot");
  ASSERT_EQ(reference.Status, 0) << reference.Errors;
  const std::string table = reference.Output;
  ASSERT_NE(table.find("</HTML>\r\n"), std::string::npos);

  // /dev/stdout's link in /proc says 64 bytes whatever the path's length.
  const std::string longName = "tables/" + std::string(120, 'n') + ".htm";
  struct Case {
    std::string Command;
    std::string Result;  // file whose content is checked
    std::string Before;  // what that file holds first
  } cases[] = {
      {"./vardomex-cli --table 1 3 1 -o /dev/stdout Metre Foot", ".output", ""},
      {"sh -c './vardomex-cli --table 1 3 1 -o /dev/stdout Metre Foot > " + longName + "'", longName, ""},
      {"sh -c './vardomex-cli --table 1 3 1 -o /dev/stdout Metre Foot >> tables/log; echo end >> tables/log'",
       "tables/log", "start\n"},
      {"sh -c './vardomex-cli --table 1 3 1 -o /dev/fd/3 Metre Foot 3>&1 | cat > tables/piped'", "tables/piped", ""},
  };
  for (const Case& c : cases) {
    WriteFile("tables/log", c.Before);
    FaultRun run = Run(c.Command);
    EXPECT_EQ(run.Status, 0) << c.Command << "\n" << run.Errors;
    std::string expected = c.Before + table + (c.Result == "tables/log" ? "end\n" : "");
    EXPECT_EQ(ReadFile(c.Result), expected) << c.Command;
  }
  // A named pipe with a reader: one open, so the reader sees one whole table.
  ASSERT_EQ(mkfifo((Folder + "tables/pipe").c_str(), 0666), 0);
  FaultRun fifo = Run("sh -c 'cat tables/pipe > tables/fromfifo & ./vardomex-cli --table 1 3 1 -o tables/pipe Metre Foot; wait'");
  EXPECT_EQ(fifo.Status, 0) << fifo.Errors;
  EXPECT_EQ(ReadFile("tables/fromfifo"), table);
}

// What a kill left beside a table: the next write of that table removes its
// own copies once they are older than a minute (a copy in flight is named
// and renamed within microseconds), and nothing else: not a younger copy,
// not another table's, not the user's files with similar names.
TEST_F(TableFaultTest, NextWriteRemovesTheOldCopiesAKillLeft) {
  const char* const left[] = {".table.htm.vardomex-table-AbCd12", ".table.htm.vardomex-table-Young1",
                              ".other.htm.vardomex-table-AbCd12", ".table.htm.backup", ".table.htm.AbCd12"};
  for (const char* name : left) {
    WriteFile(std::string("tables/") + name, "left");
    if (std::string(name).find("Young") != std::string::npos) continue;
    timespec old[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (Folder + "tables/" + name).c_str(), old, 0), 0);
  }
  FaultRun cli = Run("./vardomex-cli --table 1 3 1 -o tables/table.htm Metre Foot");
  ASSERT_EQ(cli.Status, 0) << cli.Errors;
  std::vector<std::string> strays = TableStrays();
  std::sort(strays.begin(), strays.end());
  EXPECT_EQ(strays, (std::vector<std::string>{".other.htm.vardomex-table-AbCd12", ".table.htm.AbCd12",
                                              ".table.htm.backup", ".table.htm.vardomex-table-Young1"}));
  // The window's writer does the same.
  WriteFile("tables/.table.htm.vardomex-table-Window", "left");
  timespec old[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, (Folder + "tables/.table.htm.vardomex-table-Window").c_str(), old, 0), 0);
  ASSERT_EQ(RunWindow(TableScript).Status, 0);
  EXPECT_FALSE(FileExists("tables/.table.htm.vardomex-table-Window"));
}

// A refused table makes no file: the window and the command line check
// that it could be made, and make it only with the table.
TEST_F(TableFaultTest, RefusedTableLeavesNoFile) {
  FaultRun cli = Run("./vardomex-cli --table abc 3 1 -o tables/new.html Metre Foot");
  EXPECT_NE(cli.Status, 0);
  EXPECT_NE(cli.Errors.find("Invalid starting value."), std::string::npos) << cli.Errors;
  FaultRun window = RunWindow("menu 151\ntype 130 abc\ntype 131 3\ntype 132 1\ntype 133 tables/new.htm\nclick 1\n");
  EXPECT_EQ(window.Status, 0);
  EXPECT_NE(window.Output.find("messagebox \"Error!\" \"Invalid starting value.\""), std::string::npos)
      << window.Output;
  EXPECT_TRUE(TableStrays().empty());
  EXPECT_FALSE(FileExists("tables/new.html"));
  EXPECT_FALSE(FileExists("tables/new.htm"));
  // A missing folder is still refused before the values, and made nowhere.
  FaultRun missing = Run("./vardomex-cli --table 1 3 1 -o tables/missing/new.html Metre Foot");
  EXPECT_NE(missing.Errors.find("File path is invalid."), std::string::npos) << missing.Errors;
  EXPECT_FALSE(FileExists("tables/missing"));
}

// A link that another user planted in a shared sticky folder (as in /tmp)
// is not followed, as the kernel's protected_symlinks would not follow it:
// the table is refused and the file it points at stays as it was. A link
// the follower owns there is followed.
TEST_F(TableFaultTest, LinkPlantedInASharedFolderIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to plant a link owned by another user";
  std::filesystem::create_directory(Folder + "shared");
  ASSERT_EQ(chmod((Folder + "shared").c_str(), 01777), 0);
  WriteFile("victim", "secret");
  ASSERT_EQ(chmod((Folder + "victim").c_str(), 0600), 0);
  ASSERT_EQ(symlink("../victim", (Folder + "shared/planted.htm").c_str()), 0);
  ASSERT_EQ(lchown((Folder + "shared/planted.htm").c_str(), 65534, 65534), 0);

  FaultRun cli = Run("./vardomex-cli --table 1 3 1 -o shared/planted.htm Metre Foot");
  EXPECT_NE(cli.Status, 0);
  EXPECT_NE(cli.Errors.find("File path is invalid."), std::string::npos) << cli.Errors;
  FaultRun window = RunWindow("menu 151\ntype 130 1\ntype 131 3\ntype 132 1\ntype 133 shared/planted.htm\nclick 1\n");
  EXPECT_NE(window.Output.find("messagebox \"File not valid\" \"File path is invalid.\""), std::string::npos)
      << window.Output;
  EXPECT_EQ(ReadFile("victim"), "secret");
  struct stat link {};
  ASSERT_EQ(lstat((Folder + "shared/planted.htm").c_str(), &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode));

  ASSERT_EQ(symlink("../mine.htm", (Folder + "shared/own.htm").c_str()), 0);
  FaultRun own = Run("./vardomex-cli --table 1 3 1 -o shared/own.htm Metre Foot");
  EXPECT_EQ(own.Status, 0) << own.Errors;
  EXPECT_NE(ReadFile("mine.htm").find("</HTML>"), std::string::npos);
}

}  // namespace
