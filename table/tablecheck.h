// SPDX-License-Identifier: MIT
#pragma once
// Checking the four texts of a table request and working out its rows.
// The same routines serve the table dialog and the command line.
#include <cstdint>

#include "numbers/scaledreal.h"

// Error words of ValidateTable; 0 is success.
constexpr int16_t TableFileInvalid = 1;
constexpr int16_t TableStartInvalid = 2;
constexpr int16_t TableEndInvalid = 3;
constexpr int16_t TableStepInvalid = 4;
constexpr int16_t TableDifferenceOutOfRange = 5;
constexpr int16_t TableStepOutOfRange = 6;
constexpr int16_t TableTooManyRows = 7;

// Longest text taken from each field; longer value texts are cut there
// (the dialog reads its file name field with the same limit).
constexpr int MaxTableFieldLength = 254;

// What the writer needs: the first value, the step and the number of rows
// (1 to 256).
struct TableValues {
  ScaledReal Start;
  ScaledReal Step;
  int16_t RowCount;
};

// Checks that fileName can be opened for writing. An existing file is
// opened without truncation and left as it was; a missing one is created
// (empty). An empty name is refused. err: 0 or TableFileInvalid.
void CheckTableFile(const char* fileName, int16_t& err);

// Pure part of the check: reads the three value texts and works out the
// rows. The table holds every value start + k * step that does not pass
// the end value, at least one row. A step count counts as whole when
// rounding left it just below a whole number (by 1e-10, or more where the
// precision of start and end allows no finer judgement). A step count
// whose mantissa and exponent reach 256 is refused whatever its sign, and
// so is one that would give more than 256 rows.
// err: 0 or one of TableStartInvalid .. TableTooManyRows.
void WorkOutTableRows(const char* startText, const char* endText, const char* stepText,
                      TableValues& values, int16_t& err);

// CheckTableFile, then WorkOutTableRows: the order in which the table
// dialog reports its refusals.
void ValidateTable(const char* startText, const char* endText, const char* stepText,
                   const char* fileName, TableValues& values, int16_t& err);

// The message and the caption of a non-zero error word of ValidateTable.
const char* TableErrorText(int16_t err);
const char* TableErrorCaption(int16_t err);
