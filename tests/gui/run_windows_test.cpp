/*
 * Drives CalcPerformance through QtRunHost with its progress and tuning windows, using a made-up
 * engine whose results can be predicted. A Calculation bundles that engine, the host and fresh
 * data for one run, so separate runs can be compared cell by cell. The run keeps the test function
 * busy until it ends, so a 1 ms QTimer plays the user: it fires while Qt events are processed
 * during the run, looks at the window's state and clicks its buttons. Afterwards the tests check
 * the result cells, the stop request and the questions asked.
 */
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <chrono>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "engine/spec_slots.h"
#include "platform/program_folder.h"
#include "platform/scripted_prompter.h"
#include "sim/live/progress_bar_shape.h"
#include "sim/live/progress_window.h"
#include "sim/live/qt_run_host.h"
#include "sim/live/tuning_window.h"
#include "sim/run/driver/calc_data.h"
#include "sim/table/results_grid.h"
#include "sim/table/results_table.h"

using namespace vm;

namespace {

// An engine whose cycles settle after a few passes and whose recorded steps
// carry everything the live display draws.
class SettlingModels : public CycleModels {
 public:
  void ResetSimState() override {}
  bool SetUpPass(RunState& run) override {
    run.CrankStartOffset = 72;
    return true;
  }
  // Starting the count again at each RPM point takes every point through the same series of work
  // values, so the cycle count stored with a point belongs to that point alone.
  void SetUpRpmPoint(RunState& run) override {
    cycles_ = 0;
    run.convergence.AirMass = 0.002;
  }
  bool StartCycle(RunState&) override { return true; }
  void BeginCrankStep(RunState& run) override {
    run.SubStepCount = 1;
    if (crankStepTime.count() > 0) std::this_thread::sleep_for(crankStepTime);
  }
  void SubStep(RunState&) override {}
  void CompleteCrankStep(RunState&) override {}
  void FillRecordInputs(const RunState& run, CycleStepInputs& in) override {
    const double a = run.CrankAngle * 0.01745;
    // A bell-shaped pulse: 45 at 720 degrees, about 26 at 40 degrees either side (15 + 30/e), and
    // close to 15 far away from it.
    in.CylPressurePsi = 15 + 30 * std::exp(-std::pow((run.CrankAngle - 720) / 40.0, 2));
    in.IntakePortPressure = (14 + 2 * std::sin(3 * a)) / 1.4505e-5;
    in.ExhaustPortPressure = (16 + 5 * std::sin(2 * a)) / 1.4505e-5;
    in.IntakeVelocityScale = in.ExhaustVelocityScale = 1;
    in.IntakeNodeVelocity = 300 * std::sin(1.5 * a);
    in.ExhaustNodeVelocity = 500 * std::cos(a);
    in.PointRpm = run.PointRpm;
    in.ExhaustOpenAngle = 110;
    in.IntakeOpenAngle = 340;
    in.ExhaustCloseAngle = 380;
    in.IntakeCloseAngle = 600;
    in.BaroPressurePsi = 14.7;
  }
  void FinishCrankStep(RunState&) override {}
  void EndCycle(RunState& run) override {
    ++cycles_;
    run.convergence.AirMass = 0.002;
    // The work closes in on 1000 in shrinking steps: 1100, 1050, 1033.3, 1025. Air mass stays
    // fixed, so of the two only the work changes from cycle to cycle.
    run.CycleWork = 1000 + 100.0 / cycles_;
  }
  // Rows 0 to 2 of the point's column are the cells Calculation::Cells() reads back. Because the
  // cycle count is among them, a run that took more or fewer cycles shows up in the comparison.
  void EndRpmPoint(RunState& run) override {
    const int column = run.RpmPointCount();
    SetResultCell(run.results, column, 0, std::to_string(run.PointRpm));
    SetResultCell(run.results, column, 1, std::to_string(cycles_));
    SetResultCell(run.results, column, 2, std::to_string(run.CycleWork));
    run.results.ResultRowCount = 43;
  }
  void FinishSingleRun(RunState&) override {}

  // Each crank step takes this long, as a real engine's steps take time.
  std::chrono::microseconds crankStepTime{0};

 private:
  int cycles_ = 0;
};

// The widths a progress bar was painted at: what the user saw of it.
class BarPaints : public QObject {
 public:
  explicit BarPaints(ProgressBarShape* bar) : bar_(bar) { bar->installEventFilter(this); }
  const std::set<int>& Widths() const { return widths_; }

 protected:
  // An event filter runs before the bar handles the paint, so the width noted is the one about to
  // be drawn. Returning false passes the event on; true would keep the bar from painting.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == bar_ && event->type() == QEvent::Paint) widths_.insert(bar_->BarPixels());
    return false;
  }

 private:
  ProgressBarShape* bar_;
  // A set, so repaints at an unchanged width add nothing and a size of 2 means the bar has moved.
  std::set<int> widths_;
};

// One calculation over the test's own data, through the application's run
// host and its windows.
struct Calculation : CalcData {
  // These settings give three points, 2000, 2500 and 3000 RPM. The parameter hides the inherited
  // member of the same name, hence this->folder.
  explicit Calculation(const QString& folder) {
    this->folder = folder.toStdString();
    QDir(folder).mkpath(QStringLiteral("PLOTDATA"));
    engine.SpecStore[slot::ChainOff] = "1";
    engine.SpecStore[slot::StartRpm] = "2000";
    engine.SpecStore[slot::RpmStepCount] = "3";
    engine.SpecStore[slot::RpmStep] = "500";
    EraseResults(*results);
  }
  // Also true for a run the user stopped; the stop is seen in shell.StopRequest instead.
  bool Run() {
    return CalcPerformance(Context(models, host));
  }
  // Goes column by column, so index 0 is the first point's RPM, index 3 the second's and index 6
  // the third's.
  std::vector<std::string> Cells() const {
    std::vector<std::string> cells;
    for (int column = 1; column <= 3; ++column)
      for (int row = 0; row <= 2; ++row) cells.push_back(results->ResultsTable[column][row]);
    return cells;
  }

  SettlingModels models;
  ParagraphBuffer noticeLines;
  ShownMapView shownMap;
  // Must stay below noticeLines and shownMap: members are built in declaration order, and the host
  // is handed both.
  QtRunHost host{shell, config, tuning, noticeLines, shownMap, folder};
};

}  // namespace

class RunWindowsTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

 private slots:
  void tuningWindowLeavesTheResultsAsTheProgressWindowDoes() {
    Calculation plain(dir.path());
    QVERIFY(plain.Run());
    QCOMPARE(plain.shell.StopRequest, 0);
    const auto expected = plain.Cells();
    QCOMPARE(QString::fromStdString(expected[0]).trimmed(), QStringLiteral("2000"));
    QVERIFY(!plain.host.IsVisible(RunWindow::Progress));

    Calculation tuned(dir.path());
    tuned.config.TunePressuresFlag = 1;
    QVERIFY(tuned.Run());
    QCOMPARE(tuned.Cells(), expected);
    // Still the tuning window's: negative, so the next run lays it out afresh.
    QCOMPARE(tuned.config.TunePressuresFlag, -1);
    TuningWindow& w = tuned.host.TuningScreen();
    QVERIFY2(!w.isVisible(), "closed at the end of the run");
    // The label still names the last point: 2000 + 2 x 500 = 3000.
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label1_0"))->text(), QStringLiteral("3000 RPM"));

    // Pausing and going on changes nothing either: at the crank steps (run
    // mode 1: "Next Step" twice, then continuous running) and after each RPM
    // point (mode 3: the application's host waits at every settled point).
    for (int runMode : {1, 3}) {
      Calculation paused(dir.path());
      paused.config.TunePressuresFlag = 1;
      paused.tuning.TuneRunMode = static_cast<int16_t>(runMode);
      int pauses = 0;
      QTimer user;
      QObject::connect(&user, &QTimer::timeout, [&] {
        TuningWindow& tw = paused.host.TuningScreen();
        // The timer can fire again before the run has acted on a click. A nonzero TuneResumeFlag
        // means an answer is already pending, so the same pause is not counted or answered twice.
        if (!tw.PausePanelShown() || paused.tuning.TuneResumeFlag != 0) return;
        ++pauses;
        // Both modes come to three pauses: mode 1 steps at the first two and runs on from the
        // third, while mode 3 steps once at each of the three RPM points.
        const bool nextStep = runMode == 3 || pauses < 3;
        tw.findChild<QPushButton*>(nextStep ? QStringLiteral("Command2_1")
                                            : QStringLiteral("Command2_0"))
            ->click();
      });
      user.start(1);
      QVERIFY(paused.Run());
      QCOMPARE(pauses, 3);
      QCOMPARE(paused.Cells(), expected);
    }
  }

  void cancelStopsARunWhileItsBarsMove() {
    Calculation calc(dir.path());
    calc.engine.SpecStore[slot::RpmStepCount] = "10";
    // Without a delay the ten points could be over before the timer has seen the bar at two
    // widths.
    calc.models.crankStepTime = std::chrono::microseconds(20);
    ScriptedPrompter prompter;
    ScopedPrompter scoped(prompter);
    prompter.answers.push_back(Answer::Yes);
    // Fetched before the run starts, so that the paint filter is in place from the first repaint.
    ProgressWindow& w = calc.host.ProgressScreen();
    BarPaints pass(w.findChild<ProgressBarShape*>(QStringLiteral("Shape2_0")));
    // The user watches the pass bar move on, then cancels.
    bool cancelled = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
      if (cancelled || pass.Widths().size() < 2) return;
      // Set before the click, so that later timer ticks do not press the button again.
      cancelled = true;
      w.findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    });
    user.start(1);
    QVERIFY(calc.Run());
    QVERIFY(cancelled);
    QCOMPARE(prompter.shown.size(), std::size_t(1));
    QCOMPARE(calc.shell.StopRequest, 1);
    QVERIFY2(calc.results->RpmPointCount < 10, "stopped before its last point");
  }

  void stopFromTheTuningWindowKeepsThePointsDone() {
    Calculation calc(dir.path());
    calc.config.TunePressuresFlag = 1;
    calc.tuning.TuneRunMode = 1;
    ScriptedPrompter prompter;
    ScopedPrompter scoped(prompter);
    prompter.answers.push_back(Answer::Yes);
    int pauses = 0;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
      TuningWindow& tw = calc.host.TuningScreen();
      if (!tw.PausePanelShown() || calc.tuning.TuneResumeFlag != 0) return;
      // Go on through the first point's cycles, then stop in the second.
      ++pauses;
      // Stays below 2 until the second point begins, which is what picks between stepping on and
      // stopping.
      const int point = calc.results->RpmPointCount;
      tw.findChild<QPushButton*>(point < 2 ? QStringLiteral("Command2_1")
                                           : QStringLiteral("Command1_1"))
          ->click();
    });
    user.start(1);
    QVERIFY(calc.Run());
    QCOMPARE(calc.shell.StopRequest, 1);
    // The second point was cut short, so only the first is counted.
    QCOMPARE(int(calc.results->RpmPointCount), 1);
    QCOMPARE(prompter.shown.size(), std::size_t(1));
  }
};

QTEST_MAIN(RunWindowsTest)
#include "run_windows_test.moc"
