// The intake system editor and the fuel delivery editor it opens, as a user
// meets them through the main window: the supercharged-engine notices, the
// fuel delivery option, the restriction check boxes, the calculation
// buttons' questions and the fuel editor's groups, range check and flags.
#include "editors/intake_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "editor_test_support.h"
#include "editors/editor_hooks.h"
#include "editors/fuel_editor.h"
#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "filelib/file_dialogs.h"
#include "gui_test_support.h"
#include "platform/qt_text.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;

namespace {

// Makes up the button's object name, Command1_2. It is not the component number, which is 3 for
// the intake system in CurrentComponent, ChangedFlags and ComponentFileNames.
constexpr int kIntakeButton = 2;

// Gives null when the form of that name is of another type.
template <typename Window>
Window* Loaded(const char* name) {
  return qobject_cast<Window*>(vm::LoadedForm(QString::fromLatin1(name)));
}

}  // namespace

// The tests set specs in the program's SpecStore, open the editors by their buttons and check
// widgets, questions, change flags and what closing stores. The program folder is shared by all
// tests and reset before each one; the windows are made anew.
class IntakeEditorTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  std::unique_ptr<vm::MainWindow> main_;

  // Fails also when the window doesn't become active, since the editors' behavior depends on which
  // window has the focus.
  bool StartMain() {
    main_ = vm::testing::StartedMainWindow(fx_->program);
    if (!main_) return false;
    main_->activateWindow();
    return vm::testing::WaitActive(main_.get());
  }

  // The editor opened by the main window's "Intake System Specs" button.
  vm::IntakeEditor* OpenIntake() {
    // Starts the main window if the test hasn't. Tests that need certain specs call StartMain()
    // first, then set them and only then open the editor, which fills its boxes from the store.
    // Null means that the start, the button or the activation failed.
    if (!main_ && !StartMain()) return nullptr;
    auto* button = main_->findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(kIntakeButton));
    if (!button || !button->isEnabled()) return nullptr;
    button->click();
    auto* editor = Loaded<vm::IntakeEditor>("frmIntake");
    return vm::testing::WaitActive(editor) ? editor : nullptr;
  }

  static QRadioButton* Option(QWidget* editor, int n) {
    return editor->findChild<QRadioButton*>(QStringLiteral("Option3D%1").arg(n));
  }
  static QPushButton* SeeSpecs(QWidget* editor) {
    return editor->findChild<QPushButton*>(QStringLiteral("Command1_4"));
  }

  // Needs See Specs to be enabled, so FuelCalcOff has to be "0" in the store before the intake
  // editor opens. The intake editor stays open behind the fuel editor.
  vm::FuelEditor* OpenFuel(vm::IntakeEditor* intake) {
    SeeSpecs(intake)->click();
    auto* fuel = Loaded<vm::FuelEditor>("frmFuel");
    if (!vm::testing::WaitActive(fuel)) return nullptr;
    // The intake editor hears of its loss a moment later.
    QTest::qWait(20);
    return fuel;
  }

 private slots:
  void init() {
    // Built once, by the first test, and kept until cleanupTestCase(). What a test changes in it
    // therefore has to be put back here: ResetState() for the program, and the clearing of the
    // prompter's questions and answers.
    if (!fx_) fx_ = std::make_unique<ProgramFolderFixture>();
    fx_->ResetState();
    fx_->prompter.shown.clear();
    fx_->prompter.answers.clear();
    vm::InstallFileDialogs(fx_->program);
    vm::InstallSpecEditors(fx_->program);
  }
  void cleanup() {
    // The editors go before the main window. Deletions they have only queued are carried out by
    // the next line, so none is left to run after the main window is gone.
    vm::UnloadForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_.reset();
  }
  void cleanupTestCase() { fx_.reset(); }

  // The captions follow the stored specs: the " 2" for the intake valves and ports turns up as "2
  // runners/cyl" in the frame title.
  void opensWithTheRunnerCountAndManifoldCaptions() {
    QVERIFY(StartMain());
    fx_->program.engine.SpecStore[vm::slot::IntakeValvesPorts] = " 2";
    fx_->program.engine.SpecStore[vm::slot::ManifoldType] = " 7";
    vm::IntakeEditor* editor = OpenIntake();
    QVERIFY(editor);
    QCOMPARE(editor->findChild<QGroupBox*>(QStringLiteral("Frame3D3"))->title(),
             QStringLiteral(" Manifold Specs ( 2 runners/cyl) "));
    QCOMPARE(editor->findChild<QGroupBox*>(QStringLiteral("Frame3D1"))->title(),
             QStringLiteral("Throttle Body(s)"));
    QCOMPARE(editor->SpecName(14)->text(), QStringLiteral("Total Throttle Body Area, sq in"));
    QVERIFY(editor->Check1(2)->isEnabled());
    QCOMPARE(fx_->program.shell.CurrentComponent, 3);
    editor->Command1(0)->click();
    // An injected manifold, whatever its captions say, runs without carburetors.
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::CarburetorFlag], std::string("0"));
  }

  // The notice count tells the story: 1 after the first opening, still 1 after the second, and 3
  // after two manifold choices, so shown[2] is the notice of the last choice.
  void aSuperchargedEngineIsToldOnceAndAtEveryManifoldChoice() {
    QVERIFY(StartMain());
    fx_->program.engine.SpecStore[vm::slot::SuperchargerType] = " 3";
    vm::IntakeEditor* editor = OpenIntake();
    QVERIFY(editor);
    // Waited for, since the notice may come only after the editor has opened.
    QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t(1));
    QCOMPARE(fx_->prompter.shown[0].title, std::string("Engine is Turbocharged"));
    QCOMPARE(editor->findChild<QGroupBox*>(QStringLiteral("Frame3D7"))->title(),
             QStringLiteral("Plenum Specs (disabled-Turbo/Supercharged)"));
    QVERIFY(!Option(editor, 3)->isEnabled());
    editor->Command1(0)->click();
    // Unloaded or merely hidden, either counts as closed. The lookup is repeated because the form
    // may be gone by the next try.
    QTRY_VERIFY(!vm::LoadedForm(QStringLiteral("frmIntake")) ||
                !vm::LoadedForm(QStringLiteral("frmIntake"))->isVisible());
    main_->activateWindow();
    QVERIFY(vm::testing::WaitActive(main_.get()));

    editor = OpenIntake();
    QVERIFY(editor);
    // Gives a second notice time to appear; checking at once could miss it.
    QTest::qWait(20);
    QCOMPARE(fx_->prompter.shown.size(), std::size_t(1));
    QComboBox* manifold = editor->CmbSpecData(5);
    for (int choice : {3, 0}) {
      manifold->setCurrentIndex(choice);
      // setCurrentIndex() called from code doesn't emit activated(), which Qt keeps for choices
      // made by the user, so the signal is sent by hand.
      emit manifold->activated(choice);
    }
    QCOMPARE(fx_->prompter.shown.size(), std::size_t(3));
    QCOMPARE(fx_->prompter.shown[2].title, std::string("Engine is Turbo or Supercharged"));
  }

  void noFuelCalculationsDisablesSeeSpecsAndIsStored() {
    QVERIFY(StartMain());
    fx_->program.engine.SpecStore[vm::slot::FuelCalcOff] = "0";
    vm::IntakeEditor* editor = OpenIntake();
    QVERIFY(editor);
    QVERIFY(SeeSpecs(editor)->isEnabled());
    // Cleared after the editor has opened, so that a flag found set can only come from the click.
    fx_->program.engine.ChangedFlags.fill(0);
    Option(editor, 1)->click();
    QVERIFY(!SeeSpecs(editor)->isEnabled());
    // The change flag is set by the click itself, while the store gets its "1" only when the
    // editor is closed with Command1(0).
    QCOMPARE(fx_->program.engine.ChangedFlags[3], 1);
    editor->Command1(0)->click();
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::FuelCalcOff], std::string("1"));
  }

  void tickingACheckBoxAloneChangesNothingButIsStored() {
    QVERIFY(StartMain());
    fx_->program.engine.SpecStore[vm::slot::ManifoldType] = " 0";
    fx_->program.engine.SpecStore[vm::slot::HasAirCleaner] = " 0";
    fx_->program.engine.SpecStore[vm::slot::HasAirMeter] = " 1";
    vm::IntakeEditor* editor = OpenIntake();
    QVERIFY(editor);
    fx_->program.engine.ChangedFlags.fill(0);
    // Box 9 goes with the air cleaner: disabled while HasAirCleaner is 0 and enabled by ticking
    // Check1(1) below.
    QVERIFY(!editor->SpecData(9)->isEnabled());
    // A carburetted manifold has no air meter: cleared and not offered.
    QVERIFY(!editor->Check1(2)->isEnabled());
    QVERIFY(!editor->Check1(2)->isChecked());
    editor->Check1(1)->click();
    QVERIFY(editor->SpecData(9)->isEnabled());
    // Unlike the fuel option, a tick sets no change flag, yet closing still stores it.
    QCOMPARE(fx_->program.engine.ChangedFlags[3], 0);
    QCOMPARE(fx_->program.engine.ChangedFlags[0], 0);
    editor->Command1(0)->click();
    // The stored values keep their leading blank. The air meter went in as " 1" and comes out as "
    // 0", because the editor cleared its box for this manifold.
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::HasAirCleaner], std::string(" 1"));
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::HasAirMeter], std::string(" 0"));
  }

  void calcButtonsAskFirstAndReadTheBoxes() {
    const vm::testing::OfferedCalculators offered{7, 8, 9, 10, 12, 22, 24, 29, 42, 43};
    std::vector<vm::CalcMenuRequest> opened;
    // Keeps the request instead of opening a calculator, so an empty list means that the question
    // stopped it.
    vm::EditorWindowHooks().OpenCalcWindow = [&](const vm::CalcMenuRequest& r) {
      opened.push_back(r);
    };
    QVERIFY(StartMain());
    fx_->program.engine.SpecStore[vm::slot::IntakeRunnerDesign] = " 0";
    vm::IntakeEditor* editor = OpenIntake();
    QVERIFY(editor);
    // A straight runner has no taper to calculate, also after a refill.
    QVERIFY(!editor->ClcButton(4)->isEnabled());
    editor->Activate();
    QVERIFY(!editor->ClcButton(4)->isEnabled());
    QVERIFY(editor->ClcButton(7)->isEnabled());
    // Only typed, not yet stored: finding 1.9 in the request shows that the calculator gets the
    // text of the boxes and not the stored spec.
    editor->SpecData(0)->setText(QStringLiteral("1.9"));
    // Each click asks once. Cancel stops the first one with nothing opened, No lets the second go
    // on, which makes two questions and one request.
    fx_->prompter.answers = {vm::Answer::Cancel, vm::Answer::No};
    editor->ClcButton(7)->click();
    QVERIFY(opened.empty());
    editor->ClcButton(7)->click();
    QCOMPARE(fx_->prompter.shown.size(), std::size_t(2));
    QCOMPARE(fx_->prompter.shown[0].title, std::string("Type of Calc Menu to Use"));
    QCOMPARE(opened.size(), std::size_t(1));
    // The button and the calculator are numbered apart: button 7 is handed over as item 7 but
    // opens calculation menu 9.
    QCOMPARE(opened[0].CalcMenuNumber, 9);
    QCOMPARE(opened[0].CalcMenuSide, 0);
    QCOMPARE(opened[0].item, 7);
    QCOMPARE(opened[0].live.Text(0), std::string("1.9"));
    QCOMPARE(opened[0].live.Text(2), vm::FromQ(editor->SpecData(2)->text()));
    QCOMPARE(fx_->program.shell.ChildWindowFlag, 1);
  }

  // The fuel specs are saved with the intake file. ChangedFlags[4] alone, with the intake's own
  // flag still 0, must therefore turn the save question into the one for changed specs.
  void aFuelChangeCountsAsAChangeOfTheIntakeFile() {
    vm::IntakeEditor* editor = OpenIntake();
    QVERIFY(editor);
    const std::string file = fx_->program.engine.ComponentFileNames[3];
    // Cancel leaves the editor open and the file as it was, so PressSave() can be tried again with
    // only the fuel flag changed.
    fx_->prompter.answers = {vm::Answer::Cancel, vm::Answer::Cancel};
    fx_->program.engine.ChangedFlags.fill(0);
    editor->PressSave();
    fx_->program.engine.ChangedFlags[4] = 1;
    editor->PressSave();
    QCOMPARE(fx_->prompter.shown.size(), std::size_t(2));
    QCOMPARE(fx_->prompter.shown[0].text,
             vm::SaveQuestion(vm::SaveWording::SameFileName, false, "Intake System", file).text);
    // The same question as before except for the second argument, now true.
    QCOMPARE(fx_->prompter.shown[1].text,
             vm::SaveQuestion(vm::SaveWording::SameFileName, true, "Intake System", file).text);
  }

  void seeSpecsOpensTheFuelEditorOnTheInjectionGroup() {
    QVERIFY(StartMain());
    fx_->program.engine.SpecStore[vm::slot::ManifoldType] = " 3";
    fx_->program.engine.SpecStore[vm::slot::FuelCalcOff] = "0";
    vm::IntakeEditor* intake = OpenIntake();
    QVERIFY(intake);
    // Cleared so that the checks after closing show that merely looking at the fuel specs marks
    // nothing as changed.
    fx_->program.engine.ChangedFlags.fill(0);
    vm::FuelEditor* fuel = OpenFuel(intake);
    QVERIFY(fuel);
    QVERIFY(intake->isVisible());
    QCOMPARE(fuel->windowTitle(),
             QString::fromStdString("Fuel Delivery Specs for: " +
                                    fx_->program.engine.ComponentFileNames[3]));
    // Manifold type 3 turns on the injection boxes, here box 0, and leaves box 6 off. In the next
    // test type 1 does the reverse, with box 0 off and box 8 on.
    QVERIFY(fuel->SpecData(0)->isEnabled());
    QVERIFY(!fuel->SpecData(6)->isEnabled());
    QCOMPARE(fuel->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
             QStringLiteral("Electronic Fuel Injection"));
    fuel->Command1(0)->click();
    // Closed by its own hand, it gives the intake editor back the front.
    QTRY_VERIFY(QApplication::activeWindow() == intake);
    QCOMPARE(fx_->program.engine.ChangedFlags[4], 0);
    QCOMPARE(fx_->program.engine.ChangedFlags[0], 0);

    fuel = OpenFuel(intake);
    QVERIFY(fuel);
    // Typed as a user would, then left with Tab, as the range check comes when the box loses the
    // focus.
    vm::testing::TypeOver(fuel->SpecData(0), QStringLiteral("99999"));
    QTest::keyClick(fuel->SpecData(0), Qt::Key_Tab);
    QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t(1));
    QCOMPARE(fx_->prompter.shown[0].title, std::string("Warning"));
    // The warning doesn't undo the entry: the fuel specs count as changed all the same.
    QCOMPARE(fx_->program.engine.ChangedFlags[4], 1);
  }

  void theCarburetorGroupFollowsTheSecondaryVenturis() {
    QVERIFY(StartMain());
    fx_->program.engine.SpecStore[vm::slot::ManifoldType] = " 1";
    fx_->program.engine.SpecStore[vm::slot::FuelCalcOff] = "0";
    fx_->program.engine.SpecStore[vm::slot::SecondaryVenturiCount] = "0";
    vm::IntakeEditor* intake = OpenIntake();
    QVERIFY(intake);
    vm::FuelEditor* fuel = OpenFuel(intake);
    QVERIFY(fuel);
    QVERIFY(!fuel->SpecData(0)->isEnabled());
    QVERIFY(fuel->SpecData(8)->isEnabled());
    QVERIFY(!fuel->SpecData(9)->isEnabled());
    // The store starts the count at 0, which keeps box 9 disabled. Entering 2 in box 7 and leaving
    // it has to enable box 9 while the editor is open, without a refill from the store.
    vm::testing::TypeOver(fuel->SpecData(7), QStringLiteral("2"));
    QTest::keyClick(fuel->SpecData(7), Qt::Key_Tab);
    QTRY_VERIFY(fuel->SpecData(9)->isEnabled());
  }

  // A calculation window takes the focus from the fuel editor. The editor has to stay open through
  // that and become the active window again when the calculation window closes.
  void theFuelEditorStaysOpenForItsCalculationWindow() {
    const vm::testing::OfferedCalculators offered{11};
    std::vector<vm::CalcMenuRequest> opened;
    QWidget* calc = nullptr;
    vm::EditorWindowHooks().OpenCalcWindow = [&](const vm::CalcMenuRequest& r) {
      opened.push_back(r);
      // A real top-level window, since the test is about activation, which a mere record of the
      // request would not cause. It deletes itself on closing, so calc must not be used after
      // close().
      calc = new QWidget(nullptr, Qt::Window);
      calc->setAttribute(Qt::WA_DeleteOnClose);
      calc->show();
      calc->activateWindow();
    };
    QVERIFY(StartMain());
    fx_->program.engine.SpecStore[vm::slot::ManifoldType] = " 0";
    fx_->program.engine.SpecStore[vm::slot::FuelCalcOff] = "0";
    vm::IntakeEditor* intake = OpenIntake();
    QVERIFY(intake);
    vm::FuelEditor* fuel = OpenFuel(intake);
    QVERIFY(fuel);
    QVERIFY(fuel->ClcButton(11)->isEnabled());
    fuel->ClcButton(11)->click();
    QCOMPARE(opened.size(), std::size_t(1));
    QCOMPARE(opened[0].CalcMenuNumber, 11);
    // Component 4 is the fuel delivery, the same number as its change flag.
    QCOMPARE(opened[0].component, 4);
    QVERIFY(vm::testing::WaitActive(calc));
    // Time for a close that would follow the loss of focus a moment later.
    QTest::qWait(30);
    QVERIFY(fuel->isVisible());
    calc->close();
    QTRY_VERIFY(QApplication::activeWindow() == fuel);
  }
};

// Runs init(), a test and cleanup() in turn for each private slot that is a test, and
// cleanupTestCase() once at the end, where the shared program folder goes.
QTEST_MAIN(IntakeEditorTest)
#include "intake_editor_test.moc"
