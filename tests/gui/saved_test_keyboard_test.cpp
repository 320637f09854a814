// A saved test chosen by the keyboard alone: retrieved through "Pick Saved
// Test from All Tests", added to the common list at an RPM, and a run of
// the history log marked for the graph to overlay. The lists show the
// test the arrows and Tab put them on as the one chosen, Enter takes it, a
// focused button is pressed by Enter, and the log's "Graph?" mark turns
// over with Space.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <filesystem>

#include "app/main_window.h"
#include "graphs/graph_state.h"
#include "graphs/graph_window.h"
#include "graphs/test_browser_window.h"
#include "gui_test_support.h"
#include "platform/qt_prompter.h"
#include "platform/text_file.h"
#include "results/calc_commands.h"
#include "results/history_grid.h"
#include "results/history_window.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "results/test_results_file.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;
using vm::testing::ShownWindow;

namespace {

// Presses `key` on the control that has the keyboard.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focus = QApplication::focusWidget();
  QVERIFY(focus);
  QTest::keyClick(focus, key, modifiers);
}

// Presses Tab until `control` has the keyboard; false when a round of
// presses never reaches it.
bool TabTo(const QWidget* control) {
  for (int i = 0; i < 40 && QApplication::focusWidget() != control; ++i) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return false;
    QTest::keyClick(focus, Qt::Key_Tab);
  }
  return QApplication::focusWidget() == control;
}

// The window `name` shown and active, as the user has it to type into.
template <typename W = QWidget>
W* ActiveWindow(const char* name) {
  W* window = nullptr;
  if (!QTest::qWaitFor([&] { return (window = ShownWindow<W>(name)) != nullptr; },
                       vm::testing::kStateWaitMs))
    return nullptr;
  if (!vm::testing::WaitActive(window)) return nullptr;
  return window;
}

}  // namespace

class SavedTestKeyboardTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;
  std::unique_ptr<vm::MainWindow> main;
  std::unique_ptr<vm::QtPrompter> boxes;

  // A run of the shipped engine saved as ENG\A, its results shown.
  vm::ResultsWindow* SavedTestShown() {
    main = vm::testing::StartedMainWindow(fx->program);
    if (!main) return nullptr;
    vm::CalcHp(*main);
    if (!vm::LoadedResultsWindow()) return nullptr;
    std::filesystem::create_directories(fx->Path() / "SAVEDDTA" / "ENG");
    if (!vm::SaveTestResults(vm::ProgramResultsContext(fx->program),
                             {vm::TestPlace::Library, "ENG", "A"}, "by keyboard"))
      return nullptr;
    return vm::LoadedResultsWindow();
  }

  // In the browser: the folder ENG chosen by typing its name, then Tab on
  // to the tests, which puts the list on its first (and only) test.
  void ChooseTheTestByKeyboard(vm::TestBrowserWindow* browser) {
    QVERIFY(TabTo(browser->Folders()));
    QTest::keyClicks(browser->Folders(), QStringLiteral("ENG"));
    QCOMPARE(browser->Folders()->currentItem()->text(), QStringLiteral("ENG"));
    QVERIFY(TabTo(browser->Tests()));
    QCOMPARE(browser->Heading()->text(), QStringLiteral("ENG\\A.DAT"));
    QVERIFY(browser->Tests()->currentItem()->isSelected());
    QVERIFY(!browser->Preview()->text().isEmpty());
    QVERIFY(browser->Button(4)->isEnabled());
  }

 private slots:
  void init() {
    fx = std::make_unique<ProgramFolderFixture>();
    fx->program.graphs = vm::GraphState{};
  }
  void cleanup() {
    vm::SetPrompter(&fx->prompter);
    if (vm::HistoryWindow* log = vm::LoadedHistoryWindow()) delete log;
    if (vm::LoadedGraphWindow()) vm::LoadedGraphWindow()->close();
    vm::CloseResultsWindow();
    QTest::qWait(1);
    main.reset();
    boxes.reset();
    fx.reset();
  }

  void aSavedTestIsRetrievedByTheKeyboard() {
    vm::ResultsWindow* results = SavedTestShown();
    QVERIFY(results);
    results->Action("mnuRetrieveFile")->trigger();
    auto* browser = ActiveWindow<vm::TestBrowserWindow>("frmFileList");
    QVERIFY(browser);
    ChooseTheTestByKeyboard(browser);
    if (QTest::currentTestFailed()) return;

    // The retrieval asks whether to take the test's engine specs too: No,
    // by Tab and Enter as well.
    boxes = std::make_unique<vm::QtPrompter>(main.get());
    vm::SetPrompter(boxes.get());
    QString asked;
    vm::testing::OnNextModal([&asked](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (!box) return;
      asked = box->windowTitle();
      QAbstractButton* no = box->button(QMessageBox::No);
      no->setFocus();
      QTest::keyClick(no, Qt::Key_Return);
    });
    Key(Qt::Key_Return);
    QCOMPARE(asked, QStringLiteral("Retrieve Engine Specs for These Test Results?"));
    QTRY_VERIFY(!ShownWindow<QWidget>("frmFileList"));
    QVERIFY2(main->windowTitle().contains(QStringLiteral("Saved Data [ENG\\A]")),
             qPrintable(main->windowTitle()));
  }

  void aSavedTestIsAddedToTheCommonListByTheKeyboard() {
    vm::ResultsWindow* results = SavedTestShown();
    QVERIFY(results);
    const int secondRpm =
        fx->program.results.RpmPointCount >= 2 ? std::stoi(fx->program.grid.Text(0, 2)) : 0;
    QVERIFY(secondRpm > 0);
    results->Action("mnuEditCommonList")->trigger();
    QPointer<vm::TestBrowserWindow> browser = ActiveWindow<vm::TestBrowserWindow>("frmFileList");
    QVERIFY(browser);
    ChooseTheTestByKeyboard(browser);
    if (QTest::currentTestFailed()) return;

    // Enter adds it, as a double click does: the RPM is asked for.
    Key(Qt::Key_Return);
    QWidget* chooser = ActiveWindow("frmAskRPM");
    QVERIFY(chooser);
    auto* rpms = chooser->findChild<QListWidget*>(QStringLiteral("List1"));
    QVERIFY(TabTo(rpms));
    Key(Qt::Key_Down);
    QCOMPARE(rpms->currentItem()->text(), QString::number(secondRpm));
    QVERIFY(TabTo(chooser->findChild<QPushButton*>(QStringLiteral("Command1_0"))));
    Key(Qt::Key_Return);
    QTRY_VERIFY(!ShownWindow<QWidget>("frmAskRPM"));
    QVERIFY(browser);
    QTRY_COMPARE(browser->CommonList()->count(), 1);
    QVERIFY2(browser->CommonList()->item(0)->text().startsWith(
                 QStringLiteral("ENG\\A @ %1").arg(secondRpm)),
             qPrintable(browser->CommonList()->item(0)->text()));

    // OK writes the list. (The offscreen platform hands no window the
    // activation when one closes; a window manager hands it back.)
    browser->activateWindow();
    QVERIFY(vm::testing::WaitActive(browser));
    QVERIFY(TabTo(browser->Button(0)));
    Key(Qt::Key_Return);
    QTRY_VERIFY(!browser);
    const auto written = vm::ReadFileBytes(fx->Path() / "PLOTDATA" / "CMMNLIST.");
    QVERIFY(written);
    QVERIFY2(written->find("ENG\\A @ " + std::to_string(secondRpm)) != std::string::npos,
             written->c_str());
  }

  void aRunOfTheLogIsOverlaidByTheKeyboard() {
    main = vm::testing::StartedMainWindow(fx->program);
    QVERIFY(main);
    vm::CalcHp(*main);
    QPointer<vm::ResultsWindow> results = vm::LoadedResultsWindow();
    QVERIFY(results);
    results->Back();
    QTRY_VERIFY(!results);
    vm::CalcHp(*main);
    QVERIFY(vm::LoadedResultsWindow());
    vm::LoadedResultsWindow()->Action("mnuGraph")->trigger();
    vm::GraphWindow* graph = vm::LoadedGraphWindow();
    QVERIFY(graph);
    const std::size_t alone = graph->Data().sets.size();
    QVERIFY(alone > 0);

    graph->Action("mnuHistoryLog")->trigger();
    QPointer<vm::HistoryWindow> log = vm::LoadedHistoryWindow();
    QVERIFY(log && log->PickMode());
    QVERIFY(vm::testing::WaitActive(log));
    QTableWidget* grid = log->Grid1();
    QVERIFY(TabTo(grid));
    // From the first cell down to the older run, and across to its mark.
    Key(Qt::Key_Home, Qt::ControlModifier);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    QCOMPARE(grid->currentRow(), 2);
    QCOMPARE(grid->currentColumn(), vm::kHistoryGraphMarkColumn);
    // A screen reader reads the column by its heading, and the mark as it
    // stands after each turn: "No" rather than nothing.
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(grid)->tableInterface();
    QCOMPARE(table->columnDescription(vm::kHistoryGraphMarkColumn), QStringLiteral("Graph?"));
    QCOMPARE(table->columnDescription(vm::kHistoryGraphMarkColumn + 5),
             QStringLiteral("Peak Tq Incr."));
    const auto heard = [table] {
      return table->cellAt(2, vm::kHistoryGraphMarkColumn)->text(QAccessible::Name);
    };
    QCOMPARE(heard(), QStringLiteral("No"));
    Key(Qt::Key_Space);
    QCOMPARE(grid->item(2, vm::kHistoryGraphMarkColumn)->text(), QStringLiteral("Yes"));
    QCOMPARE(heard(), QStringLiteral("Yes"));
    Key(Qt::Key_Space);
    QVERIFY(grid->item(2, vm::kHistoryGraphMarkColumn)->text() != QStringLiteral("Yes"));
    QCOMPARE(heard(), QStringLiteral("No"));
    Key(Qt::Key_F2);
    QCOMPARE(grid->item(2, vm::kHistoryGraphMarkColumn)->text(), QStringLiteral("Yes"));

    // "Graph These Tests", the menu bar's first command here, by Alt and
    // Enter.
    QTest::keyPress(grid, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(grid, Qt::Key_Alt);
    QTRY_VERIFY(log->findChild<QMenuBar*>()->activeAction() != nullptr);
    QCOMPARE(log->findChild<QMenuBar*>()->activeAction(), log->Action("mnuGraphTheseTests"));
    Key(Qt::Key_Return);
    QTRY_VERIFY(!log);
    QTRY_COMPARE(graph->Data().sets.size(), 2 * alone);
  }

  void escapeClosesTheLog() {
    main = vm::testing::StartedMainWindow(fx->program);
    QVERIFY(main);
    vm::CalcHp(*main);
    QVERIFY(vm::LoadedResultsWindow());
    vm::LoadedResultsWindow()->Action("mnuHistory")->trigger();
    QPointer<vm::HistoryWindow> log = vm::LoadedHistoryWindow();
    QVERIFY(log);
    QVERIFY(vm::testing::WaitActive(log));
    QVERIFY(TabTo(log->Grid1()));
    Key(Qt::Key_Escape);
    QTRY_VERIFY(!log);
  }
};

QTEST_MAIN(SavedTestKeyboardTest)
#include "saved_test_keyboard_test.moc"
