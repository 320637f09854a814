// What a user types into a spec editor is what the engine holds, or the
// user is told. The field that takes the focus, at the editor's opening, by
// Tab or by a click, holds its whole text selected, so typing replaces the
// old value; a text that is not one number is refused by name; and every
// road out of an editor checks what was typed, a refused value going back
// to the old one.
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "app/decimal_comma.h"
#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_commands.h"
#include "app/main_window.h"
#include "editors/calc_conditions_window.h"
#include "editors/chain_settings_window.h"
#include "editors/spec_editor_window.h"
#include "engine/engine_data.h"
#include "engine/spec_slots.h"
#include "gui_test_support.h"
#include "platform/number_forms.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;

namespace {

// The main window's component button that opens `form`, or -1.
int MainButtonOf(const QString& form) {
  const auto& forms = vm::kComponentButtonForms;
  for (std::size_t k = 0; k < forms.size(); ++k) {
    if (form == QLatin1String(forms[k])) return static_cast<int>(k);
  }
  return -1;
}

}  // namespace

class TypedSpecValuesTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  std::unique_ptr<vm::MainWindow> main_;

  // The editor `form`, opened by a click on its main-window button (a
  // sub-editor by the window that opens it) and active, as a user meets it.
  vm::SpecEditorWindow* Open(const QString& form) {
    main_ = vm::testing::ActiveMainWindow(fx_->program);
    if (!main_) return nullptr;
    if (MainButtonOf(form) < 0) {
      vm::SpecEditorOpeners()[form.toStdString()]();
    } else {
      auto* button =
          main_->findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(MainButtonOf(form)));
      if (!button || !button->isEnabled()) return nullptr;
      QTest::mouseClick(button, Qt::LeftButton);
    }
    auto* editor = qobject_cast<vm::SpecEditorWindow*>(vm::LoadedForm(form));
    if (!editor || !vm::testing::WaitActive(editor)) return nullptr;
    // The focus reaches the field a moment after the window is active.
    if (!QTest::qWaitFor([editor] { return editor->focusWidget() && QApplication::focusWidget(); },
                         vm::testing::kStateWaitMs)) {
      return nullptr;
    }
    return editor;
  }

  // The spec item whose entry control `field` is, or -1.
  static int ItemOf(const vm::SpecEditorWindow& editor, const QWidget* field) {
    for (int item = 0; item < editor.Spec().specCount; ++item) {
      const QComboBox* combo = editor.CmbSpecData(item);
      if (field == editor.SpecData(item) ||
          (combo && combo->isEditable() && (field == combo || field == combo->lineEdit()))) {
        return item;
      }
    }
    return -1;
  }

  // The spec store's slot of `item` of `editor`.
  static std::string& Stored(const vm::SpecEditorWindow& editor, int item) {
    return editor.EditedEngine()
        .SpecStore[static_cast<std::size_t>(vm::SectionStart[editor.Spec().section] + item)];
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

  // Typing into the field an editor opens with replaces its old value,
  // which the editor stores as typed.
  void typingIntoTheFieldAnEditorOpensWithReplacesIt_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    struct Row {
      const char* name;
      const char* form;
      const char* typed;
      const char* stored;
    };
    for (const Row& r :
         {Row{"short block bore", "frmShortBlock", "4.030", "4.03"},
          Row{"intake runner", "frmIntake", "1.875", "1.875"},
          Row{"cam centerline", "frmCamx", "108", "108"}, Row{"fuel delivery", "frmFuel", "4", "4"},
          Row{"roots blower", "frmRoots", "411", "411"},
          Row{"turbocharger", "frmTurbo", "650", "650"}}) {
      QTest::newRow(r.name) << QString(r.form) << QString(r.typed) << QString(r.stored);
    }
  }
  void typingIntoTheFieldAnEditorOpensWithReplacesIt() {
    QFETCH(QString, form);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QPointer<vm::SpecEditorWindow> editor = Open(form);
    QVERIFY(editor);
    QWidget* field = QApplication::focusWidget();
    const int item = ItemOf(*editor, field);
    QVERIFY2(item >= 0, "the editor opens with the focus in a spec field");
    std::string& slot = Stored(*editor, item);
    QTest::keyClicks(field, typed);
    QTest::mouseClick(editor->Command1(0), Qt::LeftButton);
    QTRY_VERIFY(!editor);
    QCOMPARE(QString::fromStdString(slot), stored);
    QCOMPARE(fx_->prompter.shown.size(), std::size_t(0));
  }

  // Whichever way a field takes the focus, typing replaces its text: a
  // text box (the stroke) or an editable combo (the bearing size).
  void typingIntoAFieldReplacesItsTextHoweverItTookTheFocus_data() {
    QTest::addColumn<QString>("road");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("typed");
    QTest::newRow("a click into a box") << "click" << 1 << "3.75";
    QTest::newRow("a click on its caption") << "caption" << 1 << "3.75";
    QTest::newRow("Tab from the box before") << "Tab" << 1 << "3.75";
    QTest::newRow("a click into a combo") << "click" << 6 << ".65";
  }
  void typingIntoAFieldReplacesItsTextHoweverItTookTheFocus() {
    QFETCH(QString, road);
    QFETCH(int, item);
    QFETCH(QString, typed);
    QPointer<vm::SpecEditorWindow> editor = Open("frmShortBlock");
    QVERIFY(editor);
    QLineEdit* line =
        editor->SpecData(item) ? editor->SpecData(item) : editor->CmbSpecData(item)->lineEdit();
    if (road == "click") {
      // Past the end of the text, where the caret would stay.
      QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() - 5, line->height() / 2));
    } else if (road == "caption") {
      QTest::mouseClick(editor->SpecName(item), Qt::LeftButton);
    } else {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QTRY_VERIFY(line->hasFocus());
    QTest::keyClicks(line, typed);
    QTest::mouseClick(editor->Command1(0), Qt::LeftButton);
    QTRY_VERIFY(!editor);
    QCOMPARE(QString::fromStdString(fx_->program.engine.SpecStore[static_cast<std::size_t>(item)]),
             typed);
  }

  // The chain settings, a window of their own beside the conditions,
  // select a clicked field's text as the editors do.
  void theChainSettingsSelectAClickedFieldsText() {
    auto* conditions = qobject_cast<vm::CalcConditionsWindow*>(Open("frmCalcConds"));
    QVERIFY(conditions);
    conditions->Option3D2(2)->click();
    conditions->Command1(5)->click();
    auto* chain = qobject_cast<vm::ChainSettingsWindow*>(vm::LoadedForm("frmChain"));
    QVERIFY(chain && vm::testing::WaitActive(chain));
    QLineEdit* start = chain->SpecData(1);
    const QString typed = start->text() == "104" ? "106" : "104";
    // The window opens with the keyboard in this box; a click into a box
    // already being typed in places the cursor, so the click comes from
    // the box beside it, as a user would move from field to field.
    QTest::keyClick(start, Qt::Key_Tab);
    QTRY_VERIFY(!start->hasFocus());
    QTest::mouseClick(start, Qt::LeftButton, {}, QPoint(start->width() - 5, start->height() / 2));
    QTRY_VERIFY(start->hasFocus());
    QTest::keyClicks(start, typed);
    QTest::keyClick(start, Qt::Key_Tab);
    QCOMPARE(start->text(), typed);
    QCOMPARE(fx_->prompter.shown.size(), std::size_t(0));
  }

  // Escape, a click on the main window, OK and Tab all check what was
  // typed into the field an editor opens with: a value out of its limits
  // or a text that is no number is refused with the editor's warning, and
  // the old value stays.
  void everyRoadOutOfAnEditorChecksWhatWasTyped_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<double>("old");
    const QString range = "Bore, in = 44.  Value must be between  1.5 and  8";
    const QString word = "Bore, in:  '4..0' is not a number";
    for (const char* road : {"Escape", "main window", "OK", "Tab"}) {
      QTest::addRow("bore, %s, out of range", road)
          << "frmShortBlock" << road << "44" << range << 4.0;
      QTest::addRow("bore, %s, no number", road)
          << "frmShortBlock" << road << "4..0" << word << 4.0;
    }
    // A number nearer 0 than any held is 0, below the bore's least; one too
    // large to hold is beyond its limits, named as typed.
    QTest::addRow("bore, Tab, nearer 0 than any number")
        << "frmShortBlock" << "Tab" << "1e-400"
        << "Bore, in = 0.  Value must be between  1.5 and  8" << 4.0;
    QTest::addRow("bore, OK, too large a number")
        << "frmShortBlock" << "OK" << "1e400"
        << "Bore, in = 1e400.  Value must be between  1.5 and  8" << 4.0;
    const QString centerline = "Centerline, deg = 999.  Value must be between  60 and  160";
    for (const char* road : {"Escape", "main window"}) {
      QTest::addRow("cam centerline, %s", road)
          << "frmCamx" << road << "999" << centerline << 106.0;
    }
  }
  void everyRoadOutOfAnEditorChecksWhatWasTyped() {
    QFETCH(QString, form);
    QFETCH(QString, road);
    QFETCH(QString, typed);
    QFETCH(QString, warning);
    QFETCH(double, old);
    if (vm::DecimalCommaInUse()) QSKIP("This desktop writes decimals with a comma.");
    QPointer<vm::SpecEditorWindow> editor = Open(form);
    QVERIFY(editor);
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(field);
    const QString oldText = field->text();
    std::string& slot = Stored(*editor, ItemOf(*editor, field));
    QTest::keyClicks(field, typed);
    if (road == "Escape") {
      QTest::keyClick(field, Qt::Key_Escape);
    } else if (road == "main window") {
      QVERIFY(vm::testing::ActivateMainUntil(*main_, [&editor] { return !editor; }));
    } else if (road == "OK") {
      QTest::mouseClick(editor->Command1(0), Qt::LeftButton);
    } else {
      QTest::keyClick(field, Qt::Key_Tab);
      QTRY_VERIFY(fx_->prompter.shown.size() == 1 && field->hasFocus());
      QCOMPARE(field->text(), oldText);
      QTest::mouseClick(editor->Command1(0), Qt::LeftButton);
    }
    QTRY_VERIFY(!editor);
    QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(fx_->prompter.shown[0].text), warning);
    QCOMPARE(fx_->prompter.shown[0].title, std::string("Warning"));
    // The old value, as it was written or, left by Tab once more, rewritten.
    QCOMPARE(vm::LeadingNumber(slot), old);
  }

  // The chain settings check a field being typed in on every road out too:
  // Escape, the conditions window taking the activation, and closing.
  void everyRoadOutOfTheChainSettingsChecksWhatWasTyped_data() {
    QTest::addColumn<QString>("road");
    for (const char* road : {"Escape", "conditions window", "close"}) QTest::newRow(road) << road;
  }
  void everyRoadOutOfTheChainSettingsChecksWhatWasTyped() {
    QFETCH(QString, road);
    if (vm::DecimalCommaInUse()) QSKIP("This desktop writes decimals with a comma.");
    auto* conditions = qobject_cast<vm::CalcConditionsWindow*>(Open("frmCalcConds"));
    QVERIFY(conditions);
    conditions->Option3D2(2)->click();
    conditions->Command1(5)->click();
    QPointer<vm::ChainSettingsWindow> chain =
        qobject_cast<vm::ChainSettingsWindow*>(vm::LoadedForm("frmChain"));
    QVERIFY(chain && vm::testing::WaitActive(chain));
    QLineEdit* start = chain->SpecData(1);
    start->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(start->hasFocus());
    const std::string& slot = fx_->program.engine.SpecStore[vm::slot::ChainSpec1 + 1];
    const double before = vm::LeadingNumber(slot);
    QTest::keyClicks(start, "4..0");
    if (road == "Escape") {
      QTest::keyClick(start, Qt::Key_Escape);
      QTRY_VERIFY(!chain || !chain->isVisible());
    } else if (road == "conditions window") {
      conditions->activateWindow();
    } else {
      chain->close();
    }
    const auto warned = [this] {
      for (const vm::Message& m : fx_->prompter.shown)
        if (m.title == "Warning" && m.text.find("'4..0' is not a number") != std::string::npos)
          return true;
      return false;
    };
    QTRY_VERIFY(warned());
    QCOMPARE(vm::LeadingNumber(slot), before);
  }
};

QTEST_MAIN(TypedSpecValuesTest)
#include "typed_spec_values_test.moc"
