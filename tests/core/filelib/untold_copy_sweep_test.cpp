// A save cut off while it wrote the copy of a damaged file on a drive
// outside the program folder leaves the copy's staged file there, named by
// its record: the next start that reaches the drive removes it by that
// record, and nothing of the user's beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/shell_state.h"
#include "filelib/suspect_files.h"
#include "platform/sha256.h"
#include "platform/text_file.h"
#include "saving/damaged_copy.h"
#include "saving/file_set_record.h"
#include "saving/program_folder_key.h"
#include "saving/save_file.h"
#include "saving/written_record.h"
#include "support/killed_process.h"
#include "support/temp_folder.h"

namespace vm {
namespace {
namespace fs = std::filesystem;

TEST(TellUntoldCopies, SweepsTheStagedCopyOnADriveWhereItsRecordProvesIt) {
  for (const bool keyKept : {true, false}) {
    SCOPED_TRACE(keyKept ? "the key kept" : "the key deleted");
    testing::TempFolder home;
    testing::TempFolder drive;
    const fs::path file = drive.Write("MYENGINE.QRV", "the user's damaged engine");
    WrittenRecord record;
    WrittenFile& entry = record.Newest(FileKey(file));
    entry.kept = Sha256Hex("the user's damaged engine");
    entry.told = false;
    ASSERT_TRUE(SaveWrittenRecord(record, home.path()));
    // Cut off while the copy was written: its staged file and its record,
    // its writer gone.
    const fs::path staged = StagingPath(DamagedCopyPath(file));
    ASSERT_EQ(
        testing::RunInOwnProcess([&] {
          if (!WriteStagedFile(StagingPath(DamagedCopyPath(file)), "the user's damaged engine"))
            ::_exit(1);
        }),
        testing::WorkEnd::Finished);
    drive.Write("OTHER.QRV" + std::string(kStagingSuffix), "the user's");
    if (!keyKept) fs::remove(home.path() / kProgramFolderKeyName);

    ShellState shell;
    TellUntoldCopies(shell, home.path());
    EXPECT_EQ(fs::exists(staged), !keyKept);
    EXPECT_EQ(fs::exists(StageRecordPath(staged)), !keyKept);
    EXPECT_EQ(drive.Read("OTHER.QRV" + std::string(kStagingSuffix)), "the user's");
    EXPECT_EQ(drive.Read("MYENGINE.QRV"), "the user's damaged engine");
  }
}

}  // namespace
}  // namespace vm
