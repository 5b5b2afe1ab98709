// SPDX-License-Identifier: MIT
#pragma once
// A routine that ends the process, run in a child of its own: its exit
// status and what it wrote on standard error. GoogleTest's death tests
// would do the same, but keep the child's stream in a file they make in
// /tmp whatever TMPDIR says.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

struct ChildExit {
  int Status = -1;     // exit status; 128 + N after signal N
  std::string Errors;  // standard error
};

inline ChildExit RunInChild(const std::function<void()>& body) {
  ChildExit result;
  int stream[2];
  if (pipe(stream) != 0) return result;
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    close(stream[0]);
    dup2(stream[1], 2);
    close(stream[1]);
    body();
    _exit(0);
  }
  close(stream[1]);
  char buffer[4096];
  for (ssize_t n; (n = read(stream[0], buffer, sizeof buffer)) > 0;) result.Errors.append(buffer, static_cast<size_t>(n));
  close(stream[0]);
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid)
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}
