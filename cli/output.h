// SPDX-License-Identifier: MIT
#pragma once
// Standard output through one large buffer, written with write(2) when full
// and on Flush. A failed write (a closed pipe, a full disk) is remembered
// and further output is dropped.
#include <cstddef>
#include <cstring>

class OutputBuffer {
 public:
  explicit OutputBuffer(int fd) : Fd(fd) {}
  ~OutputBuffer() { Flush(); }
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  void Write(const char* text, size_t length) {
    if (length > sizeof Buffer - Used) {
      Flush();
      if (length > sizeof Buffer) {
        WriteAll(text, length);
        return;
      }
    }
    std::memcpy(Buffer + Used, text, length);
    Used += length;
  }
  void Write(const char* text) { Write(text, std::strlen(text)); }
  // Write(text) of a text whose buffer holds at least ShortText bytes: one
  // of up to ShortText bytes is copied as one block of ShortText, with no
  // branch on its length.
  static constexpr size_t ShortText = 32;
  void WriteFromBlock(const char* text) {
    size_t length = std::strlen(text);
    if (length > ShortText || sizeof Buffer - Used < ShortText) {
      Write(text, length);
      return;
    }
    std::memcpy(Buffer + Used, text, ShortText);
    Used += length;
  }
  void Put(char c) {
    if (Used == sizeof Buffer) Flush();
    Buffer[Used++] = c;
  }
  bool Pending() const { return Used != 0; }
  bool Failed() const { return Broken; }
  int FailureErrno() const { return Error; }
  void Flush() {
    WriteAll(Buffer, Used);
    Used = 0;
  }

 private:
  void WriteAll(const char* bytes, size_t length);

  int Fd;
  bool Broken = false;
  int Error = 0;
  size_t Used = 0;
  char Buffer[1 << 16];
};
