// SPDX-License-Identifier: MIT
#include "catalogue/infotext.h"

#include <cerrno>
#include <cstdio>

#include "catalogue/report.h"
#include "numbers/parse.h"

namespace {

constexpr int EndOfFile = 26;
constexpr size_t MaxNumberToken = 32;
constexpr size_t MaxDescription = InfoDescriptionSize - 1;

// A read position over the bytes of the file: either the caller's bytes or
// a window refilled from File, so that a file is scanned, never held whole.
// A code 26 is the end of the file. A read error ends the bytes like the
// end and leaves its I/O error number in ReadError.
struct InfoScanner {
  const unsigned char* Next = nullptr;
  const unsigned char* End = nullptr;
  std::FILE* File = nullptr;
  unsigned char* Window = nullptr;
  size_t WindowSize = 0;
  size_t Offset = 0;  // bytes taken so far
  bool Ended = false;
  int16_t ReadError = 0;
};

bool Refill(InfoScanner& s) {
  if (s.Ended || !s.File) return false;
  errno = 0;
  size_t count = std::fread(s.Window, 1, s.WindowSize, s.File);
  if (count == 0) {
    if (std::ferror(s.File)) s.ReadError = IoErrorNumber(errno);
    s.Ended = true;
    return false;
  }
  s.Next = s.Window;
  s.End = s.Window + count;
  return true;
}

// The next character without taking it, or -1 at the end.
int Peek(InfoScanner& s) {
  if (s.Next == s.End && !Refill(s)) return -1;
  int c = *s.Next;
  if (c == EndOfFile) {
    s.Ended = true;
    s.Next = s.End;
    return -1;
  }
  return c;
}

void Take(InfoScanner& s) {
  ++s.Next;
  ++s.Offset;
}

// Reading at the end gives code 26.
int ReadChar(InfoScanner& s) {
  int c = Peek(s);
  if (c < 0) return EndOfFile;
  Take(s);
  return c;
}

bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }

// A line ends with CR LF, CR or LF: after a CR, a LF right after it
// belongs to the same line end.
void FinishLineEnd(InfoScanner& s, int c) {
  if (c == '\r' && Peek(s) == '\n') Take(s);
}

// Passes over everything up to and including the next line end.
void SkipLine(InfoScanner& s) {
  int c;
  while ((c = Peek(s)) >= 0 && !IsLineEnd(c)) Take(s);
  if (c < 0) return;
  Take(s);
  FinishLineEnd(s, c);
}

// The first character of a line. When it is a line end, the line is empty
// and that whole line end is taken.
int ReadLineStart(InfoScanner& s) {
  int c = ReadChar(s);
  FinishLineEnd(s, c);
  return c;
}

// Reads a header's number: blanks and line ends skipped, then a token of at
// most 32 characters up to a character of code 32 or less. No token before
// the end gives 0. err 106 for a token the integer reader refuses.
void ReadHeaderNumber(InfoScanner& s, int32_t& value, int16_t& err) {
  err = 0;
  value = 0;
  int c;
  while ((c = Peek(s)) >= 0 && c <= 32) Take(s);
  if (c < 0) return;
  char token[MaxNumberToken + 1];
  size_t length = 0;
  while (length < MaxNumberToken && (c = Peek(s)) > 32) {
    token[length++] = static_cast<char>(c);
    Take(s);
  }
  token[length] = '\0';
  int16_t readErr = 0;
  ReadInteger(token, value, readErr);
  if (readErr != 0) err = IoInvalidNumber;
}

// Appends the rest of a text line (up to its line end or the end), then a
// blank, or CR LF in place of a closing "\n". Nothing goes past 767
// characters.
void AppendTextLine(InfoScanner& s, char* description, size_t& length) {
  int c;
  while ((c = Peek(s)) >= 0 && !IsLineEnd(c)) {
    if (length < MaxDescription) description[length++] = static_cast<char>(c);
    Take(s);
  }
  if (length >= 2 && description[length - 2] == '\\' && description[length - 1] == 'n') {
    description[length - 2] = '\r';
    description[length - 1] = '\n';
  } else if (length < MaxDescription) {
    description[length++] = ' ';
  }
  SkipLine(s);
}

void ScanInfo(InfoScanner& s, int16_t infoNumber, char* description, int16_t& err,
              uint32_t& faultOffset) {
  err = 0;
  faultOffset = 0;
  size_t described = 0;
  while (Peek(s) >= 0) {
    if (ReadLineStart(s) != '_') {
      SkipLine(s);
      continue;
    }
    int32_t number = 0;
    size_t headerOffset = s.Offset;
    ReadHeaderNumber(s, number, err);
    if (err != 0) {
      faultOffset = static_cast<uint32_t>(headerOffset);
      described = 0;
      break;
    }
    SkipLine(s);
    if (static_cast<int16_t>(number) != infoNumber) continue;
    described = 0;
    while (ReadLineStart(s) == '.') AppendTextLine(s, description, described);
    SkipLine(s);
  }
  description[described] = '\0';
}

}  // namespace

void FindUnitInfo(const char* bytes, size_t length, int16_t infoNumber, char* description,
                  int16_t& err, uint32_t& faultOffset) {
  InfoScanner s;
  s.Next = reinterpret_cast<const unsigned char*>(bytes);
  s.End = s.Next + (bytes ? length : 0);
  ScanInfo(s, infoNumber, description, err, faultOffset);
}

void FindUnitInfo(const char* bytes, size_t length, int16_t infoNumber, char* description,
                  int16_t& err) {
  uint32_t faultOffset = 0;
  FindUnitInfo(bytes, length, infoNumber, description, err, faultOffset);
}

void ReadUnitInfo(const char* path, int16_t infoNumber, char* description) {
  description[0] = '\0';
  int16_t err = 0;
  std::FILE* file = OpenDataFile(path, err);
  if (!file) FatalRuntimeError(err, InfoTextLocation);
  // The file is scanned through this window, so memory does not grow with
  // the file.
  unsigned char window[16384];
  InfoScanner s;
  s.File = file;
  s.Window = window;
  s.WindowSize = sizeof window;
  uint32_t faultOffset = 0;
  ScanInfo(s, infoNumber, description, err, faultOffset);
  int16_t ioErr = s.ReadError;
  if (std::fclose(file) != 0 && ioErr == 0) ioErr = IoErrorNumber(errno);
  if (ioErr != 0) {
    description[0] = '\0';
    FatalRuntimeError(ioErr, InfoTextLocation);
  }
  if (err != 0) FatalRuntimeError(err, InfoTextLocation, static_cast<uint16_t>(faultOffset));
}
