// SPDX-License-Identifier: MIT
// The table dialog through a test backend that plays the user's actions and
// records the message boxes, the chooser, the cursor and help.
#include "shell/tabledialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/backend.h"
#include "resources/ids.h"
#include "resources/templates.h"
#include "tests/common/scriptedbackend.h"
#include "tests/table/tablefixture.h"

namespace {

// Log is one list for all kinds of event, so a test that compares it whole also checks their order
// and that nothing else was recorded.
class TableBackend : public ScriptedBackend {
 public:
  std::vector<std::string> Log;
  std::string WatchedFile;  // its size is logged with each cursor change
  OPENFILENAME Chooser{};
  std::string ChooserFilter, ChooserFile;

  const char* Name() const override { return "table test"; }
  void WindowShown(HWND w) override {
    if (w->Kind == WindowKind::MessageBox) {
      Log.push_back("box " + w->Caption + ": " + w->Text + " flags " + std::to_string(w->Flags));
    } else if (w->Kind == WindowKind::Chooser) {
      // Copies the structure but not the texts it points to. The file name and the filter are
      // therefore saved as strings now, the name as it stands before the user chooses. A later
      // chooser overwrites all three.
      Chooser = *w->Request;
      ChooserFile = Chooser.lpstrFile;
      const char* f = Chooser.lpstrFilter;
      ChooserFilter.clear();
      // Each text ends in a null and an empty text ends the list, so a pair is logged as "HTML
      // Files (*.HTM)|*.HTM|".
      while (f != nullptr && *f != '\0') {  // pairs of texts up to the empty one
        ChooserFilter += std::string(f) + "|";
        f += std::strlen(f) + 1;
      }
      Log.push_back("chooser " + w->Text);
    }
  }
  void WindowClosed(HWND w) override {
    // Message boxes and choosers close without an entry; their opening is already in the log.
    if (w->Kind == WindowKind::Dialog) Log.push_back(std::string("closed ") + w->Template->Name);
  }
  void CursorChanged(uint16_t id) override {
    struct stat st {};
    // -1 stands for a file that cannot be found, which keeps it apart from an empty one of size 0.
    long size = stat(WatchedFile.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
    Log.push_back((id == IDC_WAIT ? "wait cursor, file size " : "arrow cursor, file size ") + std::to_string(size));
  }
  void HelpRequested(const char* file, const char*, uint32_t topic) override {
    Log.push_back(std::string("help ") + file + " " + std::to_string(topic));
  }
};

// Looked up anew at each call, because the actions are queued before the dialog exists.
HWND Dialog() { return FindDialog("TABLEDIALOG"); }
std::string Field(int id) {
  char buffer[300];
  GetDlgItemText(Dialog(), id, buffer, sizeof buffer);
  return buffer;
}

class TableDialog : public TableFiles {
 protected:
  void SetUp() override {
    TableFiles::SetUp();
    auto backend = std::make_unique<TableBackend>();
    // The pointer is taken before the move, after which the local backend no longer holds the
    // object. The tests use it to queue actions and read the log.
    User = backend.get();
    User->WatchedFile = Path;
    InstallBackend(std::move(backend));
    InstallResources(ProgramResources());
  }
  void Type(int id, const std::string& text) {
    // id and text are captured by value, since the caller's arguments are gone by the time the
    // action is played. Clearing first lets a second Type on the same field replace the earlier
    // text.
    User->Actions.push_back([id, text] {
      UserClear(GetDlgItem(Dialog(), id));
      ASSERT_TRUE(UserType(GetDlgItem(Dialog(), id), text.c_str()));
    });
  }
  void Click(int id) {
    User->Actions.push_back([id] { ASSERT_TRUE(UserClick(GetDlgItem(Dialog(), id))); });
  }
  void Answer() {
    // ActiveWindow is asked when the action plays, so it finds the box that the click before it
    // opened.
    User->Actions.push_back([] { ASSERT_TRUE(UserAnswer(ActiveWindow())); });
  }
  // Queues a check between the user's actions, so it sees the dialog as it is at that point.
  // Locals that a check captures by reference must live until Run returns.
  void Then(std::function<void()> check) { User->Actions.push_back(check); }
  // Everything has to be queued before this call, which plays the actions while the dialog runs.
  // Actions left over mean that the dialog closed sooner than the test expected.
  void Run() {
    RunTableDialog(nullptr, Data.Request(0, 0, 1, FormatAutomaticForTests, 0));
    EXPECT_TRUE(User->Actions.empty()) << User->Actions.size() << " actions not played";
  }
  static constexpr int16_t FormatAutomaticForTests = 0;
  TableBackend* User = nullptr;
  TableCatalogue Data;
};

TEST_F(TableDialog, StartWritesTheTableUnderTheWaitCursorAndCloses) {
  Type(IDC_TABLE_START, "1");
  Type(IDC_TABLE_END, "3");
  Type(IDC_TABLE_STEP, "1");
  Type(IDC_TABLE_FILE, Path);
  Click(IDOK);
  Run();
  // Read after the dialog has closed, so this is the final size. Finding the same size in the
  // arrow cursor entry shows that the file was complete before the wait cursor went away.
  std::string file = ReadWholeFile(Path);
  // The file is made only by the writer, under the wait cursor.
  EXPECT_EQ(User->Log, (std::vector<std::string>{"wait cursor, file size -1",
                                                 "arrow cursor, file size " + std::to_string(file.size()),
                                                 "closed TABLEDIALOG"}));
  EXPECT_NE(file.find("<TR><TD>1</TD><TD>100</TD></TR>\r\n<TR><TD>2</TD><TD>200</TD></TR>\r\n"
                      "<TR><TD>3</TD><TD>300</TD></TR>\r\n</TABLE>"),
            std::string::npos)
      << file;
}

// Each refusal shows its box and leaves the dialog open with the fields as
// typed; the file is checked first, then the values in field order.
TEST_F(TableDialog, RefusalsInOrderKeepTheDialogOpen) {
  const std::string missing = Dir + "/missing/t.htm";
  Type(IDC_TABLE_START, "x");
  Type(IDC_TABLE_END, "y");
  Type(IDC_TABLE_STEP, "0");
  Type(IDC_TABLE_FILE, missing);
  Click(IDOK);
  Answer();
  Then([&] {
    EXPECT_EQ(Field(IDC_TABLE_START), "x");
    EXPECT_EQ(Field(IDC_TABLE_FILE), missing);
  });
  // From here each round corrects just the field that was refused last, and the next OK gets one
  // check further: start "x", end "y", step "0", and at last 0 to 1000 by 1, which would be 1001
  // rows.
  Type(IDC_TABLE_FILE, Path);
  Click(IDOK);
  Answer();
  Type(IDC_TABLE_START, "0");
  Click(IDOK);
  Answer();
  Type(IDC_TABLE_END, "1000");
  Click(IDOK);
  Answer();
  Type(IDC_TABLE_STEP, "1");
  Click(IDOK);
  Answer();
  // Played while the dialog is still open, after four refusals with a valid path: none of them may
  // have put anything in the file.
  Then([&] { EXPECT_EQ(ReadWholeFile(Path), ""); });
  Click(IDCANCEL);
  Run();
  // The number must match exactly, so a box with any further flag set would fail.
  const std::string flags = " flags " + std::to_string(MB_ICONHAND);
  EXPECT_EQ(User->Log, (std::vector<std::string>{
                           "box File not valid: File path is invalid." + flags,
                           "box Error!: Invalid starting value." + flags,
                           "box Error!: Invalid ending value." + flags,
                           "box Error!: Step is out of range" + flags,
                           "box Error!: More than 256 rows will result" + flags,
                           "closed TABLEDIALOG",
                       }));
}

TEST_F(TableDialog, BrowsePutsTheChosenPathInTheFileField) {
  Click(IDC_TABLE_BROWSE);
  // The name is chosen without an extension and arrives in the field as out.HTM.
  User->Actions.push_back([&] { ASSERT_TRUE(UserChoose(ActiveWindow(), (Dir + "/out").c_str())); });
  Then([&] { EXPECT_EQ(Field(IDC_TABLE_FILE), Dir + "/out.HTM"); });
  Click(IDC_TABLE_BROWSE);
  // A null path plays a cancelled chooser, which must leave the earlier choice in the field.
  User->Actions.push_back([] { ASSERT_TRUE(UserChoose(ActiveWindow(), nullptr)); });
  Then([&] { EXPECT_EQ(Field(IDC_TABLE_FILE), Dir + "/out.HTM"); });
  User->Actions.push_back([] { ASSERT_TRUE(UserClose(Dialog())); });
  Run();
  // This is the request of the second opening, as each one replaces the last.
  const OPENFILENAME& c = User->Chooser;
  EXPECT_STREQ(c.lpstrTitle, "Save Table As ...");
  EXPECT_EQ(User->ChooserFilter, "HTML Files (*.HTM)|*.HTM|All Files (*.*)|*.*|");
  EXPECT_EQ(c.nFilterIndex, 1u);
  EXPECT_STREQ(c.lpstrDefExt, "HTM");
  EXPECT_EQ(c.Flags, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY);
  EXPECT_EQ(c.nMaxFile, 120u);
  EXPECT_EQ(c.lpstrInitialDir, nullptr);
  EXPECT_EQ(User->ChooserFile, "");  // the second opening starts empty again
  EXPECT_EQ(User->Log, (std::vector<std::string>{"chooser Save Table As ...", "chooser Save Table As ...",
                                                 "closed TABLEDIALOG"}));
}

// No help file lies beside the test program: the help engine says so.
TEST_F(TableDialog, HelpTwiceThenEscape) {
  Click(IDC_HELP_BUTTON);
  Answer();
  Click(IDC_HELP_BUTTON);
  Answer();
  User->Actions.push_back([] { ASSERT_TRUE(UserKey(Dialog(), UserKeyCode::Escape)); });
  Run();
  // Two help requests, the two boxes answered and the closing make five. It is an ASSERT because
  // the indexes below need the entries; the box texts at 1 and 3 are not compared.
  ASSERT_EQ(User->Log.size(), 5u);
  EXPECT_EQ(User->Log[0], "help vardomex.hlp 4");
  EXPECT_EQ(User->Log[2], "help vardomex.hlp 4");
  EXPECT_EQ(User->Log[4], "closed TABLEDIALOG");
}

// The dialog starts empty each time, whatever the last opening left.
TEST_F(TableDialog, FieldsStartEmpty) {
  Type(IDC_TABLE_START, "5");
  Click(IDCANCEL);
  Run();
  // Queued only after the first Run has returned, so it plays in the second dialog, where the "5"
  // typed before the cancel must not show up again.
  Then([] {
    for (int id : {IDC_TABLE_START, IDC_TABLE_END, IDC_TABLE_STEP, IDC_TABLE_FILE}) EXPECT_EQ(Field(id), "") << id;
  });
  Click(IDCANCEL);
  Run();
}

}  // namespace
