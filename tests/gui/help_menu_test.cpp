// The main window's Help menu and first-use tips: the documents and the web
// site reach the desktop's opener as local files and an https: address, the
// tips record their answers, and the read-me tip comes after two runs.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/spec_slots.h"
#include "gui_test_support.h"
#include "help/desktop_opener.h"
#include "help/help_screens.h"
#include "help/help_tip_window.h"
#include "help/settled_tip.h"
#include "results/results_window_hooks.h"
#include "sim/table/results_table.h"
#include "started_main_window.h"
#include "state_waits.h"

using namespace vm;
using namespace vm::testing;

namespace {

class RecordingOpener : public DocumentOpener {
 public:
  bool OpenWebPage(const std::string& address) override {
    calls.push_back("web " + address);
    return true;
  }
  bool OpenLocalFile(const std::filesystem::path& path) override {
    calls.push_back("file " + path.filename().string());
    return true;
  }
  std::vector<std::string> calls;
};

// Only the read-me tip may come, and it is due at the main window's next
// activation (two runs have been made).
void ReadmeTipDue(ConfigData& config, ShellState& shell) {
  config.HelpTipStates.fill(2);
  config.HelpTipStates[kReadmeTip] = 0;
  shell.CalcCount = 2;
}

// Answers every first-use tip that comes while it lives, so that a test
// expecting none goes on when one does; counts them, and those that came
// while `early` held.
class TipAnswerer {
 public:
  explicit TipAnswerer(std::function<bool()> early = [] { return false; }) {
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this, early] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal->objectName() != QStringLiteral("frmIntroHelp")) return;
      ++tips;
      if (early()) ++earlyTips;
      modal->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    });
    timer_.start(10);
  }
  int tips = 0;
  int earlyTips = 0;

 private:
  QTimer timer_;
};

void Trigger(MainWindow& main, const char* name) {
  QAction* action = main.findChild<QAction*>(QString::fromLatin1(name));
  QVERIFY2(action && action->isEnabled(), name);
  action->trigger();
}

}  // namespace

class HelpMenuTest : public QObject {
  Q_OBJECT
  std::unique_ptr<ProgramFolderFixture> fx_;
  RecordingOpener opener_;

 private slots:
  void init() {
    fx_ = std::make_unique<ProgramFolderFixture>();
    opener_.calls.clear();
    SetProgramOpener(&opener_);
  }
  void cleanup() {
    SetProgramOpener(nullptr);
    fx_.reset();
  }

  void documentsAndWebSiteGoToTheOpener() {
    std::ofstream(fx_->Path() / "readme.doc", std::ios::binary) << "changes\r\n";
    std::ofstream(fx_->Path() / "readmeold.doc", std::ios::binary) << "old changes\r\n";
    std::filesystem::create_directories(fx_->Path() / "TEXT");
    std::ofstream(fx_->Path() / "TEXT" / "VMPMan4.pdf", std::ios::binary) << "%PDF";
    std::ofstream(fx_->Path() / "TEXT" / "Supp4.pdf", std::ios::binary) << "%PDF";
    auto main = StartedMainWindow(fx_->program);
    QVERIFY(main);
    for (const char* name : {"mnuReadme", "mnuReadmeDocOld", "mnuDisplayUsersManual",
                             "mnuDisplaySupplement", "mnuWeb"}) {
      Trigger(*main, name);
    }
    const std::vector<std::string> expected = {"file readme1.doc", "file readmeold.doc",
                                               "file VMPMan4.pdf", "file Supp4.pdf",
                                               std::string("web ") + kMakerWebAddress};
    QCOMPARE(opener_.calls, expected);
    QVERIFY(fx_->Exists("readme1.doc"));
  }

  void localFileUrlKeepsAPathWithBlanksWhole() {
    const QUrl url = LocalFileUrl("/tmp/Calc Error Log.txt");
    QVERIFY(url.isLocalFile());
    QCOMPARE(url.toLocalFile(), QStringLiteral("/tmp/Calc Error Log.txt"));
  }

  void restartClearsTheTips() {
    auto main = StartedMainWindow(fx_->program);
    Trigger(*main, "mnuRestartTips");
    for (int i = 0; i < 40; ++i) QCOMPARE(fx_->program.config.HelpTipStates[i], 0);
    QCOMPARE(fx_->program.config.HelpTipStates[40], 2);
    QCOMPARE(fx_->prompter.shown.back().text,
             std::string("Help Tips will restart being displayed."));
  }

  void tipAnswersAreRecordedAndHelpLeavesTheTipUp() {
    fx_->program.config.HelpTipStates.fill(0);
    HelpTipWindow tip(kReadmeTip, fx_->program.config);
    tip.show();
    tip.findChild<QPushButton*>(QStringLiteral("Command1_2"))->click();
    QVERIFY(tip.isVisible());
    QCOMPARE(fx_->program.config.HelpTipStates[kReadmeTip], 0);
    QVERIFY(fx_->prompter.shown.back().text.find("Restart Displaying Help Tips") !=
            std::string::npos);
    tip.findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
    tip.findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    QVERIFY(!tip.isVisible());
    QCOMPARE(fx_->program.config.HelpTipStates[kReadmeTip], 2);

    HelpTipWindow manual(kManualTip, fx_->program.config);
    QCOMPARE(manual.windowTitle(), QStringLiteral("User's Manual"));
    manual.findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    QCOMPARE(fx_->program.config.HelpTipStates[kManualTip], 1);

    // Escape closes a tip as OK does, its answer recorded.
    fx_->program.config.HelpTipStates[kReadmeTip] = 0;
    HelpTipWindow escaped(kReadmeTip, fx_->program.config);
    escaped.show();
    escaped.findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
    QTest::keyClick(&escaped, Qt::Key_Escape);
    QVERIFY(!escaped.isVisible());
    QCOMPARE(fx_->program.config.HelpTipStates[kReadmeTip], 2);
  }

  void readmeTipComesOnceAfterTwoRuns() {
    auto main = ActiveMainWindow(fx_->program);
    QVERIFY(main);
    ReadmeTipDue(fx_->program.config, fx_->program.shell);
    QString caption;
    QRect tip;
    OnNextModal([&caption, &tip](QWidget* modal) {
      caption = modal->objectName();
      tip = modal->frameGeometry();
      modal->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    });
    main->ActivateMain();
    QTRY_COMPARE(caption, QStringLiteral("frmIntroHelp"));
    // Over its own window.
    QVERIFY(main->frameGeometry().contains(tip.topLeft()));
    QCOMPARE(fx_->program.config.HelpTipStates[kReadmeTip], 1);
    QCOMPARE(fx_->program.shell.ChildWindowFlag, 0);
    main->ActivateMain();  // not again in this run: no modal window to answer
    QTest::qWait(kTipSettleMilliseconds + 100);
  }

  void readmeTipWaitsForItsWindowToSettle() {
    auto main = ActiveMainWindow(fx_->program);
    QVERIFY(main);
    ReadmeTipDue(fx_->program.config, fx_->program.shell);
    QString caption;
    OnNextModal([&caption](QWidget* modal) {
      caption = modal->objectName();
      modal->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    });
    main->ActivateMain();
    // A window opened at once from the main window keeps the keyboard.
    auto* opened = new QWidget(main.get(), Qt::Window);
    opened->setAttribute(Qt::WA_DeleteOnClose);
    opened->show();
    opened->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(opened, vm::testing::kStateWaitMs));
    QTest::qWait(kTipSettleMilliseconds + 200);
    QVERIFY(caption.isEmpty());
    QVERIFY(opened->isActiveWindow());
    QCOMPARE(fx_->program.config.HelpTipStates[kReadmeTip], 0);  // it comes another time
    opened->close();
    main->activateWindow();
    QVERIFY(vm::testing::WaitActive(main.get()));
    main->ActivateMain();
    QTRY_COMPARE(caption, QStringLiteral("frmIntroHelp"));
    QCOMPARE(fx_->program.config.HelpTipStates[kReadmeTip], 1);
  }

  void aTipWaitsForTheCommandChosenInAMenu() {
    auto main = ActiveMainWindow(fx_->program);
    QVERIFY(main);
    ReadmeTipDue(fx_->program.config, fx_->program.shell);
    QStringList seen;
    QMenu menu(main.get());
    QAction* save = menu.addAction(QStringLiteral("Save Engine As"));
    connect(save, &QAction::triggered, this, [&seen] { seen << QStringLiteral("command"); });
    OnNextModal([&seen](QWidget* modal) {
      seen << modal->objectName();
      modal->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    });
    menu.popup(main->mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(QApplication::activePopupWidget() == &menu);
    main->ActivateMain();
    // Started after the tip's own wait, so it ends after it too.
    bool tipTimePassed = false;
    bool menuStillOpen = false;
    QTimer::singleShot(kTipSettleMilliseconds, main.get(), [&] {
      tipTimePassed = true;
      menuStillOpen = menu.isVisible() && !QApplication::activeModalWidget();
    });
    QTRY_VERIFY(tipTimePassed);
    QVERIFY(menuStillOpen);
    menu.setActiveAction(save);
    QTest::keyClick(&menu, Qt::Key_Return);
    QTRY_COMPARE(seen, (QStringList{QStringLiteral("command"), QStringLiteral("frmIntroHelp")}));
  }

  // The window a command opens may get the focus from the window manager
  // only after the tip's turn has come (a busy desktop, or one that keeps
  // the focus where the user last clicked): the tip still leaves it to the
  // user and comes another time.
  void aTipLeavesTheWindowACommandOpenedBeforeItHasTheFocus() {
    auto main = ActiveMainWindow(fx_->program);
    QVERIFY(main);
    ReadmeTipDue(fx_->program.config, fx_->program.shell);
    TipAnswerer answer;
    main->ActivateMain();
    auto* opened = new QWidget(main.get(), Qt::Window);
    opened->setAttribute(Qt::WA_DeleteOnClose);
    opened->setAttribute(Qt::WA_ShowWithoutActivating);
    opened->show();
    QTRY_COMPARE(fx_->program.config.HelpTipStates[kReadmeTip], kTipMayShow);
    QCOMPARE(answer.tips, 0);
    opened->close();
  }

  // A click on Calc HP that activates the main window while its tip is due
  // runs the calculation: the tip neither takes the click nor comes up over
  // the run, which it would hold behind a modal window; the run's window
  // took the user elsewhere, so the tip waits for a later activation.
  void aClickThatActivatesTheWindowRunsItsCommand() {
    auto main = ActiveMainWindow(fx_->program);
    QVERIFY(main);
    ReadmeTipDue(fx_->program.config, fx_->program.shell);
    fx_->program.engine.SpecStore[slot::StartRpm] = "4000";
    fx_->program.engine.SpecStore[slot::RpmStepCount] = "2";
    fx_->program.engine.SpecStore[slot::RpmStep] = "1500";
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(WaitActive(&other));

    TipAnswerer answer(
        [this] { return fx_->program.shell.RunInProgress != 0 || !LoadedResultsWindow(); });
    auto* calcHp = main->findChild<QPushButton*>(QStringLiteral("cmdRun"));
    QVERIFY(calcHp && calcHp->isEnabled());
    // The press reaches the button as the window manager activates the
    // window; the user lets go a moment later.
    QTest::mousePress(calcHp, Qt::LeftButton);
    main->activateWindow();
    QVERIFY(WaitActive(main.get()));
    QTest::mouseRelease(calcHp, Qt::LeftButton);
    QVERIFY(LoadedResultsWindow());
    QVERIFY(fx_->program.results.RpmPointCount >= 2);
    QTRY_COMPARE(fx_->program.config.HelpTipStates[kReadmeTip], kTipMayShow);
    QCOMPARE(answer.earlyTips, 0);  // none over the run
    QCOMPARE(answer.tips, 0);
    CloseResultsWindow();
  }

  void oneTipAtATime() {
    auto main = ActiveMainWindow(fx_->program);
    QVERIFY(main);
    fx_->program.config.HelpTipStates.fill(0);
    int tipsUp = -1;
    OnNextModal([this, &tipsUp, &main](QWidget* modal) {
      // Another tip asked for meanwhile is not shown, and comes later.
      fx_->program.config.HelpTipStates[5] = kTipShownThisRun;
      ShowHelpTip(5, fx_->program.shell, fx_->program.config, main.get());
      tipsUp = 0;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("frmIntroHelp") && w->isVisible()) ++tipsUp;
      modal->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    });
    ShowHelpTip(kReadmeTip, fx_->program.shell, fx_->program.config, main.get());
    QCOMPARE(tipsUp, 1);
    QCOMPARE(fx_->program.config.HelpTipStates[5], kTipMayShow);
    QCOMPARE(fx_->program.config.HelpTipStates[kReadmeTip], kTipShownThisRun);
  }
};

QTEST_MAIN(HelpMenuTest)
#include "help_menu_test.moc"
