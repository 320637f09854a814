// The graph loader: which tests and types a graph shows, how many sets that
// makes, what they are called, and the points each source gives.
#include "graphs/graph_data_loader.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "graphs/legend_layout.h"
#include "platform/program_folder.h"
#include "results/results_display.h"
#include "results/test_results_file.h"
#include "saved_tests_fixture.h"

namespace vm::testing {
namespace {

// Each test starts from a nine-point run shown on the grid, 2500 to 6500 RPM in steps of 500, with
// a cycle file of nine blocks for it. A test then writes saved tests or lists into the temporary
// home folder, sets the graph options in `state`, calls Load and checks the sets, names and
// messages it gave. `state` and `plot` live through the whole test, so a second Load sees what the
// first one left.
class GraphLoaderTest : public SavedTestsTest {
 protected:
  void SetUp() override {
    FillNinePointRun();
    ShowOnGrid();
    WriteCycleFile(CycleDataPath(programFolder), 9);
    // One graph type taken from `state`; tests that set this to 0 have their types read from
    // RPMPLOTS.CFG instead.
    state.SingleGraphFlag = 1;
  }
  // Makes the common list the source of the overlays. Each entry takes two lines, and the part
  // before " @ " is the name the set gets. It also turns comparison on, so a test that wants it
  // off must clear the flag afterwards.
  void UseCommonList(const std::vector<std::string>& entries) {
    prefs.Prefs[kPrefCommonListMode] = 1;
    std::string list;
    for (const std::string& entry : entries) list += entry + " @ 3500 1/2/2026\r\n1\r\n";
    home.Write("PLOTDATA/CMMNLIST.", list);
    state.ComparisonFlag = 1;
  }
  GraphLoadOutcome Load() { return LoadGraphData(Context(), state, plot); }
  // Counts sets from 1, as the tests speak of them; at() throws if the load made fewer sets than
  // the test expects.
  const GraphSet& Set(int m) const { return plot.sets.at(static_cast<std::size_t>(m - 1)); }

  GraphState state;
  GraphPlot plot;
};

// The current run has 9 points, T12 has 12 and T20 has 20, so the longest one sets pointsPerSet
// for all three sets.
TEST_F(GraphLoaderTest, ShorterTestEndsInMissingPointsOutsideTheDataRange) {
  SaveTest("SAVEDDTA/ENG/T12", 12, 2000, 500);
  SaveTest("SAVEDDTA/ENG/T20", 20, 1000, 500);
  UseCommonList({"ENG\\T12", "ENG\\T20"});
  ASSERT_EQ(Load(), GraphLoadOutcome::Loaded);
  ASSERT_EQ(plot.sets.size(), 3u);
  EXPECT_EQ(plot.pointsPerSet, 20);
  EXPECT_EQ(state.SetNames[0], "Current");
  EXPECT_EQ(state.SetNames[1], "ENG\\T12");
  EXPECT_EQ(state.SetNames[2], "ENG\\T20");
  EXPECT_EQ(state.LineTypeNames[1], "Row 1, units");
  EXPECT_EQ(state.XAxisTitle, "RPM");
  EXPECT_EQ(state.YAxisTitle, "Brk Tq");
  EXPECT_EQ(state.SetDescriptions[1], "saved for graphs");

  const GraphSet& twelve = Set(2);
  for (int k = 1; k <= 20; ++k) {
    const GraphPoint& p = twelve.points[static_cast<std::size_t>(k - 1)];
    // Past its twelfth point the set repeats that point and flags it missing: k = 15 gives real =
    // 12 and x = 2000 + 500 * 11 = 7500.
    const int real = std::min(k, 12);
    EXPECT_EQ(p.missing, k > 12) << k;
    EXPECT_FLOAT_EQ(p.value, static_cast<float>(SavedValue(1, real))) << k;
    EXPECT_FLOAT_EQ(p.x, 2000.0f + 500 * (real - 1)) << k;
  }
  for (const GraphPoint& p : Set(3).points) EXPECT_FALSE(p.missing);
  // Current results: nine points, the rest missing.
  EXPECT_FALSE(Set(1).points[8].missing);
  EXPECT_TRUE(Set(1).points[9].missing);
  // Both limits come from T20: it starts at 1000, below T12's 2000, and ends at 1000 + 500 * 19 =
  // 10500.
  EXPECT_DOUBLE_EQ(state.window.DataXMax, 10500);
  EXPECT_DOUBLE_EQ(state.window.DataXMin, 1000);
  EXPECT_DOUBLE_EQ(state.window.DataYMax, SavedValue(1, 20));
  EXPECT_DOUBLE_EQ(state.window.DataYMin, 327);
  EXPECT_TRUE(prompter.shown.empty());
}

// One RPM asked of the last test: the cycle block that must be read for it, counted from 0, the
// set's name, and the RPM left in `state` after the load.
struct LastRpmCase {
  double asked;
  int block;
  const char* name;
  double leftAsked;
};

class LastCycleRpm : public GraphLoaderTest, public ::testing::WithParamInterface<LastRpmCase> {};

// The overlay's RPM is looked up in its own run, apart from the current results' RPM: here 3000
// for the current run and `asked` for LAST.
TEST_P(LastCycleRpm, PicksTheRecordedCycleOrTheFirstRpm) {
  const LastRpmCase& c = GetParam();
  // Points at 2000, 2500, ... 6000, so 3500 is block (3500 - 2000) / 500 = 3.
  SaveTest("SAVEDDTA/LAST", 9, 2000, 500);
  state.CycleGraphFlag = 1;
  state.LastTestOverlayFlag = 1;
  state.ComparisonFlag = 1;
  state.SingleCycleType = 4;  // field 6
  state.CycleRpm = 3000;
  state.LastTestCycleRpm = c.asked;
  ASSERT_EQ(Load(), GraphLoadOutcome::Loaded);
  ASSERT_EQ(plot.sets.size(), 2u);
  EXPECT_EQ(plot.pointsPerSet, 180);
  EXPECT_EQ(state.SetNames[0], "Current  3000");
  EXPECT_EQ(state.SetNames[1], c.name);
  EXPECT_DOUBLE_EQ(state.LastTestCycleRpm, c.leftAsked);
  EXPECT_FLOAT_EQ(Set(2).points[10].value, CycleValue(6, c.block, 10));
  // The 180 points are 4 crank degrees apart, so index 10 lies at 40 degrees.
  EXPECT_FLOAT_EQ(Set(2).points[10].x, 40.0f);
  // The current results' 3000 RPM is point 1 of the run.
  EXPECT_FLOAT_EQ(Set(1).points[0].value, CycleValue(6, 1, 0));
  EXPECT_EQ(state.XAxisTitle, "Crank Degrees");
  EXPECT_EQ(state.window.CrankDegreeAxisFlag, 1);
}

// 3500 is recorded and stays as asked. 3600 is not, so the first RPM, 2000, is drawn, named and
// written back as the RPM asked for; the nearest one, 3500, is not taken.
INSTANTIATE_TEST_SUITE_P(Rpms, LastCycleRpm,
                         ::testing::Values(LastRpmCase{3500, 3, "LAST  3500", 3500},
                                           LastRpmCase{3600, 0, "LAST  2000", 2000}));

// Nine listed tests and the current results make 10 files of 4 types, 40 graphs. Whole files are
// dropped until the limit holds: 30 / 4 gives 7 files and 28 sets.
TEST_F(GraphLoaderTest, TooManyTestsKeepTheFirstOnesWithOneMessage) {
  std::vector<std::string> entries;
  for (int i = 1; i <= 9; ++i) {
    SaveTest("SAVEDDTA/ENG/T" + std::to_string(i), 9);
    entries.push_back("ENG\\T" + std::to_string(i));
  }
  UseCommonList(entries);
  state.SingleGraphFlag = 0;
  // After three leading lines come pairs of type and multiplier code: types 1, 2, 3 and 4, the
  // third with code 2. The 0 where a fifth type would stand adds no graph.
  home.Write("PLOTDATA/RPMPLOTS.CFG",
             " 0 \r\n0\r\nmine\r\n 1 \r\n 0 \r\n 2 \r\n 0 \r\n 3 \r\n 2 \r\n 4 \r\n 0 \r\n 0 \r\n");
  ASSERT_EQ(Load(), GraphLoadOutcome::Loaded);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].title, "Too Many Graphs");
  EXPECT_EQ(prompter.shown[0].text,
            "You have selected to make 40 graphs ( 4 graphs for each of 10 data files).  This is "
            "above the program's limit of 30 graphs.\r\rOnly the first 7 files will be graphed.");
  EXPECT_EQ(plot.sets.size(), 28u);
  EXPECT_EQ(state.GraphTestCount, 7);
  EXPECT_EQ(state.TypesPerTest, 4);
  // The current results are the first of the 7 files, so the last one kept is the sixth list
  // entry.
  EXPECT_EQ(state.SetNames[6], "ENG\\T6");
  EXPECT_EQ(state.YAxisTitle, "Brk Tq, Brake HP, Exh Back Pres, Int Vac");
  // Multiplier code 2 turns the third type's values to thousandths.
  EXPECT_EQ(state.LineTypeNames[6], "Row 3, units x .001");
  // Sets run test by test, and by type within a test: index 6 = 1 * 4 + 2 is the second file's
  // third type, that is T1's row 3.
  EXPECT_FLOAT_EQ(Set(7).points[0].value, static_cast<float>(SavedValue(3, 1) * 0.001));
}

// Eight entries are flagged but five are drawn, the first five by index. Unlike the limit on
// graphs, this one is applied without a message.
TEST_F(GraphLoaderTest, HistoryGivesAtMostFiveTestsBesideTheCurrentOnes) {
  HistoryIndex& history = config.History;
  // Entry 0 stands for the current results and gives the first set its name; the saved runs start
  // at entry 1.
  history.HistoryGraphTitles[0] = "Newest run";
  for (int i = 1; i <= 8; ++i) {
    const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
    SaveTest("HISTORY/" + number, 9);
    history.HistoryFileNumbers[static_cast<std::size_t>(i)] = number;
    // The spaces around the title must be gone in SetNames, which expects "run 01".
    history.HistoryGraphTitles[static_cast<std::size_t>(i)] = " run " + number + " ";
    history.HistoryGraphFlags[static_cast<std::size_t>(i)] = 1;
  }
  state.ComparisonFlag = 1;
  view.HistoryRetrievedFlag = 0;
  ASSERT_EQ(Load(), GraphLoadOutcome::Loaded);
  EXPECT_EQ(state.OverlayFromHistory, 1);
  // Reading history tests for the overlay must not mark the results on the grid as retrieved from
  // history.
  EXPECT_EQ(view.HistoryRetrievedFlag, 0);
  EXPECT_EQ(plot.sets.size(), 6u);
  EXPECT_EQ(state.SetNames[0], "Newest run");
  EXPECT_EQ(state.SetNames[1], "run 01");
  EXPECT_EQ(state.SetNames[5], "run 05");
  EXPECT_FALSE(Set(6).points[0].missing);
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(GraphLoaderTest, TheLegendNamesTheUsersTestsAndEnginesInLowerCase) {
  // The results saved as MyTests\LongRun, beside a run of "My 2.1L 16V".
  shell.TestTitle = "Test Results [ MyTests\\LongRun ]";
  SaveTest("HISTORY/01", 9);
  config.History.HistoryFileNumbers[1] = "01";
  config.History.HistoryGraphTitles[1] = "2:05 pm My 2.1L 16V";
  config.History.HistoryGraphFlags[1] = 1;
  state.ComparisonFlag = 1;
  ASSERT_EQ(Load(), GraphLoadOutcome::Loaded);
  // Every character a tenth of the font size wide.
  struct : LegendTextMeasure {
    double Width(std::string_view text, double fontSize) const override {
      return static_cast<double>(text.size()) * fontSize / 10;
    }
  } measure;
  LegendInput in;
  in.state = &state;
  in.prefs = &prefs;
  std::vector<std::string> texts;
  for (const LegendItem& item : MakeLegendLayout(in, measure).items) {
    if (item.kind == LegendItem::Kind::Text) texts.push_back(item.text);
  }
  // Compares the whole text, so the spaces the legend puts around a name count as well.
  auto drawn = [&texts](const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  EXPECT_TRUE(drawn(" test results [ mytests\\longrun ] ")) << ::testing::PrintToString(texts);
  EXPECT_TRUE(drawn(" 2:05 pm my 2.1l 16v ")) << ::testing::PrintToString(texts);
}

// An entry whose number is a path out of the history folder keeps its place in the graph: there
// are still two sets, the second holding nothing but missing points, and one message is shown.
TEST_F(GraphLoaderTest, HistoryEntryWithAnUnsafeNumberIsNotRead) {
  SaveTest("HISTORY/01", 9);
  config.History.HistoryFileNumbers[1] = "..\\SAVEDDTA\\X";
  config.History.HistoryGraphFlags[1] = 1;
  state.ComparisonFlag = 1;
  ASSERT_EQ(Load(), GraphLoadOutcome::Loaded);
  ASSERT_EQ(plot.sets.size(), 2u);
  for (const GraphPoint& p : Set(2).points) EXPECT_TRUE(p.missing);
  ASSERT_EQ(prompter.shown.size(), 1u);
}

// With chain results on the grid each step becomes a set, and the load changes the options to
// suit: comparison goes on, cycle graphing goes off and type 5 becomes type 1.
TEST_F(GraphLoaderTest, ChainStepsAreSetsOfChainResults) {
  FillChainRun(12, 5);
  ShowOnGrid();
  state.CycleGraphFlag = 1;
  state.SingleRpmType = 5;
  ASSERT_EQ(Load(), GraphLoadOutcome::Loaded);
  EXPECT_EQ(state.ComparisonFlag, 1);
  EXPECT_EQ(state.CycleGraphFlag, 0);
  EXPECT_EQ(state.SingleRpmType, 1);
  ASSERT_EQ(plot.sets.size(), 12u);
  for (int t = 0; t < 12; ++t)
    EXPECT_EQ(state.SetNames[static_cast<std::size_t>(t)], "Chain Results");
  EXPECT_EQ(state.LineTypeNames[0], "SPK=30  " + std::string(10, ' '));
  // Power of step 3 at point 2.
  EXPECT_FLOAT_EQ(Set(3).points[1].value, 200 + 20 * 3 + 10 * 2);
  EXPECT_FLOAT_EQ(Set(3).points[1].x, 4000);
  // The steps have five points each, so the sixth is filler.
  EXPECT_TRUE(Set(3).points[5].missing);
}

TEST_F(GraphLoaderTest, SavedChainTestOpenedGraphsItsSteps) {
  FillChainRun(12, 5);
  ShowOnGrid();
  const TestLocation chain{TestPlace::Library, "ENG", "CH12"};
  std::filesystem::create_directories(home.path() / "SAVEDDTA/ENG");
  ASSERT_TRUE(SaveTestResults(Context(), chain, "twelve steps"));
  // Puts another run in memory after the save, so the twelve steps checked below can come only
  // from the file.
  FillNinePointRun();
  ShowOnGrid();
  ASSERT_TRUE(LoadTestFile(Context(), chain, "CHN"));
  // Set beforehand to show that the load leaves the flag as it was, here 1.
  view.HistoryRetrievedFlag = 1;
  ASSERT_EQ(Load(), GraphLoadOutcome::Loaded);
  EXPECT_EQ(view.HistoryRetrievedFlag, 1);
  ASSERT_EQ(plot.sets.size(), 12u);
  EXPECT_EQ(state.SetNames[11], "Chain Results");
  EXPECT_FLOAT_EQ(Set(12).points[4].value, 300 + 10 * 12 + 5);
  EXPECT_TRUE(prompter.shown.empty());
}

// Each RPM in the list becomes a set of the same run, named by the run and its RPM.
TEST_F(GraphLoaderTest, SeveralRpmsOfOneRunAreNamedByTheirRpm) {
  state.CycleGraphFlag = 1;
  state.MultiRpmFlag = 1;
  state.MultiRpmList = {3000, 4000};
  // With the common list as the source the run is called "Current"; with history as the source it
  // takes the title of history entry 0, as the next test shows.
  prefs.Prefs[kPrefCommonListMode] = 1;
  ASSERT_EQ(Load(), GraphLoadOutcome::Loaded);
  ASSERT_EQ(plot.sets.size(), 2u);
  EXPECT_EQ(state.SetNames[0], "Current  3000");
  EXPECT_EQ(state.SetNames[1], "Current  4000");
  // The run starts at 2500, so 4000 is block 3.
  EXPECT_FLOAT_EQ(Set(2).points[0].value, CycleValue(2, 3, 0));
}

TEST_F(GraphLoaderTest, HistorySourcedSeveralRpmsTakeTheNewestEntrysTitle) {
  config.History.HistoryGraphTitles[0] = "Dyno pull 7";
  state.CycleGraphFlag = 1;
  state.MultiRpmFlag = 1;
  state.MultiRpmList = {3000};
  ASSERT_EQ(Load(), GraphLoadOutcome::Loaded);
  EXPECT_EQ(state.SetNames[0], "Dyno pull 7  3000");
}

TEST_F(GraphLoaderTest, TimeAxisTurnsCrankDegreesIntoSeconds) {
  state.CycleGraphFlag = 1;
  state.CycleXAxis = 2;
  state.CycleRpm = 6000;
  prefs.Prefs[kPrefCommonListMode] = 1;
  ASSERT_EQ(Load(), GraphLoadOutcome::Loaded);
  EXPECT_EQ(state.XAxisTitle, "Time after TDC, sec");
  EXPECT_EQ(state.window.CrankDegreeAxisFlag, 0);
  // Step 90 is 360 degrees.
  EXPECT_NEAR(Set(1).points[90].x, 0.01f, 1e-7);
}

// IN counts 1 and EX counts 2, so both together give 3 and neither gives 0; the case of the
// letters does not matter.
TEST_F(GraphLoaderTest, ValveEventWordsGraphAsNumbers) {
  EXPECT_EQ(ValveEventWordValue("IN & EX"), 3);
  EXPECT_EQ(ValveEventWordValue("in"), 1);
  EXPECT_EQ(ValveEventWordValue("Ex"), 2);
  EXPECT_EQ(ValveEventWordValue("None"), 0);
  SaveTest("SAVEDDTA/ENG/T1", 4);
  UseCommonList({"ENG\\T1"});
  // The type whose values are these words; the saved test's four points must come out as numbers,
  // in order.
  state.SingleRpmType = 36;
  ASSERT_EQ(Load(), GraphLoadOutcome::Loaded);
  std::vector<float> values;
  for (int k = 0; k < 4; ++k) values.push_back(Set(2).points[static_cast<std::size_t>(k)].value);
  EXPECT_EQ(values, (std::vector<float>{3, 1, 2, 0}));
}

// Two types are graphed, so sets 3 and 4 both come from LAST. The file is reported once and not
// once for each set.
TEST_F(GraphLoaderTest, MissingOrForeignTestDrawsNothingAndSaysSoOnce) {
  state.SingleGraphFlag = 0;
  home.Write("PLOTDATA/RPMPLOTS.CFG", " 0 \r\n0\r\n\r\n 1 \r\n 0 \r\n 2 \r\n 0 \r\n");
  state.LastTestOverlayFlag = 1;
  state.ComparisonFlag = 1;
  ASSERT_EQ(Load(), GraphLoadOutcome::Loaded);
  ASSERT_EQ(plot.sets.size(), 4u);
  for (int m : {3, 4}) {
    for (const GraphPoint& p : Set(m).points) EXPECT_TRUE(p.missing);
  }
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find("SAVEDDTA\\LAST.DAT"), std::string::npos);

  // Cleared so that the count below covers the second load alone.
  prompter.shown.clear();
  // The file now exists but its header is another format's: the message differs, and the sets stay
  // empty all the same.
  home.Write("SAVEDDTA/LAST.DAT", TestFileText(9, 2000, 500, "VMPRO-QRV-CHN*3.30"));
  ASSERT_EQ(Load(), GraphLoadOutcome::Loaded);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text,
            "Test File SAVEDDTA\\LAST.DAT is not in Velmora Pro format.  Unexpected results are "
            "possible.");
  for (const GraphPoint& p : Set(4).points) EXPECT_TRUE(p.missing);
}

TEST_F(GraphLoaderTest, SavedTestBringsItsDescriptionAndEngineComment) {
  SaveTest("SAVEDDTA/LAST", 9);
  state.LastTestOverlayFlag = 1;
  state.ComparisonFlag = 1;
  ASSERT_EQ(Load(), GraphLoadOutcome::Loaded);
  EXPECT_EQ(state.SetDescriptions[1], "saved for graphs");
  // Without this check the comparison below would also pass with both comments empty.
  EXPECT_FALSE(engine.ComponentComments[0].empty());
  EXPECT_EQ(state.SetEngineComments[1], engine.ComponentComments[0]);
  // Gone the next time: nothing of it is left for that place.
  std::filesystem::remove(home.path() / "SAVEDDTA/LAST.DAT");
  // Same `state` as before, so texts left by the first load would show here if the loader did not
  // blank them.
  ASSERT_EQ(Load(), GraphLoadOutcome::Loaded);
  EXPECT_EQ(state.SetDescriptions[1], "");
  EXPECT_EQ(state.SetEngineComments[1], "");
}

TEST_F(GraphLoaderTest, ARetrievedTestWithoutCyclesDrawsNoCycleAndSaysSo) {
  // What a retrieve leaves when the test's cycles could not be put in place.
  std::filesystem::remove(CycleDataPath(programFolder));
  shell.ResultsState = kResultsSavedTest;
  shell.TestTitle = "Saved Data [DYNO1\\T1]";
  state.CycleGraphFlag = 1;
  state.CycleRpm = 4500;
  prefs.Prefs[kPrefCommonListMode] = 1;
  // The outcome is not checked here: what counts is that the set has no real points and that the
  // message names the cycle file.
  Load();
  ASSERT_FALSE(plot.sets.empty());
  for (const GraphPoint& p : Set(1).points) EXPECT_TRUE(p.missing);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find("PLOTDATA\\PLOTDATA.TMP"), std::string::npos);
}

// 4000 is a recorded RPM of the run, so there is no falling back to the first one. It is block
// (4000 - 2000) / 500 = 4, while the cycle file holds blocks 0 to 2.
TEST_F(GraphLoaderTest, CycleBlockBeyondTheEndOfTheCycleFileIsNotRead) {
  SaveTest("SAVEDDTA/LAST", 9, 2000, 500);
  WriteCycleFile(home.path() / "SAVEDDTA/LAST.PLT", 3);
  state.CycleGraphFlag = 1;
  state.LastTestOverlayFlag = 1;
  state.ComparisonFlag = 1;
  state.LastTestCycleRpm = 4000;
  ASSERT_EQ(Load(), GraphLoadOutcome::Loaded);
  for (const GraphPoint& p : Set(2).points) EXPECT_TRUE(p.missing);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find("SAVEDDTA\\LAST.PLT"), std::string::npos);
}

// With every type 0 the load must stop before it touches the plot, the names or the window;
// otherwise the graph on screen would lose its data.
TEST_F(GraphLoaderTest, NothingToGraphKeepsThePreviousGraph) {
  ASSERT_EQ(Load(), GraphLoadOutcome::Loaded);
  const GraphPlot before = plot;
  const std::string name = state.SetNames[0];
  state.SingleGraphFlag = 0;
  home.Write("PLOTDATA/RPMPLOTS.CFG",
             " 0 \r\n0\r\n\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n");
  EXPECT_EQ(Load(), GraphLoadOutcome::NoGraphs);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "No graphs selected.");
  EXPECT_EQ(plot.sets.size(), before.sets.size());
  EXPECT_EQ(state.SetNames[0], name);
  // Still the first load's limit, the run's last point: 2500 + 500 * 8 = 6500.
  EXPECT_EQ(state.window.DataXMax, 6500);
}

TEST_F(GraphLoaderTest, FixedScalesStayWithTheirGraphUntilAnotherGraphIsLoaded) {
  // The options set before one load and the view mode expected after it. Mode 1 is the full view,
  // 0 is fixed scales, and 2 is scales just typed, which the load turns into 0.
  struct Step {
    int cycle;
    int rpmType;
    int autoscaleNewGraph;
    int viewMode;  // before the load
    int expected;  // after it
  };
  // The first load shows torque; each step then loads again.
  const Step steps[] = {
      {0, 0, 0, 0, 0},                   // scales fixed on torque: kept however often it loads
      {0, 0, 0, 0, 0}, {0, 4, 0, 0, 1},  // another data type is a new graph: its full view
      {0, 4, 0, 0, 0},                   // fixed again on that graph: kept
      {1, 4, 0, 0, 1},                   // cycle data: a new graph
      {0, 4, 0, 2, 0},                   // scales just typed are in force
      {0, 0, 1, 0, 0},                   // the preference keeps fixed scales for a new graph too
  };
  state.GraphViewMode = 1;
  ASSERT_EQ(Load(), GraphLoadOutcome::Loaded);
  // The order of the steps matters: whether a load shows a new graph is judged against the step
  // before. The typed scales, for example, follow a cycle graph, so they hold although the graph
  // is new.
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << s.cycle << " " << s.rpmType << " " << s.viewMode);
    state.CycleGraphFlag = s.cycle;
    state.SingleRpmType = s.rpmType;
    prefs.Prefs[kPrefAutoscaleNewGraph] = s.autoscaleNewGraph;
    state.GraphViewMode = s.viewMode;
    ASSERT_EQ(Load(), GraphLoadOutcome::Loaded);
    EXPECT_EQ(state.GraphViewMode, s.expected);
  }
}

// With no results on the grid there is no "Current" set, so the list's first test moves up to
// index 0 and gives the only set.
TEST_F(GraphLoaderTest, WithoutCurrentResultsTheFirstOverlayIsTestZero) {
  SaveTest("SAVEDDTA/ENG/T1", 9);
  UseCommonList({"ENG\\T1"});
  shell.ResultsState = kResultsNone;
  // Cleared after UseCommonList, which had set it, to show that the load turns comparison on by
  // itself.
  state.ComparisonFlag = 0;
  ASSERT_EQ(Load(), GraphLoadOutcome::Loaded);
  EXPECT_EQ(state.ComparisonFlag, 1);
  ASSERT_EQ(plot.sets.size(), 1u);
  EXPECT_EQ(state.SetNames[0], "ENG\\T1");
}

}  // namespace
}  // namespace vm::testing
