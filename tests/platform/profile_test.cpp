// SPDX-License-Identifier: MIT
// Private profile files: reading integers, writing keys, keeping the rest.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/platform.h"
#include "tests/common/tempfolder.h"

namespace {

// Each test puts a known text in File, calls the profile functions on it and compares the numbers
// they return or the exact bytes they leave. Numbers come back cut to 16 bits. A write that
// changes something puts a new file in place of the old one, with CR LF line ends, while holding a
// lock file in the same folder; inode, mode and FileCount show how that went.
class ProfileTest : public TempFolderTest {
 protected:
  ProfileTest() : TempFolderTest("platform") {}
  void SetUp() override {
    TempFolderTest::SetUp();
    File = Folder + "vardomex.ini";
  }
  // The stream is a temporary, so the file is closed and complete before the next statement reads
  // it. Binary mode keeps the line ends as given.
  void Write(const std::string& content) { std::ofstream(File, std::ios::binary) << content; }
  // Hidden names count too, so a leftover .vardomex.ini.lock would show as a second file.
  int FileCount() {
    int count = 0;
    DIR* dir = opendir(Folder.c_str());
    while (dirent* e = readdir(dir)) {
      std::string name = e->d_name;
      count += name != "." && name != "..";
    }
    closedir(dir);
    return count;
  }
  std::string File;
};

TEST_F(ProfileTest, IntegerReaderTable) {
  Write(
      "[Vardomex]\r\nA=12\r\nB=  -3x\r\nC=+7\r\nD=abc\r\nE=\r\nF=65537\r\nG=-1\r\n"
      "  h = 5\nI=1 2\r\n; J=4\r\n");
  // Reading stops at the first character that does not fit a number: -3x gives -3, which is 65536
  // - 3 = 0xFFFD in 16 bits, and 65537 wraps to 1. A key without a number gives 0; the default 99
  // is for a missing key.
  const struct {
    const char* Key;
    UINT Value;
  } rows[] = {
      {"A", 12}, {"a", 12},       {"B", 0xFFFD}, {"C", 7}, {"D", 0}, {"E", 0},
      {"F", 1},  {"G", 0xFFFF},   {"H", 5},      {"I", 1},
      {"J", 99},  // a comment line is no key
      {"K", 99},
  };
  for (const auto& row : rows)
    EXPECT_EQ(GetPrivateProfileInt("vardomex", row.Key, 99, File.c_str()), row.Value) << row.Key;
  // The default is cut to 16 bits as well.
  EXPECT_EQ(GetPrivateProfileInt("Other", "A", -1, File.c_str()), 0xFFFF);
  EXPECT_EQ(GetPrivateProfileInt("Vardomex", "A", 4, (Folder + "none.ini").c_str()), 4u);
}

TEST_F(ProfileTest, KeysOfTheFirstMatchingSectionOnly) {
  Write("[Other]\nXPos=1\n[VARDOMEX]\nXPos=2\n[Vardomex]\nXPos=3\n");
  EXPECT_EQ(GetPrivateProfileInt("Vardomex", "XPos", 0, File.c_str()), 2u);
}

TEST_F(ProfileTest, WriteKeepsEveryOtherLineAndWritesCrLf) {
  Write("; settings\n[Other]\nkey=x y\n\n[vardomex]\nxpos=5\nStray line\nYPos=6\n\n[Last]\nz=1");
  ASSERT_TRUE(WritePrivateProfileString("Vardomex", "XPos", "-12", File.c_str()));
  ASSERT_TRUE(WritePrivateProfileString("Vardomex", "ToCursel", "3", File.c_str()));
  // The old key keeps its spelling xpos and only its value changes. The new key goes after the
  // section's last line but before the blank line that parts it from [Last].
  EXPECT_EQ(ReadWholeFile(File),
            "; settings\r\n[Other]\r\nkey=x y\r\n\r\n[vardomex]\r\nxpos=-12\r\nStray line\r\nYPos=6\r\n"
            "ToCursel=3\r\n\r\n[Last]\r\nz=1\r\n");
  EXPECT_EQ(GetPrivateProfileInt("VARDOMEX", "xPos", 0, File.c_str()), static_cast<UINT>(-12 & 0xFFFF));
}

TEST_F(ProfileTest, RewritingTheSameValueLeavesTheFileAlone) {
  Write("[Vardomex]\r\nXPos=7\r\n");
  struct stat before, after;
  ASSERT_EQ(stat(File.c_str(), &before), 0);
  ASSERT_TRUE(WritePrivateProfileString("Vardomex", "XPos", "7", File.c_str()));
  ASSERT_EQ(stat(File.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);  // not replaced
  // A changed value arrives in a new file under the old name, hence the other inode.
  ASSERT_TRUE(WritePrivateProfileString("Vardomex", "XPos", "8", File.c_str()));
  ASSERT_EQ(stat(File.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(ReadWholeFile(File), "[Vardomex]\r\nXPos=8\r\n");
}

TEST_F(ProfileTest, ANonRegularFileIsNeitherReadNorReplaced) {
  // A link to an endless device reads as no file and is never written over.
  ASSERT_EQ(symlink("/dev/zero", File.c_str()), 0);
  EXPECT_EQ(GetPrivateProfileInt("Vardomex", "XPos", 4, File.c_str()), 4u);
  EXPECT_FALSE(WritePrivateProfileString("Vardomex", "XPos", "1", File.c_str()));
  // readlink adds no terminating zero; the cleared buffer and the byte held back supply it.
  char target[32] = {};
  ASSERT_GT(readlink(File.c_str(), target, sizeof target - 1), 0);
  EXPECT_STREQ(target, "/dev/zero");
}

TEST_F(ProfileTest, WriteCreatesFileAndSectionUnderTheLowerCaseName) {
  std::string named = Folder + "VARDOMEX.INI";
  ASSERT_TRUE(WritePrivateProfileString("Vardomex", "XPos", "0", named.c_str()));
  EXPECT_EQ(ReadWholeFile(File), "[Vardomex]\r\nXPos=0\r\n");
  // A section added to a file with content is set off by a blank line.
  ASSERT_TRUE(WritePrivateProfileString("Second", "A", "1", named.c_str()));
  EXPECT_EQ(ReadWholeFile(File), "[Vardomex]\r\nXPos=0\r\n\r\n[Second]\r\nA=1\r\n");
  EXPECT_EQ(FileCount(), 1);  // no temporary file left behind
}

TEST_F(ProfileTest, DeletingKeysAndSections) {
  Write("[A]\nx=1\ny=2\n[B]\nz=3\n");
  // A null value deletes the key; a null key deletes the section with its header.
  ASSERT_TRUE(WritePrivateProfileString("a", "X", nullptr, File.c_str()));
  ASSERT_TRUE(WritePrivateProfileString("b", nullptr, nullptr, File.c_str()));
  EXPECT_EQ(ReadWholeFile(File), "[A]\r\ny=2\r\n");
}

TEST_F(ProfileTest, FailedWriteKeepsTheOldFileAndReportsFalse) {
  Write("[Vardomex]\r\nXPos=1\r\n");
  // 0640 differs from the 0644 a new file commonly gets, so a lost mode would show.
  chmod(File.c_str(), 0640);
  ASSERT_TRUE(WritePrivateProfileString("Vardomex", "XPos", "2", File.c_str()));
  struct stat info;
  ASSERT_EQ(stat(File.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);  // the replacement keeps the file's mode
  // A file that cannot be read as a file (here a folder) is never replaced.
  std::string folder = Folder + "sub.ini";
  mkdir(folder.c_str(), 0755);
  EXPECT_FALSE(WritePrivateProfileString("Vardomex", "XPos", "3", folder.c_str()));
  EXPECT_FALSE(WritePrivateProfileString("Vardomex", "XPos", "3", (Folder + "missing/v.ini").c_str()));
  EXPECT_EQ(ReadWholeFile(File), "[Vardomex]\r\nXPos=2\r\n");
}

// Several keys in one write give the file that as many single writes in a
// row give, whatever the file held before.
TEST_F(ProfileTest, OneWriteOfManyKeysEqualsWritesOneByOne) {
  const ProfileEntry entries[] = {{"XPos", "-3"}, {"YPos", "4"}, {"ToCursel", "-1"}, {"Extra", nullptr}};
  const char* const before[] = {
      "",
      "[Other]\nXPos=1",
      "; kept\r\n[vardomex]\r\nxpos=9\r\nExtra=1\r\n\r\n\r\n[Tail]\r\nK=v\r\n",
      "[Vardomex]\r\nXPos=-3\r\nYPos=4\r\nToCursel=-1\r\n",
  };
  for (const char* content : before) {
    Write(content);
    // Extra has a null value and so is a deletion, which must report success even where the key is
    // not there.
    for (const ProfileEntry& e : entries) ASSERT_TRUE(WritePrivateProfileString("Vardomex", e.Key, e.Value, File.c_str()));
    std::string oneByOne = ReadWholeFile(File);
    Write(content);
    ASSERT_TRUE(WritePrivateProfileStrings("Vardomex", entries, 4, File.c_str()));
    EXPECT_EQ(ReadWholeFile(File), oneByOne) << content;
    EXPECT_EQ(FileCount(), 1) << content;
  }
  // The file now holds the last text of before, whose values equal the entries: -3 reads as 0xFFFD
  // and -1 as 0xFFFF. Missing gets the default at its own index.
  const char* keys[] = {"xpos", "YPOS", "ToCursel", "Missing"};
  const int defaults[] = {0, 0, 0, 77};
  UINT values[4] = {};
  GetPrivateProfileInts("VARDOMEX", keys, defaults, values, 4, File.c_str());
  EXPECT_EQ(values[0], 0xFFFDu);
  EXPECT_EQ(values[1], 4u);
  EXPECT_EQ(values[2], 0xFFFFu);
  EXPECT_EQ(values[3], 77u);
}

// A settings file the user made read-only stays as it is, even for a user
// (root) whom the permission would not stop.
TEST_F(ProfileTest, ReadOnlyFileIsLeftAlone) {
  Write("[Vardomex]\r\nXPos=1\r\n");
  ASSERT_EQ(chmod(File.c_str(), 0444), 0);
  EXPECT_FALSE(WritePrivateProfileString("Vardomex", "XPos", "2", File.c_str()));
  EXPECT_TRUE(WritePrivateProfileString("Vardomex", "XPos", "1", File.c_str()));  // nothing to change
  EXPECT_EQ(ReadWholeFile(File), "[Vardomex]\r\nXPos=1\r\n");
  EXPECT_EQ(FileCount(), 1);
}

// A write waits for another holder of the lock, and writes once it is free.
TEST_F(ProfileTest, WriteWaitsForTheLock) {
  Write("[Vardomex]\r\nXPos=1\r\n");
  // This has to be the very file the writer locks; with another name the child would not wait.
  int lock = open((Folder + ".vardomex.ini.lock").c_str(), O_RDWR | O_CREAT, 0666);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  pid_t child = fork();
  if (child == 0) {
    // A flock belongs to the open file, which fork shares. If the child kept its copy, the
    // parent's close would not free the lock and the child would wait for itself.
    close(lock);  // the lock stays with the parent's open file
    _exit(WritePrivateProfileString("Vardomex", "XPos", "2", File.c_str()) ? 0 : 1);
  }
  // Gives the child time to reach the lock. A child that starts late still passes the next check,
  // as it has written nothing yet.
  usleep(200000);
  EXPECT_EQ(ReadWholeFile(File), "[Vardomex]\r\nXPos=1\r\n");  // still waiting
  close(lock);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadWholeFile(File), "[Vardomex]\r\nXPos=2\r\n");
}

}  // namespace
