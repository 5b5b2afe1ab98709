// SPDX-License-Identifier: MIT
// Where both programs find their data files and the window program keeps
// its settings, for the layouts they run in: a folder of their own with
// everything beside the programs (as a build folder), or with the data in
// the data folders, a user's own catalogue in front of the system's, and
// installed programs in bin/ beside another install of another version.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/common/programfolder.h"

namespace {

namespace fs = std::filesystem;

const char* const DataFiles[] = {"vardomex.dat", "vardinfo.dat", "vardomex.hlp", "vardomex.sym"};

// A catalogue of the user's own, told apart by its kilometre of 500 metres.
const char UserCatalogue[] = "CLength\\\r\n Metre\\ 1 1\r\n Kilometre\\ 0.002 2\r\nZ\r\n";

// One the user wrote over a per-user install's copy: a kilometre of 400
// metres, and a size of its own.
const char UserOwnCatalogue[] = "CLength\\\r\n Metre\\ 1 1\r\n Kilometre\\ 0.0025 2\r\nZ\r\n";

// To Kilometre, type 3 (Metre): the result, then the window closes and saves.
const char ConvertScript[] = "select 205 1\ntype 202 3\nshow 204\n";
// The saved To selection comes back: no select needed.
const char AgainScript[] = "type 202 3\nshow 204\n";

enum class Where { Beside, UserData, SystemData, Config, HomeConfig, Nowhere };

struct LocationCase {
  const char* Name;
  bool DataBeside, DataInUserHome, DataInSystem;
  bool ConfigVariable;  // XDG_CONFIG_HOME set, or only HOME
  Where Catalogue, Settings;
  const char* Result;  // what 3 Metre gives in Kilometre
};

const LocationCase Cases[] = {
    {"BuildFolderKeepsEverythingBeside", true, true, true, true, Where::Beside, Where::Beside, "0.003"},
    {"DataFromDataDirsSettingsInConfig", false, false, true, true, Where::SystemData, Where::Config, "0.003"},
    {"UserCatalogueComesFirst", false, true, true, true, Where::UserData, Where::Config, "0.006"},
    {"ConfigDefaultsUnderHome", false, false, true, false, Where::SystemData, Where::HomeConfig, "0.003"},
};

void PrintTo(const LocationCase& c, std::ostream* out) { *out << c.Name; }

class LocationTest : public TempFolderTest, public ::testing::WithParamInterface<LocationCase> {
 protected:
  LocationTest() : TempFolderTest("locations") {}
  void SetUp() override {
    TempFolderTest::SetUp();
    if (!ProgramBuilt() || !ProgramBuilt("vardomex-cli")) GTEST_SKIP() << "needs both programs";
    for (const char* folder : {"usr/lib/vardomex", "usr/share/vardomex", "home/.local/share/vardomex", "config"})
      fs::create_directories(Folder + folder);
    CopyFromBin(Program(), "vardomex");
    CopyFromBin(Program(), "vardomex-cli");
  }

  std::string Program() const { return Folder + "usr/lib/vardomex/"; }
  std::string PathOf(Where where) const {
    switch (where) {
      case Where::Beside: return Program();
      case Where::UserData: return Folder + "home/.local/share/vardomex/";
      case Where::SystemData: return Folder + "usr/share/vardomex/";
      case Where::Config: return Folder + "config/vardomex/";
      case Where::HomeConfig: return Folder + "home/.config/vardomex/";
      case Where::Nowhere: break;
    }
    return "";
  }
  void PlaceData(Where where, bool own = false) const {
    for (const char* file : DataFiles) CopyFromBin(PathOf(where), file);
    if (own) WriteWholeFile(PathOf(where) + "vardomex.dat", UserCatalogue);
  }
  // The variables of a desktop session, pointing into the scratch root; a
  // relative and a missing folder lead the data folders and are passed over.
  std::string Environment(bool configVariable) const {
    std::string env = configVariable ? "-u XDG_DATA_HOME XDG_CONFIG_HOME='" + Folder + "config'"
                                     : std::string("-u XDG_DATA_HOME -u XDG_CONFIG_HOME");
    return env + " HOME='" + Folder + "home' XDG_DATA_DIRS='relative/share:" + Folder + "missing:" + Folder +
           "usr/share'";
  }
  ProgramRun Cli(const std::string& arguments, bool configVariable = true) const {
    return RunInFolder(Program(), "env " + Environment(configVariable) + " ./vardomex-cli " + arguments);
  }
  ProgramRun Window(const std::string& script, bool configVariable = true) const {
    return RunHeadless(Program(), script, Environment(configVariable));
  }
};

TEST_P(LocationTest, BothProgramsUseTheFilesPathsNames) {
  const LocationCase& c = GetParam();
  if (c.DataBeside) PlaceData(Where::Beside);
  if (c.DataInUserHome) PlaceData(Where::UserData, true);
  if (c.DataInSystem) PlaceData(Where::SystemData);

  ProgramRun paths = Cli("--paths", c.ConfigVariable);
  ASSERT_EQ(paths.Status, 0) << paths.Errors;
  std::string catalogue = PathOf(c.Catalogue), settings = PathOf(c.Settings);
  EXPECT_EQ(paths.Output, "catalogue\t" + catalogue + "vardomex.dat\n" +     //
                              "descriptions\t" + catalogue + "vardinfo.dat\n" +  //
                              "help\t" + catalogue + "vardomex.hlp\n" +          //
                              "settings\t" + settings + "vardomex.ini\n" +       //
                              "aliases\t" + catalogue + "vardomex.sym\n");

  EXPECT_EQ(Cli("3 Metre Kilometre").Output, std::string(c.Result) + "\n");
  ProgramRun first = Window(ConvertScript, c.ConfigVariable);
  EXPECT_NE(first.Output.find(std::string("204 edit \"") + c.Result + "\""), std::string::npos) << first.Output;
  // The settings go where --paths said, made on the first write, and are
  // read back from there.
  EXPECT_TRUE(fs::exists(settings + "vardomex.ini")) << first.Output << first.Errors;
  if (c.Settings != Where::Beside) {
    EXPECT_FALSE(fs::exists(Program() + "vardomex.ini"));
  }
  ProgramRun again = Window(AgainScript, c.ConfigVariable);
  EXPECT_NE(again.Output.find(std::string("204 edit \"") + c.Result + "\""), std::string::npos) << again.Output;
}

INSTANTIATE_TEST_SUITE_P(Layouts, LocationTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A file under another case (as copied from a system that ignores case)
// is found only when no folder holds the exact name: beside an installed
// program the exact names are sought without listing its folder.
TEST_F(LocationTest, AnExactNameAnywhereComesBeforeAnotherCase) {
  PlaceData(Where::SystemData);
  WriteWholeFile(Program() + "VARDOMEX.DAT", UserCatalogue);
  EXPECT_EQ(Cli("3 Metre Kilometre").Output, "0.003\n");
  fs::remove(PathOf(Where::SystemData) + "vardomex.dat");
  EXPECT_EQ(Cli("3 Metre Kilometre").Output, "0.006\n");
  EXPECT_NE(Cli("--paths").Output.find("catalogue\t" + Program() + "VARDOMEX.DAT\n"), std::string::npos);
}

// Found nowhere: the paths beside the program are named, the catalogue's
// "file not found" ends both programs, and nothing is written.
TEST_F(LocationTest, DataFoundNowhereIsReportedBesideTheProgram) {
  ProgramRun paths = Cli("--paths");
  EXPECT_NE(paths.Output.find("catalogue\t" + Program() + "vardomex.dat\tmissing\n"), std::string::npos)
      << paths.Output;
  EXPECT_EQ(Cli("3 Metre Kilometre").Status, 2);
  ProgramRun window = Window(ConvertScript);
  EXPECT_EQ(window.Status, 2) << window.Output;
  EXPECT_FALSE(fs::exists(Folder + "config/vardomex"));
}

// A program folder the user may not write (data beside it, as in an
// install by root to /usr/local): the settings go to the configuration
// folder. Tests run as root, whom permissions do not stop, so the program
// runs as nobody.
TEST_F(LocationTest, UnwritableProgramFolderSavesInConfig) {
  if (geteuid() != 0 || std::system("command -v setpriv > /dev/null") != 0)
    GTEST_SKIP() << "needs root and setpriv to run as another user";
  PlaceData(Where::Beside);
  fs::permissions(Folder + "config", fs::perms::all);
  for (const char* folder : {"", "usr", "usr/lib", "usr/lib/vardomex"})
    fs::permissions(Folder + folder, fs::perms(0755));
  ProgramRun run = RunInFolder(Program(), "setpriv --reuid=65534 --regid=65534 --clear-groups env " +
                                              Environment(true) + " VARDOMEX_PLATFORM=headless ./vardomex",
                               ConvertScript);
  EXPECT_EQ(run.Status, 0) << run.Output << run.Errors;
  EXPECT_TRUE(fs::exists(Folder + "config/vardomex/vardomex.ini"));
  EXPECT_FALSE(fs::exists(Program() + "vardomex.ini"));
}

// Installed programs: a system install in usr/ and a per-user install of
// another version in home/.local/, as the install puts them.
class InstalledTest : public LocationTest {
 protected:
  void SetUp() override {
    LocationTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const char* prefix : {"usr/", "home/.local/"}) {
      fs::create_directories(Folder + prefix + "bin");
      fs::create_directories(Folder + prefix + "share/vardomex");
      for (const char* program : {"vardomex", "vardomex-cli"}) CopyFromBin(Folder + prefix + "bin", program);
      for (const char* file : DataFiles) CopyFromBin(Folder + prefix + "share/vardomex", file);
    }
    // The per-user install's catalogue is another version's, listed as
    // shipped the way the install lists it.
    std::string user = Folder + "home/.local/share/vardomex/";
    WriteWholeFile(user + "vardomex.dat", UserCatalogue);
    std::string list = "# shipped\n";
    for (const char* file : DataFiles) {
      struct stat info;
      ASSERT_EQ(stat((user + file).c_str(), &info), 0);
      list += std::string(file) + " " + std::to_string(info.st_size) + " " + std::to_string(info.st_mtime) + "\n";
    }
    WriteWholeFile(user + "shipped-files.txt", list);
  }
  ProgramRun Run(const std::string& prefix, const std::string& command, const std::string& input = "") const {
    return RunInFolder(Folder + prefix + "bin", "env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME='" + Folder +
                                                    "home' XDG_DATA_DIRS='" + Folder + "missing' " + command,
                       input);
  }
  std::string Converted(const std::string& prefix) const {
    return Run(prefix, "./vardomex-cli 3 Metre Kilometre").Output;
  }
};

// Each install reads its own data; a file the user wrote over the per-user
// install's copy comes first for both. A data file beside an installed
// program is not one of its data files.
TEST_F(InstalledTest, EachInstallReadsItsOwnDataAndTheUsersFirst) {
  WriteWholeFile(Folder + "usr/bin/vardomex.dat", UserOwnCatalogue);
  EXPECT_EQ(Converted("usr/"), "0.003\n");
  EXPECT_EQ(Converted("home/.local/"), "0.006\n");
  EXPECT_EQ(Run("usr/", "./vardomex-cli --paths").Output,
            "catalogue\t" + Folder + "usr/share/vardomex/vardomex.dat\n" +            //
                "descriptions\t" + Folder + "usr/share/vardomex/vardinfo.dat\n" +    //
                "help\t" + Folder + "usr/share/vardomex/vardomex.hlp\n" +            //
                "settings\t" + Folder + "home/.config/vardomex/vardomex.ini\n" +     //
                "aliases\t" + Folder + "usr/share/vardomex/vardomex.sym\n");
  WriteWholeFile(Folder + "home/.local/share/vardomex/vardomex.dat", UserOwnCatalogue);
  EXPECT_EQ(Converted("usr/"), "0.0075\n");
  EXPECT_EQ(Converted("home/.local/"), "0.0075\n");
}

// Both installs keep the settings in the configuration folder, never in
// their bin folders; one left beside the programs of an older per-user
// install is carried over on the first start, and read from there no more.
TEST_F(InstalledTest, SettingsLiveInConfigAndCarryOverOnce) {
  fs::create_directories(Folder + "home/.local/lib/vardomex");
  std::string old = Folder + "home/.local/lib/vardomex/vardomex.ini";
  WriteWholeFile(old, "[Vardomex]\nOutputFormat=0\nToCursel=1\n");
  ProgramRun first = Run("home/.local/", "env VARDOMEX_PLATFORM=headless ./vardomex", AgainScript);
  EXPECT_NE(first.Output.find("204 edit \"0.006\""), std::string::npos) << first.Output << first.Errors;
  std::string settings = ReadWholeFile(Folder + "home/.config/vardomex/vardomex.ini");
  EXPECT_NE(settings.find("OutputFormat=0"), std::string::npos) << settings;
  WriteWholeFile(old, "[Vardomex]\nToCursel=0\n");
  ProgramRun again = Run("home/.local/", "env VARDOMEX_PLATFORM=headless ./vardomex", AgainScript);
  EXPECT_NE(again.Output.find("204 edit \"0.006\""), std::string::npos) << again.Output;
  ProgramRun system = Run("usr/", "env VARDOMEX_PLATFORM=headless ./vardomex", AgainScript);
  EXPECT_NE(system.Output.find("204 edit \"0.003\""), std::string::npos) << system.Output;
  EXPECT_FALSE(fs::exists(Folder + "usr/bin/vardomex.ini"));
  EXPECT_FALSE(fs::exists(Folder + "home/.local/bin/vardomex.ini"));
}

}  // namespace
