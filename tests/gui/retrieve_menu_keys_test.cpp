// "Retrieve from Library" in an editor by keys alone, as a user with a
// screen reader meets it: Enter or Space opens its menu at the button, under
// it or, at the foot of the screen, above it, named and with its first item
// lit and heard, and Enter takes that item. The main window's Open menu
// opens the same way.
#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "editors/spec_editor_window.h"
#include "filelib/file_dialogs.h"
#include "filelib/library_browser.h"
#include "gui_test_support.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;
using vm::testing::WaitActive;

namespace {

// A key as the user presses it: to an open menu, or to whatever has the
// keyboard.
void Press(Qt::Key key) {
  QWidget* target = QApplication::activePopupWidget();
  if (!target) target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  if (target) QTest::keyClick(target, key);
}

bool TabTo(QWidget* target) {
  if (!target) return false;
  for (int tabs = 0; tabs < 80 && !target->hasFocus(); ++tabs) Press(Qt::Key_Tab);
  return target->hasFocus();
}

}  // namespace

class RetrieveMenuKeysTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  std::unique_ptr<vm::MainWindow> main_;

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("Activation needs a window manager; this runs on the desktop lane.");
  }

  void init() {
    fx_ = std::make_unique<ProgramFolderFixture>();
    vm::InstallFileDialogs(fx_->program);
    vm::InstallSpecEditors(fx_->program);
    main_ = vm::testing::ActiveMainWindow(fx_->program);
  }

  void cleanup() {
    vm::CloseLibraryBrowser();
    vm::UnloadForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_.reset();
    fx_.reset();
  }

  void theMenuOpensAtTheButtonOnItsFirstItemNamedAndHeard_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("atScreenFoot");
    QTest::newRow("Enter") << int(Qt::Key_Return) << false;
    QTest::newRow("Space") << int(Qt::Key_Space) << false;
    QTest::newRow("Enter, editor at the screen's foot") << int(Qt::Key_Return) << true;
  }
  void theMenuOpensAtTheButtonOnItsFirstItemNamedAndHeard() {
    QFETCH(int, key);
    QFETCH(bool, atScreenFoot);
    QVERIFY(main_);
    // "Head Specs" from the main window.
    QVERIFY(TabTo(main_->findChild<QPushButton*>(QStringLiteral("Command1_1"))));
    Press(Qt::Key_Space);
    auto* editor = qobject_cast<vm::SpecEditorWindow*>(vm::LoadedForm(QStringLiteral("frmHead")));
    QVERIFY(WaitActive(editor));
    QPushButton* retrieve = editor->Command1(2);
    QCOMPARE(retrieve->text(), QStringLiteral("Retrieve from Library"));
    auto* menu = editor->findChild<QMenu*>(QStringLiteral("mnuOpenFile"));
    QVERIFY(menu);
    const QRect room = retrieve->screen()->availableGeometry();
    if (atScreenFoot) {
      editor->move(editor->x(), room.bottom() + 1 - editor->frameGeometry().height());
      QTRY_VERIFY(editor->frameGeometry().bottom() >= room.bottom() - 2);
      // The menu has no room under the button there.
      QVERIFY(retrieve->mapToGlobal(QPoint(0, retrieve->height())).y() + menu->sizeHint().height() >
              room.bottom() + 1);
    }

    QVERIFY(TabTo(retrieve));
    Press(static_cast<Qt::Key>(key));
    QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(menu));

    // At the button: its left edge, under it or above it.
    const QRect button(retrieve->mapToGlobal(QPoint(0, 0)), retrieve->size());
    QCOMPARE(menu->geometry().left(), button.left());
    if (atScreenFoot)
      QCOMPARE(menu->geometry().bottom() + 1, button.top());
    else
      QCOMPARE(menu->geometry().top(), button.bottom() + 1);

    // Named, and its first item lit, focused and heard.
    QAction* first = menu->actions().front();
    QCOMPARE(first->objectName(), QStringLiteral("mnuOpenExample"));
    QCOMPARE(menu->activeAction(), first);
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(menu);
    QCOMPARE(heard->text(QAccessible::Name), QStringLiteral("Retrieve from Library"));
    QAccessibleInterface* item = heard->child(0);
    QVERIFY(item);
    QVERIFY(item->text(QAccessible::Name).startsWith(QStringLiteral("Open Example from")));
    QVERIFY(item->state().focused);

    // Enter takes it: the library opens.
    Press(Qt::Key_Return);
    vm::LibraryBrowser* browser = nullptr;
    QTRY_VERIFY((browser = vm::LibraryBrowserWindow()) != nullptr);
    QVERIFY(WaitActive(browser));
  }

  // The main window's "Open from Engine Library" opens its menu the same way.
  void theMainWindowsOpenMenuOpensUnderItsButtonOnItsFirstItem() {
    QVERIFY(main_);
    auto* open = main_->findChild<QPushButton*>(QStringLiteral("cmdOpen"));
    QVERIFY(TabTo(open));
    Press(Qt::Key_Return);
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
    QCOMPARE(menu->objectName(), QStringLiteral("mnuOpenFile"));
    QCOMPARE(menu->geometry().topLeft(), open->mapToGlobal(QPoint(0, open->height())));
    QCOMPARE(menu->activeAction(), menu->actions().front());
    QCOMPARE(QAccessible::queryAccessibleInterface(menu)->text(QAccessible::Name),
             QStringLiteral("Open from Engine Library"));
    Press(Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QTRY_VERIFY(open->hasFocus());
  }
};

QTEST_MAIN(RetrieveMenuKeysTest)
#include "retrieve_menu_keys_test.moc"
