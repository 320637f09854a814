// The runs that try a cure after a run with RPMs that failed, as the user
// sees them: the progress window comes back to say what is being tried,
// and its stop button ends the trials at once, the run's results shown.
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/main_window.h"
#include "engine/engine_data.h"
#include "engine/spec_slots.h"
#include "gui_test_support.h"
#include "platform/scripted_prompter.h"
#include "platform/twips.h"
#include "results/results_context.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "sim/live/progress_bar_shape.h"
#include "sim/live/progress_window.h"
#include "sim/live/qt_run_host.h"
#include "sim/run/driver/cure_trials.h"
#include "sim/table/results_table.h"
#include "started_main_window.h"
#include "state_waits.h"
#include "text_fit_check.h"

using namespace vm;
using vm::testing::ProgramFolderFixture;

namespace {

QLabel* Label(QWidget& w, const char* name) {
  return w.findChild<QLabel*>(QString::fromLatin1(name));
}

QPushButton* StopButton(QWidget& w) {
  return w.findChild<QPushButton*>(QStringLiteral("Command1_0"));
}

// The progress window the program shows now, if any.
ProgressWindow* ShownProgressWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<ProgressWindow*>(w); p && p->isVisible()) return p;
  return nullptr;
}

}  // namespace

class CureTrialsProgressTest : public QObject {
  Q_OBJECT

  ShellState shell;
  ConfigData config;
  TuningFlags tuning;
  ParagraphBuffer noticeLines;
  ShownMapView shownMap;
  std::unique_ptr<ProgramFolderFixture> fx;
  std::unique_ptr<MainWindow> main;

 private slots:
  void init() {
    shell = ShellState();
    config = ConfigData();
    tuning = TuningFlags();
    fx = std::make_unique<ProgramFolderFixture>();
  }
  void cleanup() {
    CloseResultsWindow();
    QTest::qWait(1);
    main.reset();
    fx.reset();
  }

  // The longest trial the notes can try, at both fonts: the window tells it
  // whole, stops at one click without a question, and is its run's own
  // window again when the trials end.
  void tellsTheTrialAndStopsItWithoutAQuestion_data() {
    QTest::addColumn<bool>("wide");
    QTest::newRow("default font") << false;
    QTest::newRow("DejaVu Sans 11") << true;
  }
  void tellsTheTrialAndStopsItWithoutAQuestion() {
    QFETCH(bool, wide);
    const QFont before = QApplication::font();
    if (wide) QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    ScriptedPrompter prompter;
    ScopedPrompter scope(prompter);
    {
      QtRunHost host(shell, config, tuning, noticeLines, shownMap, fx->program.folder);
      // As a single run leaves it: placed for a run, then closed at its end.
      host.Load(RunWindow::Progress);
      host.Place(RunWindow::Progress, 4030, 2675);
      host.Unload(RunWindow::Progress);
      ProgressWindow& w = host.ProgressScreen();

      const std::string what =
          SettingTrialText("Rocker Arm Stiffness, lb/in", "1000000", 15000, 20, 500);
      host.CureTrialStarted(what, 2, kMostCureRuns);
      host.CureTrialProgress(0.5);
      QVERIFY(QTest::qWaitFor(
          [&] {
            host.PumpEvents();
            return w.isVisible();
          },
          vm::testing::kStateWaitMs));
      QVERIFY(QTest::qWaitForWindowExposed(&w, vm::testing::kStateWaitMs));
      QLabel* trial = Label(w, "TrialText");
      QVERIFY(trial && trial->isVisible());
      QVERIFY(trial->text().startsWith(QStringLiteral("Trying ") + QString::fromStdString(what)));
      QCOMPARE(Label(w, "Label9")->text(), QStringLiteral(" 2 of %1").arg(kMostCureRuns));
      QVERIFY(!Label(w, "Label11")->isVisible());
      auto* bar = w.findChild<ProgressBarShape*>(QStringLiteral("Shape2_1"));
      QVERIFY(qAbs(bar->BarPixels() - TwipsX(0.5 * kProgressBarFullWidth)) <= 1);
      QCOMPARE(StopButton(w)->text(), QStringLiteral("Stop Trying"));
      // What a trial shows fits whole within the window (the chain frame
      // below it lies outside a single run's window by design).
      QStringList clipped;
      for (const char* name : {"TrialText", "Label4", "Label9"}) {
        vm::testing::fit::CheckInside(&w, Label(w, name), clipped);
        vm::testing::fit::CheckLabel(&w, Label(w, name), clipped);
      }
      vm::testing::fit::CheckButton(&w, StopButton(w), clipped);
      QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));

      QTest::mouseClick(StopButton(w), Qt::LeftButton);
      QCOMPARE(shell.StopRequest, 1);
      QVERIFY(prompter.shown.empty());

      host.CureTrialsEnded();
      QVERIFY(!w.isVisible());
      QCOMPARE(StopButton(w)->text(), QStringLiteral("Cancel Calculations"));
      QCOMPARE(Label(w, "Label4")->text(), QStringLiteral("Calculating for:"));
      QVERIFY(!Label(w, "TrialText")->isVisibleTo(&w));
      QVERIFY(Label(w, "Label11")->isVisibleTo(&w));
    }
    QApplication::setFont(before);
  }

  // Trials over sooner than the eye can read a window show none.
  void quickTrialsShowNoWindow() {
    QtRunHost host(shell, config, tuning, noticeLines, shownMap, fx->program.folder);
    host.CureTrialStarted("1000 to 5000 RPM", 1, 1);
    host.PumpEvents();
    host.CureTrialsEnded();
    QVERIFY(!host.ProgressScreen().isVisible());
  }

  // The shipped V8 with a lobe lift at the bottom of its range fails at
  // RPMs of 1000 / 20 / 500 and has a setting near an end to try: the
  // trials come up in the progress window, Stop Trying ends them, and the
  // results window shows the run's 20 RPMs with no cure told.
  void stopTryingKeepsTheRunsResults() {
    main = vm::testing::StartedMainWindow(fx->program);
    QVERIFY(main);
    EngineData& engine = fx->program.engine;
    engine.SpecStore[slot::IntakeLobeLift] = "0.1";
    engine.SpecStore[slot::StartRpm] = "1000";
    engine.SpecStore[slot::RpmStepCount] = "20";
    engine.SpecStore[slot::RpmStep] = "500";
    QString told;
    bool stopped = false;
    QTimer watch;
    watch.setInterval(20);
    connect(&watch, &QTimer::timeout, [&] {
      ProgressWindow* progress = ShownProgressWindow();
      if (stopped || !progress || !progress->InTrials()) return;
      told = Label(*progress, "TrialText")->text();
      stopped = true;
      QTest::mouseClick(StopButton(*progress), Qt::LeftButton);
    });
    watch.start();
    QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("cmdRun")), Qt::LeftButton);
    // The run and its trials end within the click; the results stay.
    QVERIFY(QTest::qWaitFor([&] { return LoadedResultsWindow() != nullptr; },
                            vm::testing::kStateWaitMs));
    watch.stop();
    // Trials done sooner than the window's delay show no window, so there
    // is nothing a user could stop: the road ends there on a quick machine.
    if (!stopped) QSKIP("the trials ended before their window was due; no Stop Trying to press");
    QVERIFY(told.startsWith(QStringLiteral("Trying ")));
    QVERIFY(!ShownProgressWindow());
    QPointer<ResultsWindow> results = LoadedResultsWindow();
    QVERIFY(QTest::qWaitFor([&] { return results && results->isVisible(); },
                            vm::testing::kStateWaitMs));
    const ResultsContext shown = ProgramResultsContext(fx->program);
    QCOMPARE(static_cast<int>(shown.results.RpmPointCount), 20);
    const std::string& notes = shown.view.Notes.NotesText;
    QVERIFY2(notes.find("calculate again") == std::string::npos, notes.c_str());
    QVERIFY2(notes.find("The engine makes no brake power") != std::string::npos ||
                 notes.find("not physical") != std::string::npos,
             notes.c_str());
  }
};

QTEST_MAIN(CureTrialsProgressTest)
#include "cure_trials_progress_test.moc"
