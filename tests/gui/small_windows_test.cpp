/*
 * Checks two small windows, the commands summary and the about box, by finding their child widgets
 * by object name and working them as a user would. The summary is built on the stack in each case
 * and serves as a sample whose controls change nothing. The about box is made by `ShowAbout`, and
 * a `QPointer` watches for its deletion, since it goes away by itself once closed.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QtTest>

#include "app/about_box.h"
#include "app/commands_summary_window.h"
#include "app/form_registry.h"
#include "state_waits.h"

class SmallWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void commandsSummaryShowsItsSample() {
    vm::CommandsSummaryWindow intro;
    QCOMPARE(intro.windowTitle(), QStringLiteral("Summary of Windows Commands"));
    auto* type = intro.findChild<QComboBox*>(QStringLiteral("cmbSpecData_0"));
    auto* advance = intro.findChild<QComboBox*>(QStringLiteral("cmbSpecData_1"));
    QVERIFY(type && advance);
    QCOMPARE(type->currentText(), QStringLiteral("Use Specs Below"));
    QCOMPARE(advance->currentText(), QStringLiteral("3 Advance"));
    QVERIFY(advance->isEditable());
    QVERIFY(!intro.findChild<QLineEdit*>(QStringLiteral("SpecData_7"))->isEnabled());
    auto* text = intro.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    QCOMPARE(text->toPlainText().count(QStringLiteral("You can type most anything")), 7);
    // Ten labels, `Label2_0` to `Label2_9`; the failure message gives the index of the missing
    // one.
    for (int i = 0; i <= 9; ++i) {
      QVERIFY2(intro.findChild<QLabel*>(QStringLiteral("Label2_%1").arg(i)),
               qPrintable(QString::number(i)));
    }
  }

  void commandsSummarySampleControlsDoNothing() {
    vm::CommandsSummaryWindow intro;
    intro.show();
    for (int i = 0; i < 3; ++i) {
      intro.findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(i))->click();
    }
    // Escape rejects a plain `QDialog`, so this window has to keep the key from closing it.
    QTest::keyClick(&intro, Qt::Key_Escape);
    intro.findChild<QComboBox*>(QStringLiteral("cmbSpecData_1"))
        ->setEditText(QStringLiteral("7 Retard"));
    QVERIFY(intro.isVisible());
    // `Command2` is the one control here that closes the window, and it does so with the rejected
    // result.
    intro.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    QVERIFY(!intro.isVisible());
    QCOMPARE(intro.result(), int(QDialog::Rejected));
  }

  void aboutShowsOnceAndClosesWithTheOthers() {
    QPointer<vm::AboutBox> about = vm::AboutBox::ShowAbout(nullptr);
    QVERIFY(about && about->isVisible());
    QCOMPARE(about->findChild<QLabel*>(QStringLiteral("ProgramName"))->text(),
             QStringLiteral("Velmora Pro, v3.3"));
    // A second call hands back the box already open instead of making another.
    QCOMPARE(vm::AboutBox::ShowAbout(nullptr), about.data());
    QCOMPARE(vm::LoadedForm(QStringLiteral("frmAbout")), about.data());
    vm::UnloadForms();
    // The deletion may come only when the event loop runs, so the check is retried until the
    // pointer is null.
    QTRY_VERIFY(!about);
  }

  void aboutPrintsAndClosesOnAClick() {
    QPointer<vm::AboutBox> about = vm::AboutBox::ShowAbout(nullptr);
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("about.pdf")));
    // Printing comes before the click, because the click closes and deletes the box.
    QVERIFY(about->PrintTo(printer));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("about.pdf"))).size() > 1000);
    QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(!about);
  }
};

QTEST_MAIN(SmallWindowsTest)
#include "small_windows_test.moc"
