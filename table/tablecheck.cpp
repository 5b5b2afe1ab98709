// SPDX-License-Identifier: MIT
#include "table/tablecheck.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/safefiles.h"
#include "numbers/parse.h"

namespace {

// Reads text as one field of the dialog does: at most 254 characters.
void ParseField(const char* text, ScaledReal& value, int16_t& err) {
  char field[MaxTableFieldLength + 1];
  std::strncpy(field, text, MaxTableFieldLength);
  field[MaxTableFieldLength] = '\0';
  ParseScaledReal(field, value, err, ScaledTextForm::Typed);
}

// A step count of 256 or more (by mantissa and exponent only) is refused.
// 2.56 is compared as an extended value, so a Real6 mantissa of 2.56, which
// lies just above it, is refused too.
bool ExceedsRowLimit(const ScaledReal& count) {
  return count.Exponent > 2 || (count.Exponent == 2 && FromReal6(count.Mantissa) > 2.56L);
}

// 10^n as an extended value: exact up to 10^27, within a few units in the
// last place beyond; infinity or zero past the extended range. (The math
// library's powl would make the command line load that library at every
// start for this one call.)
long double TenToThe(int n) {
  long double result = 1, base = 10;
  for (unsigned k = n < 0 ? 0u - unsigned(n) : unsigned(n); k != 0; k >>= 1, base *= base)
    if (k & 1) result *= base;
  return n < 0 ? 1 / result : result;
}

// How far below a whole number a step count may fall and still count as
// whole. The step count is only as exact as the 40-bit mantissas of start
// and end, whose rounding it carries as (|start| + |end|) / |step| times the
// relative precision, and every step of its working adds rounding of its
// own; eight units in the last place of that spread cover both. Never less
// than 1e-10; at most half a step, where the count is only a guess anyway.
long double StepCountTolerance(const ScaledReal& start, const ScaledReal& end, const ScaledReal& step) {
  // |x| / 10^step.Exponent; an overflow gives infinity and so half a step.
  auto scaled = [&](const ScaledReal& x) {
    if (IsZeroReal6(x.Mantissa)) return 0.0L;
    return std::fabs(FromReal6(x.Mantissa)) * TenToThe(x.Exponent - step.Exponent);
  };
  long double spread = (scaled(start) + scaled(end)) / std::fabs(FromReal6(step.Mantissa));
  long double tolerance = spread * 0x1p-37L;
  return !(tolerance <= 0.5L) ? 0.5L : tolerance < 1e-10L ? 1e-10L : tolerance;
}

// Rows for a step count: the first row and every whole step that does not
// pass the end. 0 when that is more than 256 rows.
int16_t RowsForStepCount(const ScaledReal& count, long double tolerance) {
  long double s = FromReal6(ToReal6(FromReal6(count.Mantissa) * FromReal6(PowerOfTen(count.Exponent))));
  if (s < 0) return 1;
  long double rows = std::floor(s + tolerance) + 1;
  return rows > 256 ? 0 : static_cast<int16_t>(rows);
}

}  // namespace

void CheckTableFile(const char* fileName, TableTarget target, int16_t& err) {
  err = TableFileInvalid;
  std::string path, folder, name;
  if (fileName[0] == '\0' || FollowWriteLinks(fileName, path) != 0) return;
  struct stat info;
  if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    if (target == TableFileOrDevice && !S_ISDIR(info.st_mode) && access(path.c_str(), W_OK) == 0) err = 0;
    return;
  }
  SplitPath(path, folder, name);
  if (name.empty() || name.size() > NAME_MAX || path.size() >= PATH_MAX) return;
  // The new table is made in the folder and renamed over the file.
  if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
      faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    return;
  if (lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) err = 0;  // made only once the table is written
    return;
  }
  // An existing file must be one we may write: opened without truncation,
  // so a refused table leaves it as it was, and without waiting, should a
  // pipe take its place meanwhile.
  int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) return;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) err = 0;
  close(fd);
}

void WorkOutTableRows(const char* startText, const char* endText, const char* stepText,
                      TableValues& values, int16_t& err) {
  err = 0;
  int16_t readErr = 0;
  ScaledReal end;
  ParseField(startText, values.Start, readErr);
  if (readErr != 0) { err = TableStartInvalid; return; }
  ParseField(endText, end, readErr);
  if (readErr != 0) { err = TableEndInvalid; return; }
  ParseField(stepText, values.Step, readErr);
  if (readErr != 0) { err = TableStepInvalid; return; }

  ScaledReal count = values.Start;  // becomes end - start, then the step count
  ScaledNegate(count);
  ScaledAdd(count, end, readErr);
  if (readErr != 0) { err = TableDifferenceOutOfRange; return; }

  if (IsZeroReal6(values.Step.Mantissa)) { err = TableStepOutOfRange; return; }
  ScaledReal reciprocal = values.Step;
  ScaledReciprocal(reciprocal, readErr);
  if (readErr != 0) { err = TableStepOutOfRange; return; }

  ScaledMultiply(count, reciprocal, readErr);
  if (readErr != 0 || ExceedsRowLimit(count)) { err = TableTooManyRows; return; }
  values.RowCount = RowsForStepCount(count, StepCountTolerance(values.Start, end, values.Step));
  if (values.RowCount == 0) err = TableTooManyRows;
}

void ValidateTable(const char* startText, const char* endText, const char* stepText,
                   const char* fileName, TableValues& values, int16_t& err, TableTarget target) {
  CheckTableFile(fileName, target, err);
  if (err != 0) return;
  WorkOutTableRows(startText, endText, stepText, values, err);
}

const char* TableErrorText(int16_t err) {
  switch (err) {
    case TableFileInvalid: return "File path is invalid.";
    case TableStartInvalid: return "Invalid starting value.";
    case TableEndInvalid: return "Invalid ending value.";
    case TableStepInvalid: return "Invalid step value.";
    case TableDifferenceOutOfRange: return "Difference is out of range";
    case TableStepOutOfRange: return "Step is out of range";
    case TableTooManyRows: return "More than 256 rows will result";
    default: return "";
  }
}

const char* TableErrorCaption(int16_t err) {
  return err == TableFileInvalid ? "File not valid" : "Error!";
}
