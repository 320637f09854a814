// Windows that open the next window and then give way to it: an editor's
// library browser opening the Examples window of a standard category, and
// the preferences opening the graph colours window. Under a window manager
// the activation moves in its own order and time; the window opened must
// still be there, in front, once it has settled.
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "editor_test_support.h"
#include "editors/spec_editor_window.h"
#include "examples/example_compare_window.h"
#include "examples/examples_window.h"
#include "filelib/file_dialogs.h"
#include "filelib/library_browser.h"
#include "graphs/graph_colors_window.h"
#include "gui_test_support.h"
#include "prefs/preferences_window.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;
using vm::testing::WaitActive;

namespace {

// Long enough for a window manager to have passed the activation on.
void Settle() { QTest::qWait(400); }

// Runs `act` as the program's event loop delivers a click: from inside a
// running loop, so a window it closes is deleted only once it returns.
void FromTheEventLoop(const std::function<void()>& act) {
  QEventLoop loop;
  QTimer::singleShot(0, &loop, [&] {
    act();
    loop.quit();
  });
  loop.exec();
}

}  // namespace

class WindowHandoverTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;
  std::unique_ptr<vm::MainWindow> main;

 private slots:
  void init() {
    fx = std::make_unique<ProgramFolderFixture>();
    vm::InstallFileDialogs(fx->program);
    vm::InstallSpecEditors(fx->program);
    main = vm::testing::ActiveMainWindow(fx->program);
  }
  void cleanup() {
    if (auto* w = vm::LoadedExampleCompareWindow()) delete w;
    if (auto* w = vm::LoadedExamplesWindow()) delete w;
    if (auto* w = vm::LoadedGraphColorsWindow()) delete w;
    vm::CloseLibraryBrowser();
    vm::ClosePreferencesWindow();
    vm::UnloadForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main.reset();
    fx.reset();
  }

  void examplesWindowOpensFromAnEditorsLibrary_data() {
    QTest::addColumn<QString>("editorButton");
    QTest::addColumn<QString>("editor");
    QTest::newRow("head") << QStringLiteral("Command1_1") << QStringLiteral("frmHead");
    QTest::newRow("cam") << QStringLiteral("Command1_4") << QStringLiteral("frmCamx");
  }
  void examplesWindowOpensFromAnEditorsLibrary() {
    QFETCH(QString, editorButton);
    QFETCH(QString, editor);
    QVERIFY(main);
    main->findChild<QPushButton*>(editorButton)->click();
    auto* specs = qobject_cast<vm::SpecEditorWindow*>(vm::LoadedForm(editor));
    QVERIFY(WaitActive(specs));
    // "Retrieve from Library", then "Open Example" in the menu it shows.
    specs->Command1(2)->click();
    auto* menu = specs->findChild<QMenu*>(QStringLiteral("mnuOpenFile"));
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QAction* example = menu->findChild<QAction*>(QStringLiteral("mnuOpenExample"));
    QVERIFY(example);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(example).center());
    vm::LibraryBrowser* browser = nullptr;
    QTRY_VERIFY((browser = vm::LibraryBrowserWindow()) != nullptr);
    QVERIFY(WaitActive(browser));
    QPushButton* examples = browser->findChild<QPushButton*>(QStringLiteral("Command5"));
    QVERIFY(examples && examples->isEnabled());
    // Not asked to save the cam first.
    fx->prompter.answers = {vm::Answer::No};
    QString category;
    // The first standard category double-clicked once the picker has the
    // activation, as the user sees it.
    vm::testing::OnNextModal([&category](QWidget* modal) {
      if (!QTest::qWaitForWindowActive(modal, vm::testing::kStateWaitMs)) return;
      auto* list = modal->findChild<QListWidget*>(QStringLiteral("Chos2_0"));
      const QPoint at = list->visualItemRect(list->item(0)).center();
      category = list->item(0)->text();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    });
    FromTheEventLoop([examples] { examples->click(); });
    QVERIFY(!category.isEmpty());
    QTRY_VERIFY(!vm::LibraryBrowserWindow());
    vm::ExamplesWindow* window = vm::LoadedExamplesWindow();
    QVERIFY(window);
    QVERIFY(WaitActive(window));
    Settle();
    QVERIFY(vm::LoadedExamplesWindow() == window);
    QVERIFY(window->isVisible());
    QVERIFY(window->isActiveWindow());
  }

  // A window that asks for the activation as it opens and is hidden again
  // at once (a run stopped in its first moment closes its tuning window)
  // leaves the keyboard with the main window, however late the activation
  // it asked for comes back from the window manager.
  void aWindowHiddenAsItOpensLeavesTheKeyboardWithTheMainWindow() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("The activation a window manager gives; desktop lane only.");
    QVERIFY(main);
    for (int round = 0; round < 5; ++round) {
      QWidget passing(main.get(), Qt::Window);
      passing.resize(200, 100);
      passing.show();
      passing.activateWindow();
      passing.hide();
      Settle();
      QVERIFY2(WaitActive(main.get()), vm::testing::ActiveWindowName().constData());
    }
  }

  void graphColorsWindowOpensOverThePreferences() {
    QVERIFY(main);
    main->findChild<QAction*>(QStringLiteral("mnuPref"))->trigger();
    vm::PreferencesWindow* prefs = vm::LoadedPreferencesWindow();
    QVERIFY(WaitActive(prefs));
    prefs->Tabs()->setCurrentIndex(2);
    QTest::mouseClick(prefs->Command1(vm::kPrefGraphColors), Qt::LeftButton);
    vm::GraphColorsWindow* colors = vm::LoadedGraphColorsWindow();
    QVERIFY(colors);
    QCOMPARE(colors->windowTitle(), QStringLiteral("User Specified Graph Colors"));
    QVERIFY(WaitActive(colors));
    Settle();
    QVERIFY(vm::LoadedGraphColorsWindow() == colors);
    QVERIFY(colors->isVisible() && colors->isActiveWindow());
    // The preferences wait behind it, and take over again when it closes.
    QVERIFY(vm::LoadedPreferencesWindow() == prefs && prefs->isVisible());
    QTest::mouseClick(colors->Command1(vm::kColorsCancel), Qt::LeftButton);
    QTRY_VERIFY(!vm::LoadedGraphColorsWindow());
    QVERIFY(vm::LoadedPreferencesWindow() == prefs);
    prefs->activateWindow();
    QVERIFY(WaitActive(prefs));
    Settle();
    QVERIFY(vm::LoadedPreferencesWindow() == prefs && prefs->isVisible());
  }
};

QTEST_MAIN(WindowHandoverTest)
#include "window_handover_test.moc"
