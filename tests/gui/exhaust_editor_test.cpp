// The exhaust system editor through the main window: open headers and the
// muffler rating, the header design's sections, the collector model as
// stored, and the calculation requests of its buttons.
#include "editors/exhaust_editor.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "editor_test_support.h"
#include "editors/editor_hooks.h"
#include "editors/exhaust_rules.h"
#include "engine/engine_data.h"
#include "engine/notice_codes.h"
#include "engine/shell_state.h"
#include "engine/spec_slots.h"
#include "filelib/file_dialogs.h"
#include "gui_test_support.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;

namespace {

// The number completes the object name "Command1_3", by which Open finds the button in the main
// window.
constexpr int kExhaustButton = 3;

}  // namespace

// Every test starts its own main window through Open on a fixture that they share. It then works
// the editor's widgets directly and compares the result with the engine's SpecStore or
// ChangedFlags, so a pass means the value went through the editor and not only through its boxes.
class ExhaustEditorTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  // Started on the program held by fx_, so it must go before the fixture does; cleanup drops it
  // after each test.
  std::unique_ptr<vm::MainWindow> main_;

  // The editor opened by "Exhaust System Specs" after `prepare` has set
  // the engine's specs.
  vm::ExhaustEditor* Open(const std::function<void(vm::EngineData&)>& prepare = {}) {
    // Each step that fails on the way to the editor returns null, so callers check the pointer
    // before they use it.
    main_ = vm::testing::StartedMainWindow(fx_->program);
    if (!main_) return nullptr;
    main_->activateWindow();
    if (!vm::testing::WaitActive(main_.get())) return nullptr;
    // The specs are set after the main window has started and before the click, so the start
    // cannot overwrite them and the editor opens with them.
    if (prepare) prepare(fx_->program.engine);
    auto* button =
        main_->findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(kExhaustButton));
    if (!button || !button->isEnabled()) return nullptr;
    button->click();
    // The click returns no window, so the editor is fetched from the loaded forms by name; a form
    // of another class also ends as null.
    auto* editor = qobject_cast<vm::ExhaustEditor*>(vm::LoadedForm(QStringLiteral("frmExhaust")));
    if (!editor || !QTest::qWaitForWindowActive(editor, vm::testing::kStateWaitMs)) return nullptr;
    // Waits for the application's own idea of the active window as well, since the tests type into
    // the editor and switch activation away from it.
    if (!QTest::qWaitFor([editor] { return QApplication::activeWindow() == editor; },
                         vm::testing::kStateWaitMs)) {
      return nullptr;
    }
    return editor;
  }

  // Gives null when no radio button has this object name; the tests use the result unchecked, so
  // the name must match exactly.
  static QRadioButton* Option(QWidget* editor, const char* name) {
    return editor->findChild<QRadioButton*>(QString::fromLatin1(name));
  }

 private slots:
  void init() {
    // The fixture is built once, at the first test, and afterwards only reset. This also runs
    // before each data row, so no row sees the specs another one stored.
    if (!fx_) fx_ = std::make_unique<ProgramFolderFixture>();
    fx_->ResetState();
    fx_->prompter.shown.clear();
    vm::InstallFileDialogs(fx_->program);
    vm::InstallSpecEditors(fx_->program);
  }
  void cleanup() {
    vm::UnloadForms();
    // Objects released with deleteLater wait for an event loop, and none runs between tests.
    // Delivering the event here destroys them while the main window still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_.reset();
  }
  // Runs after the last cleanup, so the main window is already gone and QApplication still stands.
  void cleanupTestCase() { fx_.reset(); }

  // A notice the program opens by itself over the editor the user is typing
  // in (the start's notice, the input check's note that stays) takes the
  // activation: the editor stays, with what was typed, and keeps it at OK.
  void aNoticeComingUpByItselfLeavesTheEditorAndWhatIsTyped_data() {
    QTest::addColumn<int>("notice");
    QTest::newRow("start notice") << vm::kNoticeStartupWarning;
    QTest::newRow("four-valve note") << vm::kNoticeFourValveIntake;
  }
  void aNoticeComingUpByItselfLeavesTheEditorAndWhatIsTyped() {
    QFETCH(int, notice);
    // The pointer turns null if the editor is destroyed, so the later checks can tell a lost
    // editor from one that stayed.
    QPointer<vm::ExhaustEditor> editor = Open([](vm::EngineData& engine) {
      engine.SpecStore[vm::slot::OpenHeaders] = "0";
      // The starting 10 differs from the 100 typed below, so the final comparison can only pass if
      // OK stored the typed text.
      engine.SpecStore[vm::slot::ExhaustSystemCfm] = "10";
    });
    QVERIFY(editor);
    QLineEdit* box = editor->SpecData(vm::kExhaustCfmItem);
    box->setFocus();
    // With the old text selected, the typed digits replace the 10 instead of being added to it.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("100"));
    main_->ShowNotice(notice);
    QPointer<vm::NoticeWindow> shown = main_->Notice();
    QVERIFY(shown);
    QVERIFY(vm::testing::WaitActive(shown));
    // The loss of the activation is judged on the next turn of the loop.
    QTest::qWait(50);
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(box->text(), QStringLiteral("100"));
    // The user turns back to the editor and presses OK.
    editor->activateWindow();
    QVERIFY(vm::testing::WaitActive(editor));
    QTest::mouseClick(editor->Command1(0), Qt::LeftButton);
    // OK may hide the editor or destroy it, and either one ends the wait.
    QTRY_VERIFY(!editor || !editor->isVisible());
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::ExhaustSystemCfm], std::string("100"));
    if (shown) shown->close();
  }

  void openHeadersDisableTheRatingUntilFullExhaust() {
    vm::ExhaustEditor* editor = Open([](vm::EngineData& e) {
      e.SpecStore[vm::slot::OpenHeaders] = "1";
      e.SpecStore[vm::slot::ExhaustValvesPorts] = " 1";
    });
    QVERIFY(editor);
    // The fixed part of the title is 26 characters long, counting the space after the colon; what
    // follows it is not compared.
    QCOMPARE(editor->windowTitle().left(26), QStringLiteral("Exhaust System Specs for: "));
    // The stored " 1" has a leading blank, yet the title must show a single space before the 1.
    QCOMPARE(editor->findChild<QGroupBox*>(QStringLiteral("Frame3D3"))->title(),
             QStringLiteral(" Header Primary Specs ( 1 runner/cyl) "));
    QVERIFY(!editor->SpecData(8)->isEnabled());
    QVERIFY(!editor->SpecName(8)->isEnabled());
    // Cleared after the editor has opened, so the flags found at 5 and 0 come from the click
    // alone.
    fx_->program.engine.ChangedFlags.fill(0);
    Option(editor, "Option3D1")->click();
    QVERIFY(editor->SpecData(8)->isEnabled());
    QCOMPARE(fx_->program.engine.ChangedFlags[5], 1);
    QCOMPARE(fx_->program.engine.ChangedFlags[0], 1);
    editor->Command1(0)->click();
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::OpenHeaders], std::string("0"));
  }

  void theDesignEnablesItsHeaderSections() {
    vm::ExhaustEditor* editor = Open();
    QVERIFY(editor);
    QComboBox* design = editor->CmbSpecData(0);
    // The change signal is handled within this call, so the boxes can be checked at once. Index 1
    // opens box 3 but not 4, going back to 0 must close 3 again, and index 3 opens 3 to 6.
    design->setCurrentIndex(1);
    QVERIFY(editor->SpecData(3)->isEnabled());
    QVERIFY(!editor->SpecData(4)->isEnabled());
    design->setCurrentIndex(0);
    QVERIFY(!editor->SpecData(3)->isEnabled());
    design->setCurrentIndex(3);
    for (int item = 3; item <= 6; ++item) QVERIFY(editor->SpecData(item)->isEnabled());
  }

  void theCollectorModelIsShownAndStoredAsItWas() {
    vm::ExhaustEditor* editor =
        Open([](vm::EngineData& e) { e.SpecStore[vm::slot::CollectorModel] = ""; });
    QVERIFY(editor);
    QVERIFY(Option(editor, "Option3D2_0")->isChecked());
    for (int item = 9; item <= 11; ++item) QVERIFY(!editor->SpecData(item)->isEnabled());
    Option(editor, "Option3D2_1")->click();
    QVERIFY(editor->SpecData(9)->isEnabled());
    QVERIFY(!editor->SpecData(10)->isEnabled());
    // Going to the second option and back must store the same text the test began with, not a
    // number for the option.
    Option(editor, "Option3D2_0")->click();
    editor->Command1(0)->click();
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::CollectorModel], std::string(""));
  }

  void aCollectorModelItDoesNotKnowIsLeftAlone() {
    vm::ExhaustEditor* editor =
        Open([](vm::EngineData& e) { e.SpecStore[vm::slot::CollectorModel] = "7"; });
    QVERIFY(editor);
    // 7 matches none of the three options, so none may appear chosen, and OK must then leave the
    // stored text as it is.
    for (const char* name : {"Option3D2_0", "Option3D2_1", "Option3D2_2"}) {
      QVERIFY(!Option(editor, name)->isChecked());
    }
    editor->Command1(0)->click();
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::CollectorModel], std::string("7"));
  }

  void aSectionDiameterButtonAsksForItsOwnItemOnTheExhaustSide() {
    const vm::testing::OfferedCalculators offered{14, 15, 16, 17, 24};
    std::vector<vm::CalcMenuRequest> opened;
    std::string storedLength;
    // The hook stands in for the calculation window. It copies the length at the moment of the
    // call, because reading the store afterwards could not show that it was written before the
    // request.
    vm::EditorWindowHooks().OpenCalcWindow = [&](const vm::CalcMenuRequest& r) {
      opened.push_back(r);
      storedLength = fx_->program.engine.SpecStore[vm::slot::CollectorLength];
    };
    vm::ExhaustEditor* editor = Open([](vm::EngineData& e) {
      e.SpecStore[vm::slot::ExhaustDesign] = " 3";
      e.SpecStore[vm::slot::CollectorModel] = "2";
    });
    QVERIFY(editor);
    QVERIFY(editor->ClcButton(3)->isEnabled());
    // The 12 is only in the box at this point and OK is never pressed, so the button's click
    // itself has to store it.
    editor->SpecData(9)->setText(QStringLiteral("12"));
    editor->ClcButton(3)->click();
    // Checked first because a failed comparison leaves the test, and the lines below need an
    // element at 0.
    QCOMPARE(opened.size(), std::size_t(1));
    QCOMPARE(opened[0].CalcMenuNumber, 17);
    QCOMPARE(opened[0].CalcMenuSide, 1);
    QCOMPARE(opened[0].item, 3);
    QCOMPARE(opened[0].component, 5);
    QCOMPARE(opened[0].live.Text(9), std::string("12"));
    // The exhaust specs are in the spec store before the window loads.
    QCOMPARE(storedLength, std::string("12"));
  }
};

QTEST_MAIN(ExhaustEditorTest)
#include "exhaust_editor_test.moc"
