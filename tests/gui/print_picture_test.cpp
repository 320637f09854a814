// Window pictures on paper: the orientation a fitted picture takes, and two
// half-page copies on one portrait page.
#include "printouts/print_picture.h"

#include <QTemporaryDir>
#include <QtTest>

#include "pdf_info.h"

namespace {

using vm::testing::PdfInfo;

QImage Picture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  return image;
}

}  // namespace

class PrintPictureTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  QString PdfPath(const char* name) { return dir.filePath(QString::fromLatin1(name)); }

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
    for (const Case& c :
         {Case{300, 300, "Page size: 612 x 792 pts"}, Case{301, 300, "Page size: 792 x 612 pts"},
          Case{300, 400, "Page size: 612 x 792 pts"}}) {
      QPrinter printer(QPrinter::HighResolution);
      const QString path = PdfPath("fit.pdf");
      SetUp(printer, path);
      QVERIFY(vm::PrintPictureFitPage(printer, Picture(c.width, c.height)));
      const QString info = PdfInfo(path);
      QVERIFY2(info.contains(QString::fromLatin1(c.size)), qPrintable(info));
      QVERIFY(info.contains(QStringLiteral("Pages: 1 ")));
    }
  }

  void twoHalfPageCopiesShareOnePortraitPage() {
    QPrinter printer(QPrinter::HighResolution);
    const QString path = PdfPath("half.pdf");
    SetUp(printer, path);
    QPainter painter;
    QVERIFY(vm::PrintPictureHalfPage(painter, printer, Picture(400, 300), 0));
    QVERIFY(vm::PrintPictureHalfPage(painter, printer, Picture(400, 300), 1));
    QVERIFY(painter.end());
    const QString info = PdfInfo(path);
    QVERIFY2(info.contains(QStringLiteral("Page size: 612 x 792 pts")), qPrintable(info));
    QVERIFY(info.contains(QStringLiteral("Pages: 1 ")));
  }
};

QTEST_MAIN(PrintPictureTest)
#include "print_picture_test.moc"
