// Options standing side by side ("Do Chain Calculations ?  No  Yes") by keys
// alone, in the windows the main window opens: Up and Down move to the
// option before and after and choose it, as Left and Right do and as Up and
// Down do in a column of options; at the row's end they leave the choice as
// it is.
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "editor_test_support.h"
#include "editors/calc_conditions_window.h"
#include "editors/cam_editor.h"
#include "gui_test_support.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;

namespace {

void Press(Qt::Key key) {
  QWidget* target = QApplication::focusWidget();
  QVERIFY(target);
  QTest::keyClick(target, key);
}

// Tabs through the window with the keyboard until one of `pair` has it.
bool TabTo(QWidget* window, QRadioButton* first, QRadioButton* second) {
  for (int tabs = 0; tabs < 80; ++tabs) {
    QWidget* focus = QApplication::focusWidget();
    if (focus == first || focus == second) return true;
    if (!focus || !window->isAncestorOf(focus)) return false;
    QTest::keyClick(focus, Qt::Key_Tab);
  }
  return false;
}

}  // namespace

class OptionArrowKeysTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  std::unique_ptr<vm::MainWindow> main_;

  // The window the main window's button `button` opens, active.
  QWidget* Open(const char* button, const char* form) {
    main_ = vm::testing::ActiveMainWindow(fx_->program);
    if (!main_) return nullptr;
    auto* opener = main_->findChild<QPushButton*>(QString::fromLatin1(button));
    if (!opener || !opener->isEnabled()) return nullptr;
    opener->click();
    QWidget* window = vm::LoadedForm(QString::fromLatin1(form));
    return vm::testing::WaitActive(window) ? window : nullptr;
  }

  // Up and Down over the pair `left` and `right`, standing side by side:
  // each moves the keyboard and the choice, and the ends stop them.
  static void WalkPair(QWidget* window, QRadioButton* left, QRadioButton* right) {
    QVERIFY(left && right);
    QCOMPARE(left->y(), right->y());
    QVERIFY(left->x() < right->x());
    QVERIFY(TabTo(window, left, right));
    // Where the keys start, the choice is made as Left and Right make it.
    if (right->hasFocus()) Press(Qt::Key_Left);
    QTRY_VERIFY(left->hasFocus());
    if (!left->isChecked()) Press(Qt::Key_Space);
    QVERIFY(left->isChecked());

    // The row starts here: the choice stays.
    Press(Qt::Key_Up);
    QVERIFY(left->isChecked());
    QVERIFY(!right->isChecked());
    // Wherever the key took the keyboard, Tab brings it back to the row.
    QVERIFY(TabTo(window, left, right));
    if (right->hasFocus()) Press(Qt::Key_Left);
    QTRY_VERIFY(left->hasFocus());
    QVERIFY(left->isChecked());

    Press(Qt::Key_Down);
    QTRY_VERIFY(right->hasFocus());
    QVERIFY(right->isChecked());
    QVERIFY(!left->isChecked());
    Press(Qt::Key_Up);
    QTRY_VERIFY(left->hasFocus());
    QVERIFY(left->isChecked());
    QVERIFY(!right->isChecked());
    Press(Qt::Key_Down);
    QTRY_VERIFY(right->hasFocus());
    QVERIFY(right->isChecked());
    // The row ends here: the choice stays.
    Press(Qt::Key_Down);
    QVERIFY(right->isChecked());
    QVERIFY(!left->isChecked());
  }

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("The keyboard follows the activation a window manager gives; desktop lane only.");
  }
  void init() {
    fx_ = std::make_unique<ProgramFolderFixture>();
    vm::InstallSpecEditors(fx_->program);
  }
  void cleanup() {
    vm::UnloadForms();
    main_.reset();
    fx_.reset();
  }

  void theCalculationConditionsPairsTakeUpAndDown() {
    auto* conditions = qobject_cast<vm::CalcConditionsWindow*>(Open("Command1_6", "frmCalcConds"));
    QVERIFY(conditions);
    // "Do Chain Calculations ?" No and Yes; "No Nitrous Oxide" and "With
    // Nitrous Oxide".
    for (int pair : {2, 0}) {
      WalkPair(conditions, conditions->Option3D1(pair), conditions->Option3D2(pair));
      if (QTest::currentTestFailed()) return;
    }
  }

  void theCamEditorsDynamicsPairTakesUpAndDown() {
    auto* cam = qobject_cast<vm::CamEditor*>(Open("Command1_4", "frmCamx"));
    QVERIFY(cam);
    WalkPair(cam, cam->DynamicsYes(), cam->DynamicsNo());
  }
};

QTEST_MAIN(OptionArrowKeysTest)
#include "option_arrow_keys_test.moc"
