// The main window's explanations point the user at commands it has: every
// command that File > New and Import Individual Files name is there and can
// be used.
#include <QAction>
#include <QPushButton>
#include <QtTest>

#include "app/main_commands.h"
#include "app/main_window.h"
#include "filelib/file_dialogs.h"
#include "gui_test_support.h"
#include "platform/qt_text.h"
#include "started_main_window.h"

using vm::testing::ProgramFolderFixture;

class MainWindowMessagesTest : public QObject {
  Q_OBJECT

  // The enabled menu command or button of `main` captioned `caption`.
  static bool Usable(const vm::MainWindow& main, const QString& caption) {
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
    ProgramFolderFixture fx;
    vm::InstallFileDialogs();
    auto main = vm::testing::StartedMainWindow();
    QVERIFY(main);
    for (const QString& command : commands) {
      QVERIFY2(message.contains(QLatin1Char('\'') + command + QLatin1Char('\'')),
               qPrintable(command));
      QVERIFY2(Usable(*main, command), qPrintable(command));
    }
    // Commands the program does not have, or has only disabled.
    for (const char* gone : {"Floppy Disk", "Retrieve from Library"})
      QVERIFY2(!message.contains(QString::fromLatin1(gone)), gone);
  }

  void theImportAllCommandTheMessageNamesIsThere() {
    ProgramFolderFixture fx;
    auto main = vm::testing::StartedMainWindow();
    QVERIFY(main);
    QVERIFY(vm::MessageToQ(vm::ImportIndividualMessage()).contains("Import All Files"));
    QVERIFY(Usable(*main, QStringLiteral("Import All Files from Earlier Velmora Pro")));
  }
};

QTEST_MAIN(MainWindowMessagesTest)
#include "main_window_messages_test.moc"
