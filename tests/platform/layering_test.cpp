// SPDX-License-Identifier: MIT
// The platform stands under the program: no file of it includes one of the
// folders above it or, outside the FLTK backend, the backend; only the FLTK
// backend includes FLTK or X11 headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool IsSource(const fs::path& path) {
  std::string ext = path.extension().string();
  return ext == ".cpp" || ext == ".h" || ext == ".c";
}

// The include lines of every source under folder (relative to the tree)
// that start with one of the prefixes, as "file: line".
std::vector<std::string> IncludesOf(const std::string& folder, const std::vector<std::string>& prefixes,
                                    const std::string& except = "") {
  std::vector<std::string> found;
  fs::path root(VARDOMEX_SOURCE_DIR);
  for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
    if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
    std::string relative = fs::relative(entry.path(), root).string();
    if (!except.empty() && relative.rfind(except, 0) == 0) continue;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("#include", 0) != 0) continue;
      for (const std::string& prefix : prefixes)
        if (line.find(prefix) != std::string::npos) found.push_back(relative + ": " + line);
    }
  }
  return found;
}

TEST(Layering, PlatformIncludesNothingAboveIt) {
  EXPECT_EQ(IncludesOf("platform", {"\"shell/", "\"resources/", "\"catalogue/", "\"cli/", "\"table/", "\"numbers/",
                                    "\"special/"}),
            std::vector<std::string>{});
  // The shared layer and the headless backend know no window backend: the
  // program installs one.
  EXPECT_EQ(IncludesOf("platform", {"\"platform/fltk/"}, "platform/fltk/"), std::vector<std::string>{});
}

TEST(Layering, OnlyTheWindowBackendIncludesFltkAndX11) {
  for (const char* folder : {"platform", "shell", "resources", "table", "catalogue", "cli", "numbers", "special"})
    EXPECT_EQ(IncludesOf(folder, {"<FL/", "<X11/"}, "platform/fltk/"), std::vector<std::string>{}) << folder;
}

}  // namespace
