// SPDX-License-Identifier: MIT
// Row counts and refusals of a table request, and what the check leaves in
// the output file.
#include "table/tablecheck.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/table/tablefixture.h"

namespace {

struct RowCase {
  const char* Start;
  const char* End;
  const char* Step;
  int16_t Err;
  int16_t Rows;  // when Err is 0
};

// Every value start + k * step that does not pass the end, at least one.
const RowCase RowCases[] = {
    {"0", "1", "0.1", 0, 11},
    {"1", "2", "0.01", 0, 101},
    {"0", "100", "0.5", 0, 201},
    {"0", "1", "0.3", 0, 4},      // 0, 0.3, 0.6, 0.9
    {"0", "2.5", "1", 0, 3},      // 0, 1, 2
    {"0", "0.5", "1", 0, 1},
    {"0", "10.4", "0.1", 0, 105},  // step counts that rounding puts just below
    {"0", "21", "0.3", 0, 71},     // a whole number keep their last row
    {"0", "0.86", "0.01", 0, 87},
    {"1000", "1000.3", "0.1", 0, 4},
    {"0", "2.9999999998", "1", 0, 3},   // 2e-10 short of whole: not whole
    {"0", "2.99999999995", "1", 0, 4},  // 5e-11 short: whole
    {"1E-32760", "3.5E-32760", "1E-32760", 0, 3},
    {"1E30", "1.000000001E30", "1E20", 0, 11},
    {"1E30", "1E30", "1E-30", 0, 1},
    {"0", "255", "1", 0, 256},
    {"0", "255.5", "1", 0, 256},
    {"1", "0", "-0.1", 0, 11},
    {"5", "5", "1", 0, 1},
    {"10", "0", "1", 0, 1},       // end behind start: the start value alone
    {"0", "-500", "1", 0, 1},
    {"0", "-1E-11", "1", 0, 1},   // just below zero, within the tolerance
    {"0", "256", "1", TableTooManyRows, 0},  // 2.56 as Real6 lies above 2.56
    {"0", "1000", "1", TableTooManyRows, 0},
    {"0", "255.99999999977", "1", TableTooManyRows, 0},  // as good as 256 steps
    {"0", "-1000", "1", TableTooManyRows, 0},  // the limit ignores the sign
    {"0", "1E32760", "1E-32760", TableTooManyRows, 0},  // step count overflows
    {"x", "1", "1", TableStartInvalid, 0},
    {"", "1", "1", TableStartInvalid, 0},
    {"0", "1,5", "1", TableEndInvalid, 0},
    {"0", "1", "1.2.3", TableStepInvalid, 0},
    {"0", "1", "0", TableStepOutOfRange, 0},
    {"0", "1", "-0", TableStepOutOfRange, 0},
    {"0", "1", "2E-32760", TableStepOutOfRange, 0},  // 1/step needs exponent 32760 and a step more
    {"-9E32760", "9E32760", "1", TableDifferenceOutOfRange, 0},
    {"x", "y", "0", TableStartInvalid, 0},  // the first failing field is reported
};

TEST(TableRows, CountsAndRefusals) {
  for (const RowCase& c : RowCases) {
    TableValues values{};
    int16_t err = -1;
    WorkOutTableRows(c.Start, c.End, c.Step, values, err);
    EXPECT_EQ(err, c.Err) << c.Start << " to " << c.End << " by " << c.Step;
    if (c.Err == 0 && err == 0) {
      EXPECT_EQ(values.RowCount, c.Rows) << c.Start << " to " << c.End << " by " << c.Step;
    }
  }
}

// k steps from a start give k + 1 rows for every k, whatever rounding does
// to the step count.
TEST(TableRows, WholeStepCountsKeepTheirLastRow) {
  const char* steps[] = {"0.1", "0.3", "0.01", "0.7", "-0.013", "123.456"};
  const long double starts[] = {0, 7, -55.5, 1000};
  char startText[32], endText[32];
  for (const char* step : steps) {
    for (long double start : starts) {
      for (int k = 1; k <= 255; ++k) {
        std::snprintf(startText, sizeof startText, "%.10Lg", start);
        std::snprintf(endText, sizeof endText, "%.12Lg", start + k * std::stold(step));
        TableValues values{};
        int16_t err = -1;
        WorkOutTableRows(startText, endText, step, values, err);
        ASSERT_EQ(err, 0) << startText << " to " << endText << " by " << step;
        ASSERT_EQ(values.RowCount, k + 1) << startText << " to " << endText << " by " << step;
      }
    }
  }
}

TEST(TableRows, HandsOnStartAndStepAsTyped) {
  TableValues values{};
  int16_t err = -1;
  WorkOutTableRows("  -2.5", "10", "0.25", values, err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(FromReal6(values.Start.Mantissa), -2.5L);
  EXPECT_EQ(values.Start.Exponent, 0);
  EXPECT_EQ(FromReal6(values.Step.Mantissa), 2.5L);
  EXPECT_EQ(values.Step.Exponent, -1);
}

// Fields are read as at most 254 characters: a longer text is cut there.
TEST(TableRows, LongFieldIsCut) {
  std::string start(254, '0');
  start += "x";
  TableValues values{};
  int16_t err = -1;
  WorkOutTableRows(start.c_str(), "1", "1", values, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(values.RowCount, 2);
}

TEST(TableRows, Messages) {
  EXPECT_STREQ(TableErrorText(TableFileInvalid), "File path is invalid.");
  EXPECT_STREQ(TableErrorCaption(TableFileInvalid), "File not valid");
  EXPECT_STREQ(TableErrorText(TableTooManyRows), "More than 256 rows will result");
  EXPECT_STREQ(TableErrorCaption(TableStepOutOfRange), "Error!");
}

using TableFileCheck = TableFiles;

TEST_F(TableFileCheck, RefusalLeavesExistingFileAsItWas) {
  const std::string& path = Path;
  std::ofstream(path, std::ios::binary) << "keep me";
  const char* refused[][3] = {{"x", "1", "1"}, {"0", "1", "0"}, {"0", "1000", "1"}};
  for (auto& r : refused) {
    TableValues values{};
    int16_t err = 0;
    ValidateTable(r[0], r[1], r[2], path.c_str(), values, err);
    EXPECT_NE(err, 0);
    EXPECT_EQ(ReadWholeFile(path), "keep me") << r[0] << " " << r[1] << " " << r[2];
  }
}

// A refused table makes no file: the check only looks whether it could be
// made, and the writer makes it.
TEST_F(TableFileCheck, RefusalLeavesNoFile) {
  TableValues values{};
  int16_t err = 0;
  ValidateTable("x", "1", "1", Path.c_str(), values, err);
  EXPECT_EQ(err, TableStartInvalid);
  ValidateTable("0", "1", "0.1", Path.c_str(), values, err);
  EXPECT_EQ(err, 0);
  EXPECT_FALSE(std::filesystem::exists(Path));
}

// The file is checked before any value, so a bad path wins over bad values.
TEST_F(TableFileCheck, BadPathsAreInvalid) {
  const std::string paths[] = {Dir + "/missing/table.htm", Dir, ""};
  for (const std::string& path : paths) {
    TableValues values{};
    int16_t err = 0;
    ValidateTable("x", "1", "1", path.c_str(), values, err);
    EXPECT_EQ(err, TableFileInvalid) << "'" << path << "'";
  }
  struct stat st {};
  EXPECT_NE(stat((Dir + "/missing").c_str(), &st), 0);
}

// What each kind of target gives for the window (regular files only) and
// for the command line (pipes and devices too). A pipe is never opened by
// the check: no reader here, so an open would block or fail.
TEST_F(TableFileCheck, TargetsByKind) {
  ASSERT_EQ(mkfifo((Dir + "/pipe").c_str(), 0666), 0);
  ASSERT_EQ(symlink("missing.htm", (Dir + "/dangling").c_str()), 0);
  ASSERT_EQ(symlink("loop", (Dir + "/loop").c_str()), 0);
  ASSERT_EQ(symlink("pipe", (Dir + "/pipelink").c_str()), 0);
  struct Case {
    std::string Path;
    int16_t Window, CommandLine;
  } cases[] = {
      {Dir + "/new.htm", 0, 0},
      {Dir + "/dangling", 0, 0},  // the table will be made where the link points
      {Dir + "/pipe", TableFileInvalid, 0},
      {Dir + "/pipelink", TableFileInvalid, 0},
      {"/dev/null", TableFileInvalid, 0},
      {Dir, TableFileInvalid, TableFileInvalid},
      {Dir + "/loop", TableFileInvalid, TableFileInvalid},
  };
  for (const Case& c : cases) {
    for (TableTarget target : {TableRegularFile, TableFileOrDevice}) {
      int16_t err = -1;
      CheckTableFile(c.Path.c_str(), target, err);
      EXPECT_EQ(err, target == TableRegularFile ? c.Window : c.CommandLine) << c.Path << ", target " << target;
    }
  }
  struct stat st {};
  ASSERT_EQ(lstat((Dir + "/dangling").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_FALSE(std::filesystem::exists(Dir + "/missing.htm"));
  ASSERT_EQ(stat((Dir + "/pipe").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// The new table is made beside the file: a writable file in a folder we
// may not write is refused, and left as it was.
TEST_F(TableFileCheck, FolderMustTakeTheNewTable) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  std::ofstream(Path) << "keep me";
  ASSERT_EQ(chmod(Dir.c_str(), 0555), 0);
  int16_t err = 0;
  CheckTableFile(Path.c_str(), TableRegularFile, err);
  chmod(Dir.c_str(), 0755);
  EXPECT_EQ(err, TableFileInvalid);
  EXPECT_EQ(ReadWholeFile(Path), "keep me");
}

}  // namespace
