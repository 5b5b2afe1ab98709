// SPDX-License-Identifier: MIT
// The help file through the window program: only a regular file of at most
// 1 MiB is handed to the help window; a pipe, an endless device, a folder or
// a larger file is reported like a missing one, at once.
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "faultfolder.h"

namespace {

class HelpFaultTest : public FaultFolderTest {};

TEST_F(HelpFaultTest, OnlyARegularFileUpToOneMebibyte) {
  const std::string missing = "messagebox \"Vardomex Help\" \"Cannot find the help file vardomex.hlp.\" 0x0030";
  const struct {
    const char* Name;
    void (*Make)(const std::string& path);
    bool Shown;
  } cases[] = {
      {"regular", [](const std::string& p) { WriteWholeFile(p, "@topic 1 Contents\nx\n"); }, true},
      {"1 MiB", [](const std::string& p) { WriteWholeFile(p, std::string(1 << 20, 'x')); }, true},
      {"1 MiB and a byte", [](const std::string& p) { WriteWholeFile(p, std::string((1 << 20) + 1, 'x')); }, false},
      {"pipe", [](const std::string& p) { mkfifo(p.c_str(), 0666); }, false},
      {"link to /dev/zero", [](const std::string& p) { (void)!symlink("/dev/zero", p.c_str()); }, false},
      {"folder", [](const std::string& p) { mkdir(p.c_str(), 0755); }, false},
      {"missing", [](const std::string&) {}, false},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(Folder + "vardomex.hlp");
    c.Make(Folder + "vardomex.hlp");
    FaultRun run = RunWindow("menu 101\n");
    EXPECT_EQ(run.Status, 0) << c.Name << "\n" << run.Output;
    EXPECT_NE(run.Output.find("help vardomex.hlp 1\n"), std::string::npos) << c.Name << "\n" << run.Output;
    EXPECT_EQ(run.Output.find(missing) == std::string::npos, c.Shown) << c.Name << "\n" << run.Output;
  }
}

}  // namespace
