/*
 * Checks the report window from three sides: the text it shows, the pages it prints to PDF and the
 * caution notice it raises. Asking for a report with the same engine, shell state and preferences
 * reuses the open window, while a different engine or a different program's state gets a second
 * one. The tests share one set of these objects, so each closes its windows before it ends, or the
 * next would be handed a window already in use. Some reports are built from sample results, others
 * are written by hand where only the text or page starts matter.
 */
#include "results/analysis_report_window.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "analysis_results_fixture.h"
#include "pdf_text.h"
#include "app/notice_window.h"
#include "caution_activation.h"
#include "engine/shell_state.h"
#include "platform/program_folder.h"
#include "results/analysis_facts.h"
#include "results/analysis_notice.h"
#include "results/analysis_report.h"
#include "settings/preferences.h"
#include "state_waits.h"
#include "support/test_paths.h"

using namespace vm;

namespace {

// Fills the caller's engine as well as the results, so the engine passed in should be the one the
// window will report on. A build that fails gives an empty report, which a caller notices only by
// checking the text.
AnalysisReport StreetV8Report(EngineData& engine, const Preferences& prefs) {
  RunResults results;
  testing::FillStreetV8Results(results, engine);
  AnalysisEntries entries;
  entries.RpmEntry = "6000";
  entries.ApplicationIndex = 1;
  entries.ApplicationText = "Street/Strip";
  auto facts = GatherAnalysisFacts(results, engine, prefs, 0);
  return BuildAnalysisReport(entries, facts, VELMORA_DATA_DIR).value_or(AnalysisReport{});
}

// Pages in a PDF file: its page objects.
int PdfPages(const QString& path) {
  // Both failures give -1, which no expected page count can equal.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  QByteArray bytes = file.readAll();
  if (!bytes.startsWith("%PDF")) return -1;
  // The character after "Page" must not be an s, so the page tree's "/Type /Pages" object is left
  // out of the count. Latin-1 maps each byte to one character, so binary streams in the file do no
  // harm.
  return static_cast<int>(
      QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

}  // namespace

class AnalysisReportWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void showsTheAssembledText() {
    AnalysisReport report = StreetV8Report(engine_, prefs_);
    // Guards against the empty report that a failed build returns.
    QVERIFY(report.ReportText.size() > 200);
    QPointer<AnalysisReportWindow> window =
        ShowAnalysisReport(report, engine_, shell_, prefs_, VELMORA_DATA_DIR, nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(window, vm::testing::kStateWaitMs));
    QCOMPARE(window->windowTitle(), QStringLiteral("Analysis Report"));
    QString shown = window->Text1()->toPlainText();
    QVERIFY(shown.startsWith(QStringLiteral(
        "\nAnalysis Report for Street/Strip Engine with Desired HP Peak at 6000 RPM\n")));
    QVERIFY(
        shown.contains(QStringLiteral("Exhaust back pressure reaches 4.9 psi at its highest.")));
    QVERIFY(shown.endsWith(QStringLiteral("\nEnd of Analysis Report")));
    // The report ends its lines with a carriage return and line feed, the text box with a line
    // feed alone. Counting line feeds on both sides shows that no line was lost or added.
    QCOMPARE(
        shown.count(QLatin1Char('\n')),
        static_cast<int>(std::count(report.ReportText.begin(), report.ReportText.end(), '\n')));
    // A second report replaces the first in the same window.
    AnalysisReport other;
    other.ReportText = "\r\nAnother";
    QCOMPARE(ShowAnalysisReport(other, engine_, shell_, prefs_, VELMORA_DATA_DIR, nullptr),
             window.data());
    QCOMPARE(window->Text1()->toPlainText(), QStringLiteral("\nAnother"));
    // The second button closes the window, which then deletes itself.
    QTest::mouseClick(window->Command1(1), Qt::LeftButton);
    QTRY_VERIFY(window.isNull());
  }

  void aReportOfAnotherEngineOpensAWindowOfItsOwn() {
    AnalysisReport report = StreetV8Report(engine_, prefs_);
    QPointer<AnalysisReportWindow> window =
        ShowAnalysisReport(report, engine_, shell_, prefs_, VELMORA_DATA_DIR, nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(window, vm::testing::kStateWaitMs));
    // Another program's engine and run.
    EngineData other;
    other.ComponentFileNames[0] = "454 BB V8 Roots Blown.QRV";
    AnalysisReport otherReport;
    otherReport.ReportText = "\r\nAnother";
    QPointer<AnalysisReportWindow> second =
        ShowAnalysisReport(otherReport, other, shell_, prefs_, VELMORA_DATA_DIR, nullptr);
    QVERIFY(second && second.data() != window.data());
    QCOMPARE(&second->ReportedEngine(), &other);
    // The first keeps its own engine and report.
    QCOMPARE(&window->ReportedEngine(), &engine_);
    QCOMPARE(window->Report().ReportText, report.ReportText);
    // The window refers to the local engine, so it is deleted here, before that engine goes out of
    // scope.
    delete second.data();
    window->close();
    QTRY_VERIFY(window.isNull());
  }

  void aReportToAnotherProgramOpensAWindowOfItsOwn() {
    AnalysisReport report = StreetV8Report(engine_, prefs_);
    QPointer<AnalysisReportWindow> window =
        ShowAnalysisReport(report, engine_, shell_, prefs_, VELMORA_DATA_DIR, nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(window, vm::testing::kStateWaitMs));
    // The same engine, reported to another program's shell state and
    // preferences.
    ShellState otherShell;
    Preferences otherPrefs;
    AnalysisReport otherReport;
    otherReport.ReportText = "\r\nAnother";
    QPointer<AnalysisReportWindow> second =
        ShowAnalysisReport(otherReport, engine_, otherShell, otherPrefs, VELMORA_DATA_DIR, nullptr);
    QVERIFY(second && second.data() != window.data());
    // Both objects are the second program's own, and the checks below show that opening this
    // window did not redirect the first.
    QVERIFY(second->ReportsTo(otherShell, otherPrefs));
    // The first keeps reporting to its own program.
    QVERIFY(window->ReportsTo(shell_, prefs_));
    QVERIFY(!window->ReportsTo(otherShell, otherPrefs));
    QCOMPARE(window->Report().ReportText, report.ReportText);
    // The other shell state and preferences are locals of this test, so the window using them must
    // go before they do.
    delete second.data();
    window->close();
    QTRY_VERIFY(window.isNull());
  }

  void everyLineIsReadableWithoutScrollingSideways() {
    AnalysisReport report = StreetV8Report(engine_, prefs_);
    QPointer<AnalysisReportWindow> window =
        ShowAnalysisReport(report, engine_, shell_, prefs_, VELMORA_DATA_DIR, nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(window, vm::testing::kStateWaitMs));
    const QPlainTextEdit* box = window->Text1();
    // W is among the widest letters, so eighty of them measure a full line at its widest.
    const int widest = box->fontMetrics().horizontalAdvance(QString(80, QLatin1Char('W')));
    // Without this the scroll bar check below would prove nothing, since a box wide enough for the
    // line never needs to scroll.
    QVERIFY2(widest > box->viewport()->width(), "an 80-column line must not fit unwrapped");
    // Lines of the full 80 columns wrap at the box's edge; the text is kept.
    QCOMPARE(box->horizontalScrollBar()->maximum(), 0);
    // Wrapping at the edge is only a matter of layout and puts no line breaks into the plain text,
    // so the counts still agree.
    QCOMPARE(
        box->toPlainText().count(QLatin1Char('\n')),
        static_cast<int>(std::count(report.ReportText.begin(), report.ReportText.end(), '\n')));
    window->close();
    QTRY_VERIFY(window.isNull());
  }

  void printsEachPageUnderItsHeaderToPdf() {
    QTemporaryDir dir;
    AnalysisReport report;
    std::string text;
    for (int page = 0; page < 3; ++page) {
      // Only later pages are recorded, as the first starts at offset 0: three pages give two
      // entries. The offset is taken before the page's own text is added.
      if (page) report.ReportPageStarts.push_back(text.size());
      for (int line = 0; line < 54; ++line)
        text += "\r\nPage " + std::to_string(page + 1) + " line " + std::to_string(line + 1);
      // With the 54 numbered lines this makes 55 on a page, and 56 if the long one splits. Were
      // there no room for the extra line, it would spill over and the PDF would have more than
      // three pages.
      text += "\r\nStep three splits into a second line that the page must still hold";
    }
    report.ReportText = text;
    AnalysisReportWindow window(engine_, shell_, prefs_, VELMORA_DATA_DIR);
    window.SetReport(report);
    // A reference to the window's own printer, so the PDF format set here still holds when the
    // Print button is pressed below; only the file name changes.
    QPrinter& printer = window.Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("report.pdf")));
    QVERIFY(window.Print(printer));
    QCOMPARE(PdfPages(dir.filePath(QStringLiteral("report.pdf"))), 3);

    // The Print button uses the same printer.
    window.SetReport(StreetV8Report(engine_, prefs_));
    printer.setOutputFileName(dir.filePath(QStringLiteral("button.pdf")));
    QTest::mouseClick(window.Command1(0), Qt::LeftButton);
    // With a single page the comparison below could pass even if page breaks were ignored.
    QVERIFY(window.Report().ReportPageCount() >= 2);
    QCOMPARE(PdfPages(dir.filePath(QStringLiteral("button.pdf"))),
             window.Report().ReportPageCount());
  }

  // The report of a test put back, another engine in front: the printed
  // pages are headed with the engine whose run the report analyses, from
  // the specs kept with the results, and a test whose specs could not be
  // read names no engine.
  void aTestPutBackPrintsTheEngineOfItsOwnRun() {
    QTemporaryDir dir;
    EngineData inFront;
    inFront.ComponentFileNames[0] = "454 BB V8 Roots Blown.QRV";
    RunResults results;
    EngineData run;
    testing::FillStreetV8Results(results, run);
    // Named after the fill, which also writes to this engine.
    run.ComponentFileNames[0] = "350 SB V8 Street.QRV";
    AnalysisEntries entries;
    entries.RpmEntry = "6000";
    entries.ApplicationText = "Street/Strip";
    struct Case {
      const char* what;
      bool specsKept;
      QString printed;
      QString absent;
    };
    // With specs kept, "454" would betray the engine in front. Without them "V8" must be absent,
    // and as both names contain it, this rules out either engine.
    const Case cases[] = {
        {"specs kept", true, QStringLiteral("Eng: 350 SB V8 Street.Q"), QStringLiteral("454")},
        {"specs not read", false, QStringLiteral("Eng:"), QStringLiteral("V8")}};
    for (const Case& c : cases) {
      // The results get their own copy of the engine, or a null pointer to stand for specs that
      // could not be read.
      results.Specs = c.specsKept ? std::make_shared<const EngineData>(run) : nullptr;
      // No engine is passed in here, so the results' specs are the only source for the name,
      // unlike in StreetV8Report.
      std::optional<AnalysisReport> report =
          BuildAnalysisReport(entries, GatherAnalysisFacts(results, prefs_, 0), VELMORA_DATA_DIR);
      QVERIFY2(report, c.what);
      AnalysisReportWindow window(inFront, shell_, prefs_, VELMORA_DATA_DIR);
      window.SetReport(*report);
      QPrinter& printer = window.Printer();
      printer.setOutputFormat(QPrinter::PdfFormat);
      // Each case prints to a file of its own, so the second cannot pass on the first one's pages.
      const QString pdf = dir.filePath(QString::fromLatin1(c.what) + QStringLiteral(".pdf"));
      printer.setOutputFileName(pdf);
      QVERIFY2(window.Print(printer), c.what);
      const QString text = testing::PdfText(pdf);
      QVERIFY2(text.contains(c.printed), qPrintable(text));
      QVERIFY2(!text.contains(c.absent), qPrintable(text));
    }
  }

  void bringsTheNoticeBackUntilItIsAcknowledged() {
    // Set by hand here; in use it is set when the options window makes a report.
    shell_.AnalysisNoticePending = 1;
    AnalysisReportWindow window(engine_, shell_, prefs_, VELMORA_DATA_DIR);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window, vm::testing::kStateWaitMs));
    QTRY_VERIFY(AnalysisNoticeWindow() && AnalysisNoticeWindow()->isVisible());
    QCOMPARE(AnalysisNoticeWindow()->windowTitle(),
             QStringLiteral("Please Read:  About the Analysis Report"));
    // It takes the activation from the report, so the space bar it asks for
    // presses its OK and not the report's Print.
    QVERIFY(vm::testing::CautionTakesTheActivation(window));
    QCOMPARE(QApplication::focusWidget(), AnalysisNoticeWindow()->Command1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // Checked without waiting: the flag must be cleared by the key press itself, while the notice
    // window may take a moment longer to go.
    QCOMPARE(shell_.AnalysisNoticePending, 0);
    QTRY_VERIFY(!AnalysisNoticeWindow());
    // Activation is moved away and back because the report raises a pending notice on becoming
    // active, so a second activation is what would bring it back.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other, vm::testing::kStateWaitMs));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window, vm::testing::kStateWaitMs));
    // The notice may appear slightly after the activation, so checking at once could miss it.
    QTest::qWait(20);
    QVERIFY(!AnalysisNoticeWindow());
  }

 private:
  // The engine the reports were made of.
  EngineData engine_;
  // The shell state and preferences the windows work with.
  ShellState shell_;
  Preferences prefs_;
};

QTEST_MAIN(AnalysisReportWindowTest)
#include "analysis_report_window_test.moc"
