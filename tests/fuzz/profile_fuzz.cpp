// SPDX-License-Identifier: MIT
// Any bytes as a settings file. Reading any key never fails, and setting one
// key keeps the file readable: that key reads back as written and every
// other key, in its own section and in another one, reads as before.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "tests/fuzz/fuzzcheck.h"

namespace {

const char* const Keys[] = {"OutputFormat", "DecimalDigits", "DisplayInfoWindow", "XPos",
                            "YPos",         "CategoryCursel", "FromCursel",       "ToCursel"};
const char* const Sections[] = {"Vardomex", "Other"};
constexpr int Unset = 7777;

// One settings file in a folder of this process's own, kept for the run;
// in memory where the system offers it, since every write syncs the file.
const std::string& SettingsFile() {
  static std::string path = [] {
    char shm[] = "/dev/shm/vardomex-fuzz-XXXXXX", tmp[] = "/tmp/vardomex-fuzz-XXXXXX";
    char* folder = mkdtemp(shm);
    if (folder == nullptr) folder = mkdtemp(tmp);
    if (folder == nullptr) std::abort();
    static std::string made = folder;
    std::atexit([] { std::system(("rm -rf '" + made + "'").c_str()); });
    return made + "/vardomex.ini";
  }();
  return path;
}

void ReadAll(UINT values[2][8]) {
  for (int s = 0; s < 2; ++s)
    for (int k = 0; k < 8; ++k) values[s][k] = GetPrivateProfileInt(Sections[s], Keys[k], Unset, SettingsFile().c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  int changed = data[0] % 8;
  const std::string& file = SettingsFile();
  FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) std::abort();
  std::fwrite(data + 1, 1, size - 1, out);
  std::fclose(out);

  UINT before[2][8], after[2][8];
  ReadAll(before);
  FUZZ_CHECK(WritePrivateProfileString("Vardomex", Keys[changed], "-12", file.c_str()));
  ReadAll(after);
  for (int s = 0; s < 2; ++s) {
    for (int k = 0; k < 8; ++k) {
      UINT expected = s == 0 && k == changed ? UINT(-12 & 0xFFFF) : before[s][k];
      if (after[s][k] != expected)
        std::fprintf(stderr, "[%s] %s: %u before, %u after, %u expected\n", Sections[s], Keys[k], before[s][k],
                     after[s][k], expected);
      FUZZ_CHECK(after[s][k] == expected);
    }
  }
  return 0;
}
