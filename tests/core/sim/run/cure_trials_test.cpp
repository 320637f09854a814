// The cure of a run with RPMs that failed, tried in whole runs of its range
// with the shipped engines and the real models: a setting is the cure only
// where the whole range run with it moved gave power (or figures an engine
// can give) at some of the RPMs that failed, lost none elsewhere and asked
// no question (a run the turbocharger stops judged on the RPMs before its
// stop); of several, the one that mends most. Where none does and no RPM
// gave power, a lower range is run and kept with what it showed. The host
// hears each trial before it starts, and a stop asked there ends the trials;
// the run shown and its engine are left as they were.
#include "sim/run/driver/cure_trials.h"

#include <string>
#include <vector>

#include "core/sim/run/whole_run_fixture.h"
#include "engine/spec_menus.h"
#include "engine/spec_slots.h"
#include "sim/run/cycle/real_cycle_models.h"
#include "sim/run/driver/run_apart.h"
#include "sim/table/brake_power_points.h"
#include "sim/table/result_rows.h"
#include "sim/table/settings_at_limits.h"
#include "sim/table/tried_cures.h"

namespace vm::testing {
namespace {

const CycleModelsMaker kReal = [](DuctMeshes& ducts, CalcErrorLog& log) {
  return std::unique_ptr<CycleModels>(std::make_unique<RealCycleModels>(ducts, log));
};

// A check that lets every engine run, for the trials' own work; the check
// Calc HP hands in is its own test's (calc_hp_test.cpp).
const RunCheck kLetsAllRun = [](EngineData&) { return TrialCheck{true, {}}; };

// Records what it is told of the trials; asks to stop at the start of
// trial `stopAt` (0 never).
class TrialsHost : public SilentRunHost {
 public:
  explicit TrialsHost(int stopAt = 0) : stopAt_(stopAt) {}
  void CureTrialStarted(const std::string& what, int number, int most) override {
    started.push_back(what + " (" + std::to_string(number) + " of " + std::to_string(most) + ")");
    if (number == stopAt_) stop_ = 1;
  }
  void CureTrialProgress(double done) override { lastDone = done; }
  void CureTrialsEnded() override { ++ended; }
  int StopRequest() const override { return stop_; }

  std::vector<std::string> started;
  double lastDone = 0;
  int ended = 0;

 private:
  int stopAt_;
  int stop_ = 0;
};

class CureTrials : public WholeRunTest {
 protected:
  // Runs the engine as loaded, the user going on past every question.
  HeadlessCalculation& RunLoaded(HeadlessCalculation& loaded) {
    prompter.answers.assign(200, Answer::Yes);
    loaded.Run();
    return loaded;
  }
};

TEST_F(CureTrials, TheSettingWhoseMoveMendsTheWholeRangeIsTheCure) {
  HeadlessCalculation& calc =
      Load("2.0L 16V Turbo.QRV", "1000", "20", "500");
  calc.engine.SpecStore[slot::ExhaustSystemCfm] = "10";
  RunLoaded(calc);
  ASSERT_TRUE(RunNeedsCure(*calc.results, BoundsOf(calc.engine)));
  const EngineData before = calc.engine;
  const std::string shownBefore = calc.ResultsText();
  TrialsHost host;
  const vm::CureTrials cures =
      TryCures(*calc.results, calc.engine, nullptr, calc.prefs, calc.folder, kLetsAllRun, kReal, host);
  ASSERT_TRUE(cures.made);
  ASSERT_TRUE(cures.setting.has_value());
  EXPECT_EQ(cures.setting->slot, slot::ExhaustSystemCfm);
  EXPECT_EQ(cures.setting->caption, "Exh System CFM Rating");
  EXPECT_EQ(cures.setting->window, "Exhaust System Specs");
  EXPECT_EQ(cures.setting->was, "10");
  EXPECT_EQ(cures.setting->gives, CureGives::Power);
  EXPECT_EQ(cures.setting->points, 20);
  EXPECT_EQ(cures.setting->withPower, 20);
  // Judged on the RPMs that failed: it mends every one of them.
  EXPECT_GT(cures.setting->failed, 0);
  EXPECT_EQ(cures.setting->mended, cures.setting->failed);
  // One cure: no range is run once a setting mends the run, nor would one
  // be where the run gave power below the RPMs that failed.
  EXPECT_FALSE(cures.range.Run());
  EXPECT_EQ(host.started, std::vector<std::string>{"Exh System CFM Rating at 100, 1000 to 10500 "
                                                   "RPM (1 of 2)"});
  EXPECT_EQ(host.lastDone, 1.0);
  EXPECT_EQ(host.ended, 1);
  EXPECT_EQ(calc.engine.SpecStore, before.SpecStore);
  EXPECT_EQ(calc.ResultsText(), shownBefore);
}

// The boxes the valve-train dynamics show under one caption on each side:
// the cure of the exhaust side is named with its side's frame, so the box
// the user types the value into is the one the trial moved, and the user's
// rerun of the whole range shows the trial's figures at every RPM.
TEST_F(CureTrials, ACureIsFoundWhereTheNotesPlaceItAndItsRerunShowsTheTrialsFigures) {
  HeadlessCalculation& calc = Load("2.0L 16V Turbo.QRV", "1000", "20", "500");
  // The exhaust side's Eff Valve Mass, the box after its valve-train type.
  calc.engine.SpecStore[slot::ExhaustValveTrainType + 1] = "1000";
  RunLoaded(calc);
  ASSERT_TRUE(RunNeedsCure(*calc.results, BoundsOf(calc.engine)));
  TrialsHost host;
  const vm::CureTrials cures =
      TryCures(*calc.results, calc.engine, nullptr, calc.prefs, calc.folder, kLetsAllRun, kReal, host);
  ASSERT_TRUE(cures.setting.has_value());
  const SettingCure& cure = *cures.setting;
  EXPECT_EQ(cure.caption, "Eff Valve Mass, gms");
  EXPECT_EQ(cure.window,
            "Exhaust Valve Train Specs in Valve Train Dynamics Specs, from See Specs for Dynamics in "
            "Cam/Valve Train Specs");
  EXPECT_EQ(cure.withPower, 20);
  // The progress window tells the two sides' boxes apart too.
  ASSERT_FALSE(host.started.empty());
  EXPECT_EQ(host.started.front().rfind("Exhaust Eff Valve Mass, gms at ", 0), 0u)
      << host.started.front();

  // The one box the run reads under that caption in that place.
  std::vector<int> boxes;
  ForEachNumberSettingOfTheRun(
      calc.engine, false, calc.folder, [&](int slot, const SpecHelp& help) {
        if (help.caption == cure.caption && SettingPlaceOpened(calc.engine, slot) == cure.window)
          boxes.push_back(slot);
      });
  ASSERT_EQ(boxes, std::vector<int>{cure.slot});

  EngineData moved = calc.engine;
  moved.SpecStore[cure.slot] = cure.movedTo;
  SilentRunHost quiet;
  const std::unique_ptr<RunApart> trial =
      RunEngineApart(moved, calc.prefs, calc.folder, kReal, quiet);
  ASSERT_TRUE(trial);
  calc.engine.SpecStore[boxes.front()] = cure.movedTo;
  RunLoaded(calc);
  const RunResults& shown = *trial->aside->results;
  ASSERT_EQ(calc.results->RpmPointCount, 20);
  ASSERT_EQ(shown.RpmPointCount, 20);
  for (int p = 1; p <= 20; ++p) {
    EXPECT_EQ(Cell(p, row::TorqueRow), ResultCellNumber(shown, p, row::TorqueRow)) << p;
    EXPECT_GT(Cell(p, row::TorqueRow), 0) << p;
  }
}

// A run the turbocharger stops shows the RPMs before the stop, and a trial
// stopped so is judged on those as any run. The diesel's exhaust
// centerline at its end stops the user's run at 6500 RPM; moved in, its run
// gives power at RPMs that had none and keeps it at every one that had it,
// though the turbocharger still stops it short of the range's top: it is
// the cure, and the notes count what its table shows.
TEST_F(CureTrials, ATrialTheTurbochargerStopsIsTheCureWhereItLosesNothing) {
  HeadlessCalculation& calc = Load("5.9L I6 Turbo Diesel.QRV", "500", "20", "500");
  calc.engine.SpecStore[slot::ExhaustCenterline] = "160";
  RunLoaded(calc);
  ASSERT_EQ(calc.results->Status.failure, RunFailure::TurbochargerFailed);
  const BrakePowerPoints had = CountBrakePower(*calc.results, BoundsOf(calc.engine));
  TrialsHost host;
  const vm::CureTrials cures =
      TryCures(*calc.results, calc.engine, nullptr, calc.prefs, calc.folder, kLetsAllRun, kReal, host);
  ASSERT_TRUE(cures.setting.has_value());
  const SettingCure& cure = *cures.setting;
  EXPECT_EQ(cure.slot, slot::ExhaustCenterline);
  EXPECT_EQ(cure.movedTo, "135");
  EXPECT_EQ(cure.gives, CureGives::Power);
  EXPECT_LT(cure.points, 20);
  EXPECT_GT(cure.mended, 0);
  EXPECT_EQ(cure.withPower, had.withPower + cure.mended);
  const std::string told = CureSentence(cures);
  EXPECT_NE(told.find("power at " + std::to_string(cure.withPower) + " of the " +
                      std::to_string(cure.points) + " RPMs, now also at "),
            std::string::npos)
      << told;
  // Told with the user's range, the stop is said where it shortens the run.
  const std::string stop = "power at " + std::to_string(cure.withPower) + " of the " +
                           std::to_string(cure.points) +
                           " RPMs before the turbocharger stopped it, now also at ";
  EXPECT_EQ(told.find("turbocharger"), std::string::npos) << told;
  EXPECT_NE(CureSentence(cures, 20).find(stop), std::string::npos) << CureSentence(cures, 20);
}

// The shipped V8 far above where it makes power: no setting stands near an
// end, so the only trial is the lower range, from a usual RPM with the
// run's own step, as many steps as stay below its RPMs.
TEST_F(CureTrials, WithNoSettingNearAnEndTheLowerRangeIsRunAndKept) {
  HeadlessCalculation& calc = RunLoaded(Load("CURENGPR.QRV", "12000", "16", "500"));
  TrialsHost host;
  const vm::CureTrials cures =
      TryCures(*calc.results, calc.engine, nullptr, calc.prefs, calc.folder, kLetsAllRun, kReal, host);
  ASSERT_TRUE(cures.made);
  EXPECT_FALSE(cures.setting.has_value());
  EXPECT_EQ(cures.settingRuns, 0);
  ASSERT_TRUE(cures.range.Run());
  EXPECT_EQ(cures.range.start, 3000);
  EXPECT_EQ(cures.range.steps, 16);
  EXPECT_EQ(cures.range.step, 500);
  EXPECT_EQ(cures.range.shown, 16);
  EXPECT_GT(cures.range.withPower, 0);
  EXPECT_EQ(host.started, std::vector<std::string>{"3000 to 10500 RPM (1 of 1)"});
}

// Each trial's engine meets the check handed in before it is run: where the
// check would stop the user's rerun or ask the user (here, the one setting
// the run needs moved a quarter in), or write a correction that undoes the
// move, that move is neither run nor the cure, though without the check it
// mends every RPM; the setting is tried further in instead.
TEST_F(CureTrials, ATrialsEngineIsRunOnlyAsTheCheckLeavesIt) {
  HeadlessCalculation& calc = Load("2.0L 16V Turbo.QRV", "1000", "20", "500");
  calc.engine.SpecStore[slot::ExhaustSystemCfm] = "10";
  RunLoaded(calc);
  const std::string exhaustTrial = "Exh System CFM Rating at 100, 1000 to 10500 RPM";
  const auto movedExhaust = [](const EngineData& e) {
    return e.SpecStore[slot::ExhaustSystemCfm] == "100";
  };
  struct Case {
    const char* what;
    RunCheck check;
    bool exhaustRun;  // its trial announced and run; a move written back is none
  };
  const Case cases[] = {
      {"stops or asks", [&](EngineData& e) { return TrialCheck{!movedExhaust(e), {}}; }, false},
      {"writes back a correction",
       [&](EngineData& e) {
         if (movedExhaust(e)) e.SpecStore[slot::ExhaustSystemCfm] = "10";
         return TrialCheck{true, {}};
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TrialsHost host;
    const vm::CureTrials cures =
        TryCures(*calc.results, calc.engine, nullptr, calc.prefs, calc.folder, c.check, kReal, host);
    ASSERT_TRUE(cures.made);
    EXPECT_FALSE(cures.setting.has_value() && cures.setting->slot == slot::ExhaustSystemCfm &&
                 cures.setting->movedTo == "100");
    const bool announced =
        !host.started.empty() && host.started.front().rfind(exhaustTrial, 0) == 0;
    EXPECT_EQ(announced, c.exhaustRun);
    EXPECT_LE(cures.settingRuns, kMostSettingRuns);
    EXPECT_EQ(calc.engine.SpecStore[slot::ExhaustSystemCfm], "10");
  }
}

// A setting the run does not read (the taper of this engine's straight
// runners) is not tried and costs no run, nor does a move the check writes
// back. The setting that mends is still found.
TEST_F(CureTrials, AMoveThatChangesNothingIsNotCountedAsTried) {
  HeadlessCalculation& calc = Load("2.0L 16V Turbo.QRV", "1000", "20", "500");
  calc.engine.SpecStore[slot::ExhaustSystemCfm] = "10";
  calc.engine.SpecStore[slot::IntakeRunnerTaper] = "10";
  RunLoaded(calc);
  ASSERT_TRUE(RunNeedsCure(*calc.results, BoundsOf(calc.engine)));
  struct Case {
    const char* what;
    RunCheck check;
    std::vector<std::string> started;
  };
  const std::string exhaust = "Exh System CFM Rating at 100, 1000 to 10500 RPM";
  const Case cases[] = {
      {"the taper is not read", kLetsAllRun, {exhaust + " (1 of 2)"}},
      {"the check writes the taper back",
       [](EngineData& e) {
         e.SpecStore[slot::IntakeRunnerTaper] = "10";
         return TrialCheck{true, {}};
       },
       {exhaust + " (1 of 2)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TrialsHost host;
    const vm::CureTrials cures =
        TryCures(*calc.results, calc.engine, nullptr, calc.prefs, calc.folder, c.check, kReal, host);
    EXPECT_EQ(host.started, c.started);
    EXPECT_EQ(cures.settingRuns, 1);
    ASSERT_TRUE(cures.setting.has_value());
    EXPECT_EQ(cures.setting->slot, slot::ExhaustSystemCfm);
  }
}

// The lower range too: a range the check would stop or ask about is not
// run, and nothing is told of it.
TEST_F(CureTrials, ALowerRangeTheCheckRefusesIsNotRun) {
  HeadlessCalculation& calc = RunLoaded(Load("CURENGPR.QRV", "12000", "16", "500"));
  TrialsHost host;
  std::vector<std::string> checkedStarts;
  const RunCheck refuses = [&](EngineData& e) {
    checkedStarts.push_back(e.SpecStore[slot::StartRpm]);
    return TrialCheck{};
  };
  const vm::CureTrials cures =
      TryCures(*calc.results, calc.engine, nullptr, calc.prefs, calc.folder, refuses, kReal, host);
  EXPECT_TRUE(cures.made);
  EXPECT_EQ(checkedStarts, std::vector<std::string>{"3000"});
  EXPECT_FALSE(cures.range.Run());
  EXPECT_TRUE(host.started.empty());
  EXPECT_EQ(host.ended, 0);
}

// A stop asked as the first trial starts ends the trials: nothing is found,
// nothing more is run, and the host hears the end.
TEST_F(CureTrials, AStopEndsTheTrials) {
  HeadlessCalculation& calc = Load("2.0L 16V Turbo.QRV", "1000", "20", "500");
  calc.engine.SpecStore[slot::ExhaustSystemCfm] = "10";
  RunLoaded(calc);
  TrialsHost host(1);
  const vm::CureTrials cures =
      TryCures(*calc.results, calc.engine, nullptr, calc.prefs, calc.folder, kLetsAllRun, kReal, host);
  EXPECT_TRUE(cures.made);
  EXPECT_TRUE(cures.stopped);
  EXPECT_FALSE(cures.setting.has_value());
  EXPECT_FALSE(cures.range.Run());
  EXPECT_EQ(host.started.size(), 1u);
  EXPECT_EQ(host.ended, 1);
}

// A trial's table is judged by the bounds of the engine it ran, as the
// user's rerun of that engine is: a boost beyond what a barometer reads is
// no vacuum to that engine. With its blower's boost limit at the top of its
// range and its belt at 5, the Roots engine's boost takes it past its
// models; the trial with the belt back at the low end of its range gives
// power at every RPM, and is the cure.
TEST_F(CureTrials, ATrialsTableIsJudgedByTheSpecsItRanWith) {
  HeadlessCalculation& calc = Load("454 BB V8 Roots Blown.QRV", "2500", "9", "500");
  calc.engine.SpecStore[slot::RootsMaxBoost] = "100";
  calc.engine.SpecStore[slot::RootsBeltRatio] = "5";
  RunLoaded(calc);
  ASSERT_TRUE(RunNeedsCure(*calc.results, BoundsOf(calc.engine)));
  TrialsHost host;
  const vm::CureTrials cures =
      TryCures(*calc.results, calc.engine, nullptr, calc.prefs, calc.folder, kLetsAllRun, kReal, host);
  ASSERT_TRUE(cures.setting.has_value()) << ::testing::PrintToString(host.started);
  EXPECT_EQ(cures.setting->slot, slot::RootsBeltRatio);
  EXPECT_EQ(cures.setting->gives, CureGives::Power);
  EXPECT_EQ(cures.setting->withPower, 9);
}

// A run that gives power at every RPM needs no cure and costs nothing.
TEST_F(CureTrials, ARunWithPowerEverywhereTriesNothing) {
  HeadlessCalculation& calc = RunLoaded(Load("CURENGPR.QRV", "2500", "9", "500"));
  EXPECT_FALSE(RunNeedsCure(*calc.results, BoundsOf(calc.engine)));
  TrialsHost host;
  const vm::CureTrials cures =
      TryCures(*calc.results, calc.engine, nullptr, calc.prefs, calc.folder, kLetsAllRun, kReal, host);
  EXPECT_FALSE(cures.made);
  EXPECT_TRUE(host.started.empty());
  EXPECT_EQ(host.ended, 0);
}

}  // namespace
}  // namespace vm::testing
