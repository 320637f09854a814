// Figures that are not physical are marked where the results window shows
// them: the cells of such a point struck through and read out as "not
// physical", the peak label's figures drawn from one struck through and
// told in words. The test put back from the History log and from the test
// library shows the same marks and notes as at the run.
#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <algorithm>
#include <filesystem>

#include "app/main_window.h"
#include "engine/engine_data.h"
#include "engine/spec_slots.h"
#include "filelib/engine_file_apart.h"
#include "graphs/graph_state.h"
#include "graphs/graph_view.h"
#include "graphs/graph_window.h"
#include "graphs/test_browser_window.h"
#include "gui_test_support.h"
#include "platform/scripted_prompter.h"
#include "printed_page_check.h"
#include "printouts/program_printer.h"
#include "results/history_window.h"
#include "results/not_physical_marks.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "results/test_results_file.h"
#include "sim/table/result_rows.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;
using vm::testing::ShownWindow;

namespace {

// The user of a run that asks whether to go on after each value the
// calculation could not hold: Yes to each, the default to the rest.
class GoOnUser final : public vm::Prompter {
 public:
  vm::Answer Show(const vm::Message& m) override {
    return m.buttons == vm::Buttons::YesNo ? vm::Answer::Yes
                                           : vm::ButtonAnswer(m.buttons, m.defaultButton);
  }
  std::optional<std::string> InputBox(const std::string&, const std::string&,
                                      const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> AskOpenFile(const vm::FileRequest&) override { return std::nullopt; }
  std::optional<std::string> AskSaveFile(const vm::FileRequest&) override { return std::nullopt; }
};

// What the results window shows of the marks and notes.
struct Shown {
  QString notes;
  QStringList cells;   // each marked cell: "row,column: spoken text"
  QString peakText;    // the peak label's plain text
  QString peakWords;   // its description
  bool peakStruck = false;

  bool operator==(const Shown&) const = default;
};

Shown WhatIsShown(vm::ResultsWindow* window, const vm::ResultsView& view) {
  Shown shown;
  shown.notes = QString::fromStdString(view.Notes.NotesText);
  const QTableWidget* grid = window->grdOUT();
  for (int r = 0; r < grid->rowCount(); ++r) {
    for (int c = 1; c < grid->columnCount(); ++c) {
      const QTableWidgetItem* item = grid->item(r, c);
      if (!item || item->data(Qt::AccessibleTextRole).isNull()) continue;
      shown.cells << QStringLiteral("%1,%2: %3 %4")
                         .arg(r)
                         .arg(c)
                         .arg(item->data(Qt::AccessibleTextRole).toString())
                         .arg(item->font().strikeOut() ? QStringLiteral("struck")
                                                       : QStringLiteral("named"));
    }
  }
  QLabel* peak = window->Label1(5);
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(peak);
  shown.peakText = reader->text(QAccessible::Name);
  shown.peakWords = reader->text(QAccessible::Description);
  shown.peakStruck = peak->text().contains(QStringLiteral("<s "));
  return shown;
}

// The shipped V8 with `cfm` on its carburettor run at 2500 / 9 / 500 from the
// main window, the user going on at each question; the results window shown.
QPointer<vm::ResultsWindow> RunV8(vm::MainWindow& main, const char* cfm,
                                  vm::ScriptedPrompter& quiet) {
  vm::EngineData& engine = main.Program().engine;
  engine.SpecStore[vm::slot::CarbCfmRating] = cfm;
  engine.SpecStore[vm::slot::StartRpm] = "2500";
  engine.SpecStore[vm::slot::RpmStepCount] = "9";
  engine.SpecStore[vm::slot::RpmStep] = "500";
  GoOnUser user;
  vm::SetPrompter(&user);
  QTest::mouseClick(main.findChild<QPushButton*>(QStringLiteral("cmdRun")), Qt::LeftButton);
  vm::SetPrompter(&quiet);
  return vm::LoadedResultsWindow();
}

// A figure of the History log's row as a screen reader and the eye take it.
struct LogFigure {
  bool spoken = false;  // read out as "..., not physical"
  bool struck = false;
  bool told = false;  // its tip says so

  bool operator==(const LogFigure&) const = default;
};

LogFigure FigureAt(const QTableWidget& log, int row, int column) {
  const QTableWidgetItem* item = log.item(row, column);
  if (!item) return {};
  return {item->data(Qt::AccessibleTextRole).toString().endsWith(QStringLiteral(", not physical")),
          item->font().strikeOut(),
          item->toolTip().contains(QStringLiteral("not physical: no engine can give them"))};
}

}  // namespace

class NotPhysicalMarksTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;
  std::unique_ptr<vm::MainWindow> main;

 private slots:
  void init() {
    fx = std::make_unique<ProgramFolderFixture>();
    fx->program.graphs = vm::GraphState{};
    main = vm::testing::StartedMainWindow(fx->program);
  }
  void cleanup() {
    vm::SetPrompter(&fx->prompter);
    if (vm::HistoryWindow* history = vm::LoadedHistoryWindow()) delete history;
    vm::CloseResultsWindow();
    QTest::qWait(1);
    main.reset();
    fx.reset();
  }

  // The shipped V8 with a 60 cfm carburettor at 2500 / 9 / 500: figures no
  // engine gives, the peak torque among them.
  void marksAtTheRunComeBackWithTheTest() {
    QVERIFY(main);
    QPointer<vm::ResultsWindow> results = RunV8(*main, "60", fx->prompter);
    QVERIFY(results);
    const Shown atTheRun = WhatIsShown(results, fx->program.view);
    QVERIFY2(atTheRun.notes.contains(QStringLiteral("not physical")), qPrintable(atTheRun.notes));
    QVERIFY2(!atTheRun.cells.isEmpty(), qPrintable(atTheRun.notes));
    for (const QString& cell : atTheRun.cells) {
      // Every figure of the point struck through and heard with its mark;
      // a cell without a figure, and the RPM the user chose, heard plainly.
      QVERIFY2(cell.contains(QStringLiteral(", not physical")), qPrintable(cell));
      QVERIFY2(cell.endsWith(QStringLiteral("struck")), qPrintable(cell));
      QVERIFY2(!cell.startsWith(QStringLiteral("0,")), qPrintable(cell));
      QVERIFY2(!cell.section(QStringLiteral(": "), 1).startsWith(QLatin1Char(',')),
               qPrintable(cell));
    }
    const QTableWidget* grid = results->grdOUT();
    for (int c = 1; c < grid->columnCount(); ++c) {
      const bool marked = c < vm::kResultColumnCount &&
                          fx->program.view.NotPhysicalPoints.test(static_cast<std::size_t>(c));
      // The RPM's tip tells of the figures under it.
      if (grid->item(0, c) && !grid->item(0, c)->text().trimmed().isEmpty())
        QCOMPARE(grid->item(0, c)->toolTip().contains(QStringLiteral("not physical")), marked);
      for (int r = 1; r < grid->rowCount(); ++r) {
        const QTableWidgetItem* item = grid->item(r, c);
        if (item && item->text().trimmed().isEmpty())
          QVERIFY2(item->data(Qt::AccessibleTextRole).isNull(), qPrintable(QString::number(r)));
      }
      // The rows that are no figure of the cycle (the error count, the
      // valve toss, the piston's speed and acceleration, the supercharger's
      // speed) stand on a marked point: seen and heard plainly.
      for (const int r : {vm::row::CalcErrorRow, vm::row::ValveTossRow, vm::row::PistonSpeedRow,
                          vm::row::PistonAccelRow, vm::row::ImpellerRpmRow}) {
        const QTableWidgetItem* item = r < grid->rowCount() ? grid->item(r, c) : nullptr;
        if (!item) continue;
        QVERIFY2(item->data(Qt::AccessibleTextRole).isNull(),
                 qPrintable(QStringLiteral("%1,%2").arg(r).arg(c)));
        QVERIFY(!item->font().strikeOut());
      }
    }
    // The 2500 RPM point makes no brake power, and its figures are none an
    // engine gives: a vacuum of 67.8 "Hg, a volumetric efficiency of 0.6 %
    // beside 196 CFM, a mechanical efficiency of 467.2 %.
    for (const int row :
         {vm::row::IntakeVacuumRow, vm::row::VolEffRow, vm::row::MechanicalEfficiencyRow}) {
      const QString cell = QStringLiteral("%1,1: ").arg(row);
      QVERIFY2(std::any_of(atTheRun.cells.begin(), atTheRun.cells.end(),
                           [&](const QString& c) { return c.startsWith(cell); }),
               qPrintable(cell));
    }
    QVERIFY(atTheRun.peakStruck);
    QVERIFY2(atTheRun.peakWords.contains(QStringLiteral("not physical")),
             qPrintable(atTheRun.peakWords));
    // The peak label's name carries the mark of each struck figure.
    QVERIFY(atTheRun.peakText.startsWith(QStringLiteral("PkTq=")));
    QVERIFY2(atTheRun.peakText.contains(QStringLiteral(", not physical")),
             qPrintable(atTheRun.peakText));
    // The columns are named by their RPMs alone.
    for (int c = 1; c < grid->columnCount(); ++c) {
      const QTableWidgetItem* header = grid->horizontalHeaderItem(c);
      QVERIFY(header);
      QCOMPARE(header->text(),
               (QStringLiteral("Engine RPM ") + grid->item(0, c)->text()).simplified());
    }

    const vm::ResultsContext ctx = vm::ProgramResultsContext(fx->program);
    std::filesystem::create_directories(fx->Path() / "SAVEDDTA" / "ENG");
    QVERIFY(vm::SaveTestResults(ctx, {vm::TestPlace::Library, "ENG", "A"}, "60 cfm"));

    // Put back from the History log, as the user does: History, then a
    // double-click on the run; the engine's specs are not retrieved.
    fx->prompter.answers = {vm::Answer::No};
    results->findChild<QAction*>(QStringLiteral("mnuHistory"))->trigger();
    QPointer<vm::HistoryWindow> history = vm::LoadedHistoryWindow();
    QVERIFY(history);
    QTableWidget* log = history->Grid1();
    const QPoint at = log->visualItemRect(log->item(1, 8)).center();
    QTest::mouseClick(log->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(log->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(fx->program.shell.ResultsState, vm::kResultsHistoryTest);
    results = vm::LoadedResultsWindow();
    QVERIFY(results);
    QCOMPARE(WhatIsShown(results, fx->program.view), atTheRun);
    delete history;

    // Put back from the test library through "Pick Saved Test from All Tests".
    fx->prompter.answers = {vm::Answer::No};
    results->Action("mnuRetrieveFile")->trigger();
    auto* browser = ShownWindow<vm::TestBrowserWindow>("frmFileList");
    QVERIFY(browser);
    const auto found = browser->Tests()->findItems(QStringLiteral("A.DAT"), Qt::MatchFixedString);
    QVERIFY(!found.isEmpty());
    browser->Tests()->setCurrentItem(found.front());
    emit browser->Tests()->itemClicked(found.front());
    browser->Button(4)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!ShownWindow<QWidget>("frmFileList"), 30000);
    QCOMPARE(fx->program.shell.ResultsState, vm::kResultsSavedTest);
    results = vm::LoadedResultsWindow();
    QVERIFY(results);
    QCOMPARE(WhatIsShown(results, fx->program.view), atTheRun);
  }

  // The History log shows each run's peaks and averages: those the results
  // window marked at the run are marked in the log, with the gains reckoned
  // from them; a run with figures an engine can give shows its own plain.
  void historyLogMarksThePeaksTheRunMarked() {
    QVERIFY(main);
    QPointer<vm::ResultsWindow> results = RunV8(*main, "60", fx->prompter);
    QVERIFY(results);
    const vm::PeakSummary marked = fx->program.view.Peaks;
    QVERIFY(marked.PeakTorqueNotPhysical);
    vm::CloseResultsWindow();
    results = RunV8(*main, "750", fx->prompter);
    QVERIFY(results);
    const vm::PeakSummary plain = fx->program.view.Peaks;
    QVERIFY(!plain.PeakTorqueNotPhysical && !plain.AvgTorqueNotPhysical &&
            !plain.PeakPowerNotPhysical && !plain.AvgPowerNotPhysical);

    fx->prompter.answers = {vm::Answer::No};
    results->findChild<QAction*>(QStringLiteral("mnuHistory"))->trigger();
    QPointer<vm::HistoryWindow> history = vm::LoadedHistoryWindow();
    QVERIFY(history);
    const QTableWidget& log = *history->Grid1();
    // Row 1 the newest run (plain), row 2 the one before (marked).
    const bool olderMarks[] = {marked.PeakTorqueNotPhysical, marked.AvgTorqueNotPhysical,
                               marked.PeakPowerNotPhysical, marked.AvgPowerNotPhysical};
    for (int figure = 0; figure < 4; ++figure) {
      const int column = vm::kHistoryPeakTorqueColumn + 3 * figure;
      const bool m = olderMarks[figure];
      QCOMPARE(FigureAt(log, 2, column), (LogFigure{m, m, m}));
      QCOMPARE(FigureAt(log, 1, column), LogFigure{});
      // The newest run's gain over the marked one is no result either.
      QCOMPARE(FigureAt(log, 1, column + 1), (LogFigure{m, m, m}));
    }
    delete history;
  }

  // The graph draws the points of the results shown whose figures are not
  // physical crossed, apart from the results: every point the grid marks
  // in the row graphed, and no other; the plot says what the cross means
  // and which points, in the results window's printed words, as its tip
  // and to a screen reader.
  void graphSaysWhichPointsAreNotPhysical() {
    QVERIFY(main);
    QPointer<vm::ResultsWindow> results = RunV8(*main, "60", fx->prompter);
    QVERIFY(results);
    const std::string words = vm::NotPhysicalPrintedNote(fx->program.grid, fx->program.view);
    QVERIFY(!words.empty());
    results->findChild<QPushButton*>(QStringLiteral("cmdGraph"))->click();
    QPointer<vm::GraphWindow> graph = vm::LoadedGraphWindow();
    QVERIFY(graph);
    QWidget* plot = graph->Plot();
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(plot);
    QVERIFY(reader->text(QAccessible::Description).contains(QString::fromStdString(words)));
    QVERIFY(plot->toolTip().contains(QString::fromStdString(words)));
    QVERIFY(plot->toolTip().contains(QString::fromStdString(vm::NotPhysicalGraphCaption())));
    const vm::GraphState& state = fx->program.graphs;
    QVERIFY(!graph->Data().sets.empty());
    const int row = state.SingleGraphFlag == 1 ? state.SingleRpmType + 1 : state.GraphedTypes[0];
    int crossed = 0;
    const auto& points = graph->Data().sets.front().points;
    for (int k = 1; k <= fx->program.results.RpmPointCount; ++k) {
      const bool marked = vm::NotPhysicalCell(fx->program.view, row, k);
      QCOMPARE(points[static_cast<std::size_t>(k - 1)].notPhysical, marked);
      crossed += marked ? 1 : 0;
    }
    QCOMPARE(crossed, fx->program.results.RpmPointCount);
    graph->close();
  }

  // The 383 with a 60 cfm carburettor at 4000 / 2 / 1000: both points'
  // figures are no engine's. Its "Torque & HP" graph crosses both points of
  // both lines, draws no solid line between them and says what the cross
  // means; so does its printout, on paper.
  void graphOfTheStruckPointsIsCrossedOnScreenAndOnPaper() {
    QVERIFY(main);
    const auto file = fx->Path() / "Example Total Engine Files" / "383 SB V8 Centrifugal SC.QRV";
    vm::EngineApart sc = vm::ReadTotalEngineApart(file, fx->Path());
    QVERIFY2(sc.engine, sc.problem.c_str());
    main->Program().engine = *sc.engine;
    vm::EngineData& engine = main->Program().engine;
    engine.SpecStore[vm::slot::CarbCfmRating] = "60";
    engine.SpecStore[vm::slot::StartRpm] = "4000";
    engine.SpecStore[vm::slot::RpmStepCount] = "2";
    engine.SpecStore[vm::slot::RpmStep] = "1000";
    GoOnUser user;
    vm::SetPrompter(&user);
    QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("cmdRun")), Qt::LeftButton);
    vm::SetPrompter(&fx->prompter);
    QPointer<vm::ResultsWindow> results = vm::LoadedResultsWindow();
    QVERIFY(results);
    QCOMPARE(fx->program.view.NotPhysicalPoints.count(), 2U);

    results->findChild<QPushButton*>(QStringLiteral("cmdGraph"))->click();
    QPointer<vm::GraphWindow> graph = vm::LoadedGraphWindow();
    QVERIFY(graph);
    QVERIFY(graph->Data().sets.size() >= 2);
    for (const vm::GraphSet& set : graph->Data().sets)
      QVERIFY(set.points[0].notPhysical && set.points[1].notPhysical);
    const QString caption = QString::fromStdString(vm::NotPhysicalGraphCaption());
    QVERIFY(graph->Plot()->toolTip().startsWith(caption));

    const QString pdf = QString::fromStdString((fx->Path() / "graph.pdf").string());
    vm::SetPrinterChoice([&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      printer.setPageSize(QPageSize(QPageSize::Letter));
      return true;
    });
    graph->Action("mnuFilePrintColor")->trigger();
    vm::SetPrinterChoice({});
    QString printed;
    for (const vm::testing::PdfWord& word : vm::testing::ReadPdfWords(pdf).words)
      printed += word.text + QLatin1Char(' ');
    QVERIFY2(printed.contains(QStringLiteral("not physical, no result")), qPrintable(printed));
    graph->close();
  }
};

QTEST_MAIN(NotPhysicalMarksTest)
#include "not_physical_marks_test.moc"
