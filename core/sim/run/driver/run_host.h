#pragma once
// What a calculation needs of the windows around it. The calculation runs
// on the one thread the windows use, so it hands control to them at fixed
// points (PumpEvents) and reads what the user asked for there. The
// application supplies a host backed by its progress and tuning windows;
// tests and benchmarks supply scripted or silent ones.
#include <functional>
#include <string>

#include "platform/prompter.h"
#include "sim/models/induction/compressor_map.h"
#include "sim/run/record/cycle_recorder.h"

namespace vm {

// The live windows of a run.
enum class RunWindow { Progress, Tuning, CompressorMap };

// The progress window's texts that the run sets.
enum class ProgressCaption {
  Rpm,             // " 2500 RPM"
  Point,           // " 3 of 8"
  Pass,            // the pass number of the point
  VolumetricEff,   // the rolling list of approximate VE
  Frame,           // the frame's caption: "Chain Calculations", the time estimate
  ChainSpecName1,  // names of the chained specs
  ChainSpecName2,
  ChainValue1,  // the texts the chained specs hold in this chain run
  ChainValue2,
  ChainIndex1,  // which of its values each chained spec is at (from 1)
  ChainIndex2,
};

// The progress window's bars; each is 5175 twips wide when full.
enum class ProgressBar { Pass = 0, AllRpms = 1, Chain = 2 };
inline constexpr double kProgressBarFullWidth = 5175;

class RunHost {
 public:
  virtual ~RunHost() = default;

  // Lets the windows handle what the user did since the last call.
  virtual void PumpEvents() = 0;
  // 0 run on, 1 stop and keep the RPM points done, 2 abandon. A host backed
  // by the windows answers the shell's StopRequest, which the calculation
  // clears when it starts and sets from this answer after each poll.
  virtual int StopRequest() const = 0;

  virtual bool IsVisible(RunWindow window) const = 0;
  virtual void SetEnabled(RunWindow window, bool enabled) = 0;
  virtual void Show(RunWindow window) = 0;
  // The tuning window's pause panel, whose buttons end a pause.
  virtual void ShowPausePanel(bool visible) = 0;

  // An RPM point has settled and its results are about to be written; the
  // window showing the run live (`live`) steps back while they are. A host
  // with a tuning window offers its pause between points here.
  virtual void PointSettled(RunWindow live) { SetEnabled(live, false); }
  // The point's results are written: the live window comes back.
  virtual void PointWritten(RunWindow live) {
    SetEnabled(live, true);
    Show(live);
  }

  // Questions and messages during the run.
  virtual Prompter& RunPrompter() { return CurrentPrompter(); }

  // Handles the user's events until `keepWaiting` says no more: the delays
  // and pauses of the tuning window. A window-backed host sleeps between
  // events instead of spinning.
  virtual void WaitWhile(const std::function<bool()>& keepWaiting) {
    while (keepWaiting()) PumpEvents();
  }

  // Creating and closing the run windows; a window loaded is not yet shown.
  virtual void Load(RunWindow) {}
  virtual void Unload(RunWindow) {}
  // Top edge and height of a window, in twips.
  virtual void Place(RunWindow, int /*top*/, int /*height*/) {}
  // The progress window's "Show Tuning Pressures" button.
  virtual void SetTuningButtonEnabled(bool) {}
  // The progress window's compressor-map button, offered while the run
  // uses a compressor map file.
  virtual void SetMapButtonVisible(bool) {}
  virtual void SetCaption(ProgressCaption, const std::string&) {}
  // Width in twips, 0..kProgressBarFullWidth.
  virtual void SetBarWidth(ProgressBar, double) {}
  // Loads, enables and shows the notice window modeless with notice
  // `NoticeCode`; `valueText` is the value a notice splices into its text
  // (the pump-up RPM of notice 34).
  virtual void OpenNotice(int /*NoticeCode*/, const std::string& /*valueText*/) {}
  // The progress window's "Show S/C Map" button, for a run whose
  // centrifugal supercharger works from a compressor map; the button beside
  // it narrows to "Cancel".
  virtual void ShowCompressorMapButton() {}
  // Where a run that uses a compressor map file marks the points it takes
  // from it, as long as the run lasts; nullptr: nowhere.
  virtual CompressorMapView* MapView() { return nullptr; }
  // A recorded crank step for the tuning-pressures window to draw; it may
  // wait or pause there, pumping events, as its run mode asks. Called from
  // RecordCycleStep's drawing hook, so the step's values are those of
  // `recorder.StepValuesCurrent` and its counter is not yet advanced.
  virtual void DrawCycleStep(const CycleStepInputs&, const CycleRecorderState& /*recorder*/) {}

  // After a single run with RPMs that failed, the cure is tried in whole
  // runs of its own (cure_trials.h), each announced here before it starts:
  // what it tries ("Exh System CFM Rating at 100, 1000 to 10500 RPM"), its
  // number from 1 and the most that may be made. The run's progress window
  // is closed by then; a host that shows the trials opens its own view
  // here. While a trial runs, PumpEvents is called as in any run and
  // StopRequest read after it: any answer above 0 ends the trials, the
  // run's results kept.
  virtual void CureTrialStarted(const std::string& /*what*/, int /*number*/, int /*most*/) {}
  // The share (0..1) of the current trial's RPMs done.
  virtual void CureTrialProgress(double /*done*/) {}
  // The trials are over, ended or stopped; called only after a start.
  virtual void CureTrialsEnded() {}
};

// A host without windows: nothing is shown, the user never asks to stop.
class SilentRunHost : public RunHost {
 public:
  void PumpEvents() override {}
  int StopRequest() const override { return 0; }
  bool IsVisible(RunWindow) const override { return false; }
  void SetEnabled(RunWindow, bool) override {}
  void Show(RunWindow) override {}
  void ShowPausePanel(bool) override {}
};

}  // namespace vm
