// The first-use tip of the results window over a restart of the program
// on the same folder: answered OK it comes back in the next run of the
// program, not again in this one; answered with "Don't show this again"
// it never comes back. The tip's state reaches the next run only through
// the configuration file the program writes as it ends.
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <vector>

#include "app/main_window.h"
#include "engine/shell_state.h"
#include "gui_test_support.h"
#include "help/help_tips.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "started_main_window.h"

using vm::testing::ProgramFolderFixture;

namespace {

constexpr int kResultsTip = 5;

}  // namespace

class ResultsTipRestartTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;
  std::unique_ptr<vm::MainWindow> main;
  // The tips shown, by number, and whether the next one is answered with
  // "Don't show this again" ticked.
  std::vector<int> shown;
  bool neverAgain = false;
  QTimer answerer;

  // The program started afresh on the fixture's folder, as a first start
  // with no tip turned off by the test fixture.
  bool Start() {
    fx->ResetState();
    fx->program.config.HelpTipStates.fill(vm::kTipMayShow);
    main = vm::testing::StartedMainWindow(fx->program);
    return main != nullptr;
  }

  // Calc HP, then back to the main window once the results are shown.
  bool RunOnce() {
    QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("cmdRun")), Qt::LeftButton);
    if (!vm::LoadedResultsWindow()) return false;
    QTest::qWait(50);
    vm::CloseResultsWindow();
    QTest::qWait(1);
    return true;
  }

  // The user quits (Yes to the question) and the program ends.
  bool Quit() {
    fx->prompter.answers = {vm::Answer::Yes};
    const bool closed = main->close();
    main.reset();
    return closed;
  }

  int ResultsTipsShown() const {
    return static_cast<int>(std::count(shown.begin(), shown.end(), kResultsTip));
  }

 private slots:
  void init() {
    fx = std::make_unique<ProgramFolderFixture>();
    shown.clear();
    connect(&answerer, &QTimer::timeout, this, [this] {
      QWidget* tip = vm::testing::ShownWindow("frmIntroHelp");
      if (!tip) return;
      shown.push_back(fx->program.shell.TipNumber);
      tip->findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(neverAgain);
      tip->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    });
    answerer.start(20);
  }
  void cleanup() {
    answerer.stop();
    answerer.disconnect();
    vm::CloseResultsWindow();
    QTest::qWait(1);
    main.reset();
    fx.reset();
  }

  void theResultsTipKeepsItsAnswerOverARestart_data() {
    QTest::addColumn<bool>("tick");
    QTest::addColumn<int>("afterRestart");  // results tips in the next run of the program
    QTest::newRow("OK") << false << 1;
    QTest::newRow("Don't show this again") << true << 0;
  }
  void theResultsTipKeepsItsAnswerOverARestart() {
    QFETCH(bool, tick);
    QFETCH(int, afterRestart);
    neverAgain = tick;
    QVERIFY(Start());
    QVERIFY(RunOnce());
    QTRY_COMPARE(ResultsTipsShown(), 1);
    // Not again in the same run of the program.
    QVERIFY(RunOnce());
    QCOMPARE(ResultsTipsShown(), 1);
    QVERIFY(Quit());

    neverAgain = false;
    QVERIFY(Start());
    QVERIFY(RunOnce());
    QTest::qWait(200);
    QCOMPARE(ResultsTipsShown(), 1 + afterRestart);
    // A third start keeps the answer given in the first.
    QVERIFY(Quit());
    QVERIFY(Start());
    QVERIFY(RunOnce());
    QTest::qWait(200);
    QCOMPARE(ResultsTipsShown(), 1 + afterRestart + (tick ? 0 : 1));
  }
};

QTEST_MAIN(ResultsTipRestartTest)
#include "results_tip_restart_test.moc"
