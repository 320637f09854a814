#include "saving/staging_leftovers.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sha256.h"
#include "platform/text_file.h"
#include "saving/file_set_record.h"
#include "saving/opened_folder.h"
#include "saving/program_folder_key.h"
#include "saving/save_file.h"
#include "support/killed_process.h"
#include "support/temp_folder.h"

namespace vm {
namespace {
namespace fs = std::filesystem;

const std::string kStaging(kStagingSuffix);

// A staged file goes only where a record no process holds names it and it
// holds the bytes recorded; every other file under a staged name is a
// user's, and stays, and one a save at work holds stays too.
TEST(RemoveStagingLeftovers, RemovesOnlyStagedFilesWhoseWriterIsGoneWithTheirBytes) {
  testing::TempFolder home;
  // The staged files of saves cut off, each named by its record.
  const fs::path ownFiles[] = {
      home.path() / "VMPCNFG.QRV",
      home.path() / "HISTORY/00.DAT",
      home.path() / "Users Head Files/My Head.QRV",
      home.path() / "SAVEDDTA/DYNO1/T1.PLT",
  };
  for (const fs::path& f : ownFiles) fs::create_directories(f.parent_path());
  ASSERT_EQ(testing::RunInOwnProcess([&] {
              for (const fs::path& f : ownFiles)
                if (!WriteStagedFile(StagingPath(f), "saved bytes")) ::_exit(1);
              // A record's own staged copy, cut off before it took the
              // record's name.
              FileSetRecord told;
              told.moves.push_back({home.path() / ("SAVEDDTA/T2.DAT" + kStaging),
                                    home.path() / "SAVEDDTA/T2.DAT"});
              if (!CreateFileSetRecord(
                      StagingPath(FileSetRecordPath(home.path() / "SAVEDDTA/T2.DAT")), told,
                      false))
                ::_exit(1);
            }),
            testing::WorkEnd::Finished);

  // The user's files under staged names: named by no record, or holding
  // other bytes than their record's.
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
  other.moves.push_back({home.path() / users[4], home.path() / "SAVEDDTA/T3.DAT"});
  home.Write(StageRecordPath(users[4]).string(), FileSetRecordBytes(other, home.path() / "SAVEDDTA"));
  ASSERT_EQ(testing::RunInOwnProcess([&] {
              if (!WriteStageRecord(home.path() / users[5], "the program's bytes", nullptr))
                ::_exit(1);
            }),
            testing::WorkEnd::Finished);
  fs::create_directories(home.path() / ("folder" + kStaging));
  // A save at work: its record is held by its writer, this process.
  const fs::path atWork = home.path() / "SAVEDDTA/DYNO1/T5.DAT";
  ASSERT_TRUE(WriteStagedFile(StagingPath(atWork), "being saved"));

  EXPECT_EQ(RemoveStagingLeftovers(home.path()), 5);
  for (const fs::path& f : ownFiles) {
    EXPECT_FALSE(fs::exists(StagingPath(f))) << f;
    EXPECT_FALSE(fs::exists(StageRecordPath(StagingPath(f)))) << f;
  }
  for (const std::string& f : users) EXPECT_EQ(home.Read(f), "the user's") << f;
  // The record whose file holds another's bytes stays naming it, for the
  // start to tell of; so does the one without a digest.
  EXPECT_TRUE(fs::exists(StageRecordPath(home.path() / users[5])));
  EXPECT_TRUE(fs::exists(StageRecordPath(home.path() / users[4])));
  EXPECT_TRUE(fs::is_directory(home.path() / ("folder" + kStaging)));
  EXPECT_EQ(ReadFileBytes(StagingPath(atWork)), "being saved");
  EXPECT_TRUE(fs::exists(StageRecordPath(StagingPath(atWork))));
  EXPECT_EQ(RemoveStagingLeftovers(home.path()), 0);
  RemoveStaged(StagingPath(atWork));
}

// A staged file of the last release's, named by a record of its name that
// holds the folder's key, goes only in the program folder's own tree and
// only with that key: through a link it may be another folder's that
// shares the key, at work.
TEST(RemoveStagingLeftovers, ALastReleaseRecordGoesByTheKeyInTheOwnTreeAlone) {
  const std::string key = "0123456789abcdef0123456789abcdef";
  for (const bool keyThere : {true, false}) {
    for (const bool throughLink : {false, true}) {
      SCOPED_TRACE(std::string(keyThere ? "key" : "no key") + (throughLink ? ", link" : ""));
      testing::TempFolder home;
      testing::TempFolder elsewhere;
      if (keyThere) home.Write(kProgramFolderKeyName, key + "\n9:9\n");
      fs::create_directories(home.path() / "SAVEDDTA");
      fs::path d = home.path() / "SAVEDDTA/D";
      if (throughLink) {
        fs::create_directory_symlink(elsewhere.path(), d);
      } else {
        fs::create_directory(d);
      }
      const fs::path staged = d / ("T1.DAT" + kStaging);
      WriteWholeFile(staged, "saved bytes", false);
      FileSetRecord record;
      record.kind = FileSetKind::Stage;
      record.key = key;
      record.folder = "1:2";
      record.place = "3:4";
      record.moves.push_back({staged, d / "T1.DAT"});
      record.moveDigests.push_back(Sha256Hex("saved bytes"));
      const fs::path recordPath = d / ("T1.DAT" + kStaging + std::string(kLastReleaseRecordSuffix));
      WriteWholeFile(recordPath, FileSetRecordBytes(record, d), false);
      const bool goes = keyThere && !throughLink;
      EXPECT_EQ(RemoveStagingLeftovers(home.path()), goes ? 1 : 0);
      EXPECT_EQ(fs::exists(staged), !goes);
      EXPECT_EQ(fs::exists(recordPath), !goes);
    }
  }
}

// A staged file on a drive outside the program folder (a kept copy cut off
// while it was written) goes by its record too.
TEST(RemoveStagingLeftoversIn, SweepsOneFolderByItsRecords) {
  testing::TempFolder home;
  testing::TempFolder drive;
  ASSERT_EQ(testing::RunInOwnProcess([&] {
              if (!WriteStagedFile(StagingPath(drive.path() / "MYENGINE.QRV.damaged"),
                                   "the user's engine"))
                ::_exit(1);
            }),
            testing::WorkEnd::Finished);
  drive.Write("OTHER.QRV" + kStaging, "the user's");
  EXPECT_EQ(RemoveStagingLeftoversIn(drive.path()), 1);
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
    ASSERT_EQ(testing::RunInOwnProcess([&] {
                if (!WriteStagedFile(StagingPath(engine, 2), "saved bytes")) ::_exit(1);
              }),
              testing::WorkEnd::Finished);
    // Another program's save at work (held by this process), and a user's
    // file under a later choice.
    testing::TempFolder other;
    ASSERT_TRUE(WriteStagedFile(StagingPath(engine, 3), "other's bytes"));
    elsewhere.Write("V8.QRV,4" + kStaging, "the user's too");
    EXPECT_EQ(RemoveStagingLeftovers(home.path()), 1);
    EXPECT_FALSE(fs::exists(StagingPath(engine, 2)));
    EXPECT_FALSE(fs::exists(StageRecordPath(StagingPath(engine, 2))));
    EXPECT_EQ(ReadFileBytes(engine), gone ? std::nullopt : std::optional<std::string>("the engine"));
    EXPECT_EQ(elsewhere.Read("V8.QRV" + kStaging), "the user's");
    EXPECT_EQ(ReadFileBytes(StagingPath(engine, 3)), "other's bytes");
    EXPECT_EQ(elsewhere.Read("V8.QRV,4" + kStaging), "the user's too");
    EXPECT_TRUE(fs::is_symlink(home.path() / "Users Total Engine Files/V8.QRV"));
    RemoveStaged(StagingPath(engine, 3));
  }
}

// Whoever's run staged a file, it goes once its writer is gone, and stays
// while its writer is at work.
TEST(RemoveStagingLeftoversIn, TakesWhatAnyGoneWriterStagedAndLeavesOnesAtWork) {
  testing::TempFolder home;
  testing::TempFolder other;
  testing::TempFolder drive;
  ASSERT_EQ(testing::RunInOwnProcess([&] {
              if (!WriteStagedFile(StagingPath(drive.path() / "A.QRV"), "home's bytes")) ::_exit(1);
            }),
            testing::WorkEnd::Finished);
  ASSERT_TRUE(WriteStagedFile(StagingPath(drive.path() / "B.QRV"), "other's bytes"));
  EXPECT_EQ(RemoveStagingLeftoversIn(drive.path()), 1);
  EXPECT_FALSE(fs::exists(drive.path() / ("A.QRV" + kStaging)));
  EXPECT_EQ(drive.Read("B.QRV" + kStaging), "other's bytes");
  RemoveStaged(StagingPath(drive.path() / "B.QRV"));
  EXPECT_EQ(RemoveStagingLeftoversIn(drive.path()), 0);
  EXPECT_FALSE(fs::exists(drive.path() / ("B.QRV" + kStaging)));
}

}  // namespace
}  // namespace vm
