// Printing the test report from the results window to a PDF file: the
// printout options window, its five options kept in the configuration,
// the report's text in the file, a cancelled comment leaving no file, the
// engine input specs after the results and the blank worksheet, every
// item of the Print menu leading to the options window, and a test put
// back from the History log printed under the engine of its own run, with
// the specs that run kept.
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <filesystem>

#include "app/main_window.h"
#include "engine/engine_data.h"
#include "engine/spec_slots.h"
#include "graphs/graph_window.h"
#include "graphs/test_browser_window.h"
#include "gui_test_support.h"
#include "pdf_text.h"
#include "printouts/program_printer.h"
#include "results/history_window.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "results/test_results_file.h"
#include "settings/config_file.h"
#include "started_main_window.h"

using vm::testing::PdfText;
using vm::testing::ProgramFolderFixture;

namespace {

QWidget* OptionsWindow() { return vm::testing::ShownWindow("PrntOptns"); }

QCheckBox* Box(int index) {
  return OptionsWindow()->findChild<QCheckBox*>(QStringLiteral("Check3D1_%1").arg(index));
}

void Click(int button) {
  QTest::mouseClick(
      OptionsWindow()->findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(button)),
      Qt::LeftButton);
}

// As a user double-clicks a cell of the History log.
void DoubleClick(QTableWidget* grid, int row, int column) {
  const QPoint at = grid->visualItemRect(grid->item(row, column)).center();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

class PrintReportTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;
  std::unique_ptr<vm::MainWindow> main;
  QString pdf;

  bool Start() {
    main = vm::testing::StartedMainWindow(fx->program);
    return main != nullptr;
  }

 private slots:
  void init() {
    fx = std::make_unique<ProgramFolderFixture>();
    pdf = QString::fromStdString((fx->Path() / "report.pdf").string());
    vm::SetPrinterChoice([this](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      printer.setPageSize(QPageSize(QPageSize::Letter));
      printer.setPageOrientation(QPageLayout::Portrait);
      return true;
    });
  }
  void cleanup() {
    vm::SetPrinterChoice({});
    if (QWidget* w = OptionsWindow()) w->close();
    vm::CloseResultsWindow();
    QTest::qWait(1);
    main.reset();
    fx.reset();
  }

  void calcHpThenPrintWritesTheReport() {
    QVERIFY(Start());
    QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("cmdRun")), Qt::LeftButton);
    vm::ResultsWindow* window = vm::LoadedResultsWindow();
    QVERIFY(window);
    QPushButton* print = window->findChild<QPushButton*>(QStringLiteral("cmdPrint"));
    QVERIFY(print->isEnabled());
    QTest::mouseClick(print, Qt::LeftButton);
    QVERIFY(OptionsWindow());
    QVERIFY(Box(0)->isEnabled());
    QVERIFY(OptionsWindow()->findChild<QPushButton*>(QStringLiteral("Command1_0"))->isEnabled());

    // Cancel at the report comment leaves no file.
    Box(3)->setChecked(true);
    fx->prompter.inputs.push_back(std::nullopt);
    Click(2);
    QVERIFY(!QFile::exists(pdf));

    fx->prompter.inputs.push_back(std::string("warm day"));
    Click(2);
    QVERIFY(QFile::exists(pdf));
    const QString text = PdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Velmora Pro v3.3")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Eng: ")));
    QVERIFY(text.contains(QStringLiteral("Page: 1")));
    QVERIFY(text.contains(QStringLiteral("Report Comment: warm day")));
    QVERIFY(text.contains(QStringLiteral("Projected Performance")));
    QVERIFY(text.contains(QStringLiteral("Engine RPM")));
    QVERIFY(text.contains(QStringLiteral("PkTq=")));
    QVERIFY(PdfText(pdf, true).contains(QStringLiteral("Pages: 1 ")));

    // With the Special Calculations a second page follows.
    Box(2)->setChecked(true);
    fx->prompter.inputs.push_back(std::string("warm day"));
    Click(2);
    QVERIFY(PdfText(pdf, true).contains(QStringLiteral("Pages: 2 ")));
    QVERIFY(PdfText(pdf).contains(QStringLiteral("Special Calculations")));

    // The definitions.
    QFile::remove(pdf);
    Click(1);
    const QString definitions = PdfText(pdf);
    QVERIFY(definitions.contains(QStringLiteral("Definitions")));
    QVERIFY(!definitions.contains(QStringLiteral("Report Comment")));
  }

  void everyPrintItemOpensTheOptionsWindow() {
    QVERIFY(Start());
    QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("cmdRun")), Qt::LeftButton);
    vm::ResultsWindow* window = vm::LoadedResultsWindow();
    QVERIFY(window);
    for (const char* name :
         {"mnuPrintResults", "mnuPrintWorksheet", "mnuPrintDefinitions", "mnuPrinterSetup"}) {
      QAction* item = window->findChild<QAction*>(QString::fromLatin1(name));
      QVERIFY2(item && item->isEnabled(), name);
      item->trigger();
      QVERIFY2(OptionsWindow(), name);
      OptionsWindow()->close();
      QTest::qWait(1);
      QVERIFY2(!OptionsWindow(), name);
    }
    // From "Program Printer Setup" the printouts print as from the others.
    window->findChild<QAction*>(QStringLiteral("mnuPrinterSetup"))->trigger();
    Click(1);
    QVERIFY(PdfText(pdf).contains(QStringLiteral("Definitions")));
  }

  void includeEngineSpecsPrintsTheSpecsPagesAfterTheResults() {
    QVERIFY(Start());
    QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("cmdRun")), Qt::LeftButton);
    vm::ResultsWindow* window = vm::LoadedResultsWindow();
    QVERIFY(window);
    window->findChild<QAction*>(QStringLiteral("mnuPrintResults"))->trigger();
    QVERIFY(OptionsWindow());
    Box(0)->setChecked(true);
    Click(2);
    const QString text = PdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Engine Input Specs")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Short Block, File: 350 SB V8 Street")));
    QVERIFY(text.contains(QStringLiteral("Int Head Flow @ 28\" ----")));
    QVERIFY(text.contains(QStringLiteral("Lift L/D CFM FlCf")));
    QVERIFY(text.contains(QStringLiteral("Calculation Conditions")));
    QVERIFY(!PdfText(pdf, true).contains(QStringLiteral("Pages: 1 ")));
    QVERIFY(fx->prompter.shown.empty());

    // A history test shown whose specs could not be read: the specs in
    // front are not those of its results.
    fx->program.shell.ResultsState = vm::kResultsHistoryTest;
    fx->program.view.ShownTest = vm::TestLocation{vm::TestPlace::History, "", "01"};
    fx->program.results.Specs.reset();
    QFile::remove(pdf);
    Click(2);
    QCOMPARE(fx->prompter.shown.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(fx->prompter.shown[0].text)
                .startsWith(QStringLiteral("The engine specs which produced these test results "
                                           "are not available")));
    const QString history = PdfText(pdf);
    QVERIFY(history.contains(QStringLiteral("Projected Performance")));
    QVERIFY(!history.contains(QStringLiteral("Engine Input Specs")));
    QVERIFY(PdfText(pdf, true).contains(QStringLiteral("Pages: 1 ")));
  }

  void theBlankWorksheetPrintsFromTheResultsWindowsMenu() {
    QVERIFY(Start());
    QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("cmdRun")), Qt::LeftButton);
    vm::ResultsWindow* window = vm::LoadedResultsWindow();
    QVERIFY(window);
    QAction* worksheet = window->findChild<QAction*>(QStringLiteral("mnuPrintWorksheet"));
    QVERIFY(worksheet->isEnabled());
    worksheet->trigger();
    QVERIFY(OptionsWindow());
    fx->prompter.inputs.push_back(std::string("Fresh build"));
    fx->prompter.inputs.push_back(std::string("R"));
    Click(0);
    const QString text = PdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Blank Worksheet")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Work Sheet Comment: Fresh build")));
    QVERIFY(text.contains(QStringLiteral("Roots S/C")));
    QVERIFY(text.contains(QStringLiteral("Spark Curve (if needed)")));
    QVERIFY(!text.contains(QStringLiteral("File:")));
    QVERIFY(!text.contains(QStringLiteral("Projected Performance")));
  }

  void theOptionsSurviveCloseReopenAndTheConfigurationFile() {
    QVERIFY(Start());
    QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("cmdRun")), Qt::LeftButton);
    vm::ResultsWindow* window = vm::LoadedResultsWindow();
    QVERIFY(window);
    window->findChild<QAction*>(QStringLiteral("mnuPrintDefinitions"))->trigger();
    QVERIFY(OptionsWindow());
    for (int i : {1, 2, 3, 4}) QVERIFY(!Box(i)->isChecked());
    Box(1)->setChecked(true);
    Box(4)->setChecked(true);
    OptionsWindow()->close();
    QTest::qWait(1);
    QCOMPARE(fx->program.config.PrintOptions, (std::array<int, 5>{0, 1, 0, 0, 1}));

    QVERIFY(vm::ReadWriteConfig(0, fx->program.config, fx->program.engine, fx->program.folder));
    fx->program.config.PrintOptions = {};
    QVERIFY(vm::ReadWriteConfig(1, fx->program.config, fx->program.engine, fx->program.folder));
    QCOMPARE(fx->program.config.PrintOptions, (std::array<int, 5>{0, 1, 0, 0, 1}));

    window->findChild<QAction*>(QStringLiteral("mnuPrintResults"))->trigger();
    QVERIFY(OptionsWindow());
    QVERIFY(Box(1)->isChecked());
    QVERIFY(Box(4)->isChecked());
    QVERIFY(!Box(2)->isChecked());
  }

  // A run's test put back from the History log while another engine is in
  // front: the results printout and the graph printout head their pages
  // with the engine of the test's own run, the graph window's caption names
  // it, and the printout's engine comment is that engine's.
  void aTestPutBackPrintsTheEngineOfItsOwnRun() {
    QVERIFY(Start());
    fx->program.engine.ComponentComments[0] = "Street cam, stock heads";
    QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("cmdRun")), Qt::LeftButton);
    QPointer<vm::ResultsWindow> window = vm::LoadedResultsWindow();
    QVERIFY(window);
    QCOMPARE(fx->program.engine.ComponentFileNames[0], std::string("350 SB V8 Street.QRV"));

    // Another engine in front, then the run put back from the History log,
    // its specs' offer declined.
    fx->program.engine.ComponentFileNames[0] = "454 BB V8 Roots Blown.QRV";
    fx->program.engine.ComponentComments[0] = "Blower build";
    window->findChild<QAction*>(QStringLiteral("mnuHistory"))->trigger();
    QPointer<vm::HistoryWindow> history = vm::LoadedHistoryWindow();
    QVERIFY(history);
    fx->prompter.answers = {vm::Answer::No};
    DoubleClick(history->Grid1(), 1, 8);
    QCOMPARE(fx->program.shell.ResultsState, vm::kResultsHistoryTest);
    history->close();
    QTRY_VERIFY(!history);
    window = vm::LoadedResultsWindow();
    QVERIFY(window);

    // "Eng: " and the name take 23 characters at most.
    const QString ofRun = QStringLiteral("Eng: 350 SB V8 Street.Q");
    const QString ofFront = QStringLiteral("Eng: 454");

    window->findChild<QAction*>(QStringLiteral("mnuPrintResults"))->trigger();
    QVERIFY(OptionsWindow());
    Box(1)->setChecked(true);
    Box(3)->setChecked(false);
    Click(2);
    const QString printed = PdfText(pdf);
    QVERIFY2(printed.contains(ofRun), qPrintable(printed));
    QVERIFY2(!printed.contains(ofFront), qPrintable(printed));
    QVERIFY2(printed.contains(QStringLiteral("Street cam, stock heads")), qPrintable(printed));
    QVERIFY2(!printed.contains(QStringLiteral("Blower build")), qPrintable(printed));

    // The graph of the test, printed.
    QFile::remove(pdf);
    window->findChild<QPushButton*>(QStringLiteral("cmdGraph"))->click();
    vm::GraphWindow* graph = vm::LoadedGraphWindow();
    QVERIFY(graph);
    QVERIFY2(main->windowTitle().startsWith(QStringLiteral("Velmora Pro [350 SB V8 Street.QRV]")),
             qPrintable(main->windowTitle()));
    graph->Action("mnuFilePrint")->trigger();
    const QString graphed = PdfText(pdf);
    QVERIFY2(graphed.contains(QStringLiteral("Eng File: [350 SB V8 Street.QRV]")),
             qPrintable(graphed));
    QVERIFY2(!graphed.contains(QStringLiteral("454 BB")), qPrintable(graphed));
  }

  // A run's test put back from the History log and from the test library
  // while an engine with other specs is in front, its specs' offer
  // declined: "Include Engine Specs" prints the specs the run kept with the
  // test, not those in front, and asks nothing.
  void aTestPutBackPrintsTheSpecsOfItsOwnRun() {
    QVERIFY(Start());
    QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("cmdRun")), Qt::LeftButton);
    QPointer<vm::ResultsWindow> window = vm::LoadedResultsWindow();
    QVERIFY(window);
    const vm::ResultsContext ctx = vm::ProgramResultsContext(fx->program);
    std::filesystem::create_directories(fx->Path() / "SAVEDDTA" / "ENG");
    QVERIFY(vm::SaveTestResults(ctx, {vm::TestPlace::Library, "ENG", "A"}, "own specs"));

    // The specs printed of the run itself.
    const auto printSpecs = [&] {
      window->findChild<QAction*>(QStringLiteral("mnuPrintResults"))->trigger();
      if (!OptionsWindow()) return QString();
      Box(0)->setChecked(true);
      Box(3)->setChecked(false);
      QFile::remove(pdf);
      fx->prompter.shown.clear();
      Click(2);
      return PdfText(pdf);
    };
    const QString ofRun = printSpecs();
    QVERIFY2(ofRun.contains(QStringLiteral("Engine Input Specs")), qPrintable(ofRun));
    QVERIFY2(ofRun.contains(QStringLiteral("Short Block, File: 350 SB V8 Street")),
             qPrintable(ofRun));
    const QString runSpecs = ofRun.mid(ofRun.indexOf(QStringLiteral("Engine Input Specs")));

    // Another engine in front: another short block, file and bore.
    fx->program.engine.ComponentFileNames[vm::kShortBlock] = "Stroker Block.SB";
    fx->program.engine.SpecStore[vm::slot::Bore] = "4.125";

    for (const char* road : {"History log", "test library"}) {
      const bool history = road[0] == 'H';
      fx->prompter.answers = {vm::Answer::No};
      if (history) {
        window->findChild<QAction*>(QStringLiteral("mnuHistory"))->trigger();
        QPointer<vm::HistoryWindow> log = vm::LoadedHistoryWindow();
        QVERIFY(log);
        DoubleClick(log->Grid1(), 1, 8);
        QCOMPARE(fx->program.shell.ResultsState, vm::kResultsHistoryTest);
        log->close();
        QTRY_VERIFY(!log);
      } else {
        window->Action("mnuRetrieveFile")->trigger();
        auto* browser = vm::testing::ShownWindow<vm::TestBrowserWindow>("frmFileList");
        QVERIFY(browser);
        const auto found =
            browser->Tests()->findItems(QStringLiteral("A.DAT"), Qt::MatchFixedString);
        QVERIFY(!found.isEmpty());
        browser->Tests()->setCurrentItem(found.front());
        emit browser->Tests()->itemClicked(found.front());
        browser->Button(4)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!vm::testing::ShownWindow<QWidget>("frmFileList"), 30000);
        QCOMPARE(fx->program.shell.ResultsState, vm::kResultsSavedTest);
      }
      QCOMPARE(fx->program.engine.SpecStore[vm::slot::Bore], std::string("4.125"));
      window = vm::LoadedResultsWindow();
      QVERIFY(window);
      const QString printed = printSpecs();
      QVERIFY2(fx->prompter.shown.empty(), road);
      const qsizetype at = printed.indexOf(QStringLiteral("Engine Input Specs"));
      QVERIFY2(at >= 0, qPrintable(printed));
      const QString specs = printed.mid(at);
      QVERIFY2(specs.contains(QStringLiteral("Short Block, File: 350 SB V8 Street")),
               qPrintable(specs));
      QVERIFY2(!specs.contains(QStringLiteral("Stroker Block")), qPrintable(specs));
      QVERIFY2(!specs.contains(QStringLiteral("4.125")), qPrintable(specs));
      // Line for line the specs printed at the run, but for the header's time.
      const auto lines = [](const QString& text) {
        QStringList kept;
        for (const QString& line : text.split(QLatin1Char('\n')))
          if (!line.contains(QStringLiteral("Time:")) && !line.contains(QStringLiteral("Date:")))
            kept.push_back(line);
        return kept;
      };
      QCOMPARE(lines(specs), lines(runSpecs));
    }
  }
};

QTEST_MAIN(PrintReportTest)
#include "print_report_test.moc"
