// A new user's first comparison, through the windows as they open: "Calc
// HP" on the shipped engine, its results saved as a test, the cam changed
// in the cam editor, "Calc HP" again, both runs compared on the graph
// through the history log, the saved test picked and retrieved with its
// engine specs, and the graph printed to a PDF file. Each step checks what
// the user sees then.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "editor_test_support.h"
#include "editors/cam_editor.h"
#include "engine/engine_data.h"
#include "filelib/file_dialogs.h"
#include "graphs/graph_state.h"
#include "graphs/graph_window.h"
#include "graphs/test_browser_window.h"
#include "gui_test_support.h"
#include "pdf_info.h"
#include "pdf_text.h"
#include "printouts/program_printer.h"
#include "results/history_grid.h"
#include "results/history_window.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "results/save_test_flow.h"
#include "results/save_test_window.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;
using vm::testing::ShownWindow;
using vm::testing::WaitActive;

namespace {

QString Cell(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text() : QString();
}

void ClickCell(QTableWidget* grid, int row, int column) {
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualItemRect(grid->item(row, column)).center());
}

// The torque row of the results grid, as shown.
QStringList TorqueRow(const vm::ResultsWindow* results) {
  QStringList row;
  for (int c = 1; c < results->grdOUT()->columnCount(); ++c) row << Cell(results->grdOUT(), 1, c);
  return row;
}

}  // namespace

class CamComparisonJourneyTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;
  std::unique_ptr<vm::MainWindow> main;

  void CalcHp() {
    QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("cmdRun")), Qt::LeftButton);
  }

 private slots:
  void init() {
    fx = std::make_unique<ProgramFolderFixture>();
    fx->program.graphs = vm::GraphState{};
    vm::InstallFileDialogs(fx->program);
    vm::InstallSpecEditors(fx->program);
    std::filesystem::create_directories(fx->Path() / "SAVEDDTA" / "ENG");
  }
  void cleanup() {
    vm::SetPrinterChoice({});
    if (vm::HistoryWindow* log = vm::LoadedHistoryWindow()) delete log;
    vm::CloseSaveTestWindow();
    if (vm::LoadedGraphWindow()) vm::LoadedGraphWindow()->close();
    vm::CloseResultsWindow();
    vm::UnloadForms();
    QTest::qWait(1);
    main.reset();
    fx.reset();
  }

  void calcSaveChangeCamCompareRetrieveAndPrint() {
    main = vm::testing::ActiveMainWindow(fx->program);
    QVERIFY(main);

    // 1. Calc HP: the results of the shipped engine, its peaks named.
    CalcHp();
    QPointer<vm::ResultsWindow> results = vm::LoadedResultsWindow();
    QVERIFY(results);
    QTRY_VERIFY(results->isVisible());
    QVERIFY(results->Label1(5)->text().contains(QStringLiteral("HP")));
    const QString firstPeaks = results->Label1(5)->text();
    const QStringList firstTorque = TorqueRow(results);
    QVERIFY(!firstTorque.value(0).isEmpty());

    // 2. Save Test Data: the run kept as ENG\FIRST (names are kept upper case).
    results->Action("mnuFileSave")->trigger();
    vm::SaveTestWindow* save = vm::SaveTestDataWindow();
    QVERIFY(save);
    const auto folders = save->List1()->findItems(QStringLiteral("ENG"), Qt::MatchExactly);
    QVERIFY(!folders.isEmpty());
    QTest::mouseClick(save->List1()->viewport(), Qt::LeftButton, {},
                      save->List1()->visualItemRect(folders.first()).center());
    QTest::keyClicks(save->NameBox(), QStringLiteral("first"));
    QTest::mouseClick(save->Command1(vm::kSaveOnlyButton), Qt::LeftButton);
    QTRY_VERIFY(!vm::SaveTestDataWindow() || !vm::SaveTestDataWindow()->isVisible());
    QVERIFY(fx->Exists("SAVEDDTA/ENG/FIRST.DAT"));

    // 3. The cam changed: the intake centreline 8 degrees later.
    results->Back();
    QTRY_VERIFY(!results);
    main->findChild<QPushButton*>(QStringLiteral("Command1_4"))->click();
    auto* cam = qobject_cast<vm::CamEditor*>(vm::LoadedForm(QStringLiteral("frmCamx")));
    QVERIFY(WaitActive(cam));
    const QString firstCentreline = cam->SpecData(0)->text();
    const QString laterCentreline = QString::number(firstCentreline.toDouble() + 8);
    vm::testing::TypeOver(cam->SpecData(0), laterCentreline);
    QTest::keyClick(cam->SpecData(0), Qt::Key_Tab);
    cam->Command1(0)->click();
    QTRY_VERIFY(!vm::LoadedForm(QStringLiteral("frmCamx")));
    QCOMPARE(QString::fromStdString(fx->program.engine.Item(vm::kCamValveTrain, 0)).toDouble(),
             laterCentreline.toDouble());

    // 4. Calc HP again, back on the main window: other results.
    main->activateWindow();
    QVERIFY(WaitActive(main.get()));
    CalcHp();
    results = vm::LoadedResultsWindow();
    QVERIFY(results);
    QVERIFY(TorqueRow(results) != firstTorque);
    QVERIFY(results->Label1(5)->text() != firstPeaks);

    // 5. Compared through the history log: the first run marked and graphed
    // with the second, the log gone and the graph showing both.
    results->findChild<QPushButton*>(QStringLiteral("cmdGraph"))->click();
    QPointer<vm::GraphWindow> graph = vm::LoadedGraphWindow();
    QVERIFY(graph);
    const std::size_t alone = graph->Data().sets.size();
    graph->Action("mnuHistoryLog")->trigger();
    QPointer<vm::HistoryWindow> log = vm::LoadedHistoryWindow();
    QVERIFY(log && log->PickMode());
    QVERIFY(WaitActive(log));
    ClickCell(log->Grid1(), 2, vm::kHistoryGraphMarkColumn);
    QCOMPARE(Cell(log->Grid1(), 2, vm::kHistoryGraphMarkColumn), QStringLiteral("Yes"));
    log->Action("mnuGraphTheseTests")->trigger();
    QTRY_VERIFY(!log);
    QTRY_COMPARE(graph->Data().sets.size(), 2 * alone);

    // 6. Pick Saved Test: ENG\FIRST retrieved with its engine specs (not
    // saving the changed ones first); its results and its cam are back.
    // The user goes back to the results window, behind the graph, first.
    auto* resultsFrame = qobject_cast<QMdiSubWindow*>(results->parentWidget());
    QVERIFY(resultsFrame);
    main->MdiArea()->setActiveSubWindow(resultsFrame);
    results->Action("mnuRetrieveFile")->trigger();
    auto* browser = ShownWindow<vm::TestBrowserWindow>("frmFileList");
    QVERIFY(browser);
    const auto tests =
        browser->Tests()->findItems(QStringLiteral("first.DAT"), Qt::MatchFixedString);
    QVERIFY(!tests.isEmpty());
    browser->Tests()->setCurrentItem(tests.front());
    emit browser->Tests()->itemClicked(tests.front());
    QVERIFY(browser->Preview()->text().contains(QStringLiteral("9 RPMs")));
    fx->prompter.shown.clear();
    fx->prompter.answers = {vm::Answer::Yes, vm::Answer::No};
    QTest::mouseClick(browser->Button(4), Qt::LeftButton);
    QTRY_VERIFY(!ShownWindow<QWidget>("frmFileList"));
    QCOMPARE(int(fx->prompter.shown.size()), 2);
    QCOMPARE(fx->prompter.shown[0].title,
             std::string("Retrieve Engine Specs for These Test Results?"));
    QCOMPARE(fx->prompter.shown[1].title, std::string("Save Current Engine Specs"));
    results = vm::LoadedResultsWindow();
    QVERIFY(results);
    QCOMPARE(TorqueRow(results), firstTorque);
    QVERIFY2(main->windowTitle().contains(QStringLiteral("Saved Data [ENG\\FIRST]")),
             qPrintable(main->windowTitle()));
    QCOMPARE(QString::fromStdString(fx->program.engine.Item(vm::kCamValveTrain, 0)).toDouble(),
             firstCentreline.toDouble());

    // 7. The graph of the retrieved test printed to a PDF file: one page
    // naming the test.
    const QString pdf = QString::fromStdString((fx->Path() / "journey.pdf").string());
    vm::SetPrinterChoice([pdf](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    });
    results->findChild<QPushButton*>(QStringLiteral("cmdGraph"))->click();
    graph = vm::LoadedGraphWindow();
    QVERIFY(graph);
    // The caption the user sees: the main window's, the graph's alone.
    QTRY_VERIFY2(graph->window()->windowTitle().contains(QStringLiteral("ENG\\FIRST")),
                 qPrintable(graph->window()->windowTitle()));
    graph->Action("mnuFilePrint")->trigger();
    QCOMPARE(vm::testing::PdfPageCount(pdf), 1);
    const QString printed = vm::testing::PdfText(pdf);
    QVERIFY2(printed.contains(QStringLiteral("Saved Data [ENG\\FIRST]")), qPrintable(printed));
    QVERIFY(printed.contains(QStringLiteral("Torque & HP")));
  }
};

QTEST_MAIN(CamComparisonJourneyTest)
#include "cam_comparison_journey_test.moc"
