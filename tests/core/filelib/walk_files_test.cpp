// The walks users took to files of the program's own making that it then
// would not open: a 4 in intake valve with row 8 of the flow table entered
// as an L/D of .8 and 1.0; two rows with one lift from the earlier
// versions' and the standard edition's files; a row with a reading and no
// lift yet (of 2 CFM, a coefficient far below any port's, and of 250); a
// last comment line with no line end and no end line. Each walk is
// done again here as the user does it, the program's own save of it is the
// fixture in tests/fixtures/walk, and each fixture opens on every road, is
// calculated and is told before a run only where a value is one no editor
// makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "editors/flow_table_sheet.h"
#include "engine/spec_slots.h"
#include "file_fixture.h"
#include "filelib/engine_file.h"
#include "filelib/engine_file_load.h"
#include "filelib/old_file_import.h"
#include "filelib/open_engine_file.h"
#include "filelib/save_engine_file.h"
#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "saving/program_folder_seed.h"
#include "sim/checks/input_check.h"
#include "sim/run/driver/headless_calculation.h"
#include "sim/table/result_rows.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace vm::testing {
namespace {

namespace fs = std::filesystem;

std::string WalkFixture(const std::string& name) {
  return ReadFileBytes(fs::path(VELMORA_FIXTURE_DIR) / "walk" / name).value_or("");
}

struct Walked {
  std::string fixture;  // the program's save of the walk
  int component;
  std::function<EngineData()> walk;
};

class WalkFilesTest : public FileTest {
 protected:
  WalkFilesTest() {
    SeedProgramFolder(ShippedDataDir(), folder.path());
    hooks.ImportOldEngineFile = ImportOldEngineFile;
  }

  // The shipped street V8 as the program starts with it.
  EngineData Current() {
    folder.Write(kCurrentEngineFile, *ReadFileBytes(ShippedDataDir() / kCurrentEngineFile));
    engine = EngineData();
    shell = ShellState();
    EXPECT_TRUE(LoadCurrentEngine(Context()));
    return engine;
  }

  // Head Specs: Int Valve Diameter 4, the editor's most; Flow Table: row 8
  // at L/D `ld`.
  EngineData FourInchValve(const std::string& ld) {
    EngineData e = Current();
    e.SpecStore[slot::IntakeValveDiameter] = "4";
    FlowTableSheet sheet = LoadFlowTableSheet(e, 0, false);
    FlowTableOrigin origin(e, 0);
    const CellOutcome out = LeaveLiftOverDiameter(sheet, 7, ld, sheet.rows[7].ld);
    EXPECT_FALSE(out.refusal) << out.refusal->text;
    EXPECT_TRUE(origin.Store(sheet, e));
    return e;
  }

  // Flow Table: Clear All Data, the first seven rows typed again as they
  // were, and row 8 a reading with no lift yet.
  EngineData NoLift(const std::string& flow) {
    EngineData e = Current();
    FlowTableSheet sheet = LoadFlowTableSheet(e, 0, false);
    FlowTableOrigin origin(e, 0);
    const FlowTableSheet before = sheet;
    ClearAll(sheet);
    for (int row = 0; row < 7; ++row) {
      EXPECT_FALSE(LeaveLift(sheet, row, before.rows[static_cast<std::size_t>(row)].lift, "").refusal);
      EXPECT_FALSE(LeaveFlow(sheet, row, before.rows[static_cast<std::size_t>(row)].flow, "").refusal);
    }
    const CellOutcome out = LeaveFlow(sheet, 7, flow, "");
    EXPECT_FALSE(out.refusal) << out.refusal->text;
    EXPECT_TRUE(origin.Store(sheet, e));
    return e;
  }

  // Opens the earlier version's or the standard edition's file `source`
  // from the total engine library into the current engine.
  EngineData Imported(const std::string& source) {
    EngineData e = Current();
    folder.Write("Users Total Engine Files/" + source, WalkFixture(source));
    engine = e;
    Front(kTotalEngine, "Users Total Engine Files");
    shell.ChosenPath = source;
    shell.OpenFailedFlag = 0;
    int mode = kOpenLoad;
    OpenEngineFile(mode, Context());
    EXPECT_EQ(shell.OpenFailedFlag, 0) << source;
    return engine;
  }

  std::vector<Walked> Walks() {
    return {
        {"four-inch-ld-0.8.QRV", kTotalEngine, [this] { return FourInchValve(".8"); }},
        {"four-inch-ld-1.0.QRV", kTotalEngine, [this] { return FourInchValve("1.0"); }},
        {"four-inch-ld-1.0.head", kHead, [this] { return FourInchValve("1.0"); }},
        {"no-lift-2cfm.QRV", kTotalEngine, [this] { return NoLift("2"); }},
        {"no-lift-250cfm.QRV", kTotalEngine, [this] { return NoLift("250"); }},
        {"two-rows-550.QRV", kTotalEngine, [this] { return Imported("old-two-rows-550.350"); }},
        {"std-two-lifts-400.QRV", kTotalEngine, [this] { return Imported("std-two-lifts-400.350"); }},
    };
  }

  // The engine a fixture gives at the start, from its library and in the
  // headless run, each without a word; false where one of them refused it.
  bool OpenOnEveryRoad(const std::string& name, int component, std::vector<EngineData>& got) {
    const std::string bytes = WalkFixture(name);
    bool opened = true;
    prefs.Prefs[kPrefMetricUnits] = 0;
    if (component == kTotalEngine) {
      folder.Write(kCurrentEngineFile, bytes);
      engine = EngineData();
      shell = ShellState();
      prompter.shown.clear();
      const bool atStart = LoadCurrentEngine(Context());
      EXPECT_TRUE(atStart) << name << " at the start";
      EXPECT_TRUE(prompter.shown.empty()) << name << " at the start: " << prompter.shown[0].text;
      EXPECT_EQ(folder.Read(kCurrentEngineFile), bytes) << name << " was set aside";
      if (atStart) got.push_back(engine);
      HeadlessCalculation calc(folder.path());
      std::string problem;
      const bool headless = calc.LoadEngine(folder.Resolve(kCurrentEngineFile), problem);
      EXPECT_EQ(problem, "") << name << " headless";
      if (headless) got.push_back(calc.engine);
      opened = atStart && headless;
    }
    const std::string library =
        component == kTotalEngine ? "Users Total Engine Files" : "Users Head Files";
    folder.Write(library + "/" + name, bytes);
    engine = Current();
    Front(component, library);
    shell.ChosenPath = name;
    shell.OpenFailedFlag = 0;
    prompter.shown.clear();
    int mode = kOpenLoad;
    OpenEngineFile(mode, Context());
    EXPECT_EQ(shell.OpenFailedFlag, 0)
        << name << ": " << (prompter.shown.empty() ? "" : prompter.shown.back().text);
    EXPECT_TRUE(prompter.shown.empty()) << name << " from its library: " << prompter.shown[0].text;
    if (shell.OpenFailedFlag != 0) return false;
    got.push_back(engine);
    return opened;
  }

  // The stop the check before Calc HP gives `e`, its questions answered
  // Yes; empty when it lets the run go.
  std::string Stop(EngineData e) {
    prompter.shown.clear();
    prompter.answers.assign(8, Answer::Yes);
    ShellState state;
    AcceptedWarnings accepted;
    CalcErrorLog log;
    CheckInputSpecs({e, state, accepted, log, folder.path(), false});
    prompter.answers.clear();
    return state.InputErrorFlag == 1 && !prompter.shown.empty() ? prompter.shown.back().text : "";
  }
};

// The program's own save of each walk is the fixture, byte for byte.
TEST_F(WalkFilesTest, TheProgramSavesEachWalkAsItsFixture) {
  for (const Walked& w : Walks()) {
    SCOPED_TRACE(w.fixture);
    const std::string fixture = WalkFixture(w.fixture);
    ASSERT_FALSE(fixture.empty());
    EXPECT_EQ(WriteEngineFile(w.walk(), w.component, false), fixture);
  }
  // The walks' values: the L/D road's lifts, the imports' equal lifts in
  // the order read, the row without a lift.
  EXPECT_EQ(FourInchValve(".8").FlowTable[0][0][7], "3.200");
  EXPECT_EQ(FourInchValve("1.0").FlowTable[0][0][7], "4.000");
  const EngineData std400 = Imported("std-two-lifts-400.350");
  EXPECT_EQ(std400.FlowTable[0][0][3], ".400");
  EXPECT_EQ(std400.FlowTable[0][0][4], ".400");
  const EngineData old550 = Imported("old-two-rows-550.350");
  EXPECT_EQ(old550.FlowTable[0][0][4], ".550");
  EXPECT_EQ(old550.FlowTable[0][0][5], ".550");
  const EngineData noLift = NoLift("2");
  EXPECT_EQ(noLift.FlowTable[0][0][7], "");
  EXPECT_EQ(noLift.FlowTable[0][1][7], "2");
}

// Each fixture opens at the start as CURENGPR.QRV, from its library and in
// the headless run, with the values of its walk; nothing is set aside.
TEST_F(WalkFilesTest, EachFixtureOpensOnEveryRoadWithItsValues) {
  for (const Walked& w : Walks()) {
    SCOPED_TRACE(w.fixture);
    const EngineData walked = w.walk();
    std::vector<EngineData> got;
    OpenOnEveryRoad(w.fixture, w.component, got);
    for (const EngineData& e : got) {
      for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(e.FlowTable[0][0][row], walked.FlowTable[0][0][row]) << row;
        EXPECT_EQ(e.FlowTable[0][1][row], walked.FlowTable[0][1][row]) << row;
      }
      EXPECT_EQ(e.SpecStore[slot::IntakeValveDiameter], walked.SpecStore[slot::IntakeValveDiameter]);
    }
  }
}

// A total engine file whose last comment line has neither a line end nor
// the end line after it, from a hand edit: a reader takes the ninth comment
// up to the end of the file, so it opens on every road without a word, with
// that line as the comment and the See-Engine defaults at 0.
TEST_F(WalkFilesTest, ALastCommentLineWithoutItsEndOpensOnEveryRoad) {
  const std::string bytes = WalkFixture("last-comment-no-line-end.QRV");
  ASSERT_NE(bytes.back(), '\n');
  std::vector<EngineData> got;
  EXPECT_TRUE(OpenOnEveryRoad("last-comment-no-line-end.QRV", kTotalEngine, got));
  EXPECT_EQ(got.size(), 3u);
  for (const EngineData& e : got) {
    EXPECT_EQ(e.ComponentComments[kTurbocharger], "Last line without an end");
    EXPECT_EQ(e.SpecStore[SectionStart[16]], "0");
  }
}

// The check before Calc HP stops none of the walks: each value is one its
// editor or importer made.
TEST_F(WalkFilesTest, TheCheckBeforeARunStopsNoneOfTheWalks) {
  for (const Walked& w : Walks()) {
    SCOPED_TRACE(w.fixture);
    EngineData e = Current();
    TextReader reader(WalkFixture(w.fixture));
    std::string lineOne;
    reader.ReadLine(lineOne);
    LoadImageIntoEngine(ReadEngineFileBody(reader, w.component, false), e);
    const std::string stop = Stop(e);
    EXPECT_EQ(stop.find("Flow Table"), std::string::npos) << stop;
    // The standard edition's average runner rating comes in as a runner
    // coefficient of 0, which the check asks for; the other walks go on.
    if (w.fixture.rfind("std-", 0) != 0) {
      EXPECT_EQ(stop, "");
    }
  }
}

// The row with a reading and no lift gets the coefficient of the fixed
// area, and the street V8 runs with it as it ran before such rows were
// stopped: 348 lb-ft at its peak.
TEST_F(WalkFilesTest, TheRowWithoutALiftRuns) {
  HeadlessCalculation calc(folder.path());
  TextReader reader(WalkFixture("no-lift-250cfm.QRV"));
  std::string lineOne;
  reader.ReadLine(lineOne);
  LoadImageIntoEngine(ReadEngineFileBody(reader, kTotalEngine, false), calc.engine);
  ASSERT_TRUE(calc.Run());
  const RunResults& r = *calc.results;
  ASSERT_FALSE(r.Status.Failed());
  double peak = 0;
  for (int p = 1; p <= r.RpmPointCount; ++p)
    peak = std::max(peak, LeadingNumber(r.ResultsTable[static_cast<std::size_t>(p)]
                                                      [static_cast<std::size_t>(row::TorqueRow)]));
  EXPECT_EQ(std::round(peak), 348);
}

// An earlier version's file with a lift of 2147483648 in its flow table:
// imported, saved by the program and opened again, and told by the check
// before a run by its row and value.
TEST_F(WalkFilesTest, AnEarlierFilesLiftNoEditorMakesIsToldBeforeTheRunAndItsSaveReopens) {
  const std::string source =
      *ReadFileBytes(fs::path(VELMORA_FIXTURE_DIR) / "damaged" / "old-flow-lift-2147483648.350");
  folder.Write("Users Total Engine Files/OLDLIFT.350", source);
  engine = Current();
  Front(kTotalEngine, "Users Total Engine Files");
  shell.ChosenPath = "OLDLIFT.350";
  shell.OpenFailedFlag = 0;
  int mode = kOpenLoad;
  OpenEngineFile(mode, Context());
  ASSERT_EQ(shell.OpenFailedFlag, 0) << (prompter.shown.empty() ? "" : prompter.shown.back().text);
  const std::string told =
      "The setting Valve Lift, in of row 5 in the Intake Flow Table in the Head Specs Menu is "
      "'2147483648'.  It must lie between .001 and 3.";
  EXPECT_EQ(Stop(engine).rfind(told, 0), 0u) << Stop(engine);

  folder.Write("Users Total Engine Files/SAVED", WriteEngineFile(engine, kTotalEngine, false));
  shell.ChosenPath = "SAVED";
  shell.OpenFailedFlag = 0;
  mode = kOpenLoad;
  OpenEngineFile(mode, Context());
  EXPECT_EQ(shell.OpenFailedFlag, 0);
  EXPECT_EQ(engine.FlowTable[0][0][4], "2147483648");
  EXPECT_EQ(Stop(engine).rfind(told, 0), 0u) << Stop(engine);
}

// The program's saves of two earlier versions' files, opened again: the
// notice names the line that holds the value no editor makes and says what
// is wrong with it. The list positions the import left as those files hold
// them ("2", not " 2") are no sign that a line moved.
TEST_F(WalkFilesTest, TheSaveOfAnImportIsToldAtTheLineOfItsValue) {
  std::string head = *ReadFileBytes(fs::path(VELMORA_FIXTURE_DIR) / "oldfiles" / "OLDHEAD.HEA");
  // The intake table's last lift.
  head.replace(head.find("\r\n.800\r\n") + 2, 4, "-1");
  const ToldFileCase cases[] = {
      {"an earlier total engine with a lift of 2147483648", kTotalEngine,
       "Users Total Engine Files",
       *ReadFileBytes(fs::path(VELMORA_FIXTURE_DIR) / "damaged" / "old-flow-lift-2147483648.350"),
       "split at line 348 or above it.  Line 348 holds '2147483648': no valve opens so far"},
      {"an earlier head with a lift of -1", kHead, "Users Head Files", head,
       "split at line 46 or above it.  Line 46 holds '-1': no lift is below 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Write(std::string(c.library) + "/EARLIER", c.bytes);
    engine = Current();
    Front(c.component, c.library);
    shell.ChosenPath = "EARLIER";
    shell.OpenFailedFlag = 0;
    int mode = kOpenLoad;
    OpenEngineFile(mode, Context());
    ASSERT_EQ(shell.OpenFailedFlag, 0);

    // Saved under its own name, as the editors' save does.
    shell.SaveMode = kSaveLibraryFile;
    ASSERT_TRUE(SaveEngineFile(Context()));
    shell.ChosenPath = "EARLIER";
    prompter.shown.clear();
    shell.OpenFailedFlag = 0;
    mode = kOpenLoad;
    OpenEngineFile(mode, Context());
    EXPECT_EQ(shell.OpenFailedFlag, 0);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find(c.told), std::string::npos) << prompter.shown[0].text;
    EXPECT_EQ(prompter.shown[0].text.find("a list's position"), std::string::npos)
        << prompter.shown[0].text;
  }
}

// An earlier-layout cam file gives its fifteenth dynamics line too, and
// the cam file the program saves from it opens again.
TEST_F(WalkFilesTest, AnEarlierLayoutCamKeepsItsFifteenthDynamicsLineAndItsSaveReopens) {
  std::string cam = "VMPRO-QRV-Ca2.10\r\n";
  for (int i = 0; i < 20; ++i) cam += "1\r\n";
  for (int i = 0; i < 15; ++i) cam += std::to_string(i + 2) + "\r\n";
  cam += "0\r\nEarlier cam\r\n-9999\r\n";
  folder.Write("Users Cam Valve Train Files/OLDCAM", cam);
  engine = Current();
  Front(kCamValveTrain, "Users Cam Valve Train Files");
  shell.ChosenPath = "OLDCAM";
  shell.OpenFailedFlag = 0;
  int mode = kOpenLoad;
  OpenEngineFile(mode, Context());
  ASSERT_EQ(shell.OpenFailedFlag, 0);
  EXPECT_EQ(engine.SpecStore[static_cast<std::size_t>(SectionStart[8]) + 14], "16");
  const EngineData imported = engine;

  folder.Write("Users Cam Valve Train Files/SAVED", WriteEngineFile(engine, kCamValveTrain, false));
  shell.ChosenPath = "SAVED";
  shell.OpenFailedFlag = 0;
  mode = kOpenLoad;
  OpenEngineFile(mode, Context());
  EXPECT_EQ(shell.OpenFailedFlag, 0)
      << (prompter.shown.empty() ? "" : prompter.shown.back().text);
  for (int slot = SectionStart[6]; slot < SectionStart[9] - 1; ++slot)
    EXPECT_EQ(engine.SpecStore[static_cast<std::size_t>(slot)],
              imported.SpecStore[static_cast<std::size_t>(slot)])
        << slot;
}

}  // namespace
}  // namespace vm::testing
