// SPDX-License-Identifier: MIT
#pragma once
// Exact powers of ten and of five in integers, made by the compiler: the
// tables the integer routes of reading, writing and the factor texts share.
#include <cstdint>

__extension__ typedef unsigned __int128 ExactWide;

struct ExactPowerTables {
  uint64_t Ten[20];    // 10^0 .. 10^19, all below 2^64
  ExactWide WideTen[39];  // 10^0 .. 10^38, all below 2^128
  ExactWide Five[38];  // 5^0 .. 5^37; 5^27 is the last below 2^63
};

constexpr ExactPowerTables MakeExactPowerTables() {
  ExactPowerTables t{};
  t.Ten[0] = 1;
  for (int i = 1; i < 20; ++i) t.Ten[i] = t.Ten[i - 1] * 10;
  t.WideTen[0] = 1;
  for (int i = 1; i < 39; ++i) t.WideTen[i] = t.WideTen[i - 1] * 10;
  t.Five[0] = 1;
  for (int i = 1; i < 38; ++i) t.Five[i] = t.Five[i - 1] * 5;
  return t;
}

inline constexpr ExactPowerTables ExactPowers = MakeExactPowerTables();
