// SPDX-License-Identifier: MIT
#include "catalogue/infotext.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "catalogue/report.h"
#include "numbers/parse.h"

namespace {

constexpr char EndOfFile = 26;
constexpr size_t MaxNumberToken = 32;
constexpr size_t MaxDescription = InfoDescriptionSize - 1;

// A read position over the file's bytes; reading at the end gives code 26,
// and a code 26 in the bytes is the end.
struct InfoScanner {
  const char* Bytes;
  size_t Length;
  size_t Pos;
};

bool AtEnd(const InfoScanner& s) { return s.Pos >= s.Length; }

char ReadChar(InfoScanner& s) { return AtEnd(s) ? EndOfFile : s.Bytes[s.Pos++]; }

// Passes over everything up to and including the next CR, and a LF right
// after it.
void SkipLine(InfoScanner& s) {
  while (!AtEnd(s) && s.Bytes[s.Pos] != '\r') ++s.Pos;
  if (AtEnd(s)) return;
  ++s.Pos;
  if (!AtEnd(s) && s.Bytes[s.Pos] == '\n') ++s.Pos;
}

// Reads a header's number: blanks and line ends skipped, then a token of at
// most 32 characters up to a character of code 32 or less. No token before
// the end gives 0. err 106 for a token the integer reader refuses.
void ReadHeaderNumber(InfoScanner& s, int32_t& value, int16_t& err) {
  err = 0;
  value = 0;
  while (!AtEnd(s) && static_cast<unsigned char>(s.Bytes[s.Pos]) <= 32) ++s.Pos;
  if (AtEnd(s)) return;
  char token[MaxNumberToken + 1];
  size_t length = 0;
  while (!AtEnd(s) && length < MaxNumberToken &&
         static_cast<unsigned char>(s.Bytes[s.Pos]) > 32) {
    token[length++] = s.Bytes[s.Pos++];
  }
  token[length] = '\0';
  int16_t readErr = 0;
  ReadInteger(token, value, readErr);
  if (readErr != 0) err = IoInvalidNumber;
}

// Appends the rest of a text line (up to its CR or the end), then a blank,
// or CR LF in place of a closing "\n". Nothing goes past 767 characters.
void AppendTextLine(InfoScanner& s, char* description, size_t& length) {
  while (!AtEnd(s) && s.Bytes[s.Pos] != '\r') {
    if (length < MaxDescription) description[length++] = s.Bytes[s.Pos];
    ++s.Pos;
  }
  if (length >= 2 && description[length - 2] == '\\' && description[length - 1] == 'n') {
    description[length - 2] = '\r';
    description[length - 1] = '\n';
  } else if (length < MaxDescription) {
    description[length++] = ' ';
  }
  SkipLine(s);
}

}  // namespace

void FindUnitInfo(const char* bytes, size_t length, int16_t infoNumber, char* description,
                  int16_t& err, uint32_t& faultOffset) {
  err = 0;
  faultOffset = 0;
  const void* mark = std::memchr(bytes, EndOfFile, length);
  if (mark) length = static_cast<size_t>(static_cast<const char*>(mark) - bytes);
  InfoScanner s{bytes, length, 0};
  size_t described = 0;
  while (!AtEnd(s)) {
    if (ReadChar(s) != '_') {
      SkipLine(s);
      continue;
    }
    int32_t number = 0;
    size_t headerPos = s.Pos;
    ReadHeaderNumber(s, number, err);
    if (err != 0) {
      faultOffset = static_cast<uint32_t>(headerPos);
      described = 0;
      break;
    }
    SkipLine(s);
    if (static_cast<int16_t>(number) != infoNumber) continue;
    described = 0;
    while (ReadChar(s) == '.') AppendTextLine(s, description, described);
    SkipLine(s);
  }
  description[described] = '\0';
}

void FindUnitInfo(const char* bytes, size_t length, int16_t infoNumber, char* description,
                  int16_t& err) {
  uint32_t faultOffset = 0;
  FindUnitInfo(bytes, length, infoNumber, description, err, faultOffset);
}

namespace {

// The whole file in one malloc'ed block (freed by the caller), or the I/O
// error number in err.
char* ReadWholeFile(const char* path, size_t& length, int16_t& err) {
  err = 0;
  length = 0;
  std::FILE* file = OpenDataFile(path, err);
  if (!file) return nullptr;
  size_t capacity = 4096;
  char* bytes = static_cast<char*>(std::malloc(capacity));
  while (bytes) {
    length += std::fread(bytes + length, 1, capacity - length, file);
    if (length < capacity) break;
    char* grown = static_cast<char*>(std::realloc(bytes, capacity * 2));
    if (!grown) {
      std::free(bytes);
      bytes = nullptr;
      break;
    }
    bytes = grown;
    capacity *= 2;
  }
  int readErrno = 0;
  if (!bytes) {
    readErrno = ENOMEM;
  } else if (std::ferror(file)) {
    readErrno = errno;
  }
  if (std::fclose(file) != 0 && readErrno == 0) readErrno = errno ? errno : EIO;
  if (readErrno != 0 || !bytes) {
    std::free(bytes);
    err = IoErrorNumber(readErrno);
    return nullptr;
  }
  return bytes;
}

}  // namespace

void ReadUnitInfo(const char* path, int16_t infoNumber, char* description) {
  description[0] = '\0';
  size_t length = 0;
  int16_t err = 0;
  char* bytes = ReadWholeFile(path, length, err);
  if (!bytes) FatalRuntimeError(err, InfoTextLocation);
  uint32_t faultOffset = 0;
  FindUnitInfo(bytes, length, infoNumber, description, err, faultOffset);
  std::free(bytes);
  if (err != 0) FatalRuntimeError(err, InfoTextLocation, static_cast<uint16_t>(faultOffset));
}
