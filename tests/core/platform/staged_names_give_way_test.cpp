// Every one-file job that writes under a staged name of its own (a save, a
// batch of files, a damaged file's kept copy, a file saved in an opened
// folder, the check that a folder can be written) takes the next free name
// where a user's file holds one, and leaves that file as it was.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "platform/text_file.h"
#include "saving/damaged_copy.h"
#include "saving/file_batch.h"
#include "saving/file_set_record.h"
#include "saving/opened_folder.h"
#include "saving/save_file.h"
#include "support/temp_folder.h"

namespace vm {
namespace {
namespace fs = std::filesystem;

struct Job {
  const char* name;
  // The file the job writes, whose staged names the user's files take.
  const char* final;
  // What it holds after the job; empty where the job leaves no file.
  const char* bytes;
  std::function<bool(const fs::path& folder)> run;
};

const Job kJobs[] = {
    {"a save", "ENGINE.QRV", "saved",
     [](const fs::path& d) { return SaveFileAtomic(d / "ENGINE.QRV", "saved"); }},
    {"a batch", "ENGINE.QRV", "saved",
     [](const fs::path& d) {
       FileBatch batch;
       return batch.Add(d / "ENGINE.QRV", "saved") && batch.Commit();
     }},
    {"a kept copy", "ENGINE.QRV.damaged", "damaged",
     [](const fs::path& d) { return KeepDamagedBytes(d / "ENGINE.QRV", "damaged").has_value(); }},
    {"an opened folder's save", "velmora.key", "key",
     [](const fs::path& d) {
       std::error_code ec;
       OpenedFolder::Open(d)->Save("velmora.key", "key", ec, 0600);
       return !ec;
     }},
    {"an opened folder's save with its record", "WRITTEN", "listed",
     [](const fs::path& d) {
       std::error_code ec;
       OpenedFolder::Open(d)->Save("WRITTEN", "listed", ec, 0666, "a key");
       return !ec;
     }},
    {"the check that the folder can be written", ".write-test", "",
     [](const fs::path& d) { return FolderWritable(d); }},
};

std::map<std::string, std::string> FilesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] = ReadFileBytes(entry.path()).value_or("?");
  return files;
}

TEST(StagedNamesGiveWay, EachJobTakesTheNextFreeNameAndLeavesTheUsersFiles) {
  // Which choices of the staged name the user's files hold; 0 stands for
  // the record's name of the first choice.
  const std::vector<std::set<int>> taken = {{1}, {1, 2}, {1, 3}, {0}, {0, 1, 2, 5}};
  for (const Job& job : kJobs) {
    for (const std::set<int>& choices : taken) {
      testing::TempFolder dir;
      const fs::path final = dir.path() / job.final;
      for (int choice : choices) {
        const fs::path name =
            choice == 0 ? StageRecordPath(StagingPath(final)) : StagingPath(final, choice);
        dir.Write(name.filename().string(), "the user's " + name.filename().string());
      }
      auto expected = FilesIn(dir.path());
      if (*job.bytes) expected[job.final] = job.bytes;
      EXPECT_TRUE(job.run(dir.path())) << job.name << " with " << choices.size() << " taken";
      EXPECT_EQ(FilesIn(dir.path()), expected)
          << job.name << " with " << choices.size() << " taken";
    }
  }
}

TEST(StagedNamesGiveWay, EveryNameTakenRefusesTheJobAndChangesNothing) {
  for (const Job& job : kJobs) {
    testing::TempFolder dir;
    for (int choice = 1; choice <= kMostNameChoices; ++choice)
      dir.Write(StagingPath(dir.path() / job.final, choice).filename().string(), "the user's");
    const auto before = FilesIn(dir.path());
    EXPECT_FALSE(job.run(dir.path())) << job.name;
    EXPECT_EQ(FilesIn(dir.path()), before) << job.name;
  }
}

}  // namespace
}  // namespace vm
