// The start's recovery of sets of files a killed process left part-way: each
// comes out whole, as the new set or the earlier one, and nothing but the
// program's own files is removed.
#include "saving/file_set_recovery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/program_folder.h"
#include "platform/sha256.h"
#include "platform/text_file.h"
#include "saving/file_set.h"
#include "saving/file_set_record.h"
#include "saving/program_folder_key.h"
#include "saving/save_file.h"
#include "saving/staging_leftovers.h"
#include "support/planted_record.h"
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

// A test's results replaced, its specs new, its cycle data removed;
// "mine.txt" is the user's.
void ReplaceSet(const testing::TempFolder& dir, FileMover* mover) {
  const fs::path d = dir.path() / kLibrary;
  ReplaceFileSet({{StagingPath(d / "T1.DAT"), d / "T1.DAT"},
                  {StagingPath(d / "T1.SPC"), d / "T1.SPC"},
                  {fs::path(), d / "T1.PLT"}},
                 nullptr, nullptr, mover, FileSetKind::Save);
}

// T1 renamed T2 over an earlier T2.
void RenameSet(const testing::TempFolder& dir, FileMover* mover) {
  const fs::path d = dir.path() / kLibrary;
  MoveFileSet({{d / "T1.DAT", d / "T2.DAT"}, {d / "T1.SPC", d / "T2.SPC"}},
              {d / "T2.DAT", d / "T2.SPC"}, nullptr, nullptr, mover, FileSetKind::Rename);
}

// T1's three files deleted as one set; "mine.txt" is the user's.
void DeleteSet(const testing::TempFolder& dir, FileMover* mover) {
  const fs::path d = dir.path() / kLibrary;
  MoveFileSet({}, {d / "T1.DAT", d / "T1.SPC", d / "T1.PLT"}, nullptr, nullptr, mover,
              FileSetKind::Delete);
}

const FolderFiles kReplaceEarlier = {
    {"T1.DAT", "old dat"}, {"T1.PLT", "old plt"}, {"mine.txt", "the user's"}};
const FolderFiles kReplaceStaged = {{"T1.DAT,velmora-staging", "new dat"},
                                    {"T1.SPC,velmora-staging", "new spc"}};
const FolderFiles kReplaceLater = {
    {"T1.DAT", "new dat"}, {"T1.SPC", "new spc"}, {"mine.txt", "the user's"}};
const FolderFiles kRenameEarlier = {
    {"T1.DAT", "t1 dat"}, {"T1.SPC", "t1 spc"}, {"T2.DAT", "t2 dat"}, {"T2.SPC", "t2 spc"}};
const FolderFiles kRenameLater = {{"T2.DAT", "t1 dat"}, {"T2.SPC", "t1 spc"}};
const FolderFiles kDeleteEarlier = {
    {"T1.DAT", "t1 dat"}, {"T1.SPC", "t1 spc"}, {"T1.PLT", "t1 plt"}, {"mine.txt", "the user's"}};
const FolderFiles kDeleteLater = {{"mine.txt", "the user's"}};

TEST(RecoverFileSets, EverySetKilledAtAnyStepComesOutWholeAndIsReportedOnce) {
  struct Case {
    const char* what;
    void (*run)(const testing::TempFolder&, FileMover*);
    FileSetKind kind;
    FolderFiles earlier, staged, later;
    int moves;  // set aside and put in place
    int steps;  // with the removals of the files set aside and of the record
    int cleanups;  // staged files an undo removes while its record names them
  };
  const Case cases[] = {
      {"replace", ReplaceSet, FileSetKind::Save, kReplaceEarlier, kReplaceStaged, kReplaceLater, 4,
       7, 2},
      {"rename", RenameSet, FileSetKind::Rename, kRenameEarlier, {}, kRenameLater, 4, 7, 0},
      // Every file set aside, then every one removed: cut off after its
      // last removal, none of its files is left, and only its record goes.
      {"delete", DeleteSet, FileSetKind::Delete, kDeleteEarlier, {}, kDeleteLater, 3, 7, 0},
  };
  for (const Case& c : cases) {
    for (int failAt = 0; failAt <= c.moves; ++failAt) {
      // Killed going forward (failAt 0), or in the undoing after a failed move.
      const int last = failAt == 0 ? c.steps : 2 * failAt + c.cleanups;
      for (int steps = failAt; steps < last; ++steps) {
        SCOPED_TRACE(std::string(c.what) + ", failAt " + std::to_string(failAt) +
                     ", killed after step " + std::to_string(steps));
        testing::TempFolder dir;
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

// No record names them: whose they are is not known, and they stay.
TEST(RecoverFileSets, FilesUnderSetAsideAndStagedNamesWithoutARecordStayAsTheyAre) {
  testing::TempFolder dir;
  const FolderFiles files = {{"T1.SPC,velmora-previous", "earlier specs"},
                             {"T1.DAT,velmora-previous", "earlier results"},
                             {"T1.DAT", "new results"},
                             {"T1.PLT,velmora-staging", "the user's"}};
  Prepare(dir, files);
  const FileSetRecovery recovery = StartOn(dir.path());
  EXPECT_TRUE(recovery.sets.empty());
  EXPECT_TRUE(recovery.strays.empty());
  EXPECT_EQ(Contents(dir.path() / kLibrary), files);
}

TEST(RecoverFileSets, ASetThatCanNotBeFinishedKeepsItsFilesAndItsRecord) {
  testing::TempFolder dir;
  const fs::path d = dir.path() / kLibrary;
  dir.Write("SAVEDDTA/T1.DAT,velmora-staging", "new dat");
  dir.Write("SAVEDDTA/T1.DAT,velmora-previous", "old dat");
  FileSetRecord record;
  record.key = testing::FolderKey(dir.path());
  record.setAside = {d / "T1.DAT"};
  record.moves = {{StagingPath(d / "T1.DAT"), d / "T1.DAT"}};
  record.setAsideDigests = {Sha256Hex("old dat")};
  record.moveDigests = {Sha256Hex("new dat")};
  ASSERT_TRUE(testing::PlantRecord(FileSetRecordPath(d / "T1.DAT"), record));
  {
    // A folder that refuses every rename, as a read-only disk does.
    testing::LockedFolder locked(d);
    if (!locked.locked()) GTEST_SKIP() << "this file system can not refuse a rename";
    const FileSetRecovery recovery = RecoverFileSets(dir.path());
    ASSERT_EQ(recovery.sets.size(), 1u);
    EXPECT_EQ(recovery.sets[0].outcome, SetOutcome::Stuck);
    EXPECT_EQ(recovery.sets[0].why, "there is no permission to write there");
    EXPECT_EQ(recovery.keep, (std::vector<fs::path>{StagingPath(d / "T1.DAT")}));
  }
  EXPECT_EQ(Contents(d), (FolderFiles{{"T1.DAT,velmora-staging", "new dat"},
                                      {"T1.DAT,velmora-previous", "old dat"},
                                      {"T1.DAT,velmora-changing",
                                       *ReadFileBytes(d / "T1.DAT,velmora-changing")}}));
  // Once the folder can be written, the next start finishes it.
  const FileSetRecovery again = StartOn(dir.path());
  ASSERT_EQ(again.sets.size(), 1u);
  EXPECT_EQ(again.sets[0].outcome, SetOutcome::Finished);
  EXPECT_EQ(Contents(d), (FolderFiles{{"T1.DAT", "new dat"}}));
}

// A record as the release before wrote it (every name the first choice,
// no set-aside name said) is read and put right as it was then; one naming
// later choices is put right through them, forward and back. A user's file
// under a first choice the set passed over stays byte for byte.
TEST(RecoverFileSets, ARecordOfEitherFormIsPutRightThroughTheNamesItGives) {
  struct Case {
    const char* what;
    std::string staged;
    std::string asideAs;
    bool forward;
  };
  const Case cases[] = {
      {"the earlier form, forward", "T1.DAT,velmora-staging", "", true},
      {"the earlier form, back", "T1.DAT,velmora-staging", "", false},
      {"later choices, forward", "T1.DAT,3,velmora-staging", "T1.DAT,2,velmora-previous", true},
      {"later choices, back", "T1.DAT,3,velmora-staging", "T1.DAT,2,velmora-previous", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder dir;
    const fs::path d = dir.path() / kLibrary;
    const std::string key = testing::FolderKey(dir.path());
    const std::string asideAs = c.asideAs.empty() ? "T1.DAT,velmora-previous" : c.asideAs;
    // Killed once the earlier file was set aside, before the new one moved.
    FolderFiles files = {{asideAs, "old dat"}, {c.staged, "new dat"}};
    if (!c.asideAs.empty()) {
      files["T1.DAT,velmora-previous"] = "the user's";
      files["T1.DAT,velmora-staging"] = "the user's too";
    }
    Prepare(dir, files);
    const std::string said = c.asideAs.empty() ? "" : "aside-as\n" + c.asideAs + "\n";
    dir.Write(std::string(kLibrary) + "/T1.DAT,2,velmora-changing",
              std::string("VMPRO-FILE-SET\n") + (c.forward ? "forward" : "back") +
                  "\nsave\nfolder-key\n" + key + "\naside\nT1.DAT\nsha256\n" +
                  Sha256Hex("old dat") + "\n" + said + "move\n" + c.staged +
                  "\nT1.DAT\nsha256\n" + Sha256Hex("new dat") + "\nend\n");
    const FileSetRecovery recovery = StartOn(dir.path());
    ASSERT_EQ(recovery.sets.size(), 1u);
    EXPECT_EQ(recovery.sets[0].outcome, c.forward ? SetOutcome::Finished : SetOutcome::Undone);
    FolderFiles after = {{"T1.DAT", c.forward ? "new dat" : "old dat"}};
    if (!c.asideAs.empty()) {
      after["T1.DAT,velmora-previous"] = "the user's";
      after["T1.DAT,velmora-staging"] = "the user's too";
    }
    EXPECT_EQ(Contents(d), after);
  }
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
  ASSERT_TRUE(testing::PlantRecord(FileSetRecordPath(home / "SAVEDDTA" / "T1.DAT"), record));
  const FileSetRecovery recovery = RecoverFileSets(home);
  EXPECT_TRUE(recovery.sets.empty());
  // No save writes such a record: it is told once and left as it is.
  ASSERT_EQ(recovery.strays.size(), 1u);
  EXPECT_EQ(recovery.strays[0].found, home / "SAVEDDTA" / "T1.DAT,velmora-changing");
  EXPECT_TRUE(RecoverFileSets(home).strays.empty());
  EXPECT_TRUE(fs::exists(home / "SAVEDDTA" / "T1.DAT,velmora-changing"));
  EXPECT_EQ(dir.Read("outside"), "the user's");
  EXPECT_EQ(dir.Read("outside,velmora-previous"), "the user's too");
  EXPECT_EQ(dir.Read("home/SAVEDDTA/T1.DAT"), "a test");
}

// A record whose files are all gone: a delete's, cut off after its last
// removal, is finished, its record taken away and nothing told; a record
// of any change that puts files in place always leaves one of them at
// hand, so one with none accounts for nothing it finds, and is told once
// and left as it is.
TEST(RecoverFileSets, OnlyADeleteAccountsForEveryFileItNamesGone) {
  struct Case {
    const char* what;
    FileSetKind kind;
    std::vector<std::string> aside;
    std::vector<std::pair<std::string, std::string>> moves;
    bool finished;
  };
  const Case cases[] = {
      {"a delete of three files", FileSetKind::Delete, {"T1.DAT", "T1.SPC", "T1.PLT"}, {}, true},
      {"a delete of one file", FileSetKind::Delete, {"T1.DAT"}, {}, true},
      {"a save", FileSetKind::Save, {"T1.DAT"}, {{"T1.DAT,velmora-staging", "T1.DAT"}}, false},
      {"a new test's save", FileSetKind::Save, {}, {{"T1.DAT,velmora-staging", "T1.DAT"}}, false},
      {"a copy", FileSetKind::Copy, {}, {{"T1.DAT,velmora-staging", "T1.DAT"}}, false},
      {"a renaming", FileSetKind::Rename, {}, {{"T1.DAT", "T2.DAT"}}, false},
  };
  for (const Case& c : cases) {
    for (const auto direction : {FileSetRecord::Direction::Forward, FileSetRecord::Direction::Back}) {
      const bool back = direction == FileSetRecord::Direction::Back;
      SCOPED_TRACE(std::string(c.what) + (back ? ", being undone" : ", going forward"));
      testing::TempFolder dir;
      const fs::path d = dir.path() / kLibrary;
      Prepare(dir, {{"mine.txt", "the user's"}});
      FileSetRecord record;
      record.kind = c.kind;
      record.direction = direction;
      for (const std::string& name : c.aside) {
        record.setAside.push_back(d / name);
        record.setAsideDigests.push_back(Sha256Hex("earlier " + name));
      }
      for (const auto& [from, to] : c.moves) {
        record.moves.push_back({d / from, d / to});
        record.moveDigests.push_back(Sha256Hex("new " + to));
      }
      ASSERT_TRUE(NamesOnlyWhatTheProgramWrites(record));
      const fs::path first = c.moves.empty() ? d / c.aside.front() : d / c.moves.front().second;
      ASSERT_TRUE(testing::PlantRecord(FileSetRecordPath(first), record));
      const FileSetRecovery recovery = StartOn(dir.path());
      EXPECT_TRUE(recovery.sets.empty());
      // A delete is undone only before its first removal, when every file
      // it set aside is still there: with none there, it went forward.
      const bool finished = c.finished && !back;
      if (finished) {
        EXPECT_TRUE(recovery.strays.empty());
        EXPECT_EQ(Contents(d), (FolderFiles{{"mine.txt", "the user's"}}));
      } else {
        ASSERT_EQ(recovery.strays.size(), 1u);
        EXPECT_EQ(Contents(d).size(), 2u);
        EXPECT_TRUE(fs::exists(FileSetRecordPath(first)));
      }
      // Nothing more at the next start.
      const FileSetRecovery again = StartOn(dir.path());
      EXPECT_TRUE(again.sets.empty());
      EXPECT_TRUE(again.strays.empty());
    }
  }
}

// A record without proof is never renamed, whatever its name: it is told
// once, remembered by the program folder, and told again only where its
// bytes change.
TEST(RecoverFileSets, ARecordWithoutProofIsToldOnceAndNeverRenamed) {
  testing::TempFolder dir;
  std::string e;
  for (int i = 0; i < 115; ++i) e += "\xC3\xA9";  // é, 230 bytes in all
  const std::string name = e + ",velmora-changing";
  dir.Write("SAVEDDTA/" + name, "no record");
  const FileSetRecovery recovery = RecoverFileSets(dir.path());
  ASSERT_EQ(recovery.strays.size(), 1u);
  EXPECT_EQ(recovery.strays[0].found.filename().string(), name);
  EXPECT_TRUE(RecoverFileSets(dir.path()).strays.empty());
  EXPECT_EQ(dir.Read("SAVEDDTA/" + name), "no record");
  dir.Write("SAVEDDTA/" + name, "another record");
  EXPECT_EQ(RecoverFileSets(dir.path()).strays.size(), 1u);
  EXPECT_EQ(dir.Read("SAVEDDTA/" + name), "another record");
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
  // A digest for each file but the first set aside (none could be read).
  record.setAsideDigests = {"", Sha256Hex("earlier")};
  record.moveDigests = {Sha256Hex("new x"), Sha256Hex("new y")};
  const fs::path path = FileSetRecordPath(d / "x");
  EXPECT_EQ(path.filename().string(), "x,velmora-changing");
  EXPECT_TRUE(IsFileSetRecordName(path.filename().string()));
  ASSERT_TRUE(testing::PlantRecord(path, record));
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
  EXPECT_EQ(read->setAsideDigests, record.setAsideDigests);
  EXPECT_EQ(read->moveDigests, record.moveDigests);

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
  const fs::path path = dir.path() / "x,velmora-changing";
  const std::string refused[] = {
      // Sentences where the kind goes, as an earlier version wrote them.
      "VMPRO-FILE-SET\nforward\nThe test was saved.\nIt was undone.\naside\nx\nend\n",
      "VMPRO-FILE-SET\nforward\nsaved\naside\nx\nend\n",
      "VMPRO-FILE-SET\nforward\nsave\nfolder-key\nk\nfolder-key\nk\naside\nx\nend\n",
      "VMPRO-FILE-SET\nforward\nsave\ntold\ntold\naside\nx\nend\n",
      // A digest with nothing before it to belong to, two for one file, and
      // digests the program never writes.
      "VMPRO-FILE-SET\nforward\nsave\nsha256\n" + Sha256Hex("x") + "\naside\nx\nend\n",
      "VMPRO-FILE-SET\nforward\nsave\naside\nx\nsha256\n" + Sha256Hex("x") + "\nsha256\n" +
          Sha256Hex("x") + "\nend\n",
      "VMPRO-FILE-SET\nforward\nsave\naside\nx\nsha256\nnot a digest\nend\n",
      "VMPRO-FILE-SET\nforward\nsave\naside\nx\nsha256\n" + std::string(64, 'F') + "\nend\n",
      // A set-aside name with no file before it to belong to, two for one
      // file, one after a move, and one that is no plain name.
      "VMPRO-FILE-SET\nforward\nsave\naside-as\nx,2,velmora-previous\naside\nx\nend\n",
      "VMPRO-FILE-SET\nforward\nsave\naside\nx\naside-as\nx,2,velmora-previous\naside-as\nx,"
      "3,velmora-previous\nend\n",
      "VMPRO-FILE-SET\nforward\nsave\naside\nx\nmove\nx,velmora-staging\nx\naside-as\nx,2,"
      "velmora-previous\nend\n",
      "VMPRO-FILE-SET\nforward\nsave\naside\nx\naside-as\n../x,2,velmora-previous\nend\n",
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
  // As the release before wrote them: its folder's identity read past, no
  // digests.
  ASSERT_TRUE(SaveFileAtomic(path,
                             "VMPRO-FILE-SET\nforward\nsave\nfolder-key\nk\nfolder-"
                             "identity\n1:2\naside\nx\nmove\nx,velmora-staging\nx\nend\n"));
  const auto earlier = ReadFileSetRecord(path);
  ASSERT_TRUE(earlier);
  EXPECT_EQ(earlier->setAsideDigests, std::vector<std::string>{""});
  EXPECT_EQ(earlier->moveDigests, std::vector<std::string>{""});
}

// The names a set chose where a user's files held the first choices: a
// set-aside name other than the first is written after its file's digest,
// the first goes unsaid, so that a record of first choices is byte for
// byte as the release before wrote it.
TEST(FileSetRecord, KeepsTheNamesChosenAndWritesFirstChoicesAsBefore) {
  const fs::path d = "/program/SAVEDDTA/D";
  FileSetRecord record;
  record.key = "0123456789abcdef0123456789abcdef";
  record.setAside = {d / "T1.DAT", d / "T1.SPC"};
  record.setAsideDigests = {Sha256Hex("old dat"), Sha256Hex("old spc")};
  record.moves = {{d / "T1.DAT,3,velmora-staging", d / "T1.DAT"}};
  record.moveDigests = {Sha256Hex("new dat")};
  const std::string firstChoices = FileSetRecordBytes(record, d);
  EXPECT_EQ(firstChoices,
            "VMPRO-FILE-SET\nforward\nsave\nfolder-key\n0123456789abcdef0123456789abcdef\naside\nT1."
            "DAT\nsha256\n" +
                Sha256Hex("old dat") + "\naside\nT1.SPC\nsha256\n" + Sha256Hex("old spc") +
                "\nmove\nT1.DAT,3,velmora-staging\nT1.DAT\nsha256\n" + Sha256Hex("new dat") +
                "\nend\n");
  record.setAsideAs = {d / "T1.DAT,velmora-previous", d / "T1.SPC,12,velmora-previous"};
  const std::string bytes = FileSetRecordBytes(record, d);
  EXPECT_NE(bytes.find("\naside\nT1.SPC\nsha256\n" + Sha256Hex("old spc") +
                       "\naside-as\nT1.SPC,12,velmora-previous\n"),
            std::string::npos)
      << bytes;
  EXPECT_EQ(bytes.find("aside-as\nT1.DAT"), std::string::npos) << bytes;
  for (const std::string& text : {firstChoices, bytes}) {
    const auto read = ParseFileSetRecord(text, d);
    ASSERT_TRUE(read);
    EXPECT_EQ(FileSetRecordBytes(*read, d), text);
    EXPECT_EQ(SetAsideNameOf(*read, 0), d / "T1.DAT,velmora-previous");
    EXPECT_TRUE(NamesOnlyWhatTheProgramWrites(*read));
  }
  EXPECT_EQ(SetAsideNameOf(*ParseFileSetRecord(bytes, d), 1), d / "T1.SPC,12,velmora-previous");
}

TEST(FileSetRecord, ANameThatIsNoPlainFileBesideTheRecordMakesItNoRecord) {
  testing::TempFolder dir;
  const fs::path path = dir.path() / "x,velmora-changing";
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

// Records built to pass for the program's: only one naming a test's own
// files, as a save, a copy or a renaming of that test writes them, is.
TEST(FileSetRecord, NamesOnlyWhatTheProgramWritesTakesOneTestsOwnFilesAlone) {
  struct Case {
    const char* what;
    const char* kind;
    std::vector<std::string> lines;
    bool ours;
  };
  const std::string key = "folder-key\n0123456789ABCDEF0123456789abcdef";
  const Case cases[] = {
      {"a re-save", "save",
       {"aside", "T1.DAT", "aside", "T1.PLT", "move", "T1.DAT,velmora-staging", "T1.DAT", "move",
        "T1.SPC,velmora-staging", "T1.SPC"},
       true},
      {"a run of the History log", "save",
       {key, "move", "00.DAT,velmora-staging", "00.DAT", "until-gone",
        "VMPCNFG.QRV,velmora-staging"},
       true},
      {"a copy over a test spelled in lower case", "copy",
       {"aside", "t1.dat", "move", "T1.DAT,velmora-staging", "T1.DAT", "move",
        "t1.spc,velmora-staging", "t1.spc"},
       true},
      {"a renaming over a test", "rename",
       {"aside", "T2.DAT", "move", "T1.DAT", "T2.DAT", "move", "T1.SPC", "T2.SPC"}, true},
      {"a chain test", "save", {"move", "C1.CHN,velmora-staging", "C1.CHN"}, true},
      {"the user's file put in place", "save",
       {"aside", "thesis.odt", "move", "thesis.odt,velmora-staging", "thesis.odt"}, false},
      {"the user's file beside a test set aside", "save",
       {"aside", "notes on D.txt", "move", "notes on D.DAT,velmora-staging", "notes on D.DAT"},
       false},
      {"a renamed test taking the user's file's name", "rename",
       {"aside", "thesis.odt", "move", "T1.DAT", "thesis.DAT"}, false},
      {"an engine's backup copied", "copy",
       {"aside", "Big Block.QRV.bak", "move", "Big Block.QRV.bak,velmora-staging",
        "Big Block.QRV.bak"},
       false},
      {"a test's ending alone", "save", {"move", ".DAT,velmora-staging", ".DAT"}, false},
      {"another test set aside", "save",
       {"aside", "T2.DAT", "move", "T1.DAT,velmora-staging", "T1.DAT"}, false},
      {"two tests put in place", "save",
       {"move", "T1.DAT,velmora-staging", "T1.DAT", "move", "T2.SPC,velmora-staging", "T2.SPC"},
       false},
      {"a save from another test's staged file", "copy",
       {"move", "T2.DAT,velmora-staging", "T1.DAT"}, false},
      {"a renaming changing an ending", "rename", {"move", "T1.SPC", "T2.DAT"}, false},
      {"a renaming of a staged file", "rename", {"move", "T2.DAT,velmora-staging", "T2.DAT"},
       false},
      {"a renaming onto a test kept through a link", "rename",
       {"aside", "T2.DAT", "aside", "T1.DAT", "move", "T2.DAT,velmora-staging", "T2.DAT", "move",
        "T1.SPC", "T2.SPC"},
       true},
      {"a renaming's staged file for an ending not set aside", "rename",
       {"aside", "T2.DAT", "aside", "T1.SPC", "move", "T2.DAT,velmora-staging", "T2.DAT", "move",
        "T1.SPC", "T2.SPC"},
       false},
      {"a renaming setting aside a third test's file", "rename",
       {"aside", "T3.DAT", "move", "T2.DAT,velmora-staging", "T2.DAT", "move", "T1.SPC",
        "T2.SPC"},
       false},
      {"a copy setting aside the file of another test", "copy",
       {"aside", "T1.DAT", "move", "T2.DAT,velmora-staging", "T2.DAT"}, false},
      {"two tests renamed into one", "rename",
       {"move", "T1.DAT", "T3.DAT", "move", "T2.SPC", "T3.SPC"}, false},
      {"nothing put in place", "save", {"aside", "T1.DAT"}, false},
      {"another marker", "save",
       {"move", "00.DAT,velmora-staging", "00.DAT", "until-gone", "thesis.odt"}, false},
      {"a marker on a copy", "copy",
       {"move", "00.DAT,velmora-staging", "00.DAT", "until-gone", "VMPCNFG.QRV,velmora-staging"},
       false},
      {"a key the program never makes", "save",
       {"folder-key", "not a key", "move", "T1.DAT,velmora-staging", "T1.DAT"}, false},
      // The names a save takes where a user's files hold the first ones.
      {"later choices of every name", "save",
       {key, "aside", "00.DAT", "aside-as", "00.DAT,2,velmora-previous", "move",
        "00.DAT,99,velmora-staging", "00.DAT", "until-gone", "VMPCNFG.QRV,17,velmora-staging"},
       true},
      {"a copy staged under a later choice", "copy",
       {"move", "T1.DAT,2,velmora-staging", "T1.DAT"}, true},
      // Names built to pass for such choices.
      {"a choice past the last", "save",
       {"move", "T1.DAT,100,velmora-staging", "T1.DAT"}, false},
      {"a choice written with a leading zero", "save",
       {"move", "T1.DAT,02,velmora-staging", "T1.DAT"}, false},
      {"a first choice written as a number", "save",
       {"move", "T1.DAT,1,velmora-staging", "T1.DAT"}, false},
      {"a choice of no number", "save", {"move", "T1.DAT,x,velmora-staging", "T1.DAT"}, false},
      {"two numbers", "save", {"move", "T1.DAT,2,3,velmora-staging", "T1.DAT"}, false},
      {"another test's staged choice", "save",
       {"move", "T2.DAT,2,velmora-staging", "T1.DAT"}, false},
      {"set aside under another file's choice", "save",
       {"aside", "T1.DAT", "aside-as", "T1.SPC,2,velmora-previous", "move",
        "T1.DAT,velmora-staging", "T1.DAT"},
       false},
      {"set aside under a user's name", "save",
       {"aside", "T1.DAT", "aside-as", "thesis.odt", "move", "T1.DAT,velmora-staging", "T1.DAT"},
       false},
      {"set aside under a staged name", "save",
       {"aside", "T1.DAT", "aside-as", "T1.DAT,2,velmora-staging", "move",
        "T1.DAT,velmora-staging", "T1.DAT"},
       false},
      {"a marker of another name's choice", "save",
       {"move", "00.DAT,velmora-staging", "00.DAT", "until-gone", "thesis.odt,2,velmora-staging"},
       false},
  };
  const fs::path folder = "/program/SAVEDDTA/D";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = std::string("VMPRO-FILE-SET\nforward\n") + c.kind + "\n";
    for (const std::string& line : c.lines) text += line + "\n";
    const auto record = ParseFileSetRecord(text + "end\n", folder);
    ASSERT_TRUE(record);
    EXPECT_EQ(NamesOnlyWhatTheProgramWrites(*record), c.ours);
  }
  // An empty key or folder identity is none the program writes.
  EXPECT_FALSE(ParseFileSetRecord(
      "VMPRO-FILE-SET\nforward\nsave\nfolder-key\n\nmove\nT1.DAT,velmora-staging\nT1.DAT\nend\n",
      folder));
  EXPECT_FALSE(ParseFileSetRecord("VMPRO-FILE-SET\nforward\nsave\nfolder-identity\n\nmove\nT1."
                                  "DAT,velmora-staging\nT1.DAT\nend\n",
                                  folder));
}

}  // namespace
}  // namespace vm
