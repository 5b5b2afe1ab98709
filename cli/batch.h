// SPDX-License-Identifier: MIT
#pragma once
// Batch conversions: one request per line of standard input,
// VALUE<TAB>FROM<TAB>TO, one line of output for each. A line ends at LF,
// CR LF or a lone CR.
#include <cstdint>

#include "cli/names.h"
#include "cli/output.h"

struct BatchSettings {
  int16_t CategoryIndex;  // -1: found from the unit names of each line
  int16_t OutputFormat;
  uint8_t Decimals;
  bool Formula;           // append <TAB>FORMULA to each result
  // -1, or the notation (an output format) results written in Scientific
  // Notation with significant digits are laid out in (SignificantLayout).
  int16_t Notation = -1;
  // What a TO of several units is written with: -f and -d as given, which
  // significant digits do not replace there.
  int16_t MixedFormat = 0;
  uint8_t MixedDecimals = 9;
};

// Longest input line taken; a longer one is refused as a whole.
constexpr size_t MaxBatchLine = 1 << 16;

// Reads the file descriptor input to its end, writing each result as soon
// as the output buffer fills or input would block. A line that cannot be
// run gives an empty output line, a line whose conversion gives one of the
// window's messages that message; either way what went wrong goes to
// standard error with the line number. Returns 0, or 1 when some line gave
// no result or a write failed: the batch ends at the first failed write,
// which out remembers for the caller to report.
int RunBatch(NameIndex& index, const BatchSettings& settings, int input, OutputBuffer& out);
