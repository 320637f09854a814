#include "saving/staging_leftovers.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text_file.h"
#include "saving/file_set_record.h"
#include "saving/opened_folder.h"
#include "saving/program_folder_key.h"
#include "saving/save_file.h"
#include "support/temp_folder.h"

namespace vm {
namespace {
namespace fs = std::filesystem;

const std::string kStaging(kStagingSuffix);

// A staged file goes only where a record with this folder's key names it
// and it holds the bytes recorded; every other file under a staged name is
// a user's, and stays.
TEST(RemoveStagingLeftovers, RemovesOnlyStagedFilesAProvenRecordNamesWithTheirBytes) {
  testing::TempFolder home;
  // The staged files of saves cut off, each named by its record.
  const fs::path ownFiles[] = {
      home.path() / "VMPCNFG.QRV",
      home.path() / "HISTORY/00.DAT",
      home.path() / "Users Head Files/My Head.QRV",
      home.path() / "SAVEDDTA/DYNO1/T1.PLT",
  };
  for (const fs::path& f : ownFiles) {
    fs::create_directories(f.parent_path());
    ASSERT_TRUE(WriteStagedFile(StagingPath(f), "saved bytes", home.path()));
  }
  // A record's own staged copy holds the key.
  FileSetRecord told;
  told.key = ProgramFolderKey(home.path());
  told.moves.push_back({home.path() / ("SAVEDDTA/T2.DAT" + kStaging), home.path() / "SAVEDDTA/T2.DAT"});
  ASSERT_TRUE(CreateFileSetRecord(
      StagingPath(FileSetRecordPath(home.path() / "SAVEDDTA/T2.DAT")), told, false));

  // The user's files under staged names: named by no record, by a record
  // without this key, or holding other bytes than their record's.
  const std::string users[] = {
      "CURENGPR.QRV" + kStaging,
      "SAVEDDTA/D/SHARED.SPC" + kStaging,
      "Users Total Engine Files/Big Block.QRV" + kStaging,
      "mystuff/notes" + kStaging,
      "SAVEDDTA/T3.DAT" + kStaging,
      "SAVEDDTA/T4.DAT" + kStaging,
  };
  for (const std::string& f : users) home.Write(f, "the user's");
  FileSetRecord other;
  other.kind = FileSetKind::Stage;
  other.key = "0123456789abcdef0123456789abcdef";
  other.moves.push_back({home.path() / users[4], home.path() / "SAVEDDTA/T3.DAT"});
  ASSERT_TRUE(CreateFileSetRecord(StageRecordPath(home.path() / users[4]), other, false));
  ASSERT_TRUE(
      WriteStageRecord(home.path() / users[5], "the program's bytes", home.path(), nullptr));
  fs::create_directories(home.path() / ("folder" + kStaging));

  EXPECT_EQ(RemoveStagingLeftovers(home.path()), 5);
  for (const fs::path& f : ownFiles) {
    EXPECT_FALSE(fs::exists(StagingPath(f))) << f;
    EXPECT_FALSE(fs::exists(StageRecordPath(StagingPath(f)))) << f;
  }
  for (const std::string& f : users) EXPECT_EQ(home.Read(f), "the user's") << f;
  // The record whose file holds another's bytes stays naming it, for the
  // start to tell of; so does the one without the key.
  EXPECT_TRUE(fs::exists(StageRecordPath(home.path() / users[5])));
  EXPECT_TRUE(fs::exists(StageRecordPath(home.path() / users[4])));
  EXPECT_TRUE(fs::is_directory(home.path() / ("folder" + kStaging)));
  EXPECT_EQ(RemoveStagingLeftovers(home.path()), 0);
}

TEST(RemoveStagingLeftovers, WithoutTheFoldersKeyRemovesNothing) {
  testing::TempFolder home;
  ASSERT_TRUE(
      WriteStagedFile(StagingPath(home.path() / "VMPCNFG.QRV"), "saved bytes", home.path()));
  fs::remove(home.path() / kProgramFolderKeyName);
  EXPECT_EQ(RemoveStagingLeftovers(home.path()), 0);
  EXPECT_EQ(home.Read("VMPCNFG.QRV" + kStaging), "saved bytes");
}

// A staged file on a drive outside the program folder (a kept copy cut off
// while it was written) goes by its record too.
TEST(RemoveStagingLeftoversIn, SweepsOneFolderWithTheProgramFoldersKey) {
  testing::TempFolder home;
  testing::TempFolder drive;
  ASSERT_TRUE(WriteStagedFile(StagingPath(drive.path() / "MYENGINE.QRV.damaged"),
                              "the user's engine", home.path()));
  drive.Write("OTHER.QRV" + kStaging, "the user's");
  EXPECT_EQ(RemoveStagingLeftoversIn(drive.path(), home.path()), 1);
  EXPECT_FALSE(fs::exists(drive.path() / ("MYENGINE.QRV.damaged" + kStaging)));
  EXPECT_FALSE(fs::exists(StageRecordPath(drive.path() / ("MYENGINE.QRV.damaged" + kStaging))));
  EXPECT_EQ(drive.Read("OTHER.QRV" + kStaging), "the user's");
}

// A save through a link the user made to a file elsewhere stages beside
// that file, or where it is to be made when it is gone: what a cut-off one
// left there goes at the start, by the same proof, and the user's files
// beside it stay.
TEST(RemoveStagingLeftovers, TakesWhatACutOffSaveThroughAFileLinkLeftBesideItsFile) {
  for (const bool gone : {false, true}) {
    SCOPED_TRACE(gone ? "the link's file gone" : "the link's file there");
    testing::TempFolder home;
    testing::TempFolder elsewhere;
    const fs::path engine = elsewhere.Write("V8.QRV", "the engine");
    fs::create_directories(home.path() / "Users Total Engine Files");
    fs::create_symlink(engine, home.path() / "Users Total Engine Files/V8.QRV");
    if (gone) fs::remove(engine);
    // A save cut off after its staged file, under the second choice: a
    // user's file holds the first.
    elsewhere.Write("V8.QRV" + kStaging, "the user's");
    ASSERT_TRUE(WriteStagedFile(StagingPath(engine, 2), "saved bytes", home.path()));
    // Another program folder's, and a user's file under a later choice.
    testing::TempFolder other;
    ASSERT_TRUE(WriteStagedFile(StagingPath(engine, 3), "other's bytes", other.path()));
    elsewhere.Write("V8.QRV,4" + kStaging, "the user's too");
    EXPECT_EQ(RemoveStagingLeftovers(home.path()), 1);
    EXPECT_FALSE(fs::exists(StagingPath(engine, 2)));
    EXPECT_FALSE(fs::exists(StageRecordPath(StagingPath(engine, 2))));
    EXPECT_EQ(ReadFileBytes(engine), gone ? std::nullopt : std::optional<std::string>("the engine"));
    EXPECT_EQ(elsewhere.Read("V8.QRV" + kStaging), "the user's");
    EXPECT_EQ(ReadFileBytes(StagingPath(engine, 3)), "other's bytes");
    EXPECT_EQ(elsewhere.Read("V8.QRV,4" + kStaging), "the user's too");
    EXPECT_TRUE(fs::is_symlink(home.path() / "Users Total Engine Files/V8.QRV"));
  }
}

// A staged file carries the key of the program folder whose run wrote it,
// wherever it lies: the sweep of another program folder leaves it.
TEST(RemoveStagingLeftoversIn, TakesOnlyWhatTheRunOfItsProgramFolderStaged) {
  testing::TempFolder home;
  testing::TempFolder other;
  testing::TempFolder drive;
  ASSERT_TRUE(WriteStagedFile(StagingPath(drive.path() / "A.QRV"), "home's bytes", home.path()));
  ASSERT_TRUE(WriteStagedFile(StagingPath(drive.path() / "B.QRV"), "other's bytes", other.path()));
  EXPECT_EQ(RemoveStagingLeftoversIn(drive.path(), home.path()), 1);
  EXPECT_FALSE(fs::exists(drive.path() / ("A.QRV" + kStaging)));
  EXPECT_EQ(drive.Read("B.QRV" + kStaging), "other's bytes");
  EXPECT_EQ(RemoveStagingLeftoversIn(drive.path(), other.path()), 1);
  EXPECT_FALSE(fs::exists(drive.path() / ("B.QRV" + kStaging)));
}

}  // namespace
}  // namespace vm
