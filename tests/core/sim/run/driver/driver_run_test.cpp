/*
 * Runs the calculation driver against a scripted host and scripted models, then checks what it
 * left in the results, the shell flags, the cycle-data file and the fakes' records. A test sets
 * its range or flags first and then calls Calculate, which pumps the host while it works. Hooks on
 * the pump and on the stop poll let a test look in or interfere in the middle of a run. The fakes'
 * records add up from one Calculate to the next, so tests that run several times clear what they
 * count.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/sim/run/driver/driver_fakes.h"

namespace vm {
namespace {

// Without SetRange a run has three RPM points, the middle one at 2500, and each settles in three
// cycles. Expected counts such as 17 * 9 polls rest on that.
class DriverRun : public ::testing::Test, public testing::DriverFixture {
 protected:
  // A stop request that arrives at the first poll of RPM point `point`.
  void StopAtPoint(int point, int request) {
    // The models' currentPoint is still 0 during the set-up, so no request is seen there. With >=
    // the request stays up at later polls too.
    host.stopWhen = [this, point, request] {
      return models.currentPoint >= point ? request : 0;
    };
  }
};

TEST_F(DriverRun, ASingleRunWritesTheWholeCycleDataFile) {
  SetRange("2000", "8", "500");
  ASSERT_TRUE(Calculate());
  const auto path = CycleDataPath(folder);
  // 1441 records are one for the RPMs plus 8 points of 180 steps.
  EXPECT_EQ(std::filesystem::file_size(path), 116u * 1441u);

  CycleDataFile file;
  ASSERT_TRUE(file.Open(path));
  CycleRecord record{};
  ASSERT_TRUE(file.Read(1, record));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(record[i], 2000 + 500 * i);
  // With the crank loop starting at 110 degrees, the first recorded step
  // is 112 and each record is 4 degrees on.
  for (int r : {0, 3, 7}) {
    // The first two steps, a middle one and the last: step 179 stands at 112 + 716 = 828 degrees.
    for (int s : {0, 1, 90, 179}) {
      ASSERT_TRUE(file.Read(CycleRecordNumber(r, s), record));
      EXPECT_EQ(record[1], 112 + 4 * s) << r << " " << s;
      EXPECT_EQ(record[2], (2000 + 500 * r) / 100.0f);
      EXPECT_EQ(record[28], 0);
    }
  }
  // The row count is that of the table and does not follow the points: a run stopped after two
  // points has 50 as well.
  EXPECT_EQ(results->ResultRowCount, 50);
  EXPECT_FALSE(results->Status.Failed());
  EXPECT_EQ(results->RpmPointCount, 8);
  EXPECT_EQ(models.singleRunsFinished, 1);
}

TEST_F(DriverRun, APointsRecordedCycleIsOnDiskOnceThePointEnds) {
  // A graph or See-Engine opened while the run goes on reads the file by
  // itself: during the second point, the first point's cycle must be there.
  SetRange("2000", "2", "500");
  long recordsSeen = -1;
  CycleRecord last{};
  host.onPump = [&] {
    // Looks only once, at the first pump of the second point; -1 means not looked yet.
    if (models.currentPoint != 2 || recordsSeen >= 0) return;
    CycleDataFile reader;
    // A failed ASSERT leaves only this lambda, not the test. recordsSeen then stays -1 and the
    // check after the run fails too.
    ASSERT_TRUE(reader.OpenForReading(CycleDataPath(folder)));
    recordsSeen = reader.RecordCount();
    ASSERT_TRUE(reader.Read(CycleRecordNumber(0, 179), last));
  };
  ASSERT_TRUE(Calculate());
  EXPECT_GE(recordsSeen, CycleRecordNumber(0, 179));
  EXPECT_EQ(last[1], 112 + 4 * 179);
  EXPECT_EQ(last[2], 20);
}

TEST_F(DriverRun, EveryCycleHas360CrankStepsAnd17StopPolls) {
  SetRange("3000", "2", "500");
  for (int offset : {2, 72, 180}) {
    SCOPED_TRACE(offset);
    // Empties the per-cycle records of the previous offset. It also puts crankStartOffset back to
    // its default, so the offset must be set after it.
    models = {};
    models.crankStartOffset = offset;
    host.pumps = 0;
    ASSERT_TRUE(Calculate());
    ASSERT_EQ(models.crankStepsPerCycle.size(), 6u);  // two points of three cycles
    for (int steps : models.crankStepsPerCycle) EXPECT_EQ(steps, 360);
    // Offsets 2, 72 and 180 give first angles of 180, 110 and 2 degrees.
    EXPECT_EQ(models.firstAngles[0], 180 + 2 - offset);
    // Once in the set-up, once after deleting the old cycle-data file, once
    // at the chain loop's head, then 17 times a cycle.
    EXPECT_EQ(host.pumps, 3 + 17 * 6);
  }
}

TEST_F(DriverRun, TheRpmRangeIsRoundedToWholeNumbers) {
  struct Row { const char* start; const char* points; const char* step; std::vector<int> rpms; };
  // Start and step are each rounded before they are added, halves upward: 2000.5 and 499.5 become
  // 2001 and 500, so the second point is 2501. Rounding the sum instead would give 2500, and 2250
  // in place of 2249 in the last row.
  const Row rows[] = {
      {"2000", "1", "500", {2000}},
      {"2000.5", "3", "499.5", {2001, 2501, 3001}},
      {"1999.4", "2", "250.49", {1999, 2249}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.start);
    models.points.clear();
    SetRange(r.start, r.points, r.step);
    ASSERT_TRUE(Calculate());
    std::vector<int> rpms;
    for (const auto& p : models.points) rpms.push_back(p.rpm);
    EXPECT_EQ(rpms, r.rpms);
  }
}

TEST_F(DriverRun, StopKeepsThePointsDoneAndDropsTheOneCutShort) {
  SetRange("2000", "5", "500");
  StopAtPoint(3, 1);
  // True says that the run was started, not that it was completed: stopped, abandoned and failed
  // runs return it too.
  ASSERT_TRUE(Calculate());
  EXPECT_EQ(results->RpmPointCount, 2);
  EXPECT_EQ(results->ResultRowCount, 50);
  EXPECT_FALSE(results->Status.Failed());
  EXPECT_EQ(models.points.size(), 2u);
  EXPECT_EQ(models.singleRunsFinished, 1);
  EXPECT_EQ(shell.ResultsState, kResultsCurrent);
  EXPECT_EQ(shell.NewResultsFlag, 1);
  EXPECT_EQ(shell.TestTitle, "Test Results [Untitled]");
  EXPECT_EQ(shell.StopRequest, 1);
  EXPECT_EQ(shell.HistoryPendingFlag, 1);
  EXPECT_EQ(shell.AutoLinkPendingFlag, 1);
}

TEST_F(DriverRun, StopDuringTheFirstPointPublishesNothing) {
  shell.TestTitle = "Saved Data [OLD\\TEST]";
  // Set beforehand so that the check below shows the run clearing it, not merely leaving it alone.
  shell.HistoryPendingFlag = 1;
  StopAtPoint(1, 1);
  ASSERT_TRUE(Calculate());
  EXPECT_EQ(results->RpmPointCount, 0);
  EXPECT_EQ(shell.ResultsState, kResultsNone);
  EXPECT_EQ(shell.TestTitle, "Saved Data [OLD\\TEST]");
  // Nothing to add to the history or to hand to a vehicle program.
  EXPECT_EQ(shell.HistoryPendingFlag, 0);
  EXPECT_EQ(shell.AutoLinkPendingFlag, 0);
}

TEST_F(DriverRun, AbandonEndsWithoutResults) {
  SetRange("2000", "5", "500");
  // Request 2 discards the whole run, even the first point that was already complete, where
  // request 1 would have kept it.
  StopAtPoint(2, 2);
  ASSERT_TRUE(Calculate());
  EXPECT_EQ(results->Status, RunStatus{RunFailure::Abandoned});
  EXPECT_EQ(shell.StopRequest, 2);
  EXPECT_EQ(shell.ResultsState, kResultsNone);
  EXPECT_EQ(models.singleRunsFinished, 0);
  EXPECT_EQ(shell.HistoryPendingFlag, 0);
  EXPECT_EQ(shell.CalcCount, 1);
  EXPECT_TRUE(host.loaded.empty());
}

TEST_F(DriverRun, TheRunWindowsOpenForTheRunAndCloseAfterIt) {
  host.onPump = [this] {
    if (host.pumps == 1) {
      EXPECT_TRUE(host.loaded.empty());  // the first pump comes before the windows
    } else {
      EXPECT_TRUE(host.shown.count(RunWindow::Progress));
      EXPECT_TRUE(host.enabled[RunWindow::Progress]);
    }
  };
  // Disabled beforehand to show that the end of the run enables the grid.
  grid.SetEnabled(false);
  ASSERT_TRUE(Calculate());
  EXPECT_TRUE(host.tuningButtonEnabled);
  ASSERT_EQ(host.places.size(), 1u);
  EXPECT_EQ(host.places[0], std::make_pair(4030, 2675));
  EXPECT_TRUE(host.loaded.empty());
  EXPECT_FALSE(host.enabled[RunWindow::Progress]);
  EXPECT_TRUE(grid.Enabled());
  // The pass bar shows the recorded steps at each poll: 11 to 171 of 180.
  const auto& pass = host.bars[ProgressBar::Pass];
  // 17 polls in each of nine cycles. The bar starts again with every cycle, so entry 17 equals
  // entry 0.
  ASSERT_EQ(pass.size(), 17u * 9u);
  EXPECT_DOUBLE_EQ(pass[0], 11 * 5175.0 / 180);
  EXPECT_DOUBLE_EQ(pass[16], 171 * 5175.0 / 180);
  EXPECT_DOUBLE_EQ(pass[17], 11 * 5175.0 / 180);
}

TEST_F(DriverRun, TheTuningWindowTakesThePlaceOfTheProgressWindow) {
  config.TunePressuresFlag = 1;
  ASSERT_TRUE(Calculate());
  EXPECT_EQ(config.TunePressuresFlag, -1);
  EXPECT_TRUE(host.bars[ProgressBar::Pass].empty());
  EXPECT_EQ(host.drawnSteps, 3 * 3 * 180);
  // The first run left this at 3. Without the reset the hook would take the second run's first
  // pumps for pumps within a point and look for windows not yet open.
  models.currentPoint = 0;
  host.onPump = [this] {
    if (models.currentPoint == 0) return;  // the windows come after the first pumps
    EXPECT_TRUE(host.shown.count(RunWindow::Tuning));
    EXPECT_TRUE(host.loaded.count(RunWindow::Progress));
    EXPECT_FALSE(host.shown.count(RunWindow::Progress));
  };
  ASSERT_TRUE(Calculate());
}

TEST_F(DriverRun, TheLiveWindowStepsBackWhileEachPointIsWritten) {
  struct Case {
    int tunePressuresFlag;
    bool chain;
    const char* live;
  };
  // The chain case comes last because SetChain stays in force for later runs. It shows that a
  // chain uses the progress window even with the tuning flag set.
  for (const Case& c : {Case{0, false, "progress"}, Case{1, false, "tuning"},
                        Case{1, true, "progress"}}) {
    host.pointLog.clear();
    config.TunePressuresFlag = c.tunePressuresFlag;
    if (c.chain) SetChain(1, 2, "0", "3", 0, 0, "", "");
    ASSERT_TRUE(Calculate());
    const std::string live = c.live;
    std::string expected;
    for (size_t i = 0; i < models.points.size(); ++i)
      expected += "settled:" + live + " written:" + live + " ";
    // With no points both logs would be empty and the comparison below would pass without testing
    // anything.
    EXPECT_FALSE(models.points.empty());
    EXPECT_EQ(host.pointLog, expected) << c.tunePressuresFlag << c.chain;
    models.points.clear();
  }
}

TEST_F(DriverRun, TheTuningWindowLaysOutEachPointAfresh) {
  config.TunePressuresFlag = 1;
  // The tuning window makes the flag positive again once it has laid out
  // a point; the driver turns it negative after every point.
  std::vector<int> flagsAtPointStart;
  host.onPump = [this, &flagsAtPointStart] {
    // True once per point, at its first pump, when the list is one entry behind the point number.
    if (static_cast<int>(flagsAtPointStart.size()) < models.currentPoint) {
      flagsAtPointStart.push_back(config.TunePressuresFlag);
      config.TunePressuresFlag = 1;
    }
  };
  ASSERT_TRUE(Calculate());
  // The first -1 shows that the flag, set to 1 above, is already negative when the first point
  // starts.
  EXPECT_EQ(flagsAtPointStart, (std::vector<int>{-1, -1, -1}));
  EXPECT_EQ(config.TunePressuresFlag, -1);
}

TEST_F(DriverRun, ASecondCalculationCannotStartWhileOneRuns) {
  int refused = 0;
  host.onPump = [this, &refused] {
    EXPECT_EQ(shell.RunInProgress, 1);
    if (!Calculate()) ++refused;
  };
  ASSERT_TRUE(Calculate());
  // Refused at every pump, the first included, so RunInProgress has to be set before the driver
  // first pumps.
  EXPECT_EQ(refused, host.pumps);
  EXPECT_EQ(shell.RunInProgress, 0);
  EXPECT_EQ(shell.CalcCount, 1);
  EXPECT_EQ(models.resets, 1);
}

TEST_F(DriverRun, ANewRunStartsFromACleanState) {
  shell.StaleResultsFlag = 1;
  // A request left over from an earlier run would otherwise abandon this one at once.
  shell.StopRequest = 2;
  results->Status = {RunFailure::Abandoned};
  ducts->DuctCellCount[1] = 12;
  ASSERT_TRUE(Calculate());
  EXPECT_FALSE(results->Status.Failed());
  EXPECT_EQ(shell.StaleResultsFlag, 0);
  EXPECT_EQ(shell.StopRequest, 0);
  EXPECT_EQ(ducts->DuctCellCount[1], 0);
  EXPECT_EQ(models.resets, 1);
}

TEST_F(DriverRun, TheSetUpReadsMillimetreSpecsInInches) {
  prefs.Prefs[kPrefMetricUnits] = 1;
  prefs.Prefs[kPrefCalcRepeatability] = 1;
  ASSERT_TRUE(Calculate());
  const auto& pass = models.passes.at(0);
  EXPECT_DOUBLE_EQ(101.6 * pass.units.LengthFactor, 4);
  // The factors use the rounded 6.45 and 16.39; one made from the exact 6.4516 would fail this
  // comparison.
  EXPECT_DOUBLE_EQ(6.45 * pass.units.AreaFactor, 1);
  EXPECT_DOUBLE_EQ(16.39 * pass.units.VolumeFactor, 1);
  EXPECT_EQ(pass.repeatability.MaxCycles, 23);
  prefs.Prefs[kPrefMetricUnits] = 0;
  ASSERT_TRUE(Calculate());
  // The passes add up over both runs, so index 1 is the run in inches.
  EXPECT_EQ(models.passes.at(1).units.LengthFactor, 1);
}

TEST_F(DriverRun, SetUpFailuresEndTheRunBeforeAnyPoint) {
  for (RunFailure failure : {RunFailure::StoppedOnError, RunFailure::UnusableCamOrFlowTable}) {
    SCOPED_TRACE(static_cast<int>(failure));
    models = {};
    models.failPassWith = failure;
    // The rows of the run before are no rows of this one.
    results->ResultRowCount = 50;
    ASSERT_TRUE(Calculate());
    EXPECT_EQ(results->Status, RunStatus{failure});
    EXPECT_EQ(results->ResultRowCount, 0);
    EXPECT_EQ(results->RpmPointCount, 0);
    EXPECT_TRUE(models.points.empty());
    EXPECT_EQ(models.singleRunsFinished, 0);
    EXPECT_TRUE(host.loaded.empty());
  }
}

TEST_F(DriverRun, ATurbochargerWithoutOperatingPointEndsTheRpmLoop) {
  SetRange("2000", "5", "500");
  models.turboFailsAtPoint = 3;
  ASSERT_TRUE(Calculate());
  EXPECT_EQ(models.points.size(), 2u);
  EXPECT_EQ(results->Status, RunStatus::TurbochargerFailedAt(3));
  // The table keeps the two points before; a results file stores the
  // failure in place of their rows.
  EXPECT_EQ(results->ResultRowCount, 50);
  // The stored count is the failed point's number made negative.
  EXPECT_EQ(StoredRowCount(results->ResultRowCount, results->Status), -3);
  // The failed point is counted here, whereas a point cut short by a stop is not.
  EXPECT_EQ(results->RpmPointCount, 3);
  EXPECT_EQ(models.singleRunsFinished, 1);
}

TEST_F(DriverRun, APointThatNeverSettlesStopsAtTheCycleLimit) {
  models.cycleScript = [](int, int rpm, int cycle) {
    // The air mass grows by 0.00004 a cycle and never levels off: even the last two of 35 cycles
    // still differ by 0.02 / 1.68, about 1.2 percent.
    double x = 0.002 * (1 + 0.02 * cycle);
    return std::make_pair(rpm == 2500 ? x : 0.002, 1000.0);
  };
  // Cycles run in all at each level. Level 1 ends at 25, two more than the MaxCycles of 23 its
  // settings hold.
  const int limits[] = {15, 25, 35};
  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE(level);
    prefs.Prefs[kPrefCalcRepeatability] = level;
    models.points.clear();
    ASSERT_TRUE(Calculate());
    ASSERT_EQ(models.points.size(), 3u);
    EXPECT_EQ(models.points[0].cycles, 3);
    EXPECT_EQ(models.points[0].calcError, 0);
    EXPECT_EQ(models.points[1].cycles, limits[level]);
    EXPECT_GT(models.points[1].calcError, 0.5);
    // The point after the unsettled one settles in three cycles again, so the limit ends only the
    // point that reached it.
    EXPECT_EQ(models.points[2].cycles, 3);
    // A single run lists nothing and shows no message about it.
    EXPECT_TRUE(host.prompter.shown.empty());
  }
}

}  // namespace
}  // namespace vm
