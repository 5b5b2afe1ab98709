// SPDX-License-Identifier: MIT
// The prompt's history file against what may stand at its place: a link,
// a pipe, a huge file, another prompt saving at the same time. The prompt
// runs on a terminal of its own (a pseudo-terminal), as a user would run it.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dlfcn.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "faultfolder.h"

namespace {

// vardomex-cli's prompt on a pseudo-terminal: what it shows, and its end.
struct Prompt {
  pid_t Pid = -1;
  int Terminal = -1;
  std::string Shown;

  // Reads what the prompt shows until it shows text after position from,
  // at most 10 seconds; false when it ended or took longer.
  bool WaitFor(const std::string& text, size_t from = 0) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Shown.find(text, from) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      pollfd wait = {Terminal, POLLIN, 0};
      if (poll(&wait, 1, 100) <= 0) continue;
      char buffer[4096];
      ssize_t n = read(Terminal, buffer, sizeof buffer);
      if (n <= 0) return false;
      Shown.append(buffer, static_cast<size_t>(n));
    }
    return true;
  }
  // Types keys (a line with its Return) and waits for the answer and the
  // next prompt, which comes once the history is saved.
  bool Ask(const std::string& keys, const std::string& answer) {
    size_t from = Shown.size();
    if (write(Terminal, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return false;
    return WaitFor(answer, from) && WaitFor("From: ", Shown.find(answer, from));
  }
  // An empty line ends the prompt; its exit status, -1 when it did not end.
  int End() {
    (void)!write(Terminal, "\r", 1);
    WaitFor("\x01never shown");  // reads until the terminal closes or 10 seconds pass
    int status = 0;
    for (int i = 0; i < 100 && waitpid(Pid, &status, WNOHANG) == 0; ++i) usleep(20000);
    if (waitpid(Pid, &status, WNOHANG) == 0) {
      kill(Pid, SIGKILL);
      waitpid(Pid, &status, 0);
      status = -1;
    }
    close(Terminal);
    return status < 0 ? -1 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
};

class HistoryFaultTest : public FaultFolderTest {
 protected:
  void SetUp() override {
    // Without libedit the prompt reads plain lines and keeps no history.
    void* libedit = dlopen("libedit.so.2", RTLD_NOW | RTLD_LOCAL);
    if (libedit == nullptr) GTEST_SKIP() << "libedit is not installed";
    dlclose(libedit);
    FaultFolderTest::SetUp();
    if (HasFatalFailure()) return;
    std::filesystem::create_directories(Folder + "state/vardomex");
    History = Folder + "state/vardomex/history";
  }

  Prompt Start() const {
    Prompt prompt;
    int follower = -1;
    if (openpty(&prompt.Terminal, &follower, nullptr, nullptr, nullptr) != 0) return prompt;
    prompt.Pid = fork();
    if (prompt.Pid == 0) {
      setsid();
      ioctl(follower, TIOCSCTTY, 0);
      dup2(follower, 0);
      dup2(follower, 1);
      dup2(follower, 2);
      if (chdir(Folder.c_str()) != 0) _exit(127);
      setenv("XDG_STATE_HOME", (Folder + "state").c_str(), 1);
      setenv("TERM", "xterm", 1);
      execl("./vardomex-cli", "vardomex-cli", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(follower);
    prompt.WaitFor("From: ");
    return prompt;
  }

  std::vector<std::string> HistoryLines() const {
    std::vector<std::string> lines;
    std::istringstream in(ReadWholeFile(History));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::string History;
};

// A link at the history's place, planted or made by mistake, is never
// followed: the file it names keeps its bytes and its mode, and the prompt
// says that it keeps no history. A pipe there does not hang the prompt,
// nor does a link to an endless device fill the memory.
TEST_F(HistoryFaultTest, OnlyARegularFileIsTheHistory) {
  WriteFile("victim", "keep me\n");
  ASSERT_EQ(chmod((Folder + "victim").c_str(), 0644), 0);
  struct Case {
    const char* What;
    std::function<void()> Plant;
  } cases[] = {
      {"a link to a file", [&] { ASSERT_EQ(symlink((Folder + "victim").c_str(), History.c_str()), 0); }},
      {"a link to /dev/zero", [&] { ASSERT_EQ(symlink("/dev/zero", History.c_str()), 0); }},
      {"a pipe", [&] { ASSERT_EQ(mkfifo(History.c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(History);
    c.Plant();
    Prompt prompt = Start();
    EXPECT_TRUE(prompt.Ask("7 Kilometre to Metre\r", "7000")) << c.What << ":\n" << prompt.Shown;
    EXPECT_NE(prompt.Shown.find("is not a regular file"), std::string::npos) << c.What << ":\n" << prompt.Shown;
    EXPECT_EQ(prompt.End(), 0) << c.What;
    struct stat info {};
    ASSERT_EQ(lstat(History.c_str(), &info), 0);
    EXPECT_FALSE(S_ISREG(info.st_mode)) << c.What;
  }
  EXPECT_EQ(ReadFile("victim"), "keep me\n");
  struct stat victim {};
  ASSERT_EQ(stat((Folder + "victim").c_str(), &victim), 0);
  EXPECT_EQ(victim.st_mode & 07777, 0644u);
}

// Two prompts at once: each save adds its lines to what the other saved
// meanwhile, so none is lost. Lines are stored as libedit stores them.
TEST_F(HistoryFaultTest, TwoPromptsAtOnceKeepEveryLine) {
  Prompt first = Start(), second = Start();
  ASSERT_TRUE(first.Ask("1 Kilometre to Metre\r", "1000"));
  ASSERT_TRUE(second.Ask("2 Kilometre to Metre\r", "2000"));
  ASSERT_TRUE(first.Ask("3 Kilometre to Metre\r", "3000"));
  EXPECT_EQ(first.End(), 0);
  EXPECT_EQ(second.End(), 0);
  EXPECT_EQ(HistoryLines(), (std::vector<std::string>{"_HiStOrY_V2_", "1\\040Kilometre\\040to\\040Metre",
                                                      "2\\040Kilometre\\040to\\040Metre",
                                                      "3\\040Kilometre\\040to\\040Metre"}));
  struct stat info {};
  ASSERT_EQ(stat(History.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_FALSE(FileExists("state/vardomex/.history.lock"));
  EXPECT_FALSE(FileExists("state/vardomex/.history.tmp"));
}

// A history file of libedit's format from an earlier version is read (the
// Up key brings back its last line), and a huge one is read only in its
// last part and kept to its newest 1,000 lines.
TEST_F(HistoryFaultTest, EarlierFileIsReadAndAHugeOneIsBounded) {
  std::string old = "_HiStOrY_V2_\n";
  for (int i = 0; i < 300000; ++i) old += "old\\040line\\040" + std::to_string(i) + "\n";
  old += "5\\040Kilometre\\040to\\040Metre\n";
  WriteWholeFile(History, old);
  Prompt prompt = Start();
  EXPECT_TRUE(prompt.Ask("\x1b[A\r", "5000")) << prompt.Shown;
  EXPECT_EQ(prompt.End(), 0);
  std::vector<std::string> lines = HistoryLines();
  ASSERT_EQ(lines.size(), 1001u);
  EXPECT_EQ(lines[0], "_HiStOrY_V2_");
  EXPECT_EQ(lines[1], "old\\040line\\040299002");
  EXPECT_EQ(lines[999], "5\\040Kilometre\\040to\\040Metre");
  EXPECT_EQ(lines[1000], "5\\040Kilometre\\040to\\040Metre");
}

}  // namespace
