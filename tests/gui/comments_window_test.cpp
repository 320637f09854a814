// The names and comments window: Cancel and Abort restore every name and
// comment and write nothing; Continue Saving writes the edited comments.
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "file_window_fixture.h"
#include "filelib/names_comments_window.h"
#include "platform/program_folder.h"
#include "state_waits.h"

using namespace vm;
using namespace vm::testing;

// Drives the names and comments window through its frames, boxes and buttons, then compares the
// engine data, and for a save the file on disk, with what is expected. Before each test a new
// folder and program are set up with known names and comments. A test opens the window, either
// plain or as a step of saving, edits it and checks the outcome. ApplyComments changes the live
// engine data while the window is still open, so the tests that drop the edits compare with a copy
// taken before opening.
class CommentsWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    folder = std::make_unique<FileWindowFolder>();
    EngineData& engine = folder->program.engine;
    for (int c : kFileComponents) {
      // Component 3 gets FILE3 and Note 3, and so on, so a frame or box filled from the wrong
      // component fails its check.
      engine.ComponentFileNames[static_cast<std::size_t>(c)] = "FILE" + std::to_string(c);
      engine.ComponentComments[static_cast<std::size_t>(c)] = "Note " + std::to_string(c) + "\r\n";
    }
    // Type 0 keeps frame 6 hidden; abortSavingWritesNothing sets 3 before it opens the window,
    // which brings that frame up.
    engine.SpecStore[slot::SuperchargerType] = "0";
    FileWindowFolder::Front(folder->program.shell, kTotalEngine, "Users Total Engine Files");
  }
  void cleanup() { folder.reset(); }

  void cancelRestoresNamesAndComments() {
    const EngineData before = folder->program.engine;
    OpenNamesAndComments(ProgramFileContext(folder->program), false);
    NamesCommentsWindow* window = NamesAndCommentsWindow();
    QVERIFY(window != nullptr);
    QVERIFY(!window->Frame(6)->isVisibleTo(window));
    QCOMPARE(window->Frame(2)->title(), QStringLiteral("Head(s): FILE2"));
    // The stored CRLF comes out as a single newline in the box.
    QCOMPARE(window->Box(3)->toPlainText(), QStringLiteral("Note 3\n"));
    window->Box(0)->setPlainText(QStringLiteral("Everything new"));
    window->ApplyComments(kCopyEngineName);
    window->ApplyComments(kCopyEngineComment);
    QCOMPARE(folder->program.engine.ComponentComments[5], std::string("Everything new"));
    QCOMPARE(folder->program.engine.ComponentFileNames[6], std::string("FILE0"));
    window->findChild<QPushButton*>(QStringLiteral("Command1_1"))->click();
    QCOMPARE(folder->program.engine.ComponentComments, before.ComponentComments);
    QCOMPARE(folder->program.engine.ComponentFileNames, before.ComponentFileNames);
    QTRY_VERIFY(NamesAndCommentsWindow() == nullptr);
  }

  void theWindowClosesOnlyByItsButtons() {
    OpenNamesAndComments(ProgramFileContext(folder->program), false);
    NamesCommentsWindow* window = NamesAndCommentsWindow();
    // QWidget::close returns false when the window refuses the close event, so a plain close
    // request must leave it open.
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
  }

  void typingSurvivesARefill() {
    OpenNamesAndComments(ProgramFileContext(folder->program), false);
    NamesCommentsWindow* window = NamesAndCommentsWindow();
    window->Box(1)->setPlainText(QStringLiteral("typed, not kept yet"));
    // A refill must not overwrite text that has been typed but not yet applied; the engine data
    // gets it at kKeepComments.
    window->ShowComments();
    QCOMPARE(window->Box(1)->toPlainText(), QStringLiteral("typed, not kept yet"));
    window->ApplyComments(kKeepComments);
    QCOMPARE(folder->program.engine.ComponentComments[1], std::string("typed, not kept yet"));
  }

  void abortSavingWritesNothing() {
    folder->program.engine.SpecStore[slot::SuperchargerType] = "3";
    const EngineData before = folder->program.engine;
    folder->program.shell.ChosenPath =
        ResolvePath("Users Total Engine Files\\NEW V8", folder->program.folder).string();
    OpenNamesAndComments(ProgramFileContext(folder->program), true, "NEW V8");
    NamesCommentsWindow* window = NamesAndCommentsWindow();
    QVERIFY(window->Frame(6)->isVisibleTo(window));
    QCOMPARE(window->Frame(6)->title(), QStringLiteral("Turbocharger: FILE11"));
    QCOMPARE(window->Frame(0)->title(), QStringLiteral("Total Engine: NEW V8"));
    QCOMPARE(window->findChild<QPushButton*>(QStringLiteral("Command1_1"))->text(),
             QStringLiteral("Abort Saving"));
    // While saving, the name copied is the one being saved under, NEW V8, and not the FILE0 still
    // held for component 0 at the start.
    window->ApplyComments(kCopyEngineName);
    QCOMPARE(folder->program.engine.ComponentFileNames[11], std::string("NEW V8"));
    window->Box(4)->setPlainText(QStringLiteral("changed"));
    window->ApplyComments(kDropComments);
    QCOMPARE(folder->program.engine.ComponentFileNames, before.ComponentFileNames);
    QCOMPARE(folder->program.engine.ComponentComments, before.ComponentComments);
    QVERIFY(fs::is_empty(folder->root / "Users Total Engine Files"));
  }

  void continueSavingWritesTheEditedComments() {
    folder->program.shell.ChosenPath =
        ResolvePath("Users Total Engine Files\\NEW V8", folder->program.folder).string();
    folder->program.engine.ChangedFlags[0] = 1;
    OpenNamesAndComments(ProgramFileContext(folder->program), true, "NEW V8");
    NamesCommentsWindow* window = NamesAndCommentsWindow();
    window->Box(0)->setPlainText(QStringLiteral("First line\nSecond line"));
    window->Box(5)->setPlainText(QStringLiteral("Roller cam"));
    window->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    const std::string file = folder->Read("Users Total Engine Files/NEW V8");
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // file begins.
    QVERIFY(file.rfind("VMPRO-QRV-En3.30\r\nNEW V8\r\n", 0) == 0);
    // The newline typed in the box is written as CRLF, and a line of -9999 ends the comment.
    QVERIFY(file.find("\r\nFirst line\r\nSecond line\r\n-9999\r\n") != std::string::npos);
    QVERIFY(file.find("\r\nRoller cam\r\n-9999\r\n") != std::string::npos);
    QCOMPARE(folder->program.engine.ComponentFileNames[0], std::string("NEW V8"));
    QCOMPARE(folder->program.engine.ChangedFlags[0], 0);
    QTRY_VERIFY(NamesAndCommentsWindow() == nullptr);
  }

 private:
  std::unique_ptr<FileWindowFolder> folder;
};

// The class has Q_OBJECT and is defined in a source file, so the moc output must be included below
// it.
QTEST_MAIN(CommentsWindowTest)
#include "comments_window_test.moc"
