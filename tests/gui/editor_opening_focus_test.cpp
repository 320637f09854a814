// Digits typed into an editor the moment it opens, as a user who opened it
// from the main window types a value at once: they land in the editor's
// first number box, and no choice list changes its choice unseen (a list
// holding the keyboard would pick a choice by the digit, the run changing
// with no word). And an editor's button on the main window, clicked while
// the editor is up, brings the editor back to the front with what was
// typed in it, whichever editor it is: the click is never used up by the
// editor closing as the main window takes the activation.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_commands.h"
#include "app/main_window.h"
#include "editors/editor_hooks.h"
#include "filelib/file_dialogs.h"
#include "gui_test_support.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;

namespace {

// Every choice list of `window` with the choice it shows.
QStringList Choices(const QWidget* window) {
  QStringList out;
  for (const QComboBox* list : window->findChildren<QComboBox*>())
    out << list->objectName() + QLatin1Char('=') + list->currentText();
  return out;
}

QPushButton* ButtonCaptioned(const QWidget* window, const QString& caption) {
  for (QPushButton* button : window->findChildren<QPushButton*>())
    if (button->text() == caption) return button;
  return nullptr;
}

}  // namespace

class EditorOpeningFocusTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  std::unique_ptr<vm::MainWindow> main_;

  // The window `form` opened from the main window's component button
  // `button`, and from there, where `option` or `subButton` is given, by
  // choosing that option and pressing that button; nullptr when it does not
  // come to the front.
  QWidget* OpenAsTheUserDoes(const QString& form, int button, const QString& option,
                             const QString& subButton) {
    main_ = vm::testing::ActiveMainWindow(fx_->program);
    if (!main_) return nullptr;
    auto* component = main_->findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(button));
    if (!component || !component->isEnabled()) return nullptr;
    component->click();
    QWidget* opener = vm::LoadedForm(QString::fromLatin1(vm::kComponentButtonForms[button]));
    if (!opener || !vm::testing::WaitActive(opener)) return nullptr;
    if (!option.isEmpty()) {
      auto* choice = opener->findChild<QRadioButton*>(option);
      if (!choice) return nullptr;
      choice->click();
    }
    if (!subButton.isEmpty()) {
      QPushButton* open = ButtonCaptioned(opener, subButton);
      if (!open || !open->isEnabled()) return nullptr;
      open->click();
    }
    QWidget* window = vm::LoadedForm(form);
    return window && vm::testing::WaitActive(window) ? window : nullptr;
  }

 private slots:
  void init() {
    if (!fx_) fx_ = std::make_unique<ProgramFolderFixture>();
    fx_->ResetState();
    vm::InstallFileDialogs(fx_->program);
    vm::InstallSpecEditors(fx_->program);
  }
  void cleanup() {
    vm::UnloadForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_.reset();
  }
  void cleanupTestCase() { fx_.reset(); }

  void digitsTypedAsAnEditorOpensLandInItsFirstNumberBox_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("subButton");
    QTest::addColumn<QString>("firstBox");
    QTest::newRow("short block") << "frmShortBlock" << 0 << "" << "" << "SpecData_0";
    QTest::newRow("head") << "frmHead" << 1 << "" << "" << "SpecData_1";
    QTest::newRow("intake") << "frmIntake" << 2 << "" << "" << "";
    QTest::newRow("exhaust") << "frmExhaust" << 3 << "" << "" << "";
    QTest::newRow("cam") << "frmCamx" << 4 << "" << "" << "";
    QTest::newRow("calculation conditions") << "frmCalcConds" << 6 << "" << "" << "";
    QTest::newRow("fuel, from the intake") << "frmFuel" << 2 << "" << "See Specs" << "";
    QTest::newRow("dynamics, from the cam")
        << "frmDynamics" << 4 << "" << "See Specs for Dynamics" << "";
    QTest::newRow("chain, from the conditions")
        << "frmChain" << 6 << "Option3D2_2" << "See Chain Calculation Specs" << "SpecData_1";
    QTest::newRow("nitrous, from the conditions")
        << "frmNOX" << 6 << "Option3D2_0" << "See Nitrous Specs" << "";
  }

  void digitsTypedAsAnEditorOpensLandInItsFirstNumberBox() {
    QFETCH(QString, form);
    QFETCH(int, button);
    QFETCH(QString, option);
    QFETCH(QString, subButton);
    QFETCH(QString, firstBox);
    const QPointer<QWidget> editor = OpenAsTheUserDoes(form, button, option, subButton);
    QVERIFY2(editor, qPrintable(form + QStringLiteral(" did not come to the front; ") +
                                vm::testing::ActiveWindowName()));
    const QStringList before = Choices(editor);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus && focus->window() == editor);
    QTest::keyClicks(focus, QStringLiteral("11"));
    QVERIFY(editor);
    QCOMPARE(Choices(editor), before);
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY2(box && box->window() == editor,
             qPrintable(QStringLiteral("the keyboard is on ") +
                        (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                     : QStringLiteral("nothing"))));
    QCOMPARE(box->text(), QStringLiteral("11"));
    if (!firstBox.isEmpty()) QCOMPARE(box->objectName(), firstBox);
  }

  void theButtonOfAnOpenEditorBringsItBackWithTheTyping_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("button");
    QTest::newRow("short block") << "frmShortBlock" << 0;
    QTest::newRow("head") << "frmHead" << 1;
    QTest::newRow("intake") << "frmIntake" << 2;
    QTest::newRow("exhaust") << "frmExhaust" << 3;
    QTest::newRow("cam") << "frmCamx" << 4;
    QTest::newRow("calculation conditions") << "frmCalcConds" << 6;
  }
  void theButtonOfAnOpenEditorBringsItBackWithTheTyping() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("A click the window manager turns into an activation; desktop lane only.");
    QFETCH(QString, form);
    QFETCH(int, button);
    QPointer<QWidget> editor = OpenAsTheUserDoes(form, button, QString(), QString());
    QVERIFY2(editor, qPrintable(form + QStringLiteral(" did not come to the front; ") +
                                vm::testing::ActiveWindowName()));
    // Typed into the editor's comment, where it has one.
    auto* comment = editor->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    if (comment) {
      comment->setFocus();
      QTest::keyClicks(comment, QStringLiteral(" kept"));
    }
    const QString typed = comment ? comment->toPlainText() : QString();

    // The button clicked again, through the desktop, as a mouse does.
    auto* component = main_->findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(button));
    const QPoint at = component->mapToGlobal(component->rect().center());
    // The editor moved aside, as the user drags it, off the button.
    editor->move(component->mapToGlobal(QPoint(component->width() + 20, 0)));
    QTRY_VERIFY(QApplication::widgetAt(at) == component);
    int clicks = 0;
    connect(component, &QPushButton::clicked, this, [&clicks] { ++clicks; });
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                               {QStringLiteral("mousemove"), QString::number(at.x()),
                                QString::number(at.y()), QStringLiteral("click"),
                                QStringLiteral("1")}),
             0);
    // The click reached the button; the editor then has the activation
    // back: one window, in front, with the typing.
    QTRY_COMPARE(clicks, 1);
    QWidget* back = nullptr;
    QTRY_VERIFY((back = vm::LoadedForm(form)) && back->isVisible() && back->isActiveWindow());
    QVERIFY2(vm::testing::WaitActive(back), vm::testing::ActiveWindowName());
    int shown = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
      shown += top->objectName() == form && top->isVisible() ? 1 : 0;
    QCOMPARE(shown, 1);
    if (comment) {
      auto* now = back->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
      QVERIFY(now);
      QCOMPARE(now->toPlainText(), typed);
    }
  }
};

QTEST_MAIN(EditorOpeningFocusTest)
#include "editor_opening_focus_test.moc"
