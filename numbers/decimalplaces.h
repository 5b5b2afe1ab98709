// SPDX-License-Identifier: MIT
#pragma once
// The decimal places a user may ask for, in the Options dialog and on the
// command line alike.
#include <cstdint>

#include "numbers/parse.h"

constexpr uint8_t MaxDecimalPlaces = 9;

// The message for a count outside 0..MaxDecimalPlaces.
inline constexpr char DecimalPlacesRangeText[] = "Decimal digits must be between 0 and 9 inclusive.";

// decimals := text read by the integer reader when it is 0..MaxDecimalPlaces
// (" 7", "$7" and "+7" included); false, decimals unchanged, otherwise.
inline bool ReadDecimalPlaces(const char* text, uint8_t& decimals) {
  int32_t value = 0;
  int16_t err = 0;
  ReadInteger(text, value, err);
  if (err != 0 || value < 0 || value > MaxDecimalPlaces) return false;
  decimals = static_cast<uint8_t>(value);
  return true;
}
