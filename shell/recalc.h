// SPDX-License-Identifier: MIT
#pragma once
// The one recalculation every change of the main window ends in, and the
// reverse calculation.
#include "shell/appstate.h"

// Re-reads what mode says changed from the main window's lists, converts
// the From text and rewrites the To field; in the modes that change units
// also the Formula field and, while it is shown, the Info window.
void Recalculate(RecalcMode mode);

// Exchanges the From and To selections and moves the To text (at most 254
// characters) into the From field, which recalculates with InputChanged.
void ReverseCalculation();

// A list's selection as the list reports it (-1 when none).
int32_t ListSelection(HWND dialog, int id);
