// Retrieving a saved test into the results window through the two pickers
// of the results window's File menu, answering the program's real question
// boxes: "Pick Saved Test from All Tests" and "Pick Test from Common List",
// with and without the test's engine specs. The picker is gone by the time
// the questions are answered, as it is when the user answers them.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "app/main_window.h"
#include "box_answers.h"
#include "engine/engine_data.h"
#include "graphs/common_list_picker_window.h"
#include "graphs/graph_state.h"
#include "graphs/test_browser_window.h"
#include "gui_test_support.h"
#include "platform/qt_prompter.h"
#include "platform/text_file.h"
#include "results/calc_commands.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "results/test_results_file.h"
#include "saving/save_file.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::BoxAnswers;
using vm::testing::ProgramFolderFixture;
using vm::testing::ShownWindow;

namespace {

// The results grid's text of `row` at its first RPM.
QString FirstPointText(const vm::ResultsWindow* window, int row) {
  const QTableWidgetItem* item = window->grdOUT()->item(row, 1);
  return item ? item->text() : QString();
}

}  // namespace

class SavedTestRetrievalTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;
  std::unique_ptr<vm::MainWindow> main;
  std::unique_ptr<vm::QtPrompter> boxes;

 private slots:
  void init() {
    fx = std::make_unique<ProgramFolderFixture>();
    fx->program.graphs = vm::GraphState{};
  }
  void cleanup() {
    vm::SetPrompter(&fx->prompter);
    vm::CloseResultsWindow();
    QTest::qWait(1);
    main.reset();
    boxes.reset();
    fx.reset();
  }

  void pickerShowsThePickedTest_data() {
    QTest::addColumn<bool>("commonList");
    QTest::addColumn<bool>("withSpecs");
    QTest::newRow("all tests, results only") << false << false;
    QTest::newRow("all tests, with its specs") << false << true;
    QTest::newRow("common list, results only") << true << false;
    QTest::newRow("common list, with its specs") << true << true;
  }
  void pickerShowsThePickedTest() {
    QFETCH(bool, commonList);
    QFETCH(bool, withSpecs);
    main = vm::testing::StartedMainWindow(fx->program);
    QVERIFY(main);
    vm::CalcHp(*main);
    vm::ResultsWindow* results = vm::LoadedResultsWindow();
    QVERIFY(results);
    // The test saved, then the engine and its results changed.
    const vm::ResultsContext ctx = vm::ProgramResultsContext(fx->program);
    std::filesystem::create_directories(fx->Path() / "SAVEDDTA" / "ENG");
    QVERIFY(vm::SaveTestResults(ctx, {vm::TestPlace::Library, "ENG", "A"}, "the first cam"));
    const QString savedTorque = FirstPointText(results, 1);
    std::string& centreline = fx->program.engine.Item(vm::kCamValveTrain, 0);
    const std::string savedCentreline = centreline;
    centreline = std::to_string(std::stoi(savedCentreline) + 8);
    const std::string changedCentreline = centreline;
    vm::CalcHp(*main);
    results = vm::LoadedResultsWindow();
    QVERIFY(results);
    QVERIFY(FirstPointText(results, 1) != savedTorque);

    boxes = std::make_unique<vm::QtPrompter>(main.get());
    vm::SetPrompter(boxes.get());
    BoxAnswers answers;
    // The specs retrieved without saving the current ones first.
    answers.answers = {withSpecs ? QMessageBox::Yes : QMessageBox::No};
    if (withSpecs) answers.answers.push_back(QMessageBox::No);
    if (commonList) {
      QVERIFY(vm::SaveFileAtomic(fx->Path() / "PLOTDATA" / "CMMNLIST.",
                                 "ENG\\A @ 2500 1/2/2026\r\n0\r\n"));
      results->Action("mnuFilePickfromList")->trigger();
      auto* picker = ShownWindow<vm::CommonListPickerWindow>("frmComList");
      QVERIFY(picker);
      picker->List()->setCurrentRow(0);
      answers.Start();
      picker->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    } else {
      results->Action("mnuRetrieveFile")->trigger();
      auto* browser = ShownWindow<vm::TestBrowserWindow>("frmFileList");
      QVERIFY(browser);
      const auto found = browser->Tests()->findItems(QStringLiteral("A.DAT"), Qt::MatchFixedString);
      QVERIFY(!found.isEmpty());
      browser->Tests()->setCurrentItem(found.front());
      emit browser->Tests()->itemClicked(found.front());
      QCOMPARE(browser->Heading()->text(), QStringLiteral("ENG\\A.DAT"));
      answers.Start();
      browser->Button(4)->click();
    }
    QVERIFY(answers.answers.empty());
    QCOMPARE(answers.titles.value(0),
             QStringLiteral("Retrieve Engine Specs for These Test Results?"));
    if (withSpecs) QCOMPARE(answers.titles.value(1), QStringLiteral("Save Current Engine Specs"));
    QCOMPARE(answers.titles.size(), withSpecs ? 2 : 1);

    // The results window shows the picked test, and the main window names it.
    QTRY_VERIFY(!ShownWindow<QWidget>("frmFileList") && !ShownWindow<QWidget>("frmComList"));
    results = vm::LoadedResultsWindow();
    QVERIFY(results);
    QCOMPARE(FirstPointText(results, 1), savedTorque);
    QVERIFY2(main->windowTitle().contains(QStringLiteral("Saved Data [ENG\\A]")),
             qPrintable(main->windowTitle()));
    QCOMPARE(fx->program.engine.Item(vm::kCamValveTrain, 0),
             withSpecs ? savedCentreline : changedCentreline);
  }
};

QTEST_MAIN(SavedTestRetrievalTest)
#include "saved_test_retrieval_test.moc"
