// SPDX-License-Identifier: MIT
#pragma once
// The info text file: numbered unit descriptions. A line's first character
// decides its kind: "_" a header with the info number (an integer, after
// any blanks or line ends), "." a text line of the record whose header came
// last, anything else is ignored. Lines end with CR (a LF right after it
// belongs to the line end); a character of code 26 ends the file.
#include <cstddef>
#include <cstdint>

// A description holds at most 767 characters and the terminator.
constexpr int InfoDescriptionSize = 768;

// description := the joined text lines of the last header whose number,
// taken as a 16-bit integer, equals infoNumber; "" when none matches. Each
// text line adds its content and one blank, except that a description
// ending in the two characters "\n" after a line has them replaced by CR
// LF. Text past 767 characters is dropped. err := 106 when a header's
// number is not an integer (scanning stops there, faultOffset its byte
// offset), else 0. Pure: reads only bytes[0..length).
void FindUnitInfo(const char* bytes, size_t length, int16_t infoNumber, char* description,
                  int16_t& err, uint32_t& faultOffset);
void FindUnitInfo(const char* bytes, size_t length, int16_t infoNumber, char* description,
                  int16_t& err);

// Reads the info text file at path anew and gives infoNumber's description
// (768 bytes). A file that cannot be opened or read, or a header number
// that is not an integer, is the fatal run-time error; the file is closed
// and its bytes released before the report.
void ReadUnitInfo(const char* path, int16_t infoNumber, char* description);
