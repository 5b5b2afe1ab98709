// SPDX-License-Identifier: MIT
// SIGTERM, SIGHUP and SIGINT to the window program (headless) while its
// script is still open: a normal close, as at the end of the script. Open
// boxes and dialogs are answered, the main window closes, the settings are
// written and the status is 0; during a fatal report its status stays and
// nothing is saved.
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <string>

#include "faultfolder.h"

namespace {

struct SignalledRun {
  std::string Output;
  int Status = -1;  // exit status; 128 + N after signal N; -1 when it did not end in time
};

// Starts the window program headless in folder with script on a pipe that
// stays open, waits until its output holds awaited, sends signal, and
// collects the rest of the output. Ten seconds at most for each wait.
SignalledRun RunAndSignal(const std::string& folder, const std::string& script, const std::string& awaited,
                          int signal) {
  int in[2], out[2];
  SignalledRun run;
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return run;
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    dup2(in[0], 0);
    dup2(out[1], 1);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    setenv("VARDOMEX_PLATFORM", "headless", 1);
    execl("./vardomex", "vardomex", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  if (write(in[1], script.data(), script.size()) != static_cast<ssize_t>(script.size())) {
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool signalled = false;
  for (;;) {
    if (!signalled && run.Output.find(awaited) != std::string::npos) {
      kill(pid, signal);
      signalled = true;
      deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    }
    int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
    pollfd wait{out[0], POLLIN, 0};
    if (left <= 0 || poll(&wait, 1, left) <= 0) break;
    char buffer[4096];
    ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    run.Output.append(buffer, static_cast<size_t>(n));
  }
  kill(pid, SIGKILL);  // only when it hangs; harmless once it has ended
  int status = 0;
  waitpid(pid, &status, 0);
  close(in[1]);
  close(out[0]);
  bool ended = run.Output.find("exit ") != std::string::npos;
  run.Status = !ended ? -1 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

class SignalTest : public FaultFolderTest {};

struct SignalCase {
  const char* Name;
  const char* Script;
  const char* Awaited;   // the output line after which the signal comes
  const char* Closings;  // what the close prints, in order
};

const SignalCase SignalCases[] = {
    {"main window", "move 5 6\n", "window PROGRAMDIALOG \"Vardomex 1.11\" 5 6", "closed PROGRAMDIALOG\nexit 0\n"},
    {"table dialog with a message box", "move 5 6\nmenu 151\nclick 1\n", "messagebox \"File not valid\"",
     "closed TABLEDIALOG\nclosed PROGRAMDIALOG\nexit 0\n"},
    {"chooser", "move 5 6\nmenu 151\nclick 134\n", "chooser \"Save Table As ...\"",
     "closed TABLEDIALOG\nclosed PROGRAMDIALOG\nexit 0\n"},
};

TEST_F(SignalTest, EachCloseSignalClosesAsTheEndOfTheScript) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    for (const SignalCase& c : SignalCases) {
      std::filesystem::remove(Folder + "vardomex.ini");
      SignalledRun run = RunAndSignal(Folder, c.Script, c.Awaited, signal);
      std::string where = std::string(strsignal(signal)) + ", " + c.Name + ":\n" + run.Output;
      EXPECT_EQ(run.Status, 0) << where;
      EXPECT_NE(run.Output.find(c.Closings), std::string::npos) << where;
      EXPECT_NE(ReadFile("vardomex.ini").find("XPos=5\r\nYPos=6\r\n"), std::string::npos) << where;
    }
  }
}

// A fatal report keeps its status when a signal answers its box, and the
// settings are not written.
TEST_F(SignalTest, FatalReportKeepsItsStatus) {
  std::filesystem::remove(Folder + "vardomex.dat");
  SignalledRun run = RunAndSignal(Folder, "", "messagebox \"Error\" \"Runtime error 002", SIGTERM);
  EXPECT_EQ(run.Status, 2) << run.Output;
  EXPECT_FALSE(FileExists("vardomex.ini"));
}

// Signals at random moments, several in a row: each run ends with status
// 0 and whole settings, or by the first signal's default action before the
// handlers are in place (the first milliseconds), and never hangs.
// Starts the headless program in Folder on the script of the random test;
// its standard input stays open on the returned descriptor.
static pid_t StartScripted(const std::string& folder, int& input) {
  int in[2];
  if (pipe2(in, O_CLOEXEC) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    dup2(in[0], 0);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    setenv("VARDOMEX_PLATFORM", "headless", 1);
    execl("./vardomex", "vardomex", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  const char script[] = "move 5 6\nmenu 151\nclick 1\n";
  if (write(in[1], script, sizeof script - 1) != static_cast<ssize_t>(sizeof script - 1)) return -1;
  input = in[1];
  return pid;
}

TEST_F(SignalTest, SignalsAtAnyMomentEndTheRunWhole) {
  // The signals fall anywhere within twice the time of a whole run, so
  // rounds land before and after the handlers are in place however slow the
  // build (a sanitizer build starts many times slower).
  int input = -1;
  auto started = std::chrono::steady_clock::now();
  pid_t timed = StartScripted(Folder, input);
  ASSERT_GT(timed, 0);
  close(input);
  int timedStatus = 0;
  ASSERT_EQ(waitpid(timed, &timedStatus, 0), timed);
  long runMicros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
  const long spread = std::max(15000L, 2 * runMicros);

  std::mt19937 random(15);
  const int rounds = 200;
  int closedNormally = 0, endedEarly = 0;
  for (int round = 0; round < rounds; ++round) {
    std::filesystem::remove(Folder + "vardomex.ini");
    pid_t pid = StartScripted(Folder, input);
    ASSERT_GT(pid, 0);
    usleep(static_cast<useconds_t>(random() % spread));
    for (int i = 0; i < 3; ++i) {
      kill(pid, SIGTERM);
      usleep(static_cast<useconds_t>(random() % 2000));
    }
    int status = 0;
    for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; waited += 10) {
      ASSERT_LT(waited, 10000) << "round " << round << ": the program did not end";
      usleep(10000);
    }
    close(input);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      ++closedNormally;
      std::string settings = ReadFile("vardomex.ini");
      EXPECT_NE(settings.find("ToCursel="), std::string::npos) << "round " << round << "\n" << settings;
    } else {
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "round " << round << ": status " << status;
      ++endedEarly;
    }
  }
  std::printf("%d rounds of three SIGTERMs: %d closed normally, %d ended before the handlers were in place\n", rounds,
              closedNormally, endedEarly);
  EXPECT_GT(closedNormally, 0);
}

}  // namespace
