// SPDX-License-Identifier: MIT
#include "catalogue/report.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Turns failures into numbered errors and can end the process through one replaceable function.
// Both fatal calls go through Report, which runs CurrentReporter and then exits with the status,
// so a reporter that returns cannot resume the failed caller. The functions that open files don't
// report: they translate errno, hand the number back in err and leave the decision to their
// caller.
Reporter CurrentReporter = DefaultReporter;

[[noreturn]] void Report(const char* text, const char* caption, uint16_t flags, int16_t status) {
  CurrentReporter(text, caption, flags, status);
  std::exit(status);
}

}  // namespace

void SetReporter(Reporter reporter) { CurrentReporter = reporter ? reporter : DefaultReporter; }

void DefaultReporter(const char* text, const char* caption, uint16_t, int16_t) {
  std::fprintf(stderr, "%s: %s\n", caption ? caption : "Error", text);
  std::fflush(stderr);
}

void RuntimeErrorText(int16_t number, uint16_t location, uint16_t offset, char* text) {
  // The remainder keeps the number to three digits, so the text is always 31 characters and, with
  // its terminator, exactly fills the 32 bytes.
  std::snprintf(text, 32, "Runtime error %03u at %04X:%04X.", static_cast<unsigned>(number) % 1000u,
                static_cast<unsigned>(location), static_cast<unsigned>(offset));
}

void FatalRuntimeError(int16_t number, uint16_t location, uint16_t offset) {
  char text[32];
  RuntimeErrorText(number, location, offset, text);
  Report(text, nullptr, FatalReportFlags, number);
}

void FatalLimitError(const char* text) {
  Report(text, LimitErrorCaption, LimitReportFlags, LimitErrorStatus);
}

int16_t IoErrorNumber(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
      return IoFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return IoPathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EIO:
    case 0:
      return IoDiskWriteError;
    case ENOMEM:
      return IoOutOfMemory;
    default:
      return IoAccessDenied;
  }
}

int16_t OpenErrorNumber(const char* path, int errnoValue) {
  int16_t number = IoErrorNumber(errnoValue);
  if (errnoValue != ENOENT) return number;
  const char* slash = std::strrchr(path, '/');
  if (!slash) return number;
  // For "/x" the slash is at index 0, so one character is kept and the folder is "/", not an empty
  // path; "a/b" gives "a".
  std::string folder(path, slash == path ? 1 : static_cast<size_t>(slash - path));
  struct stat info;
  if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return IoPathNotFound;
  return number;
}

int OpenDataFileDescriptor(const char* path, int16_t& err) {
  err = 0;
  // Non-blocking, so that opening a pipe with no writer does not wait; a
  // regular file reads the same either way.
  int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    err = OpenErrorNumber(path, errno);
    return -1;
  }
  struct stat info;
  // Checked on the open descriptor, not on the path, so the file tested is the one that will be
  // read.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    err = IoAccessDenied;
    return -1;
  }
  return fd;
}

std::FILE* OpenDataFile(const char* path, int16_t& err) {
  int fd = OpenDataFileDescriptor(path, err);
  if (fd < 0) return nullptr;
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = fdopen(fd, "rb");
  if (!file) {
    // errno is read before close, which may change it.
    err = IoErrorNumber(errno);
    close(fd);
  }
  return file;
}
