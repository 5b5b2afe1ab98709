// SPDX-License-Identifier: MIT
#pragma once
// The earlier, slower way of writing ScaledReal values, kept as the
// reference the quick one is compared with.
#include <cstdint>

#include "numbers/format.h"

// The text FormatScaledReal wrote before its quick digit route, for the
// same arguments.
void ReferenceFormatScaledReal(const ScaledReal& x, char* buffer, uint8_t decimals, int16_t format);
