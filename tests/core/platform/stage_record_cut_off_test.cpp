// A staged file's record, or the staged file itself, cut off by a kill while
// it was written, as the next start finds it: a record whose whole key line
// holds this folder's key goes silently (nothing was staged under it yet);
// any other stays unproven, set aside and told; a staged file holding
// other bytes than its record's stays with its record, told once.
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

// The stage record the program writes for `bytes` staged as kStaged, with `key`.
std::string StageRecordBytes(const fs::path& home, const std::string& key,
                             const std::string& bytes) {
  FileSetRecord stage;
  stage.kind = FileSetKind::Stage;
  stage.key = key;
  stage.moves.push_back({home / kStaged, home / "SAVEDDTA/T1.DAT"});
  stage.moveDigests.push_back(Sha256Hex(bytes));
  return FileSetRecordBytes(stage, home / "SAVEDDTA");
}

struct CutCase {
  const char* what;
  std::string key;       // the key the record holds
  std::string name;      // its name below the program folder
  bool keyLineProves;    // a cut past its whole key line is the program's own
};

// Cut at every byte, with and without a user's file under the staged name.
TEST(StartOnACutOffStageRecord, GoesSilentlyOnlyWithTheWholeKeyLineOfThisFolder) {
  TempFolder home;
  const std::string key = ProgramFolderKey(home.path());
  const CutCase cases[] = {
      {"this folder's stage record", key, kRecord, true},
      {"this folder's key in upper case", "", kRecord, true},
      {"another folder's stage record", "0123456789abcdef0123456789abcdef", kRecord, false},
      {"this folder's record under a set's record name", key,
       "SAVEDDTA/T1.DAT" + std::string(kFileSetRecordSuffix), false},
  };
  for (CutCase c : cases) {
    if (c.key.empty())
      for (char ch : key) c.key += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const std::string whole = StageRecordBytes(home.path(), c.key, "the program's bytes");
    const std::size_t keyLineEnd = whole.find(c.key) + c.key.size() + 1;
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
      fs::remove_all(home.path() / "SAVEDDTA");
      const bool users = cut % 2 == 1;
      if (users) home.Write(kStaged, "the user's");
      home.Write(c.name, whole.substr(0, cut));
      const FileSetRecovery recovery = StartOn(home.path());
      const std::string at = std::string(c.what) + ", cut at " + std::to_string(cut);
      EXPECT_TRUE(recovery.sets.empty()) << at;
      if (c.keyLineProves && cut >= keyLineEnd) {
        EXPECT_TRUE(recovery.strays.empty()) << at;
        EXPECT_FALSE(fs::exists(home.path() / c.name)) << at;
      } else {
        ASSERT_EQ(recovery.strays.size(), 1u) << at;
        EXPECT_EQ(home.Read(c.name + ".unknown"), whole.substr(0, cut)) << at;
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
