// SPDX-License-Identifier: MIT
#pragma once
// The readers as first written, kept as the reference that the integer
// routes are compared with: every digit accumulated in long double, one
// multiplication or division by a power of ten in long double, narrowed
// with ToReal6, and normalised one working-precision step by ten at a time.
// Same contracts as ReadNumber and ParseScaledReal.
#include <cstdint>

#include "numbers/scaledreal.h"

void ReferenceReadNumber(const char* text, long double& value, int16_t& err);
void ReferenceParseScaledReal(const char* text, ScaledReal& out, int16_t& err, bool ScientificForm);

// ScaledNormalise with every step in working precision.
void WorkingNormalise(ScaledReal& x, int16_t& err);
