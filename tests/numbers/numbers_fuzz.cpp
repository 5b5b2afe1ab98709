// SPDX-License-Identifier: MIT
// Any bytes as a text for the readers; whatever they accept is formatted in
// every format and decimal count. Checks stay inside buffers (the sanitizers
// watch) and the formatted length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "numbers/format.h"
#include "numbers/parse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  long double value = 0;
  int32_t integer = 0;
  int16_t err = 0;
  ReadNumber(text.c_str(), value, err);
  ReadInteger(text.c_str(), integer, err);
  for (ScaledTextForm form : {ScaledTextForm::Typed, ScaledTextForm::Scientific}) {
    ScaledReal x{};
    ParseScaledReal(text.c_str(), x, err, form);
    if (err != 0) continue;
    char buffer[256];
    for (int16_t format = 0; format < 4; ++format) {
      for (uint8_t decimals = 0; decimals <= 10; ++decimals) {
        FormatScaledReal(x, buffer, decimals, format);
        if (form == ScaledTextForm::Typed && std::strlen(buffer) > size_t(MaxFormattedLength)) std::abort();
      }
    }
  }
  return 0;
}
