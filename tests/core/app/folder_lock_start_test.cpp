// The start on a program folder: what it removes of what earlier runs left.
#include "app/folder_lock_start.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "filelib/file_names.h"
#include "platform/text_file.h"
#include "results/test_results_file.h"
#include "saving/file_batch.h"
#include "saving/file_set.h"
#include "saving/file_set_record.h"
#include "saving/save_file.h"
#include "sim/run/record/cycle_data_file.h"
#include "support/killed_process.h"
#include "support/shown_results_fixture.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

// Runs `write` in a process of its own that is killed in the middle, where
// the writer calls Die: what a crash or a kill during a save leaves.
bool KilledWhileWriting(const std::function<void()>& write) {
  return RunInOwnProcess(write) == WorkEnd::Killed;
}

// A save's bytes reach the disk, and the process dies before the rename.
class DyingSink final : public ByteSink {
 public:
  bool WriteAll(const fs::path& path, std::string_view bytes) override {
    WriteWholeFile(path, bytes, true);
    Die();
    return false;
  }
};

class DyingMover final : public FileMover {
 public:
  void Move(const fs::path&, const fs::path&, std::error_code&) override { Die(); }
};

// A batch's sync that dies at its `nth` call: at the second, the batch's
// records and staged files are whole on the disk, none yet under its name.
class DyingSync final : public FileSystemSync {
 public:
  explicit DyingSync(int nth) : left_(nth) {}
  bool Sync(const fs::path&) override {
    if (--left_ == 0) Die();
    return true;
  }

 private:
  int left_;
};

class StaleFilesAtStart : public ShownResultsTest {};

TEST_F(StaleFilesAtStart, OnlyWhatTheProgramsKilledSavesLeftIsRemoved) {
  FillNinePointRun();
  fs::create_directories(home.path() / "SAVEDDTA/DYNO1");
  fs::create_directories(home.path() / "HELP");
  // Every writer of the program, killed as it saves.
  ASSERT_TRUE(KilledWhileWriting([this] {
    DyingSink sink;
    SaveFileAtomic(home.Resolve("VMPCNFG.QRV"), "configuration", nullptr, &sink);
  }));
  ASSERT_TRUE(KilledWhileWriting([this] {
    DyingMover mover;
    SaveTestResults(Context(), {TestPlace::Library, "DYNO1", "T1"}, "a test", &mover);
  }));
  ASSERT_TRUE(KilledWhileWriting([this] {
    DyingSync sync(2);
    FileBatch batch(&sync);
    batch.Add(home.Resolve("HELP/GENERAL.TXT"), "shipped help");
    batch.Commit();
  }));
  // Killed as the batch's records reach the disk, before any staged file.
  ASSERT_TRUE(KilledWhileWriting([this] {
    DyingSync sync(1);
    FileBatch batch(&sync);
    batch.Add(home.Resolve("HELP/INDEX.TXT"), "shipped index");
    batch.Commit();
  }));
  const fs::path recordOnly = StageRecordPath(StagingPath(home.path() / "HELP/INDEX.TXT"));
  ASSERT_TRUE(fs::exists(recordOnly));
  ASSERT_FALSE(fs::exists(StagingPath(home.path() / "HELP/INDEX.TXT")));
  ASSERT_TRUE(KilledWhileWriting([this] {
    CycleDataFile cycles;
    cycles.Create(CycleDataPath(programFolder));
    cycles.Write(1, CycleRecord{});
    cycles.Flush();
    Die();
  }));
  const std::vector<std::string> leftovers = {"VMPCNFG.QRV", "SAVEDDTA/DYNO1/T1.DAT",
                                              "SAVEDDTA/DYNO1/T1.PLT", "SAVEDDTA/DYNO1/T1.SPC",
                                              "HELP/GENERAL.TXT"};
  const std::vector<std::string> testFiles(leftovers.begin() + 1, leftovers.begin() + 4);
  for (const std::string& file : leftovers)
    ASSERT_TRUE(fs::exists(StagingPath(home.path() / file))) << file;

  // The user's own files: names of every shape, beside the program's files
  // and in folders of the user's own.
  const std::vector<std::string> users = {
      "Users Total Engine Files/my 350 backup.QRV.tmp",
      "SAVEDDTA/DYNO1/run 12.5 deg.tmp",
      "mystuff/engine notes.txt.tmp",
      "My Documents/thesis.docx.tmp",
      "readme.tmp",
      "readme",
      "notes.tmp",
      ".tmp",
      "VMPCNFG.QRV.tmp",
      "SAVEDDTA/DYNO1/T2.DAT.part",
      "SAVEDDTA/DYNO1/T2.DAT",
      "mystuff/download.iso.part",
      "mystuff/.write-test.tmp",
      "mystuff/.photo.jpg.copying",
      "mystuff/velmora-staging",
  };
  for (const std::string& file : users) home.Write(file, "the user's");
  // An engine saved through the program under a name its rules accept.
  const std::string engineName = "Big Block v1.2.tmp";
  ASSERT_EQ(ValidateLongName(kNoResponse, engineName), engineName);
  const fs::path engine = home.path() / "Users Total Engine Files" / engineName;
  ASSERT_TRUE(SaveFileAtomic(engine, "an engine"));

  // The next start.
  ProgramFolderLock lock;
  EXPECT_EQ(StartOnProgramFolder(lock, home.path()), FolderLockStart::Go);
  for (const std::string& file : leftovers) {
    EXPECT_FALSE(fs::exists(StagingPath(home.path() / file))) << file;
    EXPECT_FALSE(fs::exists(StagingPath(StagingPath(home.path() / file)))) << file;
  }
  EXPECT_FALSE(fs::exists(recordOnly));
  for (const std::string& file : users) EXPECT_EQ(home.Read(file), "the user's") << file;
  EXPECT_EQ(home.Read("Users Total Engine Files/" + engineName), "an engine");
  // The killed run's cycle data is the program's file, read at the next start.
  EXPECT_TRUE(fs::exists(CycleDataPath(programFolder)));
  // The test's files were all written when its save was killed: the start
  // put them in place, and says so.
  for (const std::string& file : testFiles) EXPECT_TRUE(fs::exists(home.path() / file)) << file;
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find("The test DYNO1\\T1 in the folder SAVEDDTA/DYNO1 of the "
                                        "program folder was being saved.  The new save was "
                                        "completed."),
            std::string::npos)
      << prompter.shown[0].text;
}

}  // namespace
}  // namespace vm::testing
