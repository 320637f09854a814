// The start's recovery of sets of files a killed process left part-way: each
// comes out whole, as the new set or the earlier one, and nothing but the
// program's own files is removed.
#include "platform/file_set_recovery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_set.h"
#include "platform/file_set_record.h"
#include "platform/program_folder.h"
#include "platform/program_folder_key.h"
#include "platform/staging_leftovers.h"
#include "platform/text_file.h"
#include "support/killed_process.h"
#include "support/locked_folder.h"
#include "support/temp_folder.h"

namespace vm {
namespace {
namespace fs = std::filesystem;
using testing::KillingMover;
using testing::RunInOwnProcess;
using testing::WorkEnd;
using FolderFiles = std::map<std::string, std::string>;
using SetOutcome = RecoveredFileSet::Outcome;

FolderFiles Contents(const fs::path& folder) {
  FolderFiles files;
  for (const auto& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] = *ReadFileBytes(entry.path());
  return files;
}

// What the start does: the sets first, then the sweep.
FileSetRecovery StartOn(const fs::path& folder) {
  FileSetRecovery recovery = RecoverFileSets(folder);
  RemoveStagingLeftovers(folder, recovery.keep);
  return recovery;
}

// The program keeps its sets in the folders below its own.
constexpr const char* kLibrary = "SAVEDDTA";

void Prepare(const testing::TempFolder& dir, const FolderFiles& files) {
  for (const auto& [name, bytes] : files) dir.Write(std::string(kLibrary) + "/" + name, bytes);
}

// "a" replaced, "b" new, "gone" removed; "mine" is the user's.
void ReplaceSet(const testing::TempFolder& dir, FileMover* mover) {
  const fs::path d = dir.path() / kLibrary;
  ReplaceFileSet(
      {{StagingPath(d / "a"), d / "a"}, {StagingPath(d / "b"), d / "b"}, {fs::path(), d / "gone"}},
      nullptr, nullptr, mover, FileSetKind::Save);
}

// T1 renamed T2 over an earlier T2.
void RenameSet(const testing::TempFolder& dir, FileMover* mover) {
  const fs::path d = dir.path() / kLibrary;
  MoveFileSet({{d / "T1.DAT", d / "T2.DAT"}, {d / "T1.SPC", d / "T2.SPC"}},
              {d / "T2.DAT", d / "T2.SPC"}, nullptr, nullptr, mover, FileSetKind::Rename);
}

const FolderFiles kReplaceEarlier = {{"a", "old a"}, {"gone", "old gone"}, {"mine", "the user's"}};
const FolderFiles kReplaceStaged = {{"a,velmora-staging", "new a"}, {"b,velmora-staging", "new b"}};
const FolderFiles kReplaceLater = {{"a", "new a"}, {"b", "new b"}, {"mine", "the user's"}};
const FolderFiles kRenameEarlier = {
    {"T1.DAT", "t1 dat"}, {"T1.SPC", "t1 spc"}, {"T2.DAT", "t2 dat"}, {"T2.SPC", "t2 spc"}};
const FolderFiles kRenameLater = {{"T2.DAT", "t1 dat"}, {"T2.SPC", "t1 spc"}};

TEST(RecoverFileSets, EverySetKilledAtAnyStepComesOutWholeAndIsReportedOnce) {
  struct Case {
    const char* what;
    void (*run)(const testing::TempFolder&, FileMover*);
    FileSetKind kind;
    FolderFiles earlier, staged, later;
    int moves;  // set aside and put in place
    int steps;  // with the removals of the files set aside and of the record
  };
  const Case cases[] = {
      {"replace", ReplaceSet, FileSetKind::Save, kReplaceEarlier, kReplaceStaged, kReplaceLater, 4,
       7},
      {"rename", RenameSet, FileSetKind::Rename, kRenameEarlier, {}, kRenameLater, 4, 7},
  };
  for (const Case& c : cases) {
    for (int failAt = 0; failAt <= c.moves; ++failAt) {
      // Killed going forward (failAt 0), or in the undoing after a failed move.
      const int last = failAt == 0 ? c.steps : 2 * failAt;
      for (int steps = failAt; steps < last; ++steps) {
        SCOPED_TRACE(std::string(c.what) + ", failAt " + std::to_string(failAt) +
                     ", killed after step " + std::to_string(steps));
        testing::TempFolder dir;
        SetProgramFolder(dir.path());
        Prepare(dir, c.earlier);
        Prepare(dir, c.staged);
        ASSERT_EQ(RunInOwnProcess([&] {
                    KillingMover mover(steps, failAt);
                    c.run(dir, &mover);
                  }),
                  WorkEnd::Killed);
        const FileSetRecovery recovery = StartOn(dir.path());
        const bool forward = failAt == 0;
        EXPECT_EQ(Contents(dir.path() / kLibrary), forward ? c.later : c.earlier);
        EXPECT_TRUE(recovery.keep.empty());
        // Cut off with only its record left to remove, the set stood whole:
        // the start completed nothing, and tells nothing.
        if (forward && steps == c.steps - 1) {
          EXPECT_TRUE(recovery.sets.empty());
          continue;
        }
        ASSERT_EQ(recovery.sets.size(), 1u);
        EXPECT_EQ(recovery.sets[0].outcome, forward ? SetOutcome::Finished : SetOutcome::Undone);
        EXPECT_EQ(recovery.sets[0].kind, c.kind);
        EXPECT_TRUE(recovery.keep.empty());
        EXPECT_TRUE(StartOn(dir.path()).sets.empty());
      }
      // One step further the work ends of itself.
      testing::TempFolder dir;
      Prepare(dir, c.earlier);
      Prepare(dir, c.staged);
      EXPECT_EQ(RunInOwnProcess([&] {
                  KillingMover mover(last, failAt);
                  c.run(dir, &mover);
                }),
                WorkEnd::Finished)
          << c.what << ", failAt " << failAt;
    }
  }
}

TEST(RecoverFileSets, AnEarlierFileSetAsideWithoutARecordGoesBackOnlyWhereItsNameIsFree) {
  testing::TempFolder dir;
  dir.Write("SAVEDDTA/T1.SPC,velmora-previous", "earlier specs");
  dir.Write("SAVEDDTA/T1.DAT,velmora-previous", "earlier results");
  dir.Write("SAVEDDTA/T1.DAT", "new results");
  const FileSetRecovery recovery = StartOn(dir.path());
  ASSERT_EQ(recovery.sets.size(), 1u);
  EXPECT_EQ(recovery.sets[0].outcome, SetOutcome::PutBack);
  EXPECT_EQ(recovery.sets[0].file, dir.path() / "SAVEDDTA/T1.SPC");
  EXPECT_EQ(Contents(dir.path() / "SAVEDDTA"),
            (FolderFiles{{"T1.SPC", "earlier specs"},
                         {"T1.DAT", "new results"},
                         {"T1.DAT,velmora-previous", "earlier results"}}));
}

TEST(RecoverFileSets, ASetThatCanNotBeFinishedKeepsItsFilesAndItsRecord) {
  testing::TempFolder dir;
  const fs::path d = dir.path() / kLibrary;
  dir.Write("SAVEDDTA/a,velmora-staging", "new a");
  dir.Write("SAVEDDTA/a,velmora-previous", "old a");
  FileSetRecord record;
  record.key = ProgramFolderKey(dir.path());
  record.setAside = {d / "a"};
  record.moves = {{StagingPath(d / "a"), d / "a"}};
  ASSERT_TRUE(WriteFileSetRecord(FileSetRecordPath(d / "a"), record));
  {
    // A folder that refuses every rename, as a read-only disk does.
    testing::LockedFolder locked(d);
    if (!locked.locked()) GTEST_SKIP() << "this file system can not refuse a rename";
    const FileSetRecovery recovery = RecoverFileSets(dir.path());
    ASSERT_EQ(recovery.sets.size(), 1u);
    EXPECT_EQ(recovery.sets[0].outcome, SetOutcome::Stuck);
    EXPECT_EQ(recovery.sets[0].why, "there is no permission to write there");
    EXPECT_EQ(recovery.keep, (std::vector<fs::path>{StagingPath(d / "a")}));
  }
  EXPECT_EQ(Contents(d),
            (FolderFiles{{"a,velmora-staging", "new a"},
                         {"a,velmora-previous", "old a"},
                         {"a,velmora-replacing", *ReadFileBytes(d / "a,velmora-replacing")}}));
  // Once the folder can be written, the next start finishes it.
  const FileSetRecovery again = StartOn(dir.path());
  ASSERT_EQ(again.sets.size(), 1u);
  EXPECT_EQ(again.sets[0].outcome, SetOutcome::Finished);
  EXPECT_EQ(Contents(d), (FolderFiles{{"a", "new a"}}));
}

TEST(RecoverFileSets, ARecordNamingFilesOutsideTheFolderMovesAndRemovesNothingThere) {
  testing::TempFolder dir;
  const fs::path home = dir.path() / "home";
  fs::create_directories(home / "SAVEDDTA");
  dir.Write("outside", "the user's");
  dir.Write("outside,velmora-previous", "the user's too");
  FileSetRecord record;
  record.setAside = {dir.path() / "outside"};
  record.moves = {{home / "SAVEDDTA" / "T1.DAT", dir.path() / "outside"}};
  dir.Write("home/SAVEDDTA/T1.DAT", "a test");
  ASSERT_TRUE(WriteFileSetRecord(FileSetRecordPath(home / "SAVEDDTA" / "T1.DAT"), record));
  const FileSetRecovery recovery = RecoverFileSets(home);
  EXPECT_TRUE(recovery.sets.empty());
  EXPECT_EQ(dir.Read("outside"), "the user's");
  EXPECT_EQ(dir.Read("outside,velmora-previous"), "the user's too");
  EXPECT_EQ(dir.Read("home/SAVEDDTA/T1.DAT"), "a test");
}

// The record saved as `path`, read as the start reads it.
std::optional<FileSetRecord> ReadFileSetRecord(const fs::path& path) {
  const auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return ParseFileSetRecord(*bytes, path.parent_path());
}

TEST(FileSetRecord, KeepsNamesOfAnyKindItsKindAndKeyAndRefusesOneNotWhole) {
  testing::TempFolder dir;
  const fs::path d = dir.path();
  FileSetRecord record;
  record.direction = FileSetRecord::Direction::Back;
  record.kind = FileSetKind::Copy;
  record.key = "0123456789abcdef0123456789abcdef";
  record.told = true;
  record.setAside = {d / "odd\nname", d / "back\\slash"};
  record.moves = {{d / "x,velmora-staging", d / "x"}, {d / "..up", d / "y z"}};
  const fs::path path = FileSetRecordPath(d / "x");
  EXPECT_EQ(path.filename().string(), "x,velmora-replacing");
  EXPECT_TRUE(IsFileSetRecordName(path.filename().string()));
  ASSERT_TRUE(WriteFileSetRecord(path, record));
  const auto read = ReadFileSetRecord(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->direction, record.direction);
  EXPECT_EQ(read->kind, record.kind);
  EXPECT_EQ(read->key, record.key);
  EXPECT_TRUE(read->told);
  EXPECT_EQ(read->setAside, record.setAside);
  ASSERT_EQ(read->moves.size(), 2u);
  EXPECT_EQ(read->moves[1].from, d / "..up");
  EXPECT_EQ(read->moves[1].to, d / "y z");

  // Cut short, it is no record.
  const std::string bytes = *ReadFileBytes(path);
  ASSERT_TRUE(SaveFileAtomic(path, bytes.substr(0, bytes.size() - 4)));
  EXPECT_FALSE(ReadFileSetRecord(path));
}

// A record in the program's own form, from its lines.
std::string RecordText(const std::vector<std::string>& lines) {
  std::string text = "VMPRO-FILE-SET\nforward\nsave\n";
  for (const std::string& line : lines) text += line + "\n";
  return text + "end\n";
}

TEST(FileSetRecord, OneOfNoKindTheProgramWritesIsNoRecord) {
  testing::TempFolder dir;
  const fs::path path = dir.path() / "x,velmora-replacing";
  const std::string refused[] = {
      // Sentences where the kind goes, as an earlier version wrote them.
      "VMPRO-FILE-SET\nforward\nThe test was saved.\nIt was undone.\naside\nx\nend\n",
      "VMPRO-FILE-SET\nforward\nsaved\naside\nx\nend\n",
      "VMPRO-FILE-SET\nforward\nsave\nfolder-key\nk\nfolder-key\nk\naside\nx\nend\n",
      "VMPRO-FILE-SET\nforward\nsave\ntold\ntold\naside\nx\nend\n",
  };
  for (const std::string& text : refused) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(SaveFileAtomic(path, text));
    EXPECT_FALSE(ReadFileSetRecord(path));
  }
  ASSERT_TRUE(SaveFileAtomic(path, "VMPRO-FILE-SET\nback\nrename\nfolder-key\nk\naside\nx\nend\n"));
  const auto read = ReadFileSetRecord(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->kind, FileSetKind::Rename);
  EXPECT_EQ(read->key, "k");
  EXPECT_FALSE(read->told);
}

TEST(FileSetRecord, ANameThatIsNoPlainFileBesideTheRecordMakesItNoRecord) {
  testing::TempFolder dir;
  const fs::path path = dir.path() / "x,velmora-replacing";
  ASSERT_TRUE(SaveFileAtomic(path, RecordText({"aside", "x"})));
  ASSERT_TRUE(ReadFileSetRecord(path));
  const std::string refused[] = {
      "sub/x", "../x", "..", ".", "", "/etc/x", std::string("x\0/../../y", 10)};
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(SaveFileAtomic(path, RecordText({"aside", name})));
    EXPECT_FALSE(ReadFileSetRecord(path));
    ASSERT_TRUE(SaveFileAtomic(path, RecordText({"move", "x", name})));
    EXPECT_FALSE(ReadFileSetRecord(path));
  }
}

}  // namespace
}  // namespace vm
