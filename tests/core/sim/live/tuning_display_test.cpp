/*
 * Exercises the live tuning display step by step: when it lays out the window, which segments and
 * captions it draws, and when it holds up the run. Step and Cycle call DrawStep, which draws into
 * RecordingView and waits through ScriptedUser::WaitWhile. There queued actions stand for the
 * user's clicks, and they end a wait by changing the shared TuningFlags, the window or the stop
 * request. The run mode in those flags also tells whether a step is being delayed, because 5 is
 * added to it for that time.
 */
#include "sim/live/tuning_display.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "sim/live/tuning_controls.h"

namespace vm {
namespace {

// The tuning window as the display sees it: records what is drawn and when
// its step timer runs.
class RecordingView : public TuningView {
 public:
  void LayOut(const TuningLayout& layout) override {
    ++layouts;
    last = layout;
  }
  void DrawTrace(TuneGraph graph, const DrawLine& segment) override {
    traces.push_back({graph, segment});
  }
  void DrawSketch(const EngineSketch&) override { ++sketches; }
  void SetStepCaptions(const std::string& r, const std::string& a) override {
    rpm = r;
    angle = a;
  }
  void StartStepTimer(int ms) override {
    timerMs.push_back(ms);
    // ScriptedUser reads this flag to tell a step delay from a pause, so it has to follow the
    // start and stop calls exactly.
    timerRunning = true;
  }
  void StopStepTimer() override { timerRunning = false; }

  int layouts = 0;
  TuningLayout last;
  std::vector<std::pair<TuneGraph, DrawLine>> traces;
  int sketches = 0;
  std::string rpm, angle;
  std::vector<int> timerMs;
  bool timerRunning = false;
};

// The user's side: each scripted action is one event handled while the
// display waits. While the step timer runs, the actions meant for that wait
// come first and then the timer ticks; otherwise the next action comes.
class ScriptedUser : public RunHost {
 public:
  ScriptedUser(TuningFlags& tuning, RecordingView& view) : tuning_(tuning), view_(view) {}

  void PumpEvents() override { ++pumps; }
  int StopRequest() const override { return stop; }
  bool IsVisible(RunWindow w) const override { return w == RunWindow::Tuning && windowShown; }
  void SetEnabled(RunWindow, bool) override {}
  void Show(RunWindow) override {}
  void ShowPausePanel(bool visible) override {
    panelShown = visible;
    // Showing the panel counts as one pause; hiding it does not.
    if (visible) ++pauses;
  }
  void WaitWhile(const std::function<bool()>& keepWaiting) override {
    // The condition is asked again after each action or tick, so an action that ends the wait
    // leaves the rest of the queue for later waits.
    while (keepWaiting()) {
      auto& queue = view_.timerRunning ? duringDelay : actions;
      if (!queue.empty()) {
        // The action is copied and taken off the queue before it runs, since pop_front destroys
        // the stored one.
        auto action = queue.front();
        queue.pop_front();
        action();
      } else if (view_.timerRunning) {
        StepTimerTick(tuning_);
      } else {
        // Nothing is left that could change the condition, so the test fails here instead of
        // hanging.
        ADD_FAILURE() << "the display would wait for ever";
        return;
      }
    }
  }

  std::deque<std::function<void()>> actions;
  std::deque<std::function<void()>> duringDelay;
  bool windowShown = true;
  bool panelShown = false;
  int pauses = 0;
  int pumps = 0;
  int stop = 0;

 private:
  TuningFlags& tuning_;
  RecordingView& view_;
};

class TuningDisplayTest : public ::testing::Test {
 protected:
  TuningFlags tuning;
  RecordingView view;
  ScriptedUser user{tuning, view};
  TuningDisplay display;
  CycleStepInputs in;
  CycleRecorderState recorder;
  // A negative flag asks for a layout on the next step; the display turns it positive once that is
  // done.
  int flag = -1;

  void SetUp() override {
    in.PointRpm = 2500;
    in.ExhaustOpenAngle = 110;
    in.BaroPressurePsi = 14.7;
  }
  void Step(int counter, double crankAngle = 400) {
    recorder.CycleStepCounter = counter;
    in.CrankAngle = static_cast<float>(crankAngle);
    display.DrawStep(in, recorder, flag, tuning, view, user);
  }
  // One cycle is 180 steps of 4 degrees from the exhaust opening at 110, so counter 178 falls at
  // 822 and the last step at 826.
  void Cycle() {
    for (int c = 0; c < 180; ++c) Step(c, 110 + 4 * c);
  }
};

// Single step mode and a delay are both set, either of which would hold up a step if the flag were
// not zero.
TEST_F(TuningDisplayTest, FlagZeroDrawsNothingAndNeverWaits) {
  flag = 0;
  tuning.TuneRunMode = 2;
  tuning.TuneStepDelay = 250;
  Step(5);
  EXPECT_EQ(view.layouts, 0);
  EXPECT_TRUE(view.traces.empty());
  EXPECT_EQ(view.sketches, 0);
  EXPECT_EQ(user.pauses, 0);
  EXPECT_TRUE(view.timerMs.empty());
}

TEST_F(TuningDisplayTest, LaysOutOnceAfterTheFlagTurnsNegative) {
  recorder.StepValuesCurrent[2] = 100;  // cylinder pressure
  recorder.StepValuesCurrent[4] = 300;  // intake velocity
  Step(0, 110);
  EXPECT_EQ(view.layouts, 1);
  EXPECT_EQ(flag, 1);
  // Each step adds five segments, the cylinder pressure last, so index 4 is its segment in the
  // first step and index 9 the one in the second.
  ASSERT_EQ(view.traces.size(), 5u);
  for (const auto& [graph, line] : view.traces) {
    EXPECT_EQ(line.from.x, line.to.x) << "the layout call draws zero-length segments";
    EXPECT_EQ(line.from.y, line.to.y);
    EXPECT_EQ(line.width, 2);
  }
  EXPECT_EQ(view.traces[0].first, TuneGraph::Velocity);
  EXPECT_EQ(view.traces[0].second.to.y, 1500 - 300);
  EXPECT_EQ(view.traces[4].second.color, TuneColor::LightGrey);
  // The value is not clipped to the scale: 100 psi on the 60 psi scale lands at -40, above the top
  // edge.
  EXPECT_EQ(view.traces[4].second.to.y, 60 - 100);
  EXPECT_EQ(view.rpm, "2500 RPM");
  EXPECT_EQ(view.angle, "110 deg");

  recorder.StepValuesCurrent[2] = 90;
  Step(1, 114);
  EXPECT_EQ(view.layouts, 1);
  const DrawLine& cyl = view.traces[9].second;
  // The segment starts where the previous step ended, which shows that the display keeps the last
  // point between calls.
  EXPECT_EQ(cyl.from.x, 110);
  EXPECT_EQ(cyl.to.x, 114);
  EXPECT_EQ(cyl.from.y, 60 - 100);
  EXPECT_EQ(cyl.to.y, 60 - 90);
  EXPECT_EQ(view.sketches, 2);

  // A new RPM point makes the flag negative again.
  flag = -flag;
  Step(0, 110);
  EXPECT_EQ(view.layouts, 2);
}

TEST_F(TuningDisplayTest, TheAngleCaptionStaysWithinTheCycle) {
  // The cycle runs from the exhaust opening to the next one, past 720.
  const std::pair<double, const char*> cases[] = {
      {114, "114 deg"}, {720, "720 deg"}, {724, "4 deg"}, {752, "32 deg"}, {830, "110 deg"}};
  // Beyond 720 the caption drops one cycle, so 724 reads 4 and 830 reads 110, while 720 itself is
  // kept.
  for (const auto& [angle, caption] : cases) {
    Step(1, angle);
    EXPECT_EQ(view.angle, caption) << angle;
    // The trace itself stays where the graph's crank axis puts it.
    EXPECT_EQ(view.traces.back().second.to.x, angle);
  }
}

TEST_F(TuningDisplayTest, LayoutFollowsTheFlagsOfItsTime) {
  tuning.TuneOverlapOnly = 1;
  Step(0);
  EXPECT_EQ(view.last.graphs[0].scale.left, 240);
  // A later change of span waits for the next layout; a new pressure scale
  // moves the next segments at once.
  tuning.TuneOverlapOnly = 0;
  tuning.TuneHighPressureScale = 1;
  recorder.StepValuesCurrent[2] = 100;
  Step(1);
  EXPECT_EQ(view.layouts, 1);
  // 100 psi now gives 120 - 100 = 20, where the standard scale would have given -40.
  EXPECT_EQ(view.traces.back().second.to.y, 120 - 100);
}

TEST_F(TuningDisplayTest, RunContinuouslyNeverPauses) {
  Cycle();
  EXPECT_EQ(user.pauses, 0);
  // Without a pause or a delay the display does not pump events at all.
  EXPECT_EQ(user.pumps, 0);
}

TEST_F(TuningDisplayTest, PauseEachCyclePausesAtCounter178) {
  tuning.TuneRunMode = 1;
  int pausedAt = -1;
  user.actions.push_back([&] {
    // The counter is read inside the pause, while the display is still held in DrawStep.
    pausedAt = recorder.CycleStepCounter;
    EXPECT_TRUE(user.panelShown);
    EXPECT_EQ(tuning.TuneResumeFlag, 0);
    PressNextStep(tuning);
  });
  Cycle();
  EXPECT_EQ(user.pauses, 1);
  EXPECT_EQ(pausedAt, 178);
  EXPECT_FALSE(user.panelShown);
  EXPECT_EQ(tuning.TuneRunMode, 1);
  EXPECT_EQ(user.pumps, 1) << "one pump after the panel is hidden";
}

// Mode 3 belongs to PauseBetweenPoints, which waits between RPM points, so a full cycle must run
// through here.
TEST_F(TuningDisplayTest, PauseEachRpmIsNotTheDisplaysPause) {
  tuning.TuneRunMode = 3;
  Cycle();
  EXPECT_EQ(user.pauses, 0);
}

TEST_F(TuningDisplayTest, NextStepAdvancesOneStepInSingleStep) {
  tuning.TuneRunMode = 2;
  std::vector<int> pausedAt;
  // One action is queued per expected pause; an extra pause would find the queue empty and fail
  // the test.
  for (int i = 0; i < 3; ++i)
    user.actions.push_back([&] {
      pausedAt.push_back(recorder.CycleStepCounter);
      PressNextStep(tuning);
    });
  for (int c = 0; c < 3; ++c) Step(c);
  EXPECT_EQ(pausedAt, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(tuning.TuneRunMode, 2);
}

TEST_F(TuningDisplayTest, ContinuousEndsAnyPauseForGood) {
  for (int mode : {1, 2}) {
    tuning.TuneRunMode = static_cast<int16_t>(mode);
    user.pauses = 0;
    // A single action serves two whole cycles, so any further pause would run out of actions. The
    // mode drops to 0, which is what keeps later steps from pausing.
    user.actions.push_back([&] { PressContinuous(tuning); });
    Cycle();
    Cycle();
    EXPECT_EQ(user.pauses, 1) << mode;
    EXPECT_EQ(tuning.TuneRunMode, 0) << mode;
  }
}

TEST_F(TuningDisplayTest, MenuChoiceDuringAPauseHolds) {
  tuning.TuneRunMode = 2;
  // The pause at step 0 comes from mode 2. The choice made during it must survive the release, so
  // steps 1 to 177 run freely and the second action is used at 178.
  user.actions.push_back([&] {
    tuning.TuneRunMode = 1;  // "Pause Each Cycle"
    PressNextStep(tuning);
  });
  user.actions.push_back([&] { PressNextStep(tuning); });
  Cycle();
  EXPECT_EQ(user.pauses, 2) << "the single step, then the one at 178";
}

TEST_F(TuningDisplayTest, ClosingTheWindowReleasesThePause) {
  tuning.TuneRunMode = 2;
  user.actions.push_back([&] {
    // The remaining 179 steps still run with the window hidden, and no action is queued for them.
    user.windowShown = false;
    TuningWindowClosed(tuning);
  });
  Cycle();
  EXPECT_EQ(user.pauses, 1) << "no pause while the window is closed";
  EXPECT_FALSE(user.panelShown);
}

TEST_F(TuningDisplayTest, AStopRequestReleasesThePause) {
  tuning.TuneRunMode = 2;
  user.actions.push_back([&] { user.stop = 1; });
  Step(0);
  Step(1);
  Step(2);
  EXPECT_EQ(user.pauses, 1) << "the run goes on to its next poll without pausing";
  // Unlike the Continuous button, a stop request leaves the chosen mode as it was.
  EXPECT_EQ(tuning.TuneRunMode, 2);
}

TEST_F(TuningDisplayTest, StepDelayWaitsForOneTickAndStopsTheTimer) {
  tuning.TuneStepDelay = 250;
  tuning.TuneRunMode = 1;
  int waitingMode = -1;
  // Runs inside the delay, before the first tick, and so sees the raised mode: 1 + 5 = 6.
  user.duringDelay.push_back([&] { waitingMode = tuning.TuneRunMode; });
  // After the queued action the next tick takes the 5 off again, 6 to 1, and that ends the wait.
  // Counter 5 is not 178, so mode 1 does not pause.
  Step(5);
  EXPECT_EQ(waitingMode, 6) << "the run mode carries 5 while a step waits";
  EXPECT_EQ(view.timerMs, (std::vector<int>{250}));
  EXPECT_FALSE(view.timerRunning);
  EXPECT_EQ(tuning.TuneRunMode, 1);
  EXPECT_EQ(user.pauses, 0);

  // With a delay the cycle pause still comes at 178, after that step's wait.
  user.actions.push_back([&] {
    EXPECT_FALSE(view.timerRunning) << "no tick can come during the pause";
    PressNextStep(tuning);
  });
  // The delay comes first and ends by a tick; then the pause starts and takes its action from the
  // other queue.
  Step(178);
  EXPECT_EQ(user.pauses, 1);
  EXPECT_EQ(tuning.TuneRunMode, 1);
}

TEST_F(TuningDisplayTest, RunModeChosenDuringADelayEndsIt) {
  tuning.TuneStepDelay = 50;
  // The mode is 0 + 5 = 5 during the wait. Setting it to 2 brings it below 5, which ends the wait
  // without a tick, and the new mode already pauses this same step.
  user.duringDelay.push_back([&] { tuning.TuneRunMode = 2; });  // "Single Step" in the wait
  user.actions.push_back([&] { PressNextStep(tuning); });
  Step(5);
  EXPECT_EQ(tuning.TuneRunMode, 2);
  EXPECT_EQ(user.pauses, 1);
}

TEST_F(TuningDisplayTest, ClosingTheWindowDuringADelayRestoresTheMode) {
  tuning.TuneStepDelay = 250;
  tuning.TuneRunMode = 2;
  user.duringDelay.push_back([&] { user.windowShown = false; });
  Step(5);
  // The wait had raised the mode to 7; it must return to 2 although no tick came to take the 5
  // off.
  EXPECT_EQ(tuning.TuneRunMode, 2);
  EXPECT_FALSE(view.timerRunning);
  EXPECT_EQ(user.pauses, 0);
}

// A tick takes 5 off only while a step is waiting. Ticks that arrive afterwards must not lower the
// mode further, however many come, while 7 becomes 2 in one tick.
TEST(TuningControls, LateTicksLeaveTheChosenModeAlone) {
  TuningFlags flags;
  for (int mode : {0, 1, 2, 3}) {
    flags.TuneRunMode = static_cast<int16_t>(mode);
    for (int i = 0; i < 1000; ++i) StepTimerTick(flags);
    EXPECT_EQ(flags.TuneRunMode, mode);
  }
  flags.TuneRunMode = 7;
  StepTimerTick(flags);
  EXPECT_EQ(flags.TuneRunMode, 2);
}

TEST(TuningControls, MenuChecksOneEntryPerGroup) {
  struct Case {
    int runMode, speed, show, overlap, printing, scale;
    int checkedRun, checkedSpeed, checkedShow, checkedOverlap, checkedPrinting, checkedScale;
  } cases[] = {
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},   {1, 2, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1},
      {3, 50, 2, 0, 0, 0, 3, 50, 2, 0, 0, 0}, {2, 250, 2, 0, 0, 0, 2, 250, 2, 0, 0, 0},
      {8, 7, 9, 5, 2, 3, 3, 250, 2, 1, 0, 1},  // mode 3 waiting; odd values
      {4, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    TuningFlags f;
    f.TuneRunMode = static_cast<int16_t>(c.runMode);
    f.TuneStepDelay = static_cast<int16_t>(c.speed);
    f.TuneShowMode = static_cast<int16_t>(c.show);
    f.TuneOverlapOnly = static_cast<int16_t>(c.overlap);
    f.TunePrintingOn = static_cast<int16_t>(c.printing);
    f.TuneHighPressureScale = static_cast<int16_t>(c.scale);
    TuningFlags m = MenuChecks(f);
    EXPECT_EQ(m.TuneRunMode, c.checkedRun) << c.runMode;
    EXPECT_EQ(m.TuneStepDelay, c.checkedSpeed) << c.speed;
    EXPECT_EQ(m.TuneShowMode, c.checkedShow) << c.show;
    EXPECT_EQ(m.TuneOverlapOnly, c.checkedOverlap);
    EXPECT_EQ(m.TunePrintingOn, c.checkedPrinting);
    EXPECT_EQ(m.TuneHighPressureScale, c.checkedScale);
  }
}

}  // namespace
}  // namespace vm
