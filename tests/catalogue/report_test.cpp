// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "catalogue/report.h"
#include "reportcatcher.h"
#include "tests/common/childexit.h"

// Checks what fatal errors report and which error numbers errno values become. The in-process
// tests install CatchReports first, so a fatal call leaves its try block by throwing SeenReport;
// the handler checks the fields and returns, and reaching FAIL means that nothing was reported.
// The reporter is reset when the catcher goes out of scope, which lets the death test meet the
// default one.
TEST(Report, RuntimeErrorTextPadsNumberAndHexLocation) {
  struct Row {
    int16_t Number;
    uint16_t Location, Offset;
    const char* Text;
  } rows[] = {
      {2, 0, 0, "Runtime error 002 at 0000:0000."},
      {106, 0x21, 0xBEEF, "Runtime error 106 at 0021:BEEF."},
      {5, 0xABCD, 0x00FF, "Runtime error 005 at ABCD:00FF."},
  };
  for (const Row& row : rows) {
    // An exact fit: the text is 31 characters with a three-digit number, plus the terminator.
    char text[32];
    RuntimeErrorText(row.Number, row.Location, row.Offset, text);
    EXPECT_STREQ(text, row.Text);
  }
}

TEST(Report, FatalRuntimeErrorHasNoCaptionAndSystemModalStopIcon) {
  CatchReports catcher;
  try {
    FatalRuntimeError(3, 0x0021, 0x1A);
  } catch (const SeenReport& report) {
    EXPECT_EQ(report.Text, "Runtime error 003 at 0021:001A.");
    EXPECT_FALSE(report.HasCaption);
    EXPECT_EQ(report.Flags, 0x1010);
    EXPECT_EQ(report.Status, 3);
    return;
  }
  FAIL() << "no report";
}

TEST(Report, FatalLimitErrorHasCaptionStopIconAndStatus100) {
  CatchReports catcher;
  try {
    FatalLimitError("Too many categories (>64)");
  } catch (const SeenReport& report) {
    EXPECT_EQ(report.Text, "Too many categories (>64)");
    EXPECT_EQ(report.Caption, "Error Reading File");
    EXPECT_EQ(report.Flags, 0x0010);
    EXPECT_EQ(report.Status, 100);
    return;
  }
  FAIL() << "no report";
}

// The default reporter ends the process: seen from a child.
TEST(ReportDeathTest, DefaultReporterPrintsOneLineAndExitsWithStatus) {
  ChildExit runtime = RunInChild([] { FatalRuntimeError(106, 0x21, 0x40); });
  EXPECT_EQ(runtime.Status, 106);
  // Without a caption the line starts with "Error"; the limit error below has its caption in that
  // place.
  EXPECT_EQ(runtime.Errors, "Error: Runtime error 106 at 0021:0040.\n");
  ChildExit limit = RunInChild([] { FatalLimitError("Too many categories (>64)"); });
  EXPECT_EQ(limit.Status, 100);
  EXPECT_EQ(limit.Errors, "Error Reading File: Too many categories (>64)\n");
}

TEST(Report, IoErrorNumbersFromErrno) {
  struct Row {
    int Errno;
    int16_t Number;
  } rows[] = {
      {ENOENT, 2}, {ENOTDIR, 3}, {ENAMETOOLONG, 3}, {ELOOP, 3}, {EACCES, 5},
      {EPERM, 5},  {EROFS, 5},   {EISDIR, 5},       {EMFILE, 5}, {ENOSPC, 101},
      {EDQUOT, 101}, {EIO, 101}, {0, 101},          {EINVAL, 5},
      {ENOMEM, 203},  // never "access denied"
  };
  for (const Row& row : rows) EXPECT_EQ(IoErrorNumber(row.Errno), row.Number) << "errno " << row.Errno;
}

// ENOENT alone does not tell a missing file from a missing folder, so the path decides: 2 where
// the folder exists or the name has no slash, 3 where the folder is absent. Other errno values
// keep their usual number, as EACCES does here with a folder the test never creates.
TEST(Report, MissingFolderIsPathNotFound) {
  std::string dir = testing::TempDir();
  EXPECT_EQ(OpenErrorNumber((dir + "/no-such-file.dat").c_str(), ENOENT), 2);
  EXPECT_EQ(OpenErrorNumber((dir + "/no-such-folder/x.dat").c_str(), ENOENT), 3);
  EXPECT_EQ(OpenErrorNumber("no-slash-here.dat", ENOENT), 2);
  EXPECT_EQ(OpenErrorNumber((dir + "/x/y.dat").c_str(), EACCES), 5);
}
