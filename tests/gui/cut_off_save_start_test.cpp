// The start after a copy of a saved test was cut off part-way by a kill:
// the program's own message box says which test it put right, the program
// then starts with its main window, the test is whole, and the start after
// that has nothing to say.
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <filesystem>
#include <string>

#include "app/app_start.h"
#include "app/program_start.h"
#include "gui_test_support.h"
#include "platform/text_file.h"
#include "results/test_library_edits.h"
#include "support/killed_process.h"

using vm::testing::ProgramFolderFixture;
namespace fs = std::filesystem;

class CutOffSaveStartTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;

  fs::path Library(const char* folder) const { return fx->Path() / "SAVEDDTA" / folder; }

  // One start as the launcher starts the program, the message boxes it
  // shows answered with OK as they come; their texts.
  QStringList StartOnce() {
    fx->ResetState();
    QStringList told;
    std::function<void(QWidget*)> answer = [&](QWidget* modal) {
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        told << box->text();
        box->button(QMessageBox::Ok)->click();
      }
    };
    vm::testing::OnNextModal(answer);
    vm::ProgramStart start;
    QString problem;
    const bool started = vm::StartProgram(start, problem);
    [&] {
      QVERIFY2(started, qPrintable(problem));
      QVERIFY(start.Main() && start.Main()->isVisible());
    }();
    return told;
  }

 private slots:
  void init() {
    fx = std::make_unique<ProgramFolderFixture>();
    qputenv("VELMORA_HOME", fx->Path().string().c_str());
  }
  void cleanup() {
    qunsetenv("VELMORA_HOME");
    fx.reset();
  }

  void theStartFinishesACutOffCopyAndSaysSoOnce() {
    for (const char* folder : {"DYNO1", "DYNO2"}) {
      fs::create_directories(Library(folder));
      for (const char* ext : {"DAT", "SPC", "PLT"})
        QVERIFY(vm::SaveFileAtomic(Library(folder) / (std::string("T1.") + ext),
                                   std::string(folder) + " " + ext));
    }
    // Killed with DYNO2's test set aside and the first of the copies in place.
    QCOMPARE(vm::testing::RunInOwnProcess([] {
               vm::testing::KillingMover mover(4);
               vm::CopyTest("DYNO1", "T1.DAT", "DYNO2", &mover);
             }),
             vm::testing::WorkEnd::Killed);

    const QStringList told = StartOnce();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].contains(QStringLiteral("The test T1.DAT was being copied to the folder "
                                             "SAVEDDTA/DYNO2 of the program folder.  The copy "
                                             "was completed.")),
             qPrintable(told[0]));
    for (const char* ext : {"DAT", "SPC", "PLT"}) {
      const auto bytes = vm::ReadFileBytes(Library("DYNO2") / (std::string("T1.") + ext));
      QCOMPARE(bytes.value_or("missing"), std::string("DYNO1 ") + ext);
    }
    QCOMPARE(std::distance(fs::directory_iterator(Library("DYNO2")), fs::directory_iterator()),
             3);

    QVERIFY(StartOnce().isEmpty());
  }

  // Records of the program's form that this program folder did not write,
  // in a test folder shared by someone else: the program starts as ever,
  // says nothing, and only the records are gone.
  void aRecordBroughtFromElsewhereIsRemovedAloneAndUnsaid() {
    const fs::path shared = Library("SHARED");
    fs::create_directories(shared);
    for (const char* ext : {"DAT", "SPC", "PLT"})
      QVERIFY(
          vm::SaveFileAtomic(shared / (std::string("T1.") + ext), std::string("shared ") + ext));
    QVERIFY(vm::SaveFileAtomic(shared / "T1.DAT,velmora-replacing",
                               "VMPRO-FILE-SET\nforward\nsave\nfolder-key\n"
                               "0123456789abcdef0123456789abcdef\naside\nT1.DAT\nend\n"));
    QVERIFY(vm::SaveFileAtomic(shared / "T1.SPC,velmora-replacing",
                               "VMPRO-FILE-SET\nforward\nsave\naside\nT1.SPC\nend\n"));

    for (int start = 0; start < 2; ++start) {
      const QStringList told = StartOnce();
      QVERIFY2(told.isEmpty(), qPrintable(told.join("\n")));
      QCOMPARE(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 3);
      for (const char* ext : {"DAT", "SPC", "PLT"}) {
        const auto bytes = vm::ReadFileBytes(shared / (std::string("T1.") + ext));
        QCOMPARE(bytes.value_or("missing"), std::string("shared ") + ext);
      }
    }
  }
};

QTEST_MAIN(CutOffSaveStartTest)
#include "cut_off_save_start_test.moc"
