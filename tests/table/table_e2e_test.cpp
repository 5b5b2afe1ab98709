// SPDX-License-Identifier: MIT
// The table through the real program, run headless on a script from a
// scratch copy of the program folder (so its settings file lands there).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/common/programfolder.h"
#include "tests/table/tablefixture.h"

namespace {

class TableProgram : public TableFiles {
 protected:
  void SetUp() override {
    TableFiles::SetUp();
    if (HasFatalFailure()) return;
    if (!ProgramBuilt()) GTEST_SKIP() << "the program is not built";
    for (const char* name : {"vardomex", "vardomex.dat", "vardinfo.dat"}) CopyFromBin(Dir, name);
  }
  // Runs the script; returns the exit status and leaves the output, with
  // any error output after it, in Output.
  int Run(const std::string& script) {
    ProgramRun run = RunHeadless(Dir, script);
    Output = run.Output + run.Errors;
    return run.Status;
  }
  bool Printed(const std::string& line) const { return Output.find(line + "\n") != std::string::npos; }
  std::string Output;
};

TEST_F(TableProgram, TemperatureTableThroughBrowse) {
  int status = Run(
      "select 201 31\n"  // Temperature, in the shipped catalogue
      "select 203 0\n"  // from Celsius
      "select 205 1\n"  // to Fahrenheit
      "menu 151\n"
      "type 130 0\n"
      "type 131 100\n"
      "type 132 50\n"
      "click 134\n"
      "choose table\n"
      "click 1\n");
  EXPECT_EQ(status, 0) << Output;
  EXPECT_TRUE(Printed("chooser \"Save Table As ...\"")) << Output;
  EXPECT_NE(Output.find("cursor wait\ncursor arrow\nclosed TABLEDIALOG\n"), std::string::npos) << Output;
  std::string file = ReadWholeFile(Dir + "/table.HTM");
  EXPECT_NE(file.find("<H1>Temperature</H1>\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("<TR><TD>0</TD><TD>32</TD></TR>\r\n<TR><TD>50</TD><TD>122</TD></TR>\r\n"
                      "<TR><TD>100</TD><TD>212</TD></TR>\r\n</TABLE>\r\n"),
            std::string::npos)
      << file;
}

// A refusal leaves an existing file untouched; the dialog stays open.
TEST_F(TableProgram, RefusalKeepsTheFile) {
  std::ofstream(Path) << "keep me";
  int status = Run(
      "menu 151\n"
      "type 133 " + Path + "\n"
      "type 130 0\n"
      "type 131 1\n"
      "type 132 0\n"
      "click 1\n"
      "click 1\n"
      "show 130\n"
      "click 2\n");
  EXPECT_EQ(status, 0) << Output;
  EXPECT_TRUE(Printed("messagebox \"Error!\" \"Step is out of range\" 0x0010")) << Output;
  EXPECT_TRUE(Printed("130 edit \"0\"")) << Output;
  EXPECT_EQ(ReadWholeFile(Path), "keep me");
}

// The window writes regular files only: a pipe or a device is refused at
// once (a pipe without reader would block the window for ever), and so is
// a name longer than the field's 254 characters, rather than cut into the
// name of another file. The dialog stays open for a correction.
TEST_F(TableProgram, TargetsTheWindowRefuses) {
  ASSERT_EQ(mkfifo((Dir + "/pipe").c_str(), 0666), 0);
  std::string longest = Dir + "/" + std::string(254 - Dir.size() - 1, 'n');
  ASSERT_EQ(longest.size(), 254u);
  const std::string refused[] = {Dir + "/pipe", "/dev/full", "/dev/null", longest + "x"};
  for (const std::string& path : refused) {
    int status = Run(
        "menu 151\n"
        "type 130 0\n"
        "type 131 255\n"
        "type 132 1\n"
        "type 133 " + path + "\n"
        "click 1\n"
        "click 1\n"
        "show TABLEDIALOG\n");
    EXPECT_EQ(status, 0) << path << "\n" << Output;
    EXPECT_TRUE(Printed("messagebox \"File not valid\" \"File path is invalid.\" 0x0010")) << path << "\n" << Output;
    EXPECT_TRUE(Printed("133 edit \"" + path + "\"")) << path << "\n" << Output;
  }
  EXPECT_FALSE(std::filesystem::exists(longest));
  EXPECT_EQ(Run("menu 151\ntype 130 0\ntype 131 1\ntype 132 1\ntype 133 " + longest + "\nclick 1\n"), 0) << Output;
  EXPECT_TRUE(Printed("closed TABLEDIALOG")) << Output;
  EXPECT_NE(ReadWholeFile(longest).find("</HTML>\r\n"), std::string::npos);
}

// A start of zero keeps a small step: the rows are 0, 1E-50 .. 5E-50, not
// one row of zero.
TEST_F(TableProgram, ZeroStartKeepsSmallSteps) {
  int status = Run(
      "select 201 0\n"  // Length
      "select 203 0\n"  // from Metre
      "select 205 3\n"  // to Millimetre
      "menu 151\n"
      "type 130 0\n"
      "type 131 5E-50\n"
      "type 132 1E-50\n"
      "type 133 " + Path + "\n"
      "click 1\n");
  EXPECT_EQ(status, 0) << Output;
  std::string file = ReadWholeFile(Path);
  EXPECT_NE(file.find("<TR><TD>0</TD><TD>0</TD></TR>\r\n<TR><TD>1E-50</TD><TD>1E-47</TD></TR>\r\n"), std::string::npos)
      << file;
  EXPECT_NE(file.find("<TR><TD>5E-50</TD><TD>5E-47</TD></TR>\r\n</TABLE>"), std::string::npos) << file;
}

}  // namespace
