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
//
// A run whose History entry can not be kept (HISTORY a link to a disk that
// is away) says so as its results appear: the message comes in front with
// the keyboard, and once it is answered every command of the results
// window and of the main window, clicked, runs at that first click. In a
// fresh program folder, where the first-use tips come with the first runs'
// results, the message still comes first, with the results: a tip never
// holds it back to meet the click on the command the user turns to next.
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>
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
#include "road_walk.h"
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

constexpr char kHistoryNotKept[] = "could not be added to the History Log";

// A press and release of the left button at `local` in `widget`, through
// the platform's window as a mouse's come: a window a modal window blocks
// does not get it.
void Click(QWidget* widget, QPoint local) {
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, local);
}

// The menu titles the user clicks on the way to `action`, the first in the
// menu bar `bar`, then `action` itself; empty where no menu bar leads to it.
QList<QAction*> MenuRoad(QAction* action, QMenuBar*& bar) {
  QList<QAction*> road{action};
  bar = nullptr;
  for (QAction* at = action; at && !bar;) {
    QAction* up = nullptr;
    for (QObject* o : at->associatedObjects()) {
      if (auto* menu = qobject_cast<QMenu*>(o); menu && menu->menuAction() != at) {
        up = menu->menuAction();
      } else if (auto* b = qobject_cast<QMenuBar*>(o)) {
        bar = b;
      }
    }
    if (bar || !up) break;
    road.prepend(up);
    at = up;
  }
  if (!bar) road.clear();
  return road;
}

// Clicks `action` as the user does: its menu's title in the menu bar, then
// the menus on the way to it, then the command itself.
bool ClickMenuCommand(QAction* action) {
  QMenuBar* bar = nullptr;
  const QList<QAction*> road = MenuRoad(action, bar);
  if (road.isEmpty()) return false;
  Click(bar, bar->actionGeometry(road.first()).center());
  for (int i = 1; i < road.size(); ++i) {
    QMenu* menu = road[i - 1]->menu();
    if (!menu || !QTest::qWaitFor([menu] { return menu->isVisible(); }, vm::testing::kStateWaitMs))
      return false;
    const QPoint at = menu->actionGeometry(road[i]).center();
    if (road[i]->menu()) {
      QTest::mouseMove(menu, at);
      menu->setActiveAction(road[i]);
    } else {
      Click(menu, at);
    }
  }
  return true;
}

// The window of the program standing open with `text` in it, or nullptr.
QMessageBox* BoxSaying(const char* text) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(top);
    if (box && box->isVisible() && box->text().contains(QLatin1String(text))) return box;
  }
  return nullptr;
}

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

  // A message told just as the program hides the window that has the
  // activation (the progress window as a run ends, before the desktop has
  // moved the focus) stands in front of a window the user sees, with the
  // keyboard: not on the hidden one, where it would come up only at the
  // user's next click and take it.
  void aMessageToldAsTheActiveWindowHidesStandsInFront() {
    main = vm::testing::ActiveMainWindow(fx->program);
    QVERIFY(main);
    auto* passing = new QWidget(main.get(), Qt::Dialog);
    passing->setAttribute(Qt::WA_DeleteOnClose);
    passing->resize(300, 100);
    passing->show();
    passing->activateWindow();
    QVERIFY(vm::testing::WaitActive(passing));
    bool inFront = false;
    QWidget* owner = passing;
    vm::testing::OnNextModal([&](QWidget* modal) {
      owner = modal->parentWidget() ? modal->parentWidget()->window() : nullptr;
      inFront = vm::testing::WaitActive(modal);
      static_cast<QDialog*>(modal)->accept();
    });
    {
      vm::QtPrompter boxes(main.get());
      vm::ScopedPrompter real(boxes);
      passing->hide();
      vm::ShowMessage(std::string("This run could not be added to the History Log: the folder "
                                  "does not exist."));
    }
    QVERIFY(owner != passing);
    QVERIFY(!owner || owner->isVisible());
    QVERIFY(inFront);
    passing->close();
  }

  void aHistoryEntryNotKeptIsToldInFrontAndNoCommandAfterItIsLost_data() {
    QTest::addColumn<bool>("tipsOn");
    QTest::newRow("first-use tips off") << false;
    // A fresh program folder: the results' first-use tips come with the
    // first runs, and the graph's with the first graph.
    QTest::newRow("fresh program folder, first-use tips on") << true;
  }

  void aHistoryEntryNotKeptIsToldInFrontAndNoCommandAfterItIsLost() {
    QFETCH(bool, tipsOn);
    if (tipsOn) fx->program.config.HelpTipStates.fill(0);
    // The History folder is a link to a disk that is away.
    const std::filesystem::path history = fx->Path() / "HISTORY";
    std::filesystem::remove_all(history);
    std::filesystem::create_directory_symlink(fx->Path() / "away disk" / "HISTORY", history);
    main = vm::testing::ActiveMainWindow(fx->program);
    QVERIFY(main);
    fx->program.engine.SpecStore[vm::slot::StartRpm] = "4000";
    fx->program.engine.SpecStore[vm::slot::RpmStepCount] = "1";

    vm::QtPrompter boxes(main.get());
    vm::ScopedPrompter real(boxes);
    QPointer<QMessageBox> told;
    bool inFront = false;
    int answered = 0;
    QStringList closed;
    // The first-use tips shown, each closed by its OK as the user does, and
    // the rounds in which one came before the round's History message.
    int tips = 0;
    QStringList tipFirst;
    QString runAfter = QStringLiteral("Calc HP");
    bool toldThisRun = false;
    // The message, once up, is found in front with the keyboard and answered as
    // the user does; any other window a command opens over the program is
    // closed again.
    QTimer watch;
    watch.setInterval(20);
    connect(&watch, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible()) return;
      if (modal == BoxSaying(kHistoryNotKept) && modal != told) {
        told = static_cast<QMessageBox*>(modal);
        toldThisRun = true;
        watch.stop();
        inFront = vm::testing::WaitActive(modal) && modal->windowHandle()->isExposed();
        QTest::keyClick(modal, Qt::Key_Return);
        ++answered;
        watch.start();
        return;
      }
      if (modal->objectName() == QLatin1String("frmIntroHelp")) {
        ++tips;
        // A tip before the round's message: the message would meet the
        // user's next click instead of coming with the results.
        if (!toldThisRun) tipFirst << runAfter;
        // Read, in front, then closed.
        watch.stop();
        vm::testing::WaitActive(modal);
        if (auto* ok = modal->findChild<QPushButton*>(QStringLiteral("Command1_0")))
          Click(ok, ok->rect().center());
        watch.start();
        return;
      }
      if (auto* box = qobject_cast<QMessageBox*>(modal)) closed << box->text();
      static_cast<QDialog*>(modal)->reject();
    });
    watch.start();
    QAction* calcHp = nullptr;
    for (QAction* action : vm::testing::MenuCommands(main.get()))
      if (action->objectName() == QLatin1String("mnuCalc")) calcHp = action;
    QVERIFY(calcHp);

    // Every command of the two windows' menus and tool bars as they stand
    // over a run's results, but those that print, each after a run of its
    // own.
    QStringList done;
    for (int round = 0;; ++round) {
      const int before = answered;
      // Back on the main window's panel, "Calc HP" clicked.
      // What the last command opened is closed first.
      if (vm::LoadedGraphWindow()) vm::LoadedGraphWindow()->close();
      vm::CloseResultsWindow();
      const bool cleared = QTest::qWaitFor(
          [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            bool alone = QApplication::activeModalWidget() == nullptr;
            for (QWidget* top : QApplication::topLevelWidgets()) {
              // Tool tips go by themselves.
              if (top == main.get() || !top->isVisible() || top->windowType() == Qt::ToolTip)
                continue;
              // A window that closes by its buttons alone is left by Escape.
              if (!top->close()) QTest::keyClick(top, Qt::Key_Escape);
              alone = false;
            }
            if (alone && vm::LoadedResultsWindow()) vm::CloseResultsWindow();
            if (alone && !main->isActiveWindow()) main->activateWindow();
            return alone && !vm::LoadedResultsWindow() && main->isActiveWindow();
          },
          vm::testing::kStateWaitMs);
      QVERIFY2(cleared, qPrintable(QStringLiteral("still open after %1: %2")
                                       .arg(done.join(QLatin1Char(' ')),
                                            QString::fromUtf8(vm::testing::ActiveWindowName()))));
      QVERIFY2(vm::testing::WaitActive(main.get()), qPrintable(done.join(QLatin1Char(' '))));
      QPushButton* run = main->findChild<QPushButton*>(QStringLiteral("cmdRun"));
      QTRY_VERIFY(run->isVisible());
      toldThisRun = false;
      runAfter = done.isEmpty() ? QStringLiteral("Calc HP") : done.last();
      Click(run, run->rect().center());
      QTRY_VERIFY2(answered == before + 1 && (!told || !told->isVisible()),
                   qPrintable(QStringLiteral("after: ") + done.join(QLatin1Char(' ')) +
                              QStringLiteral(" closed: ") + closed.join(QLatin1Char('|'))));
      QVERIFY2(inFront, "the History message was not in front with the keyboard");
      inFront = false;
      QPointer<vm::ResultsWindow> results = vm::LoadedResultsWindow();
      QVERIFY(results);
      QVERIFY2(vm::testing::WaitActive(main.get()),
               qPrintable(QStringLiteral("after: ") + done.join(QLatin1Char(' ')) +
                          QStringLiteral(", active: ") +
                          QString::fromUtf8(vm::testing::ActiveWindowName())));

      // The next command not yet clicked, clicked once, runs.
      QPointer<QAction> action;
      QPointer<QPushButton> button;
      for (QWidget* owner : {static_cast<QWidget*>(results.data()),
                             static_cast<QWidget*>(main.get())}) {
        for (QAction* a : vm::testing::MenuCommands(owner)) {
          QMenuBar* bar = nullptr;
          // The run itself is clicked every round.
          if (!action && !done.contains(a->objectName()) &&
              !a->objectName().contains(QLatin1String("Print")) && a != calcHp &&
              a->isEnabled() && a->isVisible() && !MenuRoad(a, bar).isEmpty())
            action = a;
        }
        for (QPushButton* b : vm::testing::Buttons(owner)) {
          if (!action && !button && !done.contains(b->objectName()) &&
              !b->objectName().contains(QLatin1String("Print")) && b->isEnabled() &&
              b->isVisible())
            button = b;
        }
      }
      int ran = 0;
      QString command;
      if (action) {
        command = action->objectName();
        connect(action, &QAction::triggered, this, [&ran] { ++ran; });
        QVERIFY2(ClickMenuCommand(action), qPrintable(command));
      } else if (button) {
        command = button->objectName();
        connect(button, &QPushButton::clicked, this, [&ran] { ++ran; });
        Click(button, button->rect().center());
      }
      if (command.isEmpty()) break;
      done << command;
      QTRY_VERIFY2(ran == 1, qPrintable(command));
    }
    QVERIFY2(done.size() > 20, qPrintable(done.join(QLatin1Char(' '))));
    watch.stop();
    QVERIFY2(tipFirst.isEmpty(), qPrintable(QStringLiteral("a tip came before the History "
                                                           "message in the run after: ") +
                                            tipFirst.join(QLatin1Char(' '))));
    // The results' tip of the first run at least, and the later runs' own.
    if (tipsOn) QVERIFY2(tips >= 2, qPrintable(QString::number(tips)));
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
