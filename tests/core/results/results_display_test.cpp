// The results display: grid, titles, collapsed rows, chain averages and
// marks, the history entry, the comparison labels and the layout.
#include "results/results_display.h"

#include <filesystem>
#include <vector>

#include "platform/number_forms.h"
#include "results/results_grid_fill.h"
#include "sim/table/result_rows.h"
#include "support/shown_results_fixture.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

// Runs result tables through ShowCalcResults and reads back the grid, the view, the labels and the
// history. Flags, preferences and table cells must be set before that call, since it works from
// their values at that moment. Some tests call it twice, because certain effects appear only on
// the second showing or must not happen again. Grid cells are addressed row first, while
// SetResultCell and ResultsTable take the column first.
class ResultsDisplayTest : public ShownResultsTest {};

TEST_F(ResultsDisplayTest, SingleRunFillsSixtyRowsWithTheirTitles) {
  FillNinePointRun();
  ShowCalcResults(Context());
  EXPECT_EQ(grid.Rows(), 60);
  // One title column and 20 point columns make 21. This run fills columns 1 to 9, so 10 to 20 must
  // be blank.
  EXPECT_EQ(grid.Columns(), 21);
  EXPECT_EQ(grid.Text(0, 0), "Engine RPM");
  EXPECT_EQ(grid.Text(1, 0), "Brk Tq, ft lb");
  EXPECT_EQ(grid.Text(4, 0), "Int Vac, \"Hg");
  EXPECT_EQ(grid.Text(40, 0), "Primary Jet");
  EXPECT_EQ(grid.Text(41, 0), "Secondary Jet");
  EXPECT_EQ(grid.Text(27, 0), names.OutputLabels[27]);
  for (int r = 50; r < 60; ++r) EXPECT_EQ(grid.Text(r, 0), "") << r;
  EXPECT_EQ(grid.Text(0, 9), "6500    ");
  for (int c = 10; c <= 20; ++c) EXPECT_EQ(grid.Text(1, c), "") << c;
  // Rows the run never wrote are collapsed; written ones, blank or not, show.
  EXPECT_EQ(view.RowHeights[row::TorqueRow], kRowShownHeight);
  EXPECT_EQ(view.RowHeights[row::InjectorDutyRow], kRowShownHeight);
  EXPECT_EQ(view.RowHeights[row::ScEfficiencyRow], kRowCollapsedHeight);
  EXPECT_EQ(view.RowHeights[55], kRowCollapsedHeight);
  EXPECT_EQ(view.ResultsShownFlag, 1);
  EXPECT_EQ(view.SpecialCalcText.size(), 33u * 77);
  EXPECT_EQ(view.SpecialCalcText.substr(0, 14), "Special line 2");
  EXPECT_EQ(shell.CurrentComponent, kSavedTestShown);
}

TEST_F(ResultsDisplayTest, SuperchargedAndInjectedTitles) {
  FillNinePointRun();
  // Both flags are set before the display, and rows 4, 40 and 41 get other titles than in the
  // plain run above.
  shell.SuperchargedFlag = 1;
  shell.FuelInjectedFlag = 1;
  ShowCalcResults(Context());
  EXPECT_EQ(grid.Text(4, 0), "Boost, PSI");
  EXPECT_EQ(grid.Text(40, 0), "Injctr Dty Cyc, %");
  EXPECT_EQ(grid.Text(41, 0), "Inj Plse Wdth, ms");
}

TEST_F(ResultsDisplayTest, HidingTorqueShowsEveryRowAgain) {
  FillNinePointRun();
  prefs.HiddenDataFlags[row::ExhaustBackPressureRow] = 1;
  ShowCalcResults(Context());
  EXPECT_EQ(view.RowHeights[row::ExhaustBackPressureRow], kRowCollapsedHeight);
  // Hiding the torque row works as a reset: the display sets the flags back to 0, torque's own
  // included, and the row hidden earlier returns.
  prefs.HiddenDataFlags[row::TorqueRow] = 1;
  ShowCalcResults(Context());
  EXPECT_EQ(prefs.HiddenDataFlags[row::ExhaustBackPressureRow], 0);
  EXPECT_EQ(prefs.HiddenDataFlags[row::TorqueRow], 0);
  EXPECT_EQ(view.RowHeights[row::ExhaustBackPressureRow], kRowShownHeight);
}

TEST_F(ResultsDisplayTest, BeforeARunTitlesStandOverEmptyCells) {
  EraseResults(*results);
  // A marker text shows that the display leaves the peak label alone when there are no results to
  // make one from.
  view.PeakLabel = "from before";
  ShowCalcResults(Context());
  // With no run, no row is collapsed. After a run, the rows it never wrote are.
  for (int r = 0; r < 60; ++r)
    EXPECT_EQ(view.RowHeights[static_cast<std::size_t>(r)], kRowShownHeight);
  EXPECT_EQ(grid.Text(1, 1), "");
  EXPECT_EQ(view.PeakLabel, "from before");
  EXPECT_EQ(view.Notes.Caption, "");
  EXPECT_EQ(view.Notes.NotesText, "");
}

TEST_F(ResultsDisplayTest, ASingleRunAfterAChainShowsNoChainNoteWhileItRuns) {
  EraseResults(*results);
  // The chain note appears even over an empty table, because the chain flag alone brings it up.
  shell.ChainFlag = 3;
  ShowCalcResults(Context());
  EXPECT_EQ(view.PeakLabel, "Not available for\rchain calculations");
  view.ShownTest = TestLocation{TestPlace::History, "", "02"};
  view.HistoryRetrievedFlag = 1;

  shell.ChainFlag = 0;
  // This has to come before the next display. Showing an empty table leaves the peak label as it
  // is, so the chain note would otherwise stay up while the single run is working.
  BeginNewResults(view);
  ShowCalcResults(Context());  // before the run: titles over empty cells
  EXPECT_EQ(view.PeakLabel, "");
  EXPECT_FALSE(view.ShownTest);
  EXPECT_EQ(view.HistoryRetrievedFlag, 0);
  FillNinePointRun();
  ShowCalcResults(Context());
  EXPECT_EQ(view.PeakLabel.substr(0, 5), "PkTq=");
}

// A chain table of 9 points whose rows average to the display's boundary
// cases.
class ChainAverageTest : public ShownResultsTest {
 protected:
  // Writes the title and then the values from column 1 onward. An empty list makes a heading row
  // with no points.
  void Row(int r, const char* title, std::vector<double> values) {
    results->ResultRowTitles[static_cast<std::size_t>(r)] = title;
    int c = 1;
    for (double v : values) SetResultCell(*results, c++, r, PlainText(v));
  }
  void SetUp() override {
    EraseResults(*results);
    std::vector<double> rpms;
    // Nine points, from 3000 up to 3000 + 500 * 8 = 7000.
    for (int p = 0; p < 9; ++p) rpms.push_back(3000 + 500 * p);
    Row(0, "", rpms);
    Row(1, "Chain #  1", {});
    // The values sit on either side of the limits where the display drops a decimal: 19.994 shows
    // as 19.99, 20 as 20.0, 199.96 as 200.0 and 200 as 200.
    Row(2, "SPK=30    Tq", std::vector<double>(9, 19.994));
    Row(3, "          HP", std::vector<double>(9, 20));
    Row(4, "Chain #  2", {});
    Row(5, "SPK=32    Tq", std::vector<double>(9, 199.96));
    Row(6, "          HP", std::vector<double>(9, 200));
    // The 0 ends the row, so the mean is (100 + 200) / 2 = 150 and the 400 after it does not
    // count.
    Row(8, "SPK=34    Tq", {100, 200, 0, 400});
    results->RpmPointCount = 9;
    results->ResultRowCount = 10;
    shell.ChainFlag = 4;
    shell.ChainAverageFlag = 1;
  }
};

TEST_F(ChainAverageTest, MeansStandAfterTheLastPointWithTheBestMarked) {
  ShowCalcResults(Context());
  // The average flag adds one column to the usual 21, so a row with all 20 points filled still has
  // a place for its mean.
  EXPECT_EQ(grid.Columns(), 22);
  EXPECT_EQ(grid.Rows(), 111);
  EXPECT_EQ(grid.Text(0, 10), "Avg     ");
  EXPECT_EQ(grid.Text(2, 10), "19.99   ");
  EXPECT_EQ(grid.Text(3, 10), "20.0    ");
  // The mark is a space and a star after the text padded to eight characters. Torque and power are
  // marked separately, here both in chain 2.
  EXPECT_EQ(grid.Text(5, 10), "200.0    *");
  EXPECT_EQ(grid.Text(6, 10), "200      *");
  // The mean of the values before the 0 stands in its place.
  EXPECT_EQ(grid.Text(8, 3), "150.0   ");
  EXPECT_EQ(results->ResultsTable[3][8], "150.0   ");
  // The mean is also written back into the results table, but without the mark.
  EXPECT_EQ(results->ResultsTable[10][5], "200.0   ");
  EXPECT_EQ(grid.Text(1, 10), "");
  EXPECT_EQ(view.Notes.Caption, "Notes:  Not available for Chain Calculation");
  EXPECT_EQ(view.PeakLabel, "Not available for\rchain calculations");
  // A chain has no special calculations box.
  EXPECT_FALSE(view.Layout.BoxShown);
  EXPECT_DOUBLE_EQ(view.Layout.GridHeight, 0.88);
}

TEST_F(ChainAverageTest, TwentyPointsPutTheMeansInTheExtraColumnOnly) {
  // Rows 0 and 2 now have all 20 points, so their means move from column 10 to column 21. The
  // other rows still end earlier.
  for (int r : {0, 2}) {
    for (int c = 10; c <= 20; ++c) SetResultCell(*results, c, r, r == 0 ? "9000" : "19.994");
  }
  ShowCalcResults(Context());
  // Only row 2 reaches column 21, so it holds the best torque; no power
  // row does, and the power mark goes to the RPM row.
  EXPECT_EQ(grid.Text(0, 21), "Avg *");
  EXPECT_EQ(grid.Text(2, 21), "19.99 *");
  // Column 20 keeps its own value, because the mean of a full row goes to the grid alone and must
  // not overwrite the last point.
  EXPECT_EQ(results->ResultsTable[20][2], "19.994  ");
}

TEST_F(ChainAverageTest, WithoutTheMarkerThereIsNoAverageColumn) {
  // The chain flag is still 4, so this shows that the average column depends on its own flag.
  shell.ChainAverageFlag = 0;
  ShowCalcResults(Context());
  EXPECT_EQ(grid.Columns(), 21);
  EXPECT_EQ(grid.Text(0, 10), "");
  EXPECT_EQ(grid.Text(2, 0), "SPK=30    Tq");
}

TEST_F(ChainAverageTest, NoPositiveTorqueMarksTheRpmRow) {
  // With rows 2 and 5 below zero, no torque mean beats the starting value of the search, and the
  // mark falls on row 0.
  for (int c = 1; c <= 9; ++c) {
    SetResultCell(*results, c, 2, "-5");
    SetResultCell(*results, c, 5, "-5");
  }
  SetResultCell(*results, 1, 8, "-5");
  ShowCalcResults(Context());
  EXPECT_EQ(grid.Text(0, 10), "Avg      *");
}

TEST_F(ResultsDisplayTest, FinishedRunJoinsTheHistoryAndIsCompared) {
  FillNinePointRun();
  // An earlier test with known figures fills the newest slot, to be pushed down and compared with
  // the new run.
  config.History.HistoryFileNumbers[0] = "04";
  config.History.HistoryPeakTorques[0] = "390";
  config.History.HistoryAvgTorques[0] = "350";
  config.History.HistoryPeakPowers[0] = "400";
  config.History.HistoryAvgPowers[0] = "300";
  // This flag asks the display to add the run to the history. It is cleared once that is done, so
  // showing the run again adds nothing.
  shell.HistoryPendingFlag = 1;
  prefs.Prefs[kPrefResultsSummaryMode] = 1;
  ShowCalcResults(Context());
  EXPECT_EQ(shell.HistoryPendingFlag, 0);
  EXPECT_EQ(config.History.HistoryPeakTorques[0], "405");
  EXPECT_TRUE(fs::exists(home.path() / "HISTORY" / "00.DAT"));
  EXPECT_TRUE(view.CompareShown);
  EXPECT_EQ(view.CompareLabels[0], "\rNew\rLast");
  // Each label is a small column split by carriage returns: heading, new value, last value.
  EXPECT_EQ(view.CompareLabels[1], "Pk Tq\r405\r390");
  EXPECT_EQ(view.CompareLabels[4], "Avg\r" + config.History.HistoryAvgPowers[0] + "\r300");

  // Shown again, the run is not added a second time.
  ShowCalcResults(Context());
  // A second add would have moved 390 on to slot 2, which must still be empty.
  EXPECT_EQ(config.History.HistoryPeakTorques[1], "390");
  EXPECT_EQ(config.History.HistoryPeakTorques[2], "");
}

TEST_F(ResultsDisplayTest, LayoutFollowsTheBoxSizeAndTheDynoLoss) {
  FillNinePointRun();
  prefs.Prefs[kPrefSpecialCalcsSize] = 2;
  // The road names need both a loss in the specs and the preference that allows it.
  engine.SpecStore[slot::ChassisDynoLoss] = "12";
  prefs.Prefs[kPrefAllowChassisDynoLoss] = 1;
  ShowCalcResults(Context());
  EXPECT_DOUBLE_EQ(view.Layout.GridTop, 0.085);
  EXPECT_DOUBLE_EQ(view.Layout.GridHeight, 0.86);
  EXPECT_DOUBLE_EQ(view.Layout.BoxTop, 0.95);
  // The box takes what is left below its top, 1 - 0.95. That is not exact in binary, hence the
  // tolerance.
  EXPECT_NEAR(view.Layout.BoxHeight, 0.05, 1e-12);
  EXPECT_EQ(names.OutputLabels[1], "Road Tq, ft lb");
  EXPECT_EQ(names.OutputLabels[2], "Road HP");
  // The road names reach the grid at the next fill.
  ShowCalcResults(Context());
  EXPECT_EQ(grid.Text(2, 0), "Road HP");
  EXPECT_EQ(view.VehicleLabel, "You can 'Auto-Link' to Vehicle Programs. Click here to see how.");
  EXPECT_EQ(view.VehicleLabelTwips, kVehicleHintTwips);
}

// Shown again, results name their torque and power rows as the run that
// made them applied the chassis dyno loss, whatever engine and preferences
// are in front now.
TEST_F(ResultsDisplayTest, TheTorqueRowsAreNamedAsTheRunOfTheShownResults) {
  // The kept values belong to the run being shown, the front values to the engine and preferences
  // now loaded. Only the kept pair may decide the name.
  struct Case {
    const char* keptLoss;
    int keptAllow;
    const char* frontLoss;
    int frontAllow;
    const char* torque;
  };
  // The first case has a loss only in the run, the second only in front. In the third the run had
  // a loss of 12 but did not allow it, so it keeps the brake name.
  const Case cases[] = {
      {"12", 1, "0", 0, "Road Tq, ft lb"},
      {"0", 1, "12", 1, "Brk Tq, ft lb"},
      {"12", 0, "12", 1, "Brk Tq, ft lb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keptLoss) + " kept, " + c.frontLoss + " in front");
    FillNinePointRun();
    // The run's specs are changed in a copy, so the engine in front can be given a different loss.
    EngineData kept = engine;
    kept.SpecStore[slot::ChassisDynoLoss] = c.keptLoss;
    results->Specs = std::make_shared<const EngineData>(kept);
    results->NotesPrefs = NotesPreferences{c.keptAllow, 0};
    engine.SpecStore[slot::ChassisDynoLoss] = c.frontLoss;
    prefs.Prefs[kPrefAllowChassisDynoLoss] = c.frontAllow;
    ShowCalcResults(Context());
    EXPECT_EQ(names.OutputLabels[1], c.torque);
  }
}

TEST_F(ResultsDisplayTest, BackIsOfferedAtOnceWithoutAVehicleLink) {
  prefs.Prefs[kPrefAutoLinkProgram] = 2;
  shell.PastTestsFlag = 0;
  ResultsWindowLoaded(Context());
  EXPECT_FALSE(view.BackEnabled);
  // No link to wait for in this program: the display offers Back.
  FillNinePointRun();
  // A pending link is cleared here although none is run. Left set, it would keep Back waiting for
  // a link that never comes.
  shell.AutoLinkPendingFlag = 1;
  ShowCalcResults(Context());
  EXPECT_TRUE(view.BackEnabled);
  EXPECT_EQ(shell.AutoLinkPendingFlag, 0);
  // When past tests are being viewed, Back is enabled as soon as the window loads.
  shell.PastTestsFlag = 1;
  ResultsWindowLoaded(Context());
  EXPECT_TRUE(view.BackEnabled);
}

TEST_F(ResultsDisplayTest, BackWaitsForTheLinkOnlyWhenOneRuns) {
  prefs.Prefs[kPrefAutoLinkProgram] = 3;
  shell.PastTestsFlag = 0;
  std::vector<int> modes;
  hooks.AutoLinkVehicleProgram = [&](int mode) { modes.push_back(mode); };
  ResultsWindowLoaded(Context());
  FillNinePointRun();
  shell.AutoLinkPendingFlag = 1;
  view.VehicleLabelTwips = kVehicleHintTwips;
  ShowCalcResults(Context());
  EXPECT_EQ(modes, std::vector<int>{1});
  // The program's label narrows to its column beside the other two.
  EXPECT_EQ(view.VehicleLabelTwips, kVehicleColumnTwips);
  EXPECT_EQ(config.VehicleProgramIndex, 2);
  EXPECT_FALSE(view.BackEnabled);  // the link enables it when it ends
  // Shown again with no run just finished: no link, and Back is not left
  // disabled for good.
  ShowCalcResults(Context());
  // The pending flag was not set again, so the hook is not called a second time and Back is
  // enabled at once.
  EXPECT_EQ(modes.size(), 1u);
  EXPECT_TRUE(view.BackEnabled);
}

}  // namespace
}  // namespace vm::testing
