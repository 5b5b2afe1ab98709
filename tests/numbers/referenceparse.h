// SPDX-License-Identifier: MIT
#pragma once
// The number reader and ParseScaledReal worked out the plain way, the
// reference the program's readers are compared with: every digit
// accumulated in long double, the power of ten from strtold, one
// multiplication or division in long double, narrowed with ToReal6, and
// normalised one working-precision step by ten at a time. Exponent texts
// are read by the program's own integer reader. Same contracts as
// ReadNumber and ParseScaledReal.
#include <cstdint>

#include "numbers/parse.h"
#include "numbers/scaledreal.h"

void ReferenceReadNumber(const char* text, long double& value, int16_t& err);
void ReferenceParseScaledReal(const char* text, ScaledReal& out, int16_t& err, ScaledTextForm form);

// ScaledNormalise with every step in working precision.
void WorkingNormalise(ScaledReal& x, int16_t& err);
