// The layout window on the shipped V8: its drawing shown to scale with round
// circles, drawn again from the specs at each activation, and printed with
// its heading and the user's comment.
#include "printouts/layout_window.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/form_registry.h"
#include "editors/editor_texts.h"
#include "engine/spec_slots.h"
#include "filelib/engine_file.h"
#include "filelib/engine_file_load.h"
#include "gui_test_support.h"
#include "platform/text_file.h"
#include "printouts/layout_drawing.h"
#include "printouts/program_printer.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;

namespace {

// Runs the tool on the PDF and returns what it wrote to standard output. A missing tool gives an
// empty string, so the caller's text check fails.
QString PdfTool(const char* tool, const QString& path) {
  QProcess process;
  QStringList args{path};
  // pdftotext writes its text to a file unless the output name is a dash, which stands for
  // standard output. pdfinfo prints there by itself.
  if (QByteArray(tool) == "pdftotext") args << QStringLiteral("-");
  process.start(QString::fromLatin1(tool), args);
  process.waitForFinished(10000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The first dark pixel from `from` stepping by (dx, dy); -1 when none.
int FirstDark(const QImage& image, QPoint from, int dx, int dy) {
  // The walk ends when the point leaves the image, so dx and dy must not both be zero. The result
  // is the coordinate along the walk: x for a step of (1, 0), y for (0, 1).
  for (QPoint p = from; image.rect().contains(p); p += QPoint(dx, dy)) {
    if (qGray(image.pixel(p)) < 160) return dx ? p.x() : p.y();
  }
  return -1;
}

}  // namespace

// Each test opens the window through OpenOnTheShippedEngine, which also records it in window_ for
// cleanup. The program folder is built once and reset before each test, and the window's questions
// are answered by the fixture's scripted prompter.
class LayoutWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  QTemporaryDir dir_;
  QPointer<vm::LayoutWindow> window_;
  int printerChoices_ = 0;

  // Null means that the file did not open, that it had no first line or that the window did not
  // appear in time. The signature line is taken off first, so the body is read from the line after
  // it.
  vm::LayoutWindow* OpenOnTheShippedEngine() {
    auto reader = vm::TextReader::Open(fx_->Path() / "CURENGPR.QRV");
    std::string signature;
    if (!reader || !reader->ReadLine(signature)) return nullptr;
    vm::LoadImageIntoEngine(vm::ReadEngineFileBody(*reader, 0, false), fx_->program.engine);
    window_ = vm::ShowLayoutWindow(fx_->program.engine);
    // A fixed clock makes the printed heading predictable. tm_year counts from 1900 and tm_mon
    // from 0, so 126, 11 and 13 mean 13 December 2026, and the print test expects "12/13/26 9:07
    // am".
    window_->SetClock([] {
      std::tm t{};
      t.tm_year = 126;
      t.tm_mon = 11;
      t.tm_mday = 13;
      t.tm_hour = 9;
      t.tm_min = 7;
      return t;
    });
    if (!QTest::qWaitForWindowExposed(window_, vm::testing::kStateWaitMs)) return nullptr;
    return window_;
  }

  // Nothing is printed here: this sets up the answer to the choice of a printer, and the test then
  // presses Print. The path is captured by value because the callback outlives this call; cleanup
  // takes the callback back.
  QString PrintToPdf(const char* name) {
    const QString pdf = dir_.filePath(QString::fromLatin1(name));
    vm::SetPrinterChoice([this, pdf](QPrinter& printer) {
      ++printerChoices_;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    });
    return pdf;
  }

  bool ShowsItsButtons(vm::LayoutWindow* w) {
    return !w->Command1(0)->isHidden() && !w->Command1(1)->isHidden() &&
           w->findChild<QLabel*>(QStringLiteral("Label2"))->isHidden();
  }

 private slots:
  void init() {
    if (!fx_) fx_ = std::make_unique<ProgramFolderFixture>();
    fx_->ResetState();
    fx_->prompter = vm::ScriptedPrompter();
    printerChoices_ = 0;
  }

  void cleanup() {
    vm::SetPrinterChoice({});
    delete window_.data();
  }

  void drawsTheShippedEngineWithRoundCircles() {
    vm::LayoutWindow* w = OpenOnTheShippedEngine();
    QVERIFY(w);
    QCOMPARE(w->objectName(), QStringLiteral("layout"));
    QCOMPARE(w->windowTitle(), QStringLiteral("General Layout of Valves/Ports/Runners"));
    QCOMPARE(vm::LoadedForm(QStringLiteral("layout")), w);
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label1_0"))->text(),
             QStringLiteral(" 2.02\" valve"));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label1_7"))->text(),
             QStringLiteral(" 1.5\" dia x 32\" long runner"));

    // The picture is wider for its units than it is tall, yet the bore
    // stays a circle: as far from its centre to its left as to its top.
    auto* picture = w->findChild<QWidget*>(QStringLiteral("Picture1_0"));
    const QImage image = picture->grab().toImage();
    const vm::DrawList& list = w->Drawing().pictures[vm::kLayoutIntake];
    const double bore = fx_->program.engine.Number(vm::slot::Bore);
    // The drawing keeps its design place's proportions (7395 by 1725
    // twips), centred in a picture the screen made lower than that.
    QRect area = image.rect();
    // The area is narrowed only when it is over 3 percent wider than the design's proportions. For
    // 1000 by 200 pixels, 1725000 exceeds 1523370, so the width becomes 200 * 7395 / 1725, cut to
    // 857, and the area is centred again.
    if (area.width() * 1725.0 > 1.03 * area.height() * 7395.0) {
      area.setWidth(static_cast<int>(area.height() * 7395.0 / 1725.0));
      area.moveCenter(image.rect().center());
    }
    const double perX = area.width() / list.scale.right;
    const double perY = area.height() / list.scale.bottom;
    // With equal scales a circle would come out round without any correction and the test would
    // prove nothing, so the two must differ clearly.
    QVERIFY(std::abs(perX - perY) > 2);
    const QPoint centre(qRound(area.left() + bore * perX), qRound(list.scale.bottom / 2 * perY));
    const int left = FirstDark(image, QPoint(0, centre.y()), 1, 0);
    const int top = FirstDark(image, QPoint(centre.x(), 0), 0, 1);
    QVERIFY(left >= 0 && top >= 0);
    QVERIFY2(
        std::abs((centre.x() - left) - (centre.y() - top)) <= 1,
        qPrintable(
            QStringLiteral("%1 across, %2 down").arg(centre.x() - left).arg(centre.y() - top)));
    // Roundness alone would accept a circle of the wrong size. The horizontal scale sets the
    // radius in both directions, so it must measure bore / 2 * perX.
    QVERIFY(std::abs((centre.x() - left) - bore / 2 * perX) <= 1);
  }

  void drawsAgainWhenActivatedAfterTheSpecsChanged() {
    vm::LayoutWindow* w = OpenOnTheShippedEngine();
    QVERIFY(w);
    const size_t before = w->Drawing().pictures[vm::kLayoutExhaust].items.size();
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label1_6"))->text(), QString());
    fx_->program.engine.SpecStore[vm::slot::ExhaustDesign] = "2";
    fx_->program.engine.SpecStore[vm::slot::HeaderSection2Diameter] = "1.75";
    fx_->program.engine.SpecStore[vm::slot::HeaderSection2Length] = "6";
    // An editor takes the focus and gives it back.
    QWidget editor;
    editor.show();
    editor.activateWindow();
    // The editor must really be active first. Otherwise the layout window would not have lost
    // activation, and activating it would not cause the redraw under test.
    QVERIFY(QTest::qWaitForWindowActive(&editor, vm::testing::kStateWaitMs));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w, vm::testing::kStateWaitMs));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label1_6"))->text(),
             QStringLiteral(" 1.75\" dia x 6\" long step"));
    QVERIFY(w->Drawing().pictures[vm::kLayoutExhaust].items.size() > before);
    // The opener brings the same window forward, drawn afresh.
    fx_->program.engine.SpecStore[vm::slot::ExhaustDesign] = "0";
    QCOMPARE(vm::ShowLayoutWindow(fx_->program.engine), w);
    // The section 2 diameter and length are still in the store, so the empty label shows that the
    // design value alone removes the step.
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label1_6"))->text(), QString());
  }

  void anotherEngineIsDrawnInAWindowOfItsOwn() {
    vm::LayoutWindow* w = OpenOnTheShippedEngine();
    QVERIFY(w);
    // Another program's engine: the same specs with a stepped header.
    vm::EngineData other = fx_->program.engine;
    other.SpecStore[vm::slot::ExhaustDesign] = "2";
    other.SpecStore[vm::slot::HeaderSection2Diameter] = "1.75";
    other.SpecStore[vm::slot::HeaderSection2Length] = "6";
    QPointer<vm::LayoutWindow> second = vm::ShowLayoutWindow(other);
    QVERIFY(second && second.data() != w);
    // Addresses are compared, since the window refers to the engine it was given and not to a
    // copy. That is why the second window is deleted below, before other goes out of scope.
    QCOMPARE(&second->DrawnEngine(), &other);
    QCOMPARE(second->findChild<QLabel*>(QStringLiteral("Label1_6"))->text(),
             QStringLiteral(" 1.75\" dia x 6\" long step"));
    // The first window still draws its own engine.
    QCOMPARE(&w->DrawnEngine(), &fx_->program.engine);
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label1_6"))->text(), QString());
    delete second.data();
  }

  void printsItselfWithTheHeadingAndComesBack() {
    vm::LayoutWindow* w = OpenOnTheShippedEngine();
    QVERIFY(w);
    fx_->program.engine.ComponentFileNames[vm::kHead] = "Iron Heads.QRV";
    const QString pdf = PrintToPdf("layout.pdf");
    fx_->prompter.inputs.push_back(std::string("after the cam swap"));
    const QSize before = w->size();
    w->Command1(1)->click();
    QCOMPARE(fx_->prompter.shown.size(), size_t(1));
    QCOMPARE(fx_->prompter.shown[0].title, std::string("Printed Comment"));
    QCOMPARE(fx_->prompter.shown[0].text, vm::PrintCommentPrompt);
    // simplified() turns each run of white space into one blank, so the line reads "Pages: 1 "
    // before the next field. The blank after the 1 keeps a count such as 12 from matching.
    QVERIFY(PdfTool("pdfinfo", pdf).simplified().contains(QStringLiteral("Pages: 1 ")));
    const QString text = PdfTool("pdftotext", pdf).simplified();
    QVERIFY2(text.contains(QStringLiteral("Printed 12/13/26 9:07 am")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Comment: after the cam swap")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Head Specs for: Iron Heads.QRV")), qPrintable(text));
    QCOMPARE(w->size(), before);
    QVERIFY(ShowsItsButtons(w));
  }

  void anEmptyCommentPrintsNothing() {
    vm::LayoutWindow* w = OpenOnTheShippedEngine();
    QVERIFY(w);
    const QString pdf = PrintToPdf("nothing.pdf");
    fx_->prompter.inputs.push_back(std::string());  // the box emptied
    fx_->prompter.inputs.push_back(std::nullopt);   // Cancel
    const QSize before = w->size();
    w->PressPrint();
    w->PressPrint();
    QCOMPARE(fx_->prompter.shown.size(), size_t(2));
    // The count of zero shows that both presses stopped before a printer was chosen, so the
    // missing PDF is not just a failed print.
    QCOMPARE(printerChoices_, 0);
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(w->size(), before);
    QVERIFY(ShowsItsButtons(w));
  }

  void aPrinterThatCannotStartIsReported() {
    vm::LayoutWindow* w = OpenOnTheShippedEngine();
    QVERIFY(w);
    vm::SetPrinterChoice([](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QStringLiteral("/nonexistent-folder/layout.pdf"));
      return true;
    });
    const QSize before = w->size();
    w->PressPrint();  // the default answer, one blank
    QCOMPARE(fx_->prompter.shown.size(), size_t(2));
    QCOMPARE(fx_->prompter.shown[1].text,
             std::string("The printer could not be started, so nothing was printed."));
    QCOMPARE(w->size(), before);
    QVERIFY(ShowsItsButtons(w));
  }

  void escapeClosesItAsOkDoes() {
    QPointer<vm::LayoutWindow> w = OpenOnTheShippedEngine();
    QVERIFY(w);
    QApplication::setActiveWindow(w);
    QTRY_VERIFY(w->isActiveWindow());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.data(),
                    Qt::Key_Escape);
    // The QPointer turns null only when the window is destroyed, so hiding it would not pass. The
    // deletion may wait for the event loop, which QTRY_VERIFY keeps running.
    QTRY_VERIFY(!w);
  }

  void okAndTheMainWindowsUnloadCloseIt() {
    QPointer<vm::LayoutWindow> w = OpenOnTheShippedEngine();
    QVERIFY(w);
    w->Command1(0)->click();
    QTRY_VERIFY(!w);
    w = OpenOnTheShippedEngine();
    QVERIFY(w);
    vm::UnloadForms();
    QTRY_VERIFY(!w);
  }

  // A window squeezed lower than its design (a small screen) still shows
  // the bore circle whole: no long stretch of its outline lies along the
  // picture's top or bottom edge, which only the leader lines cross.
  void aSqueezedWindowKeepsItsCirclesInsideTheirPictures() {
    vm::LayoutWindow* w = OpenOnTheShippedEngine();
    QVERIFY(w);
    w->resize(w->width(), w->height() * 6 / 10);
    QApplication::processEvents();
    auto* picture = w->findChild<QWidget*>(QStringLiteral("Picture1_0"));
    QVERIFY(picture);
    const QImage image = picture->grab().toImage();
    const QColor base = picture->palette().color(QPalette::Base);
    for (int y : {0, image.height() - 1}) {
      int run = 0, longest = 0;
      for (int x = 0; x < image.width(); ++x) {
        run = image.pixelColor(x, y) != base ? run + 1 : 0;
        longest = std::max(longest, run);
      }
      // A leader line crosses the row in a few pixels. The outline of a circle of radius 50
      // touching the edge stays within one pixel of it for 2 * sqrt(50 * 50 - 49 * 49), about 20
      // pixels, well over the limit of 6.
      QVERIFY2(longest <= 6, qPrintable(QStringLiteral("row %1: %2 px").arg(y).arg(longest)));
    }
  }
};

QTEST_MAIN(LayoutWindowTest)
#include "layout_window_test.moc"
