// SPDX-License-Identifier: MIT
// The HTML table over an existing file when its writing is cut short:
// killed at random moments, a full disk. The file is always the old one or
// the complete new table, and a failure leaves no temporary file beside it.
#include <chrono>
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
    // rename it over the old one: a kill there leaves a whole copy under a
    // hidden name, never a part of a table.
    for (const std::string& name : TableStrays()) {
      ++leftovers;
      EXPECT_EQ(name.rfind(".table.htm.", 0), 0u) << name;
      EXPECT_EQ(ReadFile("tables/" + name), newTable) << name;
      std::filesystem::remove(Folder + "tables/" + name);
    }
  }
  std::printf("%d runs, %d killed: old table kept %d, new table whole %d, temporary files left %d\n", rounds,
              killed, oldKept, replaced, leftovers);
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

}  // namespace
