// The main window's open and save commands reach the library browser and
// the save-name dialog once the file windows are installed.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "app/main_window.h"
#include "filelib/file_dialogs.h"
#include "filelib/library_browser.h"
#include "filelib/names_comments_window.h"
#include "filelib/save_name_dialog.h"
#include "gui_test_support.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;

// Opens the main window on a fresh program folder for each test and follows its open, save and
// comments commands into the windows they bring up. Started installs the file dialogs, then
// builds, loads and activates the main window; Trigger fires menu actions by object name. The
// tests work the browser, dialog or comments window and then check the engine data in fx->program,
// which the main window and the file windows share.
class MainWindowFilesTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;

  // Returns null when Load fails, which the tests catch with QVERIFY before they touch the window.
  // Waits up to 2000 ms for the activation that follows show() to set StartupState to 1; if none
  // arrives in that time, the activation is run by hand.
  std::unique_ptr<vm::MainWindow> Started() {
    vm::InstallFileDialogs(fx->program);
    auto window = std::make_unique<vm::MainWindow>(fx->program);
    if (!window->Load()) return nullptr;
    window->show();
    if (!QTest::qWaitFor([this] { return fx->program.startup.StartupState == 1; }, 2000)) {
      window->ActivateMain();
    }
    return window;
  }
  static void Trigger(const vm::MainWindow& w, const char* name) {
    QAction* action = w.findChild<QAction*>(QString::fromLatin1(name));
    QVERIFY2(action && action->isEnabled(), name);
    action->trigger();
  }

 private slots:
  void init() { fx = std::make_unique<ProgramFolderFixture>(); }
  void cleanup() {
    // The test's main window is already gone here, being a local of the test function.
    // sendPostedEvents carries out deletions put off with deleteLater, so they happen before the
    // fixture's program is destroyed.
    vm::CloseLibraryBrowser();
    vm::CloseSaveFileDialog();
    if (vm::NamesAndCommentsWindow()) vm::NamesAndCommentsWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fx.reset();
  }

  void openingAnExampleEngineLoadsIt() {
    auto w = Started();
    QVERIFY(w);
    Trigger(*w, "mnuOpenExample");
    vm::LibraryBrowser* browser = vm::LibraryBrowserWindow();
    QVERIFY(browser != nullptr);
    QCOMPARE(browser->windowTitle(), QStringLiteral("Retrieve an Engine File"));
    auto* list = browser->findChild<QListWidget*>(QStringLiteral("File1"));
    const auto found =
        list->findItems(QStringLiteral("454 BB V8 Roots Blown.QRV"), Qt::MatchExactly);
    // Checked before found[0] is used: with the example missing from the list, the test ends here
    // instead of indexing an empty result.
    QCOMPARE(found.size(), 1);
    browser->OpenRow(list->row(found[0]));
    QCOMPARE(fx->program.engine.ComponentFileNames[0], std::string("454 BB V8 Roots Blown.QRV"));
    QTRY_VERIFY(vm::LibraryBrowserWindow() == nullptr);
    QVERIFY2(w->windowTitle().contains(QStringLiteral("454 BB V8 Roots Blown")),
             qPrintable(w->windowTitle()));
  }

  void saveAsAsksForTheName() {
    auto w = Started();
    QVERIFY(w);
    Trigger(*w, "mnuSaveAs");
    vm::SaveNameDialog* dialog = vm::SaveFileDialogWindow();
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Save an Engine File"));
    dialog->NameBox()->setText(QStringLiteral("MY 350"));
    dialog->SaveFromNameDialog();
    QVERIFY(fx->Exists("Users Total Engine Files/MY 350"));
    QCOMPARE(fx->program.engine.ComponentFileNames[0], std::string("MY 350"));
  }

  void commentsButtonShowsTheNamesAndComments() {
    auto w = Started();
    QVERIFY(w);
    auto* button = w->findChild<QPushButton*>(QStringLiteral("cmdCmnts"));
    QVERIFY(button && button->isEnabled());
    button->click();
    QVERIFY(vm::NamesAndCommentsWindow() != nullptr);
    QCOMPARE(fx->program.shell.CommentsOnSaveFlag, 0);
  }

  void keptCommentsShowOnTheMainWindowAtOnceAndStay() {
    auto w = Started();
    QVERIFY(w);
    w->findChild<QPushButton*>(QStringLiteral("cmdCmnts"))->click();
    vm::NamesCommentsWindow* window = vm::NamesAndCommentsWindow();
    QVERIFY(window != nullptr);
    window->Box(0)->setPlainText(QStringLiteral("Fresh engine comment"));
    window->Box(1)->setPlainText(QStringLiteral("Fresh short block comment"));
    window->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    // Shown before any other window comes and goes.
    QCOMPARE(w->Text1()->toPlainText(), QStringLiteral("Fresh engine comment"));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label2_0"))->text(),
             QStringLiteral("Fresh short block comment"));
    // The comment box stores what it shows when it loses the focus: the
    // kept comment, never the one it showed before.
    QTRY_VERIFY(vm::NamesAndCommentsWindow() == nullptr);
    QVERIFY(vm::testing::ActivateMainUntil(*w, [&w] { return w->isActiveWindow(); }));
    w->Text1()->setFocus();
    QTRY_VERIFY(w->Text1()->hasFocus());
    // The focus must be seen to arrive before it is moved on to the button, or the box would have
    // no loss of focus to act on.
    w->findChild<QPushButton*>(QStringLiteral("cmdCmnts"))->setFocus();
    QTRY_VERIFY(!w->Text1()->hasFocus());
    QCOMPARE(fx->program.engine.ComponentComments[0], std::string("Fresh engine comment"));
  }
};

QTEST_MAIN(MainWindowFilesTest)
#include "main_window_files_test.moc"
