// The history window after two "Calc HP" runs: both rows with the
// increments, retrieval by double-click, the printout to a PDF file, the
// configuration written on closing; and the window opened to pick tests
// for the graphs, whose commands tell the graph screen what to overlay.
#include "results/history_window.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "app/main_window.h"
#include "engine/engine_data.h"
#include "graphs/graph_state.h"
#include "gui_test_support.h"
#include "help/help_screens.h"
#include "help/help_window.h"
#include "pdf_text.h"
#include "platform/qt_text.h"
#include "printouts/program_printer.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "settings/config_file.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::PdfText;
using vm::testing::ProgramFolderFixture;

namespace {

// Row 0 holds the headings, so the runs start at row 1. A cell with no item reads as an empty
// string, the same as a blank one.
QString Cell(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text() : QString();
}

// The point is in viewport coordinates, so mouse events built from it have to go to
// grid->viewport() and not to the grid itself.
QPoint CellCenter(const QTableWidget* grid, int row, int column) {
  return grid->visualItemRect(grid->item(row, column)).center();
}

// As a user double-clicks: a click, then the second press.
void DoubleClick(QTableWidget* grid, int row, int column) {
  // Worked out once, before the first click, so both presses land on the same spot whatever that
  // click does to the grid.
  const QPoint at = CellCenter(grid, row, column);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

// Each test gets its own program folder and main window from init(), starts a run with the main
// window's own button and reaches the history window through the results window's menu or through
// OpenHistoryWindow. Checks read the window's widgets, the shared program state behind fx and, for
// the configuration, the file on disk.
class HistoryWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;
  // Declared after fx, so that it is destroyed first: the window works on fx->program and must not
  // outlive it. cleanup() keeps the same order.
  std::unique_ptr<vm::MainWindow> main;
  QString pdf;

  // Needs a started main window, which is why the tests check main first. The results window is
  // looked up straight after the click, without waiting, so the run has to be through when
  // mouseClick returns.
  void Run() {
    QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("cmdRun")), Qt::LeftButton);
  }

  // Reads the file itself rather than program.config, so it tells what has really been written. A
  // file that can't be opened gives an empty string, so a check that some text is absent also
  // passes when there is no file yet.
  QString ConfigText() const {
    QFile file(QString::fromStdString((fx->Path() / vm::kConfigFileName).string()));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.readAll());
  }

 private slots:
  void init() {
    fx = std::make_unique<ProgramFolderFixture>();
    fx->program.graphs = vm::GraphState();
    pdf = QString::fromStdString((fx->Path() / "history.pdf").string());
    // Takes the place of the printer dialog: the printout goes to the PDF file, and returning true
    // lets it go ahead. The lambda holds this and reads pdf only when printing starts. As it
    // outlives the test function, cleanup() has to take it out again.
    vm::SetPrinterChoice([this](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      printer.setPageSize(QPageSize(QPageSize::Letter));
      // The printing test expects this choice back in the configuration, as PrinterOrientation 2.
      printer.setPageOrientation(QPageLayout::Landscape);
      return true;
    });
    main = vm::testing::StartedMainWindow(fx->program);
  }
  // Qt Test runs this after a failed test too, so any of the windows may still be open here. They
  // go before the main window, and the main window goes before the fixture whose program they all
  // use.
  void cleanup() {
    vm::SetPrinterChoice({});
    // A plain delete takes effect at once, whereas a closed history window goes away only once the
    // event loop has run.
    if (vm::HistoryWindow* history = vm::LoadedHistoryWindow()) delete history;
    vm::CloseResultsWindow();
    // Lets deletions and other events still queued by the closing run while the main window and
    // the program exist.
    QTest::qWait(1);
    main.reset();
    fx.reset();
  }

  void twoRunsAreShownRetrievedPrintedAndKept() {
    QVERIFY(main);
    Run();
    // A QPointer turns null when its window is destroyed, which is what the wait after Back()
    // looks for.
    QPointer<vm::ResultsWindow> results = vm::LoadedResultsWindow();
    QVERIFY(results);
    // The first results window has to be gone before the second run. Otherwise
    // LoadedResultsWindow() could still return the old one and the checks would prove nothing
    // about the new run.
    results->Back();
    QTRY_VERIFY(!results);
    Run();
    results = vm::LoadedResultsWindow();
    QVERIFY(results);

    QAction* history = results->findChild<QAction*>(QStringLiteral("mnuHistory"));
    QVERIFY(history->isEnabled());
    history->trigger();
    QPointer<vm::HistoryWindow> window = vm::LoadedHistoryWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->objectName(), QStringLiteral("frmHistory"));
    // Opened from the results window, the log is in its plain mode: the pick flag is 0, Back is
    // offered and the graph commands are hidden. The pick-mode test below expects the reverse.
    QCOMPARE(fx->program.shell.HistoryShownFlag, 1);
    QCOMPARE(fx->program.shell.HistoryPickFlag, 0);
    QVERIFY(window->Action("mnuBack")->isVisible());
    QVERIFY(!window->Action("mnuGraphTheseTests")->isVisible());
    QVERIFY(!window->Menu("mnuGraphOptions")->menuAction()->isVisible());
    QVERIFY(window->Action("mnuHelp")->isVisible());
    QVERIFY(window->Action("mnuHelp")->isEnabled());

    const QTableWidget* grid = window->Grid1();
    // The grid has more rows than the log has entries: rows 1 and 2 hold the two runs, and the
    // empty title in row 3 shows that nothing else was logged.
    QCOMPARE(grid->rowCount(), 27);
    QCOMPARE(grid->columnCount(), 17);
    QCOMPARE(Cell(grid, 0, 0), QStringLiteral("Test Title"));
    QVERIFY(!Cell(grid, 1, 0).isEmpty());
    QVERIFY(!Cell(grid, 2, 0).isEmpty());
    QVERIFY(Cell(grid, 3, 0).isEmpty());
    // The same engine twice: no gain, shown as such; the older run has none.
    QCOMPARE(Cell(grid, 1, 6), QStringLiteral("0"));
    // The newest run is in row 1 and is compared with the one below it. Row 2 has no older run to
    // be compared with, so its increment cell stays empty instead of showing 0.
    QVERIFY(!Cell(grid, 1, 12).isEmpty());
    QVERIFY(Cell(grid, 2, 6).isEmpty());
    QVERIFY(Cell(grid, 1, 5).contains(QStringLiteral(" at ")));
    QVERIFY(window->Label1()->text().startsWith(QStringLiteral("Click on Test Title")));

    // Titles edited by a click on them (No: edit rather than retrieve).
    fx->prompter.answers = {vm::Answer::No, vm::Answer::No};
    // Both queues are used up in order, one answer and one title for each click: row 1 becomes
    // "Warm day run" and row 2 "Cool night run".
    fx->prompter.inputs = {std::string("Warm day run"), std::string("Cool night run")};
    QTest::mouseClick(window->Grid1()->viewport(), Qt::LeftButton, {}, CellCenter(grid, 1, 0));
    QTest::mouseClick(window->Grid1()->viewport(), Qt::LeftButton, {}, CellCenter(grid, 2, 0));
    QCOMPARE(Cell(grid, 1, 0), QStringLiteral("Warm day run"));
    QCOMPARE(Cell(grid, 2, 0), QStringLiteral("Cool night run"));

    // While a run fills the results window nothing takes its place.
    fx->program.shell.RunInProgress = 1;
    // Column 8 is used because a click in the title column would ask about editing the title. With
    // RunInProgress at 1 the state has to stay kResultsCurrent; the same double-click goes through
    // once the flag is back to 0.
    DoubleClick(window->Grid1(), 2, 8);
    QCOMPARE(fx->program.shell.ResultsState, vm::kResultsCurrent);
    fx->program.shell.RunInProgress = 0;

    // A double-click retrieves entry 1.
    DoubleClick(window->Grid1(), 2, 8);
    // Grid rows count from 1 below the headings, log entries from 0: row 2 is entry 1, hence the
    // index 1 here and in HistoryRowIndex.
    const std::string graphTitle = fx->program.config.History.HistoryGraphTitles[1];
    QCOMPARE(fx->program.shell.TestTitle, "Saved Data [" + graphTitle + "]");
    QCOMPARE(fx->program.shell.ResultsState, vm::kResultsHistoryTest);
    QCOMPARE(fx->program.shell.HistoryRowIndex, 1);

    // The printout: one page holding the log's title and both entries.
    fx->prompter.inputs = {std::string(" ")};
    // The command asks for one line of input, answered above with a blank, and then prints through
    // the printer choice set in init(), so the PDF file exists when trigger() returns.
    window->Action("mnuPrintPrint")->trigger();
    QVERIFY(QFile::exists(pdf));
    const QString text = PdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Test History")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Warm day run")));
    QVERIFY(text.contains(QStringLiteral("Cool night run")));
    // The blank after the 1 matters: without it "Pages: 1" would also match a count such as 12.
    QVERIFY(PdfText(pdf, true).contains(QStringLiteral("Pages: 1 ")));
    QCOMPARE(fx->program.config.PrinterOrientation, 2);

    // Closing stores the edited log.
    QVERIFY(!ConfigText().contains(QStringLiteral("Warm day run")));
    // Up to here the new titles are only in memory, as the check just above shows: neither
    // editing, retrieving nor printing has written them to the file.
    window->close();
    // The closed window is deleted from the event loop, so its end has to be waited for.
    QTRY_VERIFY(!window);
    QVERIFY(ConfigText().contains(QStringLiteral("Warm day run")));
    QCOMPARE(fx->program.shell.HistoryShownFlag, 0);
  }

  // Retrieving a run puts the engine specs of the log into the program. The engine must keep its
  // file name through this, and the main window's title must not show a name with .SPC in it.
  void aRetrievedRunsSpecsKeepTheNameOfItsEngine() {
    QVERIFY(main);
    Run();
    QVERIFY(vm::LoadedResultsWindow());
    // Copied before the retrieval, which could change it. It must not be empty, or the comparison
    // at the end would pass with both names lost.
    const std::string engineName = fx->program.engine.ComponentFileNames[0];
    QVERIFY(!engineName.empty());
    vm::LoadedResultsWindow()->findChild<QAction*>(QStringLiteral("mnuHistory"))->trigger();
    QPointer<vm::HistoryWindow> window = vm::LoadedHistoryWindow();
    QVERIFY(window);
    // Retrieve the run and, asked, its engine specs without saving first.
    fx->prompter.shown.clear();
    fx->prompter.answers = {vm::Answer::Yes, vm::Answer::No};
    DoubleClick(window->Grid1(), 1, 8);
    // Exactly two questions, matching the two answers queued; the list was cleared first so that
    // earlier messages don't count.
    QCOMPARE(int(fx->prompter.shown.size()), 2);
    QCOMPARE(QString::fromStdString(fx->program.engine.ComponentFileNames[0]),
             QString::fromStdString(engineName));
    QVERIFY(!main->windowTitle().contains(QStringLiteral(".SPC")));
  }

  void pickModeOffersTheGraphCommandsAndSetsTheOverlay() {
    QVERIFY(main);
    Run();
    QVERIFY(vm::LoadedResultsWindow());
    const std::string title = fx->program.shell.TestTitle;

    // One graph command and the two flags it has to leave behind for the graph screen.
    struct Case {
      const char* command;
      int lastTestOverlay;
      int comparison;
    };
    for (const Case& c : {Case{"mnuCurrentAndLast", 1, 0}, Case{"mnuCurrentOnly", 0, 0},
                          Case{"mnuGraphYes", 0, 1}, Case{"mnuGraphTheseTests", 0, 1}}) {
      // Starts at the opposite of the expected value, so the command has to write the flag itself:
      // mnuCurrentAndLast expects 1 and starts from 0, the other three expect 0 and start from 1.
      fx->program.graphs.LastTestOverlayFlag = 1 - c.lastTestOverlay;
      fx->program.graphs.ComparisonFlag = 0;
      // The true asks for pick mode. Each command closes its window, so every case opens a new
      // one.
      QPointer<vm::HistoryWindow> window = vm::OpenHistoryWindow(
          vm::ProgramResultsContext(fx->program), fx->program.graphs, true, main.get());
      QVERIFY(window);
      QCOMPARE(fx->program.shell.HistoryPickFlag, 1);
      QVERIFY(!window->Action("mnuBack")->isVisible());
      QVERIFY(window->Action("mnuGraphTheseTests")->isVisible());
      QVERIFY(window->Menu("mnuGraphOptions")->menuAction()->isVisible());
      QVERIFY(window->Label1()->text().startsWith(QStringLiteral("Click in the 'Graph?' column")));
      // No retrieval here.
      DoubleClick(window->Grid1(), 1, 8);
      QCOMPARE(fx->program.shell.TestTitle, title);

      window->Action(c.command)->trigger();
      // The command closes the window by itself; the flags are read once it is gone, so they
      // include whatever closing does to them.
      QTRY_VERIFY(!window);
      QCOMPARE(fx->program.graphs.LastTestOverlayFlag, c.lastTestOverlay);
      QCOMPARE(fx->program.graphs.ComparisonFlag, c.comparison);
    }

    // Opened from the results window, the pick-mode window gives way.
    QPointer<vm::HistoryWindow> pick = vm::OpenHistoryWindow(vm::ProgramResultsContext(fx->program),
                                                             fx->program.graphs, true, main.get());
    // The menu command asks for the plain mode while a pick-mode window is open. That window must
    // be destroyed rather than switched over, and LoadedHistoryWindow() must then return the new
    // one.
    vm::LoadedResultsWindow()->findChild<QAction*>(QStringLiteral("mnuHistory"))->trigger();
    QTRY_VERIFY(!pick);
    QVERIFY(vm::LoadedHistoryWindow());
    QVERIFY(!vm::LoadedHistoryWindow()->PickMode());
    QCOMPARE(fx->program.shell.HistoryPickFlag, 0);
  }

  void helpShowsTheTopicOfEachModeAndTheWindowStays() {
    QVERIFY(main);
    Run();
    QVERIFY(vm::LoadedResultsWindow());
    // Both modes show the same help file and title and differ only in the topic number, 610 for
    // the plain log and 611 for pick mode.
    for (const bool pickMode : {false, true}) {
      QPointer<vm::HistoryWindow> window = vm::OpenHistoryWindow(
          vm::ProgramResultsContext(fx->program), fx->program.graphs, pickMode, main.get());
      QVERIFY(window);
      // As a user does, ask for help once the window has come up: an
      // activation still on its way would take the help's away.
      QTRY_VERIFY(QApplication::activeWindow() == window);
      // A page left over from earlier help; opening a topic has to set it back to 0.
      fx->program.shell.HelpPage = 3;
      window->Action("mnuHelp")->trigger();
      QPointer<vm::HelpWindow> help = vm::LoadedHelpWindow();
      QVERIFY(help && help->isVisible());
      QCOMPARE(help->parentWidget(), window.data());
      QCOMPARE(fx->program.shell.HelpTopic, pickMode ? 611 : 610);
      QCOMPARE(fx->program.shell.HelpPage, 0);
      QCOMPARE(help->View().fileName, std::string("HLPHSTT0.TXT"));
      QCOMPARE(help->windowTitle(), QStringLiteral("Test History"));
      // A screen reader tells the help from the log it helps with.
      QCOMPARE(QAccessible::queryAccessibleInterface(help)->text(QAccessible::Name),
               QStringLiteral("Test History Help"));
      QVERIFY(!help->isModal());
      // Moves the focus from the log to its help. The log must not take this loss of activation as
      // a reason to close.
      help->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(help, vm::testing::kStateWaitMs));
      // Time for a close that would come late, after the change of focus; without it the next
      // checks could pass too early.
      QTest::qWait(50);
      QVERIFY(window && window->isVisible());
      QVERIFY(help);
      // Done with the help, the window goes on and closes by its own
      // command.
      help->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
      QTRY_VERIFY(!help);
      QVERIFY(window && window->isVisible());
      window->close();
      QTRY_VERIFY(!window);
    }
  }
};

// Supplies main() with a QApplication and runs the private slots. The .moc include below is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(HistoryWindowTest)
#include "history_window_test.moc"
