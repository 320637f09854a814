// The short block, head, intake and exhaust calculators as a user meets
// them: the editors' "Clc" buttons that open them are live, and the bore
// calculator computes from the opener's boxes and uses its value.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "calcmenus/calc_data_window.h"
#include "editor_test_support.h"
#include "editors/editor_hooks.h"
#include "engine/spec_slots.h"
#include "filelib/file_dialogs.h"
#include "gui_test_support.h"
#include "started_main_window.h"
#include "state_waits.h"
#include "text_fit_check.h"

using vm::testing::ProgramFolderFixture;

namespace {

// The short block editor as far as the bore calculator reads it.
class ShortBlockStandIn : public QWidget {
 public:
  // Shown at once, because the test waits for it to become the active window before it opens the
  // calculator.
  explicit ShortBlockStandIn(vm::ShellState& shell) : shell_(shell) {
    setObjectName(QStringLiteral("opener"));
    show();
  }
  void OpenBore() {
    vm::CalcMenuRequest request;
    request.CalcMenuNumber = 61;
    request.component = 1;
    // Bore, stroke and cylinders as the editor's boxes would give them. The second and third turn
    // up in the calculator's boxes 2 and 3, as "3.48" and "8".
    request.live.texts = {"4", "3.48", "8"};
    // The callback holds this widget, so the widget must still exist whenever the calculator calls
    // it.
    request.Reactivate = [this] { activateWindow(); };
    shell_.ChildWindowFlag = 1;
    vm::EditorWindowHooks().OpenCalcWindow(request);
  }

 private:
  vm::ShellState& shell_;
};

// One editor to open and the names of the calculation buttons that must be enabled in it.
struct EditorButtons {
  int mainButton;  // the main window's button that opens the editor
  const char* form;
  std::vector<const char*> buttons;
};

}  // namespace

// The program folder is made once and reset before each test, while windows are made anew. The
// installed openers connect the main window's buttons and the calculation hook to the real
// windows, so they are put in place before a test opens anything.
class BlockHeadCalculatorsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  std::unique_ptr<vm::MainWindow> main_;

 private slots:
  void init() {
    if (!fx_) fx_ = std::make_unique<ProgramFolderFixture>();
    fx_->ResetState();
    fx_->prompter.shown.clear();
    vm::InstallFileDialogs(fx_->program);
    vm::InstallSpecEditors(fx_->program);
  }
  void cleanup() {
    // May be null when a test closed the calculator itself, and deleting null does nothing.
    // Calculator and editors go before the main window, and deletions still pending are then
    // carried out so that none reaches into the next test.
    delete vm::LoadedCalcWindow();
    vm::UnloadForms();
    main_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void cleanupTestCase() { fx_.reset(); }

  void theEditorsCalculationButtonsAreLive() {
    const std::vector<EditorButtons> editors = {
        {0, "frmShortBlock", {"ClcBttn_0", "ClcBttn_1", "ClcBttn_6", "ClcBttn_11"}},
        {1,
         "frmHead",
         {"ClcBttn_2", "ClcBttn_4", "ClcBttn_5", "ClcBttn_6", "ClcBttn_10", "ClcBttn_12",
          "ClcBttn_13", "Command1_8"}},
        {2, "frmIntake", {"ClcBttn_0", "ClcBttn_3"}},
        {3, "frmExhaust", {"ClcBttn_1", "ClcBttn_7"}},
    };
    for (const EditorButtons& e : editors) {
      main_ = vm::testing::StartedMainWindow(fx_->program);
      QVERIFY(main_);
      // Both sides of the head use one flow coefficient, whose button is then shown live.
      fx_->program.engine.SpecStore[vm::slot::IntakeUseSingleFlowCoef] = "1";
      // Set before the click below, so that the head editor finds both values when it opens.
      fx_->program.engine.SpecStore[vm::slot::ExhaustUseSingleFlowCoef] = "1";
      main_->activateWindow();
      QVERIFY(vm::testing::WaitActive(main_.get()));
      // The number completes the button's name: 1 gives "Command1_1", which opens "frmHead".
      main_->findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(e.mainButton))->click();
      QWidget* editor = vm::LoadedForm(QString::fromLatin1(e.form));
      QVERIFY(vm::testing::WaitActive(editor));
      for (const char* name : e.buttons) {
        auto* button = editor->findChild<QPushButton*>(QString::fromLatin1(name));
        QVERIFY2(button && button->isEnabled(), (std::string(e.form) + " " + name).c_str());
      }
      // The editor is unloaded before its main window goes, and the next round starts with a new
      // pair.
      vm::UnloadForms();
      main_.reset();
    }
  }

  // Every calculator's labels, lists, outputs and note fit, at the
  // default font and at a wide one.
  void everyCalculatorsTextFits() {
    const QFont normal = QApplication::font();
    // Clipped texts are gathered over all calculators and both fonts, so one run reports them
    // together, each marked like "61 wide: ".
    QStringList findings;
    for (const bool wide : {false, true}) {
      if (wide) QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
      for (const int number : {1, 2, 61, 62, 6, 35, 5, 3, 7, 14, 4, 8, 15}) {
        vm::CalcMenuRequest request;
        request.CalcMenuNumber = number;
        request.CalcMenuSide = number == 14 ? 1 : 0;
        request.live.texts = {"4", "3.48", "8"};
        vm::EditorWindowHooks().OpenCalcWindow(request);
        vm::CalcDataWindow* calc = vm::LoadedCalcWindow();
        QVERIFY(calc);
        // The texts are measured once the window is really on screen, when its layout has been
        // done.
        QVERIFY(QTest::qWaitForWindowExposed(calc, vm::testing::kStateWaitMs));
        if (number == 7) {
          // Volume and length: the runner's longest note.
          auto* method = calc->findChild<QComboBox*>(QStringLiteral("Combo1_1"));
          method->setCurrentIndex(0);
          // Setting the index in code does not send this signal, which Qt keeps for a choice by
          // the user, so it is sent by hand.
          emit method->activated(0);
        }
        for (const QString& clipped : vm::testing::ClippedTexts(calc)) {
          findings << QStringLiteral("%1%2: ").arg(number).arg(wide ? " wide" : "") + clipped;
        }
        // Deleted at once so that the next number is not measured on this window.
        delete calc;
      }
    }
    // Restored before the check, because a failing check leaves the function and the wide font
    // would stay for later tests.
    QApplication::setFont(normal);
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
  }

  void theBoreOfADisplacementIsComputedAndUsed() {
    vm::EngineData& engine = fx_->program.engine;
    engine.SpecStore[vm::slot::Bore] = "4";
    // The stroke stored differs from the editor's box, so the window offers it.
    engine.SpecStore[vm::slot::Stroke] = "3.5";
    engine.SpecStore[vm::slot::CylinderCount] = "8";
    ShortBlockStandIn opener(fx_->program.shell);
    QVERIFY(vm::testing::WaitActive(&opener));
    opener.OpenBore();
    vm::CalcDataWindow* calc = vm::LoadedCalcWindow();
    QVERIFY(vm::testing::WaitActive(calc));
    QCOMPARE(calc->CalcData(2)->text(), QStringLiteral("3.48"));
    QCOMPARE(calc->CalcData(3)->text(), QStringLiteral("8"));
    // Empty until the displacement is given, as the other two inputs alone do not fix a bore.
    QVERIFY(calc->CalcOutData(0)->text().isEmpty());
    vm::testing::TypeOver(calc->CalcData(1), QStringLiteral("350"));
    // Tab leaves the box and completes the entry. The bore is the root of 350 / (0.7854 x 3.48 x
    // 8), which is the root of 16.007, or 4.001.
    QTest::keyClick(calc->CalcData(1), Qt::Key_Tab);
    QCOMPARE(calc->CalcOutData(0)->text(), QStringLiteral("4.001"));
    // Scripted before the click, which brings up the question about the stroke. With No the bore
    // is stored as 4.001 and the stroke stays 3.5, not the 3.48 used in the calculation. The
    // cylinder count is the same on both sides, and just one question is expected.
    fx_->prompter.answers = {vm::Answer::No};
    calc->UseButton()->click();
    QTRY_VERIFY(vm::LoadedCalcWindow() == nullptr);
    QCOMPARE(fx_->prompter.shown.size(), std::size_t(1));
    QCOMPARE(fx_->prompter.shown[0].title, std::string("Change Stroke Also?"));
    QCOMPARE(engine.SpecStore[vm::slot::Bore], std::string("4.001"));
    QCOMPARE(engine.SpecStore[vm::slot::Stroke], std::string("3.5"));
    QCOMPARE(engine.SpecStore[vm::slot::CylinderCount], std::string("8"));
  }
};

QTEST_MAIN(BlockHeadCalculatorsTest)
#include "block_head_calculators_test.moc"
