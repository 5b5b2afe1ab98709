// SPDX-License-Identifier: MIT
// The resources as data: every id the code names exists where it belongs,
// and every template is well formed.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/platform.h"
#include "resources/ids.h"
#include "resources/templates.h"

namespace {

// The lookups read the table the program installs.
class Resources : public ::testing::Test {
 protected:
  // Runs before each test, because the Find functions take nothing but a name and so depend on the
  // table installed beforehand.
  void SetUp() override { InstallResources(ProgramResources()); }
};

// Merges the controls of all dialogs into one set, so an id used in two dialogs counts once and
// the result does not tell which dialog holds it.
std::set<int> ControlIds() {
  std::set<int> ids;
  const ResourceTable& table = ProgramResources();
  for (int d = 0; d < table.DialogCount; ++d)
    for (int i = 0; i < table.Dialogs[d]->ControlCount; ++i) ids.insert(table.Dialogs[d]->Controls[i].Id);
  return ids;
}

// Needs the table installed first, since it finds the menu by name. Headings and separators are
// left out because they are not commands.
std::set<int> MenuIds() {
  std::set<int> ids;
  const MenuTemplate* menu = FindMenuTemplate("PROGRAMMENU");
  for (int i = 0; i < menu->ItemCount; ++i)
    if (!(menu->Items[i].Flags & (MF_POPUP | MF_SEPARATOR))) ids.insert(menu->Items[i].Id);
  return ids;
}

// Read from the header's text, so an id added there without a control or
// menu item is caught.
TEST_F(Resources, EveryNamedIdHasItsControlOrMenuItem) {
  std::ifstream in(VARDOMEX_SOURCE_DIR "/resources/ids.h");
  std::stringstream text;
  text << in.rdbuf();
  std::string header = text.str();
  // Matches only names of capitals and underscores with a plain decimal value and exactly this
  // spacing. A declaration written with a digit in its name or a hexadecimal value would be passed
  // over, not reported.
  std::regex line("constexpr int (ID[CM]_[A-Z_]+) = (-?[0-9]+);");
  std::set<int> controls = ControlIds(), menu = MenuIds();
  int named = 0;
  for (auto it = std::sregex_iterator(header.begin(), header.end(), line); it != std::sregex_iterator(); ++it) {
    std::string name = (*it)[1];
    int id = std::stoi((*it)[2]);
    ++named;
    const std::set<int>& where = name.rfind("IDM_", 0) == 0 ? menu : controls;
    EXPECT_TRUE(where.count(id)) << name << " = " << id;
  }
  // Keeps the test from passing on nothing: if the header could not be opened or the pattern no
  // longer matched, the loop would run zero times.
  EXPECT_GT(named, 25);
  EXPECT_EQ(menu.size(), 14u);
}

TEST_F(Resources, TemplatesAreWellFormed) {
  const ResourceTable& table = ProgramResources();
  const DialogTemplate* const* dialogs = table.Dialogs;
  int count = table.DialogCount;
  ASSERT_EQ(count, 5);
  for (int d = 0; d < count; ++d) {
    const DialogTemplate& dialog = *dialogs[d];
    EXPECT_EQ(FindDialogTemplate(dialog.Name), &dialog);
    std::set<int> seen;
    for (int i = 0; i < dialog.ControlCount; ++i) {
      const ControlTemplate& c = dialog.Controls[i];
      // IDC_STATIC is the shared id of controls that are not addressed singly, so it alone may
      // repeat within a dialog.
      if (c.Id != IDC_STATIC) {
        EXPECT_TRUE(seen.insert(c.Id).second) << dialog.Name << " repeats " << c.Id;
      }
      EXPECT_LE(c.X + c.Width, dialog.Width) << dialog.Name << " " << c.Id;
      EXPECT_LE(c.Y + c.Height, dialog.Height) << dialog.Name << " " << c.Id;
      // Only the low four bits are compared, which keeps the window style bits above them out of
      // the test. The text of such a control is the name of its icon.
      if (c.Class == ControlClass::Static && (c.Style & 0xF) == SS_ICON) {
        EXPECT_NE(FindIconTemplate(c.Text), nullptr) << dialog.Name;
      }
    }
  }
  // The styles the behaviour depends on.
  const DialogTemplate* main = FindDialogTemplate("PROGRAMDIALOG");
  // Gives 0 for an id the dialog does not have. Each check below expects a nonzero result, so a
  // missing control fails them too.
  auto style = [](const DialogTemplate* t, int id) {
    for (int i = 0; i < t->ControlCount; ++i)
      if (t->Controls[i].Id == id) return t->Controls[i].Style;
    return 0u;
  };
  // One comparison covers three styles: upper case must be set, automatic scrolling and read-only
  // must both be clear.
  EXPECT_EQ(style(main, IDC_FROM_FIELD) & (ES_UPPERCASE | ES_AUTOHSCROLL | ES_READONLY), ES_UPPERCASE);
  EXPECT_EQ(style(main, IDC_TO_FIELD) & (ES_AUTOHSCROLL | ES_READONLY), ES_AUTOHSCROLL | ES_READONLY);
  EXPECT_TRUE(style(main, IDC_FROM_LIST) & LBS_NOTIFY);
  EXPECT_TRUE(style(FindDialogTemplate("INFODIALOG"), IDC_INFO_TEXT) & ES_MULTILINE);
  EXPECT_STREQ(FindMenuTemplate(main->MenuName)->Name, "PROGRAMMENU");
  const IconTemplate* icon = FindIconTemplate("PROGRAMICON");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->Width * icon->Height, 32 * 32);
  EXPECT_EQ(table.WindowIcon, icon);  // every window shows the program's icon
  // Lookup by name is case-sensitive.
  EXPECT_EQ(FindDialogTemplate("programdialog"), nullptr);
}

}  // namespace
