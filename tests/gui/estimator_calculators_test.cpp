// The air meter, restrictor, valve-train, supercharger and intercooler
// calculators as the editors meet them: every "Clc" button that opens one
// is live without help from the test, the spring calculator opened for the
// exhaust side writes both of that side's springs, and the turbo's nozzle
// calculator takes the island flow from the editor and hands its result
// back to it.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "calcmenus/calc_data_window.h"
#include "editor_test_support.h"
#include "editors/editor_hooks.h"
#include "editors/spec_editor_window.h"
#include "editors/turbo_editor.h"
#include "engine/spec_slots.h"
#include "filelib/file_dialogs.h"
#include "gui_test_support.h"
#include "settings/preferences.h"
#include "started_main_window.h"
#include "state_waits.h"
#include "text_fit_check.h"

using vm::testing::ProgramFolderFixture;
using vm::testing::WaitActive;

namespace {

// The 7 serves two purposes here: it is the place of the exhaust list among the 14 list indexes of
// a request, and the distance between an intake slot and its exhaust twin, so IntakeSpringRate + 7
// is the exhaust spring rate.
constexpr int kExhaustSide = 7;  // the dynamics editor's exhaust column starts here

// Stands in for the dynamics editor: its boxes with the valve-train type
// lists of both sides.
class DynamicsOpener : public QWidget {
 public:
  // Shows itself at once, so a test can wait for it to be the active window before it calls Open.
  // It keeps only a reference to the shell, which has to outlive it.
  explicit DynamicsOpener(vm::ShellState& shell) : shell_(shell) {
    setObjectName(QStringLiteral("opener"));
    show();
  }
  // Builds the request a real editor would send: 14 empty texts, and 14 list indexes at -1 except
  // the two valve-train types, at 0 for the intake and 7 for the exhaust. Only the intake's type
  // can be chosen; the exhaust's stays 0. The window is not returned, so callers fetch it with
  // LoadedCalcWindow.
  void Open(int number, int side, int intakeType = 0) {
    vm::CalcMenuRequest request;
    request.CalcMenuNumber = number;
    request.CalcMenuSide = side;
    request.component = 8;
    request.live.texts.assign(14, "");
    request.live.listIndexes.assign(14, -1);
    request.live.listIndexes[0] = intakeType;
    request.live.listIndexes[kExhaustSide] = 0;
    shell_.ChildWindowFlag = 1;
    vm::EditorWindowHooks().OpenCalcWindow(request);
  }

 private:
  vm::ShellState& shell_;
};

// The Tab takes the focus out of the box, so the entry is finished the way a user finishes it
// before the outputs are read.
void Enter(vm::CalcDataWindow* calc, int row, const char* text) {
  vm::testing::TypeOver(calc->CalcData(row), QString::fromLatin1(text));
  QTest::keyClick(calc->CalcData(row), Qt::Key_Tab);
}

// setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by the user, so
// the signal is sent by hand after the index is in place.
void Choose(QComboBox* list, int index) {
  list->setCurrentIndex(index);
  emit list->activated(index);
}

}  // namespace

// Tests reach a calculator in two ways: through a real editor's button, opened by OpenEditor, or
// through DynamicsOpener, which sends the request directly. Either way the window is then found
// with LoadedCalcWindow, and results are checked in the window, in SpecStore, or in the editor
// that asked. The program fixture is shared by all tests and reset before each.
class EstimatorCalculatorsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  std::unique_ptr<vm::MainWindow> main_;

  // Opens the editor registered under `form` over a fresh main window. Gives nullptr when the main
  // window is not there or the editor does not become active, so callers check the result first.
  vm::SpecEditorWindow* OpenEditor(const char* form,
                                   const std::function<void(vm::EngineData&)>& prepare) {
    main_ = vm::testing::ActiveMainWindow(fx_->program);
    if (!main_) return nullptr;
    // The specs are changed before the opener runs, so that the editor already finds them when it
    // sets up its boxes and buttons.
    prepare(fx_->program.engine);
    vm::SpecEditorOpeners().at(form)();
    auto* editor = qobject_cast<vm::SpecEditorWindow*>(vm::LoadedForm(QString::fromLatin1(form)));
    return WaitActive(editor) ? editor : nullptr;
  }

 private slots:
  // The fixture is built by the first test only and reused after that. The list of shown prompts
  // is emptied because several tests require that none appeared.
  void init() {
    if (!fx_) fx_ = std::make_unique<ProgramFolderFixture>();
    fx_->ResetState();
    fx_->prompter.shown.clear();
    vm::InstallFileDialogs(fx_->program);
    vm::InstallSpecEditors(fx_->program);
  }
  // Windows go from the innermost outwards: the calculator, then the forms, then whatever was
  // queued with deleteLater, and the main window last. Without the explicit sendPostedEvents the
  // queued deletions could still be waiting when main_ is destroyed.
  void cleanup() {
    delete vm::LoadedCalcWindow();
    vm::UnloadForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_.reset();
  }
  void cleanupTestCase() { fx_.reset(); }

  // The two lists go by position: button items[i] must open calculator menus[i]. In the dynamics
  // editor the exhaust buttons are the intake ones plus 7, so buttons 5 and 12 both open 34.
  void theEditorsButtonsOpenTheirCalculators_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QList<int>>("items");
    QTest::addColumn<QList<int>>("menus");
    QTest::newRow("intake") << "frmIntake" << QList<int>{10, 11} << QList<int>{42, 43};
    QTest::newRow("dynamics") << "frmDynamics" << QList<int>{1, 2, 3, 5, 6, 8, 9, 10, 12, 13}
                              << QList<int>{30, 31, 32, 34, 34, 30, 31, 32, 34, 34};
    QTest::newRow("roots") << "frmRoots" << QList<int>{3, 9} << QList<int>{40, 47};
    QTest::newRow("cent") << "frmCent" << QList<int>{5, 14} << QList<int>{41, 47};
    QTest::newRow("turbo") << "frmTurbo" << QList<int>{0, 5, 6, 11, 16}
                           << QList<int>{45, 46, 45, 46, 47};
  }
  void theEditorsButtonsOpenTheirCalculators() {
    QFETCH(QString, form);
    QFETCH(QList<int>, items);
    QFETCH(QList<int>, menus);
    const std::string name = form.toStdString();
    // One set of specs serves all five editors, so a single function prepares every row of the
    // table.
    vm::SpecEditorWindow* editor = OpenEditor(name.c_str(), [](vm::EngineData& e) {
      e.SpecStore[vm::slot::ManifoldType] = " 3";  // an injected manifold has the meters
      e.SpecStore[vm::slot::HasAirMeter] = " 1";
      e.SpecStore[vm::slot::HasRestrictor] = " 1";
      e.SpecStore[vm::slot::IntakeValveTrainType] = " 0";
      e.SpecStore[vm::slot::ExhaustValveTrainType] = " 0";
      for (int intercooler : {vm::slot::RootsIntercoolerEff, vm::slot::CentIntercoolerEff,
                              vm::slot::TurboIntercoolerEff}) {
        e.SpecStore[static_cast<std::size_t>(intercooler)] = " 1";
      }
      e.SpecStore[vm::slot::TurboStages] = " 2";
    });
    QVERIFY(editor);
    // Each calculator is cancelled and the editor made active again before the next button is
    // pressed, so no round starts with an earlier calculator in front.
    for (int i = 0; i < items.size(); ++i) {
      QVERIFY2(editor->ClcButton(items[i])->isEnabled(), qPrintable(QString::number(items[i])));
      editor->ClcButton(items[i])->click();
      vm::CalcDataWindow* calc = vm::LoadedCalcWindow();
      QVERIFY(WaitActive(calc));
      QCOMPARE(calc->Form().CalcMenuNumber, menus[i]);
      QVERIFY(fx_->prompter.shown.empty());
      calc->CancelButton()->click();
      editor->activateWindow();
      QVERIFY(WaitActive(editor));
    }
  }

  void theExhaustSpringCalculatorWritesBothExhaustSprings() {
    main_ = vm::testing::ActiveMainWindow(fx_->program);
    QVERIFY(main_);
    auto& store = fx_->program.engine.SpecStore;
    // The intake springs get known values first, so that a write to the wrong side would show at
    // the end.
    store[vm::slot::IntakeSpringRate] = "400";
    store[vm::slot::IntakeSeatedSpringForce] = "120";
    DynamicsOpener opener(fx_->program.shell);
    QVERIFY(WaitActive(&opener));
    opener.Open(34, 1);
    vm::CalcDataWindow* calc = vm::LoadedCalcWindow();
    QVERIFY(WaitActive(calc));
    // Two points on the spring: 300 at 1.9 and 750 at 1.4. The rate is (750 - 300) / (1.9 - 1.4) =
    // 900, and the seated force is the 300 of the first point.
    for (const auto& [row, text] : {std::pair{1, "300"}, {2, "1.9"}, {3, "750"}, {4, "1.4"}}) {
      Enter(calc, row, text);
    }
    QCOMPARE(calc->CalcOutData(0)->text(), QStringLiteral("900"));
    QCOMPARE(calc->CalcOutData(1)->text(), QStringLiteral("300"));
    calc->UseButton()->click();
    QCOMPARE(store[vm::slot::IntakeSpringRate + kExhaustSide], std::string("900"));
    QCOMPARE(store[vm::slot::IntakeSeatedSpringForce + kExhaustSide], std::string("300"));
    QCOMPARE(store[vm::slot::IntakeSpringRate], std::string("400"));
    QCOMPARE(store[vm::slot::IntakeSeatedSpringForce], std::string("120"));
    QVERIFY(fx_->prompter.shown.empty());
  }

  void theValveMassHidesTheRockerArmOfAValveTrainWithout() {
    main_ = vm::testing::ActiveMainWindow(fx_->program);
    QVERIFY(main_);
    DynamicsOpener opener(fx_->program.shell);
    QVERIFY(WaitActive(&opener));
    // The intake's valve-train type is 1 here, where Open would otherwise send 0; this is what
    // hides row 4, both its box and its label.
    opener.Open(30, 0, 1);
    vm::CalcDataWindow* calc = vm::LoadedCalcWindow();
    QVERIFY(WaitActive(calc));
    QVERIFY(calc->CalcData(3)->isVisible());
    QVERIFY(!calc->CalcData(4)->isVisible());
    QVERIFY(!calc->CalcSpec(4)->isVisible());
    for (const auto& [row, text] : {std::pair{1, "100"}, {2, "20"}, {3, "30"}}) {
      Enter(calc, row, text);
    }
    // 100 + 20 + 30 = 130, with nothing added for the hidden row. The output keeps its trailing
    // point.
    QCOMPARE(calc->CalcOutData(0)->text(), QStringLiteral("130."));
  }

  void theNozzleCalculatorTakesTheIslandFlowAndHandsItsDiameterBack() {
    // The stored flow, 450, differs on purpose from the 500 put into the box below, so the
    // calculator's row shows which of the two was read.
    vm::SpecEditorWindow* turbo = OpenEditor(
        "frmTurbo", [](vm::EngineData& e) { e.SpecStore[vm::slot::TurboIslandCfm] = "450"; });
    QVERIFY(turbo);
    // Typed, not stored: the calculator reads the box as it stands.
    turbo->SpecData(0)->setText(QStringLiteral("500"));
    turbo->ClcButton(5)->click();
    vm::CalcDataWindow* calc = vm::LoadedCalcWindow();
    QVERIFY(WaitActive(calc));
    QCOMPARE(calc->CalcData(2)->text(), QStringLiteral("500"));
    QVERIFY(!calc->CalcData(2)->isEnabled());
    QCOMPARE(calc->CalcOutData(0)->text(), QString());
    // Until this choice the flow taken over from the editor is locked and there is no result.
    // Choosing entry 0 opens the flow box, closes the list of row 3 and brings the first output.
    Choose(calc->Combo1(1), 0);
    QVERIFY(calc->CalcData(2)->isEnabled());
    QVERIFY(!calc->Combo1(3)->isEnabled());
    QCOMPARE(calc->CalcOutData(0)->text(), QStringLiteral("1.71"));
    // The result must arrive in both places, the stored spec and the open editor's box, or the two
    // would disagree.
    calc->UseButton()->click();
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::TurboNozzleDiameter], std::string("1.71"));
    QCOMPARE(turbo->SpecData(5)->text(), QStringLiteral("1.71"));
    QTRY_VERIFY(QApplication::activeWindow() == turbo);
  }

  // The rows, lists and outputs of every one of these calculators, in
  // inches and millimetres, fit at the default font and at a wide one.
  void theCalculatorsTextsFitAtBothFonts() {
    const QFont normal = QApplication::font();
    for (const QFont& font : {normal, QFont(QStringLiteral("DejaVu Sans"), 11)}) {
      QApplication::setFont(font);
      for (int metric : {0, 1}) {
        // Set before the window opens, so each calculator is built in the units under test.
        fx_->program.prefs.Prefs[vm::kPrefMetricUnits] = metric;
        for (int number : {30, 31, 32, 34, 40, 42, 43, 45, 46, 47}) {
          vm::CalcMenuRequest request;
          request.CalcMenuNumber = number;
          vm::OpenCalcWindow(vm::ProgramEditorContext(fx_->program), request);
          vm::CalcDataWindow* calc = vm::LoadedCalcWindow();
          // Being exposed is enough here, as nothing is typed; the texts are measured only once
          // the window is really on screen.
          QVERIFY(calc && QTest::qWaitForWindowExposed(calc, vm::testing::kStateWaitMs));
          const QStringList clipped = vm::testing::ClippedTexts(calc);
          QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
          // Deleted in each round so that the next one measures a new window, built with its own
          // number, units and font.
          delete calc;
        }
      }
    }
    QApplication::setFont(normal);
  }
};

// The .moc include that follows is needed because a Q_OBJECT class is declared in a source file
// rather than a header.
QTEST_MAIN(EstimatorCalculatorsTest)
#include "estimator_calculators_test.moc"
