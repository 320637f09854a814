// "Import All Files from Earlier Velmora Pro": the questions, File Seek
// answered with the earlier configuration file, and the copy into the
// library folders; the start-up offer goes through the main window too.
#include <QAction>
#include <QGroupBox>
#include <QtTest>
#include <fstream>

#include "app/main_window.h"
#include "gui_test_support.h"
#include "prefs/file_seek_window.h"

using vm::testing::ProgramFolderFixture;

// Each test gets a new program folder and, in a temporary folder of its own, a small tree laid out
// like an earlier installation.
class ImportAllFilesTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;
  std::unique_ptr<QTemporaryDir> old;

  std::filesystem::path OldFolder() const {
    return std::filesystem::path(old->path().toStdString()) / "VMP";
  }
  // Creates the folders on the way. Binary mode keeps the text byte for byte on every platform.
  void WriteOld(const std::string& relative, const std::string& text) {
    const auto path = OldFolder() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

 private slots:
  void init() {
    fx = std::make_unique<ProgramFolderFixture>();
    old = std::make_unique<QTemporaryDir>();
    WriteOld("VMPCNFG.QRV", "earlier settings");
    WriteOld("TOTENG/OLD350", "earlier engine");
    WriteOld("CAMFILES/INT280.CAM", "earlier cam profile");
  }
  void cleanup() {
    fx.reset();
    old.reset();
  }

  void theCommandCopiesTheTreeFileSeekFound() {
    vm::MainWindow window(fx->program);
    QAction* command = window.findChild<QAction*>(QStringLiteral("mnuImportAll"));
    QVERIFY(command && command->isEnabled());
    fx->prompter.answers = {vm::Answer::Yes};
    const std::string found = (OldFolder() / "VMPCNFG.QRV").string();
    bool seekShown = false;
    // Has to be set up before trigger(), which doesn't return until the modal window is closed.
    // SoughtFile works both ways: it holds the bare file name when File Seek opens and the full
    // path of the file found when it is accepted.
    vm::testing::OnNextModal([&](QWidget* modal) {
      auto* seek = qobject_cast<vm::FileSeekWindow*>(modal);
      seekShown = seek != nullptr;
      QCOMPARE(fx->program.shell.SoughtFile, std::string("VMPCNFG.QRV"));
      fx->program.shell.SoughtFile = found;
      if (seek) seek->accept();
    });
    command->trigger();
    QVERIFY(seekShown);
    // Engine files change folders, from TOTENG to "Users Total Engine Files", while cam profiles
    // keep theirs.
    QVERIFY(fx->Exists("Users Total Engine Files/OLD350"));
    QVERIFY(fx->Exists("CAMFILES/INT280.CAM"));
    // Well past the ten at which the start-up offer stops asking, so a finished import also ends
    // the offers.
    QCOMPARE(fx->program.config.ImportOfferCount, 100);
    QCOMPARE(fx->prompter.shown.back().text,
             std::string("Earlier Version files copied to this program."));
    auto* frame = window.findChild<QGroupBox*>(QStringLiteral("Frame1"));
    QVERIFY(frame && !frame->isVisible());
  }

  void theOfferHookLivesWithTheMainWindow() {
    {
      // The inner block ends the window's life, so the last check can show that the hook went with
      // it.
      vm::MainWindow window(fx->program);
      QVERIFY(static_cast<bool>(vm::MainHooks().OfferImportFromOldVersion));
      // Ten offers made: no more questions.
      fx->program.config.ImportOfferCount = 10;
      // Neither a question nor a further count: the value stays at 10.
      vm::MainHooks().OfferImportFromOldVersion();
      QVERIFY(fx->prompter.shown.empty());
      QCOMPARE(fx->program.config.ImportOfferCount, 10);
    }
    QVERIFY(!vm::MainHooks().OfferImportFromOldVersion);
  }
};

QTEST_MAIN(ImportAllFilesTest)
#include "import_all_files_test.moc"
