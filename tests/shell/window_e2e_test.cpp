// SPDX-License-Identifier: MIT
// The window program end to end: start, settings, recalculation, fatal
// errors, driven by scripts through the headless backend.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/common/programfolder.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using WindowTest = ProgramFolderTest;

// Nothing is typed, so the result is empty, but the formula is already there because the selected
// units are enough for it.
TEST_F(WindowTest, FirstStartWithoutSettingsShowsFirstCategoryAndWritesOnlyPositionAndSelections) {
  ProgramRun run = Run("show\n");
  EXPECT_EQ(run.Status, 0);
  EXPECT_THAT(run.Output, HasSubstr("window PROGRAMDIALOG \"Vardomex 1.11\" 0 0 "));
  EXPECT_EQ(LastLine(run.Output, "201 "), "201 combo 0 \"Length\" 7");
  EXPECT_EQ(LastLine(run.Output, "203 "), "203 list 0 \"Metre\" 4");
  EXPECT_EQ(LastLine(run.Output, "205 "), "205 list 0 \"Metre\" 4");
  EXPECT_EQ(LastLine(run.Output, "204 "), "204 edit \"\"");
  EXPECT_EQ(LastLine(run.Output, "206 "), "206 edit \"Metre * 1 = Metre\"");
  EXPECT_THAT(run.Output, Not(HasSubstr("INFODIALOG")));
  EXPECT_THAT(run.Output, Not(HasSubstr("menu 150 checked")));
  EXPECT_THAT(run.Output, HasSubstr("closed PROGRAMDIALOG\nexit 0\n"));
  // The whole file is compared, not searched, so an option key written without need would fail the
  // test.
  EXPECT_EQ(ReadFile("vardomex.ini"),
            "[Vardomex]\r\nXPos=0\r\nYPos=0\r\nCategoryCursel=0\r\nFromCursel=0\r\nToCursel=0\r\n");
}

// The first run only leaves a settings file behind as it closes. The second starts from that file,
// so the checks cover both writing and reading.
TEST_F(WindowTest, PositionSelectionsAndInfoWindowComeBackAfterClose) {
  Run("move 40 30\nselect 203 1\nselect 205 3\nmenu 150\n");
  ProgramRun run = Run("show\n");
  EXPECT_THAT(run.Output, HasSubstr("window PROGRAMDIALOG \"Vardomex 1.11\" 40 30 "));
  EXPECT_EQ(LastLine(run.Output, "203 "), "203 list 1 \"Centimetre\" 4");
  EXPECT_EQ(LastLine(run.Output, "205 "), "205 list 3 \"Foot\" 4");
  EXPECT_EQ(LastLine(run.Output, "206 "), "206 edit \"Centimetre * 0.032808399 = Foot\"");
  EXPECT_THAT(run.Output, HasSubstr("menu 150 checked"));
  // Docked flush under the main window, as wide as it.
  std::string main = LastLine(run.Output, "window PROGRAMDIALOG");
  std::string info = LastLine(run.Output, "window INFODIALOG");
  int mx, my, mw, mh, ix, iy, iw, ih;
  // The parse is asserted because the numbers have no initial values: going on after a failed
  // match would compare garbage.
  ASSERT_EQ(sscanf(main.c_str(), "window PROGRAMDIALOG \"Vardomex 1.11\" %d %d %d %d", &mx, &my, &mw, &mh), 4);
  ASSERT_EQ(sscanf(info.c_str(), "window INFODIALOG \"\" %d %d %d %d", &ix, &iy, &iw, &ih), 4);
  EXPECT_EQ(ix, mx);
  // With the main window at y 30 and mh high, the Info window's top must be at 30 + mh, with no
  // gap or overlap.
  EXPECT_EQ(iy, my + mh);
  EXPECT_EQ(iw, mw);
}

// The script has no show action; the window lines come from the program's own reporting, and
// LastLine picks the position after the move.
TEST_F(WindowTest, MovingTheMainWindowDragsTheInfoWindowAlong) {
  ProgramRun run = Run("menu 150\nmove 100 200\n");
  std::string main = LastLine(run.Output, "window PROGRAMDIALOG");
  EXPECT_THAT(main, HasSubstr(" 100 200 "));
  int mh = 0;
  // Only the height is kept, the other three numbers are skipped. Should the line not match, mh
  // stays 0 and the last check looks for the Info window at the main window's own y.
  sscanf(main.c_str(), "window PROGRAMDIALOG \"Vardomex 1.11\" %*d %*d %*d %d", &mh);
  EXPECT_THAT(LastLine(run.Output, "window INFODIALOG"), HasSubstr(" 100 " + std::to_string(200 + mh) + " "));
}

// Saved values as the settings file may hold them after hand edits, and
// what the window then shows.
struct SavedSettingsCase {
  // Lines placed below the [Vardomex] header, each with its own line end. Keys left out test the
  // defaults.
  const char* Settings;
  const char* Category;  // show line of 201
  const char* FromList;
  const char* ToList;
};

class SavedSettingsTest : public ProgramFolderTest, public ::testing::WithParamInterface<SavedSettingsCase> {};

// The three lines are compared whole, so position, text and number of entries must all agree. A
// bad value may not stop the program either: the status stays 0.
TEST_P(SavedSettingsTest, SelectionsOutsideTheirListsFallBackToTheFirstEntry) {
  WriteFile("vardomex.ini", std::string("[Vardomex]\r\n") + GetParam().Settings);
  ProgramRun run = Run("show\n");
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(LastLine(run.Output, "201 "), GetParam().Category);
  EXPECT_EQ(LastLine(run.Output, "203 "), GetParam().FromList);
  EXPECT_EQ(LastLine(run.Output, "205 "), GetParam().ToList);
}

// Position 99 is past the 7 categories and falls back to 0. In the 4 units of Length, 4 is the
// first position too many, and -1 is no position at all, so both lists show Metre. In the third
// case 65539 keeps 3 from its low 16 bits, and the missing ToCursel counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavedSettingsTest,
    ::testing::Values(
        SavedSettingsCase{"CategoryCursel=1\r\nFromCursel=3\r\nToCursel=2\r\n", "201 combo 1 \"Temperature\" 7",
                          "203 list 3 \"Rankine\" 4", "205 list 2 \"Kelvin\" 4"},
        SavedSettingsCase{"CategoryCursel=99\r\nFromCursel=4\r\nToCursel=-1\r\n", "201 combo 0 \"Length\" 7",
                          "203 list 0 \"Metre\" 4", "205 list 0 \"Metre\" 4"},
        // Low 16 bits: 65537 is position 1.
        SavedSettingsCase{"CategoryCursel=65537\r\nFromCursel=65539\r\n", "201 combo 1 \"Temperature\" 7",
                          "203 list 3 \"Rankine\" 4", "205 list 0 \"Celsius\" 4"},
        // A category without units shows empty lists and results.
        SavedSettingsCase{"CategoryCursel=5\r\nFromCursel=2\r\n", "201 combo 5 \"Empty\" 7", "203 list -1 \"\" 0",
                          "205 list -1 \"\" 0"}));

// Typing, the exchange of units and the conversion table each need a selected unit, and here there
// is none. They must pass without a crash, so the status matters as much as the empty fields.
TEST_F(WindowTest, CategoryWithoutUnitsTakesInputAndMenuCommandsWithoutResults) {
  WriteFile("vardomex.ini", "[Vardomex]\r\nCategoryCursel=5\r\nDisplayInfoWindow=1\r\n");
  ProgramRun run = Run("type 202 12\nmenu 145\nmenu 151\nshow\nshow INFODIALOG\n");
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(LastLine(run.Output, "204 "), "204 edit \"\"");
  EXPECT_EQ(LastLine(run.Output, "206 "), "206 edit \"\"");
  EXPECT_EQ(LastLine(run.Output, "301 "), "301 edit \"\"");
  // The close stores "no selection" for the empty lists.
  EXPECT_THAT(ReadFile("vardomex.ini"), HasSubstr("FromCursel=-1\r\nToCursel=-1\r\n"));
}

// The catalogue holds no category line, so even the category box has no selection and shows -1
// with 0 entries. Selecting entry 0 of it, opening the Info window and copying must all be
// harmless, and the close stores the -1.
TEST_F(WindowTest, EmptyCatalogueShowsEmptyWindowAndClosesNormally) {
  WriteFile("vardomex.dat", "* nothing\r\nZ\r\n");
  ProgramRun run = Run("type 202 5\nselect 201 0\nmenu 150\nmenu 151\nmenu 140\nshow\n");
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(LastLine(run.Output, "201 "), "201 combo -1 \"\" 0");
  EXPECT_EQ(LastLine(run.Output, "204 "), "204 edit \"\"");
  EXPECT_EQ(LastLine(run.Output, "206 "), "206 edit \"\"");
  EXPECT_THAT(ReadFile("vardomex.ini"), HasSubstr("CategoryCursel=-1\r\n"));
}

// 12.5e1 is 125, and 125 * 0.3937007874 gives 49.21259843. The small e appears as a capital in the
// input field, while the formula and the description stay those of the selected units.
TEST_F(WindowTest, TypingRewritesOnlyTheToFieldInCapitals) {
  WriteFile("vardomex.ini", "[Vardomex]\r\nFromCursel=1\r\nToCursel=2\r\nDisplayInfoWindow=1\r\n");
  ProgramRun run = Run("show\nshow INFODIALOG\ntype 202 12.5e1\nshow\nshow INFODIALOG\n");
  EXPECT_EQ(LastLine(run.Output, "202 "), "202 edit \"12.5E1\"");
  EXPECT_EQ(LastLine(run.Output, "204 "), "204 edit \"49.21259843\"");
  EXPECT_EQ(LastLine(run.Output, "206 "), "206 edit \"Centimetre * 0.3937007874 = Inch\"");
  EXPECT_EQ(LastLine(run.Output, "301 "), "301 edit \"First\\r\\nSecond  \"");
}

// Typing adds to the field: 2 after 1 makes 12, hence 1200 and not 200. The two result lines must
// be adjacent, one for each keystroke.
TEST_F(WindowTest, EveryKeystrokeRecalculatesAndAnEmptyFieldGivesAnEmptyResult) {
  ProgramRun run = Run("select 205 1\ntype 202 1\nshow 204\ntype 202 2\nshow 204\nclear 202\nshow\n");
  EXPECT_THAT(run.Output, HasSubstr("204 edit \"100\"\n204 edit \"1200\"\n"));
  EXPECT_EQ(LastLine(run.Output, "204 "), "204 edit \"\"");
  EXPECT_EQ(LastLine(run.Output, "206 "), "206 edit \"Metre * 100 = Centimetre\"");
}

// The old positions 1 and 2 would also be valid in the new category, yet both lists go back to 0.
// The input 125 is kept and recalculated, Celsius to Celsius.
TEST_F(WindowTest, NewCategorySelectsTheFirstUnitsAndConvertsToItself) {
  ProgramRun run = Run("select 203 1\nselect 205 2\ntype 202 125\nselect 201 1\nshow\n");
  EXPECT_EQ(LastLine(run.Output, "203 "), "203 list 0 \"Celsius\" 4");
  EXPECT_EQ(LastLine(run.Output, "205 "), "205 list 0 \"Celsius\" 4");
  EXPECT_EQ(LastLine(run.Output, "204 "), "204 edit \"125\"");
}

// (212 - 32) * 5/9 is 100, plus 273.15 gives 373.15. An offset is involved, so a single factor
// could not produce this result or this formula.
TEST_F(WindowTest, TemperaturePairComesFromTheListPositions) {
  ProgramRun run = Run("select 201 1\nselect 203 1\nselect 205 2\ntype 202 212\nshow\n");
  EXPECT_EQ(LastLine(run.Output, "204 "), "204 edit \"373.15\"");
  EXPECT_EQ(LastLine(run.Output, "206 "), "206 edit \"(Degrees Fahrenheit - 32) * 5/9 + 273.15 = Kelvin\"");
}

// Position 1 of this category turns 1994 into a Roman numeral. No factor links the two units, so
// the formula field says so instead of showing a ratio.
TEST_F(WindowTest, CodeConvertedCategoriesShowNotApplicableFormula) {
  ProgramRun run = Run("select 201 2\nselect 205 1\ntype 202 1994\nshow\n");
  EXPECT_EQ(LastLine(run.Output, "204 "), "204 edit \"MCMXCIV\"");
  EXPECT_EQ(LastLine(run.Output, "206 "), "206 edit \"N/A\"");
}

TEST_F(WindowTest, FormulaOutOfRangeIsReportedInTheFormulaField) {
  // A zero From factor leaves no ratio to show.
  ProgramRun run = Run("select 201 6\nselect 203 1\nshow 206\n");
  // No input was typed: the message comes from selecting the unit, since the formula is built from
  // the units alone.
  EXPECT_EQ(LastLine(run.Output, "206 "), "206 edit \"Some values in the formula are out of range.\"");
}

// 3 metres are 300 centimetres. After the exchange 300 is the input, the units have changed places
// and the result is 3 again. Typing x then makes the input invalid, and the second exchange moves
// the error text into the input field.
TEST_F(WindowTest, ReverseCalculationExchangesUnitsAndCarriesAnErrorTextOver) {
  ProgramRun run = Run("select 205 1\ntype 202 3\nmenu 145\nshow\ntype 202 x\nmenu 145\nshow\n");
  // These lines must follow each other in one show, so they describe a single moment and not a mix
  // of states.
  EXPECT_THAT(run.Output, HasSubstr("202 edit \"300\"\n203 list 1 \"Centimetre\" 4\n204 edit \"3\"\n"
                                    "205 list 0 \"Metre\" 4\n"));
  // The moved text keeps its small letters: capitals are forced on typed characters, not on text
  // the program sets. As an input it is invalid itself, so the result field shows the same
  // message.
  EXPECT_EQ(LastLine(run.Output, "202 "), "202 edit \"Invalid expression entered (1).\"");
  EXPECT_EQ(LastLine(run.Output, "204 "), "204 edit \"Invalid expression entered (1).\"");
  EXPECT_EQ(LastLine(run.Output, "203 "), "203 list 0 \"Metre\" 4");
}

// Enter and Escape end the dialogs, but here typing after them must still work. The window closes
// only after the script's last action.
TEST_F(WindowTest, EnterAndEscapeLeaveTheMainWindowOpen) {
  ProgramRun run = Run("key enter\nkey escape\ntype 202 7\nshow 204\n");
  EXPECT_THAT(run.Output, HasSubstr("204 edit \"7\"\nclosed PROGRAMDIALOG\nexit 0\n"));
}

// Both ways of closing must store the same settings. The typing after them comes too late and must
// neither disturb the end of the output nor change the exit status.
TEST_F(WindowTest, ExitAndSystemCloseWriteTheSettings) {
  for (const char* closing : {"menu 9999\n", "close\n"}) {
    // Otherwise the second pass would find the file of the first and could pass without writing
    // one.
    std::filesystem::remove(Folder + "vardomex.ini");
    ProgramRun run = Run(std::string("move 12 34\nselect 203 2\n") + closing + "type 202 1\n");
    EXPECT_EQ(run.Status, 0) << closing;
    EXPECT_THAT(run.Output, HasSubstr("closed PROGRAMDIALOG\nexit 0\n")) << closing;
    EXPECT_EQ(ReadFile("vardomex.ini"),
              "[Vardomex]\r\nXPos=12\r\nYPos=34\r\nCategoryCursel=0\r\nFromCursel=2\r\nToCursel=0\r\n")
        << closing;
  }
}

// Option keys read from the file, shown through the Options dialog.
struct OptionKeysCase {
  // The same text is used twice: as the file's content before the run and as the expected start of
  // the file after it.
  const char* Settings;
  int MarkedFormat;  // radio button 120 + format
  const char* Places;
};

class OptionKeysTest : public ProgramFolderTest, public ::testing::WithParamInterface<OptionKeysCase> {};

// The dialog shows the values in force and is left by Escape, so nothing is confirmed. Corrected
// values must therefore be visible in the dialog but not in the file.
TEST_P(OptionKeysTest, ReadValuesAreCorrectedAndUnchangedOptionsAreNotWritten) {
  std::string settings = std::string("[Vardomex]\r\n") + GetParam().Settings;
  WriteFile("vardomex.ini", settings);
  ProgramRun run = Run("menu 146\nshow\nkey escape\n");
  EXPECT_EQ(LastLine(run.Output, std::to_string(120 + GetParam().MarkedFormat) + " "),
            std::to_string(120 + GetParam().MarkedFormat) + " radio 1");
  EXPECT_EQ(LastLine(run.Output, "124 "), std::string("124 edit \"") + GetParam().Places + "\"");
  // Never changed: the option keys stay as they were, out-of-range values included.
  std::string written = ReadFile("vardomex.ini");
  // Only the start is compared, because the position and selection keys are added behind it when
  // the window closes.
  EXPECT_EQ(written.substr(0, settings.size()), settings);
}

// Only the low byte counts: 259 is 256 + 3 and gives format 3, 264 is 256 + 8 and gives 8 places.
// Values still out of range fall back to the defaults, 7 to format 0 and 12 to 9 places. The empty
// case shows these defaults, and the last one that 0 places is a valid value, not a missing one.
INSTANTIATE_TEST_SUITE_P(Cases, OptionKeysTest,
                         ::testing::Values(OptionKeysCase{"", 0, "9"},
                                           OptionKeysCase{"OutputFormat=7\r\nDecimalDigits=12\r\n", 0, "9"},
                                           OptionKeysCase{"OutputFormat=259\r\nDecimalDigits=264\r\n", 3, "8"},
                                           OptionKeysCase{"OutputFormat=2\r\nDecimalDigits=8\r\n", 2, "8"},
                                           OptionKeysCase{"OutputFormat=1\r\nDecimalDigits=0\r\n", 1, "0"}));

// 257 is 256 + 1, so its low byte is 1 and the window opens. 256 has a low byte of 0, and 2 is not
// taken as true although it is not zero. The script is empty because opening the window is
// reported without a show.
TEST_F(WindowTest, DisplayInfoWindowReadsOnlyALowByteOfOneAsTrue) {
  for (const char* value : {"257", "1"}) {
    WriteFile("vardomex.ini", std::string("[Vardomex]\r\nDisplayInfoWindow=") + value + "\r\n");
    EXPECT_THAT(Run("").Output, HasSubstr("window INFODIALOG")) << value;
  }
  for (const char* value : {"2", "256"}) {
    WriteFile("vardomex.ini", std::string("[Vardomex]\r\nDisplayInfoWindow=") + value + "\r\n");
    EXPECT_THAT(Run("").Output, Not(HasSubstr("INFODIALOG"))) << value;
  }
}

// Install also sets the name that Run starts, so both runs use cv. The first writes its selection
// to cv.ini, named after the program, and the second must read it back from there.
TEST_F(WindowTest, RenamedProgramReadsAndWritesTheSameSettingsFile) {
  Install("cv", "cv.dat", "info.dat");
  Run("select 203 3\n");
  EXPECT_THAT(ReadFile("cv.ini"), HasSubstr("FromCursel=3\r\n"));
  EXPECT_EQ(LastLine(Run("show\n").Output, "203 "), "203 list 3 \"Foot\" 4");
}

// The names are changed on disk while the program still looks for its usual spellings. Unit and
// description prove that the catalogue, the settings and the info file were all found.
TEST_F(WindowTest, DataFilesAreFoundWithoutRegardToCase) {
  std::filesystem::rename(Folder + "vardomex.dat", Folder + "VARDOMEX.DAT");
  std::filesystem::rename(Folder + "vardinfo.dat", Folder + "VardInfo.Dat");
  WriteFile("VarDomex.INI", "[Vardomex]\r\nFromCursel=1\r\nDisplayInfoWindow=1\r\n");
  ProgramRun run = Run("show\nshow INFODIALOG\n");
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(LastLine(run.Output, "203 "), "203 list 1 \"Centimetre\" 4");
  EXPECT_EQ(LastLine(run.Output, "301 "), "301 edit \"First\\r\\nSecond  \"");
  // On closing, the settings must go into the file they came from. A second, lower-case file
  // beside it would leave two sets of settings.
  EXPECT_FALSE(FileExists("vardomex.ini"));
}

// Fatal errors end the program with their message box and status, before
// or after the main window, and write no settings.
struct FatalCase {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* Name;
  const char* Catalogue;  // nullptr: the fixture's; "": no file
  const char* InfoText;   // likewise
  const char* Script;
  // The start of the text behind "messagebox ". Some cases stop after the colon of the error
  // address and leave the rest of the box open.
  const char* Box;
  int Status;
};

class FatalErrorTest : public ProgramFolderTest, public ::testing::WithParamInterface<FatalCase> {};

// The fixture's files are in place at first. Each is removed before its replacement is written, so
// an empty text leaves no file at all, while a null pointer keeps the fixture's.
TEST_P(FatalErrorTest, ShowsTheMessageAndEndsWithItsStatus) {
  const FatalCase& c = GetParam();
  if (c.Catalogue != nullptr) {
    std::filesystem::remove(Folder + "vardomex.dat");
    if (c.Catalogue[0] != '\0') WriteFile("vardomex.dat", c.Catalogue);
  }
  if (c.InfoText != nullptr) {
    std::filesystem::remove(Folder + "vardinfo.dat");
    if (c.InfoText[0] != '\0') WriteFile("vardinfo.dat", c.InfoText);
  }
  ProgramRun run = Run(c.Script);
  EXPECT_EQ(run.Status, c.Status);
  EXPECT_THAT(run.Output, HasSubstr(std::string("messagebox ") + c.Box));
  EXPECT_THAT(run.Output, HasSubstr("exit " + std::to_string(c.Status) + "\n"));
  // Checked for errors after the main window opened too: a fatal end must skip the saving that a
  // normal close does.
  EXPECT_FALSE(FileExists("vardomex.ini"));
}

// Builds 65 categories of one unit each, numbered 0 to 64, which is one more than the limit of 64
// named in the message.
std::string ManyCategories() {
  std::string text;
  for (int i = 0; i < 65; ++i) text += "CC" + std::to_string(i) + "\\\r\n U\\ 1 1\r\n";
  return text + "Z\r\n";
}
// FatalCase keeps only a pointer to the text, so the string must live as long as the tests.
// Passing the function's result directly would leave the pointer dangling.
const std::string TooManyCategories = ManyCategories();

// The catalogue is read at the start, so its errors need no action in the script. The info file is
// read when menu 150 opens the window, so those cases need that command and fail with the main
// window already open. A missing file ends with status 2, a text where a number belongs with 106,
// and the category limit with 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, FatalErrorTest,
    ::testing::Values(
        FatalCase{"MissingCatalogue", "", nullptr, "show\n", "\"Error\" \"Runtime error 002 at 0021:0000.\" 0x1010", 2},
        FatalCase{"BadFactor", "CLength\\\r\n Metre\\ x 1\r\nZ\r\n", nullptr, "", "\"Error\" \"Runtime error 106 at 0021:",
                  106},
        FatalCase{"TooManyCategories", TooManyCategories.c_str(), nullptr, "",
                  "\"Error Reading File\" \"Too many categories (>64)\" 0x0010", 100},
        FatalCase{"MissingInfoFileWhenShown", nullptr, "", "menu 150\n", "\"Error\" \"Runtime error 002 at 0022:", 2},
        FatalCase{"HeaderNumberNotAnInteger", nullptr, "_1\r\n.x\r\n*\r\n_one\r\n.y\r\n", "menu 150\n",
                  "\"Error\" \"Runtime error 106 at 0022:", 106}),
    [](const ::testing::TestParamInfo<FatalCase>& info) { return std::string(info.param.Name); });

}  // namespace
