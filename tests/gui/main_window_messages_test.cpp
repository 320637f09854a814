// The main window's explanations point the user at commands it has: every
// command that File > New and Import Individual Files name is there and can
// be used, the editors' library and help buttons among them.
#include <QAction>
#include <QPushButton>
#include <QtTest>

#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_commands.h"
#include "app/main_window.h"
#include "filelib/file_dialogs.h"
#include "gui_test_support.h"
#include "platform/qt_text.h"
#include "started_main_window.h"

using vm::testing::ProgramFolderFixture;

// Holds the wording of the New and Import Individual Files messages against the windows the user
// is sent to. A data table pairs each message with the commands it should name; the test looks for
// each caption in single quotes in the message, then asks Usable for an enabled action or button
// that carries it. The other tests look for set phrases in a message and then for the matching
// command or editor button.
class MainWindowMessagesTest : public QObject {
  Q_OBJECT

  // The enabled menu command or button of `main` captioned `caption`.
  static bool Usable(const vm::MainWindow& main, const QString& caption) {
    // text() hands back a copy, so taking out the & mnemonic marks leaves the window's own caption
    // alone: "&Help" is compared as "Help". Actions are searched before buttons and the first
    // match decides, enabled or not; a caption found nowhere counts as unusable.
    for (const QAction* action : main.findChildren<QAction*>()) {
      if (action->text().remove(QLatin1Char('&')) == caption) return action->isEnabled();
    }
    for (const QPushButton* button : main.findChildren<QPushButton*>()) {
      if (button->text().remove(QLatin1Char('&')) == caption) return button->isEnabled();
    }
    return false;
  }

 private slots:
  void messagesNameUsableCommands_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("commands");
    QTest::newRow("New") << vm::MessageToQ(vm::NewEngineMessage())
                         << QStringList{"Open Example Engine from Quorvane",
                                        "Open One of My Saved Engines", "Open from Engine Library",
                                        "Save Engine As"};
    QTest::newRow("Import Individual Files")
        << vm::MessageToQ(vm::ImportIndividualMessage())
        << QStringList{"Open from External Drive (floppy or CD)"};
  }

  void messagesNameUsableCommands() {
    QFETCH(QString, message);
    QFETCH(QStringList, commands);
    // Declared before the window, so that the window is destroyed first, while the program it was
    // started on still exists.
    ProgramFolderFixture fx;
    vm::InstallFileDialogs(fx.program);
    auto main = vm::testing::StartedMainWindow(fx.program);
    QVERIFY(main);
    for (const QString& command : commands) {
      QVERIFY2(message.contains(QLatin1Char('\'') + command + QLatin1Char('\'')),
               qPrintable(command));
      QVERIFY2(Usable(*main, command), qPrintable(command));
    }
    // A command the program does not have.
    QVERIFY(!message.contains(QStringLiteral("Floppy Disk")));
  }

  // "New" sends the user on to the editors' own buttons, which are there.
  void newNamesTheEditorsLibraryAndHelpButtons() {
    ProgramFolderFixture fx;
    vm::InstallFileDialogs(fx.program);
    vm::InstallSpecEditors(fx.program);
    auto main = vm::testing::StartedMainWindow(fx.program);
    QVERIFY(main);
    const QString message = vm::MessageToQ(vm::NewEngineMessage());
    QVERIFY(message.contains(QStringLiteral(
        "clicking on the 'Retrieve from Library' button at the bottom of each menu")));
    QVERIFY(message.contains(QStringLiteral("click on the Help button in the component menus")));
    main->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    QWidget* editor = vm::LoadedForm(QStringLiteral("frmShortBlock"));
    QVERIFY(editor);
    for (const QString& caption :
         {QStringLiteral("Retrieve from Library"), QStringLiteral("Help")}) {
      bool usable = false;
      // One enabled button with the caption is enough. Captions are compared as they stand here,
      // with no & taken out, unlike in Usable.
      for (const QPushButton* button : editor->findChildren<QPushButton*>())
        usable = usable || (button->text() == caption && button->isEnabled());
      QVERIFY2(usable, qPrintable(caption));
    }
    editor->close();
  }

  void theImportAllCommandTheMessageNamesIsThere() {
    ProgramFolderFixture fx;
    auto main = vm::testing::StartedMainWindow(fx.program);
    QVERIFY(main);
    QVERIFY(vm::MessageToQ(vm::ImportIndividualMessage()).contains("Import All Files"));
    // No file dialogs are installed in this test: the command has to be usable without them.
    QVERIFY(Usable(*main, QStringLiteral("Import All Files from Earlier Velmora Pro")));
  }
};

QTEST_MAIN(MainWindowMessagesTest)
#include "main_window_messages_test.moc"
