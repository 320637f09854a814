// The start after a copy of a saved test was cut off part-way by a kill:
// the program's own message box says which test it put right, the program
// then starts with its main window, the test is whole, and the start after
// that has nothing to say.
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <string>

#include "app/app_start.h"
#include "app/program_start.h"
#include "gui_test_support.h"
#include "platform/text_file.h"
#include "results/test_library_edits.h"
#include "saving/save_file.h"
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
    const auto live = std::make_shared<bool>(true);
    std::function<void(QWidget*)> answer = [&told, live](QWidget* modal) {
      if (!*live) return;
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        told << box->text();
        box->button(QMessageBox::Ok)->click();
      }
    };
    vm::testing::OnNextModal(answer);
    vm::ProgramStart start(fx->program);
    QString problem;
    const bool started = vm::StartProgram(start, problem);
    // A start that showed no message leaves its watch waiting for the next
    // start's: there it leaves the message to that start's own watch.
    *live = false;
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
    const fs::path home = fx->Path();
    QCOMPARE(vm::testing::RunInOwnProcess([&home] {
               vm::testing::KillingMover mover(4);
               vm::CopyTest(home, "DYNO1", "T1.DAT", "DYNO2", &mover);
             }),
             vm::testing::WorkEnd::Killed);

    const QStringList told = StartOnce();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].contains(QStringLiteral("The test DYNO2\\T1 was being copied to the folder "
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
  // in a test folder shared by someone else, none of their files moved:
  // they hold no proof, so the program starts as ever, says once that it
  // left each as it stands, and keeps every file they name, their staged
  // files among them, also at the next start.
  void aRecordBroughtFromElsewhereIsLeftAsItStandsAndToldOnce() {
    const fs::path shared = Library("SHARED");
    fs::create_directories(shared);
    for (const char* ext : {"DAT", "SPC", "PLT"}) {
      const std::string file = std::string("T1.") + ext;
      QVERIFY(vm::SaveFileAtomic(shared / file, std::string("shared ") + ext));
      QVERIFY(vm::WriteWholeFile(shared / (file + ",velmora-staging"), "brought with it", false));
    }
    // Another program folder's key and identity, and its identity alone.
    QVERIFY(vm::SaveFileAtomic(shared / "T1.DAT,velmora-changing",
                               "VMPRO-FILE-SET\nforward\nsave\nfolder-key\n"
                               "0123456789abcdef0123456789abcdef\nfolder-identity\n1:2\naside\n"
                               "T1.DAT\nmove\nT1.DAT,velmora-staging\nT1.DAT\nend\n"));
    QVERIFY(vm::SaveFileAtomic(shared / "T1.SPC,velmora-changing",
                               "VMPRO-FILE-SET\nforward\nsave\nfolder-identity\n1:2\naside\n"
                               "T1.SPC\nmove\nT1.SPC,velmora-staging\nT1.SPC\nend\n"));

    for (int start = 0; start < 2; ++start) {
      const QStringList told = StartOnce();
      if (start == 0) {
        QCOMPARE(told.size(), 1);
        for (const char* ext : {"DAT", "SPC"}) {
          const QString record = QStringLiteral("T1.%1,velmora-changing").arg(ext);
          QVERIFY2(told[0].contains("The file " + record +
                                    " in the folder SAVEDDTA/SHARED of the program folder is no "
                                    "record Velmora Pro can prove it wrote: nothing it names was "
                                    "changed, and it was left as it is."),
                   qPrintable(told[0]));
        }
      } else {
        QVERIFY2(told.isEmpty(), qPrintable(told.join("\n")));
      }
      // Never renamed: a start that finds them again knows them as told.
      QVERIFY(fs::exists(shared / "T1.DAT,velmora-changing"));
      QVERIFY(fs::exists(shared / "T1.SPC,velmora-changing"));
      for (const char* ext : {"DAT", "SPC", "PLT"}) {
        const std::string file = std::string("T1.") + ext;
        QCOMPARE(vm::ReadFileBytes(shared / file).value_or("missing"), std::string("shared ") + ext);
      }
      // Files under staged names that no record with proof names stay,
      // whether a record without proof names them or none does.
      for (const char* ext : {"DAT", "SPC", "PLT"}) {
        const std::string staged = std::string("T1.") + ext + ",velmora-staging";
        QCOMPARE(vm::ReadFileBytes(shared / staged).value_or("missing"),
                 std::string("brought with it"));
      }
    }
    // The test's three files, three staged files, the two records.
    QCOMPARE(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 8);
  }

  // A record beside the user's own file, naming it and a staged copy of
  // it: the program starts as ever, leaves the file and the record as they
  // are and says so in one sentence, once.
  void aRecordNamingTheUsersFileIsLeftAsItIsAndToldOnce() {
    const fs::path d = Library("D");
    fs::create_directories(d);
    QVERIFY(vm::SaveFileAtomic(d / "thesis.odt", "the user's thesis"));
    QVERIFY(vm::WriteWholeFile(d / "thesis.odt,velmora-staging", "planted bytes", false));
    QVERIFY(vm::SaveFileAtomic(d / "x,velmora-changing",
                               "VMPRO-FILE-SET\nforward\nsave\naside\nthesis.odt\nmove\n"
                               "thesis.odt,velmora-staging\nthesis.odt\nend\n"));

    const QStringList told = StartOnce();
    QCOMPARE(told.size(), 1);
    QCOMPARE(told[0], QStringLiteral("The file x,velmora-changing in the folder SAVEDDTA/D of the "
                                     "program folder is no record Velmora Pro can prove it wrote: "
                                     "nothing it names was changed, and it was left as it "
                                     "is.  It names thesis.odt and "
                                     "thesis.odt,velmora-staging, which lie in that folder as "
                                     "before, and thesis.odt,velmora-previous, which is not "
                                     "there."));
    QCOMPARE(vm::ReadFileBytes(d / "thesis.odt").value_or("missing"),
             std::string("the user's thesis"));
    QVERIFY(fs::exists(d / "x,velmora-changing"));

    QVERIFY(StartOnce().isEmpty());
    QCOMPARE(vm::ReadFileBytes(d / "thesis.odt").value_or("missing"),
             std::string("the user's thesis"));
  }
};

QTEST_MAIN(CutOffSaveStartTest)
#include "cut_off_save_start_test.moc"
