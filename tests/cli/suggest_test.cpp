// SPDX-License-Identifier: MIT
// Suggestions for an unknown name where the order of the close names, the
// length of a name or a change of aliases decides what is shown: the list
// of names is made once and searched by key, start and length, so each
// row is one way the search could drop or reorder a name.
#include <string>

#include <gtest/gtest.h>

#include "cli/names.h"

namespace {

// Widgets in an order unlike that of their lengths: the first three of
// one edit from "Widget", in catalogue order, are Wxdget, Widgt and
// Wodget, though Widgt and Wdget are the shorter.
const char Catalogue[] =
    "CGadgets\\\r\n"
    " Wxdget\\ 1 1\r\n Widgt\\ 2 2\r\n Wodget\\ 3 3\r\n Widgex\\ 4 4\r\n Wdget\\ 5 5\r\n"
    " Gidgetxx\\ 6 6\r\n Sprocket\\ 7 7\r\n Metra\\ 8 10\r\n"
    "CLength\\\r\n Metre\\ 1 8\r\n Kilometre\\ 0.001 9\r\n"
    "Z\r\n";

// An alias longer than 64 bytes is compared by the table of edits, the
// shorter ones by the bit vectors.
const char LongAlias[] = "kilometre as the surveyors of the old county boundary commission wrote it";

class Suggestions : public testing::Test {
 protected:
  void SetUp() override {
    CatalogueFault fault{};
    ScanCatalogue(Catalogue, sizeof Catalogue - 1, catalogue, fault);
    ASSERT_EQ(fault.Status, 0);
    BuildNameIndex(catalogue, "", index, true);
    index.AliasesRead = true;
    Use("gizmo\tGadgets\tSprocket\n" + std::string(LongAlias) + "\tLength\tKilometre\n");
  }
  void TearDown() override { FreeCatalogue(catalogue); }
  void Use(const std::string& aliases) {
    text = aliases;
    AddAliases(index, text.data(), text.size());
  }
  std::string MessageFor(const char* from, const char* to) {
    UnitPair pair{};
    std::string message;
    EXPECT_FALSE(FindUnitPair(index, -1, from, to, pair, message)) << from;
    return message;
  }
  UnitCatalogue catalogue{};
  NameIndex index;
  std::string text;
};

TEST_F(Suggestions, CloseNamesInTheirRankAndPlace) {
  struct Row {
    const char *From, *To, *Message;
  } rows[] = {
      // Five names one edit away: the first three in the catalogue, though
      // the shorter are met first and three are known before the others.
      {"Widget", "Sprocket", "unknown unit 'Widget' (did you mean 'Wxdget', 'Widgt', 'Wodget'?)"},
      {"Widget", "Kilometre", "unknown unit 'Widget' (did you mean 'Wxdget', 'Widgt', 'Wodget'?)"},  // none of Length
      // A slip, then a longer name it starts, before edits.
      {"WODGETS", "Sprocket", "unknown unit 'WODGETS' (did you mean 'Wodget', 'Wxdget', 'Wdget'?)"},
      {"Gidget", "Sprocket", "unknown unit 'Gidget' (did you mean 'Gidgetxx', 'Wxdget', 'Widgt'?)"},
      // Of the other unit's quantity only, when any is close.
      {"Metrx", "Sprocket", "unknown unit 'Metrx' (did you mean 'Metra'?)"},
      {"Metrx", "Kilometre", "unknown unit 'Metrx' (did you mean 'Metre'?)"},
      {"Metrx", "Metrx", "unknown unit 'Metrx' (did you mean 'Metra', 'Metre'?)"},
      {"gizmos", "Metre", "unknown unit 'gizmos' (did you mean 'gizmo'?)"},
  };
  for (const Row& row : rows) EXPECT_EQ(MessageFor(row.From, row.To), row.Message) << row.From;
}

TEST_F(Suggestions, AliasLongerThanSixtyFourBytes) {
  std::string typed = LongAlias;
  typed.erase(10, 1);  // a letter dropped
  typed[40] = 'X';     // and one changed
  EXPECT_EQ(MessageFor(typed.c_str(), "Metre"),
            "unknown unit '" + typed + "' (did you mean '" + std::string(LongAlias) + "'?)");
}

TEST_F(Suggestions, NewAliasesAreSuggestedOnceTaken) {
  EXPECT_EQ(MessageFor("gizmos", "Sprocket"), "unknown unit 'gizmos' (did you mean 'gizmo'?)");
  Use("doohickey\tGadgets\tSprocket\nklick\tLength\tKilometre\n");  // as many as before
  EXPECT_EQ(MessageFor("gizmos", "Sprocket"), "unknown unit 'gizmos'");
  EXPECT_EQ(MessageFor("doohickeys", "Sprocket"), "unknown unit 'doohickeys' (did you mean 'doohickey'?)");
}

}  // namespace
