#include "saving/file_batch.h"

#include <gtest/gtest.h>

#include "platform/text_file.h"
#include "saving/file_set_record.h"
#include "saving/save_file.h"
#include "support/temp_folder.h"

namespace vm {
namespace {
namespace fs = std::filesystem;

// What stood on the disk each time the batch asked for a sync.
struct SyncView {
  int namedFiles = 0;        // of the batch's files, already under their names
  int wholeTemporaries = 0;  // staging files holding all their bytes
  int records = 0;           // records of staging files
  int temporaries = 0;       // staging files, whole or not
};

class RecordingSync : public FileSystemSync {
 public:
  RecordingSync(const std::vector<std::pair<fs::path, std::string>>& files, bool answer)
      : files_(files), answer_(answer) {}

  bool Sync(const fs::path&) override {
    SyncView view;
    for (const auto& [path, bytes] : files_) {
      if (ReadFileBytes(path) == bytes) ++view.namedFiles;
      if (ReadFileBytes(StagingPath(path)) == bytes) ++view.wholeTemporaries;
      if (fs::exists(StageRecordPath(StagingPath(path)))) ++view.records;
      if (fs::exists(StagingPath(path))) ++view.temporaries;
    }
    views.push_back(view);
    return answer_;
  }

  std::vector<SyncView> views;

 private:
  const std::vector<std::pair<fs::path, std::string>>& files_;
  bool answer_;
};

int TemporariesIn(const fs::path& folder) {
  int count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (IsStagingName(entry.path().filename().string())) ++count;
  return count;
}

class FileBatchTest : public ::testing::Test {
 protected:
  testing::TempFolder dir;
  std::vector<std::pair<fs::path, std::string>> files;

  void SetUp() override {
    fs::create_directories(dir.path() / "TEXT");
    files = {{dir.path() / "VMPCNFG.QRV", "config\r\n"},
             {dir.path() / "TEXT" / "OUTLABEL.TXT", std::string(70000, 'x')},
             {dir.path() / "TEXT" / "EMPTY.TXT", ""}};
  }
  void AddAll(FileBatch& batch) {
    for (const auto& [path, bytes] : files) ASSERT_TRUE(batch.Add(path, bytes));
  }
};

TEST_F(FileBatchTest, FilesTakeTheirNamesOnlyOnceTheirBytesAreSynced) {
  RecordingSync sync(files, true);
  {
    FileBatch batch(&sync);
    AddAll(batch);
    ASSERT_TRUE(batch.Commit());
  }
  // The first sync saw every record and no staged file yet: a staged file
  // is never on the disk without its record. The second saw every file
  // whole beside its name and none under it; the third made the names
  // durable.
  ASSERT_EQ(sync.views.size(), 3u);
  EXPECT_EQ(sync.views[0].records, 3);
  EXPECT_EQ(sync.views[0].temporaries, 0);
  EXPECT_EQ(sync.views[0].namedFiles, 0);
  EXPECT_EQ(sync.views[1].namedFiles, 0);
  EXPECT_EQ(sync.views[1].wholeTemporaries, 3);
  EXPECT_EQ(sync.views[2].namedFiles, 3);
  for (const auto& [path, bytes] : files) EXPECT_EQ(ReadFileBytes(path), bytes) << path;
  EXPECT_EQ(TemporariesIn(dir.path()), 0);
}

TEST_F(FileBatchTest, AFailedSyncPutsNoFileInPlaceAndLeavesNoTemporary) {
  dir.Write("VMPCNFG.QRV", "the file before");
  RecordingSync sync(files, false);
  FileBatch batch(&sync);
  AddAll(batch);
  std::string error;
  EXPECT_FALSE(batch.Commit(&error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(dir.Read("VMPCNFG.QRV"), "the file before");
  EXPECT_FALSE(fs::exists(files[1].first));
  EXPECT_EQ(TemporariesIn(dir.path()), 0);
}

TEST_F(FileBatchTest, ABatchLeftUncommittedLeavesNothingBehind) {
  RecordingSync sync(files, true);
  {
    FileBatch batch(&sync);
    AddAll(batch);
  }
  EXPECT_TRUE(sync.views.empty());
  for (const auto& [path, bytes] : files) EXPECT_FALSE(fs::exists(path)) << path;
  EXPECT_EQ(TemporariesIn(dir.path()), 0);
}

TEST_F(FileBatchTest, AFileThatCannotBeWrittenIsRefusedWithTheReason) {
  FileBatch batch;
  std::string error;
  EXPECT_FALSE(batch.Add(dir.path() / "NO SUCH FOLDER" / "X.TXT", "x", &error));
  EXPECT_NE(error.find("the folder does not exist"), std::string::npos) << error;
  // The files that could be written still arrive.
  AddAll(batch);
  EXPECT_TRUE(batch.Commit());
  for (const auto& [path, bytes] : files) EXPECT_EQ(ReadFileBytes(path), bytes) << path;
}

TEST_F(FileBatchTest, AFileInTheWayAtTheCommitIsLeftAsItIsAndTheOthersArrive) {
  FileBatch batch;
  AddAll(batch);
  // Another's file takes the staged name after the batch named its record.
  dir.Write(StagingPath(files[0].first).filename().string(), "not the program's");
  std::string error, cause;
  EXPECT_FALSE(batch.Commit(&error, &cause));
  EXPECT_NE(error.find(files[0].first.string()), std::string::npos) << error;
  EXPECT_FALSE(cause.empty());
  EXPECT_EQ(ReadFileBytes(StagingPath(files[0].first)), "not the program's");
  EXPECT_FALSE(fs::exists(files[0].first));
  EXPECT_FALSE(fs::exists(StageRecordPath(StagingPath(files[0].first))));
  for (std::size_t i = 1; i < files.size(); ++i)
    EXPECT_EQ(ReadFileBytes(files[i].first), files[i].second) << files[i].first;
}

}  // namespace
}  // namespace vm
