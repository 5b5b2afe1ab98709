// SPDX-License-Identifier: MIT
#pragma once
// Batch conversions: one request per line of standard input,
// VALUE<TAB>FROM<TAB>TO, one line of output for each.
#include <cstdint>

#include "catalogue/catalogue.h"
#include "cli/output.h"

struct BatchSettings {
  int16_t CategoryIndex;  // -1: found from the unit names of each line
  int16_t OutputFormat;
  uint8_t Decimals;
  bool Formula;           // append <TAB>FORMULA to each result
};

// Longest input line taken; a longer one is refused as a whole.
constexpr size_t MaxBatchLine = 1 << 16;

// Reads the file descriptor input to its end, writing each result as soon
// as the output buffer fills or input would block. A line that cannot be
// run gives an empty output line and a message with its number on standard
// error. Returns 0, or 1 when some line could not be run.
int RunBatch(const UnitCatalogue& catalogue, const BatchSettings& settings, int input,
             OutputBuffer& out);
