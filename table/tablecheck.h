// SPDX-License-Identifier: MIT
#pragma once
// Checking the four texts of a table request and working out its rows.
// The same routines serve the table dialog and the command line.
#include <cstdint>
#include <string>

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

// What a table may be written to. The window writes regular files only:
// an existing one is replaced whole once the new table is complete. The
// command line may also name a pipe or a device (/dev/stdout, a process
// substitution), which it writes directly.
enum TableTarget : uint8_t { TableRegularFile = 0, TableFileOrDevice = 1 };

// Checks that a table can be written to fileName, making nothing: an
// existing regular file (or the file a chain of symbolic links ends at)
// must be writable and is left as it was; a missing one needs a valid name
// in an existing folder. Either way the folder must be writable, since the
// new table is made there before it takes the file's place. A link is
// followed only where the kernel would follow it (not one that another user
// planted in a shared sticky folder such as /tmp). A pipe, device or socket
// is refused for TableRegularFile without being opened, so the check never
// blocks; for TableFileOrDevice it is only checked for write permission, so
// that a reader waiting on a pipe sees no early end. An empty name, a
// folder and a loop of links are refused. err: 0 or TableFileInvalid.
void CheckTableFile(const char* fileName, TableTarget target, int16_t& err);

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
                   const char* fileName, TableValues& values, int16_t& err,
                   TableTarget target = TableRegularFile);

// The message and the caption of a non-zero error word of ValidateTable.
const char* TableErrorText(int16_t err);
const char* TableErrorCaption(int16_t err);
