// A test folder swapped for a link to a folder outside the program folder,
// again and again, while the start puts a cut-off save in it right and
// sweeps the leftovers. The start follows a link the user made, and can not
// tell one made a moment before from one made long ago, so it may go into
// the folder outside as into the test folder; but there it acts by the
// proof alone, as in any folder, and every step lands in the folder it
// opened, however the swaps fall. So no file of the user's outside is
// touched: the record there holds no digest of any file, and the only
// change it can bring is its own mark as told.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>

#include "app/folder_lock_start.h"
#include "platform/program_folder.h"
#include "platform/scripted_prompter.h"
#include "platform/text_file.h"
#include "saving/file_set_record.h"
#include "saving/program_folder_key.h"
#include "saving/program_folder_lock.h"
#include "saving/save_file.h"
#include "support/planted_record.h"
#include "support/temp_folder.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// The names of a cut-off save of T1 killed with both earlier files set
// aside, and of the leftovers beside it, as they lie in the test folder
// and, as the user's own files of the same names, outside.
const char* const kNames[] = {"T1.DAT,velmora-previous", "T1.SPC,velmora-previous",
                              "T1.DAT,velmora-staging",  "T1.SPC,velmora-staging",
                              "X.DAT,velmora-previous",  "Y.PLT,velmora-staging"};

TEST(SwappedFolderAtStart, NothingOutsideTheProgramFolderIsTouched) {
  TempFolder top;
  const fs::path home = top.path() / "home";
  const fs::path outside = top.path() / "OUT";
  const fs::path test = home / "SAVEDDTA" / "D";
  const fs::path aside = home / "SAVEDDTA" / "D-real";
  top.Write("home/VMPCNFG.QRV", "the configuration");
  const std::string key = testing::FolderKey(home);
  ASSERT_FALSE(key.empty());

  // The user's folder outside: plain files and files with the program's
  // endings, and a record that this program folder's key makes its own
  // when it is read through the link; it holds no digest, so it proves no
  // file there the program's.
  for (const char* name : kNames) top.Write("OUT/" + std::string(name), "the user's own");
  top.Write("OUT/notes.txt", "the user's notes");
  FileSetRecord record;
  record.key = key;
  record.setAside = {outside / "T1.DAT", outside / "T1.SPC"};
  record.moves = {{StagingPath(outside / "T1.DAT"), outside / "T1.DAT"},
                  {StagingPath(outside / "T1.SPC"), outside / "T1.SPC"}};
  const fs::path outsideRecord = FileSetRecordPath(outside / "T1.DAT");
  const std::string recordName = outsideRecord.filename().string();
  ASSERT_TRUE(testing::PlantRecord(outsideRecord, record));
  const auto outsideBefore = FolderBytes(outside);
  // The record as a start that read it through the link and could put
  // nothing right leaves it: marked as told, for the next start to leave.
  FileSetRecord told = record;
  told.told = true;
  const std::string outsideRecordTold = FileSetRecordBytes(told, outside);
  ASSERT_NE(outsideRecordTold, outsideBefore.at(recordName));

  int recovered = 0;
  constexpr int kStarts = 150;
  for (int start = 0; start < kStarts; ++start) {
    fs::remove_all(test);
    for (const char* name : kNames) top.Write("home/SAVEDDTA/D/" + std::string(name), "ours");
    record.setAside = {test / "T1.DAT", test / "T1.SPC"};
    record.moves = {{StagingPath(test / "T1.DAT"), test / "T1.DAT"},
                    {StagingPath(test / "T1.SPC"), test / "T1.SPC"}};
    ASSERT_TRUE(testing::PlantRecord(FileSetRecordPath(test / "T1.DAT"), record));

    std::atomic<bool> stop = false;
    std::thread swapper([&] {
      while (!stop) {
        std::error_code ec;
        fs::rename(test, aside, ec);
        if (ec) continue;
        fs::create_directory_symlink(outside, test, ec);
        std::this_thread::yield();
        fs::remove(test, ec);
        fs::rename(aside, test, ec);
      }
    });
    ScriptedPrompter prompter;
    {
      ScopedPrompter scoped(prompter);
      ProgramFolderLock lock;
      EXPECT_EQ(StartOnProgramFolder(lock, home), FolderLockStart::Go);
    }
    stop = true;
    swapper.join();
    auto outsideAfter = FolderBytes(outside);
    std::string& recordAfter = outsideAfter[recordName];
    if (recordAfter == outsideRecordTold) recordAfter = outsideBefore.at(recordName);
    ASSERT_EQ(outsideAfter, outsideBefore) << "after start " << start;
    recovered += !prompter.shown.empty();
  }
  // The swaps fell both between the starts' steps and around them.
  RecordProperty("starts that put the save right", recovered);
  EXPECT_GT(recovered, 0);
}

}  // namespace
}  // namespace vm::testing
