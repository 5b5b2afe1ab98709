// SPDX-License-Identifier: MIT
#pragma once
// A reporter for tests: records the report and unwinds by throwing it, so a
// fatal path can be checked in-process.
#include <cstdint>
#include <string>

#include "catalogue/report.h"

struct SeenReport {
  std::string Text;
  bool HasCaption;
  std::string Caption;
  uint16_t Flags;
  int16_t Status;
};

inline void ThrowingReporter(const char* text, const char* caption, uint16_t flags, int16_t status) {
  throw SeenReport{text, caption != nullptr, caption ? caption : "", flags, status};
}

// Installs ThrowingReporter for the lifetime of the object.
struct CatchReports {
  CatchReports() { SetReporter(ThrowingReporter); }
  ~CatchReports() { SetReporter(nullptr); }
};
