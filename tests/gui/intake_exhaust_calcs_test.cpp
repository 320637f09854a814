// The carburettor, air cleaner, venturi, plenum, exhaust, collector and
// taper calculators as the editors open them: their "Clc" buttons are live
// without stand-ins, and the collector and taper windows compute on the
// shipped engine and hand their results back.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <cmath>

#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "calcmenus/calc_data_window.h"
#include "editor_test_support.h"
#include "editors/editor_hooks.h"
#include "editors/exhaust_editor.h"
#include "editors/fuel_editor.h"
#include "editors/intake_editor.h"
#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "engine/spec_slots.h"
#include "filelib/file_dialogs.h"
#include "gui_test_support.h"
#include "platform/number_forms.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;

namespace {

// Runs the opener registered under `name`, looks the form up again by the same name and waits for
// it to be active. The openers must be installed first, as init() does. A window that does not
// become active gives nullptr, which the callers catch with QVERIFY.
template <typename Editor>
Editor* OpenEditor(const char* name) {
  vm::SpecEditorOpeners()[name]();
  auto* editor = qobject_cast<Editor*>(vm::LoadedForm(QString::fromLatin1(name)));
  return vm::testing::WaitActive(editor) ? editor : nullptr;
}

// The item of `list` whose text begins with `prefix`, chosen as a click would.
bool ChooseItem(QComboBox* list, const QString& prefix) {
  // The first item that matches wins, and the text has to begin with the prefix, so "0% larger"
  // does not pick an item such as "10% larger".
  for (int i = 0; i < list->count(); ++i) {
    if (!list->itemText(i).startsWith(prefix)) continue;
    // Setting the index from code does not send activated(), which Qt keeps for a user's choice,
    // so the signal is sent by hand for slots that listen to it.
    list->setCurrentIndex(i);
    emit list->activated(i);
    return true;
  }
  return false;
}

}  // namespace

// Drives the calculators through the real editors: a test starts the main window on the shared
// program folder, opens an editor, presses one of its "Clc" buttons and works in the calculation
// window that comes up. Results are checked in the window, in the engine's SpecStore and, for the
// collector diameter, back in the editor's own box. The fixture is built once and put back by
// init() before each test, while the windows are made anew and torn down by cleanup().
class IntakeExhaustCalcsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  // Declared after fx_, so that it is destroyed before the program data it was started on.
  std::unique_ptr<vm::MainWindow> main_;

  // The shipped engine, its collector given as a tapered collector so that
  // the collector's diameter and taper can be estimated.
  bool StartMain() {
    main_ = vm::testing::StartedMainWindow(fx_->program);
    if (!main_) return false;
    fx_->program.engine.SpecStore[vm::slot::CollectorModel] = "2";
    main_->activateWindow();
    return vm::testing::WaitActive(main_.get());
  }

  // The calculation window a button opened, in front.
  static vm::CalcDataWindow* Calc(int number) {
    // A window with another calculation number counts as none, so a button that opens the wrong
    // calculator fails at the caller's QVERIFY.
    vm::CalcDataWindow* calc = vm::LoadedCalcWindow();
    if (!vm::testing::WaitActive(calc)) return nullptr;
    return calc->Form().CalcMenuNumber == number ? calc : nullptr;
  }

 private slots:
  void init() {
    if (!fx_) fx_ = std::make_unique<ProgramFolderFixture>();
    fx_->ResetState();
    // The fixture outlives the tests, so messages of an earlier one would upset the checks that
    // count what was shown.
    fx_->prompter.shown.clear();
    fx_->prompter.answers.clear();
    vm::InstallFileDialogs(fx_->program);
    vm::InstallSpecEditors(fx_->program);
  }
  void cleanup() {
    // Deleting a null pointer does nothing, so this also serves a test that opened no calculation
    // window.
    delete vm::LoadedCalcWindow();
    vm::UnloadForms();
    main_.reset();
    // Carries out pending deleteLater() calls now, so that no dying window is still about when the
    // next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void cleanupTestCase() { fx_.reset(); }

  void theEditorsCalcButtonsAreLive() {
    QVERIFY(StartMain());
    fx_->program.engine.SpecStore[vm::slot::IntakeRunnerDesign] = " 1";
    fx_->program.engine.SpecStore[vm::slot::ManifoldType] = " 0";
    fx_->program.engine.SpecStore[vm::slot::FuelCalcOff] = "0";
    auto* intake = OpenEditor<vm::IntakeEditor>("frmIntake");
    QVERIFY(intake);
    intake->findChild<QRadioButton*>(QStringLiteral("Option3D4"))->click();
    for (int button : {4, 7, 9, 12, 14}) QVERIFY2(intake->ClcButton(button)->isEnabled(), "intake");
    intake->Command1(0)->click();
    auto* fuel = OpenEditor<vm::FuelEditor>("frmFuel");
    QVERIFY(fuel);
    QVERIFY(fuel->ClcButton(11)->isEnabled());
    fuel->Command1(0)->click();
    auto* exhaust = OpenEditor<vm::ExhaustEditor>("frmExhaust");
    QVERIFY(exhaust);
    for (int button : {8, 10, 11}) QVERIFY2(exhaust->ClcButton(button)->isEnabled(), "exhaust");
  }

  void theCollectorDiameterIsComputedAndUsed() {
    QVERIFY(StartMain());
    // A QPointer turns null if the editor is deleted, which lets the check after the Use button
    // tell whether the editor outlived the calculation window.
    QPointer<vm::ExhaustEditor> exhaust = OpenEditor<vm::ExhaustEditor>("frmExhaust");
    QVERIFY(exhaust);
    // The window reads the header as the editor shows it, stored first.
    exhaust->SpecData(1)->setText(QStringLiteral("1.75"));
    exhaust->ClcButton(10)->click();
    vm::CalcDataWindow* calc = Calc(17);
    QVERIFY(calc);
    QCOMPARE(calc->CalcData(1)->text(), QStringLiteral("1.75"));
    QCOMPARE(calc->CalcData(2)->text(), QStringLiteral("4"));
    QVERIFY(!calc->CalcData(2)->isEnabled());
    // The result stays blank until a method is chosen in the list below.
    QCOMPARE(calc->CalcOutData(0)->text(), QString());
    QVERIFY(ChooseItem(calc->Combo1(3), QStringLiteral("0% larger")));
    // 1.75 times the square root of 4 is 3.50: one circle with the area of four 1.75 circles, with
    // nothing added for "0% larger".
    QCOMPARE(calc->CalcOutData(0)->text(), QStringLiteral("3.50"));
    calc->UseButton()->click();
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::CollectorDiameter], std::string("3.50"));
    QVERIFY(fx_->prompter.shown.empty());
    QVERIFY(exhaust);
    // Retried for a while, since the editor may show the stored value only after more events have
    // run.
    QTRY_COMPARE(exhaust->SpecData(10)->text(), QStringLiteral("3.50"));
  }

  void theCollectorTaperUsesTheEditorsLengthAndAsksNothingForItsOwnDiameter() {
    QVERIFY(StartMain());
    QPointer<vm::ExhaustEditor> exhaust = OpenEditor<vm::ExhaustEditor>("frmExhaust");
    QVERIFY(exhaust);
    const QString length = exhaust->SpecData(9)->text();
    const QString diameter = exhaust->SpecData(10)->text();
    // The length is the divisor in the expected angle below, so a blank or zero one would leave
    // nothing to compare.
    QVERIFY(vm::LeadingNumber(length.toStdString()) > 0);
    exhaust->ClcButton(11)->click();
    vm::CalcDataWindow* calc = Calc(24);
    QVERIFY(calc);
    QVERIFY(fx_->prompter.shown.empty());
    QCOMPARE(calc->CalcData(2)->text(), diameter);
    // The box is locked while it holds the editor's diameter and opens once a shape is chosen.
    QVERIFY(!calc->CalcData(2)->isEnabled());
    QVERIFY(ChooseItem(calc->Combo1(1), QStringLiteral("Round")));
    QVERIFY(calc->CalcData(2)->isEnabled());
    QVERIFY(ChooseItem(calc->Combo1(6), QStringLiteral("Round")));
    const double in = vm::LeadingNumber(diameter.toStdString());
    const double out = in + 0.5;
    vm::testing::TypeOver(calc->CalcData(7), QString::number(out));
    // Tab takes the focus out of the box, which ends the entry as a user would.
    QTest::keyClick(calc->CalcData(7), Qt::Key_Tab);
    // The outlet is 0.5 wider, so each side leans out by 0.25 over the length, and the full angle
    // is twice that lean in degrees. A length of 10 would give 2 * 1.432, shown as "2.86".
    const double expected =
        2 * 180 * std::atan(0.25 / vm::LeadingNumber(length.toStdString())) / 3.14159;
    QCOMPARE(calc->CalcOutData(0)->text(),
             QString::fromStdString(vm::FormatMask(expected, "##.00")));
    calc->UseButton()->click();
    QVERIFY(fx_->prompter.shown.empty());
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::CollectorTaper],
             vm::FormatMask(expected, "##.00"));
    // Using the taper must leave the stored diameter as the editor had it.
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::CollectorDiameter], diameter.toStdString());
  }

  void thePlenumsDisplacementNoteShowsForTheShareMethodOnly() {
    QVERIFY(StartMain());
    auto* intake = OpenEditor<vm::IntakeEditor>("frmIntake");
    QVERIFY(intake);
    intake->findChild<QRadioButton*>(QStringLiteral("Option3D4"))->click();
    intake->ClcButton(12)->click();
    vm::CalcDataWindow* calc = Calc(12);
    QVERIFY(calc);
    auto* note = calc->findChild<QWidget*>(QStringLiteral("Frame3D3"));
    QVERIFY(note && !note->isVisible());
    QVERIFY(ChooseItem(calc->Combo1(1), QStringLiteral("%")));
    QVERIFY(note->isVisible());
    QCOMPARE(calc->CalcOutData(0)->text(), QStringLiteral(".0"));
    // Going back to the other method shows that the note follows the choice both ways.
    QVERIFY(ChooseItem(calc->Combo1(1), QStringLiteral("From")));
    QVERIFY(!note->isVisible());
  }

  void anEmptyCollectorLengthIsToldWhenTheTaperOpens() {
    QVERIFY(StartMain());
    auto* exhaust = OpenEditor<vm::ExhaustEditor>("frmExhaust");
    QVERIFY(exhaust);
    exhaust->SpecData(9)->clear();
    exhaust->ClcButton(11)->click();
    // The window opens in spite of the message.
    QVERIFY(Calc(24));
    QCOMPARE(fx_->prompter.shown.size(), std::size_t(1));
    // rfind from position 0 compares the beginning only, so the rest of the message may vary.
    QVERIFY(fx_->prompter.shown[0].text.rfind("You must enter a value for Collector Length before",
                                              0) == 0);
  }
};

// Makes the application and runs the private slots as tests. The moc include must follow in this
// file because the Q_OBJECT class is declared here and not in a header.
QTEST_MAIN(IntakeExhaustCalcsTest)
#include "intake_exhaust_calcs_test.moc"
