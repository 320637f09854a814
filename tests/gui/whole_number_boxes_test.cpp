// Every box of every editor that takes a whole number (a count of
// cylinders, an RPM step, a number of points) refuses a fraction typed into
// it in words naming the whole numbers either side, never rounding it
// unseen, and the box keeps the value it had; a fraction beyond the limits
// gets the range warning naming it as typed. And Alt with a letter in a
// number box types nothing there.
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <cmath>

#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "editor_test_support.h"
#include "editors/chain_settings.h"
#include "editors/chain_settings_window.h"
#include "editors/editor_help.h"
#include "editors/spec_editor_window.h"
#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "engine/spec_slots.h"
#include "gui_test_support.h"
#include "platform/number_forms.h"
#include "platform/qt_text.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;

namespace {

// A whole-number box of an open window: the box and its limits.
struct WholeBox {
  QPointer<QLineEdit> box;
  vm::SpecLimits limits;
};

std::vector<WholeBox> WholeBoxesOf(QWidget* window, const vm::EditorHelp& help,
                                   const std::function<QLineEdit*(int)>& boxOf, int items) {
  std::vector<WholeBox> boxes;
  for (int item = 0; item < items; ++item) {
    QLineEdit* box = boxOf(item);
    const std::optional<vm::SpecLimits> limits = help.LimitsOf(item);
    if (!box || !limits || !limits->wholeNumbers || !box->isVisibleTo(window) ||
        !box->isEnabled() || box->isReadOnly())
      continue;
    boxes.push_back({box, *limits});
  }
  return boxes;
}

}  // namespace

class WholeNumberBoxesTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  std::unique_ptr<vm::MainWindow> main_;

  // The window `form` as the program opens it: from the main window's
  // button where it has one, else by its opener as the window that opens
  // it does (its child flag up).
  QWidget* Open(const QString& form, int button) {
    main_ = vm::testing::ActiveMainWindow(fx_->program);
    if (!main_) return nullptr;
    if (button >= 0) {
      main_->findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(button))->click();
    } else {
      const auto opener = vm::SpecEditorOpeners().find(vm::FromQ(form));
      if (opener == vm::SpecEditorOpeners().end()) return nullptr;
      fx_->program.shell.ChildWindowFlag = 1;
      opener->second();
    }
    QWidget* window = vm::LoadedForm(form);
    return vm::testing::WaitActive(window) ? window : nullptr;
  }

  std::vector<WholeBox> WholeBoxes(QWidget* window) {
    if (auto* editor = qobject_cast<vm::SpecEditorWindow*>(window)) {
      return WholeBoxesOf(
          editor, vm::ReadEditorHelp(editor->Spec(), false, fx_->program.folder),
          [editor](int item) { return editor->SpecData(item); }, editor->Spec().specCount);
    }
    auto* chain = qobject_cast<vm::ChainSettingsWindow*>(window);
    if (!chain) return {};
    // The chain's settings as the spec help file knows them: menu 15,
    // one file for inches and millimetres alike.
    vm::EditorSpec help;
    help.formName = "frmChain";
    help.component = help.section = help.menu = vm::kChainSection;
    help.specCount = 8;
    help.metricHelp = false;
    return WholeBoxesOf(
        chain, vm::ReadEditorHelp(help, false, fx_->program.folder),
        [chain](int item) { return chain->SpecData(item); }, 8);
  }

 private slots:
  void init() {
    fx_ = std::make_unique<ProgramFolderFixture>();
    vm::InstallSpecEditors(fx_->program);
  }
  void cleanup() {
    vm::UnloadForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_.reset();
    fx_.reset();
  }

  void aTypedFractionIsRefused_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("button");  // the main window's Command1, or -1
    // The whole-number boxes it offers as it opens, at least (the others
    // take their whole numbers from lists).
    QTest::addColumn<int>("expected");
    QTest::newRow("short block") << "frmShortBlock" << 0 << 1;
    QTest::newRow("head") << "frmHead" << 1 << 0;
    QTest::newRow("intake") << "frmIntake" << 2 << 0;
    QTest::newRow("exhaust") << "frmExhaust" << 3 << 0;
    QTest::newRow("cam") << "frmCamx" << 4 << 0;
    QTest::newRow("conditions") << "frmCalcConds" << 6 << 3;
    QTest::newRow("fuel") << "frmFuel" << -1 << 2;
    QTest::newRow("dynamics") << "frmDynamics" << -1 << 0;
    QTest::newRow("spark curve") << "frmSpark" << -1 << 4;
    QTest::newRow("nitrous") << "frmNOX" << -1 << 1;
    QTest::newRow("roots") << "frmRoots" << -1 << 0;
    QTest::newRow("centrifugal") << "frmCent" << -1 << 2;
    QTest::newRow("turbo") << "frmTurbo" << -1 << 0;
    QTest::newRow("chain") << "frmChain" << -1 << 0;
  }
  void aTypedFractionIsRefused() {
    QFETCH(QString, form);
    QFETCH(int, button);
    QFETCH(int, expected);
    QPointer<QWidget> window = Open(form, button);
    QVERIFY(window);
    const std::vector<WholeBox> boxes = WholeBoxes(window);
    QVERIFY2(static_cast<int>(boxes.size()) >= expected, qPrintable(form));
    for (const WholeBox& whole : boxes) {
      QVERIFY(whole.box);
      const QString name = whole.box->objectName();
      const double low = std::ceil(whole.limits.min);
      const double high = std::floor(whole.limits.max);
      if (high - low < 1) continue;
      // Half-way between two whole numbers within the limits: refused, and
      // the words name both.
      fx_->prompter.shown.clear();
      const QString held = whole.box->text();
      vm::testing::TypeOver(whole.box, vm::ToQ(vm::PlainText(low + 0.5)));
      QTest::keyClick(whole.box, Qt::Key_Tab);
      QTRY_VERIFY2(!fx_->prompter.shown.empty(), qPrintable(name));
      const std::string both = ".  Value must be a whole number, as " + vm::PlainText(low) +
                               " or " + vm::PlainText(low + 1);
      QVERIFY2(fx_->prompter.shown[0].text.find(both) != std::string::npos,
               qPrintable(name + QStringLiteral(": ") + vm::ToQ(fx_->prompter.shown[0].text)));
      QCOMPARE(whole.box->text(), held);
      QTRY_VERIFY2(whole.box->hasFocus(), qPrintable(name));
      // Half a step above the highest lies beyond the limits: refused by
      // them, naming the value as typed, and the box keeps what it had.
      fx_->prompter.shown.clear();
      vm::testing::TypeOver(whole.box, vm::ToQ(vm::PlainText(high + 0.5)));
      QTest::keyClick(whole.box, Qt::Key_Tab);
      QTRY_VERIFY2(!fx_->prompter.shown.empty(), qPrintable(name));
      const vm::Message& warning = fx_->prompter.shown[0];
      QCOMPARE(warning.title, std::string("Warning"));
      const std::string sentence = " = " + vm::PlainText(high + 0.5) + ".  Value must be between ";
      QVERIFY2(warning.text.find(sentence) != std::string::npos,
               qPrintable(name + QStringLiteral(": ") + vm::ToQ(warning.text)));
      QCOMPARE(whole.box->text(), held);
      QTRY_VERIFY2(whole.box->hasFocus(), qPrintable(name));
    }
  }

  // The walk: 8.5 cylinders typed and Tab is refused naming 8 and 9, and
  // the box keeps its count; 9 typed then is what the engine stores.
  void eightAndAHalfCylindersAreRefusedNamingEightAndNine() {
    QPointer<QWidget> window = Open(QStringLiteral("frmShortBlock"), 0);
    QVERIFY(window);
    auto* editor = qobject_cast<vm::SpecEditorWindow*>(window.data());
    QLineEdit* cylinders = nullptr;
    for (int item = 0; item < editor->Spec().specCount && !cylinders; ++item) {
      if (editor->SpecName(item)->text().contains(QStringLiteral("Cylinders")))
        cylinders = editor->SpecData(item);
    }
    QVERIFY(cylinders);
    const QString held = cylinders->text();
    vm::testing::TypeOver(cylinders, QStringLiteral("8.5"));
    QTest::keyClick(cylinders, Qt::Key_Tab);
    QTRY_VERIFY(!fx_->prompter.shown.empty());
    QVERIFY2(fx_->prompter.shown[0].text.find(" = 8.5.  Value must be a whole number, as 8 or 9") !=
                 std::string::npos,
             fx_->prompter.shown[0].text.c_str());
    QCOMPARE(cylinders->text(), held);
    QTRY_VERIFY(cylinders->hasFocus());
    fx_->prompter.shown.clear();
    vm::testing::TypeOver(cylinders, QStringLiteral("9"));
    QTest::keyClick(cylinders, Qt::Key_Tab);
    QTRY_VERIFY(!cylinders->hasFocus());
    QVERIFY(fx_->prompter.shown.empty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!window || !window->isVisible());
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::CylinderCount], std::string("9"));
  }

  // Alt with a letter in a number box types nothing there, and the box
  // left afterwards keeps its value without a warning.
  void altWithALetterTypesNothing() {
    QPointer<QWidget> window = Open(QStringLiteral("frmShortBlock"), 0);
    QVERIFY(window);
    auto* editor = qobject_cast<vm::SpecEditorWindow*>(window.data());
    QLineEdit* box = editor->FirstNumberBox();
    QVERIFY(box);
    QTRY_VERIFY(box->hasFocus());
    const QString old = box->text();
    for (Qt::Key key : {Qt::Key_R, Qt::Key_O, Qt::Key_H, Qt::Key_5})
      QTest::keyClick(box, key, Qt::AltModifier);
    QCOMPARE(box->text(), old);
    QTest::keyClick(box, Qt::Key_Tab);
    QVERIFY(fx_->prompter.shown.empty());
    QCOMPARE(box->text(), old);
    // Typing without Alt still types.
    vm::testing::TypeOver(box, QStringLiteral("4.1"));
    QCOMPARE(box->text(), QStringLiteral("4.1"));
  }

  // "4,000" in Starting RPM: the comma parts the thousands of a whole
  // number. The warning names the number to type; typed so, the box takes
  // it and the run reads 4000.
  void aThousandsSeparatorLeadsToTheWholeNumber() {
    QPointer<QWidget> window = Open(QStringLiteral("frmCalcConds"), 6);
    QVERIFY(window);
    auto* editor = qobject_cast<vm::SpecEditorWindow*>(window.data());
    QVERIFY(editor);
    QLineEdit* start = nullptr;
    for (int item = 0; item < editor->Spec().specCount && !start; ++item) {
      if (editor->SpecName(item)->text().contains(QStringLiteral("Starting RPM")))
        start = editor->SpecData(item);
    }
    QVERIFY(start);
    const QString old = start->text();
    vm::testing::TypeOver(start, QStringLiteral("4,000"));
    QTest::keyClick(start, Qt::Key_Tab);
    QTRY_VERIFY(!fx_->prompter.shown.empty());
    const std::string told = fx_->prompter.shown[0].text;
    QVERIFY2(told.find("'4,000' is not a number") != std::string::npos &&
                 told.find("as 4000") != std::string::npos,
             told.c_str());
    QCOMPARE(start->text(), old);
    QTRY_VERIFY(start->hasFocus());
    fx_->prompter.shown.clear();
    vm::testing::TypeOver(start, QStringLiteral("4000"));
    QTest::keyClick(start, Qt::Key_Tab);
    QTRY_VERIFY(!start->hasFocus());
    QVERIFY(fx_->prompter.shown.empty());
    QCOMPARE(start->text(), QStringLiteral("4000"));
  }
};

QTEST_MAIN(WholeNumberBoxesTest)
#include "whole_number_boxes_test.moc"
