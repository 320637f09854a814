// The cam and valve train editor and the valve-train dynamics editor as a
// user meets them through the main window: the timing forms following one
// another, the cam-file boxes, the pick, the dynamics switch and the
// dynamics editor's follower rules, stiffness slots and calculation buttons.
#include "editors/cam_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "editor_test_support.h"
#include "editors/cam_editor_rules.h"
#include "editors/dynamics_editor.h"
#include "editors/editor_hooks.h"
#include "engine/spec_slots.h"
#include "filelib/file_dialogs.h"
#include "gui_test_support.h"
#include "sim/table/results_table.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;

namespace {

// Null when the form held under this name is not a cam editor, because qobject_cast fails quietly.
// Callers must check the pointer before use.
vm::CamEditor *LoadedCam() {
  return qobject_cast<vm::CamEditor *>(vm::LoadedForm(QStringLiteral("frmCamx")));
}
// Found by form name in the same way as the cam editor, and null under the same condition.
vm::DynamicsEditor *LoadedDynamics() {
  return qobject_cast<vm::DynamicsEditor *>(vm::LoadedForm(QStringLiteral("frmDynamics")));
}

}  // namespace

// The tests share one program folder, since building it is left to the first init. The main window
// and the editors are made anew for each test, so whatever a test changes in the program has to be
// put back before the next one.
class CamEditorTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  // Declared after fx_ so that it is destroyed first: the window is built on fx_->program.
  std::unique_ptr<vm::MainWindow> main_;

  // The editor opened by the main window's "Cam/Valve Train Specs" button.
  vm::CamEditor *Open() {
    // QVERIFY cannot be used in a function that returns a value, so every failed step here ends in
    // null and the tests begin with QVERIFY(editor). The window is kept in main_ because the
    // editor is used long after Open has returned.
    main_ = vm::testing::StartedMainWindow(fx_->program);
    if (!main_) return nullptr;
    main_->activateWindow();
    if (!vm::testing::WaitActive(main_.get())) return nullptr;
    auto *button = main_->findChild<QPushButton *>(QStringLiteral("Command1_4"));
    if (!button || !button->isEnabled()) return nullptr;
    button->click();
    vm::CamEditor *editor = LoadedCam();
    return vm::testing::WaitActive(editor) ? editor : nullptr;
  }

  // A typed value is judged and spread to the other boxes when its box loses the focus, which Tab
  // brings about. The events are then run so that the tests can compare the other boxes straight
  // away.
  static void Leave(QWidget *box) {
    QTest::keyClick(box, Qt::Key_Tab);
    QCoreApplication::processEvents();
  }

 private slots:
  void init() {
    if (!fx_) fx_ = std::make_unique<ProgramFolderFixture>();
    // The folder outlives the single test, so the state goes back to the start here. With the
    // prompter's lists emptied, shown[0] and the message counts refer to the running test alone.
    fx_->ResetState();
    fx_->prompter.shown.clear();
    fx_->prompter.files.clear();
    vm::InstallFileDialogs(fx_->program);
    vm::InstallSpecEditors(fx_->program);
  }
  void cleanup() {
    vm::UnloadForms();
    // Forms left to deleteLater are deleted here and now, while the main window still exists.
    // Without this they could outlive main_, which goes next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_.reset();
  }
  void cleanupTestCase() { fx_.reset(); }

  void opensOnTheEngineWithoutMarkingItChanged() {
    vm::CamEditor *editor = Open();
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(),
             QStringLiteral("Cam/Valve Train Specs for: SB Hyd 224-234 110 LSA"));
    // An edit in this editor sets flag 6, as the next test shows. Filling the boxes on opening
    // must not pass for an edit.
    QCOMPARE(fx_->program.engine.ChangedFlags[6], 0);
    QCOMPARE(fx_->program.engine.ChangedFlags[0], 0);
    QCOMPARE(editor->SpecName(1)->text(), QStringLiteral("Duration @ .050 \""));
    QCOMPARE(editor->SpecName(2)->text(), QStringLiteral("Open @ .050 \", BTDC"));
    QCOMPARE(editor->SpecData(27)->text(), QStringLiteral("110.0"));
    // Both lobes are given by numbers and their durations at .200 show.
    QVERIFY(!editor->Check1(0)->isChecked());
    QVERIFY(editor->SpecData(1)->isVisible());
    QVERIFY(!editor->SpecData(12)->isVisible());
    QVERIFY(!editor->FrameButton(5)->isVisible());
    QVERIFY(editor->Label1(3)->text().toDouble() > 100);
    QVERIFY(editor->Label1(4)->text().toDouble() > editor->Label1(3)->text().toDouble());
    // "See Specs for Dynamics" waits for "Yes" and for its window.
    QCOMPARE(editor->FrameButton(7)->isEnabled(),
             editor->DynamicsYes()->isChecked() && vm::SpecEditorOpeners().count("frmDynamics"));
    // Storing what was opened marks nothing either.
    editor->StoreSpecs();
    QCOMPARE(fx_->program.engine.ChangedFlags[6], 0);
  }

  void anEditedCenterlineMovesEventsSeparationAndAdvance() {
    vm::CamEditor *editor = Open();
    QVERIFY(editor);
    const QString duration = editor->SpecData(1)->text();
    const double exhaustCl = editor->SpecData(13)->text().toDouble();
    vm::testing::TypeOver(editor->SpecData(0), QStringLiteral("100"));
    Leave(editor->SpecData(0));
    const double d = duration.toDouble();
    // With the centerline at 100, a duration of 224 would open at 112 - 100 = 12 degrees BTDC and
    // close at 112 + 100 - 180 = 32. The duration itself is held while the centerline moves.
    QCOMPARE(editor->SpecData(2)->text().toDouble(), d / 2 - 100);
    QCOMPARE(editor->SpecData(3)->text().toDouble(), d / 2 + 100 - 180);
    // The separation is the mean of both centerlines: 114 on the exhaust side would give (114 +
    // 100) / 2 = 107. An intake centerline below the separation counts as advance.
    QCOMPARE(editor->SpecData(27)->text().toDouble(), (exhaustCl + 100) / 2);
    QVERIFY(editor->CmbSpecData(26)->currentText().endsWith(QStringLiteral(" Advance")));
    QCOMPARE(fx_->program.engine.ChangedFlags[6], 1);
    // Events typed give the duration and centerline back.
    vm::testing::TypeOver(editor->SpecData(2), QStringLiteral("24"));
    Leave(editor->SpecData(2));
    vm::testing::TypeOver(editor->SpecData(3), QStringLiteral("56"));
    Leave(editor->SpecData(3));
    // Both events are needed to fix the lobe, so the result is compared after the second box is
    // left: 24 + 180 + 56 = 260 degrees of duration, and 260 / 2 - 24 = 106 for the centerline.
    QCOMPARE(editor->SpecData(1)->text(), QStringLiteral("260"));
    QCOMPARE(editor->SpecData(0)->text(), QStringLiteral("106"));
  }

  void anAdvanceBeyondTenIsRefusedAndRestored() {
    vm::CamEditor *editor = Open();
    QVERIFY(editor);
    QComboBox *advance = editor->CmbSpecData(26);
    const QString before = advance->currentText();
    vm::testing::TypeOver(advance, QStringLiteral("10.5"));
    // Read after the typing but before the box is left, since it is on leaving that a valid
    // advance would be applied. The refused 10.5, just past the limit, must leave this centerline
    // alone.
    const QString intake = editor->SpecData(0)->text();
    Leave(advance);
    QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t(1));
    QCOMPARE(fx_->prompter.shown[0].text,
             std::string("You must enter a value between -10 and 10 for Cam Advance."));
    QCOMPARE(advance->currentText(), before);
    QCOMPARE(editor->SpecData(0)->text(), intake);
    // Tab had already moved the focus on, so the refusal has to bring it back to the box for
    // another try.
    QTRY_VERIFY(advance->hasFocus());
    vm::testing::TypeOver(advance, QStringLiteral("4 retard"));
    Leave(advance);
    // An accepted entry is rewritten in the list's own form: the lower-case "4 retard" gains its
    // decimal and its capital.
    QCOMPARE(advance->currentText(), QStringLiteral("4.0 Retard"));
  }

  void aCamFileHidesTheNumbersAndAMissingOneEmptiesTheDurations() {
    // The results of an earlier run.
    fx_->program.results.ResultRowCount = 7;
    vm::CamEditor *editor = Open();
    QVERIFY(editor);
    // The name has to be in the box before the switch is clicked, because the click makes the
    // editor look for the file at once.
    editor->SpecData(12)->setText(QStringLiteral("GONE.CAM"));
    editor->Check1(0)->click();
    QVERIFY(!editor->SpecData(1)->isVisible());
    QVERIFY(editor->SpecData(12)->isVisible());
    QVERIFY(editor->FrameButton(5)->isVisible());
    // The exhaust still shows its numbers, so the captions stay.
    QVERIFY(editor->SpecName(1)->isVisible());
    QVERIFY(editor->SpecName(12)->isVisible());
    // The missing intake file empties both duration labels, although the exhaust lobe is still
    // given by numbers. Going back to numbers fills both again.
    QCOMPARE(editor->Label1(3)->text(), QString());
    QCOMPARE(editor->Label1(4)->text(), QString());
    editor->Check1(0)->click();
    QVERIFY(!editor->Label1(3)->text().isEmpty());
    QVERIFY(!editor->Label1(4)->text().isEmpty());
    QVERIFY(!editor->SpecName(12)->isVisible());
    // Working out the durations at .200 must not disturb the results of the last run, here
    // represented by a row count of 7.
    QCOMPARE(fx_->program.results.ResultRowCount, int16_t(7));
    fx_->program.results.ResultRowCount = 0;
  }

  void aPickedFileInCamFilesIsStoredByItsName() {
    vm::CamEditor *editor = Open();
    QVERIFY(editor);
    editor->Check1(1)->click();
    // The answer is laid out before the click because the pick is settled inside it. The prompter
    // returns a full path, and for a file in CAMFILES the box keeps the bare name. An answer of
    // std::nullopt stands for Cancel.
    fx_->prompter.files = {(fx_->Path() / "CAMFILES" / "SB224INT.CAM").string()};
    editor->FrameButton(6)->click();
    QCOMPARE(editor->SpecData(25)->text(), QStringLiteral("SB224INT.CAM"));
    QCOMPARE(fx_->prompter.fileRequests.back().title, std::string("Pick Exhaust Cam File"));
    // Cancel leaves the box as it was.
    fx_->prompter.files = {std::nullopt};
    editor->FrameButton(6)->click();
    QCOMPARE(editor->SpecData(25)->text(), QStringLiteral("SB224INT.CAM"));
    editor->StoreSpecs();
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::ExhaustCamFile], std::string("SB224INT.CAM"));
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::ExhaustUseCamFile], std::string("1"));
    QCOMPARE(fx_->program.engine.ChangedFlags[6], 1);
  }

  void typedCamFileNamesNeedThePreference() {
    vm::CamEditor *editor = Open();
    QVERIFY(editor);
    editor->Check1(0)->click();
    QLineEdit *box = editor->SpecData(12);
    const QString before = box->text();
    // Two refused keys tell the messages apart: the short note comes with each key, the longer
    // notice with the first alone. The focus is set again each time because a message may have
    // taken it away.
    for (int i = 0; i < 2; ++i) {
      box->setFocus();
      QTRY_VERIFY(box->hasFocus());
      QTest::keyClick(box, Qt::Key_X);
      QCoreApplication::processEvents();
    }
    // Messages may arrive after the key has been handled, so they get a moment before they are
    // counted.
    QTest::qWait(20);
    std::size_t notes = 0, notices = 0;
    for (const vm::Message &m : fx_->prompter.shown) {
      if (m.text == vm::kPickCamFileNote) ++notes;
      if (m.text == vm::kTypedCamFileNotice) ++notices;
    }
    QCOMPARE(notes, std::size_t(2));
    QCOMPARE(box->text(), before);
    // The longer notice once in a run of the program.
    QCOMPARE(notices, std::size_t(1));

    // Allowed: a typed name stays exactly as typed.
    fx_->program.prefs.Prefs[vm::kPrefAllowTypedCamFile] = 1;
    vm::testing::TypeOver(box, QStringLiteral("my cam.cam"));
    Leave(box);
    QCOMPARE(box->text(), QStringLiteral("my cam.cam"));
  }

  void dynamicsOpensFromTheCamEditorAndComesBack() {
    vm::CamEditor *editor = Open();
    QVERIFY(editor);
    editor->DynamicsYes()->click();
    QVERIFY(editor->FrameButton(7)->isEnabled());
    // Answering "Yes" may itself count as a change. With all flags at zero, what the checks below
    // find in flags 6 and 8 comes from the dynamics editor.
    fx_->program.engine.ChangedFlags.fill(0);
    // The box for this value will read "Program will guess". The stored stiffness is remembered to
    // show that closing the editor does not write those words over it.
    const std::string stiffness = fx_->program.engine.SpecStore[vm::slot::IntakeLifterStiffness];
    editor->FrameButton(7)->click();
    vm::DynamicsEditor *dynamics = LoadedDynamics();
    QVERIFY(vm::testing::WaitActive(dynamics));
    // Gives a queued hide time to happen, so that the visibility check below means something.
    QTest::qWait(20);
    QVERIFY2(editor->isVisible(), "the cam editor stays while the dynamics are up");
    QCOMPARE(fx_->program.shell.CurrentComponent, 8);
    QCOMPARE(dynamics->windowTitle(),
             QStringLiteral("Valve Train Dynamics Specs for: SB Hyd 224-234 110 LSA"));
    QCOMPARE(dynamics->SpecData(4)->text(), QStringLiteral("Program will guess"));
    QVERIFY(!dynamics->SpecData(4)->isEnabled());
    QCOMPARE(fx_->program.engine.ChangedFlags[8], 0);

    // A bucket on the intake side disables its rocker and follower items only.
    dynamics->CmbSpecData(0)->setCurrentIndex(1);
    QVERIFY(!dynamics->SpecData(2)->isEnabled());
    QVERIFY(!dynamics->SpecData(3)->isEnabled());
    QVERIFY(dynamics->SpecData(9)->isEnabled());
    dynamics->CmbSpecData(7)->setCurrentIndex(3);
    QCOMPARE(dynamics->SpecName(10)->text(), QStringLiteral("Rocker Arm Mass, gms"));
    dynamics->CmbSpecData(7)->setCurrentIndex(4);
    QCOMPARE(dynamics->SpecName(10)->text(), QStringLiteral("Eff Lifter Mass, gms"));
    // Set back to 3 so that the value stored on closing is known. The steps through 3 and 4 show
    // the caption of box 10 following the choice both ways.
    dynamics->CmbSpecData(7)->setCurrentIndex(3);
    QCOMPARE(fx_->program.engine.ChangedFlags[8], 1);

    dynamics->Command1(0)->click();
    QTRY_VERIFY(editor->isActiveWindow());
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::IntakeLifterStiffness], stiffness);
    // A slot is the start of the section plus the number of the box, so box 7 of section 8 lies at
    // SectionStart[8] + 7. The list index is stored as text with a leading space.
    QCOMPARE(fx_->program.engine.SpecStore[vm::SectionStart[8] + 7], std::string(" 3"));
    QCOMPARE(fx_->program.engine.ChangedFlags[6], 0);
    // The dynamics change is one of the cam file's: the save speaks of changes.
    fx_->prompter.answers = {vm::Answer::Cancel};
    editor->Command1(3)->click();
    QVERIFY(!fx_->prompter.shown.empty());
    // Flag 6 is still 0 here, so the save has to take the dynamics changes into account to avoid
    // saying "No changes".
    QVERIFY(fx_->prompter.shown.back().text.find("No changes") == std::string::npos);
  }

  void theExhaustSpringButtonAsksForMenu34OnTheExhaustSide() {
    const vm::testing::OfferedCalculators offered{30, 31, 32, 34};
    std::vector<vm::CalcMenuRequest> opened;
    // Keeps the request in place of opening a calculator, so that its fields can be compared
    // afterwards.
    vm::EditorWindowHooks().OpenCalcWindow = [&](const vm::CalcMenuRequest &r) {
      opened.push_back(r);
    };
    vm::CamEditor *editor = Open();
    QVERIFY(editor);
    editor->DynamicsYes()->click();
    editor->FrameButton(7)->click();
    vm::DynamicsEditor *dynamics = LoadedDynamics();
    QVERIFY(vm::testing::WaitActive(dynamics));
    dynamics->CmbSpecData(7)->setCurrentIndex(2);
    // Follower choice 2 switches off button 10 and leaves its neighbour 9 usable.
    QVERIFY(!dynamics->ClcButton(10)->isEnabled());
    QVERIFY(dynamics->ClcButton(9)->isEnabled());
    dynamics->ClcButton(12)->click();
    QCOMPARE(opened.size(), std::size_t(1));
    QCOMPARE(opened[0].CalcMenuNumber, 34);
    QCOMPARE(opened[0].CalcMenuSide, 1);
    QCOMPARE(opened[0].component, 8);
    // The request carries the choice as it stands in the open editor: index 2 was picked above,
    // and the editor has not been closed with it.
    QCOMPARE(opened[0].live.ListIndex(7), 2);
  }
};

QTEST_MAIN(CamEditorTest)
#include "cam_editor_test.moc"
