// SPDX-License-Identifier: MIT
#pragma once
// What the fuzz targets share: a failed property prints what failed and
// aborts, so libFuzzer keeps the input as a crash.
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "numbers/scaledreal.h"

#define FUZZ_CHECK(condition)                                                    \
  do {                                                                           \
    if (!(condition)) {                                                          \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                              \
    }                                                                            \
  } while (0)

// a and b, both normalised, agree to within tolerance relative to a.
inline bool ScaledClose(const ScaledReal& a, const ScaledReal& b, long double tolerance) {
  int shift = a.Exponent - b.Exponent;
  if (shift < -1 || shift > 1) return false;
  long double x = FromReal6(a.Mantissa) * std::pow(10.0L, shift), y = FromReal6(b.Mantissa);
  return std::fabs(x - y) <= tolerance * std::fabs(x);
}

// A report of the fatal routines, thrown by ThrowReport so that a target
// can check it and go on.
struct FuzzReport {
  std::string Text;
  bool HasCaption;
  uint16_t Flags;
  int16_t Status;
};

inline void ThrowReport(const char* text, const char* caption, uint16_t flags, int16_t status) {
  throw FuzzReport{text, caption != nullptr, flags, status};
}

// A file in memory holding bytes, positioned at its start; its path is
// /proc/self/fd/FD.
inline int MemoryFile(const char* name, const uint8_t* bytes, size_t size) {
  int fd = memfd_create(name, 0);
  if (fd < 0 || write(fd, bytes, size) != static_cast<ssize_t>(size) || lseek(fd, 0, SEEK_SET) != 0) std::abort();
  return fd;
}

inline std::string MemoryFilePath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }
