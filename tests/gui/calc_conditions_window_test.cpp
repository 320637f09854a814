// The calculation conditions and chain settings windows as a user meets
// them through the main window's "Calculate Performance": what they show,
// the rules between their choices, their range check, the runs they start
// and the chain settings' refusals.
#include "editors/calc_conditions_window.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "editor_test_support.h"
#include "editors/chain_settings_window.h"
#include "editors/editor_hooks.h"
#include "engine/spec_slots.h"
#include "gui_test_support.h"
#include "platform/number_forms.h"
#include "platform/qt_text.h"
#include "results/calc_commands.h"
#include "results/results_display.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "sim/table/result_rows.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;

namespace {

vm::CalcConditionsWindow* LoadedConditions() {
  return qobject_cast<vm::CalcConditionsWindow*>(vm::LoadedForm(QStringLiteral("frmCalcConds")));
}
vm::ChainSettingsWindow* LoadedChain() {
  return qobject_cast<vm::ChainSettingsWindow*>(vm::LoadedForm(QStringLiteral("frmChain")));
}

}  // namespace

class CalcConditionsWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  std::unique_ptr<vm::MainWindow> main_;

  std::string& Slot(int slot) {
    return fx_->program.engine.SpecStore[static_cast<std::size_t>(slot)];
  }

  // The window opened by the main window's "Calculate Performance", once
  // `setup` has changed the engine the main window read.
  vm::CalcConditionsWindow* Open(const std::function<void()>& setup = {}) {
    if (!main_) main_ = vm::testing::StartedMainWindow(fx_->program);
    if (!main_) return nullptr;
    if (setup) setup();
    main_->activateWindow();
    if (!vm::testing::WaitActive(main_.get())) return nullptr;
    auto* button = main_->findChild<QPushButton*>(QStringLiteral("Command1_6"));
    if (!button || !button->isEnabled()) return nullptr;
    button->click();
    vm::CalcConditionsWindow* window = LoadedConditions();
    return vm::testing::WaitActive(window) ? window : nullptr;
  }
  // The chain settings opened from it.
  vm::ChainSettingsWindow* OpenChain(vm::CalcConditionsWindow* conditions) {
    conditions->Option3D2(2)->click();
    conditions->Command1(5)->click();
    vm::ChainSettingsWindow* chain = LoadedChain();
    if (!vm::testing::WaitActive(chain)) return nullptr;
    // The conditions window hears of its loss a moment later.
    QCoreApplication::processEvents();
    return chain;
  }
  // A short run: two RPM points.
  void TwoRpmPoints() {
    Slot(vm::slot::StartRpm) = "4000";
    Slot(vm::slot::RpmStepCount) = "2";
    Slot(vm::slot::RpmStep) = "1000";
  }

 private slots:
  void init() {
    if (!fx_) fx_ = std::make_unique<ProgramFolderFixture>();
    fx_->ResetState();
    fx_->prompter.shown.clear();
    vm::EraseResults(fx_->program.results);
    fx_->program.grid = vm::ResultsGrid();
    fx_->program.view = vm::ResultsView();
    vm::ResultsWindowHooks() = vm::ResultsHooks();
    vm::InstallSpecEditors(fx_->program);
  }
  void cleanup() {
    vm::CloseResultsWindow();
    vm::UnloadForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_.reset();
  }
  void cleanupTestCase() { fx_.reset(); }

  void opensFromTheMainWindowWithTheEngineInIt() {
    vm::CalcConditionsWindow* window = Open();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Calculate Performance Conditions for: ") +
                                        vm::ToQ(fx_->program.engine.ComponentFileNames[0]));
    QCOMPARE(fx_->program.shell.CurrentComponent, 12);
    QCOMPARE(window->SpecName(0)->text(), QStringLiteral("Weather"));
    // The keyboard opens in the first number box, not on the weather list,
    // and the box's explanation is in view at once; the weather's comes
    // with the list.
    auto* first = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(first && first->window() == window);
    const QString firstHelp = window->HelpPanel()->text();
    QVERIFY(!firstHelp.isEmpty());
    QVERIFY(!firstHelp.startsWith(QStringLiteral("Weather to calculate at")));
    window->CmbSpecData(0)->setFocus(Qt::TabFocusReason);
    QVERIFY(window->HelpPanel()->text().startsWith(QStringLiteral("Weather to calculate at")));
    QVERIFY(window->Label2()->text().startsWith(QStringLiteral("RPM Preview:")));
    // Windows that are not part of the program leave their buttons disabled.
    QVERIFY(!window->Command1(3)->isEnabled());
    QVERIFY(!window->Command1(4)->isEnabled());
    QVERIFY(!window->ClcButton(3)->isEnabled());
    QVERIFY(window->NotesButton(1)->isEnabled());
    QVERIFY(window->Command1(2)->isEnabled());
    QVERIFY(window->Command1(1)->isEnabled());
    QCOMPARE(window->Command1(5)->isEnabled(), window->Option3D2(2)->isChecked());
    // No print, no library.
    QVERIFY(!window->findChild<QPushButton*>(QStringLiteral("Command1_6")));
    QVERIFY(!window->Text1());
  }

  void theChoicesRuleTheOtherControls() {
    std::vector<vm::CalcMenuRequest> opened;
    vm::EditorWindowHooks().OpenCalcWindow = [&](const vm::CalcMenuRequest& r) {
      opened.push_back(r);
    };
    int sparkOpened = 0;
    vm::SpecEditorOpeners()["frmSpark"] = [&] { ++sparkOpened; };
    vm::CalcConditionsWindow* window = Open([this] {
      Slot(vm::slot::WeatherMode) = " 0";
      Slot(vm::slot::FuelType) = " 0";
      Slot(vm::slot::SparkMode) = " 1";
      Slot(vm::slot::CoolingSystem) = "";
    });
    QVERIFY(window);
    QVERIFY(!window->SpecData(1)->isEnabled());
    QVERIFY(!window->ClcButton(3)->isEnabled());
    // No cooling choice counts as air cooled.
    QCOMPARE(window->SpecName(6)->text(), QStringLiteral("Head Temp at 3000 RPM, Deg F"));
    QVERIFY(window->Command1(4)->isEnabled());

    window->CmbSpecData(0)->setCurrentIndex(2);
    QVERIFY(window->SpecData(1)->isEnabled() && window->SpecName(4)->isEnabled());
    QVERIFY(window->ClcButton(3)->isEnabled());
    window->CmbSpecData(5)->setCurrentIndex(0);
    QCOMPARE(window->SpecName(6)->text(), QStringLiteral("Coolant Temp, deg F"));
    window->CmbSpecData(12)->setCurrentIndex(9);
    QVERIFY(window->SpecData(13)->isHidden());
    // A diesel line, whatever its letter case.
    window->CmbSpecData(12)->setItemText(12, QStringLiteral("diesel, light load"));
    window->CmbSpecData(12)->setCurrentIndex(12);
    QVERIFY(!window->SparkFrame()->isEnabled());
    QVERIFY(!window->Command1(4)->isEnabled());
    window->CmbSpecData(12)->setCurrentIndex(0);
    QVERIFY(window->SpecData(13)->isVisibleTo(window));
    QVERIFY(window->Command1(4)->isEnabled());

    window->ClcButton(3)->click();
    QCOMPARE(opened.size(), std::size_t(1));
    QCOMPARE(opened[0].CalcMenuNumber, 50);
    QCOMPARE(opened[0].component, 12);
    QCOMPARE(fx_->program.shell.ChildWindowFlag, 1);
    // The calculation window did not open here: the flag is the editor's.
    fx_->program.shell.ChildWindowFlag = 0;
    window->Command1(4)->click();
    QCOMPARE(sparkOpened, 1);
    // Opening a window of its own stored the choices first.
    QCOMPARE(Slot(vm::slot::WeatherMode), std::string(" 2"));
  }

  void theNotesButtonsShowTheNotes() {
    vm::CalcConditionsWindow* window = Open();
    QVERIFY(window);
    window->NotesButton(4)->click();
    QCOMPARE(fx_->prompter.shown.size(), std::size_t(1));
    QVERIFY(fx_->prompter.shown[0].title.find("Notes on Baro Pres and Elevation Specs") !=
            std::string::npos);
    QVERIFY(fx_->prompter.shown[0].text.find("29.92") != std::string::npos);
  }

  void anOutOfRangeRpmIsRefusedAndRestored() {
    vm::CalcConditionsWindow* window = Open([this] { Slot(vm::slot::StartRpm) = "2000"; });
    QVERIFY(window);
    vm::testing::TypeOver(window->SpecData(9), QStringLiteral("99999"));
    QTest::keyClick(window->SpecData(9), Qt::Key_Tab);
    QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t(1));
    QCOMPARE(fx_->prompter.shown[0].title, std::string("Warning"));
    QCOMPARE(fx_->prompter.shown[0].text,
             std::string("Starting RPM = 99999.  Value must be between  500 and  20000"));
    QCOMPARE(window->SpecData(9)->text(), QStringLiteral("2000"));
    QTRY_VERIFY(window->SpecData(9)->hasFocus());
  }

  void optionsAndChoicesAreStoredOnOk() {
    vm::CalcConditionsWindow* window = Open([this] {
      fx_->program.engine.ChangedFlags.fill(0);
      Slot(vm::slot::NitrousOff) = "";
      Slot(vm::slot::WeatherMode) = "1";
    });
    QVERIFY(window);
    // An empty switch shows nitrous on.
    QVERIFY(window->Option3D2(0)->isChecked());
    QCOMPARE(fx_->program.engine.ChangedFlags[12], 0);
    QPointer<QWidget> guard(window);
    window->Command1(0)->click();
    QTRY_VERIFY(!guard);
    QCOMPARE(Slot(vm::slot::NitrousOff), std::string("0"));
    // Only the writing changed: no change is marked.
    QCOMPARE(Slot(vm::slot::WeatherMode), std::string(" 1"));
    QCOMPARE(fx_->program.engine.ChangedFlags[12], 0);

    window = Open();
    QVERIFY(window);
    window->Option3D1(0)->click();
    QVERIFY(!window->Command1(3)->isEnabled());
    QCOMPARE(fx_->program.engine.ChangedFlags[12], 1);
    window->Command1(0)->click();
    QCOMPARE(Slot(vm::slot::NitrousOff), std::string("1"));
  }

  void calculatePerformanceRunsAndShowsTheResults() {
    vm::CalcConditionsWindow* window = Open([this] { TwoRpmPoints(); });
    QVERIFY(window);
    QPointer<QWidget> guard(window);
    vm::testing::TypeOver(window->SpecData(11), QStringLiteral("500"));
    window->Command1(2)->click();
    QTRY_VERIFY(!guard);
    QCOMPARE(Slot(vm::slot::RpmStep), std::string("500"));
    vm::ResultsWindow* results = vm::LoadedResultsWindow();
    QVERIFY(results);
    QVERIFY2(fx_->prompter.shown.empty(),
             fx_->prompter.shown.empty() ? "" : fx_->prompter.shown.front().text.c_str());
    QCOMPARE(fx_->program.results.RpmPointCount, int16_t(2));
    const QTableWidget* grid = results->grdOUT();
    QCOMPARE(grid->item(vm::row::RpmRow, 2)->text().trimmed(), QStringLiteral("4500"));
    for (int c = 1; c <= 2; ++c) {
      QVERIFY(vm::LeadingNumber(vm::FromQ(grid->item(vm::row::TorqueRow, c)->text())) > 200);
      QCOMPARE(vm::LeadingNumber(vm::FromQ(grid->item(vm::row::CalcErrorRow, c)->text())), 0.0);
    }
    QVERIFY(!main_->Picture1()->isVisible());
  }

  void aFailedInputCheckKeepsTheWindowWithItsValuesStored() {
    vm::CalcConditionsWindow* window = Open([this] { Slot(vm::slot::IntakeValveDiameter) = ""; });
    QVERIFY(window);
    vm::testing::TypeOver(window->SpecData(9), QStringLiteral("3000"));
    window->Command1(2)->click();
    QCOMPARE(fx_->prompter.shown.size(), std::size_t(1));
    QCOMPARE(fx_->prompter.shown[0].title, std::string("Checking Input Specs"));
    QVERIFY(fx_->prompter.shown[0].text.ends_with("Calculations can not continue."));
    QTest::qWait(20);
    QVERIFY(window->isVisible());
    QCOMPARE(Slot(vm::slot::StartRpm), std::string("3000"));
    QVERIFY(!vm::LoadedResultsWindow());
    QVERIFY(main_->Picture1()->isVisible());
  }

  void aChainOfTwoRunsGivesAChainTable() {
    vm::CalcConditionsWindow* window = Open([this] {
      TwoRpmPoints();
      Slot(vm::slot::ChainOff) = "0";
      Slot(vm::slot::ChainSpecCount) = "1";
      Slot(vm::slot::ChainSpec1) = " 0";  // the intake centerline
      Slot(vm::slot::ChainSpec1 + 1) = "104";
      Slot(vm::slot::ChainSpec1 + 2) = " 0";  // two runs
      Slot(vm::slot::ChainSpec1 + 3) = "4";
    });
    QVERIFY(window);
    QVERIFY(window->Option3D2(2)->isChecked());
    window->Command1(2)->click();
    vm::ResultsWindow* results = vm::LoadedResultsWindow();
    QVERIFY(results);
    QVERIFY2(fx_->prompter.shown.empty(),
             fx_->prompter.shown.empty() ? "" : fx_->prompter.shown.front().text.c_str());
    // Each run of the chain heads its rows with its number.
    QStringList chains;
    for (int r = 0; r < results->grdOUT()->rowCount(); ++r) {
      const QTableWidgetItem* item = results->grdOUT()->item(r, 0);
      if (item && item->text().startsWith(QStringLiteral("Chain #"))) chains << item->text();
    }
    QCOMPARE(chains, QStringList({QStringLiteral("Chain #  1"), QStringLiteral("Chain #  2")}));
  }

  void theChainWindowShowsItsPreviewsAndRefusesOutOfLimits() {
    vm::CalcConditionsWindow* conditions = Open([this] {
      Slot(vm::slot::ChainSpecCount) = "2";
      Slot(vm::slot::ChainSpec1) = " 0";
      Slot(vm::slot::ChainSpec1 + 1) = "100";
      Slot(vm::slot::ChainSpec1 + 2) = " 3";  // five runs
      Slot(vm::slot::ChainSpec1 + 3) = "2";
      Slot(vm::slot::ChainSpec2) = " 5";  // the intake flow coefficient
      Slot(vm::slot::ChainSpec2 + 1) = ".5";
      Slot(vm::slot::ChainSpec2 + 2) = " 0";
      Slot(vm::slot::ChainSpec2 + 3) = ".05";
      Slot(vm::slot::IntakeUseSingleFlowCoef) = "0";
    });
    QVERIFY(conditions);
    vm::ChainSettingsWindow* chain = OpenChain(conditions);
    QVERIFY(chain);
    QCOMPARE(fx_->program.shell.CurrentComponent, 15);
    QCOMPARE(chain->windowTitle(), QStringLiteral(" Chain Calculation Specs for: ") +
                                       vm::ToQ(fx_->program.engine.ComponentFileNames[0]));
    QCOMPARE(chain->CmbSpecData(0)->count(), 17);
    QCOMPARE(chain->Label2(0)->text(), QStringLiteral("Intake Centerline 100, 102, 104, .... 108"));
    QCOMPARE(chain->Label3(1)->text(), QStringLiteral("Flow Table"));

    // A start beyond the window's own limits is refused and put back.
    vm::testing::TypeOver(chain->SpecData(1), QStringLiteral("999999"));
    QTest::keyClick(chain->SpecData(1), Qt::Key_Tab);
    QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t(1));
    QCOMPARE(fx_->prompter.shown[0].title, std::string("Warning"));
    QCOMPARE(chain->SpecData(1)->text(), QStringLiteral("100"));
    fx_->prompter.shown.clear();

    // Past the centerline's upper limit: OK refuses and the window stays.
    vm::testing::TypeOver(chain->SpecData(3), QStringLiteral("40"));
    QTest::keyClick(chain->SpecData(3), Qt::Key_Tab);
    QVERIFY(chain->Check().code > 0);
    const std::string stored = Slot(vm::slot::ChainSpec1 + 3);
    chain->Command1(2)->click();
    QCOMPARE(fx_->prompter.shown.size(), std::size_t(1));
    QCOMPARE(fx_->prompter.shown[0].title, std::string("Chain Combo Problem"));
    QCOMPARE(fx_->prompter.shown[0].text,
             std::string("The current combination of chain specs for 'Centerline, deg' are not "
                         "within normal limits of 60 to 160.  Change these specs or Turn Off the "
                         "Chain Calculations."));
    QTest::qWait(20);
    QVERIFY(chain->isVisible());

    // Leaving it for the conditions window warns and stores nothing.
    conditions->activateWindow();
    QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t(3));
    QCOMPARE(fx_->prompter.shown[1].title, std::string("Intake Flow Coef Will Not Be Chained"));
    QCOMPARE(fx_->prompter.shown[2].text,
             std::string("The current combination of chain specs are not within normal limits.  "
                         "Your changes will not be saved."));
    QCOMPARE(Slot(vm::slot::ChainSpec1 + 3), stored);
    QVERIFY(chain->isVisible());
    QCOMPARE(fx_->program.shell.CurrentComponent, 12);
    // The chain settings mark nothing as changed.
    QCOMPARE(fx_->program.engine.ChangedFlags[15], 0);
  }

  void camAdvanceWithACenterlineIsRefusedUntilOneSpecIsChained() {
    vm::CalcConditionsWindow* conditions = Open([this] {
      Slot(vm::slot::ChainSpecCount) = "2";
      Slot(vm::slot::ChainSpec1) = " 1";  // the cam advance
      Slot(vm::slot::ChainSpec1 + 1) = "0";
      Slot(vm::slot::ChainSpec1 + 2) = " 0";
      Slot(vm::slot::ChainSpec1 + 3) = "2";
      Slot(vm::slot::ChainSpec2) = " 9";  // the exhaust centerline
      Slot(vm::slot::ChainSpec2 + 1) = "110";
      Slot(vm::slot::ChainSpec2 + 2) = " 0";
      Slot(vm::slot::ChainSpec2 + 3) = "2";
    });
    QVERIFY(conditions);
    vm::ChainSettingsWindow* chain = OpenChain(conditions);
    QVERIFY(chain);
    QCOMPARE(chain->Check().code, 999);
    chain->Command1(2)->click();
    QCOMPARE(fx_->prompter.shown.size(), std::size_t(1));
    QVERIFY(fx_->prompter.shown[0].text.starts_with("You can not chain both Cam Advance"));
    chain->Option3D4(0)->click();
    QVERIFY(!chain->findChild<QWidget*>(QStringLiteral("Frame3D2"))->isEnabled());
    QCOMPARE(chain->Check().code, 0);
    QPointer<QWidget> guard(chain);
    chain->Command1(2)->click();
    QTRY_VERIFY(!guard);
    QCOMPARE(Slot(vm::slot::ChainSpecCount), std::string("1"));
    QCOMPARE(fx_->prompter.shown.size(), std::size_t(1));
  }

  void turnOffStoresAndSwitchesTheChainOff() {
    vm::CalcConditionsWindow* conditions = Open([this] {
      Slot(vm::slot::ChainOff) = "0";
      Slot(vm::slot::ChainSpecCount) = "1";
      Slot(vm::slot::ChainSpec1) = " 0";
      Slot(vm::slot::ChainSpec1 + 1) = "100";
      Slot(vm::slot::ChainSpec1 + 2) = " 3";
      Slot(vm::slot::ChainSpec1 + 3) = "40";
    });
    QVERIFY(conditions);
    vm::ChainSettingsWindow* chain = OpenChain(conditions);
    QVERIFY(chain);
    QVERIFY(chain->Check().code > 0);
    vm::testing::TypeOver(chain->SpecData(1), QStringLiteral("90"));
    QPointer<QWidget> guard(chain);
    chain->Command1(3)->click();
    QTRY_VERIFY(!guard);
    QCOMPARE(Slot(vm::slot::ChainOff), std::string("1"));
    QCOMPARE(Slot(vm::slot::ChainSpec1 + 1), std::string("90"));
    // Back in front, the conditions window shows the chain switched off.
    QVERIFY(vm::testing::WaitActive(conditions));
    QTRY_VERIFY(conditions->Option3D1(2)->isChecked());
    QVERIFY(!conditions->Command1(5)->isEnabled());
  }
};

QTEST_MAIN(CalcConditionsWindowTest)
#include "calc_conditions_window_test.moc"
