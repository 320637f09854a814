// Comparing runs on the graph through the history log: the log opened from
// the graph screen, an older run marked (or unmarked) in its "Graph?"
// column, and the log left; the graph shows the choice as soon as the log
// closes, without the user bringing the graph to the front again.
#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "app/main_window.h"
#include "graphs/graph_state.h"
#include "graphs/graph_window.h"
#include "gui_test_support.h"
#include "results/history_grid.h"
#include "results/history_window.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;

class GraphHistoryOverlayTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;
  std::unique_ptr<vm::MainWindow> main;

  void Run() {
    QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("cmdRun")), Qt::LeftButton);
  }

  // Two runs of the shipped engine, the second graphed alone.
  vm::GraphWindow* GraphOfTheSecondRun() {
    main = vm::testing::StartedMainWindow(fx->program);
    if (!main) return nullptr;
    Run();
    QPointer<vm::ResultsWindow> results = vm::LoadedResultsWindow();
    if (!results) return nullptr;
    results->Back();
    if (!QTest::qWaitFor([&results] { return !results; }, vm::testing::kStateWaitMs))
      return nullptr;
    Run();
    results = vm::LoadedResultsWindow();
    if (!results) return nullptr;
    results->findChild<QPushButton*>(QStringLiteral("cmdGraph"))->click();
    return vm::LoadedGraphWindow();
  }

  // The graph's "History Log" with the older run's "Graph?" mark clicked.
  QPointer<vm::HistoryWindow> LogWithOlderRunClicked(vm::GraphWindow* graph) {
    graph->Action("mnuHistoryLog")->trigger();
    QPointer<vm::HistoryWindow> log = vm::LoadedHistoryWindow();
    if (!log || !log->PickMode()) return nullptr;
    QTableWidget* grid = log->Grid1();
    const QRect cell = grid->visualItemRect(grid->item(2, vm::kHistoryGraphMarkColumn));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    return log;
  }

 private slots:
  void init() {
    fx = std::make_unique<ProgramFolderFixture>();
    fx->program.graphs = vm::GraphState{};
  }
  void cleanup() {
    if (vm::HistoryWindow* log = vm::LoadedHistoryWindow()) delete log;
    if (vm::LoadedGraphWindow()) vm::LoadedGraphWindow()->close();
    vm::CloseResultsWindow();
    QTest::qWait(1);
    main.reset();
    fx.reset();
  }

  void markedRunIsOverlaidWhenTheLogCloses_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("Graph These Tests") << QStringLiteral("mnuGraphTheseTests");
    QTest::newRow("Graph Tests Marked 'Yes'") << QStringLiteral("mnuGraphYes");
  }
  void markedRunIsOverlaidWhenTheLogCloses() {
    QFETCH(QString, command);
    vm::GraphWindow* graph = GraphOfTheSecondRun();
    QVERIFY(graph);
    const std::size_t alone = graph->Data().sets.size();
    QVERIFY(alone > 0);
    QPointer<vm::HistoryWindow> log = LogWithOlderRunClicked(graph);
    QVERIFY(log);
    QCOMPARE(log->Grid1()->item(2, vm::kHistoryGraphMarkColumn)->text(), QStringLiteral("Yes"));
    log->Action(command.toLatin1().constData())->trigger();
    QTRY_VERIFY(!log);
    QTRY_COMPARE(graph->Data().sets.size(), 2 * alone);
  }

  // Already comparing: the older run unmarked and the log closed by its
  // window's close button leaves the current run alone on the graph.
  void unmarkedRunLeavesTheGraphWhenTheLogCloses() {
    vm::GraphWindow* graph = GraphOfTheSecondRun();
    QVERIFY(graph);
    const std::size_t alone = graph->Data().sets.size();
    QPointer<vm::HistoryWindow> log = LogWithOlderRunClicked(graph);
    QVERIFY(log);
    log->Action("mnuGraphTheseTests")->trigger();
    QTRY_COMPARE(graph->Data().sets.size(), 2 * alone);

    log = LogWithOlderRunClicked(graph);
    QVERIFY(log);
    QVERIFY(log->Grid1()->item(2, vm::kHistoryGraphMarkColumn)->text() != QStringLiteral("Yes"));
    log->close();
    QTRY_VERIFY(!log);
    QTRY_COMPARE(graph->Data().sets.size(), alone);
  }
};

QTEST_MAIN(GraphHistoryOverlayTest)
#include "graph_history_overlay_test.moc"
