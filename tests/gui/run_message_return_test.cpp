// A run's message answered with Return from the keyboard, on a desktop with
// a window manager: the engine's exhaust all but blocked, so that the run
// shows "RPM: 6000  Exhaust back pressure did not settle; results are
// rough" while the results window stands behind it with the keyboard on
// its "Graph" button. The user presses Return and holds it a moment, as a
// hand does; the keys come from the X server (xdotool), as a keyboard's
// do, and go where the window manager puts the focus. The key answers the
// message and reaches no other window: the graph does not open, no window
// of the program under the message hears it, and the run ends with its
// results shown.
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <set>

#include "app/main_window.h"
#include "engine/spec_slots.h"
#include "graphs/graph_window.h"
#include "gui_test_support.h"
#include "platform/qt_prompter.h"
#include "results/calc_commands.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "sim/checks/input_check.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;

namespace {

// Counts the Return keys that reach the windows it watches.
class ReturnWitness : public QObject {
 public:
  int heard = 0;
  QString where;

  void Watch(QWidget* window) {
    if (!window) return;
    window->installEventFilter(this);
    for (QWidget* child : window->findChildren<QWidget*>()) child->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        ++heard;
        where = watched->objectName();
      }
    }
    return false;
  }
};

}  // namespace

class RunMessageReturnTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;
  std::unique_ptr<vm::MainWindow> main;

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("Keys from the X server and the focus a window manager gives; desktop lane only.");
  }
  void init() { fx = std::make_unique<ProgramFolderFixture>(); }
  void cleanup() {
    if (vm::LoadedGraphWindow()) vm::LoadedGraphWindow()->close();
    vm::CloseResultsWindow();
    QTest::qWait(1);
    main.reset();
    fx.reset();
  }

  void returnHeldOnARunsMessageAnswersItAndNothingElse() {
    main = vm::testing::ActiveMainWindow(fx->program);
    QVERIFY(main);
    vm::EngineData& engine = fx->program.engine;
    engine.SpecStore[vm::slot::StartRpm] = "5000";
    engine.SpecStore[vm::slot::RpmStepCount] = "3";
    engine.SpecStore[vm::slot::RpmStep] = "500";
    engine.SpecStore[vm::slot::ExhaustSystemCfm] = "15";  // all but blocked
    fx->program.prefs.Prefs[vm::kPrefWriteErrorLog] = 0;  // the run's messages shown
    // The check's warning of the small exhaust the user let pass before.
    {
      vm::EngineData checked = engine;
      vm::ShellState shell;
      fx->prompter.answers = {vm::Answer::Yes};
      vm::CheckInputSpecs({checked, shell, fx->program.acceptedWarnings, fx->program.errorLog,
                           fx->program.folder, false});
      QVERIFY2(shell.InputErrorFlag == 0 && fx->prompter.shown.size() == 1,
               fx->prompter.shown.empty() ? "" : fx->prompter.shown.back().text.c_str());
    }

    // Each message of the run, once the window manager has given it the
    // keyboard, answered by Return held a moment; the results window's
    // keyboard on its "Graph" button beneath it.
    ReturnWitness witness;
    std::set<QMessageBox*> answered;
    QStringList texts;
    bool graphSeen = false;
    bool watching = false;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, [&] {
      graphSeen = graphSeen || vm::LoadedGraphWindow() != nullptr;
      vm::ResultsWindow* results = vm::LoadedResultsWindow();
      if (results && !watching) {
        witness.Watch(results);
        witness.Watch(main.get());
        watching = true;
      }
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || answered.count(box) || !box->isVisible() ||
          QGuiApplication::focusWindow() != box->windowHandle())
        return;
      answered.insert(box);
      texts.push_back(box->text());
      if (results) {
        if (auto* graph = results->findChild<QPushButton*>(QStringLiteral("cmdGraph")))
          graph->setFocus();
      }
      QProcess::startDetached(
          QStringLiteral("xdotool"),
          {QStringLiteral("keydown"), QStringLiteral("Return"), QStringLiteral("sleep"),
           QStringLiteral("0.4"), QStringLiteral("keyup"), QStringLiteral("Return")});
    });
    poll.start();
    {
      vm::QtPrompter boxes;
      vm::ScopedPrompter real(boxes);
      vm::CalcHp(*main);
    }
    // The last key's release, and any repeat, come after the run.
    QTest::qWait(600);
    poll.stop();

    QVERIFY2(!answered.empty(), "the run showed no message");
    QVERIFY2(texts.filter(QStringLiteral("Exhaust back pressure did not settle")).size() == 1,
             qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(!graphSeen);
    QVERIFY(!vm::LoadedGraphWindow());
    QVERIFY2(witness.heard == 0, qPrintable(witness.where));
    vm::ResultsWindow* results = vm::LoadedResultsWindow();
    QVERIFY(results);
    QVERIFY(results->isVisible());
    QCOMPARE(fx->program.results.RpmPointCount, 3);
  }
};

QTEST_MAIN(RunMessageReturnTest)
#include "run_message_return_test.moc"
