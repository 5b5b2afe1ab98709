// SPDX-License-Identifier: MIT
// The pure parts of the prompt: completing unit names, splitting a request
// line, the history file's place.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/prompt.h"

namespace {

TEST(Prompt, CompletesNamesWithBlanksFromTheWordsTyped) {
  const std::vector<std::string> names = {"Nautical mile", "Mile", "Mile (US survey)", "Metre",
                                          "km", "nautical miles"};
  struct Row {
    const char* Line;  // text before the cursor
    std::vector<std::string> Want;
  } rows[] = {
      {"12 mi", {"Mile", "Mile (US survey)"}},
      {"12 nautical m", {"miles"}},   // the run of words "nautical m", as typed
      {"12 NAUTICAL M", {"mile", "miles"}},  // in any case when none is as typed
      {"12 Mile (", {"(US survey)"}},
      {"5 K", {"km"}},
      {"5 x", {}},
  };
  for (const Row& row : rows) {
    std::string line = row.Line;
    size_t wordStart = line.find_last_of(' ') + 1;
    EXPECT_EQ(CompleteAt(names, line, wordStart), row.Want) << row.Line;
  }
}

TEST(Prompt, SplitsARequestLineAtTheLastTo) {
  std::string value, to;
  ASSERT_TRUE(SplitRequestLine("12 ft to m", value, to));
  EXPECT_EQ(value, "12 ft");
  EXPECT_EQ(to, "m");
  ASSERT_TRUE(SplitRequestLine("1 Ton to  Tonne (metric ton) ", value, to));
  EXPECT_EQ(value, "1 Ton");
  EXPECT_EQ(to, "Tonne (metric ton)");
  EXPECT_FALSE(SplitRequestLine("12 ft", value, to));
  EXPECT_FALSE(SplitRequestLine("12 ft to ", value, to));
}

TEST(Prompt, HistoryUnderTheStateFolder) {
  setenv("XDG_STATE_HOME", "/s", 1);
  setenv("HOME", "/h", 1);
  EXPECT_EQ(HistoryPath(), "/s/vardomex/history");
  setenv("XDG_STATE_HOME", "relative", 1);  // not absolute: ignored
  EXPECT_EQ(HistoryPath(), "/h/.local/state/vardomex/history");
}

}  // namespace
