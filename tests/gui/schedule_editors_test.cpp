// The spark curve and nitrous oxide editors as the calculation conditions
// window opens them, through their openers: the schedule drawn from the
// boxes and redrawn on every change, the range check, the fields of the
// chosen type, closing with the values stored when another window of the
// program is clicked, and the changed flags left alone by the opening.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "editor_test_support.h"
#include "editors/editor_hooks.h"
#include "editors/nitrous_window.h"
#include "editors/schedule_graph_widget.h"
#include "editors/spark_curve_window.h"
#include "engine/shell_state.h"
#include "engine/spec_slots.h"
#include "gui_test_support.h"
#include "help/help_screens.h"
#include "help/help_window.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;

namespace {

using Points = std::vector<std::pair<float, float>>;

Points PlotOf(const vm::ScheduleGraphWidget* graph) {
  Points points;
  for (const vm::PlotPoint& p : graph->Points()) points.emplace_back(p.x, p.y);
  return points;
}

void Store(vm::EngineData& engine, std::initializer_list<std::pair<int, const char*>> values) {
  for (const auto& [slot, text] : values) engine.SpecStore[slot] = text;
}

}  // namespace

class ScheduleEditorsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  std::unique_ptr<vm::MainWindow> main_;

  // The main window stands in for the calculation conditions window that
  // opens the editors: the child flag up, then the opener by window id.
  template <typename Editor>
  Editor* Open(const char* form, std::initializer_list<std::pair<int, const char*>> values) {
    main_ = vm::testing::StartedMainWindow(fx_->program);
    if (!main_) return nullptr;
    main_->activateWindow();
    if (!vm::testing::WaitActive(main_.get())) return nullptr;
    Store(
        fx_->program.engine,
        {{vm::slot::StartRpm, "2000"}, {vm::slot::RpmStepCount, "10"}, {vm::slot::RpmStep, "500"}});
    Store(fx_->program.engine, values);
    fx_->program.engine.ComponentFileNames[0] = "Test Engine";
    fx_->program.engine.ChangedFlags.fill(0);
    const auto opener = vm::SpecEditorOpeners().find(form);
    if (opener == vm::SpecEditorOpeners().end()) return nullptr;
    fx_->program.shell.ChildWindowFlag = 1;
    opener->second();
    auto* editor = qobject_cast<Editor*>(vm::LoadedForm(QString::fromLatin1(form)));
    return vm::testing::WaitActive(editor) ? editor : nullptr;
  }

  vm::SparkCurveEditor* OpenSpark(const char* type = " 1") {
    return Open<vm::SparkCurveEditor>("frmSpark", {{vm::slot::SparkCurveType, type},
                                                   {vm::slot::SparkAdvance1, "20"},
                                                   {vm::slot::SparkRpm1, "2000"},
                                                   {vm::slot::SparkAdvance2, "30"},
                                                   {vm::slot::SparkRpm2, "9000"},
                                                   {vm::slot::SparkAdvance3, "34"},
                                                   {vm::slot::SparkRpm3, "6000"},
                                                   {vm::slot::SparkAdvance4, "38"},
                                                   {vm::slot::SparkRpm4, "8000"},
                                                   {vm::slot::SparkSetsBurnRate, "1"}});
  }

  vm::NitrousEditor* OpenNitrous(const char* type) {
    return Open<vm::NitrousEditor>("frmNOX", {{vm::slot::NitrousSystemType, type},
                                              {vm::slot::NitrousStartPercent, "20"},
                                              {vm::slot::NitrousStartRpm, "3000"},
                                              {vm::slot::NitrousFullHp, "150"},
                                              {vm::slot::NitrousFullOnRpm, "4500"},
                                              {vm::slot::NitrousStage1Hp, "100"},
                                              {vm::slot::NitrousStage1Rpm, "3000"},
                                              {vm::slot::NitrousStage2Hp, "50"},
                                              {vm::slot::NitrousStage2Rpm, "4000"},
                                              {vm::slot::NitrousStage3Hp, "50"},
                                              {vm::slot::NitrousStage3Rpm, "5000"}});
  }

  void LeaveWith(QLineEdit* box, const QString& text) {
    vm::testing::TypeOver(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
    QCoreApplication::processEvents();
  }

 private slots:
  void init() {
    if (!fx_) fx_ = std::make_unique<ProgramFolderFixture>();
    fx_->ResetState();
    fx_->prompter.shown.clear();
    vm::InstallSpecEditors(fx_->program);
  }
  void cleanup() {
    delete vm::LoadedHelpWindow();
    vm::UnloadForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_.reset();
  }
  void cleanupTestCase() { fx_.reset(); }

  void sparkOpensWithTheCurveOfItsTypeAndNothingMarked() {
    vm::SparkCurveEditor* editor = OpenSpark();
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), QStringLiteral("Spedified Spark Curve for: Test Engine"));
    QCOMPARE(editor->SpecName(2)->text(), QStringLiteral("RPM 1"));
    QCOMPARE(editor->CmbSpecData(0)->currentIndex(), 1);
    QCOMPARE(PlotOf(editor->Graph()), (Points{{0, 20}, {2000, 20}, {9000, 30}, {9900, 30}}));
    for (int item = 1; item <= 8; ++item) {
      QCOMPARE(editor->SpecData(item)->isEnabled(), item < 5);
      QCOMPARE(editor->SpecName(item)->isEnabled(), item < 5);
    }
    QVERIFY(editor->BurnRateYes()->isChecked());
    QCOMPARE(fx_->program.shell.CurrentComponent, 14);
    QCOMPARE(fx_->program.engine.ChangedFlags[0], 0);
    QCOMPARE(fx_->program.engine.ChangedFlags[14], 0);
    // OK and Help only: no library, no print.
    QVERIFY(editor->Command1(1)->isEnabled());
    for (int k = 2; k <= 4; ++k) QVERIFY(!editor->Command1(k));
    QVERIFY(fx_->prompter.shown.empty());
    // The burn-rate switch marks the engine alone.
    editor->BurnRateNo()->click();
    QCOMPARE(fx_->program.engine.ChangedFlags[0], 1);
    QCOMPARE(fx_->program.engine.ChangedFlags[14], 0);
    // Another type redraws and enables its fields. It is a change of the
    // engine like any other, so the question to save it is not skipped.
    editor->CmbSpecData(0)->setCurrentIndex(3);
    QCOMPARE(editor->Graph()->Points().size(), std::size_t(6));
    QVERIFY(editor->SpecData(8)->isEnabled());
    QCOMPARE(fx_->program.engine.ChangedFlags[14], 1);
    QCOMPARE(fx_->program.engine.ChangedFlags[0], 1);
  }

  void sparkFieldsRoundRefuseAndRedraw() {
    vm::SparkCurveEditor* editor = OpenSpark();
    QVERIFY(editor);
    // An RPM is a whole number: a fraction typed is refused in words that
    // name the whole numbers either side, and the box and the curve keep
    // the RPM they had, never one rounded unseen.
    const std::pair<float, float> before = PlotOf(editor->Graph())[1];
    const QString held = editor->SpecData(2)->text();
    LeaveWith(editor->SpecData(2), QStringLiteral("500.6"));
    QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t(1));
    QCOMPARE(fx_->prompter.shown[0].text,
             std::string("RPM 1 = 500.6.  Value must be a whole number, as 500 or 501"));
    QCOMPARE(editor->SpecData(2)->text(), held);
    QCOMPARE(PlotOf(editor->Graph())[1], before);
    QTRY_VERIFY(editor->SpecData(2)->hasFocus());
    fx_->prompter.shown.clear();
    LeaveWith(editor->SpecData(2), QStringLiteral("501"));
    QVERIFY(fx_->prompter.shown.empty());
    QCOMPARE(editor->SpecData(2)->text(), QStringLiteral("501"));
    QCOMPARE(PlotOf(editor->Graph())[1], (std::pair<float, float>{501, 20}));
    QCOMPARE(fx_->program.engine.ChangedFlags[14], 1);
    QCOMPARE(fx_->program.engine.ChangedFlags[0], 1);
    // Advances keep their decimals.
    LeaveWith(editor->SpecData(3), QStringLiteral("30.5"));
    QCOMPARE(editor->SpecData(3)->text(), QStringLiteral("30.5"));
    QCOMPARE(PlotOf(editor->Graph())[2], (std::pair<float, float>{9000, 30.5f}));

    LeaveWith(editor->SpecData(2), QStringLiteral("30000"));
    QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t(1));
    QCOMPARE(fx_->prompter.shown[0].title, std::string("Warning"));
    QCOMPARE(fx_->prompter.shown[0].text,
             std::string("RPM 1 = 30000.  Value must be between  0 and  20000"));
    QCOMPARE(editor->SpecData(2)->text(), QStringLiteral("501"));
    QCOMPARE(PlotOf(editor->Graph())[1], (std::pair<float, float>{501, 20}));
    QTRY_VERIFY(editor->SpecData(2)->hasFocus());
  }

  void sparkClosesWithItsSlotsStoredWhenAnotherWindowIsClicked() {
    vm::SparkCurveEditor* editor = OpenSpark("");
    QVERIFY(editor);
    // No type chosen: four break points.
    QCOMPARE(editor->CmbSpecData(0)->currentIndex(), -1);
    QCOMPARE(editor->Graph()->Points().size(), std::size_t(6));
    vm::testing::TypeOver(editor->SpecData(7), QStringLiteral("40"));
    editor->CmbSpecData(0)->setCurrentIndex(2);
    editor->BurnRateNo()->click();
    QPointer<QWidget> guard(editor);
    QVERIFY(
        vm::testing::ActivateMainUntil(*main_, [&guard] { return !guard || !guard->isVisible(); }));
    const auto& s = fx_->program.engine.SpecStore;
    QCOMPARE(s[vm::slot::SparkCurveType], std::string(" 2"));
    QCOMPARE(s[vm::slot::SparkAdvance1], std::string("20"));
    QCOMPARE(s[vm::slot::SparkAdvance4], std::string("40"));
    QCOMPARE(s[vm::slot::SparkRpm4], std::string("8000"));
    QCOMPARE(s[vm::slot::SparkSetsBurnRate], std::string("0"));
  }

  void sparkTellsOfAMissingHelpFileAtEachActivation() {
    const auto help = fx_->Path() / "HELP" / "help14.txt";
    const auto gone = fx_->Path() / "HELP" / "help14.gone";
    std::filesystem::rename(help, gone);
    // The file comes back for the other tests whatever happens here.
    const std::unique_ptr<void, std::function<void(void*)>> restore(
        &fx_, [help, gone](void*) { std::filesystem::rename(gone, help); });
    vm::SparkCurveEditor* editor = OpenSpark();
    QVERIFY(editor);
    QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t(1));
    QCOMPARE(fx_->prompter.shown[0].text, std::string("Err = 53   File not found"));
    // The design captions stay, and a field without limits takes any value.
    QCOMPARE(editor->SpecName(2)->text(), QStringLiteral("RPM 1"));
    LeaveWith(editor->SpecData(2), QStringLiteral("30000"));
    QCOMPARE(editor->SpecData(2)->text(), QStringLiteral("30000"));
    editor->Activate();
    QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t(2));
  }

  void nitrousOpensOnItsTypeAndDrawsItsSchedule() {
    vm::NitrousEditor* editor = OpenNitrous(" 1");
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), QStringLiteral("Nitros Oxide Specs for: Test Engine"));
    QVERIFY(editor->TypeOption(1)->isChecked());
    QCOMPARE(PlotOf(editor->Graph()), (Points{{0, 0}, {3000, 0}, {3000, 100}, {8000, 100}}));
    for (int item = 0; item < 10; ++item) {
      QCOMPARE(editor->SpecData(item)->isEnabled(), item == 4 || item == 5);
    }
    QCOMPARE(fx_->program.engine.ChangedFlags[0], 0);
    QCOMPARE(fx_->program.shell.CurrentComponent, 13);

    editor->TypeOption(0)->click();
    QCOMPARE(PlotOf(editor->Graph()),
             (Points{{0, 0}, {3000, 0}, {3000, 30}, {4500, 150}, {8100, 150}}));
    QVERIFY(editor->SpecData(0)->isEnabled());
    QVERIFY(!editor->SpecData(4)->isEnabled());
    QCOMPARE(fx_->program.engine.ChangedFlags[0], 1);
    QCOMPARE(fx_->program.engine.ChangedFlags[13], 0);

    // A full-on RPM past the limit is refused, put back and redrawn.
    LeaveWith(editor->SpecData(3), QStringLiteral("25000"));
    QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t(1));
    QCOMPARE(fx_->prompter.shown[0].title, std::string("Warning"));
    QCOMPARE(editor->SpecData(3)->text(), QStringLiteral("4500"));
    QCOMPARE(PlotOf(editor->Graph()).back(), (std::pair<float, float>{8100, 150}));
    QTRY_VERIFY(editor->SpecData(3)->hasFocus());
    LeaveWith(editor->SpecData(3), QStringLiteral("3000.0"));
    QCOMPARE(editor->SpecData(3)->text(), QStringLiteral("3000"));
    QCOMPARE(PlotOf(editor->Graph()).back(), (std::pair<float, float>{6000, 150}));

    editor->TypeOption(3)->click();
    QCOMPARE(editor->Graph()->Points().size(), std::size_t(8));
    QPointer<QWidget> guard(editor);
    main_->activateWindow();
    QTRY_VERIFY(!guard || !guard->isVisible());
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::NitrousSystemType], std::string(" 3"));
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::NitrousFullOnRpm], std::string("3000"));
  }

  void anEditorBackInFrontIsTheCurrentComponentAgain() {
    vm::NitrousEditor* editor = OpenNitrous(" 1");
    QVERIFY(editor);
    // The main window, activated for a moment (a busy window manager can
    // do that as an editor opens), names the engine the current component;
    // the editor taking the activation back names its own again.
    main_->ActivateMain();
    QCOMPARE(fx_->program.shell.CurrentComponent, 0);
    QEvent back(QEvent::ActivationChange);
    QApplication::sendEvent(editor, &back);
    QCOMPARE(fx_->program.shell.CurrentComponent, 13);
  }

  void nitrousRewritesATypeThatIsNoneAndCountsItAsAChange() {
    vm::NitrousEditor* editor = OpenNitrous(" 7");
    QVERIFY(editor);
    QVERIFY(editor->TypeOption(0)->isChecked());
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::NitrousSystemType], std::string("0"));
    QCOMPARE(fx_->program.engine.ChangedFlags[0], 1);
    editor->Command1(0)->click();
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::NitrousSystemType], std::string(" 0"));

    // An empty type shows progressive, marks nothing, and is stored on closing.
    editor = OpenNitrous("");
    QVERIFY(editor);
    QVERIFY(editor->TypeOption(0)->isChecked());
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::NitrousSystemType], std::string(""));
    QCOMPARE(fx_->program.engine.ChangedFlags[0], 0);
  }
};

QTEST_MAIN(ScheduleEditorsTest)
#include "schedule_editors_test.moc"
