#include "sim/run/driver/calculation_driver.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/text_file.h"
#include "platform/unit_factors.h"
#include "saving/save_file.h"
#include "sim/models/model_math.h"
#include "sim/run/chain/chain_spec_list.h"
#include "sim/run/chain/chain_step.h"
#include "sim/run/driver/sim_reset.h"
#include "sim/run/record/cycle_data_loss.h"

namespace vm {
namespace {

// Stretch numbers of the run that its error reports name.
enum Block : int {
  kBlockSetUp = 2099,
  kBlockProgressLoad = 20991,
  kBlockProgressShow = 20992,
  kBlockCycleFile = 20993,
  kBlockChainHead = 2100,
  kBlockRpmHead = 2850,
  kBlockCycleHead = 2854,
  kBlockCrankHead = 3010,
  kBlockSubSteps = 3180,
  kBlockCrankEnd = 3220,
  kBlockPointEnd = 3262,
  kBlockAfterRpmLoop = 3272,
  kBlockNotConverged = 3290,
  kBlockEndOfRun = 6050,
  kBlockCloseDown = 6051,
};

const char* const kUntitledResults = "Test Results [Untitled]";

// Where the run goes next when a stretch ends.
enum class Next { Go, LeaveRpmLoop, EndOfRun, CloseDown };

int16_t ToRunInt16(double value) {
  if (!(value >= -32768 && value <= 32767)) RaiseRunError(kErrOverflow);
  return static_cast<int16_t>(value);
}

// Clears the run-in-progress flag however the run ends.
class RunInProgressFlag {
 public:
  explicit RunInProgressFlag(int& flag) : flag_(flag) { flag_ = 1; }
  ~RunInProgressFlag() { flag_ = 0; }
  RunInProgressFlag(const RunInProgressFlag&) = delete;
  RunInProgressFlag& operator=(const RunInProgressFlag&) = delete;

 private:
  int& flag_;
};

// Runs the chain, RPM, cycle, crank-step and sub-step loops of one
// calculation, each a method, with the run's end and close-down.
class CalculationDriver {
 public:
  CalculationDriver(const CalcContext& c, RunErrorTrap& trap)
      : c_(c),
        models_(*c.models),
        host_(*c.host),
        run_(*c.engine, *c.prefs, *c.shell, *c.results, *c.grid, *c.config, *c.tuning, *c.host,
             trap, *c.folder) {}

  void Execute();

 private:
  Next SetUp();
  Next ChainLoop();
  void ReadRpmRange();
  void WriteRpmListRecord();
  Next RpmLoop();
  Next CycleLoop();
  Next CrankLoop();
  void EndRpmPoint();
  RunWindow LiveWindow() const;
  void RecordStep();
  CycleVerdict TestCycle();
  void EndOfRun();
  void CloseDown();
  void ReportCycleDataLoss();
  void TellUnwritten(std::string message, bool shown);

  const CalcContext& c_;
  CycleModels& models_;
  RunHost& host_;
  RunState run_;
  // RPM points whose whole cycle is in the cycle-data file.
  int pointsOnDisk_ = 0;
};

void CalculationDriver::Execute() {
  run_.Block = 0;
  ResetSimState(*c_.ducts, *c_.errorLog, *c_.folder, models_);
  if (run_.prefs.MetricUnits())
    run_.units = {1 / units::kMmPerInch, 1 / units::kCm2PerIn2, 1 / units::kCm3PerIn3};
  run_.shell.StaleResultsFlag = 0;
  run_.results.ResultRowCount = 0;
  run_.results.Status = {};
  run_.shell.StopRequest = 0;
  run_.repeatability = RepeatabilityFor(run_.prefs.Prefs[kPrefCalcRepeatability]);
  try {
    Next next = SetUp();
    if (next == Next::Go) next = ChainLoop();
    if (next == Next::EndOfRun) EndOfRun();
  } catch (const RunAborted&) {
    run_.results.Status = {RunFailure::StoppedOnError};
  }
  CloseDown();
}

Next CalculationDriver::SetUp() {
  auto& shell = run_.shell;
  run_.Block = kBlockSetUp;
  host_.PumpEvents();
  if (ChainCalculationsOn(run_.engine)) {
    const ChainSetupResult chain = InitChainRun(run_.engine, run_.chain, run_.folder);
    if (!chain.ok) {
      host_.RunPrompter().Show({chain.message, "Velmora Pro", Icon::Exclamation});
      run_.results.Status = {RunFailure::StoppedOnError};
      shell.ChainFlag = 0;
      return Next::CloseDown;
    }
    shell.ChainFlag = run_.chain.ChainFlag;
  } else {
    shell.ChainFlag = 0;
  }

  run_.Block = kBlockProgressLoad;
  host_.Load(RunWindow::Progress);
  host_.SetTuningButtonEnabled(true);

  run_.Block = kBlockProgressShow;
  if (LiveWindow() == RunWindow::Progress) {
    // A chain run shows the progress window whatever the tuning flag says,
    // and offers no way over to the tuning window.
    if (run_.ChainRun()) host_.SetTuningButtonEnabled(false);
    host_.Show(RunWindow::Progress);
    host_.SetEnabled(RunWindow::Progress, true);
  } else {
    // Negative: the tuning window lays its graphs out afresh at its first step.
    run_.config.TunePressuresFlag = -std::abs(run_.config.TunePressuresFlag);
    host_.Load(RunWindow::Tuning);
    host_.Show(RunWindow::Tuning);
    host_.SetEnabled(RunWindow::Tuning, true);
  }

  run_.Block = kBlockCycleFile;
  if (run_.ChainRun()) {
    // Taller, so that the chain frame shows; the cycle-data file of the
    // last single run stays as it was.
    host_.Place(RunWindow::Progress, 2030, shell.ExtraFormHeight + 4625);
    host_.SetCaption(ProgressCaption::ChainSpecName1, run_.chain.ChainSpecNames[0]);
    host_.SetCaption(ProgressCaption::ChainSpecName2,
                     run_.chain.ChainedSpecCount == 2 ? run_.chain.ChainSpecNames[1] : "");
    host_.SetCaption(ProgressCaption::Frame, "Chain Calculations");
  } else {
    if (c_.writeCycleData) {
      const auto path = CycleDataPath(run_.folder);
      // The last run's cycles go before anything can read them; a link the
      // user made there stays, and Create empties the file it leads to.
      std::error_code ignored;  // no file yet is no failure
      if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ignored)))
        std::filesystem::remove(path, ignored);
      host_.PumpEvents();
      // A file that can not be made costs the cycles, not the results: the
      // run goes on and the end of the run says what is missing.
      run_.cycleFile.Create(path);
    }
    host_.Place(RunWindow::Progress, 4030, shell.ExtraFormHeight + 2675);
  }
  return Next::Go;
}

Next CalculationDriver::ChainLoop() {
  auto& results = run_.results;
  for (;;) {
    run_.Block = kBlockChainHead;
    ReadRpmRange();
    results.RpmPointCount = 0;
    host_.PumpEvents();
    if (run_.ChainRun()) {
      const int total = run_.chain.ChainTotalRuns;
      host_.SetBarWidth(ProgressBar::Chain,
                        static_cast<double>(run_.ChainFlag() - 1) / total * kProgressBarFullWidth);
      if (run_.ChainFlag() == total + 1) {
        // All chain runs done: report as many points as the last one started.
        results.RpmPointCount = run_.PointNumber;
        return Next::EndOfRun;
      }
      // Each chain step lays its ducts out afresh, but its first cycle starts
      // from the cycle state (crank-step, trapping and cycle-sum values) and
      // the valve-train states the step before left in the engine model, as
      // each RPM point does from the point before: the steps depend on one
      // another and run in order.
      run_.Guard([&] {
        ApplyChainStep(run_.chain, run_.ChainFlag(), run_.engine, host_, run_.chainRunLabels);
      });
    } else if (c_.writeCycleData) {
      WriteRpmListRecord();
    }

    // The pass has reduced no point yet.
    results.ResultRowCount = 0;
    bool ready = true;
    run_.Guard([&] { ready = models_.SetUpPass(run_); });
    // A fuel the models cannot burn ends the run at once; other set-up
    // failures (an unusable cam file) still pass the end of the run.
    if (!ready)
      return results.Status.failure == RunFailure::StoppedOnError ? Next::CloseDown
                                                                  : Next::EndOfRun;

    if (RpmLoop() == Next::CloseDown) return Next::CloseDown;

    run_.Block = kBlockAfterRpmLoop;
    if (run_.ChainRun()) {
      run_.shell.ChainFlag += 1;
      continue;
    }
    results.ResultRowCount = kSingleRunResultRows;
    // A run stopped at its first point (the negative limit counts the point
    // it stopped at) has no cycle to sum up; the user has been told why.
    const bool stoppedAtFirstPoint = run_.RpmPointLimit == -1;
    if (!stoppedAtFirstPoint) run_.Guard([&] { models_.FinishSingleRun(run_); });
    return Next::EndOfRun;
  }
}

void CalculationDriver::ReadRpmRange() {
  auto whole = [&](int slot, int16_t& out) {
    run_.Guard([&] { out = ToRunInt16(std::floor(run_.engine.Number(slot) + 0.5)); });
  };
  whole(slot::StartRpm, run_.StartRpm);
  whole(slot::RpmStepCount, run_.RpmPointLimit);
  whole(slot::RpmStep, run_.RpmStep);
}

// Record 1 of the cycle-data file: the RPM of every point of the run.
void CalculationDriver::WriteRpmListRecord() {
  run_.Guard([&] {
    if (run_.RpmPointLimit > kCycleRecordFields) RaiseRunError(kErrSubscriptOutOfRange);
  });
  run_.Guard([&] {
    for (int i = 0; i < run_.RpmPointLimit; ++i) ToRunInt16(run_.StartRpm + i * run_.RpmStep);
  });
  // A failed write is kept by the file and reported at the end of the run.
  WriteRpmList(run_.cycleFile, run_.recorder.buffer, run_.StartRpm, run_.RpmStep,
               run_.RpmPointLimit);
}

// The window that shows the run as it goes: the tuning window of a single
// run when the user works with it, else the progress window.
RunWindow CalculationDriver::LiveWindow() const {
  return run_.config.TunePressuresFlag == 0 || run_.ChainRun() ? RunWindow::Progress
                                                               : RunWindow::Tuning;
}

// The settled point's results are written between the host's two calls:
// it may pause there as the tuning window's run mode asks, and brings the
// live window back after.
void CalculationDriver::EndRpmPoint() {
  const RunWindow live = LiveWindow();
  host_.PointSettled(live);
  run_.Guard([&] { models_.EndRpmPoint(run_); });
  // Negative: the tuning window lays out the next point afresh.
  if (live == RunWindow::Tuning)
    run_.config.TunePressuresFlag = -std::abs(run_.config.TunePressuresFlag);
  host_.PointWritten(live);
}

Next CalculationDriver::RpmLoop() {
  auto& results = run_.results;
  do {
    run_.Block = kBlockRpmHead;
    run_.Guard(
        [&] { run_.PointRpm = ToRunInt16(run_.StartRpm + results.RpmPointCount * run_.RpmStep); });
    results.RpmPointCount += 1;
    run_.PointNumber = results.RpmPointCount;
    ResetConvergence(run_.convergence);
    run_.Guard([&] { models_.SetUpRpmPoint(run_); });

    const Next next = CycleLoop();
    if (next != Next::Go) return next;

    run_.Block = kBlockPointEnd;
    EndRpmPoint();
    // The point's recorded cycle is complete: on disk for any reader.
    if (!run_.ChainRun() && run_.cycleFile.Flush() && run_.cycleFile.WriteError() == 0)
      pointsOnDisk_ = results.RpmPointCount;
  } while (results.RpmPointCount < run_.RpmPointLimit);
  return Next::Go;
}

Next CalculationDriver::CycleLoop() {
  for (;;) {
    run_.Block = kBlockCycleHead;
    bool boundaryFound = true;
    run_.Guard([&] { boundaryFound = models_.StartCycle(run_); });
    if (!boundaryFound) {
      // The points before this one keep their results; the end of the run
      // turns the negative limit into the run status (a chain run goes on
      // with its next pass).
      run_.RpmPointLimit = static_cast<int16_t>(-run_.results.RpmPointCount);
      return Next::LeaveRpmLoop;
    }
    run_.RecordStepIndex = 0;
    run_.NextPollStep = 10;

    const Next next = CrankLoop();
    if (next != Next::Go) return next;

    run_.Block = kBlockCrankEnd;
    run_.Guard([&] { models_.EndCycle(run_); });
    const CycleVerdict verdict = TestCycle();
    if (verdict == CycleVerdict::Repeat) continue;
    if (verdict == CycleVerdict::GaveUp) {
      run_.Block = kBlockNotConverged;
      if (run_.ChainRun()) AddChainFailure(run_.RpmFailureList, run_.ChainFlag(), run_.PointRpm);
    }
    return Next::Go;
  }
}

CycleVerdict CalculationDriver::TestCycle() {
  CycleVerdict verdict = CycleVerdict::Repeat;
  if (run_.Guard(
          [&] { verdict = TestConvergence(run_.convergence, run_.repeatability, run_.CycleWork); }))
    return verdict;
  // The test failed on a zero air mass or work and the user went on: count
  // the cycle, and give the point up once the limit is passed, so a point
  // that keeps failing still ends, marked unreliable.
  auto& s = run_.convergence;
  if (s.CycleCount > run_.repeatability.MaxCycles) {
    if (s.PointCalcError == 0) s.PointCalcError = 0.5;
    return CycleVerdict::GaveUp;
  }
  s.CycleCount += 1;
  return CycleVerdict::Repeat;
}

Next CalculationDriver::CrankLoop() {
  const float first = static_cast<float>(180 + run_.CrankStep - run_.CrankStartOffset);
  const float last = static_cast<float>(900 - run_.CrankStartOffset);
  for (float angle = first; angle <= last; angle += static_cast<float>(run_.CrankStep)) {
    run_.CrankAngle = angle;
    run_.Block = kBlockCrankHead;
    if (run_.RecordStepIndex > run_.NextPollStep) {
      // The tuning window of a single run shows the progress itself.
      if (LiveWindow() == RunWindow::Progress)
        host_.SetBarWidth(ProgressBar::Pass, run_.RecordStepIndex * kPassBarUnit);
      run_.NextPollStep += 10;
      host_.PumpEvents();
      run_.shell.StopRequest = host_.StopRequest();
      if (run_.shell.StopRequest == 1) return Next::LeaveRpmLoop;
      if (run_.shell.StopRequest == 2) {
        run_.results.Status = {RunFailure::Abandoned};
        return Next::CloseDown;
      }
    }
    run_.Guard([&] { models_.BeginCrankStep(run_); });
    run_.Block = kBlockSubSteps;
    for (int i = 0; i < run_.SubStepCount; ++i) run_.Guard([&] { models_.SubStep(run_); });
    run_.Block = kBlockCrankEnd;
    run_.Guard([&] { models_.CompleteCrankStep(run_); });
    // Every 4 degrees: 180 recorded steps a cycle.
    if (std::floor(angle / 4 + 0.1f) * 4 == angle) RecordStep();
    run_.Guard([&] { models_.FinishCrankStep(run_); });
  }
  return Next::Go;
}

void CalculationDriver::RecordStep() {
  // A chain run writes no cycle-data; the count still paces the stop polls.
  if (run_.ChainRun() || !c_.writeCycleData) {
    run_.RecordStepIndex += 1;
    return;
  }
  run_.Guard([&] {
    CycleStepInputs in;
    models_.FillRecordInputs(run_, in);
    in.CrankAngle = run_.CrankAngle;
    in.PointRpm = run_.PointRpm;
    in.CrankDegreesPerEntry = run_.CrankStep;
    in.RpmPointCount = run_.results.RpmPointCount;
    in.CycleChannelChoice = run_.prefs.Prefs[kPrefCycleChannelChoice];
    run_.recorder.CycleStepCounter = run_.RecordStepIndex;
    std::function<void()> draw;
    if (run_.config.TunePressuresFlag != 0) draw = [&] { host_.DrawCycleStep(in, run_.recorder); };
    RecordCycleStep(in, run_.recorder, run_.cycleFile, draw);
    run_.RecordStepIndex = run_.recorder.CycleStepCounter;
  });
}

void CalculationDriver::EndOfRun() {
  run_.Block = kBlockEndOfRun;
  if (run_.RpmPointLimit < 0)
    run_.results.Status = RunStatus::TurbochargerFailedAt(-run_.RpmPointLimit);
}

void CalculationDriver::CloseDown() {
  auto& shell = run_.shell;
  auto& results = run_.results;
  run_.Block = kBlockCloseDown;
  run_.cycleFile.Close();
  host_.SetEnabled(RunWindow::Progress, false);
  host_.Unload(RunWindow::Progress);
  host_.Unload(RunWindow::Tuning);
  host_.Unload(RunWindow::CompressorMap);
  host_.SetEnabled(RunWindow::Tuning, false);
  run_.grid.SetEnabled(true);

  // The point the stop cut short has no results.
  if (shell.StopRequest == 1) results.RpmPointCount -= 1;
  const bool abandoned = shell.StopRequest == 2;
  if (abandoned) {
    // The results the user chose to lose: the table was emptied for this
    // run, and what the run wrote into it since is no test of any engine.
    results.RpmPointCount = 0;
    shell.ResultsState = kResultsNone;
  }
  const bool published = results.RpmPointCount > 0;
  if (published) {
    shell.ResultsState = kResultsCurrent;
    shell.NewResultsFlag = 1;
    shell.TestTitle = kUntitledResults;
  }
  if (published && !run_.ChainRun()) ReportCycleDataLoss();
  // The errors the log refused were told in messages as they came; why it
  // refused them is told once.
  if (!c_.errorLog->Refusal().empty()) {
    TellUnwritten(c_.errorLog->Refusal() + ".  They were told in messages instead.",
                  published && !run_.ChainRun());
  }
  if (run_.ChainRun()) {
    RestoreChainedSpecs(run_.chain, run_.engine);
    const std::string message = UnreliableRpmMessage(run_.RpmFailureList);
    if (!message.empty() && !abandoned) host_.RunPrompter().Show({message, "Velmora Pro"});
  }
  shell.CalcCount += 1;
  // Only a single run whose results are shown goes into the history and to
  // the vehicle program; a run stopped before its first point or abandoned
  // has nothing to add.
  const int pending = !run_.ChainRun() && published ? 1 : 0;
  shell.HistoryPendingFlag = pending;
  shell.AutoLinkPendingFlag = pending;
  c_.errorLog->Close();
}

// Once, after the run: which points' cycles the graphs, See-Engine and a
// saved test lack, and why.
void CalculationDriver::ReportCycleDataLoss() {
  const int points = run_.results.RpmPointCount;
  const int error = run_.cycleFile.WriteError();
  if (error == 0 || pointsOnDisk_ >= points) return;
  const int lastRpm = run_.StartRpm + (pointsOnDisk_ - 1) * run_.RpmStep;
  std::string message =
      CycleDataLossMessage(WriteFailureReason(error, CycleDataPath(run_.folder).parent_path()),
                           pointsOnDisk_, points, lastRpm);
  TellUnwritten(std::move(message), true);
}

// What the run could not write: with whatever else of the run could not be
// kept where its results are `shown` and the caller tells that, else at once.
void CalculationDriver::TellUnwritten(std::string message, bool shown) {
  if (shown && c_.unkept) {
    std::string& untold = *c_.unkept;
    untold += (untold.empty() ? "" : "\r\r") + message;
  } else {
    host_.RunPrompter().Show({std::move(message), "Velmora Pro", Icon::Exclamation});
  }
}

}  // namespace

bool CalcPerformance(const CalcContext& context) {
  if (context.shell->RunInProgress != 0) return false;
  RunInProgressFlag inProgress(context.shell->RunInProgress);
  RunErrorTrap trap(*context.errorLog, context.prefs->Prefs[kPrefWriteErrorLog],
                    context.host->RunPrompter());
  CalculationDriver(context, trap).Execute();
  return true;
}

}  // namespace vm
