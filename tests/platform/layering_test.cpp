// SPDX-License-Identifier: MIT
// Which folder may include which, written down once: every source file of
// the program's folders is matched to the most specific folder of the table
// below, and each of its includes must name a folder that folder may use.
// Only the window backends include their toolkit's headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct FolderRule {
  const char* folder;                  // a folder of the tree, with its slash
  std::vector<const char*> mayUse;     // folders it may include, besides itself
  std::vector<const char*> toolkit;    // system header prefixes only it may include
};

// The layering, from the bottom up. A folder's own subfolders are folders
// of their own: the shared platform may not include its backends.
const std::vector<FolderRule> kFolders = {
    {"files/", {}, {}},
    {"numbers/", {}, {}},
    {"special/", {"numbers/"}, {}},
    {"catalogue/", {"numbers/", "special/"}, {}},
    {"data/", {"numbers/", "special/", "catalogue/"}, {}},
    {"platform/", {"files/"}, {}},
    {"platform/headless/", {"platform/"}, {}},
    {"platform/fltk/", {"platform/"}, {"<FL/", "<X11/"}},
    {"platform/qt/", {"platform/"}, {"<Q", "<qt", "<xcb/"}},
    {"resources/", {"platform/"}, {}},
    {"table/", {"files/", "numbers/", "special/", "catalogue/"}, {}},
    {"shell/",
     {"files/", "numbers/", "special/", "catalogue/", "data/", "platform/", "platform/headless/", "platform/fltk/",
      "platform/qt/", "resources/", "table/"},
     {}},
    {"cli/", {"files/", "numbers/", "special/", "catalogue/", "data/", "platform/", "table/"}, {}},
};

// Every toolkit prefix of the table, for the files that may use none.
std::vector<std::string> AllToolkits() {
  std::vector<std::string> all;
  for (const FolderRule& rule : kFolders)
    for (const char* prefix : rule.toolkit) all.push_back(prefix);
  return all;
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// The rule of the most specific folder holding path (relative to the tree),
// or nullptr.
const FolderRule* RuleOf(const std::string& path) {
  const FolderRule* best = nullptr;
  for (const FolderRule& rule : kFolders)
    if (StartsWith(path, rule.folder) && (!best || std::string(rule.folder).size() > std::string(best->folder).size()))
      best = &rule;
  return best;
}

bool IsSource(const fs::path& path) {
  std::string ext = path.extension().string();
  return ext == ".cpp" || ext == ".h" || ext == ".c";
}

// The includes of path that break its folder's rule, as "file: line".
std::vector<std::string> BrokenIncludes(const fs::path& path, const std::string& relative, const FolderRule& rule) {
  std::vector<std::string> broken;
  std::vector<std::string> foreign = AllToolkits();
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (!StartsWith(line, "#include")) continue;
    std::string::size_type open = line.find_first_of("\"<");
    if (open == std::string::npos) continue;
    std::string target = line.substr(open + 1);
    if (line[open] == '"') {
      const FolderRule* targetRule = RuleOf(target);
      if (!targetRule) continue;  // a header of the same folder, by its bare name
      bool allowed = targetRule == &rule;
      for (const char* folder : rule.mayUse) allowed = allowed || targetRule->folder == std::string(folder);
      if (!allowed) broken.push_back(relative + ": " + line);
    } else {
      bool ownToolkit = false;
      for (const char* prefix : rule.toolkit) ownToolkit = ownToolkit || StartsWith(line.substr(open), prefix);
      for (const std::string& prefix : foreign)
        if (!ownToolkit && StartsWith(line.substr(open), prefix)) broken.push_back(relative + ": " + line);
    }
  }
  return broken;
}

TEST(Layering, EveryFolderIncludesOnlyTheFoldersBelowIt) {
  fs::path root(VARDOMEX_SOURCE_DIR);
  std::vector<std::string> broken, unlisted;
  int files = 0;
  for (const char* top : {"files", "numbers", "special", "catalogue", "data", "platform", "resources", "table", "shell", "cli"}) {
    if (!fs::exists(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
      std::string relative = fs::relative(entry.path(), root).string();
      const FolderRule* rule = RuleOf(relative);
      if (!rule) {
        unlisted.push_back(relative);
        continue;
      }
      ++files;
      for (const std::string& line : BrokenIncludes(entry.path(), relative, *rule)) broken.push_back(line);
    }
  }
  EXPECT_GT(files, 50);
  EXPECT_EQ(broken, std::vector<std::string>{});
  EXPECT_EQ(unlisted, std::vector<std::string>{}) << "a folder missing from the table";
}

// The table itself: a folder may use only folders listed before it, so the
// layering has no circle.
TEST(Layering, TheTableHasNoCircle) {
  for (size_t i = 0; i < kFolders.size(); ++i)
    for (const char* used : kFolders[i].mayUse) {
      bool earlier = false;
      for (size_t j = 0; j < i; ++j) earlier = earlier || kFolders[j].folder == std::string(used);
      EXPECT_TRUE(earlier) << kFolders[i].folder << " uses " << used;
    }
}

}  // namespace
