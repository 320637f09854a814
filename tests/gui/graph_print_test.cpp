// Printing the graph of the shipped engine after "Calc HP" to a PDF file,
// and the two windows that choose what the print shows: the titles and
// legend editor and the printed comments window.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>
#include <filesystem>

#include "app/main_window.h"
#include "graph_after_calc_hp.h"
#include "graphs/graph_comments_window.h"
#include "graphs/graph_state.h"
#include "graphs/graph_view.h"
#include "graphs/graph_window.h"
#include "graphs/titles_editor_window.h"
#include "gui_test_support.h"
#include "pdf_info.h"
#include "printed_page_check.h"
#include "printouts/page_canvas.h"
#include "printouts/program_printer.h"
#include "results/calc_commands.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "settings/config_data.h"
#include "settings/preferences.h"
#include "started_main_window.h"

using vm::testing::PdfPageCount;

// Each test starts from a fresh setting made in init, with the printer dialog replaced by a
// function that sends the print to a PDF file. The tests trigger the window's own print actions
// and then check the file, the program's settings and the screen.
class GraphPrintTest : public QObject {
  Q_OBJECT

  vm::testing::GraphTestSetting setting;
  // Set in init once the setting has started, because the path lies in that setting's folder.
  QString pdf;
  // Read when a print runs, so a test may change it at any time before it triggers the print.
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  // Counts the calls for a printer, which tells one print from two although both write to the same
  // file.
  int prints = 0;

  // The repaint comes first so that pending changes are drawn before the grab. Two results can
  // then be compared pixel by pixel.
  QImage PlotPixels(vm::GraphWindow* window) {
    window->Plot()->repaint();
    return window->Plot()->grab().toImage();
  }

 private slots:
  void init() {
    setting.Start();
    pdf = QString::fromStdString((setting.fx->Path() / "graph.pdf").string());
    prints = 0;
    orientation = QPageLayout::Portrait;
    // The function stands in for the dialog and returns true as if the user had accepted it. It
    // captures this, not copies, so it takes the path and orientation as they are when the print
    // runs.
    vm::SetPrinterChoice([this](QPrinter& printer) {
      ++prints;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      printer.setPageSize(QPageSize(QPageSize::Letter));
      printer.setPageOrientation(orientation);
      return true;
    });
  }
  void cleanup() {
    // The function put in by init points to this object and to the setting's file, so it is taken
    // out before the setting is finished.
    vm::SetPrinterChoice({});
    setting.Finish();
  }

  void colourPrintGivesOnePageAndLeavesTheScreenGraphAsItWas() {
    vm::GraphWindow* window = setting.OpenGraph();
    QVERIFY(window);
    // The colour is changed and redrawn before the first picture is taken. The print must then
    // leave both the number 7 and the picture as they were.
    setting.fx->program.config.GraphBackColor = 7;
    window->Redraw();
    const QImage before = PlotPixels(window);
    QAction* print = window->Action("mnuFilePrintColor");
    QVERIFY(print->isEnabled());
    print->trigger();
    QCOMPARE(prints, 1);
    QCOMPARE(PdfPageCount(pdf), 1);
    QCOMPARE(setting.fx->program.config.GraphBackColor, 7);
    QCOMPARE(setting.fx->program.graphs.window.PrintBlackWhiteFlag, 0);
    QVERIFY(PlotPixels(window) == before);
  }

  void blackAndWhitePrintInLandscapeWithCommentsTakesTwoPagesAndTurnsTheCursorOff() {
    vm::GraphWindow* window = setting.OpenGraph();
    QVERIFY(window);
    // Turned on first, so that the 0 found after the print shows that printing turned it off.
    window->Action("mnuCursor")->trigger();
    QCOMPARE(setting.fx->program.graphs.GraphCursorFlag, 1);
    orientation = QPageLayout::Landscape;
    // With these flags and a comment text the print runs to two pages, where the colour print
    // above gives one.
    setting.fx->program.config.GraphCommentFlag = 1;
    setting.fx->program.config.TestCommentsFlag = 1;
    setting.fx->program.config.GraphComment = "Dyno day\r\nsecond line";
    window->Action("mnuFilePrint")->trigger();
    QCOMPARE(PdfPageCount(pdf), 2);
    QCOMPARE(setting.fx->program.graphs.GraphCursorFlag, 0);
    // The menu text has to follow the flag: once the cursor is off, the item offers to turn it on.
    QCOMPARE(window->Action("mnuCursor")->text(), QStringLiteral("Turn &Cursor On"));
    QCOMPARE(setting.fx->program.graphs.window.PrintBlackWhiteFlag, 0);
    // The orientation chosen is kept for the next print.
    QCOMPARE(setting.fx->program.config.PrinterOrientation, 2);
  }

  void printButtonShowsItsTipOnceThenPrints() {
    vm::GraphWindow* window = setting.OpenGraph();
    QVERIFY(window);
    int tips = 0;
    // A failed QCOMPARE in this function returns from the function alone, before the count. The
    // test then fails at the comparison of tips further down as well.
    vm::ResultsWindowHooks().ShowTip = [&tips](int number) {
      QCOMPARE(number, 8);
      ++tips;
    };
    // Zero marks tip 8 as not yet shown. The first click shows the tip and still prints, the
    // second just prints, so one tip goes with two prints.
    setting.fx->program.config.HelpTipStates[8] = 0;
    QVERIFY(window->ToolButton(16)->isEnabled());
    window->ToolButton(16)->click();
    window->ToolButton(16)->click();
    QCOMPARE(tips, 1);
    QCOMPARE(prints, 2);
    QCOMPARE(PdfPageCount(pdf), 1);
  }

  // The header's engine file name ends inside the frame's right rule, as
  // far as it fits, whatever the name, the orientation and the width.
  void theHeaderStaysInsideThePageFrame_data() {
    QTest::addColumn<QString>("name");  // empty: as the 454 example names itself
    QTest::addColumn<bool>("landscape");
    // Stored as it is in the printed graph width preference; the row that uses 1 is the one named
    // 70 %.
    QTest::addColumn<int>("widthChoice");
    QTest::newRow("the 454 example, portrait") << QString() << false << 0;
    QTest::newRow("a long name, landscape at 70 %")
        << "454 BB V8 Roots Blown Street and Strip Dyno Day Three.QRV" << true << 1;
  }
  void theHeaderStaysInsideThePageFrame() {
    QFETCH(QString, name);
    QFETCH(bool, landscape);
    QFETCH(int, widthChoice);
    const std::filesystem::path current = setting.fx->Path() / "CURENGPR.QRV";
    // copy_file fails when the target exists, so the old file goes first. The engine must be in
    // place before OpenGraph, as the check of ComponentFileNames below relies on it.
    std::filesystem::remove(current);
    std::filesystem::copy_file(
        setting.fx->Path() / "Example Total Engine Files" / "454 BB V8 Roots Blown.QRV", current);
    vm::GraphWindow* window = setting.OpenGraph();
    QVERIFY(window);
    QCOMPARE(setting.fx->program.engine.ComponentFileNames[0],
             std::string("454 BB V8 Roots Blown.QRV"));
    // The header names the engine whose run the graph shows.
    if (!name.isEmpty()) {
      // The run's data is copied, renamed and put back as a new object. The engine's own name,
      // checked above, stays as it was, so the printed name must come from the run.
      auto run = std::make_shared<vm::EngineData>(*setting.fx->program.results.Specs);
      run->ComponentFileNames[0] = name.toStdString();
      setting.fx->program.results.Specs = run;
    }
    setting.fx->program.prefs.Prefs[vm::kPrefPrintedGraphWidth] = widthChoice;
    orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    // Must exist before the print is triggered, since it collects what is drawn on the pages
    // during the print.
    vm::testing::PageRecorder drawn;
    window->Action("mnuFilePrint")->trigger();
    QCOMPARE(PdfPageCount(pdf), 1);
    const QStringList findings = vm::testing::CheckPrintedPages("graph", pdf, drawn.pages);
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
    // The name is printed, from its start, left of the frame's inner rule.
    const double rule = drawn.pages[1].boxes.at(0).right();
    const vm::testing::PdfWords words = vm::testing::ReadPdfWords(pdf);
    const auto file = std::find_if(words.words.begin(), words.words.end(),
                                   [](const auto& w) { return w.text == QStringLiteral("File:"); });
    QVERIFY(file != words.words.end());
    // Gathers the words of page 1 whose middle height lies between the top and bottom of the word
    // "File:", which makes up the header line. The rightmost edge among them is kept in end.
    QStringList line;
    double end = 0;
    for (const vm::testing::PdfWord& w : words.words) {
      const double middle = w.box.center().y();
      if (w.page != 1 || middle < file->box.top() || middle > file->box.bottom()) continue;
      line << w.text;
      end = std::max(end, w.box.right());
    }
    const QString printed = line.join(' ');
    QVERIFY2(printed.contains(QStringLiteral("Eng File: [454 BB V8")), qPrintable(printed));
    // Whole, or cut with the mark that shows it goes on.
    const QString field = printed.mid(printed.indexOf(QStringLiteral("Eng File: [")));
    // The printed field must equal this text, or end with the cut mark and, without that mark, be
    // a beginning of this text. A cut "Eng File: [454 BB V8 Ro" plus the mark would pass, a
    // changed letter would not.
    const QString whole = QStringLiteral("Eng File: [%1]")
                              .arg(name.isEmpty() ? QStringLiteral("454 BB V8 Roots Blown.QRV") : name);
    const QString mark = QString::fromLatin1(vm::PageCanvas::kCutMark.data(),
                                             qsizetype(vm::PageCanvas::kCutMark.size()));
    QVERIFY2(field == whole || (field.endsWith(mark) && whole.startsWith(field.chopped(mark.size()))),
             qPrintable(field));
    QVERIFY2(end < rule, qPrintable(QStringLiteral("%1 past %2").arg(end).arg(rule)));
  }

  void titlesEditorBlankAllThenCancelRestoresEveryName() {
    vm::GraphWindow* window = setting.OpenGraph();
    QVERIFY(window);
    vm::GraphState& state = setting.fx->program.graphs;
    // Cleared so that opening the editor shows its hint, which the prompter then counts as one
    // message.
    state.TitlesHintShownFlag = 0;
    state.NewSetNames[0] = "Dyno run";
    state.NewLineTypeNames[1] = "Horsepower";
    window->Action("mnuFormatEditTitles")->trigger();
    auto* editor = window->window()->findChild<vm::TitlesEditorWindow*>();
    QVERIFY(editor);
    // The hint once.
    QCOMPARE(int(setting.fx->prompter.shown.size()), 1);
    // One row comes first, then for each test a row for its name and one for each of its types.
    // One test with two types gives 1 + 1 * (2 + 1) = 4 rows.
    QCOMPARE(editor->List()->count(), 1 + state.GraphTestCount * (state.TypesPerTest + 1));
    editor->Button(1)->click();
    QVERIFY(state.NewSetNames[0].empty());
    // The name in a list row starts at character 30, so the part after it must be blank.
    QVERIFY(editor->List()->item(1)->text().mid(30).trimmed().isEmpty());
    // Blanking has already changed the state, so this button has to bring the earlier names back,
    // not merely drop typed text.
    editor->Button(4)->click();
    QTest::qWait(1);
    QCOMPARE(state.NewSetNames[0], std::string("Dyno run"));
    QCOMPARE(state.NewLineTypeNames[1], std::string("Horsepower"));
  }

  void titlesEditorArrowKeysStoreAndStepAndBeepAtTheEnds() {
    vm::GraphWindow* window = setting.OpenGraph();
    QVERIFY(window);
    // Marks the hint as shown, so the editor opens without a message.
    setting.fx->program.graphs.TitlesHintShownFlag = 1;
    window->Action("mnuFormatEditTitles")->trigger();
    auto* editor = window->window()->findChild<vm::TitlesEditorWindow*>();
    QVERIFY(editor);
    int beeps = 0;
    editor->SetBeep([&beeps] { ++beeps; });
    editor->List()->setCurrentRow(0);
    QCOMPARE(editor->EditItemIndex(), 0);
    // The length limit goes with the row: 40 characters for the axis title in row 0, 22 for the
    // set name in row 1.
    QCOMPARE(editor->NameBox()->maxLength(), 40);
    QTest::keyClick(editor->NameBox(), Qt::Key_Up);
    QCOMPARE(beeps, 1);
    QCOMPARE(editor->EditItemIndex(), 0);
    QTest::keyClicks(editor->NameBox(), "My Title");
    // Down stores the typed text before it steps to the next row.
    QTest::keyClick(editor->NameBox(), Qt::Key_Down);
    QCOMPARE(setting.fx->program.graphs.NewYAxisTitle, std::string("My Title"));
    QCOMPARE(editor->EditItemIndex(), 1);
    QCOMPARE(editor->NameBox()->maxLength(), 22);
    QTest::keyClicks(editor->NameBox(), "Run A");
    QTest::keyClick(editor->NameBox(), Qt::Key_Return);
    QCOMPARE(setting.fx->program.graphs.NewSetNames[0], std::string("Run A"));
    QVERIFY(editor->List()->item(1)->text().mid(30).startsWith(QStringLiteral("Run A")));
    const int last = editor->List()->count() - 1;
    editor->List()->setCurrentRow(last);
    QTest::keyClick(editor->NameBox(), Qt::Key_Tab);
    // One beep from Up on the first row and one from Tab on the last: the Down and Return in
    // between made none.
    QCOMPARE(beeps, 2);
    QCOMPARE(editor->EditItemIndex(), last);
    // "Use New Titles" with blank names shows the standard ones.
    editor->Button(1)->click();
    editor->Button(3)->click();
    QTest::qWait(1);
    QCOMPARE(setting.fx->program.graphs.UseNewTitlesFlag, 1);
    // Loads the graph again so that the legend is laid out with the new titles setting. The legend
    // text may hold more than the name, so it is searched for the name.
    window->ActivateGraphScreen();
    bool standardShown = false;
    for (const vm::LegendItem& item : window->LegendLayout().items)
      if (item.text.find(setting.fx->program.graphs.LineTypeNames[0]) != std::string::npos)
        standardShown = true;
    QVERIFY(standardShown);
  }

  void commentsWindowEditsTheEnginesCommentAndOffersEveryTest() {
    vm::GraphWindow* window = setting.OpenGraph();
    QVERIFY(window);
    QCOMPARE(setting.fx->program.shell.ResultsState, 1);
    window->Action("mnuPrintComments")->trigger();
    auto* comments = window->window()->findChild<vm::GraphCommentsWindow*>();
    QVERIFY(comments);
    const int tests = setting.fx->program.graphs.GraphTestCount;
    QCOMPARE(int(comments->SetButtons().size()), tests);
    QCOMPARE(comments->SetsFrame()->title(), QStringLiteral(" %1 Graph Data Sets  ").arg(tests));
    QPlainTextEdit* engine = comments->CommentBox(1);
    // Boxes of kinds not printed take no typing.
    QVERIFY(!engine->isEnabled());
    comments->Check(1)->click();
    QVERIFY(engine->isEnabled());
    // Selecting the old comment makes the typing replace it.
    engine->selectAll();
    QTest::keyClicks(engine, "Ported heads");
    // The typing reaches the engine's comment and the main window's box at once, before any button
    // is pressed.
    QCOMPARE(setting.fx->program.engine.ComponentComments[0], std::string("Ported heads"));
    QCOMPARE(setting.main->Text1()->toPlainText(), QStringLiteral("Ported heads"));
    // Unchecking a kind greys its box at once and keeps its text.
    comments->Check(1)->click();
    QVERIFY(!engine->isEnabled());
    QCOMPARE(engine->toPlainText(), QStringLiteral("Ported heads"));
    comments->Check(0)->click();
    comments->Button(0)->click();
    QTest::qWait(1);
    // The engine's kind was checked and unchecked again, the test's kind checked once, so just the
    // test flag is left on after the button.
    QCOMPARE(setting.fx->program.config.EngineCommentsFlag, 0);
    QCOMPARE(setting.fx->program.config.TestCommentsFlag, 1);
    QCOMPARE(setting.fx->program.config.GraphCommentFlag, 0);
  }

  void commentsWindowOffersAllTwentyFiveTestsOfALargeGraph() {
    vm::GraphWindow* window = setting.OpenGraph();
    QVERIFY(window);
    // Just the count and the descriptions are set, with no 25 runs behind them; the window is
    // opened directly on this state.
    setting.fx->program.graphs.GraphTestCount = 25;
    for (int i = 0; i < 25; ++i)
      setting.fx->program.graphs.SetDescriptions[i] = "test " + std::to_string(i + 1);
    auto* comments = vm::OpenGraphCommentsWindow(vm::ProgramResultsContext(setting.fx->program),
                                                 setting.fx->program.graphs, window, {});
    QVERIFY(comments);
    QCOMPARE(int(comments->SetButtons().size()), 25);
    QCOMPARE(comments->CommentBox(0)->toPlainText(), QStringLiteral("test 1"));
    // Buttons count from 0, so 24 is the last of the 25 and must bring up "test 25".
    comments->SetButtons()[24]->click();
    QCOMPARE(comments->CurrentDataSet(), 24);
    QCOMPARE(comments->CommentBox(0)->toPlainText(), QStringLiteral("test 25"));
    comments->close();
    QTest::qWait(1);
  }
};

QTEST_MAIN(GraphPrintTest)
#include "graph_print_test.moc"
