/*
 * Drives the pause between two RPM points, and the window changes around writing a point, through
 * a host that opens no real windows. PauseBetweenPoints repeatedly pumps events, and the scripted
 * onPump callback plays the user by changing the tuning flags or the host in the middle of the
 * wait. The tests then read the pump count and the text log, where the order of the words is the
 * order of the calls.
 */
#include "sim/live/point_pause.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vm {
namespace {

// Records what the pause and the host's reports ask of the run windows.
class ScriptedHost : public RunHost {
 public:
  void PumpEvents() override {
    ++pumps;
    // The count is raised before the callback runs, so a callback that tests pumps sees the number
    // of the current pump.
    if (onPump) onPump();
  }
  int StopRequest() const override { return stop; }
  bool IsVisible(RunWindow w) const override { return w == RunWindow::Tuning && tuningVisible; }
  void SetEnabled(RunWindow w, bool enabled) override {
    log += std::string(w == RunWindow::Progress ? "progress" : "tuning") + (enabled ? "+ " : "- ");
  }
  void Show(RunWindow w) override {
    log += std::string(w == RunWindow::Progress ? "show-progress " : "show-tuning ");
  }
  void ShowPausePanel(bool visible) override { log += visible ? "pause " : "resume "; }

  bool tuningVisible = false;
  int stop = 0;
  int pumps = 0;
  std::function<void()> onPump;
  std::string log;
};

TEST(PointPause, TheLiveWindowStepsBackWhileThePointIsWritten) {
  for (RunWindow live : {RunWindow::Progress, RunWindow::Tuning}) {
    ScriptedHost host;
    host.PointSettled(live);
    host.PointWritten(live);
    // The window is disabled by PointSettled, then enabled before it is shown again by
    // PointWritten; the log would differ if those two were swapped.
    EXPECT_EQ(host.log, live == RunWindow::Progress ? "progress- progress+ show-progress "
                                                    : "tuning- tuning+ show-tuning ");
  }
}

TEST(PointPause, WaitsUntilResumed) {
  ScriptedHost host;
  TuningFlags tuning;
  host.tuningVisible = true;
  tuning.TuneRunMode = 3;
  host.onPump = [&] {
    if (host.pumps == 3) tuning.TuneResumeFlag = 1;
  };
  PauseBetweenPoints(tuning, host);
  EXPECT_EQ(host.pumps, 4);  // three while paused, one after
  EXPECT_EQ(host.log, "pause resume ");
}

TEST(PointPause, ClosingTheTuningWindowOrStoppingEndsThePause) {
  for (bool byStop : {false, true}) {
    ScriptedHost host;
    TuningFlags tuning;
    host.tuningVisible = true;
    tuning.TuneRunMode = 3;
    host.onPump = [&] {
      // Acts on the second pump alone, so the expected total is two pumps while paused and one
      // after.
      if (host.pumps != 2) return;
      if (byStop)
        host.stop = 1;
      else
        host.tuningVisible = false;
    };
    PauseBetweenPoints(tuning, host);
    EXPECT_EQ(host.pumps, 3) << byStop;
    // The pause ends through the host here, so the resume flag must stay untouched.
    EXPECT_EQ(tuning.TuneResumeFlag, 0) << byStop;
  }
}

TEST(PointPause, NeverWaitsWithoutATuningWindowOrItsPausingMode) {
  struct Case {
    bool tuningVisible;
    int runMode;
  };
  // Each case breaks one condition: the pausing mode 3 without a window, then a visible window in
  // mode 1.
  for (const Case& c : {Case{false, 3}, Case{true, 1}}) {
    ScriptedHost host;
    TuningFlags tuning;
    host.tuningVisible = c.tuningVisible;
    tuning.TuneRunMode = c.runMode;
    PauseBetweenPoints(tuning, host);
    EXPECT_EQ(host.pumps, 0);
    EXPECT_EQ(host.log, "");
  }
}

}  // namespace
}  // namespace vm
