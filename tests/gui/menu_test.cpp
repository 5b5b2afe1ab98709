// SPDX-License-Identifier: MIT
// Keys in an open popup of the menu bar: the arrows go round, Home and End
// go to the ends; mnemonics and the first letters of items without one.
#include <FL/Enumerations.H>
#include <gtest/gtest.h>

#include "platform/fltk/menus.h"

TEST(MenuKeys, ArrowsGoRoundAndHomeEndGoToTheEnds) {
  struct Row {
    int Key, From, Count, To;
  };
  const Row rows[] = {
      {FL_Down, 0, 4, 1},  {FL_Down, 3, 4, 0},  // Down on the last goes to the first
      {FL_Up, 2, 4, 1},    {FL_Up, 0, 4, 3},    // Up on the first goes to the last
      {FL_Down, -1, 4, 0}, {FL_Up, -1, 4, 3},   // nothing highlighted yet (opened by mouse)
      {FL_Home, 2, 4, 0},  {FL_End, 1, 4, 3},
      {FL_Up, 0, 1, 0},    {FL_Down, 0, 1, 0},  // a single item stays lit
      {FL_Down, -1, 0, -1},                     // an empty popup
      {FL_Left, 1, 4, -1}, {'a', 1, 4, -1},     // not a move inside the popup
  };
  for (const Row& row : rows)
    EXPECT_EQ(MenuItemForKey(row.Key, row.From, row.Count), row.To)
        << "key " << row.Key << " from " << row.From << " of " << row.Count;
}

TEST(MenuKeys, LettersPickByMnemonicElseByFirstLetter) {
  EXPECT_EQ(MenuMnemonic("Cl&ear input field"), 'e');
  EXPECT_EQ(MenuMnemonic("&Options ..."), 'o');
  EXPECT_EQ(MenuMnemonic("Display Info Window"), 0);
  EXPECT_EQ(MenuMnemonic("Salt && &Pepper"), 'p');  // "&&" is a plain '&'
  EXPECT_EQ(MenuMnemonic("Trailing &"), 0);
  const std::vector<MenuEntry> edit = {{"&Copy Result"}, {"&Paste into input field"}, {"Cl&ear input field"},
                                       {"Copy &Formula"}, {"Copy &Information"}};
  EXPECT_EQ(MenuItemsForLetter(edit, 'e'), std::vector<int>{2});
  EXPECT_EQ(MenuItemsForLetter(edit, 'C'), std::vector<int>{0});  // by mnemonic, not the first letters
  EXPECT_TRUE(MenuItemsForLetter(edit, 'x').empty());
  const std::vector<MenuEntry> tools = {{"Display Info Window"}, {"Conversion Table ..."}, {"SI Prefixes ..."},
                                        {"Calculator ..."}};
  EXPECT_EQ(MenuItemsForLetter(tools, 'c'), (std::vector<int>{1, 3}));  // several: highlighted in turn
  EXPECT_EQ(MenuItemsForLetter(tools, 'd'), std::vector<int>{0});
}
