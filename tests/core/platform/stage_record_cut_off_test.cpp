// A staged file's record, or the staged file itself, cut off by a kill while
// it was written, as the next start finds it: a record of this release cut
// off while it was written goes silently (nothing was staged under it yet,
// whoever wrote it); a damaged one is told once and left; a record of the
// last release whose head is not whole yet is left silently, and one cut
// off past its head is told once; none is renamed. A staged file holding
// other bytes than its record's stays with its record, told once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/sha256.h"
#include "platform/text_file.h"
#include "saving/file_set_record.h"
#include "saving/file_set_recovery.h"
#include "saving/program_folder_key.h"
#include "saving/save_file.h"
#include "saving/staging_leftovers.h"
#include "support/killed_process.h"
#include "support/temp_folder.h"

// A namespace of its own: the folder's tests are compiled together.
namespace vm::testing::stage_record_cut_off {
namespace {
namespace fs = std::filesystem;

const std::string kStaged = "SAVEDDTA/T1.DAT" + std::string(kStagingSuffix);
const std::string kRecord = kStaged + std::string(kFileSetRecordSuffix);

FileSetRecovery StartOn(const fs::path& folder) {
  FileSetRecovery recovery = RecoverFileSets(folder);
  RemoveStagingLeftovers(folder, recovery.keep);
  return recovery;
}

// The stage record the program writes for `bytes` staged as kStaged; with
// `key`, as the last release wrote it, with the key and two identities.
std::string StageRecordBytes(const fs::path& home, const std::string& key,
                             const std::string& bytes) {
  FileSetRecord stage;
  stage.kind = FileSetKind::Stage;
  if (!key.empty()) {
    stage.key = key;
    stage.folder = "2049:77";
    stage.place = "2049:78";
  }
  stage.moves.push_back({home / kStaged, home / "SAVEDDTA/T1.DAT"});
  stage.moveDigests.push_back(Sha256Hex(bytes));
  return FileSetRecordBytes(stage, home / "SAVEDDTA");
}

// How the start leaves a record cut off at a byte.
enum class Left { Silently, Removed, Told };

// Cut at every byte, with and without a user's file under the staged name.
TEST(StartOnACutOffStageRecord, OneOfThisReleaseGoesSilentlyAtEveryByte) {
  TempFolder home;
  fs::create_directories(home.path() / "SAVEDDTA");
  const std::string key = "0123456789abcdef0123456789abcdef";
  home.Write(kProgramFolderKeyName, key + "\n");
  const std::string lastRecord = kStaged + std::string(kLastReleaseRecordSuffix);
  struct CutCase {
    const char* what;
    std::string name;
    std::string whole;
  };
  const CutCase cases[] = {
      {"a stage record", kRecord, StageRecordBytes(home.path(), "", "the program's bytes")},
      {"a record under a set's record name",
       "SAVEDDTA/T1.DAT" + std::string(kFileSetRecordSuffix),
       StageRecordBytes(home.path(), "", "the program's bytes")},
      {"the last release's stage record", lastRecord,
       StageRecordBytes(home.path(), key, "the program's bytes")},
  };
  for (const CutCase& c : cases) {
    const bool last = c.name == lastRecord;
    // The last release's head ends with the identity of the folder it was
    // written in; before it, its record was being written.
    const std::size_t headEnd = c.whole.find("2049:78") + 8;
    for (std::size_t cut = 0; cut < c.whole.size(); ++cut) {
      for (const auto& entry : fs::directory_iterator(home.path() / "SAVEDDTA"))
        fs::remove(entry.path());
      const bool users = cut % 2 == 1;
      if (users) home.Write(kStaged, "the user's");
      home.Write(c.name, c.whole.substr(0, cut));
      const FileSetRecovery recovery = StartOn(home.path());
      const std::string at = std::string(c.what) + ", cut at " + std::to_string(cut);
      EXPECT_TRUE(recovery.sets.empty()) << at;
      const Left left = !last ? Left::Removed : cut < headEnd ? Left::Silently : Left::Told;
      EXPECT_EQ(recovery.strays.size(), left == Left::Told ? 1u : 0u) << at;
      if (left == Left::Removed) {
        EXPECT_FALSE(fs::exists(home.path() / c.name)) << at;
      } else {
        EXPECT_EQ(home.Read(c.name), c.whole.substr(0, cut)) << at;
      }
      if (users) {
        EXPECT_EQ(home.Read(kStaged), "the user's") << at;
      }
      const FileSetRecovery again = StartOn(home.path());
      EXPECT_TRUE(again.sets.empty() && again.strays.empty()) << at;
    }
  }
}

// Bytes under a record's name that no record began as: damaged, told once,
// and left as they are.
TEST(StartOnACutOffStageRecord, ADamagedOneIsToldOnceAndLeft) {
  const std::string damaged[] = {
      "VMPRO-FILE-SET\nsideways\n",
      "VMPRO-FILE-SET\nforward\nstage\nmove\n../T1.DAT\n",
      "notes of the user's\n",
      "VMPRO-FILE-SET\nforward\nstage\nmove\nA\nB\nsha256\nnot a digest\n",
  };
  for (const std::string& bytes : damaged) {
    TempFolder home;
    fs::create_directories(home.path() / "SAVEDDTA");
    home.Write(kRecord, bytes);
    const FileSetRecovery recovery = StartOn(home.path());
    EXPECT_EQ(recovery.strays.size(), 1u) << bytes;
    EXPECT_EQ(home.Read(kRecord), bytes);
    const FileSetRecovery again = StartOn(home.path());
    EXPECT_TRUE(again.sets.empty() && again.strays.empty()) << bytes;
    EXPECT_EQ(home.Read(kRecord), bytes);
  }
}

// A staged file cut off while it was written, or a user's file under its
// name: its bytes are not the record's, so both stay, told once.
TEST(StartOnAStagedFileHoldingOtherBytes, KeepsItAndItsRecordAndTellsOnce) {
  TempFolder home;
  for (const std::string partial : {"", "the prog", "the user's"}) {
    fs::remove_all(home.path() / "SAVEDDTA");
    fs::create_directories(home.path() / "SAVEDDTA");
    // Written by a save that was cut off then: its lock went with it.
    ASSERT_EQ(RunInOwnProcess([&] {
                if (!WriteStageRecord(home.path() / kStaged, "the program's bytes", nullptr))
                  ::_exit(1);
              }),
              WorkEnd::Finished);
    home.Write(kStaged, partial);
    const FileSetRecovery recovery = StartOn(home.path());
    ASSERT_EQ(recovery.sets.size(), 1u) << partial;
    const RecoveredFileSet& set = recovery.sets.front();
    EXPECT_EQ(set.kind, FileSetKind::Stage);
    EXPECT_EQ(set.outcome, RecoveredFileSet::Outcome::Stuck);
    ASSERT_EQ(set.left.size(), 1u);
    EXPECT_EQ(set.left.front().at, home.path() / kStaged);
    EXPECT_EQ(home.Read(kStaged), partial);
    const auto record = ParseFileSetRecord(home.Read(kRecord), home.path() / "SAVEDDTA");
    ASSERT_TRUE(record) << partial;
    EXPECT_TRUE(record->told);
    // Later starts, and a later save's sweep of its own leftover, leave
    // both as they are and say nothing.
    const FileSetRecovery again = StartOn(home.path());
    EXPECT_TRUE(again.sets.empty() && again.strays.empty()) << partial;
    RemoveOwnLeftover(home.path() / kStaged);
    EXPECT_EQ(home.Read(kStaged), partial);
    EXPECT_TRUE(fs::exists(home.path() / kRecord)) << partial;
  }
}

}  // namespace
}  // namespace vm::testing::stage_record_cut_off
