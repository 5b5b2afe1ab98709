// SPDX-License-Identifier: MIT
// Bad data files through both programs: each fault ends with its
// documented message and status, never with a crash or a hang.
#include <random>
#include <string>
#include <vector>

#include "faultfolder.h"

namespace {

std::string Repeat(const std::string& text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}
std::string Categories(int count) { return Repeat("CCategory\\\r\n Unit\\1 1\r\n", count); }
std::string Units(int count) { return Repeat(" Unit\\1 1\r\n", count); }

struct DataFault {
  const char* Name;
  std::string Catalogue;  // "-" for no catalogue file at all
  int Status;
  const char* Caption;  // of the window's message box; nullptr for none
  const char* Text;     // start of the message text
};

const char* const Missing = "-";

std::vector<DataFault> DataFaults() {
  return {
      {"missing", Missing, 2, nullptr, "Runtime error 002 at 0021:"},
      {"badfactor", "CA\\\r\n U\\1.2.3 1\r\nZ\r\n", 106, nullptr, "Runtime error 106 at 0021:"},
      {"badinfonumber", "CA\\\r\n U\\1 x\r\nZ\r\n", 106, nullptr, "Runtime error 106 at 0021:"},
      {"hugefactor", "CA\\\r\n U\\1e400 1\r\nZ\r\n", 106, nullptr, "Runtime error 106 at 0021:"},
      {"name31", "CA\\\r\n " + std::string(30, 'n') + "x\\1 1\r\nZ\r\n", 106, nullptr, "Runtime error 106 at 0021:"},
      {"categories64", Categories(64) + "Z\r\n", 0, nullptr, ""},
      {"categories65", Categories(65) + "Z\r\n", 100, "Error Reading File", "Too many categories (>64)"},
      {"units250", "CA\\\r\n" + Units(250) + "CB\\\r\n" + Units(250) + "Z\r\n", 0, nullptr, ""},
      {"units251", "CA\\\r\n" + Units(251) + "Z\r\n", 100, "Error Reading File",
       "Too many (>250) units under one category."},
      {"unitfirst", " Unit\\1 1\r\nCA\\\r\nZ\r\n", 100, "Error Reading File", ""},
      {"empty", "", 0, nullptr, ""},
      {"categorywithoutunits", "CA\\\r\nCB\\\r\n Unit\\1 1\r\nZ", 0, nullptr, ""},
      {"zerofactors", "CA\\\r\n U\\0 1\r\n V\\-2 2\r\nZ", 0, nullptr, ""},
  };
}

class DataFaultTest : public FaultFolderTest, public ::testing::WithParamInterface<DataFault> {
 protected:
  void InstallCatalogue(const std::string& bytes) {
    std::filesystem::remove(Folder + "vardomex.dat");
    if (bytes != Missing) WriteFile("vardomex.dat", bytes);
  }
};

// The window's report: a message box line (caption "Error" when the report
// has none) and the exit status; a loaded catalogue gives the main window.
void ExpectWindowReport(const FaultRun& run, const DataFault& row) {
  EXPECT_EQ(run.Status, row.Status) << run.Output << run.Errors;
  if (row.Status == 0) {
    EXPECT_NE(run.Output.find("window PROGRAMDIALOG"), std::string::npos) << run.Output;
    return;
  }
  std::string box = std::string("messagebox \"") + (row.Caption ? row.Caption : "Error") + "\" \"" + row.Text;
  EXPECT_EQ(run.Output.rfind(box, 0), 0u) << run.Output;
  EXPECT_NE(run.Output.find(row.Caption ? " 0x0010\n" : " 0x1010\n"), std::string::npos) << run.Output;
  EXPECT_EQ(run.Output.find("window PROGRAMDIALOG"), std::string::npos) << run.Output;
}

TEST_P(DataFaultTest, WindowProgramReportsAndEnds) {
  const DataFault& row = GetParam();
  InstallCatalogue(row.Catalogue);
  // The script works the window when the catalogue loads, whatever it holds.
  ExpectWindowReport(RunWindow("type 202 12.5\nselect 201 1\nselect 205 1\nmenu 150\nmenu 145\n"), row);
}

TEST_P(DataFaultTest, CommandLineReportsAndEnds) {
  const DataFault& row = GetParam();
  InstallCatalogue(row.Catalogue);
  FaultRun run = Run("./vardomex-cli --list");
  EXPECT_EQ(run.Status, row.Status) << run.Errors;
  if (row.Status == 0) return;
  std::string line = std::string(row.Caption ? row.Caption : "Error") + ": " + row.Text;
  EXPECT_EQ(run.Errors.rfind(line, 0), 0u) << run.Errors;
}

INSTANTIATE_TEST_SUITE_P(Catalogues, DataFaultTest, ::testing::ValuesIn(DataFaults()),
                         [](const auto& info) { return std::string(info.param.Name); });

using FileFaultTest = FaultFolderTest;

TEST_F(FileFaultTest, CatalogueInMissingFolderIsPathNotFound) {
  FaultRun run = Run("./vardomex-cli --catalogue no-such-folder/units.dat 1 Metre Foot");
  EXPECT_EQ(run.Status, 3);
  EXPECT_EQ(run.Errors.rfind("Error: Runtime error 003 at 0021:", 0), 0u) << run.Errors;
}

// Names at and over their 30 characters: a 31st character is dropped on a
// category line (its backslash goes with the rest of the line).
TEST_F(FileFaultTest, NamesAtAndOverTheirLimit) {
  std::string thirty(30, 'n');
  WriteFile("vardomex.dat", "C" + thirty + "x\\\r\n " + thirty + "\\1 1\r\nZ\r\n");
  FaultRun categories = Run("./vardomex-cli --list");
  EXPECT_EQ(categories.Status, 0) << categories.Errors;
  EXPECT_EQ(categories.Output, "0\tfactor\t" + thirty + "\n");
  FaultRun units = Run("./vardomex-cli --list 0");
  EXPECT_EQ(units.Output.rfind("0\t" + thirty + "\t1\t1", 0), 0u) << units.Output;
}

TEST_F(FileFaultTest, CatalogueThatIsAFolderIsAnIoError) {
  std::filesystem::remove(Folder + "vardomex.dat");
  std::filesystem::create_directory(Folder + "vardomex.dat");
  FaultRun run = RunWindow("");
  EXPECT_NE(run.Status, 0);
  EXPECT_EQ(run.Output.rfind("messagebox \"Error\" \"Runtime error ", 0), 0u) << run.Output;
}

// The info text file is read when the Info window shows a description.
TEST_F(FileFaultTest, MissingInfoFileEndsWhenTheInfoWindowOpens) {
  std::filesystem::remove(Folder + "vardinfo.dat");
  FaultRun run = RunWindow("menu 150\n");
  EXPECT_EQ(run.Status, 2) << run.Output;
  EXPECT_NE(run.Output.find("messagebox \"Error\" \"Runtime error 002 at 0022:"), std::string::npos) << run.Output;
}

TEST_F(FileFaultTest, BadInfoHeaderIsInvalidNumber) {
  // A header right after a matching record's text is passed over, so a
  // comment line stands between.
  WriteFile("vardinfo.dat", "_1\r\n.text\r\n*\r\n_one\r\n.more\r\n");
  FaultRun run = RunWindow("menu 150\n");
  EXPECT_EQ(run.Status, 106) << run.Output;
  EXPECT_NE(run.Output.find("messagebox \"Error\" \"Runtime error 106 at 0022:"), std::string::npos) << run.Output;
}

// Random bytes as catalogue and as info text file: the catalogue loads or
// ends with one of its statuses; the Info window shows a description or ends
// with 106. Never a signal, a sanitizer report or the time limit.
TEST_F(FileFaultTest, BinaryGarbageGivesADocumentedStatus) {
  std::mt19937 random(20261222);
  std::string shipped = ReadFile("vardomex.dat");
  for (int round = 0; round < 12; ++round) {
    std::string bytes(random() % 4096, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    // Half the rounds keep a loadable catalogue head so the garbage reaches further.
    if (round % 2) bytes = shipped.substr(0, shipped.find("\nC", 200) + 1) + bytes;
    WriteFile("vardomex.dat", bytes);
    FaultRun window = RunWindow("type 202 1\nmenu 150\nselect 201 1\nselect 203 1\n");
    EXPECT_TRUE(window.Status == 0 || window.Status == 100 || window.Status == 106)
        << "round " << round << " status " << window.Status << "\n" << window.Output << window.Errors;
    FaultRun cli = Run("./vardomex-cli --list");
    EXPECT_TRUE(cli.Status == 0 || cli.Status == 100 || cli.Status == 106)
        << "round " << round << " status " << cli.Status << "\n" << cli.Errors;
    WriteFile("vardomex.dat", shipped);
    WriteFile("vardinfo.dat", bytes);
    FaultRun info = RunWindow("menu 150\nselect 203 1\nselect 201 2\n");
    EXPECT_TRUE(info.Status == 0 || info.Status == 106) << "round " << round << " status " << info.Status << "\n"
                                                        << info.Output << info.Errors;
  }
}

}  // namespace
