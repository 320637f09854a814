// Window pictures on paper: the orientation a fitted picture takes, two
// half-page copies on one portrait page, the window's frame and caption,
// texts kept inside their places, and a picture placed afresh whatever the
// printer's previous job left behind.
#include "printouts/print_picture.h"

#include <QTemporaryDir>
#include <QProcess>
#include <QtTest>
#include <algorithm>

#include "pdf_info.h"
#include "printed_page_check.h"

namespace {

using vm::testing::PdfInfo;

// The fill matters because a new QImage starts with undefined pixels.
QImage Picture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  return image;
}

}  // namespace

// QtTest runs the private slots one after another on a single object, so they share the temporary
// folder, which is deleted with the object. Separate file names keep one test from reading
// another's PDF.
class PrintPictureTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  QString PdfPath(const char* name) { return dir.filePath(QString::fromLatin1(name)); }

  // Starts from landscape Letter, so a 612 x 792 page in the result shows that the print call
  // turned the page itself.
  void SetUp(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Landscape);
  }

 private slots:
  void aSquarePicturePrintsPortraitAndAWideOneLandscape() {
    struct Case {
      int width, height;
      const char* size;
    };
    // The cases sit on the boundary: 300 by 300 stays portrait, and a single pixel more of width
    // turns the page to landscape.
    for (const Case& c :
         {Case{300, 300, "Page size: 612 x 792 pts"}, Case{301, 300, "Page size: 792 x 612 pts"},
          Case{300, 400, "Page size: 612 x 792 pts"}}) {
      // A new printer for each case keeps the orientation chosen for the last picture from
      // carrying over.
      QPrinter printer(QPrinter::HighResolution);
      const QString path = PdfPath("fit.pdf");
      SetUp(printer, path);
      QVERIFY(vm::PrintPictureFitPage(printer, Picture(c.width, c.height)));
      const QString info = PdfInfo(path);
      QVERIFY2(info.contains(QString::fromLatin1(c.size)), qPrintable(info));
      // The trailing space keeps a count such as 12 from matching.
      QVERIFY(info.contains(QStringLiteral("Pages: 1 ")));
    }
  }

  void twoHalfPageCopiesShareOnePortraitPage() {
    QPrinter printer(QPrinter::HighResolution);
    const QString path = PdfPath("half.pdf");
    SetUp(printer, path);
    // The painter is handed over inactive and shared by both copies. It must still be active after
    // the second, as end() fails otherwise, and the PDF is read only once end() has finished it.
    QPainter painter;
    QVERIFY(vm::PrintPictureHalfPage(painter, printer, Picture(400, 300), 0));
    QVERIFY(vm::PrintPictureHalfPage(painter, printer, Picture(400, 300), 1));
    QVERIFY(painter.end());
    const QString info = PdfInfo(path);
    QVERIFY2(info.contains(QStringLiteral("Page size: 612 x 792 pts")), qPrintable(info));
    QVERIFY(info.contains(QStringLiteral("Pages: 1 ")));
  }

  void aWindowsPictureHasItsFrameAndItsCaption() {
    QWidget window;
    window.setWindowTitle(QStringLiteral("Short Block Specs"));
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::darkCyan);
    window.setPalette(palette);
    window.resize(300, 200);
    const QImage picture = vm::CaptureFormImage(&window);
    const QPoint origin = vm::FormImageOrigin(&window);
    QVERIFY(origin.x() > 0 && origin.y() > origin.x());
    // The side frame's width also serves as the bottom frame's height: an origin of (4, 30) gives
    // 308 by 234.
    QCOMPARE(picture.size(), QSize(300 + 2 * origin.x(), 200 + origin.y() + origin.x()));
    // The contents below the title bar, the bar's shade above them, and the
    // caption written on it.
    QCOMPARE(picture.pixelColor(origin + QPoint(150, 100)), QColor(Qt::darkCyan));
    QVERIFY(picture.pixelColor(origin.x() + 2, origin.x() + 1).blue() > 90);
    // Only the title changes between the two captures, so a difference in the strip above the
    // contents comes from the caption.
    window.setWindowTitle(QString());
    const QImage untitled = vm::CaptureFormImage(&window);
    QVERIFY(untitled.copy(0, 0, 150, origin.y()) != picture.copy(0, 0, 150, origin.y()));
  }

  void aTextWiderThanItsPlaceIsWrittenSmallerInsideIt() {
    QPrinter printer(QPrinter::HighResolution);
    const QString path = PdfPath("texts.pdf");
    SetUp(printer, path);
    // The place is in picture pixels and scales with the picture: at a printable width of 720
    // points the scale is 1.8, leaving the text 180 points.
    const QRect place(10, 10, 100, 20);
    QVERIFY(vm::PrintPictureFitPage(
        printer, Picture(400, 300),
        {{place, QFont(), QStringLiteral("A heading wider than its place")}}));
    const vm::testing::PdfWords words = vm::testing::ReadPdfWords(path);
    QStringList all;
    for (const auto& w : words.words) all << w.text;
    // Every word printed, none cut off at the place's edge.
    QCOMPARE(all.join(' '), QStringLiteral("A heading wider than its place"));
    // The extremes start out of range so that the first word sets both.
    double left = 1e9, right = 0;
    for (const auto& w : words.words) {
      left = std::min(left, w.box.left());
      right = std::max(right, w.box.right());
    }
    // The picture spans the landscape page's printable width.
    const double scale = printer.pageLayout().paintRectPoints().width() / 400.0;
    // The layout is read after printing, so it has the orientation the print chose. The extra
    // point allows for rounding.
    QVERIFY2(right - left <= place.width() * scale + 1,
             qPrintable(QStringLiteral("%1 wide, room %2").arg(right - left).arg(place.width() * scale)));
  }

  void aPictureIsPlacedAfreshAfterAJobThatEndedTransformed() {
    QPrinter printer(QPrinter::HighResolution);
    const QString path = PdfPath("after.pdf");
    SetUp(printer, path);
    {
      // The inner block ends this job, its scale still set, before the same printer is used again.
      // It draws only a line, so it adds no image to the listing below.
      QPainter painter(&printer);
      painter.scale(20, 20);
      painter.drawLine(0, 0, 10, 10);
    }
    QVERIFY(vm::PrintPictureFitPage(printer, Picture(400, 300)));
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    process.waitForFinished(10000);
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
    // The listing opens with a heading and a rule, so the first image is on the third line.
    // Without pdfimages on the path there is no output and this check fails.
    QVERIFY(lines.size() > 2);
    const QStringList f = lines[2].simplified().split(' ');
    QVERIFY(f.size() > 13);
    // 400 pixels across the printable width of a landscape Letter page.
    const double inches = printer.pageLayout().paintRectPoints().width() / 72.0;
    // Column 12 is the horizontal resolution. Ten printable inches give 400 / 10 = 40 pixels per
    // inch, whereas a leftover scale of 20 would give about 2.
    QVERIFY2(qAbs(f[12].toDouble() - 400 / inches) <= 2, qPrintable(lines[2]));
  }
};

// The test class is defined in a source file, so its moc output has to be included after it.
QTEST_MAIN(PrintPictureTest)
#include "print_picture_test.moc"
