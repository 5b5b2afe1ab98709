// SPDX-License-Identifier: MIT
#pragma once
// The one way the core ends the program on an error it cannot recover from.
// The core never shows windows: it hands the message to a reporter that the
// program installs at start (a message box in the window program, a line on
// standard error in the command-line program). When the reporter returns,
// the process ends with the status. A reporter may also unwind instead of
// returning (tests and fuzzers throw); callers release what they own before
// reporting, so unwinding leaks nothing.
#include <cstdint>
#include <cstdio>

// Message box flags of the two kinds of report (the Windows values).
constexpr uint16_t ReportIconHand = 0x0010;     // MB_ICONHAND, the stop icon
constexpr uint16_t ReportSystemModal = 0x1000;  // MB_SYSTEMMODAL
constexpr uint16_t FatalReportFlags = ReportIconHand | ReportSystemModal;
constexpr uint16_t LimitReportFlags = ReportIconHand;

constexpr const char* LimitErrorCaption = "Error Reading File";
constexpr int16_t LimitErrorStatus = 100;

// I/O error numbers of the fatal run-time error.
constexpr int16_t IoFileNotFound = 2;
constexpr int16_t IoPathNotFound = 3;
constexpr int16_t IoAccessDenied = 5;
constexpr int16_t IoDiskWriteError = 101;
constexpr int16_t IoInvalidNumber = 106;
constexpr int16_t IoOutOfMemory = 203;  // the run-time error number of a full heap

// Locations (first group of the report) of the routines that report.
constexpr uint16_t CatalogueLocation = 0x0021;
constexpr uint16_t InfoTextLocation = 0x0022;
constexpr uint16_t HtmlTableLocation = 0x0023;

// caption is nullptr for a report without caption (shown as "Error").
using Reporter = void (*)(const char* text, const char* caption, uint16_t flags, int16_t status);

// Installs reporter; nullptr puts the default back.
void SetReporter(Reporter reporter);

// Prints "CAPTION: TEXT" on one line to standard error ("Error" when
// caption is nullptr). Ending the process is left to the caller.
void DefaultReporter(const char* text, const char* caption, uint16_t flags, int16_t status);

// Writes "Runtime error NNN at LLLL:OOOO." into text (at least 32 bytes):
// number in three decimal digits with leading zeros, location and offset
// in four upper-case hexadecimal digits each.
void RuntimeErrorText(int16_t number, uint16_t location, uint16_t offset, char* text);

// Reports the run-time error text with no caption and FatalReportFlags,
// then ends the process with status number. location names the reporting
// routine (the constants above); offset is where in its work it failed,
// e.g. the low 16 bits of a file offset.
[[noreturn]] void FatalRuntimeError(int16_t number, uint16_t location, uint16_t offset = 0);

// Reports text with the caption "Error Reading File" and LimitReportFlags,
// then ends the process with status 100.
[[noreturn]] void FatalLimitError(const char* text);

// The I/O error number for an errno value:
//   ENOENT, ENXIO, ENODEV                          2  file not found
//   ENOTDIR, ENAMETOOLONG, ELOOP                   3  path not found
//   EACCES, EPERM, EROFS, EISDIR, ETXTBSY, EBUSY,
//   EMFILE, ENFILE and every other value           5  access denied
//   ENOSPC, EDQUOT, EFBIG, EIO, 0                  101 disk error
//   ENOMEM                                         203 out of memory
// (0 stands for a failed read or write that left errno unset.)
int16_t IoErrorNumber(int errnoValue);

// The I/O error number for a failed open of path: as IoErrorNumber, except
// that a missing file whose folder is missing too is 3 (path not found),
// since the system reports both as ENOENT.
int16_t OpenErrorNumber(const char* path, int errnoValue);

// Opens path for reading as a data file, or gives nullptr and the I/O error
// number in err. Only a regular file is a data file: a device, pipe or
// socket could block or never end (/dev/zero), so it is refused as access
// denied (5), like a folder.
std::FILE* OpenDataFile(const char* path, int16_t& err);

// The same as a descriptor to read with read(2), or -1 and err.
int OpenDataFileDescriptor(const char* path, int16_t& err);
