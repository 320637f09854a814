#pragma once
// Scripted stand-ins for the windows and the engine model of a calculation:
// the host answers stop requests when the test says so and remembers what
// the run showed; the models produce scripted air masses and works per
// cycle and remember what the driver asked of them.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/scripted_prompter.h"
#include "sim/run/driver/calc_data.h"
#include "sim/run/driver/calculation_driver.h"
#include "support/temp_folder.h"

namespace vm::testing {

class ScriptedRunHost : public RunHost {
 public:
  void PumpEvents() override;
  int StopRequest() const override { return stopWhen ? stopWhen() : 0; }
  bool IsVisible(RunWindow w) const override { return shown.count(w) != 0; }
  void SetEnabled(RunWindow w, bool on) override { enabled[w] = on; }
  void Show(RunWindow w) override { shown.insert(w); }
  void ShowPausePanel(bool) override {}
  Prompter& RunPrompter() override { return prompter; }
  void Load(RunWindow w) override { loaded.insert(w); }
  void Unload(RunWindow w) override;
  void Place(RunWindow, int top, int height) override { places.push_back({top, height}); }
  void SetTuningButtonEnabled(bool on) override { tuningButtonEnabled = on; }
  void SetCaption(ProgressCaption which, const std::string& text) override {
    captions[which] = text;
  }
  void SetBarWidth(ProgressBar bar, double width) override { bars[bar].push_back(width); }
  void DrawCycleStep(const CycleStepInputs&, const CycleRecorderState&) override { ++drawnSteps; }
  void PointSettled(RunWindow live) override {
    pointLog += live == RunWindow::Progress ? "settled:progress " : "settled:tuning ";
    RunHost::PointSettled(live);
  }
  void PointWritten(RunWindow live) override {
    pointLog += live == RunWindow::Progress ? "written:progress " : "written:tuning ";
    RunHost::PointWritten(live);
  }

  // Asked at every poll; nothing means 0.
  std::function<int()> stopWhen;
  // Runs inside each pump, as a window's handler would.
  std::function<void()> onPump;

  ScriptedPrompter prompter;
  int pumps = 0;
  int drawnSteps = 0;
  // The driver's reports around each point's results, in order.
  std::string pointLog;
  bool tuningButtonEnabled = false;
  std::set<RunWindow> loaded, shown;
  std::map<RunWindow, bool> enabled;
  std::vector<std::pair<int, int>> places;
  std::map<ProgressCaption, std::string> captions;
  std::map<ProgressBar, std::vector<double>> bars;
};

// What the models saw of one RPM point when it ended.
struct EndedPoint {
  int chainFlag = 0;
  int rpm = 0;
  int cycles = 0;
  double calcError = 0;
  double work = 0;  // the averaged work handed to the reduction
};

// What the models saw at the set-up of a pass.
struct PassSnapshot {
  int chainFlag = 0;
  std::vector<std::string> watchedTexts;  // the texts of `watchedSlots` then
  ChainRunLabels labels;
  UnitFactors units;
  RepeatabilitySettings repeatability;
};

class ScriptedCycleModels : public CycleModels {
 public:
  // The air mass (lb) and work of cycle `cycle` (0-based) of the RPM point
  // at `rpm` in chain run `chainFlag`; a settled point when not given.
  std::function<std::pair<double, double>(int chainFlag, int rpm, int cycle)> cycleScript;
  // Called at every sub-step; may throw the program's arithmetic fault.
  std::function<void(RunState&)> onSubStep;
  int crankStartOffset = 72;
  int subStepsPerCrankStep = 2;
  RunFailure failPassWith = RunFailure::None;  // the set-up fails so
  int turboFailsAtPoint = 0;                   // 1-based point whose cycle start fails
  std::vector<int> watchedSlots;

  void ResetSimState() override { ++resets; }
  bool SetUpPass(RunState& run) override;
  void SetUpRpmPoint(RunState& run) override;
  bool StartCycle(RunState& run) override;
  void BeginCrankStep(RunState& run) override;
  void SubStep(RunState& run) override;
  void CompleteCrankStep(RunState&) override {}
  void FillRecordInputs(const RunState& run, CycleStepInputs& in) override;
  void FinishCrankStep(RunState&) override {}
  void EndCycle(RunState& run) override;
  void EndRpmPoint(RunState& run) override;
  void FinishSingleRun(RunState&) override { ++singleRunsFinished; }

  int resets = 0;
  int singleRunsFinished = 0;
  int currentPoint = 0;        // RpmPointCount as the models last saw it
  int cyclesAtPoint = 0;
  std::vector<int> crankStepsPerCycle;
  std::vector<float> firstAngles;
  std::vector<PassSnapshot> passes;
  std::vector<EndedPoint> points;

 private:
  int crankSteps_ = 0;
};

// The data a calculation works on, each the test's own, in a temporary
// program folder.
struct DriverFixture : CalcData {
  DriverFixture();

  // Calculation conditions of a single run.
  void SetRange(const char* startRpm, const char* points, const char* step);
  // Chains spec list entries `spec1` and (when `runs2` > 0) `spec2` of the
  // test's chain.spc over `runs1` and `runs2` values.
  void SetChain(int spec1, int runs1, const char* start1, const char* step1, int spec2, int runs2,
                const char* start2, const char* step2);
  bool Calculate();

  TempFolder home;
  ScriptedRunHost host;
  ScriptedCycleModels models;
};

}  // namespace vm::testing
