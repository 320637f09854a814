// The Preferences window's logic on a temporary program folder: what
// opening shows, the units question, the test-pressure check, what OK
// stores and writes, the tip and update buttons and the "Find" buttons.
#include "prefs/pref_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/scripted_prompter.h"
#include "settings/config_file.h"
#include "settings/pref_file.h"
#include "support/file_lines.h"
#include "support/locked_folder.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

// Works the Preferences window without a window, on a temporary program folder. The usual path is
// StartWith(), which plants a preferences file and reads it into prefs, then Opened(), which loads
// a form from that file, then choices on the form, then Ok(). The form works on the fixture's own
// prefs, config, shell and engine through Ctx(), so a test reads there what was stored and in
// PrefBytes() what was written. Questions and messages go to the scripted prompter: answers are
// set before the call that asks, and what was shown is checked after it.
class PrefFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The form takes the names of its hidden-data list from these labels, so each gets a text that
    // shows its index.
    for (int i = 0; i < 50; ++i)
      names.OutputLabels[static_cast<std::size_t>(i)] = "Data " + std::to_string(i);
  }

  // Writes `stored` as the preferences file and reads it as the start of
  // the program does.
  void StartWith(const Preferences& stored) {
    // A copy, because the call takes one object for reading and writing and the caller's is const.
    // Here 1 writes the file and 0 reads it, the other way round from ReadWriteConfig.
    Preferences written = stored;
    ASSERT_TRUE(ReadWritePref(1, written, folder.path()));
    ASSERT_TRUE(ReadWritePref(0, prefs, folder.path()));
  }

  PrefForm Opened() {
    PrefForm form(Ctx());
    // Until Load() has run, the form does not show what the file holds.
    form.Load();
    return form;
  }

  // The pointer asOpened is left out here; a test that needs the second engine sets it itself.
  PrefFormContext Ctx() { return {prefs, config, shell, engine, names, folder.path()}; }

  std::string PrefBytes() const { return folder.Read(kPrefFileName); }

  testing::TempFolder folder;
  ScriptedPrompter prompter;
  // Puts the prompter in place for the form, which is never handed it. It must be declared after
  // prompter, so that it goes first while the prompter still exists.
  ScopedPrompter scoped{prompter};
  Preferences prefs;
  ConfigData config;
  ShellState shell;
  EngineData engine;
  NameTables names;
};

TEST_F(PrefFormTest, OpensWithMillimetreClearancesFromTheFile) {
  Preferences stored;
  stored.Prefs[kPrefMetricUnits] = 1;
  stored.Prefs[kPrefIntakeValveClearanceGoal] = 5;
  stored.TitleComments[0] = "Joe's Engines";
  stored.HiddenDataFlags[7] = 1;
  StartWith(stored);
  PrefForm form = Opened();
  // The units in the file decide which clearance list is shown: item 0 reads 1.00 in millimetres
  // and would read .100 in inches. The stored choice is an index and stays 5 in both.
  EXPECT_EQ(form.Items(kPrefIntakeValveClearanceGoal)[0], "1.00");
  EXPECT_EQ(form.Items(kPrefExhaustValveClearanceGoal)[21], "2.000");
  EXPECT_EQ(form.Choice(kPrefMetricUnits), 1);
  EXPECT_EQ(form.UnitsAtLoad(), 1);
  EXPECT_EQ(form.Choice(kPrefIntakeValveClearanceGoal), 5);
  EXPECT_EQ(form.Box(kPrefBoxTitle1), "Joe's Engines");
  EXPECT_TRUE(form.HiddenChosen(7));
  EXPECT_FALSE(form.HiddenChosen(8));
  EXPECT_EQ(form.HiddenDataNames().size(), 50u);
  EXPECT_EQ(form.HiddenDataNames()[49], "Data 49");
}

TEST_F(PrefFormTest, OpeningReadsTheFileAgain) {
  Preferences stored;
  stored.Prefs[kPrefCalcRepeatability] = 2;
  StartWith(stored);
  // Opening must put the file's 2 over this value, or the window would show a setting that was
  // never saved.
  prefs.Prefs[kPrefCalcRepeatability] = 1;  // changed in memory only
  EXPECT_EQ(Opened().Choice(kPrefCalcRepeatability), 2);
}

TEST_F(PrefFormTest, ValueOutsideItsListShowsNothingAndStoresMinusOne) {
  Preferences stored;
  stored.Prefs[kPrefPrinterFontChoice] = 9;
  StartWith(stored);
  PrefForm form = Opened();
  // The list has no item 9, so nothing is selected. OK then stores that state as -1, in memory and
  // in the file, and the 9 is gone.
  EXPECT_EQ(form.Choice(kPrefPrinterFontChoice), -1);
  ASSERT_EQ(form.Ok(), PrefOkResult::Stored);
  EXPECT_EQ(prefs.Prefs[kPrefPrinterFontChoice], -1);
  Preferences reread;
  ASSERT_TRUE(ReadWritePref(0, reread, folder.path()));
  EXPECT_EQ(reread.Prefs[kPrefPrinterFontChoice], -1);
}

TEST_F(PrefFormTest, UnitsChangeAnsweredYesWritesAndConvertsTheEngine) {
  StartWith(Preferences());
  // Four inches, which the change of units turns into 4 x 25.4 = 101.6.
  engine.SpecStore[0] = "4";
  PrefForm form = Opened();
  form.Choose(kPrefMetricUnits, 1);
  // The question comes up inside Ok(), so the answer has to be waiting before the call.
  prompter.answers = {Answer::Yes};
  ASSERT_EQ(form.Ok(), PrefOkResult::Stored);
  // The question itself and at least one message after it.
  ASSERT_GE(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[0].title, "Switch from Inches to Millimeters Dimensions?");
  EXPECT_EQ(prompter.shown[0].defaultButton, 2);
  EXPECT_NE(prompter.shown[0].text.find("current Engine , and all files you 'Open'"),
            std::string::npos);
  // A full preferences file has 282 lines, so a save that stopped partway would show here.
  EXPECT_EQ(testing::CrLfLines(PrefBytes()).size(), 282u);
  EXPECT_EQ(prefs.Prefs[kPrefMetricUnits], 1);
  EXPECT_EQ(engine.SpecStore[0], "101.6");
}

// The engine as the user opened it is converted with the engine, telling
// nothing more: no length of it reads as changed since.
TEST_F(PrefFormTest, UnitsChangeConvertsTheEngineAsOpenedToo) {
  StartWith(Preferences());
  engine.SpecStore[0] = "4";
  // Copied before the change of units, so both engines start in inches and must come out equal.
  EngineData asOpened = engine;
  PrefFormContext ctx = Ctx();
  ctx.asOpened = &asOpened;
  PrefForm form(ctx);
  form.Load();
  form.Choose(kPrefMetricUnits, 1);
  prompter.answers = {Answer::Yes};
  ASSERT_EQ(form.Ok(), PrefOkResult::Stored);
  // The count is kept to compare with a second run that has no asOpened: converting the extra
  // engine must not add a message.
  const std::size_t told = prompter.shown.size();
  EXPECT_EQ(asOpened.SpecStore, engine.SpecStore);
  EXPECT_EQ(asOpened.SpecStore[0], "101.6");
  // Told as often as for the engine alone.
  StartWith(Preferences());
  // The first run left this in millimetres, so it goes back to inches or the second run would
  // convert it twice.
  engine.SpecStore[0] = "4";
  prompter.shown.clear();
  PrefForm alone = Opened();
  alone.Choose(kPrefMetricUnits, 1);
  prompter.answers = {Answer::Yes};
  ASSERT_EQ(alone.Ok(), PrefOkResult::Stored);
  EXPECT_EQ(prompter.shown.size(), told);
}

TEST_F(PrefFormTest, UnitsChangeAnsweredNoKeepsEverythingPending) {
  StartWith(Preferences());
  // The whole file is kept, to show that a No writes nothing at all.
  const std::string before = PrefBytes();
  engine.SpecStore[0] = "4";
  PrefForm form = Opened();
  form.Choose(kPrefMetricUnits, 1);
  form.Choose(kPrefCalcRepeatability, 2);
  prompter.answers = {Answer::No};
  // A No puts the units list back to what was loaded and leaves the other choices on the form,
  // unsaved. Settings, file and engine stay as they were.
  EXPECT_EQ(form.Ok(), PrefOkResult::KeptOpen);
  EXPECT_EQ(form.Choice(kPrefMetricUnits), 0);
  EXPECT_EQ(form.Choice(kPrefCalcRepeatability), 2);
  EXPECT_EQ(PrefBytes(), before);
  EXPECT_EQ(prefs.Prefs[kPrefCalcRepeatability], 0);
  EXPECT_EQ(engine.SpecStore[0], "4");
  // A second OK, with the units as they were, stores the rest.
  EXPECT_EQ(form.Ok(), PrefOkResult::Stored);
  EXPECT_EQ(prefs.Prefs[kPrefCalcRepeatability], 2);
}

TEST_F(PrefFormTest, FailedWriteLeavesSettingsAndEngineAsTheyWere) {
  StartWith(Preferences());
  engine.SpecStore[0] = "4";
  // The form is opened while the file is still good; only the save is to fail.
  PrefForm form = Opened();
  form.Choose(kPrefMetricUnits, 1);
  std::filesystem::remove(folder.path() / kPrefFileName);
  // A folder now stands where the file belongs. The entry inside keeps it from being empty, so a
  // rename can't replace it either.
  std::filesystem::create_directories(folder.path() / kPrefFileName / "blocked");
  prompter.answers = {Answer::Yes};
  EXPECT_EQ(form.Ok(), PrefOkResult::WriteFailed);
  EXPECT_EQ(prefs.Prefs[kPrefMetricUnits], 0);
  // Had the engine been left converted, it would be in millimetres while the settings still said
  // inches.
  EXPECT_EQ(engine.SpecStore[0], "4");
  ASSERT_FALSE(prompter.shown.empty());
  EXPECT_NE(prompter.shown.back().text.find("could not be saved"), std::string::npos);
}

// A refused save names the file and says why, and leaves the file, a link
// the user made in its place and the settings as they were.
TEST_F(PrefFormTest, RefusedSaveSaysWhy) {
  namespace fs = std::filesystem;
  const fs::path path = folder.path() / kPrefFileName;
  // The folder of this path does not exist, so a link to it leads nowhere.
  const fs::path away = folder.path() / "disk away" / kPrefFileName;
  struct Case {
    const char* name;
    // Null stands for the read-only folder, which can't be set up as early as the others; the loop
    // locks it later.
    std::function<void()> refuse;
    std::string words;
  };
  const std::vector<Case> cases = {
      {"read-only folder", nullptr,
       "Can not write the file " + path.string() + ": the folder is read-only"},
      {"link to no file",
       [&] {
         fs::remove(path);
         fs::create_symlink(away, path);
       },
       "Can not write the file " + path.string() + ": pref is a link to " + away.string() +
           ", where there is no file to write"},
      {"left as it was at the start", [&] { prefs.LeftAsItWas = true; },
       "pref was damaged when the program started and no copy of it could be kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes away the link a case may have left, not what it points to. Otherwise StartWith() would
    // try to write through it.
    fs::remove(path);
    StartWith(Preferences());
    // A flag from an earlier case would refuse this one for the wrong reason.
    prefs.LeftAsItWas = false;
    if (c.refuse) c.refuse();
    // Empty marks the case with the link, where there are no bytes to compare; the checks at the
    // end of the loop go by it. The status is asked of the link itself, since following it would
    // find nothing.
    const std::string before = fs::is_symlink(fs::symlink_status(path)) ? "" : PrefBytes();
    PrefForm form = Opened();
    form.Choose(kPrefCalcRepeatability, 2);
    // Only what Ok() says is counted below.
    prompter.shown.clear();
    std::optional<testing::LockedFolder> locked;
    if (!c.refuse) {
      // Locked only now, with the file planted and the form loaded, so that the save alone meets
      // the read-only folder.
      locked.emplace(folder.path());
      if (!locked->locked()) continue;  // no folder here refuses its user
    }
    EXPECT_EQ(form.Ok(), PrefOkResult::WriteFailed);
    // The folder is opened again before the next case has to write there.
    locked.reset();
    ASSERT_EQ(prompter.shown.size(), 1u);
    const std::string& text = prompter.shown[0].text;
    EXPECT_NE(text.find(c.words), std::string::npos) << text;
    EXPECT_NE(text.find("The settings and the engine are as they were."), std::string::npos)
        << text;
    EXPECT_EQ(prefs.Prefs[kPrefCalcRepeatability], 0);
    if (before.empty()) {
      EXPECT_EQ(fs::read_symlink(path), away);
      // A refused save must not build the missing folder behind the link.
      EXPECT_FALSE(fs::exists(away.parent_path()));
    } else {
      EXPECT_EQ(PrefBytes(), before);
    }
  }
}

TEST_F(PrefFormTest, TestPressureCheck) {
  struct Case {
    const char* typed;
    bool accepted;
  };
  // The limits 5 and 100 are themselves accepted, and so is an empty box. Text after a number is
  // refused, 1e308 is a number but far out of range, and 1e400 is too large for a double.
  for (const Case& c : {Case{"4.9", false}, Case{"101", false}, Case{"abc", false},
                        Case{"28abc", false}, Case{"1e308", false}, Case{"1e400", false},
                        Case{"5", true}, Case{"100", true}, Case{"", true},
                        Case{"28", true}}) {
    PrefForm form(Ctx());
    form.Load();
    form.SetBox(kPrefBoxTestPressure, "28");
    // Entering the box notes its text, here 28, and that is what a refused entry goes back to.
    form.BoxFocused(kPrefBoxTestPressure);
    form.SetBox(kPrefBoxTestPressure, c.typed);
    // The warning is returned rather than shown, so an empty result means the text was accepted.
    const std::optional<Message> warning = form.TestPressureLeft(false);
    EXPECT_EQ(!warning, c.accepted) << c.typed;
    if (c.accepted) {
      EXPECT_EQ(form.Box(kPrefBoxTestPressure), c.typed);
    } else {
      EXPECT_EQ(form.Box(kPrefBoxTestPressure), "28") << c.typed;
      ASSERT_TRUE(warning);
      EXPECT_EQ(warning->text, "Default Test Pressure must be between 5 and 100.");
      EXPECT_EQ(warning->title, "Warning");
      EXPECT_EQ(warning->icon, Icon::Exclamation);
    }
  }
}

TEST_F(PrefFormTest, PathControlsFollowTheirLists) {
  PrefForm form = Opened();
  // The two boxes follow their lists in opposite ways: choice 1 for the example source opens its
  // path, choice 1 for hiding the flow bench heads closes the other.
  EXPECT_FALSE(form.StdEditionPathEnabled());
  EXPECT_TRUE(form.FlowBenchPathEnabled());
  form.Choose(kPrefExampleSource, 1);
  form.Choose(kPrefHideFlowBenchHeads, 1);
  EXPECT_TRUE(form.StdEditionPathEnabled());
  EXPECT_FALSE(form.FlowBenchPathEnabled());
  // A disabled box still keeps and stores its text.
  form.SetBox(kPrefBoxFlowBenchFolder, "/opt/flowbench");
  ASSERT_EQ(form.Ok(), PrefOkResult::Stored);
  EXPECT_EQ(prefs.FlowBenchFolder, "/opt/flowbench");
}

TEST_F(PrefFormTest, OkNeverHidesTheFirstThreeDataAndNeverStoresNotUsed) {
  PrefForm form = Opened();
  // 0, 1 and 2 are the data that can't be hidden. 3 is the first that can, and 49 is the last in
  // the list.
  for (int i : {0, 1, 2, 3, 49}) form.SetHiddenChosen(i, true);
  form.Choose(kPrefAutoLinkProgram, 5);
  ASSERT_EQ(form.Ok(), PrefOkResult::Stored);
  EXPECT_EQ(prefs.HiddenDataFlags[0], 0);
  EXPECT_EQ(prefs.HiddenDataFlags[1], 0);
  EXPECT_EQ(prefs.HiddenDataFlags[2], 0);
  EXPECT_EQ(prefs.HiddenDataFlags[3], 1);
  EXPECT_EQ(prefs.HiddenDataFlags[49], 1);
  // Item 5 reads "Not Used" and links to nothing, so OK stores 0 in its place.
  EXPECT_EQ(prefs.Prefs[kPrefAutoLinkProgram], 0);
  form.RestoreAll();
  EXPECT_FALSE(form.HiddenChosen(3));
}

TEST_F(PrefFormTest, OkTwiceWithoutChangeLeavesTheFileByteIdentical) {
  // The values are picked to be awkward for a text file: a path with a comma and a backslash, and
  // a hidden flag, 60, past the 50 names the form lists.
  Preferences stored;
  stored.Prefs[kPrefMetricUnits] = 1;
  stored.Prefs[kPrefGraphLabelFont] = 3;
  stored.StdEditionPath = "C:\\VM32, old";
  stored.DefaultTestPressure = "28";
  stored.UserColorsFlag = 1;
  stored.UserLineColors[2][5] = 12;
  stored.HiddenDataFlags[60] = 1;
  StartWith(stored);
  ASSERT_EQ(Opened().Ok(), PrefOkResult::Stored);
  // The two saves are compared with each other, not with the planted file, which the first OK may
  // still have brought into shape.
  const std::string first = PrefBytes();
  ASSERT_EQ(Opened().Ok(), PrefOkResult::Stored);
  EXPECT_EQ(PrefBytes(), first);
}

TEST_F(PrefFormTest, TurnedOffTipsStayOffAfterTheConfigurationIsWrittenAndRead) {
  PrefForm form = Opened();
  form.TurnOffTips();
  EXPECT_EQ(prompter.shown.back().text, "Info Tips will NOT be display any more.");
  // For the configuration 0 writes and 1 reads, the reverse of ReadWritePref.
  ASSERT_TRUE(ReadWriteConfig(0, config, engine, folder.path()));
  ConfigData reread;
  EngineData other;
  ASSERT_TRUE(ReadWriteConfig(1, reread, other, folder.path()));
  // State 39 is checked in memory because the file would not bring it back.
  EXPECT_EQ(config.HelpTipStates[39], 2);
  // The file keeps the states of tips 0..29.
  for (int i = 0; i < 30; ++i) EXPECT_EQ(reread.HelpTipStates[static_cast<std::size_t>(i)], 2) << i;
  form.RestartTips();
  EXPECT_EQ(config.HelpTipStates[39], 0);
  EXPECT_EQ(prompter.shown.back().text, "Info Tips will start being displayed again.");
}

TEST_F(PrefFormTest, DontAskAboutUpdating) {
  PrefForm form = Opened();
  form.DontAskAboutUpdating();
  // Set in the configuration at once, without an OK.
  EXPECT_EQ(config.ImportOfferCount, 100);
}

TEST_F(PrefFormTest, FindTheVehicleProgramStoresItsFolderWithTheSeparator) {
  // Spaces and small letters on purpose: the seek must be asked for MYVEH.EXE.
  config.VehicleProgramFiles[3] = "  myveh.exe ";
  PrefForm form = Opened();
  std::vector<std::string> sought;
  // Stands in for the search window: it notes the name asked for and answers with a full path, or
  // with an empty text for a file that was not found.
  const PrefSeek seek = [&](const std::string& name) {
    sought.push_back(name);
    return "/home/racer/apps/" + name;
  };
  form.FindVehicleProgram(seek);  // nothing chosen yet
  EXPECT_TRUE(sought.empty());
  EXPECT_NE(prompter.shown.back().text.find("You must choose one of the vehicle programs"),
            std::string::npos);
  // List item 0 names no program, so item 4 is vehicle program 4 - 1 = 3, the slot filled above.
  form.Choose(kPrefAutoLinkProgram, 4);
  form.FindVehicleProgram(seek);
  ASSERT_EQ(sought, std::vector<std::string>{"MYVEH.EXE"});
  EXPECT_EQ(config.VehicleProgramIndex, 3);
  // The folder is stored up to and including the last separator, while the path boxes of the other
  // programs get theirs without it.
  EXPECT_EQ(config.VehicleProgramFolders[3], "/home/racer/apps/");
  EXPECT_EQ(shell.ChildWindowFlag, 0);
}

TEST_F(PrefFormTest, FindTheOtherProgramsFillsTheBoxesWithoutSeparator) {
  PrefForm form = Opened();
  std::vector<std::string> sought;
  form.FindFlowBenchProgram([&](const std::string& name) {
    sought.push_back(name);
    return std::string("/mnt/c/a long folder name of the flow bench program/SVL.EXE");
  });
  // At 51 characters the folder is longer than the 40 that PrefBoxLimit gives for this box. It
  // must still arrive whole, since a shortened path would lead nowhere.
  EXPECT_EQ(form.Box(kPrefBoxFlowBenchFolder),
            "/mnt/c/a long folder name of the flow bench program");
  EXPECT_EQ(prefs.FlowBenchFolder, "");  // stored only by OK
  form.FindStdEdition([&](const std::string& name) {
    sought.push_back(name);
    // An empty answer means not found: the user is told and the box stays as it was.
    return std::string();
  });
  EXPECT_EQ(sought, (std::vector<std::string>{"SVL.EXE", "VM32.EXE"}));
  EXPECT_EQ(prompter.shown.back().text, "Unable to locate the Velmora v3.2 on your system.");
  EXPECT_EQ(form.Box(kPrefBoxStdEditionPath), "");
  // Both of these searches leave the flag at 1, unlike FindVehicleProgram(), and it takes
  // Activated() to clear it.
  EXPECT_EQ(shell.ChildWindowFlag, 1);  // until the window is active again
  form.Activated();
  EXPECT_EQ(shell.ChildWindowFlag, 0);
}

TEST(VehicleProgramFileName, ByIndex) {
  ConfigData config;
  // Slot 3 is the name the user can set, and it comes back trimmed and in capitals. The built-in
  // names keep their own spelling, as CogRat.EXE shows.
  config.VehicleProgramFiles[3] = " run.exe";
  EXPECT_EQ(VehicleProgramFileName(0, config), "DVK32.EXE");
  EXPECT_EQ(VehicleProgramFileName(4, config), "CogRat.EXE");
  EXPECT_EQ(VehicleProgramFileName(5, config), "MileonX.EXE");
  EXPECT_EQ(VehicleProgramFileName(3, config), "RUN.EXE");
  // With no program chosen the index is -1, which must give an empty name and not reach into the
  // table.
  EXPECT_EQ(VehicleProgramFileName(-1, config), "");
}

}  // namespace
}  // namespace vm
