// An editor opened from the main window on a switch or a list holding a
// text the check before a run refuses (" 1" for an option, "1.0", a
// position between two entries, a type outside the list): it selects no
// choice (a check box shows a partial tick), says so naming the setting
// and its text, and OK stores the text back as it was. The chain window's
// number of chained specs and its lists likewise.
#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "editors/calc_conditions_window.h"
#include "editors/chain_settings_window.h"
#include "editors/editor_hooks.h"
#include "editors/intake_editor.h"
#include "editors/intake_rules.h"
#include "editors/spec_editor_window.h"
#include "engine/spec_slots.h"
#include "gui_test_support.h"
#include "platform/qt_text.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;

class SettingsWithoutChoiceTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  std::unique_ptr<vm::MainWindow> main_;

  // Two runs each of the intake centerline and the intake duration from
  // 104 on, within their limits, so that OK closes; `count` of them chained.
  static void ChainTwoSpecsWithinLimits(vm::EngineData& engine, const std::string& count) {
    for (int item = 0; item < 8; ++item)
      engine.SpecStore[vm::slot::ChainSpec1 + item] = item % 4 == 1 ? "104" : " 0";
    engine.SpecStore[vm::slot::ChainSpec2] = " 3";
    engine.SpecStore[vm::slot::ChainSpecCount] = count;
  }

  // The chain window as the user opens it from the started main window:
  // from the calculation conditions, chain calculations on; null when it
  // does not come to the front.
  QPointer<vm::ChainSettingsWindow> OpenChainWindow() {
    main_->findChild<QPushButton*>(QStringLiteral("Command1_6"))->click();
    auto* conditions = qobject_cast<vm::CalcConditionsWindow*>(vm::LoadedForm("frmCalcConds"));
    if (!vm::testing::WaitActive(conditions)) return nullptr;
    conditions->Option3D2(2)->click();  // chain calculations on
    conditions->Command1(5)->click();   // "See Chain Calculation Specs"
    QPointer<vm::ChainSettingsWindow> chain =
        qobject_cast<vm::ChainSettingsWindow*>(vm::LoadedForm("frmChain"));
    if (!vm::testing::WaitActive(chain.data())) return nullptr;
    return chain;
  }

  // The no-choice notices shown that name `told` ("<caption> = '<text>'.").
  int NoChoiceNotices(const std::string& told) const {
    int count = 0;
    for (const vm::Message& m : fx_->prompter.shown) {
      if (m.text.find(told) != std::string::npos &&
          m.text.find("so none is selected") != std::string::npos)
        ++count;
    }
    return count;
  }

 private slots:
  void init() {
    if (!fx_) fx_ = std::make_unique<ProgramFolderFixture>();
    fx_->ResetState();
    fx_->prompter.shown.clear();
    vm::InstallSpecEditors(fx_->program);
  }
  void cleanup() {
    vm::UnloadForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_.reset();
  }
  void cleanupTestCase() { fx_.reset(); }

  void aTextTheCheckRefusesShowsNoChoiceAndStaysAsItWas_data() {
    QTest::addColumn<int>("button");  // the main window's Command1 that opens it
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("text");
    // The list, or the option buttons of which none may be on.
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<QString>("caption");
    // The manifold type stored beside it (blank: as a new engine has it),
    // which decides whether the intake's last two boxes are offered.
    QTest::addColumn<QString>("manifold");
    auto row = [](const char* name, int button, const char* form, int slot, const char* text,
                  const char* controls, const char* caption, const char* manifold = "") {
      QTest::newRow(name) << button << QString::fromLatin1(form) << slot
                          << QString::fromLatin1(text)
                          << QString::fromLatin1(controls).split(QLatin1Char(','))
                          << QString::fromLatin1(caption) << QString::fromLatin1(manifold);
    };
    using namespace vm::slot;
    row("short block list 2.5", 0, "frmShortBlock", PistonRings, "2.5", "cmbSpecData_3",
        "Piston Rings");
    row("head flow model 1.0", 1, "frmHead", IntakeUseSingleFlowCoef, "1.0",
        "Option3D1_0,Option3D2_0", "Intake Single Flow Coef or Flow Table");
    row("intake list 2.5", 2, "frmIntake", ManifoldType, "2.5", "cmbSpecData_5", "Manifold Type");
    row("intake fuel switch  1", 2, "frmIntake", FuelCalcOff, " 1", "Option3D1,Option3D2",
        "Fuel Delivery Calculations");
    row("exhaust open headers  1", 3, "frmExhaust", OpenHeaders, " 1", "Option3D3,Option3D1",
        "Open Headers");
    row("exhaust collector 1.5", 3, "frmExhaust", CollectorModel, "1.5",
        "Option3D2_0,Option3D2_1,Option3D2_2", "Collector Specs");
    row("cam dynamics 1.0", 4, "frmCamx", CalcValveTrainDynamics, "1.0", "Option3D6,Option3D5",
        "Calculate Valve Train Dynamics");
    row("conditions list 2.5", 6, "frmCalcConds", FuelType, "2.5", "cmbSpecData_12", "Type");
    row("nitrous switch  1", 6, "frmCalcConds", NitrousOff, " 1", "Option3D1_0,Option3D2_0",
        "Nitrous Oxide");
    row("nitrous switch 1.0", 6, "frmCalcConds", NitrousOff, "1.0", "Option3D1_0,Option3D2_0",
        "Nitrous Oxide");
    row("chain switch 1.0", 6, "frmCalcConds", ChainOff, "1.0", "Option3D1_2,Option3D2_2",
        "Chain Calculations");
    // A check box takes " 1" as ticked; the rest of what the check refuses
    // shows neither ticked nor cleared, also where the manifold type
    // leaves the box disabled.
    row("intake secondary throttles 1.0", 2, "frmIntake", HasSecondaryThrottles, "1.0", "Check1_0",
        "Secondary Throttles");
    row("intake air cleaner 2.5", 2, "frmIntake", HasAirCleaner, "2.5", "Check1_1", "Air Cleaner");
    row("intake air meter 1.0, injected", 2, "frmIntake", HasAirMeter, "1.0", "Check1_2",
        "Air Meter", " 7");
    row("intake air meter 2.5, disabled", 2, "frmIntake", HasAirMeter, "2.5", "Check1_2",
        "Air Meter");
    row("intake restrictor 2.5, injected", 2, "frmIntake", HasRestrictor, "2.5", "Check1_3",
        "Restrictor", " 7");
    row("intake restrictor 1.0, disabled", 2, "frmIntake", HasRestrictor, "1.0", "Check1_3",
        "Restrictor");
    row("cam intake file 1.0", 4, "frmCamx", IntakeUseCamFile, "1.0", "Check1_0",
        "Intake Use a Cam File");
    row("cam exhaust file 2.5", 4, "frmCamx", ExhaustUseCamFile, "2.5", "Check1_1",
        "Exhaust Use a Cam File");
  }
  void aTextTheCheckRefusesShowsNoChoiceAndStaysAsItWas() {
    QFETCH(int, button);
    QFETCH(QString, form);
    QFETCH(int, slot);
    QFETCH(QString, text);
    QFETCH(QStringList, controls);
    QFETCH(QString, caption);
    QFETCH(QString, manifold);

    main_ = vm::testing::ActiveMainWindow(fx_->program);
    QVERIFY(main_);
    std::string& stored = fx_->program.engine.SpecStore[static_cast<std::size_t>(slot)];
    if (!manifold.isEmpty())
      fx_->program.engine.SpecStore[vm::slot::ManifoldType] = vm::FromQ(manifold);
    stored = vm::FromQ(text);
    auto* opener = main_->findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(button));
    QVERIFY(opener && opener->isEnabled());
    opener->click();
    QWidget* editor = vm::LoadedForm(form);
    QVERIFY(vm::testing::WaitActive(editor));

    for (const QString& name : controls) {
      if (auto* list = editor->findChild<QComboBox*>(name)) {
        QCOMPARE(list->currentIndex(), -1);
      } else if (auto* box = editor->findChild<QCheckBox*>(name)) {
        QCOMPARE(box->checkState(), Qt::PartiallyChecked);
        // Offered where the manifold type offers the box.
        const bool followsManifold =
            form == QLatin1String("frmIntake") &&
            (name.endsWith(QLatin1Char('2')) || name.endsWith(QLatin1Char('3')));
        QCOMPARE(box->isEnabled(), !followsManifold || !manifold.isEmpty());
      } else {
        auto* option = editor->findChild<QRadioButton*>(name);
        QVERIFY2(option, qPrintable(name));
        QVERIFY2(!option->isChecked(), qPrintable(name));
      }
    }
    // Told once, naming the setting and the text it holds.
    const std::string told = vm::FromQ(caption) + " = '" + vm::FromQ(text) + "'.";
    const auto notices = [&] { return NoChoiceNotices(told); };
    QTRY_COMPARE(notices(), 1);

    // OK stores no choice the user did not make.
    editor->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    QTRY_VERIFY(!vm::LoadedForm(form) || !vm::LoadedForm(form)->isVisible());
    QCOMPARE(stored, vm::FromQ(text));
    QCOMPARE(notices(), 1);
  }

  // A box partly ticked goes to ticked at the user's first click and on
  // between ticked and cleared, never back to the partial tick; what the
  // user leaves it at is stored.
  void aClickOnAPartlyTickedBoxIsTheUsersChoice_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("cleared");  // as the editor writes it
    QTest::newRow("intake air cleaner")
        << 2 << "frmIntake" << int{vm::slot::HasAirCleaner} << "Check1_1"
        << " 0";
    QTest::newRow("cam exhaust file")
        << 4 << "frmCamx" << int{vm::slot::ExhaustUseCamFile} << "Check1_1"
        << "0";
  }
  void aClickOnAPartlyTickedBoxIsTheUsersChoice() {
    QFETCH(int, button);
    QFETCH(QString, form);
    QFETCH(int, slot);
    QFETCH(QString, box);
    main_ = vm::testing::ActiveMainWindow(fx_->program);
    QVERIFY(main_);
    std::string& stored = fx_->program.engine.SpecStore[static_cast<std::size_t>(slot)];
    stored = "2.5";
    main_->findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(button))->click();
    auto* editor = qobject_cast<vm::SpecEditorWindow*>(vm::LoadedForm(form));
    QVERIFY(vm::testing::WaitActive(editor));
    QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t{1});
    QVERIFY(vm::testing::WaitActive(editor));
    auto* check = editor->findChild<QCheckBox*>(box);
    QCOMPARE(check->checkState(), Qt::PartiallyChecked);
    for (Qt::CheckState next : {Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Unchecked}) {
      // On the tick mark: the box may be wider than its caption.
      QTest::mouseClick(check, Qt::LeftButton, {},
                        QPoint(check->height() / 2, check->height() / 2));
      QCOMPARE(check->checkState(), next);
    }
    editor->Command1(0)->click();
    QTEST(QString::fromStdString(stored), "cleared");
  }

  // The air meter and restrictor boxes follow the manifold type, which
  // clears them on a carburetted manifold: a box partly ticked keeps its
  // text through those changes, offered or not, until the user clicks it.
  void theManifoldTypeLeavesAPartlyTickedBoxToTheUser() {
    main_ = vm::testing::ActiveMainWindow(fx_->program);
    QVERIFY(main_);
    vm::EngineData& engine = fx_->program.engine;
    engine.SpecStore[vm::slot::ManifoldType] = " 0";
    engine.SpecStore[vm::slot::HasAirMeter] = "1.0";
    engine.SpecStore[vm::slot::HasRestrictor] = "2.5";
    main_->findChild<QPushButton*>(QStringLiteral("Command1_2"))->click();
    auto* intake = qobject_cast<vm::IntakeEditor*>(vm::LoadedForm("frmIntake"));
    QVERIFY(vm::testing::WaitActive(intake));
    QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t{1});
    QVERIFY(vm::testing::WaitActive(intake));
    QComboBox* manifold = intake->CmbSpecData(vm::kManifoldTypeItem);
    for (int choice : {7, 0, 7}) {
      manifold->setCurrentIndex(choice);
      for (int box : {2, 3}) {
        QCOMPARE(intake->Check1(box)->isEnabled(), choice == 7);
        QCOMPARE(intake->Check1(box)->checkState(), Qt::PartiallyChecked);
        // Its rating is read only once the box is ticked.
        QVERIFY(!intake->SpecData(8 + box)->isEnabled());
      }
    }
    QTest::mouseClick(intake->Check1(2), Qt::LeftButton);
    QVERIFY(intake->SpecData(10)->isEnabled());
    manifold->setCurrentIndex(0);
    // The box the user ticked is cleared by the carburetted manifold, as
    // the manifold rule has it; the other still waits for the user.
    QCOMPARE(intake->Check1(2)->checkState(), Qt::Unchecked);
    QCOMPARE(intake->Check1(3)->checkState(), Qt::PartiallyChecked);
    intake->Command1(0)->click();
    QCOMPARE(engine.SpecStore[vm::slot::HasAirMeter], std::string(" 0"));
    QCOMPARE(engine.SpecStore[vm::slot::HasRestrictor], std::string("2.5"));
  }

  // The number of chained specs, opened as the user opens the chain window:
  // from the calculation conditions, chain calculations on. A text the
  // check refuses shows neither option, is told once and stays through OK;
  // a text it accepts shows as the run reads it, blank as one spec.
  void theChainCountShowsAsTheRunReadsItOrNoOption_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("shown");     // the option on: 0 "1", 1 "2", -1 neither
    QTest::addColumn<QString>("pick");  // the option the user then clicks, if any
    QTest::addColumn<QString>("storedAfterOk");
    auto row = [](const char* name, const char* text, int shown, const char* pick,
                  const char* stored) {
      QTest::newRow(name) << QString::fromLatin1(text) << shown << QString::fromLatin1(pick)
                          << QString::fromLatin1(stored);
    };
    row("refused  1", " 1", -1, "", " 1");
    row("refused 3", "3", -1, "", "3");
    row("refused 1.0 then 2 picked", "1.0", -1, "Option3D4_1", "2");
    row("blank is one spec", "", 0, "", "1");
    row("accepted  2", " 2", 1, "", "2");
  }
  void theChainCountShowsAsTheRunReadsItOrNoOption() {
    QFETCH(QString, text);
    QFETCH(int, shown);
    QFETCH(QString, pick);
    QFETCH(QString, storedAfterOk);

    main_ = vm::testing::ActiveMainWindow(fx_->program);
    QVERIFY(main_);
    std::string& stored = fx_->program.engine.SpecStore[vm::slot::ChainSpecCount];
    stored = vm::FromQ(text);
    QPointer<vm::ChainSettingsWindow> chain = OpenChainWindow();
    QVERIFY(chain);

    for (int k = 0; k < 2; ++k) QCOMPARE(chain->Option3D4(k)->isChecked(), k == shown);
    const auto notices = [&] {
      return NoChoiceNotices("# Specs to Chain = '" + vm::FromQ(text) + "'.");
    };
    if (shown < 0) {
      QTRY_COMPARE(notices(), 1);
    } else {
      // Given the time a notice would take to come.
      QTest::qWait(50);
      QVERIFY(fx_->prompter.shown.empty());
    }

    QVERIFY(vm::testing::WaitActive(chain.data()));
    if (!pick.isEmpty()) chain->findChild<QRadioButton*>(pick)->click();
    chain->Command1(2)->click();  // OK
    QTRY_VERIFY(!chain);
    QCOMPARE(stored, vm::FromQ(storedAfterOk));
    QCOMPARE(notices(), shown < 0 ? 1 : 0);
  }

  // A chained spec's list or its runs, opened as the user opens the chain
  // window. A text the check before a chain run refuses (a fraction, a
  // position past either end of the list) shows no choice, is told once
  // naming the list and stays through OK; the second spec's lists are read
  // only with two specs chained. A text the check accepts shows as the run
  // reads it, blank as the first choice.
  void aChainListShowsAsTheRunReadsItOrNoChoice_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("count");  // the number of chained specs
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("shown");        // the position shown, -1 none
    QTest::addColumn<QString>("caption");  // the setting told, or none
    QTest::addColumn<QString>("storedAfterOk");
    auto row = [](const char* name, int slot, const char* text, const char* count, const char* list,
                  int shown, const char* caption, const char* stored) {
      QTest::newRow(name) << slot << QString::fromLatin1(text) << QString::fromLatin1(count)
                          << QString::fromLatin1(list) << shown << QString::fromLatin1(caption)
                          << QString::fromLatin1(stored);
    };
    using namespace vm::slot;
    const char* spec1 = "Spec Type and Name (Chain Spec #1)";
    const char* spec2 = "Spec Type and Name (Chain Spec #2)";
    row("spec 1 2.5", ChainSpec1, "2.5", "1", "cmbSpecData_0", -1, spec1, "2.5");
    row("spec 1 past the list", ChainSpec1, "17", "1", "cmbSpecData_0", -1, spec1, "17");
    row("runs 1 2.5", ChainSteps1, "2.5", "1", "cmbSpecData_2", -1, "# Steps (Chain Spec #1)",
        "2.5");
    row("runs 1 past the list", ChainSteps1, "5", "2", "cmbSpecData_2", -1,
        "# Steps (Chain Spec #1)", "5");
    row("spec 2 2.5", ChainSpec2, "2.5", "2", "cmbSpecData_4", -1, spec2, "2.5");
    row("spec 2 -1", ChainSpec2, "-1", "2", "cmbSpecData_4", -1, spec2, "-1");
    row("runs 2 0.5", ChainSteps2, "0.5", "2", "cmbSpecData_6", -1, "# Steps (Chain Spec #2)",
        "0.5");
    row("runs 2 not read with one spec", ChainSteps2, "0.5", "1", "cmbSpecData_6", -1, "", "0.5");
    row("spec 1 blank is the first", ChainSpec1, "", "1", "cmbSpecData_0", 0, "", " 0");
    row("runs 1  3 is five runs", ChainSteps1, " 3", "1", "cmbSpecData_2", 3, "", " 3");
  }
  void aChainListShowsAsTheRunReadsItOrNoChoice() {
    QFETCH(int, slot);
    QFETCH(QString, text);
    QFETCH(QString, count);
    QFETCH(QString, list);
    QFETCH(int, shown);
    QFETCH(QString, caption);
    QFETCH(QString, storedAfterOk);

    main_ = vm::testing::ActiveMainWindow(fx_->program);
    QVERIFY(main_);
    vm::EngineData& engine = fx_->program.engine;
    ChainTwoSpecsWithinLimits(engine, vm::FromQ(count));
    std::string& stored = engine.SpecStore[static_cast<std::size_t>(slot)];
    stored = vm::FromQ(text);
    QPointer<vm::ChainSettingsWindow> chain = OpenChainWindow();
    QVERIFY(chain);

    QCOMPARE(chain->findChild<QComboBox*>(list)->currentIndex(), shown);
    const auto notices = [&] {
      return NoChoiceNotices(vm::FromQ(caption) + " = '" + vm::FromQ(text) + "'.");
    };
    if (!caption.isEmpty()) {
      QTRY_COMPARE(notices(), 1);
      QCOMPARE(fx_->prompter.shown.size(), std::size_t{1});
    } else {
      // Given the time a notice would take to come.
      QTest::qWait(50);
      QVERIFY(fx_->prompter.shown.empty());
    }

    QVERIFY(vm::testing::WaitActive(chain.data()));
    chain->Command1(2)->click();  // OK
    QTRY_VERIFY(!chain);
    QCOMPARE(stored, vm::FromQ(storedAfterOk));
    QCOMPARE(fx_->prompter.shown.size(), std::size_t{caption.isEmpty() ? 0u : 1u});
  }

  // Two lists told at once; the user picks one, visits help and comes back:
  // the list still without a choice is not told again, and OK stores the
  // pick and keeps the other's text.
  void aChainListIsToldOncePerOpening() {
    main_ = vm::testing::ActiveMainWindow(fx_->program);
    QVERIFY(main_);
    vm::EngineData& engine = fx_->program.engine;
    ChainTwoSpecsWithinLimits(engine, "2");
    engine.SpecStore[vm::slot::ChainSpec1] = "2.5";
    engine.SpecStore[vm::slot::ChainSteps2] = "7";
    QWidget help;
    help.setObjectName(QStringLiteral("help"));
    vm::EditorWindowHooks().ShowHelp = [&help](int, int) {
      help.show();
      help.activateWindow();
    };
    QPointer<vm::ChainSettingsWindow> chain = OpenChainWindow();
    QVERIFY(chain);
    QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t{1});
    QCOMPARE(NoChoiceNotices("Spec Type and Name (Chain Spec #1) = '2.5'."), 1);
    QCOMPARE(NoChoiceNotices("# Steps (Chain Spec #2) = '7'."), 1);

    QVERIFY(vm::testing::WaitActive(chain.data()));
    chain->CmbSpecData(0)->setCurrentIndex(0);
    chain->Command1(1)->click();  // "Help"
    QVERIFY(vm::testing::WaitActive(&help));
    QTRY_COMPARE(engine.SpecStore[vm::slot::ChainSpec1], std::string(" 0"));
    chain->activateWindow();
    QVERIFY(vm::testing::WaitActive(chain.data()));
    QCOMPARE(chain->CmbSpecData(6)->currentIndex(), -1);
    // Given the time a notice would take to come.
    QTest::qWait(50);
    QCOMPARE(fx_->prompter.shown.size(), std::size_t{1});

    chain->Command1(2)->click();  // OK
    QTRY_VERIFY(!chain);
    QCOMPARE(engine.SpecStore[vm::slot::ChainSpec1], std::string(" 0"));
    QCOMPARE(engine.SpecStore[vm::slot::ChainSteps2], std::string("7"));
  }

  // The damaged current engine whose nitrous switch reads " 1": the user
  // sees neither option, and the choice they then make is the one stored.
  void aChoiceTheUserMakesIsStored() {
    main_ = vm::testing::ActiveMainWindow(fx_->program);
    QVERIFY(main_);
    std::string& stored = fx_->program.engine.SpecStore[vm::slot::NitrousOff];
    stored = " 1";
    main_->findChild<QPushButton*>(QStringLiteral("Command1_6"))->click();
    auto* conditions = qobject_cast<vm::CalcConditionsWindow*>(vm::LoadedForm("frmCalcConds"));
    QVERIFY(vm::testing::WaitActive(conditions));
    QVERIFY(!conditions->Option3D2(0)->isChecked());
    QVERIFY(!conditions->Command1(3)->isEnabled());  // "See Nitrous Specs"
    QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t{1});
    QVERIFY(vm::testing::WaitActive(conditions));
    conditions->Option3D1(0)->click();
    conditions->Command1(0)->click();
    QCOMPARE(stored, std::string("1"));
  }
};

QTEST_MAIN(SettingsWithoutChoiceTest)
#include "settings_without_choice_test.moc"
