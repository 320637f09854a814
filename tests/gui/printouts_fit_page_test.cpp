// Every printout, printed to PDF from its window for the shipped V8 and the
// turbo example on Letter and A4, portrait and landscape, keeps its words
// inside the page frame, off each other and off the drawn rules, and prints
// the texts it came from whole; a window's picture shows its controls where
// the screen shows them; a value printed wider than its column is found and
// named. The pages of the last run stay as PNG files in the test's folder
// ("printout_pages").
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>

#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_commands.h"
#include "app/main_window.h"
#include "calcmenus/calc_data_window.h"
#include "editors/editor_hooks.h"
#include "editors/head_editor.h"
#include "editors/short_block_editor.h"
#include "engine/spec_slots.h"
#include "filelib/combo_list.h"
#include "graphs/graph_state.h"
#include "graphs/graph_window.h"
#include "gui_test_support.h"
#include "pdf_info.h"
#include "pdf_text.h"
#include "printed_page_check.h"
#include "printouts/layout_window.h"
#include "printouts/print_picture.h"
#include "printouts/printer_fonts.h"
#include "printouts/program_printer.h"
#include "printouts/specs_printout.h"
#include "results/history_window.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "settings/config_data.h"
#include "settings/preferences.h"
#include "sim/table/results_table.h"
#include "started_main_window.h"
#include "text_fit_check.h"

using vm::testing::CheckPrintedPages;
using vm::testing::PageRecorder;
using vm::testing::ProgramFolderFixture;

namespace {

// Looks the window up anew at each call, so no pointer is kept to a window that may have closed.
// It has to be on screen first, which PrintReports sees to by triggering "mnuPrintResults".
QWidget* OptionsWindow() { return vm::testing::ShownWindow("PrntOptns"); }

// Sets the box to a given state rather than clicking it, so the result does not depend on what an
// earlier print left there. A box not named again keeps its state for the next print.
void SetOption(int index, bool on) {
  OptionsWindow()->findChild<QCheckBox*>(QStringLiteral("Check3D1_%1").arg(index))->setChecked(on);
}

// PrintReports clicks 2 for the report, 1 for the definitions and 0 for the blank worksheet. It
// reads the PDF as soon as this returns, so the print has to run within the click.
void ClickOption(int button) {
  OptionsWindow()->findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(button))->click();
}

// The pages of the last run; the runs on a real desktop and with the base
// fonts only keep theirs apart, so that runs side by side do not meet.
QString PagesFolder() {
  // The endings add up: an offscreen run gives "printout_pages", a run on the xcb platform with
  // FONTCONFIG_FILE set gives "printout_pages_xcb_base_fonts".
  QString name = QStringLiteral("printout_pages");
  if (QGuiApplication::platformName() != QStringLiteral("offscreen"))
    name += QLatin1Char('_') + QGuiApplication::platformName();
  if (qEnvironmentVariableIsSet("FONTCONFIG_FILE")) name += QStringLiteral("_base_fonts");
  return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

// A canvas that prints one value wider than the layout made room for.
class WideningCanvas : public vm::PainterCanvas {
 public:
  // `value` has to be the whole text of one drawing call as the printout formats it; a value drawn
  // as part of a longer text is left alone.
  WideningCanvas(QPrinter& printer, std::string value)
      : PainterCanvas(printer), value_(std::move(value)) {}

 protected:
  // Only the text changes, not its place, so "3.480" starts where the layout put it and its row of
  // zeros runs to the right over what stands there. The joined string lives until the base call
  // returns, so the view passed on stays valid.
  void DrawText(double x, double y, std::string_view text) override {
    PainterCanvas::DrawText(x, y, text == value_ ? value_ + "0000000000000" : std::string(text));
  }

 private:
  std::string value_;
};

// The choice text a specs table prints after `label` for item `item` of
// component `component`.
QString ChoiceSource(const vm::EngineData& engine, const std::filesystem::path& folder,
                     int component, int item, const char* label) {
  // The list has a fixed number of entries, and the bounds test below goes by that size, not by
  // `count`.
  std::array<std::string, 42> list;
  int count = 0;
  vm::LoadComboList(list, component, item, count, folder);
  // The engine keeps a choice as a number at its section's start plus the item's place.
  const double index = engine.Number(vm::SectionStart[static_cast<std::size_t>(component)] + item);
  // Rounded, so that a stored 2.9999 picks entry 3. A negative number turns into a huge index,
  // which the test against the list's size below catches.
  const auto i = static_cast<std::size_t>(std::lround(index));
  // Without a matching entry only the label and a blank remain; CheckWholeTexts drops the blank
  // and looks for the label alone.
  return QString::fromLatin1(label) + QLatin1Char(' ') +
         QString::fromStdString(i < list.size() ? list[i] : std::string());
}

// The texts the report's pages come from: the results window's table,
// peak summary and Special Calculations, the comments, and the specs
// tables' choices that print at their full length.
QStringList ReportSources(const vm::RunResults& shown, const vm::EngineData& engine,
                          const vm::Preferences& prefs, const std::filesystem::path& folder,
                          const QString& reportComment) {
  // The label is part of the text, so the comment has to follow it directly on the paper, with one
  // blank between.
  QStringList sources{QStringLiteral("Report Comment: ") + reportComment};
  vm::ResultsWindow* results = vm::LoadedResultsWindow();
  const QTableWidget* grid = results->grdOUT();
  for (int r = 0; r < grid->rowCount(); ++r) {
    // Rows 10 pixels high or less are passed over, so the paper need not hold their cells.
    if (grid->rowHeight(r) <= 10) continue;
    // The bound is inclusive: with 11 RPM points, columns 0 to 11 are looked for, one more than
    // there are points. Cells that were never filled have no item.
    for (int c = 0; c <= shown.RpmPointCount && c < grid->columnCount(); ++c)
      if (const QTableWidgetItem* item = grid->item(r, c)) sources << item->text();
  }
  // Each line becomes a text of its own. As one text, its lines would have to follow each other
  // directly in the order of drawing. A run of line breaks counts as one, so "\r\n" does not yield
  // an empty piece.
  sources << results->Label1(5)->text().split(QRegularExpression(QStringLiteral("[\\r\\n]+")));
  // Only the first 32 or 19 lines of the calculations are demanded of the paper, depending on the
  // preference; what the window shows below them is not looked for.
  const int calcLines = prefs.Prefs[vm::kPrefEstimateStartingPoints] == 1 ? 32 : 19;
  sources << results->txtResults()->toPlainText().split(QLatin1Char('\n')).mid(0, calcLines);
  sources << ChoiceSource(engine, folder, vm::kShortBlock, 12, "Crank Design:")
          << ChoiceSource(engine, folder, vm::kCamValveTrain, 28, "Lift for Rating:");
  const double manifold = engine.Number(vm::slot::ManifoldType);
  // The power valve's choice is demanded only with the fuel calculation on and a manifold type
  // other than 3, 4 and 6; otherwise a report without that line still passes.
  if (engine.Number(vm::slot::FuelCalcOff) == 0 && manifold != 3 && manifold != 4 && manifold != 6)
    sources << ChoiceSource(engine, folder, vm::kFuelDelivery, 10, "Power Valve:");
  // Empty texts may stay in the list, since CheckWholeTexts passes over them.
  return sources;
}

// Where each control the form shows stands on it.
std::map<QWidget*, QPoint> ShownPlaces(QWidget& form) {
  // Places are taken relative to the form, however deep a control is nested, so moving the window
  // changes none of them. isVisibleTo() asks whether a control would show if the form did, so this
  // also works while the form itself is hidden. The widget's pointer is the key that lets two such
  // maps be compared.
  std::map<QWidget*, QPoint> places;
  for (QWidget* child : form.findChildren<QWidget*>())
    if (child->isVisibleTo(&form)) places[child] = child->mapTo(&form, QPoint(0, 0));
  return places;
}

// For the text of a finding: a button goes by its caption, another control by its object name, and
// one without a name by its class.
QString WidgetName(const QWidget* w) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                   : w->objectName();
}

}  // namespace

// The printer choice that init() sets reads `pdf`, `paper` and `orientation` at the moment the
// program asks for a printer, so Aim() has to come before each print. Checks add to `findings`
// instead of stopping, so that one run reports on all printouts; only the end of
// everyPrintoutFitsItsPage turns them into a failure.
class PrintoutsFitPageTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;
  // Made on the program that `fx` holds, so it has to go first: it is declared after `fx`, and
  // cleanup() resets the two in that order.
  std::unique_ptr<vm::MainWindow> main;
  QString folder;
  QPageSize::PageSizeId paper = QPageSize::Letter;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  QString pdf;
  QStringList findings;

  // Names the file and the orientation of the next print. The old file is removed so that Check()
  // can take a file's existence as proof that this print wrote it.
  void Aim(const QString& name, QPageLayout::Orientation o) {
    pdf = QDir(folder).filePath(name + QStringLiteral(".pdf"));
    QFile::remove(pdf);
    orientation = o;
  }

  // Checks the file just printed and keeps its pages as pictures.
  void Check(const QString& printout, const PageRecorder& drawn) {
    // A missing file is a finding of its own, and the rest is skipped, as there are no pages to
    // read.
    if (!QFile::exists(pdf)) {
      findings << printout + QStringLiteral(": nothing printed");
      return;
    }
    findings << CheckPrintedPages(printout, pdf, drawn.pages);
    // The pictures take the PDF's name, which is different for each print, rather than the
    // printout's title with its blanks and commas.
    vm::testing::KeepPagePictures(pdf, PagesFolder(), QFileInfo(pdf).completeBaseName());
  }

  // Starts the program on `engineFile` from the example folder, or on the engine the fixture
  // brings when it is null, and runs the calculation. True only if that run opened the results
  // window, from which the Print methods start.
  bool Start(const char* engineFile) {
    fx = std::make_unique<ProgramFolderFixture>();
    // Graph settings from an earlier case must not shape this one's graphs.
    fx->program.graphs = vm::GraphState();
    if (engineFile) {
      const std::filesystem::path current = fx->Path() / "CURENGPR.QRV";
      // copy_file() without options fails when the target exists, so the old file goes first. The
      // exchange has to be done before the main window starts.
      std::filesystem::remove(current);
      std::filesystem::copy_file(fx->Path() / "Example Total Engine Files" / engineFile, current);
    }
    main = vm::testing::StartedMainWindow(fx->program);
    if (!main) return false;
    main->findChild<QPushButton*>(QStringLiteral("cmdRun"))->click();
    return vm::LoadedResultsWindow() != nullptr;
  }

  // Prints four times from one options window, which the first block opens and the last line
  // closes, so the blocks depend on their order. Each block ends its recorder before the next one
  // begins: a recorder's destructor clears the watcher, and would cut off a recorder registered
  // after it.
  void PrintReports(const QString& run) {
    vm::ResultsWindow* results = vm::LoadedResultsWindow();
    {
      PageRecorder drawn;
      Aim(run + QStringLiteral("-report"), QPageLayout::Portrait);
      results->findChild<QAction*>(QStringLiteral("mnuPrintResults"))->trigger();
      for (int i : {0, 1, 2, 3}) SetOption(i, true);
      // Queued ahead of the click, because the program asks for the comment while the click runs.
      // The same holds for all the inputs and answers below.
      fx->prompter.inputs.push_back(std::string("Cam comparison on the dyno, second day"));
      ClickOption(2);
      Check(QStringLiteral("%1 results report with specs").arg(run), drawn);
      QStringList sources = ReportSources(fx->program.results, fx->program.engine,
                                          fx->program.prefs, fx->program.folder,
                                          QStringLiteral("Cam comparison on the dyno, second day"));
      // The main window's comments are looked for as one text, their line breaks compared as
      // blanks.
      sources << main->Text1()->toPlainText();
      findings << vm::testing::CheckWholeTexts(
          QStringLiteral("%1 results report with specs").arg(run), drawn.pages, sources);
    }
    {
      PageRecorder drawn;
      Aim(run + QStringLiteral("-definitions"), QPageLayout::Portrait);
      ClickOption(1);
      Check(QStringLiteral("%1 definitions").arg(run), drawn);
    }
    {
      PageRecorder drawn;
      Aim(run + QStringLiteral("-report-landscape"), QPageLayout::Landscape);
      // The other three boxes are still on from the first report.
      SetOption(3, false);
      fx->prompter.answers.push_back(vm::Answer::No);
      ClickOption(2);
      Check(QStringLiteral("%1 landscape results report with specs").arg(run), drawn);
    }
    {
      PageRecorder drawn;
      Aim(run + QStringLiteral("-worksheet"), QPageLayout::Portrait);
      // A comment longer than the frame is wide.
      const char* comment =
          "Fresh build for the track: new rings and bearings, a fresh valve job, the cam degreed "
          "in at 106, 34 degrees total timing, two jet sizes rich for the first heat cycles";
      fx->prompter.inputs.push_back(std::string(comment));
      // This print takes two inputs, the comment and then "T".
      fx->prompter.inputs.push_back(std::string("T"));
      ClickOption(0);
      Check(QStringLiteral("%1 blank worksheet").arg(run), drawn);
      // The drawn texts are joined with single blanks, so the comment may be broken over several
      // lines but may not lose a word.
      findings << vm::testing::CheckWholeTexts(
          QStringLiteral("%1 blank worksheet").arg(run), drawn.pages,
          {QStringLiteral("Work Sheet Comment: ") + QString::fromLatin1(comment)});
    }
    OptionsWindow()->close();
  }

  // Needs the results window open. A failed QVERIFY here leaves only this method; the slot that
  // called it goes on with the next printouts.
  void PrintHistory(const QString& run) {
    vm::LoadedResultsWindow()->findChild<QAction*>(QStringLiteral("mnuHistory"))->trigger();
    vm::HistoryWindow* history = vm::LoadedHistoryWindow();
    QVERIFY(history);
    for (auto o : {QPageLayout::Landscape, QPageLayout::Portrait}) {
      PageRecorder drawn;
      const bool landscape = o == QPageLayout::Landscape;
      Aim(run + (landscape ? QStringLiteral("-history") : QStringLiteral("-history-portrait")), o);
      // Only the portrait run is given an answer, so the queue has to match what the program asks
      // for each orientation.
      if (!landscape) fx->prompter.answers.push_back(vm::Answer::No);
      fx->prompter.inputs.push_back(std::string("Cam comparison"));
      history->Action("mnuPrintPrint")->trigger();
      Check(QStringLiteral("%1 %2history").arg(run, landscape ? "" : "portrait "), drawn);
    }
    history->close();
    // Lets the event loop deal with what closing the window left pending before the next one
    // opens.
    QTest::qWait(1);
  }

  void PrintGraphs(const QString& run) {
    QPushButton* graph = vm::LoadedResultsWindow()->findChild<QPushButton*>(QStringLiteral("cmdGraph"));
    graph->click();
    vm::GraphWindow* window = vm::LoadedGraphWindow();
    QVERIFY(window);
    for (const char* action : {"mnuFilePrintColor", "mnuFilePrint"}) {
      for (auto o : {QPageLayout::Landscape, QPageLayout::Portrait}) {
        PageRecorder drawn;
        const QString kind = QString::fromLatin1(action).endsWith(QStringLiteral("Color"))
                                 ? QStringLiteral("colour")
                                 : QStringLiteral("black and white");
        const QString way = o == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                        : QStringLiteral("portrait");
        // The first six letters, trimmed, name the file: "colour" stays as it is and "black and
        // white" becomes "black", as in "v8-letter-graph-black-landscape.pdf".
        Aim(QStringLiteral("%1-graph-%2-%3").arg(run, kind.left(6).trimmed(), way), o);
        window->Action(action)->trigger();
        Check(QStringLiteral("%1 %2 graph, %3").arg(run, kind, way), drawn);
      }
    }
    window->close();
    QTest::qWait(1);
  }

  // A window picture: the texts the window shows as its picture is taken
  // fit their places and the window.
  void CheckPicture(const QString& printout, const std::function<void()>& print,
                    QWidget* form = nullptr) {
    QStringList clipped;
    bool taken = false;
    // Taken before the print, as taking the picture may rearrange the form. Without a form the map
    // stays empty and no control is compared.
    const std::map<QWidget*, QPoint> onScreen =
        form ? ShownPlaces(*form) : std::map<QWidget*, QPoint>{};
    // The watcher writes to this method's locals, so it has to be removed again before they go out
    // of scope.
    vm::WatchFormCaptures([&](QWidget& captured) {
      taken = true;
      clipped << vm::testing::ClippedTexts(&captured);
      // What the picture shows stands across where the screen shows it
      // (the print footer below may make the rows a little closer).
      for (const auto& [widget, at] : ShownPlaces(captured)) {
        // Only the distance from the left counts: a control that goes from (40, 100) to (40, 96)
        // passes, one that goes to (42, 100) is named. Controls that were not showing before the
        // print are passed over.
        const auto before = onScreen.find(widget);
        if (before != onScreen.end() && before->second.x() != at.x())
          clipped << QStringLiteral("\"%1\" moves from (%2, %3) to (%4, %5)")
                         .arg(WidgetName(widget))
                         .arg(before->second.x())
                         .arg(before->second.y())
                         .arg(at.x())
                         .arg(at.y());
      }
    });
    print();
    vm::WatchFormCaptures({});
    if (!taken) findings << printout + QStringLiteral(": no window picture taken");
    for (const QString& c : clipped) findings << printout + QStringLiteral(": ") + c;
    // This recorder is made after the print and so holds no pages: the words are checked against
    // the whole page and each other, not against a frame or rules.
    Check(printout, PageRecorder());
    findings << vm::testing::CheckPicturePlacement(printout, pdf);
  }

  // The windows are opened and closed in turn. Each comment is queued just before the print that
  // asks for it.
  void PrintPictures(const QString& run) {
    vm::LayoutWindow* layout = vm::ShowLayoutWindow(fx->program.engine);
    QVERIFY(layout);
    Aim(run + QStringLiteral("-layout"), QPageLayout::Portrait);
    fx->prompter.inputs.push_back(std::string("after the cam swap"));
    CheckPicture(QStringLiteral("%1 layout").arg(run), [layout] { layout->Command1(1)->click(); });
    // Once more: the job before ended with its texts' transformation.
    Aim(run + QStringLiteral("-layout-again"), QPageLayout::Portrait);
    fx->prompter.inputs.push_back(std::string("printed again"));
    CheckPicture(QStringLiteral("%1 layout again").arg(run),
                 [layout] { layout->Command1(1)->click(); });
    layout->close();

    vm::CloseResultsWindow();
    QTest::qWait(1);
    // Has to come before SpecEditorOpeners() is used, here and for the head editor further down.
    vm::InstallSpecEditors(fx->program);
    // The editor as the main window's first component button opens it.
    vm::SpecEditorOpeners().at(vm::kComponentButtonForms[0])();
    // LoadedForm() knows the form only by its name; the cast gives null for another kind of
    // window, and the QVERIFY stops there.
    auto* editor =
        qobject_cast<vm::ShortBlockEditor*>(vm::LoadedForm(QStringLiteral("frmShortBlock")));
    QVERIFY(editor);
    Aim(run + QStringLiteral("-short-block"), QPageLayout::Portrait);
    fx->prompter.inputs.push_back(std::string("cam swap next"));
    CheckPicture(
        QStringLiteral("%1 short block window picture").arg(run),
        [editor] { editor->Command1(4)->click(); }, editor);

    vm::CalcMenuRequest request;
    request.CalcMenuNumber = 50;
    vm::OpenCalcWindow(vm::ProgramEditorContext(fx->program), request);
    vm::CalcDataWindow* calc = vm::LoadedCalcWindow();
    QVERIFY(calc);
    Aim(run + QStringLiteral("-calculator"), QPageLayout::Portrait);
    fx->prompter.inputs.push_back(std::string("dew point at the track"));
    // No form is passed, so this picture is checked for cut texts and its place on the page, but
    // not for controls that moved.
    CheckPicture(QStringLiteral("%1 calculation window picture").arg(run),
                 [calc] { calc->PrintButton()->click(); });
    calc->close();
    editor->close();
    QTest::qWait(1);

    vm::SpecEditorOpeners().at(vm::kComponentButtonForms[1])();
    auto* head = qobject_cast<vm::HeadEditor*>(vm::LoadedForm(QStringLiteral("frmHead")));
    QVERIFY(head);
    Aim(run + QStringLiteral("-head"), QPageLayout::Portrait);
    fx->prompter.inputs.push_back(std::string("ported heads"));
    CheckPicture(
        QStringLiteral("%1 head window picture").arg(run), [head] { head->Command1(7)->click(); },
        head);
    head->close();
    QTest::qWait(1);
  }

 private slots:
  void initTestCase() {
    // Done once for the whole run rather than per case, so the pages of all cases are there to
    // look at afterwards.
    QDir(PagesFolder()).removeRecursively();
    folder = QDir(PagesFolder()).filePath(QStringLiteral("pdf"));
    QDir().mkpath(folder);
  }
  void init() {
    findings.clear();
    // Stands in for the print dialog, and true means that it was accepted. The members are read at
    // each call, so one choice serves all the prints of a case.
    vm::SetPrinterChoice([this](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      printer.setPageSize(QPageSize(paper));
      printer.setPageOrientation(orientation);
      return true;
    });
  }
  // Also runs after a case that failed halfway, so it closes whatever may still be open;
  // eachPrintJobSetsItsOwnOrientation leaves its graph window to it.
  void cleanup() {
    vm::SetPrinterChoice({});
    if (vm::LoadedGraphWindow()) vm::LoadedGraphWindow()->close();
    vm::CloseResultsWindow();
    QTest::qWait(1);
    main.reset();
    fx.reset();
  }

  void everyPrintoutFitsItsPage_data() {
    // An empty name stands for the engine the fixture brings. The row's tag begins the names of
    // its files, as in "turbo-a4-report.pdf".
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("paper");
    QTest::newRow("v8-letter") << QString() << int(QPageSize::Letter);
    QTest::newRow("turbo-a4") << QStringLiteral("2.0L 16V Turbo.QRV") << int(QPageSize::A4);
  }
  void everyPrintoutFitsItsPage() {
    QFETCH(QString, engine);
    QFETCH(int, paper);
    // The fetched `paper` hides the member of that name, hence `this->`.
    this->paper = static_cast<QPageSize::PageSizeId>(paper);
    // Kept in a variable because Start() gets a pointer into it.
    const QByteArray file = engine.toLatin1();
    QVERIFY(Start(engine.isEmpty() ? nullptr : file.constData()));
    const QString run = QString::fromLatin1(QTest::currentDataTag());
    PrintReports(run);
    PrintHistory(run);
    PrintGraphs(run);
    PrintPictures(run);
    // Each finding on a line of its own for a person to read, then the count.
    for (const QString& finding : findings) qWarning("%s", qPrintable(finding));
    // value(0) gives an empty text when there are no findings, where first() must not be called.
    QVERIFY2(findings.isEmpty(), qPrintable(QStringLiteral("%1 findings, the first: %2")
                                                .arg(findings.size())
                                                .arg(findings.value(0))));
  }

  // A window picture wider than tall prints landscape; the graph printed
  // next, with no orientation kept for it, prints on the printer's own.
  void eachPrintJobSetsItsOwnOrientation() {
    QVERIFY(Start(nullptr));
    // Takes the place of the choice from init() and leaves the orientation alone, so the page
    // shows what the print job itself has set. The orientation passed to Aim() below therefore has
    // no effect here; only the file name counts.
    vm::SetPrinterChoice([this](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      printer.setPageSize(QPageSize(QPageSize::Letter));
      return true;
    });
    vm::ProgramPrinter().setPageOrientation(QPageLayout::Portrait);
    fx->program.config.PrinterOrientation = 0;
    vm::LayoutWindow* layout = vm::ShowLayoutWindow(fx->program.engine);
    QVERIFY(layout);
    // The case rests on this: a layout window taller than wide would give no reason to print
    // landscape.
    QVERIFY(layout->width() > layout->height());
    Aim(QStringLiteral("orientation-layout"), QPageLayout::Portrait);
    fx->prompter.inputs.push_back(std::string("wide"));
    layout->Command1(1)->click();
    // Letter is 8.5 by 11 inches, at 72 points to the inch 612 by 792; landscape swaps the two.
    QVERIFY(vm::testing::PdfInfo(pdf).contains(QStringLiteral("Page size: 792 x 612 pts")));
    layout->close();

    vm::LoadedResultsWindow()->findChild<QPushButton*>(QStringLiteral("cmdGraph"))->click();
    QVERIFY(vm::LoadedGraphWindow());
    Aim(QStringLiteral("orientation-graph"), QPageLayout::Portrait);
    vm::LoadedGraphWindow()->Action("mnuFilePrintColor")->trigger();
    const QString info = vm::testing::PdfInfo(pdf);
    // Upright again, although the job before it on the same printer was landscape.
    QVERIFY2(info.contains(QStringLiteral("Page size: 612 x 792 pts")), qPrintable(info));
  }

  // The check itself: a value printed past its column is found, named by
  // its printout, page and word.
  void aValueWidenedPastItsColumnIsFound() {
    QVERIFY(Start(nullptr));
    // A printer of the case's own, so the program's printer and its choice play no part and the
    // settings are made here directly.
    QPrinter printer(QPrinter::HighResolution);
    Aim(QStringLiteral("planted"), QPageLayout::Portrait);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    // Made before the canvas, since it records only what is drawn while it lives.
    PageRecorder drawn;
    {
      // The value has to stand in the specs of the fixture's engine exactly as "3.480"; otherwise
      // nothing is widened and the case fails for want of a finding.
      WideningCanvas canvas(printer, "3.480");
      vm::SelectPrinterPropFont(canvas, 0);
      canvas.SetFontSize(10);
      vm::ReportFrameSettings settings;
      settings.EngineFileName = "350 SB V8 Street";
      vm::ReportFrame frame(canvas, settings);
      vm::SpecsPrintout specs;
      specs.engine = &fx->program.engine;
      specs.folder = fx->program.folder;
      QVERIFY(vm::PrintEngineSpecs(frame, specs, fx->prompter));
      frame.DrawPageBox();
      // Ends the document, so that the file is complete before it is read below.
      canvas.EndDoc();
    }
    const QStringList found = CheckPrintedPages(QStringLiteral("specs printout"), pdf, drawn.pages);
    QVERIFY2(!found.isEmpty(), "the widened value was not found");
    // Any finding on the widened word will do, whether it overlaps a neighbour, runs into a rule
    // or leaves the frame; only the printout, page and word at its start are compared.
    QVERIFY2(std::any_of(found.begin(), found.end(),
                         [](const QString& f) {
                           return f.startsWith(
                               QStringLiteral("specs printout, page 1, \"3.4800000000000000\""));
                         }),
             qPrintable(found.join(QLatin1Char('\n'))));
  }
};

QTEST_MAIN(PrintoutsFitPageTest)
#include "printouts_fit_page_test.moc"
