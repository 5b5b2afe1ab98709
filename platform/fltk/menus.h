// SPDX-License-Identifier: MIT
#pragma once
// A dialog's menu bar and its popups, drawn and driven here rather than by
// FLTK's menus, so that they behave as the original platform's do: in an
// open popup Up and Down go round, Home and End go to the first and last
// item, a mnemonic letter takes its item, Left and Right open the
// neighbouring popup, and one item stays highlighted all the time. Checked
// items and the others keep their text in one column.
#include <FL/Fl_Widget.H>

#include <string>
#include <vector>

struct MenuEntry {
  std::string Text;  // '&' marks the mnemonic; "&&" stands for '&'
  int Id = 0;
  bool Checked = false;
  bool LineAfter = false;  // a separator follows the item
};

struct MenuPopupEntry {
  std::string Title;
  std::vector<MenuEntry> Items;
};

// The item an arrow, Home or End key takes an open popup of count items to
// from item from (-1: none highlighted); -1 for other keys.
int MenuItemForKey(int key, int from, int count);
// The mnemonic of a text as a lower-case letter: the character after a
// single '&', 0 when there is none.
char MenuMnemonic(const std::string& text);
// The items a typed letter picks: those whose mnemonic it is, else those
// without a mnemonic that start with it.
std::vector<int> MenuItemsForLetter(const std::vector<MenuEntry>& items, char letter);

// The lengths of the menu bar and its popups, given at 96 dpi.
struct MenuMetrics {
  int Line = 1;        // the popup's border, the separator, the mnemonic's underline
  int Underline = 1;   // the underline below the baseline
  int Inset = 1;       // the items inside the border
  int Frame = 2;       // the popup's height beyond its items and border
  int ItemPad = 4;     // an item's height beyond its font
  int Gap = 7;         // the room a separator takes
  int CheckPad = 4;    // the check mark's column beyond the font's height
  int Room = 24;       // the popup's width beyond the check column and widest text
  int CheckLine = 2;   // the check mark's stroke
  int TitlesStart = 2; // the first title's place in the bar
  int TitlePad = 14;   // a title's width beyond its text
  int TitleText = 7;   // the text inside the title
};

class MenuBarWidget : public Fl_Widget {
 public:
  // Chosen is called with the command id of a chosen item, once the popup
  // has closed.
  MenuBarWidget(int x, int y, int w, int h, int fontSize, void (*chosen)(int id, void* data), void* data);
  void SetMenus(std::vector<MenuPopupEntry> menus);

  int handle(int event) override;
  void draw() override;

  // Screen geometry the popups use.
  int TitleAt(int screenX, int screenY) const;
  int TitleForLetter(char letter) const;
  int TitleCount() const { return static_cast<int>(Menus.size()); }
  const MenuPopupEntry& Menu(int title) const { return Menus[title]; }
  int FontSize() const { return Size; }
  const MenuMetrics& Metrics() const { return M; }

 private:
  // Runs the popups from title on until one is chosen or the menus are left.
  void Run(int title, bool byKeyboard);
  int TitleLeft(int title) const;  // relative to the widget
  int TitleWidth(int title) const;

  std::vector<MenuPopupEntry> Menus;
  int Size;
  MenuMetrics M;
  int Open = -1;
  void (*Chosen)(int, void*);
  void* Data;
};
