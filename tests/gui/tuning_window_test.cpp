#include "sim/live/tuning_window.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <functional>
#include <vector>

#include "platform/scripted_prompter.h"
#include "sim/live/engine_sketch_widget.h"
#include "sim/live/qt_run_host.h"
#include "sim/live/tune_graph_widget.h"
#include "sim/run/record/cycle_recorder.h"
#include "state_waits.h"

using namespace vm;

namespace {

// A run as the calculation makes it: every recorded step goes through the
// recorder to the host's live display, and every 10 recorded steps the run
// pumps events and stops when asked.
class ScriptedRun {
 public:
  // Keeps a reference to the host, so the host must outlive the run. The inputs stay fixed for the
  // whole run except crank angle and cylinder pressure, which Run sets at each step. Intake opens
  // at 340 and exhaust closes at 380, so the cycle has a 40 degree overlap.
  ScriptedRun(QtRunHost& host, const QString& folder) : host_(host) {
    // Runs that are given the same folder use the same file name, so they must follow one another
    // and not overlap.
    file_.Create(std::filesystem::path(folder.toStdString()) / "PLOTDATA.TMP");
    in.PointRpm = 2500;
    in.ExhaustOpenAngle = 110;
    in.ExhaustCloseAngle = 380;
    in.IntakeOpenAngle = 340;
    in.IntakeCloseAngle = 600;
    in.BaroPressurePsi = 14.7;
    in.IntakeRockerRatio = in.ExhaustRockerRatio = 1.5;
    in.IntakeLobeLiftInUse = in.ExhaustLobeLiftInUse = 0.4;
  }

  // Runs `cycles` cycles; returns the recorded steps done.
  int Run(int cycles) {
    // Counts across cycles, unlike the recorder's counter, so a full run of 2 cycles returns 360.
    int steps = 0;
    for (int cycle = 0; cycle < cycles; ++cycle) {
      // Each cycle counts its steps from 0 again. The pause tests depend on this: they expect 178
      // in both the first and the second cycle.
      recorder.CycleStepCounter = 0;
      for (int c = 0; c < 180; ++c) {
        // The cycle starts at the exhaust opening angle, 110, and takes 180 steps of 4 degrees,
        // which covers 720 degrees. The last step is 110 + 4 * 179 = 826.
        in.CrankAngle = static_cast<float>(110 + 4 * c);
        // A sawtooth from 15 to 54: c = 39 gives 54 and c = 40 gives 15 again, so the pressure
        // trace is not a flat line.
        in.CylPressurePsi = 15 + c % 40;
        // The recorder calls back to draw while it handles the step. A pause blocks inside this
        // callback, so the step counter still shows the step being drawn, 0 for the first one.
        RecordCycleStep(in, recorder, file_, [&] { host_.DrawCycleStep(in, recorder); });
        ++steps;
        if (steps % 10 == 0) {
          host_.PumpEvents();
          // A stop is noticed only here, at a multiple of 10 steps. A request made during step 1
          // therefore still lets steps 2 to 10 run, and 10 is returned.
          if (host_.StopRequest() != 0) return steps;
        }
      }
    }
    return steps;
  }

  // Both are public because PausingUser reads the recorder's counter from outside while the run is
  // held in a pause.
  CycleStepInputs in;
  CycleRecorderState recorder;

 private:
  QtRunHost& host_;
  CycleDataFile file_;
};

// The user at the tuning window: whenever the run pauses, notes where and
// does the next thing on its list, once per pause.
class PausingUser : public QObject {
 public:
  // Holds references only, so the window, the flags and the run that owns the recorder must be
  // declared before the user and outlive it.
  PausingUser(TuningWindow& window, const TuningFlags& tuning, const CycleRecorderState& recorder)
      : window_(window), tuning_(tuning), recorder_(recorder) {
    // The timer can fire during a pause because the paused window keeps serving events. Polling
    // every millisecond means the user needs no signal from the window.
    timer_.setInterval(1);
    connect(&timer_, &QTimer::timeout, this, [this] {
      // With the list empty the user does nothing, and a further pause would hold the run for
      // good. Each test must therefore queue an action for every pause it expects, the last one
      // leaving no later pause to answer.
      if (!window_.isVisible() || !window_.PausePanelShown() || actions.empty()) return;
      if (tuning_.TuneResumeFlag != 0) return;  // already answered
      // Noted before the action runs, since the action may let the run go on and move the counter.
      pausedAt.push_back(recorder_.CycleStepCounter);
      // The action is copied and taken off the list before it is called. It may serve events
      // itself, as printing or a question can, and a timer tick in there must not start the same
      // action again.
      auto action = actions.front();
      actions.pop_front();
      action();
    });
    timer_.start();
  }
  // Filled by the test before the run starts; one entry is used up per pause, from the front.
  std::deque<std::function<void()>> actions;
  std::vector<int> pausedAt;

 private:
  TuningWindow& window_;
  const TuningFlags& tuning_;
  const CycleRecorderState& recorder_;
  QTimer timer_;
};

// Notes the text of a label each time it is painted.
class FooterSpy : public QObject {
 public:
  // The label must outlive the spy. Qt drops the event filter by itself when the spy is destroyed.
  explicit FooterSpy(QLabel* label) : label_(label) { label->installEventFilter(this); }
  // Returning false passes the event on, so the label still paints itself and the print is
  // unchanged by the watching.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted << label_->text();
    return false;
  }
  QStringList painted;

 private:
  QLabel* label_;
};

// Searches all levels below the widget by object name. The name must exist, as findChild gives
// null otherwise and callers click the result directly.
QPushButton* Button(QWidget& w, const char* name) {
  return w.findChild<QPushButton*>(QString::fromLatin1(name));
}

}  // namespace

class TuningWindowTest : public QObject {
  Q_OBJECT

  ShellState shell;
  ConfigData config;
  // The host works on this very object: tests change it after the host is built and see the window
  // follow, and menu clicks show up here.
  TuningFlags tuning;
  ParagraphBuffer noticeLines;
  ShownMapView shownMap;
  std::filesystem::path folder;  // no test here reads a help or notice file
  QTemporaryDir dir;

 private slots:
  // Qt Test calls this before each test function. The flag starts at -1 so that a test can see a
  // run change it.
  void init() {
    shell = ShellState();
    config = ConfigData();
    config.TunePressuresFlag = -1;
    tuning = TuningFlags();
  }

  void drawsTheStepsOfARun() {
    QtRunHost host(shell, config, tuning, noticeLines, shownMap, folder);
    host.Show(RunWindow::Tuning);
    TuningWindow& w = host.TuningScreen();
    QVERIFY(QTest::qWaitForWindowExposed(&w, vm::testing::kStateWaitMs));
    ScriptedRun run(host, dir.path());
    QCOMPARE(run.Run(1), 180);
    // The run itself moved the flag from the -1 set in init to 1.
    QCOMPARE(config.TunePressuresFlag, 1);
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label1_0"))->text(), QStringLiteral("2500 RPM"));
    // The last step, at 826, is 106 degrees into the next cycle.
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label1_1"))->text(), QStringLiteral("106 deg"));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label2_2"))->text(), QStringLiteral("TDC"));
    QVERIFY(!w.Sketch().Sketch().lines.empty());
    QCOMPARE(w.Graph(TuneGraph::Pressure).Scale().width, 780.0);
    // Something other than white was drawn on the pressure graph.
    const QImage& picture = w.Graph(TuneGraph::Pressure).Picture();
    // The scan ends at the first pixel that is not white, in both loops.
    bool drawn = false;
    for (int y = 0; y < picture.height() && !drawn; ++y)
      for (int x = 0; x < picture.width() && !drawn; ++x)
        drawn = picture.pixel(x, y) != qRgb(255, 255, 255);
    QVERIFY(drawn);
    // The print button stays disabled because this test leaves TunePrintingOn alone.
    QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("Command1_2"))->isEnabled());
  }

  void tracesPassUnderTheLegend() {
    TuneGraphWidget graph({{QStringLiteral("Int Port Pres"), TuneColor::Teal, false},
                           {QStringLiteral("Exh Port Pres"), TuneColor::Maroon, false}});
    graph.resize(440, 180);
    graph.Clear({0, 0, 100, 60});
    // A black trace right across the first line of the legend.
    const int row = 6 + graph.fontMetrics().ascent() / 2;
    // Turns a pixel row into graph units: 180 pixels show 60 units, so row 15 would be y = 5.
    const double y = 60.0 * row / 180;
    graph.Draw({{0, y}, {100, y}, TuneColor::Black, 2});
    const QImage shown = graph.grab().toImage();
    // The legend's words end a little before the right edge.
    const int words = graph.fontMetrics().horizontalAdvance(QStringLiteral("Exh Port Pres"));
    const int legendLeft = shown.width() - words - 20;
    int legendBlack = 0, traceBlack = 0;
    for (int x = 2; x < shown.width() - 3; ++x) {
      // The value is the brightest colour channel, so only near-black pixels count and lighter
      // legend colours do not.
      const bool black = shown.pixelColor(x, row).value() < 60;
      if (x < shown.width() / 2) traceBlack += black;
      if (x >= legendLeft) legendBlack += black;
    }
    // The left half proves that the trace was drawn on this row at all. Without it, no black in
    // the legend would prove nothing.
    QVERIFY(traceBlack > 100);
    QCOMPARE(legendBlack, 0);
  }

  void showModeHidesAGraph() {
    tuning.TuneShowMode = 2;
    QtRunHost host(shell, config, tuning, noticeLines, shownMap, folder);
    host.Show(RunWindow::Tuning);
    ScriptedRun run(host, dir.path());
    run.Run(1);
    TuningWindow& w = host.TuningScreen();
    QVERIFY(w.Graph(TuneGraph::Pressure).isVisible());
    QVERIFY(!w.Graph(TuneGraph::Velocity).isVisible());
    // The pressure graph takes over the room of the hidden one.
    QVERIFY(w.Graph(TuneGraph::Pressure).height() > w.height() * 3 / 4);
  }

  void singleStepAdvancesOneStepPerNextStep() {
    tuning.TuneRunMode = 2;
    QtRunHost host(shell, config, tuning, noticeLines, shownMap, folder);
    host.Show(RunWindow::Tuning);
    TuningWindow& w = host.TuningScreen();
    ScriptedRun run(host, dir.path());
    PausingUser user(w, tuning, run.recorder);
    // Four next-step clicks answer the pauses at 0 to 3. The fifth action, at 4, returns to
    // continuous running, so the other 355 steps pass without a stop.
    for (int i = 0; i < 4; ++i) user.actions.push_back([&] { Button(w, "Command2_1")->click(); });
    user.actions.push_back([&] { Button(w, "Command2_0")->click(); });
    QCOMPARE(run.Run(2), 360);
    QCOMPARE(user.pausedAt, (std::vector<int>{0, 1, 2, 3, 4}));
    // The cast is there because QCOMPARE wants both sides to have the same type.
    QCOMPARE(int(tuning.TuneRunMode), 0);
    QVERIFY(!w.PausePanelShown());
  }

  void pauseEachCyclePausesAtCounter178() {
    tuning.TuneRunMode = 1;
    QtRunHost host(shell, config, tuning, noticeLines, shownMap, folder);
    host.Show(RunWindow::Tuning);
    TuningWindow& w = host.TuningScreen();
    ScriptedRun run(host, dir.path());
    PausingUser user(w, tuning, run.recorder);
    for (int i = 0; i < 2; ++i) user.actions.push_back([&] { Button(w, "Command2_1")->click(); });
    QCOMPARE(run.Run(2), 360);
    // Counter 178 is the 179th step, so one step of the cycle is still to come after each pause.
    QCOMPARE(user.pausedAt, (std::vector<int>{178, 178}));
  }

  void closingTheWindowDuringAPauseLetsTheRunFinish() {
    tuning.TuneRunMode = 2;
    QtRunHost host(shell, config, tuning, noticeLines, shownMap, folder);
    host.Show(RunWindow::Tuning);
    TuningWindow& w = host.TuningScreen();
    ScriptedRun run(host, dir.path());
    PausingUser user(w, tuning, run.recorder);
    // The mode stays at single step, yet no later pause may wait for an answer: the list is now
    // empty, and only a run that goes on alone reaches 3 * 180 = 540.
    user.actions.push_back([&] { w.close(); });
    QCOMPARE(run.Run(3), 540);
    QCOMPARE(user.pausedAt.size(), std::size_t(1));
    QVERIFY(!host.IsVisible(RunWindow::Tuning));
  }

  void cancelDuringAPauseStopsTheRun() {
    tuning.TuneRunMode = 2;
    QtRunHost host(shell, config, tuning, noticeLines, shownMap, folder);
    host.Show(RunWindow::Tuning);
    TuningWindow& w = host.TuningScreen();
    ScriptedRun run(host, dir.path());
    ScriptedPrompter prompter;
    ScopedPrompter scoped(prompter);
    prompter.answers.push_back(Answer::Yes);
    PausingUser user(w, tuning, run.recorder);
    user.actions.push_back([&] { Button(w, "Command1_1")->click(); });
    // The pause came at the first step, but the run looks at the stop request only after its
    // tenth.
    QCOMPARE(run.Run(1), 10);
    QCOMPARE(shell.StopRequest, 1);
    QCOMPARE(user.pausedAt.size(), std::size_t(1));
    QCOMPARE(prompter.shown.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(prompter.shown[0].title),
             QStringLiteral("Stop Calculations ?"));
  }

  void cancelAnswersGiveTheStopRequest() {
    struct Case {
      int flag;
      Answer answer;
      int stop;
      bool asked;
    } cases[] = {{1, Answer::Yes, 1, true},
                 {1, Answer::Cancel, 2, true},
                 {1, Answer::No, 0, true},
                 {0, Answer::Yes, 0, false}};
    for (const Case& c : cases) {
      // Qt Test runs init once for the whole function, so it is called by hand here. Otherwise the
      // stop request of 1 from the first case would carry over into the next ones.
      init();
      config.TunePressuresFlag = c.flag;
      QtRunHost host(shell, config, tuning, noticeLines, shownMap, folder);
      ScriptedPrompter prompter;
      ScopedPrompter scoped(prompter);
      // In the last case the flag is 0 and no question comes, so this answer stays unused.
      prompter.answers.push_back(c.answer);
      host.TuningScreen().PressCancel();
      QCOMPARE(shell.StopRequest, c.stop);
      QCOMPARE(!prompter.shown.empty(), c.asked);
    }
  }

  void stepTimerStopsAfterEachWait() {
    tuning.TuneStepDelay = 2;
    tuning.TuneRunMode = 1;
    QtRunHost host(shell, config, tuning, noticeLines, shownMap, folder);
    host.Show(RunWindow::Tuning);
    TuningWindow& w = host.TuningScreen();
    ScriptedRun run(host, dir.path());
    PausingUser user(w, tuning, run.recorder);
    std::vector<bool> timerDuringPause;
    user.actions.push_back([&] {
      // Read inside the pause, before the click lets the run and its step delays go on.
      timerDuringPause.push_back(w.StepTimerActive());
      Button(w, "Command2_1")->click();
    });
    QCOMPARE(run.Run(1), 180);
    QCOMPARE(user.pausedAt, (std::vector<int>{178}));
    QCOMPARE(timerDuringPause, (std::vector<bool>{false}));
    QVERIFY(!w.StepTimerActive());
    // The next-step button leaves the run mode as it was, whereas Command2_0 sets it to 0.
    QCOMPARE(int(tuning.TuneRunMode), 1);
  }

  void menusSetTheFlagsAndShowThem() {
    QtRunHost host(shell, config, tuning, noticeLines, shownMap, folder);
    TuningWindow& w = host.TuningScreen();
    struct Case {
      const char* action;
      std::function<int()> flag;
      int value;
    } cases[] = {
        {"mnuSingle", [&] { return int(tuning.TuneRunMode); }, 2},
        {"mnuPauseRPM", [&] { return int(tuning.TuneRunMode); }, 3},
        {"mnuSlowest", [&] { return int(tuning.TuneStepDelay); }, 250},
        {"mnuSlower", [&] { return int(tuning.TuneStepDelay); }, 50},
        {"mnuShowVel", [&] { return int(tuning.TuneShowMode); }, 1},
        {"mnuShowOverlap", [&] { return int(tuning.TuneOverlapOnly); }, 1},
        {"mnuEnablePrinting", [&] { return int(tuning.TunePrintingOn); }, 1},
        {"mnuHiPresScale", [&] { return int(tuning.TuneHighPressureScale); }, 1},
        {"mnuStdPresScale", [&] { return int(tuning.TuneHighPressureScale); }, 0},
    };
    // The order matters, as the flags keep what the last entry of each group set. The standard
    // scale comes after the high one, so its 0 is a real change from 1, and the delay ends at 50
    // for the check marks below.
    for (const Case& c : cases) {
      QAction* a = w.findChild<QAction*>(QString::fromLatin1(c.action));
      QVERIFY2(a, c.action);
      a->trigger();
      QCOMPARE(c.flag(), c.value);
    }
    // Opening the menu checks one entry per group from the flags.
    tuning.TuneRunMode = 6;  // pause each cycle, waiting out a step delay
    auto* menu = w.findChild<QMenu*>(QStringLiteral("mnuOptions"));
    // Emits the signal by name, which updates the check marks without popping up a menu that would
    // wait for the user.
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QVERIFY(w.findChild<QAction*>(QStringLiteral("mnuPause"))->isChecked());
    QVERIFY(!w.findChild<QAction*>(QStringLiteral("mnuSingle"))->isChecked());
    QVERIFY(w.findChild<QAction*>(QStringLiteral("mnuSlower"))->isChecked());
    QVERIFY(w.findChild<QAction*>(QStringLiteral("mnuShowVel"))->isChecked());
    QVERIFY(w.findChild<QAction*>(QStringLiteral("mnuShowOverlap"))->isChecked());
    QVERIFY(w.findChild<QAction*>(QStringLiteral("mnuStdPresScale"))->isChecked());
    QVERIFY(w.findChild<QAction*>(QStringLiteral("mnuHelp"))->isEnabled());
  }

  void printsTheWindowToPdf() {
    tuning.TunePrintingOn = 1;
    QtRunHost host(shell, config, tuning, noticeLines, shownMap, folder);
    host.Show(RunWindow::Tuning);
    TuningWindow& w = host.TuningScreen();
    ScriptedRun run(host, dir.path());
    run.Run(1);
    const QString pdf = dir.filePath(QStringLiteral("window.pdf"));
    // Takes the place of the printer dialog; returning true means go ahead and print.
    w.SetPrinterSetup([&](QPrinter& printer, QWidget*) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      printer.setPageOrientation(QPageLayout::Landscape);
      return true;
    });
    ScriptedPrompter prompter;
    ScopedPrompter scoped(prompter);
    prompter.inputs.push_back(std::string("350 cid, flat tappet cam"));
    auto* print = Button(w, "Command1_2");
    QVERIFY(print->isEnabled());
    // The footer lines lie below the window and show only in the print.
    auto* footer = w.findChild<QLabel*>(QStringLiteral("Label4_1"));
    FooterSpy spy(footer);
    // Lets paints already due happen first, then forgets them, so that only paints made by the
    // print are counted.
    QTest::qWait(20);
    spy.painted.clear();
    const QSize before = w.size();
    print->click();
    QCOMPARE(spy.painted, QStringList{QStringLiteral("350 cid, flat tappet cam")});
    QCOMPARE(w.size(), before);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
    // Landscape, chosen in the setup, is kept in the config as 2.
    QCOMPARE(config.PrinterOrientation, 2);
    QCOMPARE(prompter.shown.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(prompter.shown[0].title), QStringLiteral("Printed Comment"));
  }

  void printsFromThePausePanelAndStaysPaused() {
    tuning.TuneRunMode = 2;
    QtRunHost host(shell, config, tuning, noticeLines, shownMap, folder);
    host.Show(RunWindow::Tuning);
    TuningWindow& w = host.TuningScreen();
    const QString pdf = dir.filePath(QStringLiteral("pause.pdf"));
    w.SetPrinterSetup([&](QPrinter& printer, QWidget*) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    });
    ScriptedPrompter prompter;
    ScopedPrompter scoped(prompter);
    prompter.inputs.push_back(std::string("a short comment"));
    ScriptedRun run(host, dir.path());
    PausingUser user(w, tuning, run.recorder);
    QString captionAfter;
    bool buttonsBack = false;
    bool stillPaused = false;
    // The results are kept in locals and checked after the run. A failed check in here would leave
    // only this lambda, before the last click, and the run would stay paused.
    user.actions.push_back([&] {
      Button(w, "Command2_2")->click();
      captionAfter = w.findChild<QLabel*>(QStringLiteral("Label1_2"))->text();
      buttonsBack = !Button(w, "Command2_1")->isHidden() && !Button(w, "Command1_0")->isHidden();
      stillPaused = w.PausePanelShown();
      Button(w, "Command2_0")->click();
    });
    QCOMPARE(run.Run(1), 180);
    QVERIFY(stillPaused);
    QVERIFY(buttonsBack);
    QCOMPARE(captionAfter, QStringLiteral("Click top button to return to continuous running."));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
  }

  void cancelledPrinterSetupPrintsNothing() {
    tuning.TunePrintingOn = 1;
    QtRunHost host(shell, config, tuning, noticeLines, shownMap, folder);
    TuningWindow& w = host.TuningScreen();
    w.SetPrinterSetup([](QPrinter&, QWidget*) { return false; });
    ScriptedPrompter prompter;
    ScopedPrompter scoped(prompter);
    // Both ways to print ask for the printer setup before the comment, so a refusal leaves no
    // question shown and the orientation at 0. Printing is switched on above, so the refusal is
    // what stops it.
    w.PressPrint();
    w.PressPausePrint();
    QVERIFY(prompter.shown.empty());
    QCOMPARE(config.PrinterOrientation, 0);
  }
};

// Supplies main with a QApplication. The moc file is included after it because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(TuningWindowTest)
#include "tuning_window_test.moc"
