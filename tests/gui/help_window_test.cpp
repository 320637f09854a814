// The help window: the main window's F1, paging through a topic, a topic of
// one page, the diagram page, and closing when another window takes the
// activation from it.
#include "help/help_window.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <fstream>
#include <memory>

#include "file_window_fixture.h"
#include "filelib/library_browser.h"
#include "filelib/open_engine_file.h"
#include "filelib/save_engine_file.h"
#include "filelib/save_name_dialog.h"
#include "gui_test_support.h"
#include "help/help_screens.h"
#include "started_main_window.h"
#include "state_waits.h"

using namespace vm;
using namespace vm::testing;

namespace {

// Finds a button by its object name. findChild gives null for a name the window lacks, and the
// callers use the result at once, so a button renamed in the window must be renamed here too.
QPushButton* Button(HelpWindow* help, const char* name) {
  return help->findChild<QPushButton*>(QString::fromLatin1(name));
}

// Pages of the main window's topic in the program folder `root`, page 2
// the diagram.
void WriteMainPages(const fs::path& root) {
  fs::create_directories(root / "HELP");
  // Eight files, HELPM0.TXT to HELPM7.TXT. The first line of each is its title and the rest its
  // text, so page 3 has the title "Main Screen 3" and the text "Page 3 of the main screen's help."
  for (int page = 0; page <= 7; ++page) {
    const std::string title = page == 2 ? "Draw Picture" : "Main Screen " + std::to_string(page);
    // Binary mode keeps "\r\n" as written on every platform. The stream is a temporary, so each
    // file is flushed and closed before the next one is begun.
    std::ofstream(root / "HELP" / ("HELPM" + std::to_string(page) + ".TXT"), std::ios::binary)
        << title << "\r\nPage " << page << " of the main screen's help.\r\n";
  }
}

}  // namespace

// Each test builds its own program folder, but the help window is reached through
// LoadedHelpWindow(), which outlives a single test. That is why cleanup() has to leave none
// behind.
class HelpWindowTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test runs this after each test, also after one that a failed check ended early. Sending the
  // deferred deletes by hand destroys closed windows now, without waiting for an event loop, so
  // that the next test doesn't find the old one.
  void cleanup() {
    if (LoadedHelpWindow()) LoadedHelpWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void mainWindowF1ShowsTheFirstMainPage() {
    ProgramFolderFixture fx;
    WriteMainPages(fx.Path());
    auto main = StartedMainWindow(fx.program);
    QVERIFY(main);
    QAction* f1 = main->findChild<QAction*>(QStringLiteral("mnuHelpHelp"));
    QVERIFY(f1 && f1->isEnabled());
    QCOMPARE(f1->shortcut(), QKeySequence(Qt::Key_F1));
    // Triggers the action itself, so the test needs no keyboard focus; the key is covered by the
    // shortcut check above.
    f1->trigger();
    HelpWindow* help = LoadedHelpWindow();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->objectName(), QStringLiteral("HelpForm"));
    QCOMPARE(help->View().fileName, std::string("HELPM0.TXT"));
    QCOMPARE(help->windowTitle(), QStringLiteral("Main Screen 0"));
    QCOMPARE(help->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
             QStringLiteral("Page 0 of the main screen's help."));
    QVERIFY(!help->isModal());
  }

  void sevenNextScreensReachTheLastPage() {
    ProgramFolderFixture fx;
    WriteMainPages(fx.Path());
    HelpWindow* help = OpenHelpWindow(fx.program.shell, fx.program.folder, 1000, 0, nullptr);
    QVERIFY(Button(help, "Command1")->isEnabled());
    QVERIFY(!Button(help, "Command3")->isEnabled());
    QCOMPARE(Button(help, "Command2")->text(), QStringLiteral("Cancel"));
    // Starts on page 0, so seven clicks end on page 7. click() does nothing on a disabled button,
    // so the next-page button has to stay enabled through page 6.
    for (int i = 0; i < 7; ++i) Button(help, "Command1")->click();
    QCOMPARE(fx.program.shell.HelpPage, 7);
    QCOMPARE(help->View().fileName, std::string("HELPM7.TXT"));
    QVERIFY(!Button(help, "Command1")->isEnabled());
    QVERIFY(Button(help, "Command3")->isEnabled());
    QCOMPARE(Button(help, "Command2")->text(), QStringLiteral("OK (done)"));
    Button(help, "Command3")->click();
    QCOMPARE(fx.program.shell.HelpPage, 6);
    // The QPointer turns null only when the window is destroyed, so this asks for more than
    // hiding. QTRY_VERIFY runs the event loop, which a deferred delete needs.
    QPointer<HelpWindow> guard(help);
    QTest::keyClick(help, Qt::Key_Escape);
    QTRY_VERIFY(!guard);
  }

  void singlePageTopicOffersOnlyDone() {
    ProgramFolderFixture fx;
    HelpWindow* help = OpenHelpWindow(fx.program.shell, fx.program.folder, 400, 0, nullptr);
    // The only page is both first and last: the button reads as on the last page of a longer
    // topic, and there is nowhere to go forward or back.
    QCOMPARE(Button(help, "Command2")->text(), QStringLiteral("OK (done)"));
    QVERIFY(!Button(help, "Command1")->isEnabled());
    QVERIFY(!Button(help, "Command3")->isEnabled());
    QPointer<HelpWindow> guard(help);
    Button(help, "Command2")->click();
    QTRY_VERIFY(!guard);
  }

  void diagramPageTakesItsOwnPlaceAndSize() {
    ProgramFolderFixture fx;
    WriteMainPages(fx.Path());
    HelpWindow* help = OpenHelpWindow(fx.program.shell, fx.program.folder, 1000, 2, nullptr);
    QVERIFY(help->View().diagram);
    // The caption is the window's own here: the page file's first line, "Draw Picture", isn't
    // shown as the title, unlike on text pages.
    QCOMPARE(help->windowTitle(),
             QStringLiteral("Diagram of How Various Types of Files Are Saved"));
    QCOMPARE(help->Frame().left, 100);
    QCOMPARE(help->Frame().top, 100);
    QCOMPARE(help->Frame().width, 9400);
    QCOMPARE(help->Frame().height, 6400);
    QVERIFY(help->findChild<QWidget*>(QStringLiteral("Picture1"))->isVisible());
    QVERIFY(help->findChild<QWidget*>(QStringLiteral("Picture2"))->isVisible());
    QVERIFY(!help->findChild<QLabel*>(QStringLiteral("Label1"))->isVisible());
    // Back to a text page: the diagram goes.
    Button(help, "Command3")->click();
    // Page 1 is a text page, so the pictures are hidden and the width goes from 9400 to 7400; the
    // diagram's size must not stick.
    QVERIFY(!help->findChild<QWidget*>(QStringLiteral("Picture1"))->isVisible());
    QCOMPARE(help->Frame().width, 7400);
  }

  void browserHelpClosesWhenAnotherWindowActivates() {
    FileWindowFolder folder;
    folder.Write("HELP/HELPR0.TXT", "Engine Library\r\nPick an engine.\r\n");
    FileWindowFolder::Front(folder.program.shell, kTotalEngine, "Users Total Engine Files");
    int mode = 0;
    OpenEngineFile(mode, vm::ProgramFileContext(folder.program));
    LibraryBrowser* browser = LibraryBrowserWindow();
    QVERIFY(browser);
    auto* help = browser->findChild<QPushButton*>(QStringLiteral("Command3"));
    QVERIFY(help->isEnabled());
    help->click();
    QPointer<HelpWindow> window = LoadedHelpWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->View().fileName, std::string("HELPR0.TXT"));
    QCOMPARE(folder.program.shell.ChildWindowFlag, 1);
    QApplication::setActiveWindow(window);
    QTRY_VERIFY(window->isActiveWindow());
    // Gives the event loop time to deliver a late close, so that the next check would notice the
    // browser going away when its help took the activation.
    QTest::qWait(50);
    QVERIFY(browser->isVisible());
    QWidget other;
    other.show();
    // Activating an unrelated window is what closes the help; nothing here calls close() on it.
    QApplication::setActiveWindow(&other);
    QTRY_VERIFY(!window);
  }

  void saveNameDialogStaysWhileItsHelpIsUp() {
    FileWindowFolder folder;
    folder.Write("HELP/helpsc0.txt", "Saving ** Files\r\nType a name.\r\n");
    FileWindowFolder::Front(folder.program.shell, kHead, "Users Head Files");
    folder.program.shell.SaveMode = kSaveAsk;
    SaveEngineFile(vm::ProgramFileContext(folder.program));
    QPointer<SaveNameDialog> dialog = SaveFileDialogWindow();
    QVERIFY(dialog);
    dialog->show();
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog, vm::testing::kStateWaitMs));
    dialog->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    QPointer<HelpWindow> help = LoadedHelpWindow();
    QVERIFY(help);
    // The file's title is "Saving ** Files"; the window puts the kind of file being saved in place
    // of the two asterisks, here "Cylinder Head Specs".
    QCOMPARE(help->windowTitle(), QStringLiteral("Saving Cylinder Head Specs Files"));
    help->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(help, vm::testing::kStateWaitMs));
    // The dialog has just lost the activation to its help. The wait lets any close caused by that
    // happen before both windows are checked.
    QTest::qWait(50);
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(help);
    help->close();
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog, vm::testing::kStateWaitMs));
  }

  void editorHooksShowTheComponentsPageAndTheIntroduction() {
    ProgramFolderFixture fx;
    fx.program.shell.CurrentComponent = 2;
    fx.program.shell.ComponentTitle = "Cylinder Head";
    ShowHelp(fx.program.shell, fx.program.folder, 550, 0);
    QVERIFY(LoadedHelpWindow());
    QCOMPARE(LoadedHelpWindow()->View().fileName, std::string("HLPI2M0.TXT"));
    QCOMPARE(fx.program.shell.ChildWindowFlag, 1);
    LoadedHelpWindow()->close();

    // State 0 lets the introduction come. Answering it with the box unticked makes the state 1,
    // and at 1 the second call below returns without a window.
    fx.program.config.HelpTipStates[0] = 0;
    QString shown;
    // Has to be set up before ShowIntroHelp, which doesn't return until the modal window is
    // answered; `shown` can therefore be compared straight after the call.
    OnNextModal([&shown](QWidget* modal) {
      shown = modal->objectName();
      modal->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    });
    ShowIntroHelp(fx.program.shell, fx.program.config, 2);
    QCOMPARE(shown, QStringLiteral("frmIntroHelp"));
    QCOMPARE(fx.program.shell.IntroTopic, 2);
    QCOMPARE(fx.program.shell.ChildWindowFlag, 0);
    QCOMPARE(fx.program.config.HelpTipStates[0], 1);
    ShowIntroHelp(fx.program.shell, fx.program.config, 2);  // shown once a run: nothing modal comes
  }

  void tuningAndResultsHelpShowTheirTopics() {
    ProgramFolderFixture fx;
    QPointer<HelpWindow> help =
        OpenHelpWindow(fx.program.shell, fx.program.folder, 562, 0, nullptr);
    QVERIFY(help && !help->isModal());
    // Pages count from 0, so a last page of 2 means three pages.
    QCOMPARE(help->View().lastPage, 2);
    help->close();
    // The results window's help waits until it is closed.
    QString name;
    bool modal = false;
    // The window's name and modality are noted while it is up, as this call also closes it.
    // Without that close, OpenHelpWindow for topic 900 would not return.
    OnNextModal([&](QWidget* window) {
      name = window->objectName();
      modal = window->isModal();
      window->close();
    });
    OpenHelpWindow(fx.program.shell, fx.program.folder, 900, 0, nullptr);
    QCOMPARE(name, QStringLiteral("HelpForm"));
    QVERIFY(modal);
  }
};

// Makes the QApplication and runs the private slots as tests. The .moc include must follow,
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
