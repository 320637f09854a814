// An editor opened from the main window on a switch or a list holding a
// text the check before a run refuses (" 1" for an option, "1.0", a
// position between two entries): it selects no choice, says so naming the
// setting and its text, and OK stores the text back as it was.
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "editors/calc_conditions_window.h"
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

 private slots:
  void init() {
    if (!fx_) fx_ = std::make_unique<ProgramFolderFixture>();
    fx_->ResetState();
    fx_->prompter.shown.clear();
    vm::InstallSpecEditors();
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
    auto row = [](const char* name, int button, const char* form, int slot, const char* text,
                  const char* controls, const char* caption) {
      QTest::newRow(name) << button << QString::fromLatin1(form) << slot
                          << QString::fromLatin1(text)
                          << QString::fromLatin1(controls).split(QLatin1Char(','))
                          << QString::fromLatin1(caption);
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
  }
  void aTextTheCheckRefusesShowsNoChoiceAndStaysAsItWas() {
    QFETCH(int, button);
    QFETCH(QString, form);
    QFETCH(int, slot);
    QFETCH(QString, text);
    QFETCH(QStringList, controls);
    QFETCH(QString, caption);

    main_ = vm::testing::ActiveMainWindow();
    QVERIFY(main_);
    std::string& stored = vm::Engine().SpecStore[static_cast<std::size_t>(slot)];
    stored = vm::FromQ(text);
    auto* opener = main_->findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(button));
    QVERIFY(opener && opener->isEnabled());
    opener->click();
    auto* editor = qobject_cast<vm::SpecEditorWindow*>(vm::LoadedForm(form));
    QVERIFY(vm::testing::WaitActive(editor));

    for (const QString& name : controls) {
      if (auto* list = editor->findChild<QComboBox*>(name)) {
        QCOMPARE(list->currentIndex(), -1);
      } else {
        auto* option = editor->findChild<QRadioButton*>(name);
        QVERIFY2(option, qPrintable(name));
        QVERIFY2(!option->isChecked(), qPrintable(name));
      }
    }
    // Told once, naming the setting and the text it holds.
    const std::string told = vm::FromQ(caption) + " = '" + vm::FromQ(text) + "'.";
    const auto notices = [&] {
      int count = 0;
      for (const vm::Message& m : fx_->prompter.shown) {
        if (m.text.find(told) != std::string::npos &&
            m.text.find("none of its choices") != std::string::npos)
          ++count;
      }
      return count;
    };
    QTRY_COMPARE(notices(), 1);

    // OK stores no choice the user did not make.
    editor->Command1(0)->click();
    QCOMPARE(stored, vm::FromQ(text));
    QCOMPARE(notices(), 1);
  }

  // The damaged current engine whose nitrous switch reads " 1": the user
  // sees neither option, and the choice they then make is the one stored.
  void aChoiceTheUserMakesIsStored() {
    main_ = vm::testing::ActiveMainWindow();
    QVERIFY(main_);
    std::string& stored = vm::Engine().SpecStore[vm::slot::NitrousOff];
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
