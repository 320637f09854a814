// The supercharger type chooser by keys alone on a supercharged engine, as
// a user with a screen reader meets it: it opens on the type chosen, heard
// as checked, the arrows choose as they move, and "View Specs" opens the
// editor of the type chosen last.
#include <QAccessible>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <filesystem>
#include <optional>

#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "editors/supercharger_rules.h"
#include "editors/supercharger_type_window.h"
#include "engine/engine_data.h"
#include "engine/spec_slots.h"
#include "gui_test_support.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;
using vm::testing::WaitActive;

namespace {

// A key as the user presses it: to whatever has the keyboard.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  QWidget* target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  if (target) QTest::keyClick(target, key, modifiers);
}

// Tab until `target` has the keyboard; false when it never gets it.
bool TabTo(QWidget* target) {
  if (!target) return false;
  for (int tabs = 0; tabs < 80 && !target->hasFocus(); ++tabs) Press(Qt::Key_Tab);
  return target->hasFocus();
}

// The option a screen reader is on: focused, and checked or not.
QAccessible::State Heard(QWidget* option) {
  return QAccessible::queryAccessibleInterface(option)->state();
}

}  // namespace

class SuperchargerChooserKeysTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  std::unique_ptr<vm::MainWindow> main_;

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("Activation needs a window manager; this runs on the desktop lane.");
  }

  void init() {
    fx_ = std::make_unique<ProgramFolderFixture>();
    // The shipped example with a centrifugal supercharger is the current
    // engine as the program starts.
    const std::filesystem::path current = fx_->Path() / "CURENGPR.QRV";
    std::filesystem::remove(current);
    std::filesystem::copy_file(
        fx_->Path() / "Example Total Engine Files" / "383 SB V8 Centrifugal SC.QRV", current);
    vm::InstallSpecEditors(fx_->program);
    main_ = vm::testing::ActiveMainWindow(fx_->program);
  }

  void cleanup() {
    vm::UnloadForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_.reset();
    fx_.reset();
  }

  void theChosenTypeIsHeardCheckedAndTheArrowsChooseTheOneViewSpecsOpens() {
    QVERIFY(main_);
    const std::optional<int> stored =
        vm::SuperchargerCode(fx_->program.engine.SpecStore[vm::slot::SuperchargerType]);
    QCOMPARE(stored, std::optional<int>(2));
    QVERIFY(TabTo(main_->findChild<QPushButton*>(QStringLiteral("Command1_5"))));
    Press(Qt::Key_Space);
    auto* chooser =
        qobject_cast<vm::SuperchargerTypeWindow*>(vm::LoadedForm(QStringLiteral("frmSCType")));
    QVERIFY(WaitActive(chooser));

    // Opened on the type chosen, which the reader hears as checked.
    QRadioButton* centrifugal = chooser->Option(2);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(centrifugal));
    QVERIFY(Heard(centrifugal).focused);
    QVERIFY(Heard(centrifugal).checked);
    QCOMPARE(QAccessible::queryAccessibleInterface(centrifugal)->text(QAccessible::Name),
             QStringLiteral("Centrifugal Supercharger"));
    // And seen: the style draws an option's focus frame only in a window the
    // keyboard has moved in, so the chooser counts as one from the start.
    QVERIFY(chooser->testAttribute(Qt::WA_KeyboardFocusChange));

    // Down moves to the turbocharger and chooses it.
    Press(Qt::Key_Down);
    QRadioButton* turbo = chooser->Option(3);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(turbo));
    QVERIFY(turbo->isChecked());
    QVERIFY(Heard(turbo).checked);
    QVERIFY(!centrifugal->isChecked());
    QCOMPARE(vm::SuperchargerCode(fx_->program.engine.SpecStore[vm::slot::SuperchargerType]),
             std::optional<int>(3));

    // "View Specs" by Enter opens the turbo's specs, not the centrifugal's.
    QVERIFY(TabTo(chooser->Command1(0)));
    Press(Qt::Key_Return);
    QWidget* specs = nullptr;
    QTRY_VERIFY((specs = vm::LoadedForm(QStringLiteral("frmTurbo"))) != nullptr);
    QVERIFY(WaitActive(specs));
    QVERIFY(!vm::LoadedForm(QStringLiteral("frmCent")));
  }

  void backFromAButtonTheKeyboardStaysOnIt() {
    QVERIFY(main_);
    QVERIFY(TabTo(main_->findChild<QPushButton*>(QStringLiteral("Command1_5"))));
    Press(Qt::Key_Space);
    auto* chooser =
        qobject_cast<vm::SuperchargerTypeWindow*>(vm::LoadedForm(QStringLiteral("frmSCType")));
    QVERIFY(WaitActive(chooser));
    QVERIFY(TabTo(chooser->Command1(0)));
    // "View Specs", then back by the editor's OK: the chooser comes to the
    // front with the keyboard where the user left it.
    Press(Qt::Key_Return);
    QWidget* cent = nullptr;
    QTRY_VERIFY((cent = vm::LoadedForm(QStringLiteral("frmCent"))) != nullptr);
    QVERIFY(WaitActive(cent));
    cent->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    QVERIFY(WaitActive(chooser));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(chooser->Command1(0)));
  }
};

QTEST_MAIN(SuperchargerChooserKeysTest)
#include "supercharger_chooser_keys_test.moc"
