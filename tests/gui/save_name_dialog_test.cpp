// The save-name dialog: Enter moves on from the name box and presses a
// focused button, an empty name does nothing, bad names are refused with the
// program's message, an existing file is replaced only after the question,
// and the engine goes on to its names and comments.
#include "filelib/save_name_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "file_window_fixture.h"
#include "filelib/save_engine_file.h"
#include "state_waits.h"

using namespace vm;
using namespace vm::testing;

namespace {

// Opens the dialog the way the program does: with SaveMode at kSaveAsk, SaveEngineFile puts up the
// name dialog and returns while it is still open, so the tests can drive it directly. The result
// is null if no dialog came up. After a dialog has closed, call this again for a new pointer.
SaveNameDialog* AskName(ProgramState& program, int component, const std::string& library) {
  FileWindowFolder::Front(program.shell, component, library);
  program.shell.SaveMode = kSaveAsk;
  SaveEngineFile(ProgramFileContext(program));
  return SaveFileDialogWindow();
}

}  // namespace

class SaveNameDialogTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test calls this before each test function, so every test starts with its own folder and
  // prompter. Index 0 holds the engine's name and index 2 the cylinder head's; they are the
  // starting names the dialog offers for those two kinds of file.
  void init() {
    folder = std::make_unique<FileWindowFolder>();
    folder->program.engine.ComponentFileNames[0] = "350 STREET";
    folder->program.engine.ComponentFileNames[2] = "IRON HEADS";
    folder->program.engine.SpecStore[slot::Bore] = "4";
  }
  // Runs after a failed test as well, so files written by one test cannot reach the next.
  void cleanup() { folder.reset(); }

  void captionsAndStartingName() {
    SaveNameDialog* dialog = AskName(folder->program, kHead, "Users Head Files");
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Save a Cylinder Head File"));
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("Panel3D2"))->text(),
             QStringLiteral("New Cylinder Head Name:"));
    QCOMPARE(dialog->NameBox()->text(), QStringLiteral("IRON HEADS"));
    QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("Command4"))->text(),
             QStringLiteral("Use Engine Name"));
    // For a head, this button only copies the engine's name into the box, and the dialog stays
    // open. For a total engine the same button carries another caption and another job, as
    // editComponentsGoesOnToTheCommentsWindow shows.
    dialog->PressCommand4();
    QCOMPARE(dialog->NameBox()->text(), QStringLiteral("350 STREET"));
    QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("Command3"))->isEnabled());
    // The first dialog has to go before the second request, so that the title read next comes from
    // a new one.
    CloseSaveFileDialog();
    dialog = AskName(folder->program, kTotalEngine, "Users Total Engine Files");
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Save an Engine File"));
  }

  void enterMovesTheFocusAndSavesNothing() {
    SaveNameDialog* dialog = AskName(folder->program, kTotalEngine, "Users Total Engine Files");
    // A widget reports hasFocus() only while its window is active, so the focus checks below
    // depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(dialog, vm::testing::kStateWaitMs));
    dialog->NameBox()->setFocus();
    QTRY_VERIFY(dialog->NameBox()->hasFocus());
    QTest::keyClick(dialog->NameBox(), Qt::Key_Return);
    QVERIFY(!dialog->NameBox()->hasFocus());
    QVERIFY(SaveFileDialogWindow() != nullptr);
    // The box already held 350 STREET, so an Enter that saved would have written exactly this
    // file.
    QVERIFY(!folder->Exists("Users Total Engine Files/350 STREET"));
    QVERIFY(folder->prompter.shown.empty());
  }

  // Enter in the name box moves on to OK, shown as the button Enter
  // presses, and a second Enter saves: a keyboard user gets there with
  // Enter alone.
  void enterInTheNameBoxLeadsToOkAndTheNextEnterSaves() {
    SaveNameDialog* dialog = AskName(folder->program, kTotalEngine, "Users Total Engine Files");
    QVERIFY(WaitActive(dialog));
    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("Command1"));
    dialog->NameBox()->setFocus();
    QTRY_VERIFY(dialog->NameBox()->hasFocus());
    dialog->NameBox()->setText(QStringLiteral("MY ENGINE"));
    QTest::keyClick(dialog->NameBox(), Qt::Key_Return);
    QTRY_VERIFY(ok->hasFocus());
    QVERIFY(ok->isDefault());
    QVERIFY(SaveFileDialogWindow() != nullptr);
    // Sent to whichever widget has the focus, not to OK by name, just as a real keystroke would
    // be.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(SaveFileDialogWindow() == nullptr);
    QVERIFY(folder->Exists("Users Total Engine Files/MY ENGINE"));
  }

  // A keyboard user who tabs to OK and presses Enter has saved.
  void enterOnTheFocusedOkSaves_data() {
    // Qt has separate codes for the main Return key and the keypad's Enter, so handling one does
    // not cover the other. They travel as int to match the column type.
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
  }
  void enterOnTheFocusedOkSaves() {
    QFETCH(int, key);
    SaveNameDialog* dialog = AskName(folder->program, kHead, "Users Head Files");
    QVERIFY(QTest::qWaitForWindowActive(dialog, vm::testing::kStateWaitMs));
    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("Command1"));
    ok->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(ok->hasFocus());
    // Qt marks real keypad presses with KeypadModifier, so the simulated key carries it too.
    const Qt::KeyboardModifiers keypad = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(ok, static_cast<Qt::Key>(key), keypad);
    QTRY_VERIFY(SaveFileDialogWindow() == nullptr);
    // Checks only that something was written to the library, whatever its name.
    QVERIFY(!fs::is_empty(folder->root / "Users Head Files"));
  }

  void emptyAndForbiddenNames() {
    SaveNameDialog* dialog = AskName(folder->program, kTotalEngine, "Users Total Engine Files");
    // An empty name is turned away silently: no message appears and the dialog stays open for
    // another try.
    dialog->NameBox()->clear();
    dialog->SaveFromNameDialog();
    QVERIFY(folder->prompter.shown.empty());
    QVERIFY(SaveFileDialogWindow() != nullptr);

    // A forbidden character, a path that climbs out of the library folder, and the parent folder
    // itself. The message list is cleared on each pass, so the count of one applies to each name
    // separately, and the rejected text stays in the box to be corrected.
    for (const QString& bad :
         {QStringLiteral("MY|ENGINE"), QStringLiteral("..\\ESCAPE"), QStringLiteral("..")}) {
      folder->prompter.shown.clear();
      dialog->NameBox()->setText(bad);
      dialog->SaveFromNameDialog();
      QCOMPARE(folder->prompter.shown.size(), std::size_t{1});
      QVERIFY(QString::fromStdString(folder->prompter.shown[0].text)
                  .startsWith(QStringLiteral("The name you entered:")));
      QCOMPARE(dialog->NameBox()->text(), bad);
    }
    // The list was last cleared for "..", so this looks at the message for that name.
    QCOMPARE(folder->prompter.shown[0].text.find("Enter a different name.") != std::string::npos,
             true);
    QVERIFY(fs::is_empty(folder->root / "Users Total Engine Files"));
    QVERIFY(SaveFileDialogWindow() != nullptr);
  }

  void existingNameAsksTheReplaceQuestion() {
    folder->Write("Users Total Engine Files/350 STREET", "old");
    SaveNameDialog* dialog = AskName(folder->program, kTotalEngine, "Users Total Engine Files");
    // The box starts with 350 STREET, the file just written, so saving collides without any
    // typing. Answering No brings a second message, leaves the old contents alone and keeps the
    // dialog open for the next attempt.
    folder->prompter.answers = {Answer::No};
    dialog->SaveFromNameDialog();
    QCOMPARE(folder->prompter.shown[0].title, std::string("Engine File Name Already Exists"));
    QCOMPARE(folder->prompter.shown[1].text, std::string("Change the name and try again."));
    QCOMPARE(folder->Read("Users Total Engine Files/350 STREET"), std::string("old"));
    QVERIFY(SaveFileDialogWindow() != nullptr);

    folder->prompter.answers = {Answer::Yes};
    dialog->SaveFromNameDialog();
    // rfind with position 0 can match only at the very start, so this asks whether the file now
    // begins with the engine file header in place of "old".
    QVERIFY(folder->Read("Users Total Engine Files/350 STREET").rfind("VMPRO-QRV-En3.30\r\n", 0) ==
            0);
    QTRY_VERIFY(SaveFileDialogWindow() == nullptr);
  }

  void editComponentsGoesOnToTheCommentsWindow() {
    SaveNameDialog* dialog = AskName(folder->program, kTotalEngine, "Users Total Engine Files");
    // The doubled ampersand is Qt's escape for a literal one; a single one would mark a shortcut
    // letter.
    QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("Command4"))->text(),
             QStringLiteral("OK && Edit Components"));
    dialog->NameBox()->setText(QStringLiteral("NEW V8"));
    dialog->PressCommand4();
    QTRY_VERIFY(SaveFileDialogWindow() == nullptr);
    QVERIFY(NamesAndCommentsWindow() != nullptr);
    // At this stage the new name has only been carried forward; no file exists under it yet.
    QVERIFY(!folder->Exists("Users Total Engine Files/NEW V8"));
  }

 private:
  // Made in init() and released in cleanup(), so it is valid only while a test function runs.
  std::unique_ptr<FileWindowFolder> folder;
};

// Supplies main(). The class with Q_OBJECT is defined in this .cpp file, so its moc output has to
// be included here, after the definition, or the test will not link.
QTEST_MAIN(SaveNameDialogTest)
#include "save_name_dialog_test.moc"
