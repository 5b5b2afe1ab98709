// SPDX-License-Identifier: MIT
// Menu commands, the Options dialog, the Info window and the About box end
// to end through the headless backend.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/common/programfolder.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using MenuTest = ProgramFolderTest;

// Expected line for a refused value, shared by the two tests that enter bad decimals. It ends with
// the box's flags, so a change of icon or buttons fails the tests as well as a change of wording.
const char DecimalsBox[] = "messagebox \"Error\" \"Decimal digits must be between 0 and 9 inclusive.\" 0x0040";

// Typed goes into the script as it stands, blanks included, so it must not hold a line break: that
// would start a new action.
struct PlacesCase {
  const char* Typed;
  int Accepted;  // -1: refused with the message box
};

class DecimalPlacesTest : public ProgramFolderTest, public ::testing::WithParamInterface<PlacesCase> {};

// Inch is selected and 1 typed before the dialog opens. The final show then tells the outcomes
// apart: after an accepted value the closed dialog is followed by the main window, after a refused
// one it is not.
TEST_P(DecimalPlacesTest, OkAcceptsOrRefusesTheDecimalPlaces) {
  const PlacesCase& c = GetParam();
  ProgramRun run = Run(std::string("select 205 2\ntype 202 1\nmenu 146\nclear 124\ntype 124 ") + c.Typed +
                       "\nclick 1\nshow\n");
  if (c.Accepted < 0) {
    EXPECT_THAT(run.Output, HasSubstr(DecimalsBox));
    // The box is answered at the end, then the dialog is cancelled: nothing stored.
    EXPECT_THAT(run.Output, Not(HasSubstr("closed OPTIONSDIALOG\nwindow")));
    // The key must be absent, not merely unchanged: a fresh folder has no settings file, so a
    // DecimalDigits line could come only from this OK.
    EXPECT_THAT(ReadFile("vardomex.ini"), Not(HasSubstr("DecimalDigits")));
  } else {
    EXPECT_THAT(run.Output, Not(HasSubstr("messagebox")));
    // The line end belongs to the expected text, otherwise a stored 50 would pass for 5.
    EXPECT_THAT(ReadFile("vardomex.ini"), HasSubstr("DecimalDigits=" + std::to_string(c.Accepted) + "\r\n"));
  }
}

// Leading blanks, a sign, leading zeros and a dollar prefix are accepted, while a trailing blank
// or an empty field is refused. The range is checked on the value, not on the length of the text:
// "05" is stored as 5 and "-0" as 0, but "10" and "-1" fall outside 0 to 9.
INSTANTIATE_TEST_SUITE_P(Cases, DecimalPlacesTest,
                         ::testing::Values(PlacesCase{"5", 5}, PlacesCase{" 5", 5}, PlacesCase{"+5", 5},
                                           PlacesCase{"05", 5}, PlacesCase{"-0", 0}, PlacesCase{"$9", 9},
                                           PlacesCase{"5 ", -1}, PlacesCase{"", -1}, PlacesCase{"10", -1},
                                           PlacesCase{"-1", -1}, PlacesCase{"$A", -1}, PlacesCase{"2.5", -1}));

// Enter answers the message box, not the dialog, so the show after it still finds the refused 12
// in the field. The second OK then stores 3, together with the two options nobody touched.
TEST_F(MenuTest, RefusedDecimalsKeepTheDialogOpenForCorrection) {
  ProgramRun run = Run("menu 146\nclear 124\ntype 124 12\nclick 1\nkey enter\nshow\nclear 124\ntype 124 3\nclick 1\n");
  EXPECT_THAT(run.Output, HasSubstr(DecimalsBox));
  EXPECT_EQ(LastLine(run.Output, "124 "), "124 edit \"12\"");
  EXPECT_THAT(ReadFile("vardomex.ini"), HasSubstr("OutputFormat=0\r\nDecimalDigits=3\r\nDisplayInfoWindow=0\r\n"));
}

// Format 7 and 12 places are out of range and are corrected to 0 and 9 on reading. OK writes the
// corrected values back, and adds the DisplayInfoWindow key the file did not have.
TEST_F(MenuTest, OkWithUnchangedValuesStillWritesTheOptionKeys) {
  WriteFile("vardomex.ini", "[Vardomex]\r\nOutputFormat=7\r\nDecimalDigits=12\r\n");
  Run("menu 146\nclick 1\n");
  std::string written = ReadFile("vardomex.ini");
  EXPECT_THAT(written, HasSubstr("OutputFormat=0\r\n"));
  EXPECT_THAT(written, HasSubstr("DecimalDigits=9\r\n"));
  EXPECT_THAT(written, HasSubstr("DisplayInfoWindow=0\r\n"));
}

TEST_F(MenuTest, CancelEscapeAndCloseStoreNothing) {
  for (const char* leave : {"click 2\n", "key escape\n", "close\n"}) {
    // Each way of leaving starts without a settings file, so keys left by the pass before cannot
    // decide the result.
    std::filesystem::remove(Folder + "vardomex.ini");
    ProgramRun run = Run(std::string("menu 146\nclick 121\nclear 124\ntype 124 2\n") + leave + "show 204\n");
    // The dialog was changed before it was left. The field line right behind the closing line
    // shows that the main window answers again at once.
    EXPECT_THAT(run.Output, HasSubstr("closed OPTIONSDIALOG\n204 edit")) << leave;
    EXPECT_THAT(ReadFile("vardomex.ini"), Not(HasSubstr("OutputFormat"))) << leave;
  }
}

// ToCursel=2 is Inch, so 1 metre gives 39.37007874. With format 1 and three places the result
// becomes 3.937E1, while the formula keeps its full factor and the description stays as it was.
TEST_F(MenuTest, FormatChangeRewritesOnlyTheToField) {
  WriteFile("vardomex.ini", "[Vardomex]\r\nToCursel=2\r\nDisplayInfoWindow=1\r\n");
  ProgramRun run = Run("type 202 1\nshow 206\nmenu 146\nclick 121\nclick 121\nshow 121\nclear 124\ntype 124 3\n"
                       "click 1\nshow\nshow INFODIALOG\n");
  // Button 121 was clicked twice and must still be marked: a second click on a radio button does
  // not clear it.
  EXPECT_EQ(LastLine(run.Output, "121 "), "121 radio 1");
  EXPECT_EQ(LastLine(run.Output, "204 "), "204 edit \"3.937E1\"");
  // The first check pins the formula before the dialog, the next one after OK. Both are needed to
  // show that the new format left it alone.
  EXPECT_THAT(run.Output, HasSubstr("206 edit \"Metre * 39.37007874 = Inch\"\nwindow OPTIONSDIALOG"));
  EXPECT_EQ(LastLine(run.Output, "206 "), "206 edit \"Metre * 39.37007874 = Inch\"");
  EXPECT_EQ(LastLine(run.Output, "301 "), "301 edit \"Metre line one line two \"");
  EXPECT_THAT(ReadFile("vardomex.ini"), HasSubstr("OutputFormat=1\r\nDecimalDigits=3\r\n"));
}

// Number 101 serves twice: click 101 is the dialog's Help button, menu 101 the main window's
// command. The command is refused while the dialog is open, and opens topic 1 once no dialog is in
// the way.
TEST_F(MenuTest, OptionsHelpOpensTopicThreeAndKeepsTheDialog) {
  WriteFile("vardomex.hlp", "@topic 1 Contents\n<p>Topics.</p>\n");
  ProgramRun run = Run("menu 146\nclick 101\nshow 124\nmenu 101\n");
  // The field line must follow the help line directly, which shows the dialog survived its Help
  // button. Topic 3 is requested although the help file written here holds only topic 1.
  EXPECT_THAT(run.Output, HasSubstr("help vardomex.hlp 3\n124 edit \"9\"\n"));
  EXPECT_THAT(run.Output, HasSubstr("refused menu 101"));
  EXPECT_THAT(Run("menu 101\nmenu 152\n").Output, HasSubstr("help vardomex.hlp 1\nhelp vardomex.hlp 2\n"));
}

// The Options dialog is never opened here, yet all three option keys end up in the file: toggling
// the window writes the format and places in force, 0 and 9, along with its own state.
TEST_F(MenuTest, InfoToggleTwiceShowsAndHidesAndWritesTheOptionsInForce) {
  ProgramRun run = Run("select 203 3\nmenu 150\nshow INFODIALOG\nmenu 150\nshow\n");
  EXPECT_EQ(LastLine(run.Output, "301 "), "301 edit \"Foot\\\\nnew \"");
  EXPECT_THAT(run.Output, HasSubstr("closed INFODIALOG"));
  EXPECT_THAT(run.Output, Not(HasSubstr("menu 150 checked")));
  EXPECT_THAT(ReadFile("vardomex.ini"), HasSubstr("OutputFormat=0\r\nDecimalDigits=9\r\nDisplayInfoWindow=0\r\n"));
}

// The descriptions of the fixture's info file, shown as each From unit is
// selected: two lines joined, a line break, "." alone, a header after an
// empty line never found, the last of two headers winning.
TEST_F(MenuTest, InfoWindowFollowsTheFromUnitButNotTheToUnitOrTheInput) {
  ProgramRun run = Run("menu 150\nshow INFODIALOG\nselect 203 1\nshow INFODIALOG\nselect 203 2\nshow INFODIALOG\n"
                       "select 203 3\nshow INFODIALOG\nselect 205 1\ntype 202 4\nshow INFODIALOG\n");
  // All 301 lines are collected in order, because LastLine would see only the final one and miss a
  // wrong text in between.
  std::string shown;
  std::istringstream lines(run.Output);
  for (std::string line; std::getline(lines, line);)
    if (line.compare(0, 4, "301 ") == 0) shown += line + "\n";
  // The output escapes the text, and C++ escapes it again. First\\r\\nSecond is a real line break,
  // while Foot\\\\nnew is a backslash followed by the letter n. The fifth line repeats the fourth
  // because only the To unit and the input changed.
  EXPECT_EQ(shown,
            "301 edit \"Metre line one line two \"\n"
            "301 edit \"First\\r\\nSecond  \"\n"
            "301 edit \"\"\n"
            "301 edit \"Foot\\\\nnew \"\n"
            "301 edit \"Foot\\\\nnew \"\n");
}

// Three toggles open, close and reopen the window, so the copy comes from a reopened window and
// the stored state is 1.
TEST_F(MenuTest, CopyInformationCopiesTheShownDescription) {
  ProgramRun run = Run("menu 150\nmenu 150\nmenu 150\nmenu 144\nclipboard\n");
  EXPECT_THAT(run.Output, HasSubstr("clipboard \"Metre line one line two \""));
  EXPECT_THAT(ReadFile("vardomex.ini"), HasSubstr("DisplayInfoWindow=1\r\n"));
}

// 2 metres give 200. The third clipboard line repeats the formula because menu 144, with no Info
// window open, leaves the clipboard as it was.
TEST_F(MenuTest, CopyCommandsCopyTheWholeFieldAndCopyInformationNeedsTheWindow) {
  ProgramRun run = Run("select 205 1\ntype 202 2\nmenu 140\nclipboard\nmenu 143\nclipboard\nmenu 144\nclipboard\n");
  EXPECT_THAT(run.Output, HasSubstr("clipboard \"200\"\nclipboard \"Metre * 100 = Centimetre\"\n"
                                    "clipboard \"Metre * 100 = Centimetre\"\n"));
}

// Pasting 7 over 12 must give 7, not 127, and so the result 700. That result is copied, pasted
// over the input, and then menu 142 empties the input.
TEST_F(MenuTest, PasteReplacesTheWholeInputAndClearEmptiesTheResult) {
  ProgramRun run = Run("select 205 1\ntype 202 99\nmenu 143\nclear 202\ntype 202 12\npaste 202 7\nshow\n"
                       "menu 140\nmenu 141\nshow 202\nmenu 142\nshow\n");
  EXPECT_THAT(run.Output, HasSubstr("202 edit \"7\"\n"));
  EXPECT_THAT(run.Output, HasSubstr("204 edit \"700\"\n"));
  // Pasting the copied result "700" over "7".
  EXPECT_THAT(run.Output, HasSubstr("202 edit \"700\"\n"));
  EXPECT_EQ(LastLine(run.Output, "202 "), "202 edit \"\"");
  EXPECT_EQ(LastLine(run.Output, "204 "), "204 edit \"\"");
  // The formula depends on the selected units alone, so it outlives the cleared input.
  EXPECT_EQ(LastLine(run.Output, "206 "), "206 edit \"Metre * 100 = Centimetre\"");
}

TEST_F(MenuTest, ConversionTableIsRefusedForTheThreeCodeConvertedCategories) {
  for (int category : {2, 3, 4}) {
    ProgramRun run = Run("select 201 " + std::to_string(category) + "\nmenu 151\n");
    EXPECT_THAT(run.Output,
                HasSubstr("messagebox \"Error!\" \"Cannot use tables with special conversions\" 0x0010\n"))
        << category;
    EXPECT_THAT(run.Output, Not(HasSubstr("TABLEDIALOG"))) << category;
  }
  // The counterpart: categories 0 and 1 must open the table, so a program refusing every category
  // would fail here.
  for (int category : {0, 1}) {
    ProgramRun run = Run("select 201 " + std::to_string(category) + "\nmenu 151\n");
    EXPECT_THAT(run.Output, Not(HasSubstr("messagebox"))) << category;
    EXPECT_THAT(run.Output, HasSubstr("window TABLEDIALOG")) << category;
  }
}

// Each way of closing gets its own run. The show that follows proves the main window is usable
// again.
TEST_F(MenuTest, AboutBoxClosesOnOkEnterEscapeAndClose) {
  for (const char* leave : {"click 1\n", "key enter\n", "key escape\n", "close\n"}) {
    ProgramRun run = Run(std::string("menu 100\n") + leave + "show 204\n");
    EXPECT_THAT(run.Output, HasSubstr("closed ABOUTDIALOG\n204 edit")) << leave;
  }
}

TEST_F(MenuTest, CalculatorStartsWhenFoundAndReportsWhenNot) {
  std::filesystem::create_directory(Folder + "tools");
  WriteFile("tools/xcalc", "#!/bin/sh\n");
  // Without the execute permission the file would not count as a program when PATH is searched.
  std::filesystem::permissions(Folder + "tools/xcalc", std::filesystem::perms::owner_all);
  // PATH is replaced, not extended, so a calculator installed on the machine cannot affect either
  // run. The output names calc.exe although the file found is xcalc.
  ProgramRun found = Run("menu 153\n", "PATH='" + Folder + "tools'");
  EXPECT_THAT(found.Output, HasSubstr("exec calc.exe 33\n"));
  EXPECT_THAT(found.Output, Not(HasSubstr("messagebox")));
  ProgramRun missing = Run("menu 153\n", "PATH='" + Folder + "none'");
  EXPECT_THAT(missing.Output, HasSubstr("exec calc.exe 2\nmessagebox \"Error!\" "
                                        "\"Application execution error reported by Windows!\" 0x0010\n"));
}

}  // namespace
