// "Calc HP" and "Past Tests" of the main window, through the results window
// they open, on the shipped engine and the program's own engine models; and
// the titles of the message boxes on the roads from the main window, as the
// desktop shows them.
#include "results/results_window.h"

#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "engine/spec_slots.h"
#include "examples/example_compare_window.h"
#include "examples/examples_window.h"
#include "filelib/file_dialogs.h"
#include "filelib/library_browser.h"
#include "filelib/names_comments_window.h"
#include "graphs/graph_state.h"
#include "graphs/graph_window.h"
#include "gui_test_support.h"
#include "help/help_tips.h"
#include "help/settled_tip.h"
#include "platform/guarded.h"
#include "platform/number_forms.h"
#include "platform/qt_prompter.h"
#include "platform/qt_text.h"
#include "results/analysis_facts.h"
#include "results/analysis_report.h"
#include "results/analysis_rules.h"
#include "results/calc_commands.h"
#include "results/results_display.h"
#include "results/results_window_hooks.h"
#include "results/test_results_file.h"
#include "sim/run/cycle/real_cycle_models.h"
#include "sim/run/driver/forwarding_cycle_models.h"
#include "sim/table/result_rows.h"
#include "state_waits.h"
#include "support/locked_folder.h"
#include "window_manager_focus.h"

using vm::testing::ProgramFolderFixture;

namespace {

// The program's own models, with the user's stop or abandon coming at the
// start of one RPM point, as a press in the progress window would.
class InterruptedModels : public vm::ForwardingCycleModels {
 public:
  InterruptedModels(vm::DuctMeshes& ducts, vm::CalcErrorLog& log, vm::ShellState& shell, int point,
                    int request)
      : ForwardingCycleModels(real_),
        real_(ducts, log),
        shell_(shell),
        point_(point),
        request_(request) {}

  void SetUpRpmPoint(vm::RunState& run) override {
    if (run.PointNumber == point_) shell_.StopRequest = request_;
    ForwardingCycleModels::SetUpRpmPoint(run);
  }

 private:
  vm::RealCycleModels real_;
  vm::ShellState& shell_;
  int point_;
  int request_;
};

// The program's own models, reading the tuning window's captions after
// every crank step, once the step has been drawn there.
class TuningCaptionWatch : public vm::ForwardingCycleModels {
 public:
  TuningCaptionWatch(vm::DuctMeshes& ducts, vm::CalcErrorLog& log, QSet<QString>& rpms,
                     double& largestAngle)
      : ForwardingCycleModels(real_), real_(ducts, log), rpms_(rpms), largestAngle_(largestAngle) {}

  void FinishCrankStep(vm::RunState& run) override {
    ForwardingCycleModels::FinishCrankStep(run);
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() != QStringLiteral("TunePressures") || !top->isVisible()) continue;
      const QString rpm = top->findChild<QLabel*>(QStringLiteral("Label1_0"))->text();
      const QString angle = top->findChild<QLabel*>(QStringLiteral("Label1_1"))->text();
      if (rpm.isEmpty()) continue;
      rpms_.insert(rpm);
      largestAngle_ = std::max(largestAngle_, vm::LeadingNumber(vm::FromQ(angle)));
    }
  }

 private:
  vm::RealCycleModels real_;
  QSet<QString>& rpms_;
  double& largestAngle_;
};

// The program's own models, failing with a division by zero in the first
// sub-step of the run, as a bad combination of specs can make them fail.
class FailingModels : public vm::ForwardingCycleModels {
 public:
  FailingModels(vm::DuctMeshes& ducts, vm::CalcErrorLog& log)
      : ForwardingCycleModels(real_), real_(ducts, log) {}

  void SubStep(vm::RunState& run) override {
    if (!failed_) {
      failed_ = true;
      throw vm::ArithmeticFault{vm::kErrDivisionByZero};
    }
    ForwardingCycleModels::SubStep(run);
  }

 private:
  vm::RealCycleModels real_;
  bool failed_ = false;
};

// A message box's title as the desktop shows it: the title the window
// manager holds for the box (read from the X server), the width it takes in
// the title bar and the width the title bar leaves it. The desktop lane's
// window manager writes titles in bold Sans of 8 points, between the box's
// icon on the left and three buttons on the right, each about as wide as
// the bar is high.
struct ShownTitle {
  QString title;
  int width = 0;
  int room = 0;
};

ShownTitle ReadShownTitle(QWidget* box) {
  ShownTitle shown;
  // What the X server holds of the box, asked until the manager has framed
  // it: Qt learns of the frame later, or, inside a run's own event loop,
  // not at all before the box is answered.
  QString name;
  QStringList extents;
  const QString id = QString::number(box->winId());
  const bool framed = QTest::qWaitFor(
      [&] {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"),
                    {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_NAME"),
                     QStringLiteral("_NET_FRAME_EXTENTS")});
        if (!xprop.waitForFinished(5000)) return false;
        for (const QString& line : QString::fromUtf8(xprop.readAllStandardOutput()).split('\n')) {
          // _NET_WM_NAME(UTF8_STRING) = "the title"
          if (line.startsWith(QStringLiteral("_NET_WM_NAME(")) && line.endsWith('"'))
            name = line.mid(line.indexOf('"') + 1).chopped(1);
          // _NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom
          if (line.startsWith(QStringLiteral("_NET_FRAME_EXTENTS(")))
            extents = line.section('=', 1).split(',');
        }
        return !name.isEmpty() && extents.size() == 4 && extents[2].trimmed().toInt() > 0;
      },
      vm::testing::kStateWaitMs);
  if (!framed) return shown;
  shown.title = name;
  QFont font(QStringLiteral("Sans"));
  font.setBold(true);
  font.setPixelSize(qRound(8 * box->screen()->physicalDotsPerInchY() / 72));
  shown.width = QFontMetrics(font).horizontalAdvance(shown.title);
  const int bar = extents[2].trimmed().toInt();
  const int frameWidth =
      box->geometry().width() + extents[0].trimmed().toInt() + extents[1].trimmed().toInt();
  shown.room = frameWidth - 4 * bar;
  return shown;
}

double Number(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? vm::LeadingNumber(vm::FromQ(item->text())) : 0;
}

}  // namespace

// What stood behind each message when it came: whether the results window
// was on the screen, and the torque its grid showed when it was last
// painted. The answers are those of `answers`.
class ResultsBehindMessages final : public QObject, public vm::Prompter {
 public:
  explicit ResultsBehindMessages(vm::Prompter& answers) : answers_(answers) {
    qApp->installEventFilter(this);
  }
  ~ResultsBehindMessages() override { qApp->removeEventFilter(this); }

  struct Behind {
    std::string title;
    bool shown = false;
    QString paintedTorque;
  };
  std::vector<Behind> seen;

  vm::Answer Show(const vm::Message& message) override {
    vm::ResultsWindow* window = vm::LoadedResultsWindow();
    seen.push_back({message.title, window && window->isVisible(), paintedTorque_});
    return answers_.Show(message);
  }
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override {
    return answers_.InputBox(prompt, title, defaultText);
  }
  std::optional<std::string> AskOpenFile(const vm::FileRequest& request) override {
    return answers_.AskOpenFile(request);
  }
  std::optional<std::string> AskSaveFile(const vm::FileRequest& request) override {
    return answers_.AskSaveFile(request);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    vm::ResultsWindow* window = vm::LoadedResultsWindow();
    if (event->type() == QEvent::Paint && window && watched == window->grdOUT()->viewport()) {
      const QTableWidgetItem* cell = window->grdOUT()->item(1, 1);
      paintedTorque_ = cell ? cell->text() : QString();
    }
    return false;
  }

 private:
  vm::Prompter& answers_;
  QString paintedTorque_;
};

class ResultsWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;
  std::unique_ptr<vm::MainWindow> main;
  vm::CycleModelsMaker realModels;

  // The main window started on the program folder, the notice read.
  bool Start() {
    main = std::make_unique<vm::MainWindow>(fx->program);
    if (!main->Load()) return false;
    main->show();
    if (!QTest::qWaitFor([this] { return fx->program.startup.StartupState == 1; }, 2000)) {
      main->ActivateMain();
    }
    if (main->Notice()) main->Notice()->close();
    // The progress window, not the tuning window, shows the run.
    fx->program.config.TunePressuresFlag = 0;
    fx->program.prefs.Prefs[vm::kPrefAskSaveLatestResults] = 0;
    return true;
  }
  QPushButton* Button(const char* name) const {
    return main->findChild<QPushButton*>(QString::fromLatin1(name));
  }
  void Press(const char* name) { Press(Button(name)); }
  static void Press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // The results of this program run, and what shows them, forgotten.
  void ForgetResults() {
    vm::EraseResults(fx->program.results);
    fx->program.results.RpmPointCount = 0;
    fx->program.results.ResultRowCount = 0;
    fx->program.grid = vm::ResultsGrid();
    fx->program.view = vm::ResultsView();
    vm::ResultsWindowHooks() = vm::ResultsHooks();
    vm::CalcModelsMaker() = realModels;
  }

 private slots:
  void initTestCase() { realModels = vm::CalcModelsMaker(); }
  void init() {
    fx = std::make_unique<ProgramFolderFixture>();
    ForgetResults();
  }
  void cleanup() {
    if (auto* w = vm::LoadedExampleCompareWindow()) delete w;
    if (auto* w = vm::LoadedExamplesWindow()) delete w;
    vm::CloseLibraryBrowser();
    if (vm::GraphWindow* graph = vm::LoadedGraphWindow()) graph->close();
    vm::UnloadForms();
    vm::CloseResultsWindow();
    QTest::qWait(1);
    main.reset();
    fx.reset();
  }

  void calcHpShowsTheConvergedResults() {
    QVERIFY(Start());
    QVERIFY(Button("cmdRun")->isEnabled());
    Press("cmdRun");
    vm::ResultsWindow* window = vm::LoadedResultsWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(!main->Picture1()->isVisible());
    QVERIFY(!main->Picture2()->isVisible());
    QVERIFY2(fx->prompter.shown.empty(),
             fx->prompter.shown.empty() ? "" : fx->prompter.shown.front().text.c_str());

    const int points = fx->program.results.RpmPointCount;
    QVERIFY(points >= 2);
    QCOMPARE(fx->program.results.ResultRowCount, int16_t(50));
    const QTableWidget* grid = window->grdOUT();
    QCOMPARE(grid->rowCount(), 60);
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("Engine RPM"));
    QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("Brk Tq, ft lb"));
    for (int c = 1; c <= points; ++c) {
      QVERIFY(Number(grid, vm::row::RpmRow, c) > 0);
      QVERIFY2(Number(grid, vm::row::TorqueRow, c) > 150, qPrintable(grid->item(1, c)->text()));
      QVERIFY(Number(grid, vm::row::PowerRow, c) > 0);
      QCOMPARE(Number(grid, vm::row::CalcErrorRow, c), 0.0);
    }
    QCOMPARE(grid->item(0, points + 1)->text(), QString());
    // Rows the run does not fill for this engine are folded away.
    QVERIFY(grid->isRowHidden(vm::row::ScPressureRatioRow));
    QVERIFY(!grid->isRowHidden(vm::row::TorqueRow));

    QVERIFY(window->Label1(5)->text().startsWith(QStringLiteral("PkTq=")));
    QVERIFY(window->Label1(5)->text().contains(QStringLiteral("\nPkHP=")));
    QCOMPARE(window->NotesPanel()->text(), vm::MessageToQ(fx->program.view.Notes.Caption));
    QVERIFY(window->txtResults()->isVisible());
    QCOMPARE(window->txtResults()->document()->blockCount(), 33);

    QCOMPARE(fx->program.shell.ResultsState, vm::kResultsCurrent);
    QCOMPARE(fx->program.shell.TestTitle, std::string("Test Results [Untitled]"));
    QVERIFY(main->windowTitle().contains(QStringLiteral("Test Results [Untitled]")));
    // The run joined the history log with its test.
    QCOMPARE(fx->program.config.History.HistoryFileNumbers[0], std::string("00"));
    QVERIFY(fx->Exists("HISTORY/00.DAT"));
    QVERIFY(fx->Exists("HISTORY/00.PLT"));
    QVERIFY(fx->Exists("VMPCNFG.QRV"));

    // A click on a torque cell explains it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(1, 2)).center());
    QCOMPARE(fx->prompter.shown.size(), std::size_t(1));
    QCOMPARE(fx->prompter.shown[0].title, std::string("Definitions of test results"));
    QVERIFY(fx->prompter.shown[0].text.starts_with("Brk Tq, ft lb = "));
    // The Notes button shows the notes.
    QTest::mouseClick(window->cmdNotes(), Qt::LeftButton);
    QCOMPARE(fx->prompter.shown.size(), std::size_t(2));
    QVERIFY(fx->prompter.shown[1].title.find("Notes on Calculations") != std::string::npos);
  }

  // The run's specs, saved into the history log as the results are shown,
  // leave the results in front: the main window coming back to the front (a
  // tip or a message box over the results closing) keeps the caption that
  // names them, and so does the results window laid out again.
  void theMainWindowKeepsNamingTheResultsWhenItComesBackAfterTheHistorySave() {
    QVERIFY(Start());
    Press("cmdRun");
    QVERIFY(vm::LoadedResultsWindow());
    const QString caption = main->windowTitle();
    QVERIFY2(caption.contains(QStringLiteral("Test Results [Untitled]")), qPrintable(caption));
    QCOMPARE(fx->program.shell.CurrentComponent, int(vm::kSavedTestShown));
    main->ActivateMain();
    QCOMPARE(fx->program.shell.CurrentComponent, int(vm::kSavedTestShown));
    QCOMPARE(main->windowTitle(), caption);
    vm::LoadedResultsWindow()->Activated();
    QCOMPARE(fx->program.shell.CurrentComponent, int(vm::kSavedTestShown));
    QCOMPARE(main->windowTitle(), caption);
  }

  // A results tip whose turn comes when the results window has gone is not
  // shown over the main window, whose menus it does not explain: it comes
  // with the next results instead.
  void aResultsTipWithoutItsWindowWaitsForTheNextResults() {
    QVERIFY(Start());
    Press("cmdRun");
    QPointer<vm::ResultsWindow> window = vm::LoadedResultsWindow();
    QVERIFY(window);
    vm::CloseResultsWindow();
    QTRY_VERIFY(!window);
    int& state = fx->program.config.HelpTipStates[9];
    state = vm::kTipShownThisRun;  // as the results display marks it
    QPointer<QWidget> tip;
    QTimer closer;  // a tip that does come is answered, so the test goes on
    connect(&closer, &QTimer::timeout, &closer, [&tip] {
      if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        tip = modal;
        modal->accept();
      }
    });
    closer.start(20);
    vm::ResultsWindowHooks().ShowTip(9);
    closer.stop();
    QVERIFY(!tip);
    QCOMPARE(state, vm::kTipMayShow);
  }

  void backKeepsLastAndPastTestsReopens() {
    QVERIFY(Start());
    Press("cmdRun");
    QPointer<vm::ResultsWindow> window = vm::LoadedResultsWindow();
    QVERIFY(window);
    const QString torque = window->grdOUT()->item(1, 1)->text();
    QTest::keyClick(window->grdOUT(), Qt::Key_Escape);
    QTRY_VERIFY(!window);
    QVERIFY(main->Picture1()->isVisible());
    QVERIFY(main->Picture2()->isVisible());
    QVERIFY(fx->Exists("SAVEDDTA/Last.DAT"));
    QVERIFY(fx->Exists("SAVEDDTA/Last.SPC"));
    QVERIFY(fx->Exists("SAVEDDTA/Last.PLT"));
    QCOMPARE(fx->program.shell.StaleResultsFlag, 1);

    Press("Command3D1");
    window = vm::LoadedResultsWindow();
    QVERIFY(window);
    QCOMPARE(window->grdOUT()->item(1, 1)->text(), torque);
    QVERIFY(window->Action("mnuClose")->isEnabled());
    // The specs may have changed since: no analysis of these results.
    window->Action("mnuAnalyze")->trigger();
    QCOMPARE(fx->prompter.shown.back().text.substr(0, 38),
             std::string("An Analysis Report is not possible if:"));
    // Shown again, the run is not entered in the history a second time.
    QVERIFY(fx->program.config.History.HistoryFileNumbers[1].empty());
  }

  // Back from the results leaves the keyboard on the main window's first
  // command, as the program's start does, not on no control at all.
  void backGivesTheMainWindowsFirstCommandTheFocus() {
    QVERIFY(Start());
    main->activateWindow();
    QVERIFY(vm::testing::WaitActive(main.get()));
    Press("cmdRun");
    QPointer<vm::ResultsWindow> window = vm::LoadedResultsWindow();
    QVERIFY(window);
    main->activateWindow();
    QVERIFY(vm::testing::WaitActive(main.get()));
    window->Action("mnuClose")->trigger();
    QTRY_VERIFY(!window);
    QTRY_COMPARE(QApplication::focusWidget(), Button("Command1_0"));
  }

  void theTuningWindowShowsThePointsRpmAndAnAngleOfTheCycle() {
    QVERIFY(Start());
    fx->program.config.TunePressuresFlag = 1;
    fx->program.engine.SpecStore[vm::slot::StartRpm] = "3500";
    fx->program.engine.SpecStore[vm::slot::RpmStepCount] = "1";
    QSet<QString> rpms;
    double largestAngle = 0;
    vm::CalcModelsMaker() = [&](vm::DuctMeshes& ducts, vm::CalcErrorLog& log) {
      return std::make_unique<TuningCaptionWatch>(ducts, log, rpms, largestAngle);
    };
    Press("cmdRun");
    QVERIFY(vm::LoadedResultsWindow());
    QCOMPARE(rpms, QSet<QString>{QStringLiteral("3500 RPM")});
    QVERIFY2(largestAngle > 700 && largestAngle <= 720, qPrintable(QString::number(largestAngle)));
  }

  void afterAFreshRunTheAnalysisJudgesTheIntakeTuning() {
    QVERIFY(Start());
    Press("cmdRun");
    QVERIFY(vm::LoadedResultsWindow());
    vm::AnalysisEntries entries;
    entries.RpmEntry = "5000";
    entries.ApplicationIndex = 1;
    entries.ApplicationText = "Street/Strip";
    const auto report = vm::BuildAnalysisReport(
        entries,
        vm::GatherAnalysisFacts(fx->program.results, fx->program.engine, fx->program.prefs,
                                fx->program.shell.FuelInjectedFlag),
        fx->program.folder);
    QVERIFY(report);
    QVERIFY2(report->ReportText.find("can not be judged here") == std::string::npos,
             report->ReportText.c_str());
    QVERIFY(report->ReportText.find("Helmholtz") != std::string::npos);
  }

  void pastTestsAfterARestartShowsTheLastRunKept() {
    QVERIFY(Start());
    // A fresh program folder has no results: said plainly, no empty grid.
    Press("Command3D1");
    QVERIFY(!vm::LoadedResultsWindow());
    QCOMPARE(fx->prompter.shown.size(), std::size_t(1));
    QCOMPARE(fx->prompter.shown[0].title, std::string("Past Tests"));
    QVERIFY(main->Picture1()->isVisible());

    Press("cmdRun");
    QPointer<vm::ResultsWindow> window = vm::LoadedResultsWindow();
    QVERIFY(window);
    const QString torque = window->grdOUT()->item(1, 1)->text();
    const QString power = window->grdOUT()->item(2, 2)->text();
    window->Back();
    QTRY_VERIFY(!window);

    // The program starts again on the same folder: only the files remain.
    main.reset();
    fx->program.engine = vm::EngineData{};
    fx->program.shell = vm::ShellState{};
    fx->program.prefs = vm::Preferences{};
    fx->program.config = vm::ConfigData{};
    fx->program.names = vm::NameTables{};
    fx->program.startup = vm::StartupRun{};
    ForgetResults();
    QVERIFY(Start());
    // The offer of the test's specs comes over the window showing the test
    // whole, its values painted, not over an empty window being built.
    ResultsBehindMessages user(fx->prompter);
    {
      vm::ScopedPrompter reading(user);
      Press("Command3D1");
    }
    window = vm::LoadedResultsWindow();
    QVERIFY(window);
    QCOMPARE(user.seen.size(), std::size_t(1));
    QCOMPARE(user.seen[0].title, std::string("Retrieve Engine Specs for These Test Results?"));
    QVERIFY(user.seen[0].shown);
    QCOMPARE(user.seen[0].paintedTorque, torque);
    QCOMPARE(window->grdOUT()->item(1, 1)->text(), torque);
    QCOMPARE(window->grdOUT()->item(2, 2)->text(), power);
    QCOMPARE(fx->program.shell.ResultsState, vm::kResultsHistoryTest);
    QVERIFY(fx->program.shell.TestTitle.starts_with("Saved Data ["));
    QVERIFY(window->Label1(5)->text().startsWith(QStringLiteral("PkTq=")));
  }

  void savedTestOpensIntoTheWindow() {
    QVERIFY(Start());
    Press("cmdRun");
    QPointer<vm::ResultsWindow> window = vm::LoadedResultsWindow();
    QVERIFY(window);
    // The comments of the current engine's results are the engine's own.
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    QVERIFY(vm::NamesAndCommentsWindow());
    vm::NamesAndCommentsWindow()->close();
    window->Back();
    QTRY_VERIFY(!window);

    Press("Command3D1");
    window = vm::LoadedResultsWindow();
    QVERIFY(window);
    vm::EraseResults(fx->program.results);
    QVERIFY(vm::LoadTestFile(vm::ProgramResultsContext(fx->program),
                             {vm::TestPlace::Library, "", "Last"}, "DAT"));
    QCOMPARE(fx->program.shell.TestTitle, std::string("Saved Data [Last]"));
    QVERIFY(Number(window->grdOUT(), vm::row::TorqueRow, 1) > 200);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    QVERIFY(fx->prompter.shown.back().text.starts_with("The comments for the engine"));
    // Laid out again (as each time it comes to the front), the window
    // offers the test's specs once; the default answer keeps the engine's.
    window->Activated();
    window->Activated();
    int offers = 0;
    for (const auto& m : fx->prompter.shown) {
      if (m.title == "Retrieve Engine Specs for These Test Results?") ++offers;
    }
    QCOMPARE(offers, 1);
    QCOMPARE(fx->program.shell.ResultsState, vm::kResultsSavedTest);
  }

  void stoppedRunShowsTheFinishedPoints() {
    QVERIFY(Start());
    vm::CalcModelsMaker() = [this](vm::DuctMeshes& ducts, vm::CalcErrorLog& log) {
      return std::make_unique<InterruptedModels>(ducts, log, fx->program.shell, 3, 1);
    };
    Press("cmdRun");
    vm::ResultsWindow* window = vm::LoadedResultsWindow();
    QVERIFY(window);
    QCOMPARE(fx->program.results.RpmPointCount, int16_t(2));
    const QTableWidget* grid = window->grdOUT();
    QVERIFY(Number(grid, vm::row::TorqueRow, 1) > 200);
    QVERIFY(Number(grid, vm::row::TorqueRow, 2) > 200);
    QCOMPARE(grid->item(vm::row::TorqueRow, 3)->text(), QString());
    QVERIFY(window->Label1(5)->text().startsWith(QStringLiteral("PkTq=")));
    QCOMPARE(fx->program.shell.ResultsState, vm::kResultsCurrent);
    QCOMPARE(fx->program.config.History.HistoryFileNumbers[0], std::string("00"));
  }

  void abandonedRunClosesTheWindow() {
    QVERIFY(Start());
    vm::CalcModelsMaker() = [this](vm::DuctMeshes& ducts, vm::CalcErrorLog& log) {
      return std::make_unique<InterruptedModels>(ducts, log, fx->program.shell, 2, 2);
    };
    Press("cmdRun");
    QTRY_VERIFY(!vm::LoadedResultsWindow());
    QVERIFY(main->Picture1()->isVisible());
    QVERIFY(main->Picture2()->isVisible());
    QCOMPARE(fx->program.shell.CurrentComponent, int(vm::kTotalEngine));
    QVERIFY(fx->program.config.History.HistoryFileNumbers[0].empty());
    QVERIFY(!fx->Exists("HISTORY/00.DAT"));
  }

  // The window a run is started from closes only once the input check has
  // passed, and before the results window opens.
  void startCalculationClosesItsCallerAfterTheInputCheck() {
    QVERIFY(Start());
    const std::string valve = fx->program.engine.SpecStore[vm::slot::IntakeValveDiameter];
    fx->program.engine.SpecStore[vm::slot::IntakeValveDiameter] = "";
    int closed = 0;
    bool resultsOpenAtClose = true;
    auto close = [&] {
      ++closed;
      resultsOpenAtClose = vm::LoadedResultsWindow() != nullptr;
    };
    QVERIFY(!vm::StartCalculation(*main, close));
    QCOMPARE(closed, 0);
    QVERIFY(!vm::LoadedResultsWindow());
    QVERIFY(!fx->prompter.shown.empty());
    QCOMPARE(fx->program.shell.InputErrorFlag, 1);

    fx->prompter.shown.clear();
    fx->program.engine.SpecStore[vm::slot::IntakeValveDiameter] = valve;
    QVERIFY(vm::StartCalculation(*main, close));
    QCOMPARE(closed, 1);
    QVERIFY(!resultsOpenAtClose);
    QVERIFY(vm::LoadedResultsWindow());
    QVERIFY(fx->program.results.RpmPointCount >= 2);
  }

  // The four-valve note of a side opens with the check and stays beside its
  // question; a two-valve head has none.
  void theInputCheckShowsTheFourValveNoteBesideItsQuestions_data() {
    QTest::addColumn<QString>("intakeCode");
    QTest::addColumn<QString>("exhaustCode");
    QTest::addColumn<QString>("caption");
    QTest::newRow("two intake valves, one port") << "1"
                                                 << "1"
                                                 << "Four-Valve Heads:  Intake Specs";
    QTest::newRow("two exhaust valves, two ports") << "0"
                                                   << "2"
                                                   << "Four-Valve Heads:  Exhaust Specs";
    QTest::newRow("two-valve head") << "0"
                                    << "0"
                                    << "";
  }
  void theInputCheckShowsTheFourValveNoteBesideItsQuestions() {
    QFETCH(QString, intakeCode);
    QFETCH(QString, exhaustCode);
    QFETCH(QString, caption);
    QVERIFY(Start());
    fx->program.engine.SpecStore[vm::slot::IntakeValvesPorts] = intakeCode.toStdString();
    fx->program.engine.SpecStore[vm::slot::ExhaustValvesPorts] = exhaustCode.toStdString();
    // An exhaust rating that asks whether to go on; the user says No.
    fx->program.engine.SpecStore[vm::slot::OpenHeaders] = "0";
    fx->program.engine.SpecStore[vm::slot::ExhaustSystemCfm] = "100";
    fx->prompter.answers = {vm::Answer::No};
    QVERIFY(!vm::StartCalculation(*main, {}));
    QCOMPARE(fx->prompter.shown.size(), size_t(1));
    QVERIFY(QString::fromStdString(fx->prompter.shown[0].text)
                .endsWith(QStringLiteral("Continue with calculations anyway?")));
    if (caption.isEmpty()) {
      QVERIFY(!main->Notice() || !main->Notice()->isVisible());
      return;
    }
    QVERIFY(main->Notice());
    QVERIFY(main->Notice()->isVisible());
    QCOMPARE(main->Notice()->windowTitle(), caption);
  }

  // On a program folder nothing can be written in, Back can not keep the
  // results as Last: a real message box says so and why, and Back then goes
  // back to the main window, the results kept for Past Tests.
  void backFromResultsOnAReadOnlyFolderTellsAndGoesBack() {
    QVERIFY(Start());
    main->activateWindow();
    QVERIFY(vm::testing::WaitActive(main.get()));
    vm::testing::LockedFolderTree readOnly(fx->Path());
    if (!readOnly.locked()) QSKIP("this file system can not make a folder read-only");
    Press("cmdRun");
    QPointer<vm::ResultsWindow> window = vm::LoadedResultsWindow();
    QVERIFY(window);
    const QString torque = window->grdOUT()->item(1, 1)->text();
    QVERIFY(!torque.isEmpty());

    vm::QtPrompter boxes(main.get());
    vm::SetPrompter(&boxes);
    QString told;
    vm::testing::OnNextModal([&told](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (!box) return;
      told = box->text();
      box->button(QMessageBox::Ok)->click();
    });
    QTest::keyClick(window->grdOUT(), Qt::Key_Escape);
    vm::SetPrompter(&fx->prompter);
    QVERIFY2(told.contains(QStringLiteral("SAVEDDTA")), qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("the folder is read-only")), qPrintable(told));
    QTRY_VERIFY(!window);
    // On a desktop the main window has the focus again; the offscreen
    // platform gives no window the activation after a box has closed.
    if (vm::testing::WindowManagerFocus::Watch()) {
      QVERIFY2(vm::testing::WaitActive(main.get()), vm::testing::ActiveWindowName().constData());
    }
    QVERIFY(main->Picture1()->isVisible());
    QVERIFY(!fx->Exists("SAVEDDTA/Last.DAT"));

    Press("Command3D1");
    window = vm::LoadedResultsWindow();
    QVERIFY(window);
    QCOMPARE(window->grdOUT()->item(1, 1)->text(), torque);
  }

  // The four-valve note of a plain Calc HP is still there over the results,
  // whichever window the run and the user then activate; it counts as shown
  // for the engine file only once the user has closed it: until then every
  // Calc HP opens it again, afterwards the next side's note comes.
  void theFourValveNoteStaysOverTheResultsUntilTheUserClosesIt() {
    QVERIFY(Start());
    fx->program.engine.SpecStore[vm::slot::IntakeValvesPorts] = "1";
    fx->program.engine.SpecStore[vm::slot::ExhaustValvesPorts] = "2";
    // The check finds two such valves large for the bore; the user goes on.
    fx->prompter.answers = {vm::Answer::Yes};
    const QString intake = QStringLiteral("Four-Valve Heads:  Intake Specs");
    auto calcHp = [this](const QString& caption) -> QPointer<vm::NoticeWindow> {
      if (!vm::StartCalculation(*main, {}) || !vm::LoadedResultsWindow()) return nullptr;
      // The user turns to the results.
      main->activateWindow();
      if (!vm::testing::WaitActive(main.get())) return nullptr;
      QCoreApplication::processEvents();
      QPointer<vm::NoticeWindow> notice = main->Notice();
      if (!notice || !notice->isVisible() || notice->windowTitle() != caption) return nullptr;
      return notice;
    };
    QPointer<vm::NoticeWindow> first = calcHp(intake);
    QVERIFY(first);
    QVERIFY(first->Command1()->isVisible());
    QPointer<vm::NoticeWindow> again = calcHp(intake);
    QVERIFY(again);
    QTRY_VERIFY(!first);  // the new one stands in its place
    QTest::mouseClick(again->Command1(), Qt::LeftButton);
    QTRY_VERIFY(!again);
    QVERIFY(calcHp(QStringLiteral("Four-Valve Heads:  Exhaust Specs")));
  }

  // A first run with the tips on: the four-valve note the check opens keeps
  // the activation, announced as a dialog by its caption, while the results
  // come in behind it. The results' first tip waits until the user has
  // closed the note (by the keyboard here), then comes over the results.
  void onAFirstRunTheResultsTipWaitsForTheFourValveNote() {
    QVERIFY(Start());
    fx->program.config.HelpTipStates[5] = vm::kTipMayShow;
    fx->program.engine.SpecStore[vm::slot::IntakeValvesPorts] = "1";
    fx->program.engine.SpecStore[vm::slot::ExhaustValvesPorts] = "2";
    fx->prompter.answers = {vm::Answer::Yes};
    QString tip;
    QTimer answer;  // a tip, whenever it comes, is answered so the test goes on
    connect(&answer, &QTimer::timeout, &answer, [&tip] {
      if (QWidget* shown = vm::testing::ShownWindow("frmIntroHelp")) {
        tip = shown->objectName();
        shown->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
      }
    });
    answer.start(20);
    Press("cmdRun");
    QVERIFY(vm::LoadedResultsWindow());
    QPointer<vm::NoticeWindow> notice = main->Notice();
    QVERIFY(notice && notice->isVisible());
    QCOMPARE(notice->windowTitle(), QStringLiteral("Four-Valve Heads:  Intake Specs"));
    // A window manager hands the note the activation back when the run's
    // progress window closes; the offscreen platform hands it to no window.
    if (!vm::testing::WindowManagerFocus::Watch() && !QApplication::activeWindow())
      notice->activateWindow();
    QVERIFY2(vm::testing::WaitActive(notice), vm::testing::ActiveWindowName().constData());
    // Left alone for longer than a tip takes to settle, the note keeps the
    // activation: no tip takes it over.
    QTest::qWait(3 * vm::kTipSettleMilliseconds);
    QVERIFY2(tip.isEmpty(), qPrintable(tip));
    QVERIFY(notice);
    QCOMPARE(QApplication::activeWindow(), notice.data());
    QAccessibleInterface* announced = QAccessible::queryAccessibleInterface(notice);
    QCOMPARE(announced->role(), QAccessible::Dialog);
    QCOMPARE(announced->text(QAccessible::Name), notice->windowTitle());
    QCOMPARE(fx->program.config.HelpTipStates[5], vm::kTipShownThisRun);

    QTest::keyClick(notice->Command1(), Qt::Key_Return);
    QTRY_VERIFY(!notice);
    // The user is back at the results (the offscreen platform hands no
    // window the activation when one closes).
    main->activateWindow();
    QTRY_COMPARE(tip, QStringLiteral("frmIntroHelp"));
    QCOMPARE(fx->program.config.HelpTipStates[5], vm::kTipShownThisRun);
  }

  // Each message box's title, on the road the user takes to the box, as the
  // desktop shows it: the words alone, with no blanks around them that a
  // window manager would cut the title short for, and all of them in view.
  void aMessageTitleShowsWhole_data() {
    QTest::addColumn<int>("road");
    QTest::addColumn<QString>("title");
    QTest::newRow("results' Notes") << 0 << QStringLiteral("Notes on Calculations");
    QTest::newRow("conditions' notes")
        << 1 << QStringLiteral("Notes on Baro Pres and Elevation Specs");
    QTest::newRow("error in a run")
        << 2 << QStringLiteral("Error Encountered:  Continue Calculations?");
    QTest::newRow("graph's zoom") << 3 << QStringLiteral("Instructions for Zooming");
    QTest::newRow("example's notes")
        << 4 << QStringLiteral("Notes on Example Data from Standard Velmora");
  }
  void aMessageTitleShowsWhole() {
    if (!vm::testing::WindowManagerFocus::Watch())
      QSKIP("A title bar is the window manager's; desktop lane only.");
    QFETCH(int, road);
    QFETCH(QString, title);
    vm::InstallSpecEditors(fx->program);
    vm::InstallFileDialogs(fx->program);
    QVERIFY(Start());
    vm::QtPrompter boxes(main.get());
    const vm::ScopedPrompter shownBoxes(boxes);
    ShownTitle shown;
    bool read = false;
    // The box the road's last step opens is read, then closed: No to the
    // error's question ends the run; every other box has OK.
    auto readNextBox = [&] {
      vm::testing::OnNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) return;
        shown = ReadShownTitle(box);
        read = true;
        QAbstractButton* close = box->button(QMessageBox::No);
        (close ? close : box->button(QMessageBox::Ok))->click();
      });
    };

    if (road == 0) {
      Press("cmdRun");
      QVERIFY(vm::LoadedResultsWindow());
      readNextBox();
      Press(vm::LoadedResultsWindow()->cmdNotes());
    } else if (road == 1) {
      Press("Command1_6");
      QWidget* conditions = vm::LoadedForm(QStringLiteral("frmCalcConds"));
      QVERIFY(conditions);
      readNextBox();
      Press(conditions->findChild<QPushButton*>(QStringLiteral("ClcBttn_1")));
    } else if (road == 2) {
      fx->program.prefs.Prefs[vm::kPrefWriteErrorLog] = 0;
      vm::CalcModelsMaker() = [](vm::DuctMeshes& ducts, vm::CalcErrorLog& log) {
        return std::make_unique<FailingModels>(ducts, log);
      };
      readNextBox();
      Press("cmdRun");
    } else if (road == 3) {
      fx->program.graphs = vm::GraphState{};
      Press("cmdRun");
      QVERIFY(vm::LoadedResultsWindow());
      Press(vm::LoadedResultsWindow()->findChild<QPushButton*>(QStringLiteral("cmdGraph")));
      QVERIFY(vm::LoadedGraphWindow());
      readNextBox();
      vm::LoadedGraphWindow()->Action("mnuViewZoom")->trigger();
    } else {
      // The head's library, its standard examples of small-block heads, the
      // second of them picked and loaded in.
      Press("Command1_1");
      QWidget* head = vm::LoadedForm(QStringLiteral("frmHead"));
      QVERIFY(vm::testing::WaitActive(head));
      head->findChild<QAction*>(QStringLiteral("mnuOpenSaved"))->trigger();
      vm::LibraryBrowser* library = nullptr;
      QTRY_VERIFY((library = vm::testing::ShownWindow<vm::LibraryBrowser>("Rtrvfile")));
      vm::testing::OnNextModal([](QWidget* picker) {
        auto* list = picker->findChild<QListWidget*>(QStringLiteral("Chos2_0"));
        list->setCurrentItem(
            list->findItems(QStringLiteral("Small Block Chevrolet"), Qt::MatchExactly).front());
        picker->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
      });
      Press(library->findChild<QPushButton*>(QStringLiteral("Command5")));
      vm::ExamplesWindow* window = nullptr;
      QTRY_VERIFY((window = vm::LoadedExamplesWindow()));
      window->findChild<QTableWidget*>(QStringLiteral("Grid1"))->setCurrentCell(1, 0);
      window->SelectExampleRows(1);
      Press(window->findChild<QPushButton*>(QStringLiteral("Command1_1")));
      vm::ExampleCompareWindow* compare = nullptr;
      QTRY_VERIFY((compare = vm::LoadedExampleCompareWindow()));
      readNextBox();
      Press(compare->findChild<QPushButton*>(QStringLiteral("Command1")));
    }
    QTRY_VERIFY(read);
    QCOMPARE(shown.title, title);
    QVERIFY2(shown.width <= shown.room,
             qPrintable(QStringLiteral("%1 wide, %2 in view").arg(shown.width).arg(shown.room)));
  }

  void theWindowWithoutResultsExplainsNothing() {
    QVERIFY(Start());
    QVERIFY(Button("Command3D1")->isEnabled());
    // Opened as a run opens it before its first point.
    vm::InstallResultsWindow(*main->MdiArea(), *main->Picture2(), *main->Picture1(),
                             fx->program);
    vm::ShowCalcResults(vm::ProgramResultsContext(fx->program));
    vm::ResultsWindow* window = vm::LoadedResultsWindow();
    QVERIFY(window);
    QCOMPARE(window->grdOUT()->rowCount(), 60);
    QCOMPARE(window->grdOUT()->item(1, 1)->text(), QString());
    QCOMPARE(window->grdOUT()->item(2, 0)->text(), QStringLiteral("Brake HP"));
    // Clicks explain nothing without results... a definition needs values.
    QTest::mouseClick(window->cmdNotes(), Qt::LeftButton);
    QCOMPARE(fx->prompter.shown.back().text,
             std::string("No Notes of interest for this Engine Combo."));
    QTest::mouseClick(window->Label1(5), Qt::LeftButton);
    QVERIFY(fx->prompter.shown.back().text.starts_with("Click on History at top"));
  }
};

QTEST_MAIN(ResultsWindowTest)
#include "results_window_test.moc"
