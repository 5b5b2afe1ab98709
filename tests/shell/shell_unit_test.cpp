// SPDX-License-Identifier: MIT
// The shell's routines on a main window made in the test: data paths,
// what each recalculation mode re-reads and rewrites, reverse calculation.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/backend.h"
#include "resources/ids.h"
#include "resources/templates.h"
#include "shell/infowindow.h"
#include "shell/mainwindow.h"
#include "shell/recalc.h"
#include "shell/settings.h"

namespace {

// Calls the shell's routines directly, without scripts. The path tests need only strings; the
// others use a fixture that fills the global App from the test catalogue and creates the real main
// window, after which a test sets lists or fields, calls a routine and reads the controls back.
// App is shared by all window tests, so the fixture resets it after each one.
struct PathCase {
  const char* Module;
  const char* Catalogue;
  const char* InfoText;
  const char* Settings;
};

// The settings and catalogue names replace the extension, or are appended when there is none. The
// info name replaces the last four characters of the bare name: "vardomex" becomes "vardINFO" and
// "tools.v2" becomes "toolINFO". "conv" has exactly four, so only "INFO" is left. A dot in a
// folder does not count as an extension, as /x.y/prog shows.
TEST(BuildDataPaths, NamesFollowTheProgramAndNeverCutIntoTheFolder) {
  const PathCase cases[] = {
      {"/opt/vardomex/vardomex.exe", "/opt/vardomex/vardomex.DAT", "/opt/vardomex/vardINFO.DAT",
       "/opt/vardomex/vardomex.INI"},
      // A name shorter than four characters is dropped whole.
      {"/dir/cv.exe", "/dir/cv.DAT", "/dir/INFO.DAT", "/dir/cv.INI"},
      {"/tools/conv.exe", "/tools/conv.DAT", "/tools/INFO.DAT", "/tools/conv.INI"},
      // Only the file name's last dot counts.
      {"/a.b/c.d/vardomex.exe", "/a.b/c.d/vardomex.DAT", "/a.b/c.d/vardINFO.DAT", "/a.b/c.d/vardomex.INI"},
      {"/dir/tools.v2.exe", "/dir/tools.v2.DAT", "/dir/toolINFO.DAT", "/dir/tools.v2.INI"},
      {"/x.y/prog", "/x.y/prog.DAT", "/x.y/INFO.DAT", "/x.y/prog.INI"},
  };
  for (const PathCase& c : cases) {
    char catalogue[TextBufferSize], infoText[TextBufferSize], settings[TextBufferSize];
    BuildDataPaths(c.Module, catalogue, infoText, settings);
    EXPECT_STREQ(catalogue, c.Catalogue) << c.Module;
    EXPECT_STREQ(infoText, c.InfoText) << c.Module;
    EXPECT_STREQ(settings, c.Settings) << c.Module;
  }
}

// Paths are as long as the system allows: a folder far past 255 characters
// keeps whole names; only a path past PATH_MAX is cut to the buffer.
TEST(BuildDataPaths, LongPathsKeepTheirNames) {
  std::string folder = "/" + std::string(300, 'd') + "/" + std::string(200, 'e');
  char catalogue[PathBufferSize], infoText[PathBufferSize], settings[PathBufferSize];
  BuildDataPaths((folder + "/vardomex.exe").c_str(), catalogue, infoText, settings);
  EXPECT_EQ(catalogue, folder + "/vardomex.DAT");
  EXPECT_EQ(infoText, folder + "/vardINFO.DAT");
  EXPECT_EQ(settings, folder + "/vardomex.INI");
  // The folder alone overfills the buffer, so none of the file name fits. The results must be cut
  // to one character less than the buffer, leaving room for the closing zero.
  std::string tooLong = "/" + std::string(PathBufferSize, 'd') + "/vardomex.exe";
  BuildDataPaths(tooLong.c_str(), catalogue, infoText, settings);
  EXPECT_EQ(std::strlen(catalogue), static_cast<size_t>(PathBufferSize - 1));
  EXPECT_EQ(std::strlen(infoText), static_cast<size_t>(PathBufferSize - 1));
}

std::string FixturePath(const char* name) { return std::string(VARDOMEX_SOURCE_DIR) + "/tests/shell/fixture/" + name; }

// Cuts a text at 1023 characters, well above the longest one used here.
std::string ControlText(HWND dialog, int id) {
  char text[1024];
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

// The main window and the Info window on the fixture's catalogue, with the
// first category shown and "1" in the From field.
class MainWindowTest : public ::testing::Test {
 protected:
  // Backend, resources, catalogue and settings have to be in place before CreateDialog, because
  // the main window reads them while it is being made: it opens the Info window itself when
  // DisplayInfoWindow is set, which the last assertion relies on.
  void SetUp() override {
    InstallBackend(CreateHeadlessBackend());
    InstallResources(ProgramResources());
    std::ifstream in(FixturePath("vardomex.dat"), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    CatalogueFault fault{};
    ScanCatalogue(bytes.str().data(), bytes.str().size(), App.Catalogue, fault);
    ASSERT_EQ(fault.Status, 0);
    App.Settings.DecimalDigits = 9;
    App.Settings.DisplayInfoWindow = true;
    std::snprintf(App.Settings.InfoTextPath, TextBufferSize, "%s", FixturePath("vardinfo.dat").c_str());
    Main = CreateDialog("PROGRAMDIALOG", nullptr, MainDialogProc);
    ASSERT_NE(Main, nullptr);
    ASSERT_TRUE(IsWindow(App.InfoWindow));
    // Setting the text also notifies the main window, so App.InputText already holds "1" when a
    // test begins.
    SetDlgItemText(Main, IDC_FROM_FIELD, "1");
  }
  // The order matters: destroying the window runs close steps that still store into App, and the
  // catalogue must be freed before App is overwritten, or its memory could no longer be reached.
  void TearDown() override {
    DestroyWindow(Main);
    FreeCatalogue(App.Catalogue);
    App = AppState{};
  }
  HWND Main = nullptr;
};

// Lists moved without notification, then one recalculation: what it shows
// tells which references it re-read and which fields it rewrote.
struct ModeCase {
  RecalcMode Mode;
  const char* To;
  const char* Formula;  // "F": left as it was
  const char* Info;     // "I": left as it was
  int FromSelection;    // after the call (0: lists refilled)
};

// From moves from Metre to Inch and To from Metre to Centimetre, and the input is 1. Reading both
// lists gives 2.54, reading only From gives 0.0254 (Inch to Metre), only To gives 100 (Metre to
// Centimetre), and neither leaves 1. The result thus shows which selections a mode took up.
TEST_F(MainWindowTest, EachModeRereadsAndRewritesWhatItsRowSays) {
  const ModeCase cases[] = {
      {RecalcMode::FormatChanged, "1", "F", "I", 2},
      {RecalcMode::Full, "2.54", "Inch * 2.54 = Centimetre", "", 2},
      {RecalcMode::InputChanged, "1", "F", "I", 2},
      {RecalcMode::CategoryChanged, "1", "Metre * 1 = Metre", "Metre line one line two ", 0},
      {RecalcMode::FromUnitChanged, "0.0254", "Inch * 0.0254 = Metre", "", 2},
      {RecalcMode::ToUnitChanged, "100", "Metre * 100 = Centimetre", "I", 2},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Mode));
    // Brings each row back to Metre and Metre; otherwise the units remembered from the row before
    // would carry over.
    SendDlgItemMessage(Main, IDC_FROM_LIST, LB_SETCURSEL, 0, 0);
    SendDlgItemMessage(Main, IDC_TO_LIST, LB_SETCURSEL, 0, 0);
    Recalculate(RecalcMode::Full);
    // Setting a selection by message does not notify the window, so the lists now differ from the
    // units the shell remembers until Recalculate is called.
    SendDlgItemMessage(Main, IDC_FROM_LIST, LB_SETCURSEL, 2, 0);
    SendDlgItemMessage(Main, IDC_TO_LIST, LB_SETCURSEL, 1, 0);
    // Markers no calculation would produce: if one is still there afterwards, the mode did not
    // write that field.
    SetDlgItemText(Main, IDC_FORMULA_FIELD, "F");
    SetDlgItemText(App.InfoWindow, IDC_INFO_TEXT, "I");
    Recalculate(c.Mode);
    EXPECT_EQ(ControlText(Main, IDC_TO_FIELD), c.To);
    EXPECT_EQ(ControlText(Main, IDC_FORMULA_FIELD), c.Formula);
    EXPECT_EQ(ControlText(App.InfoWindow, IDC_INFO_TEXT), c.Info);
    EXPECT_EQ(ListSelection(Main, IDC_FROM_LIST), c.FromSelection);
  }
}

TEST_F(MainWindowTest, InputTextFollowsTheFieldOnlyOutsideTheCodeConvertedCategories) {
  EXPECT_STREQ(App.InputText, "1");
  SendDlgItemMessage(Main, IDC_CATEGORY_LIST, CB_SETCURSEL, 2, 0);
  // Called by hand because the selection set above sends no notification.
  Recalculate(RecalcMode::CategoryChanged);
  SetDlgItemText(Main, IDC_FROM_FIELD, "XIV");
  // The field holds "XIV" but the stored text is still "1". The message in the To field shows that
  // the conversion ran on the new text all the same.
  EXPECT_STREQ(App.InputText, "1");
  EXPECT_EQ(ControlText(Main, IDC_TO_FIELD), "Invalid Arabic number");
}

TEST_F(MainWindowTest, ReverseCalculationCarriesAtMost254CharactersAndSwapsTheUnits) {
  SendDlgItemMessage(Main, IDC_TO_LIST, LB_SETCURSEL, 3, 0);
  std::string longText(255, '7');
  // Written straight into the To field, so the length carried over does not depend on any
  // calculation: of 255 sevens, 254 must arrive.
  SetDlgItemText(Main, IDC_TO_FIELD, longText.c_str());
  ReverseCalculation();
  EXPECT_EQ(ControlText(Main, IDC_FROM_FIELD), std::string(254, '7'));
  EXPECT_EQ(ListSelection(Main, IDC_FROM_LIST), 3);
  EXPECT_EQ(ListSelection(Main, IDC_TO_LIST), 0);
}

// Closing the window removes the Info window but must keep DisplayInfoWindow set, so that the
// stored setting still says it was open.
TEST_F(MainWindowTest, CloseStepsRunTwiceStoreTheSameValues) {
  MoveWindow(Main, 15, 25, 361, 293, true);
  SendDlgItemMessage(Main, IDC_FROM_LIST, LB_SETCURSEL, 3, 0);
  SendMessage(Main, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(App.InfoWindow));
  EXPECT_TRUE(App.Settings.DisplayInfoWindow);
  // The first round checks what WM_CLOSE stored, the second what the WM_DESTROY sent at the end of
  // the first one stored. Running the steps again must not replace the values with those of a
  // window already closed.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    EXPECT_EQ(App.Settings.XPos, 15);
    EXPECT_EQ(App.Settings.YPos, 25);
    EXPECT_EQ(App.Settings.CategoryCursel, 0);
    EXPECT_EQ(App.Settings.FromCursel, 3);
    EXPECT_EQ(App.Settings.ToCursel, 0);
    SendMessage(Main, WM_DESTROY, 0, 0);
  }
}

}  // namespace
