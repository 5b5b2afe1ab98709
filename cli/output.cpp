// SPDX-License-Identifier: MIT
#include "cli/output.h"

#include <cerrno>
#include <unistd.h>

// Repeats write(2), which may take only part of the bytes, until none remain; once Broken is set,
// nothing more is written.
void OutputBuffer::WriteAll(const char* bytes, size_t length) {
  while (length > 0 && !Broken) {
    ssize_t written = ::write(Fd, bytes, length);
    if (written < 0) {
      // A signal came before any byte was taken, so the same range is retried.
      if (errno == EINTR) continue;
      Broken = true;
      Error = errno;
      return;
    }
    bytes += written;
    length -= static_cast<size_t>(written);
  }
}
