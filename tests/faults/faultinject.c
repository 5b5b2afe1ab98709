// SPDX-License-Identifier: MIT
/* Fault injection for the fault tests, loaded with LD_PRELOAD: write()
 * fails with ENOSPC (or the errno number in VARDOMEX_FAULT_ERRNO) on every
 * descriptor whose file lies under the folder named by VARDOMEX_FAULT_WRITE.
 * Other descriptors, and every process without that variable, write as
 * usual. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

typedef ssize_t (*WriteFunction)(int, const void*, size_t);

static int FaultApplies(int fd) {
  const char* folder = getenv("VARDOMEX_FAULT_WRITE");
  if (folder == NULL || folder[0] == '\0') return 0;
  char link[64], target[4096];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t n = readlink(link, target, sizeof target - 1);
  if (n <= 0) return 0;
  target[n] = '\0';
  return strncmp(target, folder, strlen(folder)) == 0;
}

ssize_t write(int fd, const void* buffer, size_t count) {
  static WriteFunction next = NULL;
  if (next == NULL) {
    void* symbol = dlsym(RTLD_NEXT, "write");
    memcpy(&next, &symbol, sizeof next); /* ISO C has no object-to-function cast */
  }
  if (FaultApplies(fd)) {
    const char* number = getenv("VARDOMEX_FAULT_ERRNO");
    errno = number != NULL ? atoi(number) : ENOSPC;
    return -1;
  }
  return next(fd, buffer, count);
}
