#pragma once
// A fresh folder under /tmp for one test, removed afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>

class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vardomex-platform-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Folder = std::string(pattern) + "/";
  }
  void TearDown() override { std::system(("rm -rf '" + Folder + "'").c_str()); }
  std::string Folder;  // with its final slash
};
