// SPDX-License-Identifier: MIT
#pragma once
// A fresh folder under $TMPDIR (or /tmp) for one test, removed with all it
// holds afterwards, and the file helpers the tests use on it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

// The bytes of the file at path, "" when it cannot be read.
inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The folder for temporary files: $TMPDIR when set, else /tmp.
inline std::string TemporaryFolder() {
  const char* folder = getenv("TMPDIR");
  return folder != nullptr && folder[0] != '\0' ? folder : "/tmp";
}

class TempFolderTest : public ::testing::Test {
 protected:
  // tag names the folder, vardomex-TAG-XXXXXX, so that one left behind
  // tells which tests made it.
  explicit TempFolderTest(std::string tag) : Tag(std::move(tag)) {}

  void SetUp() override {
    std::string pattern = TemporaryFolder() + "/vardomex-" + Tag + "-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Folder = pattern + "/";
  }
  void TearDown() override {
    if (Folder.empty()) return;
    namespace fs = std::filesystem;
    // A test may have taken the folder's own rights away.
    std::error_code ignored;
    fs::permissions(Folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(Folder);
  }

  // Files in the folder, by name.
  void WriteFile(const std::string& name, const std::string& bytes) const { WriteWholeFile(Folder + name, bytes); }
  std::string ReadFile(const std::string& name) const { return ReadWholeFile(Folder + name); }
  bool FileExists(const std::string& name) const { return std::filesystem::exists(Folder + name); }

  std::string Folder;  // with its final slash; "" until made

 private:
  std::string Tag;
};
