#pragma once
// What a calculation needs of the windows around it. The calculation runs
// on the one thread the windows use, so it hands control to them at fixed
// points (PumpEvents) and reads what the user asked for there. The
// application supplies a host backed by its progress and tuning windows;
// tests and benchmarks supply scripted or silent ones.
#include "platform/prompter.h"

namespace vm {

// The live windows of a run.
enum class RunWindow { Progress, TunePressures };

class RunHost {
 public:
  virtual ~RunHost() = default;

  // Lets the windows handle what the user did since the last call.
  virtual void PumpEvents() = 0;
  // 0 run on, 1 stop and keep the RPM points done, 2 abandon.
  virtual int StopRequest() const = 0;

  virtual bool IsVisible(RunWindow window) const = 0;
  virtual void SetEnabled(RunWindow window, bool enabled) = 0;
  virtual void Show(RunWindow window) = 0;
  // The tuning window's pause panel, whose buttons end a pause.
  virtual void ShowPausePanel(bool visible) = 0;

  // Questions and messages during the run.
  virtual Prompter& RunPrompter() { return CurrentPrompter(); }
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
