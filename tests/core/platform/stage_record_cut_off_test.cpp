// A staged file's record, or the staged file itself, cut off by a kill while
// it was written (or being written by another program folder at that
// moment), as the next start finds it: a record whose whole key line
// holds this folder's key goes silently (nothing was staged under it yet);
// one whose head is not whole yet is being written, or was cut off before
// anything was staged, and is left silently; one another folder wrote
// there is left silently too; any other stays unproven and is told once;
// none is renamed. A staged file holding other bytes than its record's
// stays with its record, told once.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "platform/sha256.h"
#include "platform/text_file.h"
#include "saving/file_set_record.h"
#include "saving/file_set_recovery.h"
#include "saving/program_folder_key.h"
#include "saving/save_file.h"
#include "saving/staging_leftovers.h"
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

// The stage record the program writes for `bytes` staged as kStaged, with
// `key` and the identity of the program folder `folder`.
std::string StageRecordBytes(const fs::path& home, const std::string& key,
                             const std::string& folder, const std::string& bytes) {
  FileSetRecord stage;
  stage.kind = FileSetKind::Stage;
  stage.key = key;
  stage.folder = folder;
  stage.place = ProgramFolderIdentity(home / "SAVEDDTA");
  stage.moves.push_back({home / kStaged, home / "SAVEDDTA/T1.DAT"});
  stage.moveDigests.push_back(Sha256Hex(bytes));
  return FileSetRecordBytes(stage, home / "SAVEDDTA");
}

// How the start leaves a record cut off at a byte.
enum class Left { Silently, Removed, Told };

struct CutCase {
  const char* what;
  std::string key;     // the key the record holds
  bool another;        // written by another program folder
  std::string name;    // its name below the program folder
  // Past its whole key line: removed as the program's own, or told.
  Left pastKeyLine;
};

// Cut at every byte, with and without a user's file under the staged name.
TEST(StartOnACutOffStageRecord, GoesSilentlyOnlyWithTheWholeKeyLineOfThisFolder) {
  TempFolder home;
  fs::create_directories(home.path() / "SAVEDDTA");
  const std::string key = ProgramFolderKey(home.path());
  const CutCase cases[] = {
      {"this folder's stage record", key, false, kRecord, Left::Removed},
      {"this folder's key in upper case", "", false, kRecord, Left::Removed},
      {"another folder's stage record", "0123456789abcdef0123456789abcdef", true, kRecord,
       Left::Silently},
      {"this folder's record under a set's record name", key, false,
       "SAVEDDTA/T1.DAT" + std::string(kFileSetRecordSuffix), Left::Told},
  };
  for (CutCase c : cases) {
    if (c.key.empty())
      for (char ch : key) c.key += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const std::string folder = c.another ? "1:2" : ProgramFolderIdentity(home.path());
    const std::string whole = StageRecordBytes(home.path(), c.key, folder, "the program's bytes");
    const std::size_t keyLineEnd = whole.find(c.key) + c.key.size() + 1;
    // The head ends with the identity of the folder it was written in.
    const std::string place = ProgramFolderIdentity(home.path() / "SAVEDDTA");
    const std::size_t headEnd = whole.find(place) + place.size() + 1;
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
      // The folder stays the one the record was written in.
      for (const auto& entry : fs::directory_iterator(home.path() / "SAVEDDTA"))
        fs::remove(entry.path());
      const bool users = cut % 2 == 1;
      if (users) home.Write(kStaged, "the user's");
      home.Write(c.name, whole.substr(0, cut));
      const FileSetRecovery recovery = StartOn(home.path());
      const std::string at = std::string(c.what) + ", cut at " + std::to_string(cut);
      EXPECT_TRUE(recovery.sets.empty()) << at;
      Left left = cut < keyLineEnd ? Left::Silently : c.pastKeyLine;
      // Its head not whole yet: a record being written, whoever writes it.
      if (left == Left::Told && cut < headEnd) left = Left::Silently;
      EXPECT_EQ(recovery.strays.size(), left == Left::Told ? 1u : 0u) << at;
      if (left == Left::Removed) {
        EXPECT_FALSE(fs::exists(home.path() / c.name)) << at;
      } else {
        EXPECT_EQ(home.Read(c.name), whole.substr(0, cut)) << at;
      }
      if (users) {
        EXPECT_EQ(home.Read(kStaged), "the user's") << at;
      }
      const FileSetRecovery again = StartOn(home.path());
      EXPECT_TRUE(again.sets.empty() && again.strays.empty()) << at;
    }
  }
}

// A staged file cut off while it was written, or a user's file under its
// name: its bytes are not the record's, so both stay, told once.
TEST(StartOnAStagedFileHoldingOtherBytes, KeepsItAndItsRecordAndTellsOnce) {
  TempFolder home;
  for (const std::string partial : {"", "the prog", "the user's"}) {
    fs::remove_all(home.path() / "SAVEDDTA");
    fs::create_directories(home.path() / "SAVEDDTA");
    ASSERT_TRUE(
        WriteStageRecord(home.path() / kStaged, "the program's bytes", home.path(), nullptr));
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
    RemoveOwnLeftover(home.path() / kStaged, home.path());
    EXPECT_EQ(home.Read(kStaged), partial);
    EXPECT_TRUE(fs::exists(home.path() / kRecord)) << partial;
  }
}

}  // namespace
}  // namespace vm::testing::stage_record_cut_off
