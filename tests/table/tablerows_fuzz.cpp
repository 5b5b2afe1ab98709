// SPDX-License-Identifier: MIT
// libFuzzer target: three value texts, split at zero bytes, through the
// pure table check. Whatever the texts, the answer is a known error word
// or a row count of 1 to 256.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "table/tablecheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string texts[3];
  size_t field = 0;
  for (size_t i = 0; i < size && field < 3; ++i) {
    if (data[i] == 0) ++field;
    else texts[field] += static_cast<char>(data[i]);
  }
  TableValues values{};
  int16_t err = -1;
  WorkOutTableRows(texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), values, err);
  if (err < 0 || err > TableTooManyRows || err == TableFileInvalid) std::abort();
  if (err == 0 && (values.RowCount < 1 || values.RowCount > 256)) std::abort();
  return 0;
}
