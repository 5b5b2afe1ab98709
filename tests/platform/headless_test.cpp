// SPDX-License-Identifier: MIT
// The headless backend end to end: scripts through a small program on the
// platform (demo_main.cpp), its output lines and exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/common/programfolder.h"
#include "tests/common/tempfolder.h"

namespace {

// Each test hands Run a script of user actions, one a line, and compares the text the demo prints.
// Run leaves the exit status in Status, which holds for the latest run. The demo works inside
// Folder, so a help file put there is found, and it stays for later runs of the same test.
class HeadlessTest : public TempFolderTest {
 protected:
  HeadlessTest() : TempFolderTest("platform") {}
  // Runs the program (copied into the folder, so files beside it are the
  // test's) with the script on standard input.
  std::string Run(const std::string& script, const std::string& args = "", const std::string& path = "/usr/bin:/bin") {
    // Some tests call Run twice in one folder; without the overwrite option the second copy would
    // throw.
    std::filesystem::copy_file(PLATFORM_DEMO, Folder + "demo", std::filesystem::copy_options::overwrite_existing);
    ProgramRun run = RunInFolder(Folder, "env VARDOMEX_PLATFORM=headless PATH='" + path + "' ./demo " + args, script);
    Status = run.Status;
    return run.Output;
  }
  int Status = -1;
};

TEST_F(HeadlessTest, ScriptLinesOutputAndClosingAtTheEnd) {
  // The first type line ends in CR LF yet gives two pairs of notices, one for each character of
  // 1a. A refused line does not stop the script.
  std::string out = Run(
      "# comment\n"
      "\n"
      "type 202 1a\r\n"
      "type 204 1\n"
      "paste 202 x\"y\\\n"
      "select 203 2\n"
      "frobnicate\n"
      "show 202\n"
      "show 999\n"
      "menu 146\n"
      "menu 100\n"
      "move 5 6\n"
      "show TOOLDIALOG\n");
  // TOOLDIALOG docks under the main window, at 20 + 293 = 313. CHOICEDIALOG starts past border,
  // caption and menu: 10 + 1 + 12 * 6 / 4 = 29 and 20 + 1 + 36 + 29 * 13 / 8 = 104, rounded.
  EXPECT_EQ(out,
            "window TOOLDIALOG \"\" 10 313 361 83\n"
            "window MAINDIALOG \"Demo\" 10 20 361 293\n"
            "command 202 768\ncommand 204 768\n"
            "command 202 768\ncommand 204 768\n"
            "refused type 204 1\n"
            "command 202 768\ncommand 204 768\n"
            "refused select 203 2\n"
            "refused frobnicate\n"
            "202 edit \"X\\\"Y\\\\\"\n"
            "refused show 999\n"
            "command 146 0\n"
            "options command 124\n"
            "window CHOICEDIALOG \"Choices\" 29 104 269 172\n"  // 12,29 units from the client area
            "refused menu 100\n"
            "refused move 5 6\n"
            "window TOOLDIALOG \"\" 10 313 361 83\n"
            "301 edit \"\"\n"
            // End of script: Cancel to the dialog, then Close to the main window.
            "options command 2\n"
            "closed CHOICEDIALOG\n"
            "close\nclosed TOOLDIALOG\ndestroy\nclosed MAINDIALOG\n"
            "exit 0\n");
  EXPECT_EQ(Status, 0);
}

TEST_F(HeadlessTest, FatalBoxBeforeAnyWindow) {
  // The second messagebox line is the answer to show; click 2 is refused, so the box stays until
  // the script ends.
  EXPECT_EQ(Run("show\nclick 2\n", "fatal"),
            "messagebox \"Error\" \"Runtime error 002 at 0000:0000.\" 0x1010\n"
            "messagebox \"Error\" \"Runtime error 002 at 0000:0000.\" 0x1010\n"
            "refused click 2\n"
            "exit 2\n");
  EXPECT_EQ(Status, 2);
}

TEST_F(HeadlessTest, ChooserAnswers) {
  std::string out = Run("menu 151\nclick 1\nchoose table\nmenu 151\nchoose cancel\nmenu 151\n");
  EXPECT_NE(out.find("chooser \"Save Table As ...\"\nrefused click 1\nchosen 1 " + Folder + "table.HTM\n"),
            std::string::npos)
      << out;
  // A chooser cancelled by the script and one still open at its end report the same: 0 and an
  // empty path.
  EXPECT_NE(out.find("chosen 0 \ncommand 151 0\nchooser \"Save Table As ...\"\nchosen 0 \nclose\n"), std::string::npos)
      << out;
}

TEST_F(HeadlessTest, HelpFileBesideTheProgramOrTheEnginesMessage) {
  std::string missing = Run("menu 101\n");
  EXPECT_NE(missing.find("help demo.hlp 1\n"
                         "messagebox \"Vardomex Help\" \"Cannot find the help file demo.hlp.\" 0x0030\n"),
            std::string::npos)
      << missing;
  // Written after the first run, which has to miss the file; the upper-case name must still match
  // demo.hlp.
  std::ofstream(Folder + "DEMO.HLP") << "@topic 1 Contents\n";
  std::string found = Run("menu 101\n");
  EXPECT_NE(found.find("help demo.hlp 1\nclose\n"), std::string::npos) << found;
}

TEST_F(HeadlessTest, CalculatorLookedUpOnPathButNotStarted) {
  mkdir((Folder + "bin").c_str(), 0755);
  mkdir((Folder + "empty").c_str(), 0755);
  EXPECT_NE(Run("menu 153\n", "", Folder + "empty").find("exec calc.exe 2\nresult 2\n"), std::string::npos);
  std::string calculator = Folder + "bin/mate-calc";
  // Running this script would create the file "started", whose absence is checked at the end.
  std::ofstream(calculator) << "#!/bin/sh\ntouch '" << Folder << "started'\n";
  chmod(calculator.c_str(), 0755);
  // The search has to get past an empty folder and an empty PATH entry before it reaches bin.
  EXPECT_NE(Run("menu 153\n", "", Folder + "empty::" + Folder + "bin").find("exec calc.exe 33\nresult 33\n"),
            std::string::npos);
  struct stat info;
  EXPECT_NE(stat((Folder + "started").c_str(), &info), 0);
}

}  // namespace
