// SPDX-License-Identifier: MIT
#pragma once
// ScaledReal values written the plain way, the reference FormatScaledReal
// is compared with: every fixed text from the full decimal expansion
// (FixedTextExact), and a scientific mantissa written, read back and
// narrowed to see whether it rounded up to ten.
#include <cstdint>

#include "numbers/format.h"

// The text FormatScaledReal writes for the same arguments, worked out as
// above.
void ReferenceFormatScaledReal(const ScaledReal& x, char* buffer, uint8_t decimals, int16_t format);
