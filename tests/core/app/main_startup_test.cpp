#include "app/main_startup.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/main_exit.h"
#include "engine/spec_slots.h"
#include "main_window_fixture.h"
#include "platform/sha256.h"
#include "platform/text_file.h"
#include "prefs/pref_form.h"
#include "saving/damaged_copy.h"
#include "saving/save_file.h"
#include "saving/written_record.h"
#include "settings/config_file.h"
#include "settings/pref_file.h"
#include "support/every_choice_taken.h"
#include "support/test_paths.h"

namespace vm::testing {
namespace {

namespace fs = std::filesystem;

using InitMainWindowTest = MainWindowTest;
using ActivateMainTest = MainWindowTest;

TEST_F(InitMainWindowTest, ReadsTheShippedNameFiles) {
  ASSERT_TRUE(InitMainWindow(names, shell, "Linux", folder.path()));
  EXPECT_FALSE(names.CycleNames[0].empty());
  EXPECT_FALSE(names.CycleNames[25].empty());
  EXPECT_FALSE(names.OutputLabels[49].empty());
  EXPECT_EQ(shell.ExtraFormHeight, 0);
  EXPECT_EQ(shell.ChainAverageFlag, 0);
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(InitMainWindowTest, ExtraHeightOnlyForThickBorderedDesktops) {
  EXPECT_EQ(ExtraFormHeightFor("Windows XP"), 150);
  EXPECT_EQ(ExtraFormHeightFor("Windows 2000"), 150);
  EXPECT_EQ(ExtraFormHeightFor("Windows 98"), 0);
  EXPECT_EQ(ExtraFormHeightFor("Ubuntu 24.04 LTS"), 0);
}

TEST_F(InitMainWindowTest, ChainAverageMarkerIsFoundByItsPresence) {
  folder.Write("ChainAvg.txt", "");
  ASSERT_TRUE(InitMainWindow(names, shell, "", folder.path()));
  EXPECT_EQ(shell.ChainAverageFlag, 1);
}

TEST_F(InitMainWindowTest, MissingNameFileStopsTheStartNamingTheFile) {
  for (const char* file : {"TEXT/CYCNAMES.TXT", "TEXT/OUTLABEL.TXT"}) {
    fs::path path = folder.path() / file;
    std::string kept = folder.Read(file);
    fs::remove(path);
    folder.Write("SHO/block.QRV", "x");
    prompter.shown.clear();
    names = NameTables{};
    EXPECT_FALSE(InitMainWindow(names, shell, "", folder.path()));
    ASSERT_EQ(prompter.shown.size(), 1u) << file;
    std::string named = file;
    named.replace(4, 1, "\\");
    EXPECT_NE(prompter.shown[0].text.find(named), std::string::npos) << prompter.shown[0].text;
    EXPECT_EQ(prompter.shown[0].icon, Icon::Critical);
    // Nothing else of the start ran: the old library folder is still there.
    EXPECT_TRUE(fs::exists(folder.path() / "SHO/block.QRV"));
    folder.Write(file, kept);
  }
}

TEST_F(InitMainWindowTest, RenamesOldLibraryFolders) {
  folder.Write("SHO/block.QRV", "x");
  ASSERT_TRUE(InitMainWindow(names, shell, "", folder.path()));
  EXPECT_TRUE(fs::exists(folder.path() / "Users Short Block Files/block.QRV"));
}

// A configuration that keeps changed flags 0..16 all set, and preferences
// with title comments and millimetres, in the program folder `folder`.
void WriteStoredSettings(const fs::path& folder) {
  ConfigData storedConfig;
  EngineData flagged;
  flagged.ChangedFlags.fill(1);
  ASSERT_TRUE(ReadWriteConfig(0, storedConfig, flagged, folder));
  Preferences storedPrefs;
  storedPrefs.TitleComments = {"Title one", "Title two", ""};
  storedPrefs.Prefs[kPrefCycleChannelChoice] = 1;
  ASSERT_TRUE(ReadWritePref(1, storedPrefs, folder));
}

TEST_F(ActivateMainTest, FirstActivationReadsSettingsAndTheCurrentEngine) {
  WriteStoredSettings(folder.path());
  ActivationSteps steps = ActivateMain(Context(), true);
  EXPECT_EQ(engine.ComponentFileNames[0], "350 SB V8 Street.QRV");
  EXPECT_EQ(engine.SpecStore[slot::Bore], "4.000");
  EXPECT_EQ(prefs.TitleComments[0], "Title one");
  // Channel 21 is named before the preferences are read, so by the next
  // activation (the splash closing).
  EXPECT_EQ(names.CycleNames[21], "Carb Signal");
  // Sixteen flags come back from the configuration, the seventeenth not.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(engine.ChangedFlags[i], 1) << i;
  EXPECT_EQ(engine.ChangedFlags[16], 0);
  EXPECT_TRUE(steps.showNotice);
  EXPECT_EQ(shell.NoticeCode, 1);
  EXPECT_TRUE(steps.showEngineComment);
  EXPECT_EQ(shell.ComponentTitle, "Engine");
  EXPECT_EQ(shell.LibraryFolder, "Users Total Engine Files");
  EXPECT_EQ(run.StartupState, 1);
  EXPECT_TRUE(prompter.shown.empty()) << Shown();
  ActivateMain(Context(), true);
  EXPECT_EQ(names.CycleNames[21], "BTU Heat");
}

TEST_F(ActivateMainTest, LaterActivationsReadNothingAgain) {
  WriteStoredSettings(folder.path());
  ActivateMain(Context(), true);
  // Everything on disk changes; the running program keeps what it read.
  fs::remove(folder.path() / "CURENGPR.QRV");
  fs::remove(folder.path() / kConfigFileName);
  Preferences other;
  other.TitleComments = {"Changed", "", ""};
  ASSERT_TRUE(ReadWritePref(1, other, folder.path()));
  engine.ChangedFlags.fill(0);

  ActivationSteps steps = ActivateMain(Context(), true);
  EXPECT_EQ(engine.ComponentFileNames[0], "350 SB V8 Street.QRV");
  EXPECT_EQ(prefs.TitleComments[0], "Title one");
  EXPECT_EQ(engine.ChangedFlags[3], 0);
  EXPECT_FALSE(steps.showNotice);
  EXPECT_TRUE(prompter.shown.empty()) << Shown();
}

TEST_F(ActivateMainTest, NoticeComesAgainAfterTheSplashCloses) {
  EXPECT_TRUE(ActivateMain(Context(), true).showNotice);
  EXPECT_FALSE(ActivateMain(Context(), true).showNotice);
  run.NoticeShown = 0;  // what closing the splash window does
  EXPECT_TRUE(ActivateMain(Context(), true).showNotice);
  EXPECT_FALSE(ActivateMain(Context(), true).showNotice);
}

TEST_F(ActivateMainTest, EveryActivationLetsAKeptOpenEditorCloseNextTime) {
  for (int i = 0; i < 2; ++i) {
    shell.ChildWindowFlag = 1;
    ActivateMain(Context(), true);
    EXPECT_EQ(shell.ChildWindowFlag, 0) << "activation " << i;
  }
}

TEST_F(ActivateMainTest, RefusedCurrentEngineKeepsTheChangedFlags) {
  WriteStoredSettings(folder.path());
  folder.Write("CURENGPR.QRV", "not an engine\r\n");
  engine.ChangedFlags.fill(0);
  ActivateMain(Context(), true);
  EXPECT_EQ(shell.OpenFailedFlag, 1);
  for (int i = 0; i < 17; ++i) EXPECT_EQ(engine.ChangedFlags[i], 0) << i;
  EXPECT_EQ(prompter.shown.size(), 1u) << Shown();
  EXPECT_EQ(run.StartupState, 1);
}

// A current engine whose lines have moved opens at the start: the notice
// names the line where it shows and what that line holds, nothing is set
// aside, and when the program writes the engine back at the exit, the
// bytes the file held are kept beside it, once.
struct MovedLines {
  const char* name;
  const char* fixture;
  const char* where;
};

class DamagedCurrentEngineTest : public MainWindowTest,
                                 public ::testing::WithParamInterface<MovedLines> {};

TEST_P(DamagedCurrentEngineTest, OpensTheLineNamedAndItsBytesAreKeptWhenWrittenOver) {
  WriteStoredSettings(folder.path());
  const std::string bytes =
      ReadFileBytes(fs::path(VELMORA_FIXTURE_DIR) / "damaged" / GetParam().fixture).value();
  folder.Write("CURENGPR.QRV", bytes);
  ActivateMain(Context(), true);
  EXPECT_EQ(shell.OpenFailedFlag, 0);
  EXPECT_FALSE(run.CurrentEngineUnread);
  ASSERT_EQ(prompter.shown.size(), 1u) << Shown();
  const std::string line = GetParam().where;
  EXPECT_NE(Shown().find("May have a line missing, written twice or split at line " + line +
                         " or above it.  Line " + line + " holds '"),
            std::string::npos)
      << Shown();
  EXPECT_NE(engine.SpecStore[slot::Bore], "");
  EXPECT_FALSE(fs::exists(folder.path() / "CURENGPR.QRV.damaged"));

  prompter.answers = {Answer::Yes};
  EXPECT_TRUE(LeaveProgram(Context()));
  EXPECT_EQ(folder.Read("CURENGPR.QRV.damaged"), bytes);
  // The program's own file is what the next exit writes over: the copy
  // stays the file as the user had it.
  prompter.answers = {Answer::Yes};
  EXPECT_TRUE(LeaveProgram(Context()));
  EXPECT_EQ(folder.Read("CURENGPR.QRV.damaged"), bytes);
}

// The shipped 2.0L with a lone CR inside line 275; the street V8 with its
// exhaust table's first lift (line 363) written twice, which puts the last
// lift among the readings at line 371, a flow coefficient no port has; and
// the street V8 with line 314 left out and line 364 written twice, which
// moves the intake table's first lift into its headings and a choice list's
// position into its neighbour's slot, at line 321.
INSTANTIATE_TEST_SUITE_P(
    MovedLines, DamagedCurrentEngineTest,
    ::testing::Values(MovedLines{"StrayCr", "stray-cr-line275-2.0L.QRV", "275"},
                      MovedLines{"LiftWrittenTwice", "line-363-doubled.QRV", "371"},
                      MovedLines{"LeftOutThenWrittenTwice", "line-314-dropped-364-doubled.QRV",
                                 "321"}),
    [](const ::testing::TestParamInfo<MovedLines>& info) { return std::string(info.param.name); });

// Whole current engines open at the start without a word and are not kept
// aside: a comment that is empty, written as its one empty line, comment
// blocks that each end in an empty line, a comment that starts with a year.
class WholeCurrentEngineTest : public MainWindowTest,
                               public ::testing::WithParamInterface<const char*> {};

TEST_P(WholeCurrentEngineTest, OpensWithoutAWord) {
  WriteStoredSettings(folder.path());
  const std::string bytes = ReadFileBytes(fs::path(VELMORA_FIXTURE_DIR) / "whole" / GetParam()).value();
  folder.Write("CURENGPR.QRV", bytes);
  ActivateMain(Context(), true);
  EXPECT_EQ(shell.OpenFailedFlag, 0);
  EXPECT_FALSE(run.CurrentEngineUnread);
  EXPECT_TRUE(prompter.shown.empty()) << Shown();
  EXPECT_FALSE(fs::exists(folder.path() / "CURENGPR.QRV.damaged"));
  EXPECT_EQ(engine.FlowTable[1][1][7], "183");
  EXPECT_EQ(engine.SpecStore[slot::DefaultGasketThickness], ".041");
}

INSTANTIATE_TEST_SUITE_P(KeptFixtures, WholeCurrentEngineTest,
                         ::testing::Values("empty-engine-comment.QRV",
                                           "comment-blocks-end-in-empty-line.QRV",
                                           "comment-first-line-1969.QRV"));

// The shipped current engine cut short inside its comments, which the
// program always ends: inside the first comment, and in the middle of a
// comment line further on. The start tells it once by the line it ends
// after, and the exit that writes over it keeps the bytes it held. Ending
// inside the ninth comment, which a reader takes up to the end of the file,
// or among the See-Engine defaults after the comments is whole: no word,
// and the exit writes over it as over any file of its own.
struct CutCurrentEngine {
  const char* name;
  int lines;         // the whole lines kept
  std::size_t more;  // and this many bytes of the next
  int toldAfter;     // the line the notice names; 0 for none
};

class CutCurrentEngineTest : public MainWindowTest,
                             public ::testing::WithParamInterface<CutCurrentEngine> {};

TEST_P(CutCurrentEngineTest, IsToldAtTheStartAndKeptWhenTheExitWritesOverIt) {
  WriteStoredSettings(folder.path());
  const std::string whole = folder.Read("CURENGPR.QRV");
  std::size_t end = 0;
  for (int line = 0; line < GetParam().lines; ++line) end = whole.find("\r\n", end) + 2;
  const std::string bytes = whole.substr(0, end + GetParam().more);
  folder.Write("CURENGPR.QRV", bytes);
  ActivateMain(Context(), true);
  EXPECT_EQ(shell.OpenFailedFlag, 0);
  EXPECT_EQ(engine.SpecStore[slot::Bore], "4.000");
  for (int s = 330; s <= 336 && GetParam().toldAfter != 0; ++s)
    EXPECT_EQ(engine.SpecStore[static_cast<std::size_t>(s)], "0");
  if (GetParam().toldAfter == 0) {
    EXPECT_TRUE(prompter.shown.empty()) << Shown();
  } else {
    ASSERT_EQ(prompter.shown.size(), 1u) << Shown();
    EXPECT_NE(Shown().find("Ends after line " + std::to_string(GetParam().toldAfter) +
                           ", inside its comments."),
              std::string::npos)
        << Shown();
    EXPECT_EQ(Shown().find("asks whether to go on"), std::string::npos) << Shown();
  }

  prompter.shown.clear();
  prompter.answers = {Answer::Yes};
  EXPECT_TRUE(LeaveProgram(Context()));
  EXPECT_NE(folder.Read("CURENGPR.QRV"), bytes);
  // The bytes the user had, in a file of their own wherever that is kept.
  int kept = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
    if (entry.is_regular_file() && ReadFileBytes(entry.path()) == bytes) ++kept;
  EXPECT_EQ(kept, GetParam().toldAfter == 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    CutShort, CutCurrentEngineTest,
    ::testing::Values(CutCurrentEngine{"InsideItsFirstComment", 379, 0, 379},
                      CutCurrentEngine{"InACommentLineFurtherOn", 389, 20, 390},
                      CutCurrentEngine{"TheNinthCommentWithoutItsEndLine", 402, 0, 0},
                      CutCurrentEngine{"AfterThreeSeeEngineDefaults", 406, 0, 0}),
    [](const ::testing::TestParamInfo<CutCurrentEngine>& info) {
      return std::string(info.param.name);
    });

TEST_F(ActivateMainTest, DamagedSettingsAreKeptAsideAndReportedOnce) {
  struct Case {
    const char* file;
    std::size_t cut;     // bytes of a good file kept: a point among its numbers
    std::string damage;  // what follows them
    const char* said;
  };
  const std::vector<Case> cases = {
      {kConfigFileName, 300, "\"", "VMPCNFG.QRV is damaged; the settings after line"},
      {kPrefFileName, 600, "\"\r\n 1 \r\n", "pref is damaged; the settings on line"},
  };
  for (const Case& test : cases) {
    WriteStoredSettings(folder.path());
    std::string bytes = folder.Read(test.file).substr(0, test.cut) + "\r\n" + test.damage;
    folder.Write(test.file, bytes);
    run = StartupRun{};
    prompter.shown.clear();
    ActivateMain(Context(), true);
    ActivateMain(Context(), true);
    ASSERT_EQ(prompter.shown.size(), 1u) << test.file << Shown();
    EXPECT_NE(Shown().find(test.said), std::string::npos) << Shown();
    EXPECT_NE(Shown().find(std::string("kept as ") + test.file + ".damaged"), std::string::npos)
        << Shown();
    EXPECT_EQ(folder.Read(std::string(test.file) + ".damaged"), bytes);
    fs::remove(folder.path() / (std::string(test.file) + ".damaged"));
  }
  EXPECT_EQ(prefs.TitleComments[0], "Title one");
}

// Where no copy of a damaged configuration or preferences file can be kept
// (every name a copy may take is taken), the start says so, and nothing
// writes over the file in that run: not the exit, not the preferences
// window's OK.
TEST_F(ActivateMainTest, DamagedSettingsThatCanNotBeKeptAreLeftAsTheyAre) {
  WriteStoredSettings(folder.path());
  const std::string configBytes = folder.Read(kConfigFileName).substr(0, 300) + "\r\n\"";
  const std::string prefBytes = folder.Read(kPrefFileName).substr(0, 600) + "\r\n\"\r\n 1 \r\n";
  folder.Write(kConfigFileName, configBytes);
  folder.Write(kPrefFileName, prefBytes);
  for (const char* name : {kConfigFileName, kPrefFileName}) {
    for (int n = 1; n <= kMaxDamagedCopies; ++n)
      fs::create_directory(DamagedCopyPath(folder.path() / name, n));
  }
  ActivateMain(Context(), true);
  ASSERT_EQ(prompter.shown.size(), 2u) << Shown();
  EXPECT_NE(prompter.shown[0].text.find(
                "could not be kept beside it: Every name from VMPCNFG.QRV.damaged to "
                "VMPCNFG.QRV.damaged (99) is taken.\r\rSo that what it holds is not lost, it is "
                "left as it is: the settings and the History Log entries of this run are not "
                "saved."),
            std::string::npos)
      << Shown();
  EXPECT_NE(prompter.shown[1].text.find("Every name from pref.damaged to pref.damaged (99) is "
                                        "taken.\r\rSo that what it holds is not lost, it is left "
                                        "as it is: preferences can not be changed in this run."),
            std::string::npos)
      << Shown();

  prompter.shown.clear();
  PrefForm form(PrefFormContext{prefs, config, shell, engine, names, folder.path()});
  form.Load();
  form.Choose(kPrefCalcRepeatability, 2);
  EXPECT_EQ(form.Ok(), PrefOkResult::WriteFailed);
  prompter.answers = {Answer::Yes};
  EXPECT_TRUE(LeaveProgram(Context()));
  EXPECT_EQ(folder.Read(kConfigFileName), configBytes);
  EXPECT_EQ(folder.Read(kPrefFileName), prefBytes);
}

// A copy a save kept and was cut off before naming is named by the next
// start, once: the one beside the file that holds the bytes recorded for
// it. A file the record names is only compared and told of, never touched.
TEST_F(ActivateMainTest, ACopyNeverNamedIsNamedByTheNextStartOnce) {
  WriteStoredSettings(folder.path());
  const fs::path head = folder.Write("Users Head Files/MYHEAD", "the program's save");
  folder.Write("Users Head Files/MYHEAD.damaged", "the user's older file");
  folder.Write("Users Head Files/MYHEAD.damaged (2)", "the damaged head");
  TempFolder elsewhere;  // a copy was never made there
  elsewhere.Write("X", "the damaged engine");
  elsewhere.Write("X.damaged", "something else");
  WrittenRecord record;
  WrittenFile& kept = record.Newest(FileKey(head));
  kept.written = Sha256Hex("the program's save");
  kept.kept = Sha256Hex("the damaged head");
  kept.told = false;
  WrittenFile& notMade = record.Newest(FileKey(elsewhere.path() / "X"));
  notMade.kept = Sha256Hex("the damaged engine");
  notMade.told = false;
  ASSERT_TRUE(SaveWrittenRecord(record, folder.path()));
  auto files = [&] {
    std::map<fs::path, std::string> all;
    for (const fs::path& where : {head.parent_path(), elsewhere.path()})
      for (const auto& entry : fs::directory_iterator(where))
        all[entry.path()] = ReadFileBytes(entry.path()).value_or("");
    return all;
  };
  const auto before = files();

  ActivateMain(Context(), true);
  ASSERT_EQ(prompter.shown.size(), 1u) << Shown();
  EXPECT_EQ(prompter.shown[0].title, " Damaged File Kept");
  EXPECT_EQ(prompter.shown[0].text,
            "The file MYHEAD showed signs of damage when it was opened.  What it held before the "
            "last save over it is kept, as it was, in the file\r\r     MYHEAD.damaged (2)\r\rin "
            "the folder\r\r     " +
                head.parent_path().string());
  EXPECT_EQ(files(), before);

  run = StartupRun{};
  prompter.shown.clear();
  ActivateMain(Context(), true);
  EXPECT_TRUE(prompter.shown.empty()) << Shown();
  EXPECT_EQ(files(), before);
}

TEST_F(ActivateMainTest, AFolderThatCanNotBeWrittenIsReportedOnce) {
  WriteStoredSettings(folder.path());
  // Nothing can be created where the start-up looks: as a read-only folder.
  TakeEveryChoice(folder.path() / ".write-test", kStagingSuffix);
  ActivateMain(Context(), true);
  ActivateMain(Context(), true);
  ASSERT_EQ(prompter.shown.size(), 1u) << Shown();
  EXPECT_NE(Shown().find("Velmora Pro can not write in its folder"), std::string::npos);
  EXPECT_NE(Shown().find(folder.path().string()), std::string::npos);
  EXPECT_EQ(prefs.TitleComments[0], "Title one");
}

TEST_F(ActivateMainTest, MissingSettingsFilesAreNoError) {
  fs::remove(folder.path() / kConfigFileName);
  fs::remove(folder.path() / kPrefFileName);
  ActivateMain(Context(), true);
  EXPECT_EQ(engine.ComponentFileNames[0], "350 SB V8 Street.QRV");
  EXPECT_EQ(names.CycleNames[21], "Carb Signal");
  EXPECT_TRUE(prompter.shown.empty()) << Shown();
}

TEST_F(ActivateMainTest, ShownTestKeepsComponent20AndTheCommentBox) {
  run.StartupState = 1;
  shell.CurrentComponent = kSavedTestShown;
  ActivationSteps steps = ActivateMain(Context(), false);
  EXPECT_EQ(shell.CurrentComponent, kSavedTestShown);
  EXPECT_FALSE(steps.showEngineComment);
  shell.CurrentComponent = kHead;
  steps = ActivateMain(Context(), true);
  EXPECT_EQ(shell.CurrentComponent, kTotalEngine);
  EXPECT_TRUE(steps.showEngineComment);
}

TEST_F(ActivateMainTest, ImportOfferOnTheEighthActivationWithThePanelShowing) {
  run.StartupState = 1;
  // The manual tip, which would end the count after the offer, is off.
  config.HelpTipStates[25] = 2;
  for (int i = 1; i <= 7; ++i) EXPECT_FALSE(ActivateMain(Context(), true).offerImport) << i;
  EXPECT_TRUE(ActivateMain(Context(), true).offerImport);
  EXPECT_EQ(run.ActivationCount, 1000);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(ActivateMain(Context(), true).offerImport);
  EXPECT_EQ(run.ActivationCount, 1010);
}

TEST_F(ActivateMainTest, ImportOfferWaitsForThePanelButNotPast200) {
  run.StartupState = 1;
  for (int i = 1; i <= 9; ++i) EXPECT_FALSE(ActivateMain(Context(), false).offerImport);
  EXPECT_TRUE(ActivateMain(Context(), true).offerImport);

  run.ActivationCount = 199;
  EXPECT_FALSE(ActivateMain(Context(), false).offerImport);
  EXPECT_EQ(run.ActivationCount, 200);
  EXPECT_FALSE(ActivateMain(Context(), true).offerImport);
}

TEST_F(ActivateMainTest, CountStopsGrowingAt5100) {
  run.StartupState = 1;
  run.ActivationCount = 5099;
  ActivateMain(Context(), true);
  ActivateMain(Context(), true);
  EXPECT_EQ(run.ActivationCount, 5100);
}

}  // namespace
}  // namespace vm::testing
