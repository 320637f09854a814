// The page canvas on a PDF printer: this system's printer fonts, lines
// and pages in the file, and an abandoned document leaving no file.
#include "printouts/painter_canvas.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "printouts/printer_fonts.h"

namespace {

// Runs a command line tool on the file and returns what it prints. If the tool can't be started
// the result is empty, so the caller's text check fails.
QString PdfText(const QString& path, const char* tool) {
  QProcess process;
  // pdftotext writes to a file unless "-" sends the text to standard output.
  if (QByteArray(tool) == "pdftotext")
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
  else
    process.start(QString::fromLatin1(tool), {path});
  process.waitForFinished(10000);
  // simplified() turns each run of blanks, line ends and form feeds into one space, so text from
  // two pages can be matched as one string.
  return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

}  // namespace

class PainterCanvasTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  // The canvas is made only after this, so it finds the output file and page already set.
  void SetUp(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // Letter is 8.5 inches wide, or 12240 twips, the upper bound for the page width below.
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Portrait);
  }

 private slots:
  void thePrinterFontsAreTheLiberationTwins() {
    QPrinter printer(QPrinter::HighResolution);
    SetUp(printer, dir.filePath(QStringLiteral("fonts.pdf")));
    vm::PainterCanvas canvas(printer);
    vm::SelectPrinterPropFont(canvas, 0);
    QCOMPARE(canvas.FontName(), std::string("Liberation Sans"));
    std::string fixed;
    vm::SelectPrinterFixedFont(canvas, 0, fixed);
    QCOMPARE(fixed, std::string("Liberation Mono"));
    // Letter portrait, in twips; a fixed font's cells are all one width.
    QCOMPARE(canvas.PageWidth() > 11000 && canvas.PageWidth() <= 12240, true);
    canvas.SetFontSize(10);
    QVERIFY(qAbs(canvas.TextWidth("iiii") - canvas.TextWidth("MMMM")) < 1);
    const double ten = canvas.TextHeight("X");
    // Ten points are 200 twips, and a line is somewhat taller than its type size.
    QVERIFY(ten > 200 && ten < 300);
    // Heights and widths grow with the size (the header prints at 12).
    const double tenWide = canvas.TextWidth("Velmora Pro");
    canvas.SetFontSize(12);
    // 12 / 10 is 1.2.
    QVERIFY(qAbs(canvas.TextHeight("X") / ten - 1.2) < 0.05);
    QVERIFY(qAbs(canvas.TextWidth("Velmora Pro") / tenWide - 1.2) < 0.05);
  }

  void drawnPagesReachTheFileAndAnAbandonedOneLeavesNone() {
    const QString path = dir.filePath(QStringLiteral("pages.pdf"));
    {
      // The inner block destroys the canvas and then the printer before the file is read.
      QPrinter printer(QPrinter::HighResolution);
      SetUp(printer, path);
      vm::PainterCanvas canvas(printer);
      canvas.PrintLine("Page One");
      canvas.Line(100, 100, 5000, 100);
      canvas.NewPage();
      canvas.PrintLine("Page Two");
      // This page stays blank and must not be counted: two pages are expected, not three.
      canvas.NewPage();
      canvas.EndDoc();
    }
    // The blank after the 2 keeps a count such as 20 from matching.
    QVERIFY(PdfText(path, "pdfinfo").contains(QStringLiteral("Pages: 2 ")));
    const QString text = PdfText(path, "pdftotext");
    QVERIFY2(text.contains(QStringLiteral("Page One Page Two")), qPrintable(text));

    const QString abandoned = dir.filePath(QStringLiteral("abandoned.pdf"));
    {
      QPrinter printer(QPrinter::HighResolution);
      SetUp(printer, abandoned);
      vm::PainterCanvas canvas(printer);
      canvas.PrintLine("never printed");
      // Text has already been drawn, so there is a started document to drop.
      canvas.AbandonDoc();
    }
    QVERIFY(!QFile::exists(abandoned));
  }
};

QTEST_MAIN(PainterCanvasTest)
#include "painter_canvas_test.moc"
