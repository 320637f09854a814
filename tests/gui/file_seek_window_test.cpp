// The File Seek window over a temporary folder: one hit closes it with the
// path, several wait for a choice, none leaves it open with the message,
// and Cancel gives the empty text.
#include "prefs/file_seek_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "engine/shell_state.h"
#include "platform/scripted_prompter.h"

using namespace vm;
namespace fs = std::filesystem;

namespace {

// Creates missing parent folders first. The temporary stream closes at the end of the statement,
// so the file is complete on disk before a search begins.
void Touch(const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "x";
}

}  // namespace

// Each test builds a small folder tree, runs a window on it and reads the answer from
// shell_.SoughtFile, which carries the sought name in and the chosen path, or nothing, out.
class FileSeekWindowTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  // Set anew by init to a subfolder named after the running test, because dir_ is shared and files
  // left by one test would count as hits in another.
  fs::path root_;
  ScriptedPrompter prompter_;
  // The shell state the window leaves its answer in.
  ShellState shell_;

  // One drive whose label is the root path itself, which is why the message for a failed search
  // can be compared with root_.string().
  std::vector<SeekDrive> Drives() const { return {{root_.string(), root_}}; }

 private slots:
  void init() {
    root_ = fs::path(dir_.path().toStdString()) / QTest::currentTestFunction();
    fs::create_directories(root_);
    SetPrompter(&prompter_);
    prompter_.shown.clear();
  }
  // The prompter is a member of this object, so its address is withdrawn after each test.
  void cleanup() { SetPrompter(nullptr); }

  void oneHitClosesWithItsPath() {
    Touch(root_ / "web" / "Iexplore.exe");
    shell_.SoughtFile = "Iexplore.exe";
    FileSeekWindow window(shell_.SoughtFile, Drives());
    QCOMPARE(window.objectName(), QStringLiteral("frmSeek"));
    QCOMPARE(window.windowTitle(), QStringLiteral("File Seek"));
    window.show();
    window.Search();
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(shell_.SoughtFile, (root_ / "web" / "Iexplore.exe").string());
  }

  void severalHitsWaitForAChoice() {
    Touch(root_ / "a" / "Iexplore.exe");
    Touch(root_ / "b" / "Iexplore.exe");
    // The files are named Iexplore.exe, so two hits show that the search ignores case, while the
    // label repeats the name as it was given.
    shell_.SoughtFile = "IEXPLORE.EXE";
    FileSeekWindow window(shell_.SoughtFile, Drives());
    window.show();
    window.Search();
    QVERIFY(window.isVisible());
    QVERIFY(window.findChild<QGroupBox*>(QStringLiteral("Frame3D1"))->isVisible());
    // The text is compared exactly, including its spelling.
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
             QStringLiteral("2 Occurances Found of IEXPLORE.EXE"));
    auto* list = window.findChild<QListWidget*>(QStringLiteral("List1"));
    QCOMPARE(list->count(), 2);
    // A second search lists its own hits only.
    window.Search();
    QCOMPARE(list->count(), 2);
    // Row 1 must be the hit in folder a, so this relies on both the order of the list and the way
    // UseRow counts.
    window.UseRow(1);
    QCOMPARE(shell_.SoughtFile, (root_ / "a" / "Iexplore.exe").string());
  }

  void nothingFoundKeepsTheWindowOpen() {
    shell_.SoughtFile = "DVK32.EXE";
    FileSeekWindow window(shell_.SoughtFile, Drives());
    window.show();
    window.Search();
    QVERIFY(window.isVisible());
    // Checked before back(), which needs at least one element.
    QVERIFY(!prompter_.shown.empty());
    // A find result of 0 means the message begins with this text; anything after it is left open.
    QVERIFY(prompter_.shown.back().text.find("This file was not found on the " + root_.string() +
                                             " Drive.") == 0);
  }

  void unreadableStartIsReportedAndTheWindowStays() {
    shell_.SoughtFile = "DVK32.EXE";
    // The folder is never created, so the search fails at its start rather than finding no match.
    FileSeekWindow window(shell_.SoughtFile, {{"gone", root_ / "gone"}});
    window.show();
    window.Search();
    QVERIFY(window.isVisible());
    QVERIFY(prompter_.shown.back().text.find("can not be searched") != std::string::npos);
  }

  void seekShowsTheWindowModallyAndCancelGivesNothing() {
    QString title;
    // Queued before Seek because Seek blocks in the modal window's event loop; the timer fires
    // inside that loop and presses Cancel, without which the call would not return.
    QTimer::singleShot(0, [&title] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      title = modal->windowTitle();
      modal->findChild<QPushButton*>(QStringLiteral("Command1_1"))->click();
    });
    QCOMPARE(FileSeekWindow::Seek(shell_.SoughtFile, "DVK32.EXE"), std::string());
    QCOMPARE(title, QStringLiteral("File Seek"));
    QCOMPARE(shell_.SoughtFile, std::string());
  }

  void cancelAndUseWithoutARowGiveNothing() {
    for (const char* button : {"Command1_1", "Command1_2"}) {
      // Set again for each button, since the pass before has emptied it.
      shell_.SoughtFile = "DVK32.EXE";
      FileSeekWindow window(shell_.SoughtFile, Drives());
      window.show();
      window.findChild<QPushButton*>(QString::fromLatin1(button))->click();
      QVERIFY(!window.isVisible());
      QCOMPARE(shell_.SoughtFile, std::string());
    }
  }
};

QTEST_MAIN(FileSeekWindowTest)
#include "file_seek_window_test.moc"
