// SPDX-License-Identifier: MIT
#pragma once
// The HTML conversion table: a fixed page around a two-column table of
// values and their conversions. Every line ends with CR LF, the last one
// included; names are written exactly as they stand in the catalogue.
#include <cstdint>
#include <cstdio>

#include "table/tablecheck.h"

struct ScaledReal;
struct UnitCatalogue;

// What the main window selects when a table is asked for: the category and
// the From and To list positions (which are also the unit indexes in the
// category), and how results are formatted. The positions must name units
// of the category; the temperature category converts by the pair of
// positions, every other category by the two units' factors.
struct TableRequest {
  const UnitCatalogue* Catalogue;
  int16_t CategoryIndex;
  int32_t FromPos, ToPos;
  int16_t OutputFormat;
  uint8_t DecimalDigits;
};

// Writes the table to the file fileName: rows start, start + step, ...
// (each value the sum of the previous one and step), and at least one row
// even when rowCount is 0 or below. Rows are written as they are computed.
// A regular file is replaced only by the complete table: the rows go to a
// new file in the folder of the file fileName names (symbolic links
// followed, so a link stays a link, but only where the kernel would follow
// them: see FollowWriteLinks), which is flushed to the disk and then
// renamed over it, keeping the old file's permissions; until then the old
// file is untouched, also when the process is killed. With
// TableFileOrDevice a pipe or device, or the file open as standard output
// or error, is written directly; with TableRegularFile anything but a
// regular file is refused. A failure to create, write or replace the file
// is the fatal run-time error (101 for a full disk) and does not return;
// the old file stays as it was and the new one is removed.
void WriteHtmlTable(const char* fileName, const ScaledReal& start, const ScaledReal& step,
                    int16_t rowCount, const TableRequest& request, TableTarget target = TableRegularFile);

// The same bytes to an open stream (standard output for the command line).
// A failed write is the same fatal run-time error; the stream stays open.
void WriteHtmlTableTo(std::FILE* stream, const ScaledReal& start, const ScaledReal& step,
                      int16_t rowCount, const TableRequest& request);
