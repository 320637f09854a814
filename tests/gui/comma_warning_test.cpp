/*
 * Checks the warning a user gets when numbers would be shown with a decimal comma: its text, its
 * printing, and what its buttons do to the save that raised it. The save tests start the main
 * window, swap the program's number formatter, arrange the click on the coming modal window and
 * only then trigger the save, because the trigger does not return until that window is answered.
 * Whether the save went on is read from the engine file in the fixture's folder.
 */
#include <QAction>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "app/decimal_comma.h"
#include "app/decimal_comma_warning.h"
#include "app/desktop_number_forms.h"
#include "app/main_window.h"
#include "gui_test_support.h"
#include "settings/config_file.h"

using vm::testing::OnNextModal;
using vm::testing::ProgramFolderFixture;

namespace {

// Numbers written the way a comma locale would write them.
class CommaForms final : public vm::NumberFormatter {
 public:
  // The number and the pattern are ignored: whatever is formatted comes out with a comma, so the
  // check finds one without depending on the desktop's locale.
  std::string Format(double, std::string_view) const override { return "2,333"; }
};

// The button's name doubles as the failure message, so a failed run tells which button was
// missing.
void Click(QWidget* modal, const char* button) {
  auto* b = modal->findChild<QPushButton*>(QString::fromLatin1(button));
  QVERIFY2(b, button);
  b->click();
}

}  // namespace

class CommaWarningTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;
  // A member and not a local, because the program is given its address and it has to last until
  // cleanup takes it out again.
  CommaForms comma;

  // Null when loading fails. The start-up notice is closed so that it does not stand in the way of
  // the command. Tests change the formatter after this call, so the start itself runs with the
  // default number forms.
  std::unique_ptr<vm::MainWindow> Started() {
    auto window = std::make_unique<vm::MainWindow>(fx->program);
    if (!window->Load()) return nullptr;
    window->ActivateMain();
    if (window->Notice()) window->Notice()->close();
    return window;
  }

 private slots:
  void init() { fx = std::make_unique<ProgramFolderFixture>(); }
  void cleanup() {
    // The formatter belongs to the whole process, not to the fixture. Left in place, it would make
    // noWarningWithAPoint depend on the order of the tests.
    vm::SetNumberFormatter(nullptr);
    fx.reset();
  }

  void warningWindowShowsItsText() {
    vm::DecimalCommaWarning warning;
    QCOMPARE(warning.windowTitle(), QStringLiteral("Critical Problem Encountered"));
    const QString text = warning.Label1()->text();
    QVERIFY(text.startsWith(QStringLiteral("Your computer system is set to use commas (,)")));
    QVERIFY(text.contains(QStringLiteral("\n\n    Numbers should be displayed     123.45\n\n")));
    QVERIFY(
        text.contains(QStringLiteral("\n\n    Your computer displays              123,45\n\n")));
    QCOMPARE(warning.Command1(0)->text(), QStringLiteral("Cancel"));
    QCOMPARE(warning.Command1(1)->text(), QStringLiteral("Stop Program Now"));
    QCOMPARE(warning.Command1(2)->text(), QStringLiteral("Print"));
  }

  void printCanBePressedAgainAndAgain() {
    vm::DecimalCommaWarning warning;
    warning.show();
    for (int i = 0; i < 2; ++i) {
      // A new folder for each pass, so the size check cannot be met by the file of the first
      // printing. The window must also stay open after each one.
      QTemporaryDir dir;
      QPrinter printer;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(dir.filePath(QStringLiteral("warning.pdf")));
      QVERIFY(warning.PrintTo(printer));
      QVERIFY(QFileInfo(dir.filePath(QStringLiteral("warning.pdf"))).size() > 1000);
      QVERIFY(warning.isVisible());
    }
  }

  void noWarningWithAPoint() {
    auto w = Started();
    QVERIFY(w);
    // True tells the calling command to go on.
    QVERIFY(w->DecimalCommaCheck());
  }

  // The desktop's own locale decides whether a guarded command warns first.
  void theDesktopsLocaleDecides_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("warned");
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << true;
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << true;
    QTest::newRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates) << false;
    QTest::newRow("British English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << false;
  }

  void theDesktopsLocaleDecides() {
    QFETCH(QLocale, locale);
    QFETCH(bool, warned);
    // Declared before the window, so it is destroyed after it and the window never outlives the
    // formatter in use.
    const vm::DesktopNumberForms desktop(locale);
    auto w = Started();
    QVERIFY(w);
    vm::SetNumberFormatter(&desktop);
    QCOMPARE(vm::DecimalCommaInUse(), warned);
    bool shown = false;
    // Without a comma no window opens, so nothing is waited for.
    if (warned) {
      // Has to be arranged before the save is triggered, since the modal window holds up the
      // trigger. Command1_0 is Cancel, which dismisses the warning and not the save.
      OnNextModal([&](QWidget* modal) {
        shown = qobject_cast<vm::DecimalCommaWarning*>(modal) != nullptr;
        Click(modal, "Command1_0");
      });
    }
    const char* file = "Users Total Engine Files/350 SB V8 Street.QRV";
    // With the old file gone, finding it at the end proves that this save wrote it.
    fx->Remove(file);
    w->findChild<QAction*>(QStringLiteral("mnuFilSave"))->trigger();
    QCOMPARE(shown, warned);
    // The command went on in both cases.
    QVERIFY(fx->Exists(file));
  }

  void cancelLetsTheCommandGoOn() {
    auto w = Started();
    QVERIFY(w);
    vm::SetNumberFormatter(&comma);
    bool warned = false;
    OnNextModal([&](QWidget* modal) {
      warned = qobject_cast<vm::DecimalCommaWarning*>(modal) != nullptr;
      Click(modal, "Command1_0");
    });
    // Removed for the same reason as above. Here the commas come from the fixed formatter, so the
    // result does not rest on locale data.
    fx->Remove("Users Total Engine Files/350 SB V8 Street.QRV");
    w->findChild<QAction*>(QStringLiteral("mnuFilSave"))->trigger();
    QVERIFY(warned);
    // The save went on after the warning.
    QVERIFY(fx->Exists("Users Total Engine Files/350 SB V8 Street.QRV"));
  }

  void stopProgramNowWritesNothing() {
    auto w = Started();
    QVERIFY(w);
    vm::SetNumberFormatter(&comma);
    // Both files are removed first, so their absence later shows that stopping wrote neither of
    // them.
    fx->Remove("CURENGPR.QRV");
    fx->Remove(vm::kConfigFileName);
    QSignalSpy ending(w.get(), &vm::MainWindow::programEnding);
    OnNextModal([](QWidget* modal) { Click(modal, "Command1_1"); });
    w->findChild<QAction*>(QStringLiteral("mnuFilSave"))->trigger();
    QCOMPARE(ending.count(), 1);
    QVERIFY(!fx->Exists("CURENGPR.QRV"));
    QVERIFY(!fx->Exists(vm::kConfigFileName));
    QVERIFY(!fx->Exists("Users Total Engine Files/350 SB V8 Street.QRV"));
    // The warning is a window of its own and not a message of the prompter, so an empty list means
    // that no further question was asked.
    QVERIFY(fx->prompter.shown.empty());
    // The program is ending: closing the window asks nothing and stores nothing.
    QVERIFY(w->close());
    QVERIFY(fx->prompter.shown.empty());
    QVERIFY(!fx->Exists("CURENGPR.QRV"));
  }
};

QTEST_MAIN(CommaWarningTest)
#include "comma_warning_test.moc"
