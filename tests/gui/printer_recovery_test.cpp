// The program's printer as a session uses it: the analysis report's
// "Print", which prints without a dialog, asks where to print while no
// printer is chosen; a print that could not start leaves the printer
// usable; and the report never writes over the PDF file a graph print
// chose. The cases share the program's one printer and run in order.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "graph_after_calc_hp.h"
#include "pdf_info.h"
#include "pdf_text.h"
#include "printouts/program_printer.h"
#include "results/analysis_report_window.h"

using vm::testing::PdfPageCount;
using vm::testing::PdfText;

namespace {

QStringList& PrinterWarnings() {
  static QStringList warnings;
  return warnings;
}

void KeepPrinterWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtWarningMsg && text.contains(QStringLiteral("printer is active")))
    PrinterWarnings() << text;
}

}  // namespace

class PrinterRecoveryTest : public QObject {
  Q_OBJECT

  vm::testing::GraphTestSetting setting;
  QString chosen;  // the file the print dialog chooses next
  int asked = 0;

  QString File(const char* name) const {
    return QString::fromStdString((setting.fx->Path() / name).string());
  }

  // "Analyze", then "Make Report" for a peak at 5000 RPM on the results of
  // the graph's run.
  QWidget* Report() {
    vm::ResultsWindow* results = vm::LoadedResultsWindow();
    if (!results) return nullptr;
    results->Action("mnuAnalyze")->trigger();
    QWidget* options = results->findChild<QWidget*>(QStringLiteral("anlzoptns"));
    if (!options) return nullptr;
    options->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("5000"));
    options->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == QLatin1String("AnlsRprt") && w->isVisible()) return w;
    }
    return nullptr;
  }
  static void Print(QWidget* report) {
    report->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
  }

 private slots:
  void initTestCase() { qInstallMessageHandler(KeepPrinterWarnings); }
  void init() {
    setting.Start();
    asked = 0;
    PrinterWarnings().clear();
    vm::SetPrinterChoice([this](QPrinter& printer) {
      ++asked;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(chosen);
      return true;
    });
  }
  void cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == QLatin1String("AnlsRprt")) w->close();
    }
    vm::SetPrinterChoice({});
    setting.Finish();
  }

  // First, while this run has chosen no printer yet.
  void reportAsksWhereToPrintAndSurvivesAFailedStart() {
    QVERIFY(setting.OpenGraph());
    QWidget* report = Report();
    QVERIFY(report);
    // The dialog accepted with no file named: the print can not start.
    chosen.clear();
    setting.fx->prompter.shown.clear();
    Print(report);
    QCOMPARE(asked, 1);
    QCOMPARE(int(setting.fx->prompter.shown.size()), 1);
    QVERIFY(setting.fx->prompter.shown[0].text.find("could not be printed") != std::string::npos);

    // The next print, to a file that can be written, prints.
    chosen = File("report.pdf");
    Print(report);
    QCOMPARE(asked, 2);
    QVERIFY(PdfPageCount(chosen) >= 1);
    QVERIFY(PdfText(chosen).contains(QStringLiteral("Analysis Report")));
    QVERIFY2(PrinterWarnings().isEmpty(), qPrintable(PrinterWarnings().join('\n')));
  }

  void reportLeavesTheGraphsPdfAsItWas() {
    vm::GraphWindow* graph = setting.OpenGraph();
    QVERIFY(graph);
    chosen = File("graph.pdf");
    graph->Action("mnuFilePrint")->trigger();
    QCOMPARE(asked, 1);
    QCOMPARE(PdfPageCount(chosen), 1);
    const QString graphText = PdfText(chosen);

    QWidget* report = Report();
    QVERIFY(report);
    chosen = File("report.pdf");
    Print(report);
    // Asked where to print instead of writing over the graph's file.
    QCOMPARE(asked, 2);
    QCOMPARE(PdfText(File("graph.pdf")), graphText);
    QVERIFY(!graphText.contains(QStringLiteral("Analysis Report")));
    QVERIFY(PdfText(chosen).contains(QStringLiteral("Analysis Report")));

    // Printed again, it asks again rather than write over its own file.
    QFile::remove(chosen);
    Print(report);
    QCOMPARE(asked, 3);
    QVERIFY(PdfText(chosen).contains(QStringLiteral("Analysis Report")));
  }
};

QTEST_MAIN(PrinterRecoveryTest)
#include "printer_recovery_test.moc"
