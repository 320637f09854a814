// The record of what the program wrote: kept as saved, and taken for no
// record at all where it is damaged or came from another program folder,
// so that it can only ever keep more of the user's bytes, never less.
#include "saving/written_record.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sha256.h"
#include "saving/program_folder_key.h"
#include "support/planted_record.h"
#include "support/temp_folder.h"

namespace vm {
namespace {
namespace fs = std::filesystem;

WrittenRecord TwoFiles(const fs::path& folder) {
  WrittenRecord record;
  WrittenFile& engine = record.Newest((folder / "CURENGPR.QRV").string());
  engine.written = Sha256Hex("the program's engine");
  WrittenFile& head = record.Newest((folder / "Users Head Files" / "MYHEAD").string());
  head.written = Sha256Hex("the program's head");
  head.kept = Sha256Hex("the user's damaged head");
  head.told = false;
  return record;
}

TEST(WrittenRecord, ComesBackAsSaved) {
  testing::TempFolder dir;
  ASSERT_TRUE(SaveWrittenRecord(TwoFiles(dir.path()), dir.path()));
  WrittenRecord read = LoadWrittenRecord(dir.path());
  ASSERT_EQ(read.files.size(), 2u);
  const WrittenFile* head = read.Find((dir.path() / "Users Head Files" / "MYHEAD").string());
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->written, Sha256Hex("the program's head"));
  EXPECT_EQ(head->kept, Sha256Hex("the user's damaged head"));
  EXPECT_FALSE(head->told);
  EXPECT_EQ(read.files[0].kept, "");
  EXPECT_TRUE(read.files[0].told);
  // Touched again, an entry becomes the newest.
  read.Newest(read.files[0].file);
  EXPECT_EQ(read.files[1].file, (dir.path() / "CURENGPR.QRV").string());
  EXPECT_EQ(read.files.size(), 2u);
}

// Each a record the program did not write as it stands: taken for none.
TEST(WrittenRecord, ADamagedOrForeignRecordIsNone) {
  testing::TempFolder dir;
  ASSERT_TRUE(SaveWrittenRecord(TwoFiles(dir.path()), dir.path()));
  const std::string saved = dir.Read(kWrittenRecordName);
  const std::string key = dir.Read(kProgramFolderKeyName).substr(0, 32);
  auto replaced = [&](const std::string& what, const std::string& with) {
    std::string bytes = saved;
    const std::size_t at = bytes.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return bytes.replace(at, what.size(), with);
  };
  std::string many =
      "VMPRO-WRITTEN-1\nkey " + key + "\nfolder " + testing::FolderNumbers(dir.path()) + "\n";
  for (int n = 0; n <= static_cast<int>(kWrittenRecordFiles); ++n)
    many += "file /f" + std::to_string(n) + "\nwritten -\nkept -\ntold\n";
  many += "end\n";
  const std::pair<const char*, std::string> cases[] = {
      {"another folder's key", replaced("key " + key, "key 0123456789abcdef0123456789abcdef")},
      {"another folder", replaced("folder " + testing::FolderNumbers(dir.path()), "folder 1:2")},
      {"cut short", saved.substr(0, saved.size() - 4)},
      {"a digest one digit short", replaced("written " + Sha256Hex("the program's head"),
                                            "written " + Sha256Hex("x").substr(1))},
      {"a line of its own kind", replaced("untold", "maybe")},
      {"more after its end", saved + "file /x\n"},
      {"a file named twice", replaced("Users Head Files/MYHEAD", "CURENGPR.QRV")},
      {"more files than the program keeps", many},
  };
  for (const auto& [what, bytes] : cases) {
    dir.Write(kWrittenRecordName, bytes);
    EXPECT_TRUE(LoadWrittenRecord(dir.path()).files.empty()) << what;
  }
  // Without its key file a folder has no record either.
  dir.Write(kWrittenRecordName, saved);
  ASSERT_EQ(LoadWrittenRecord(dir.path()).files.size(), 2u);
  fs::remove(dir.path() / kProgramFolderKeyName);
  EXPECT_TRUE(LoadWrittenRecord(dir.path()).files.empty());
}

// Past its limit the record forgets its oldest files, those whose copies
// the user has heard of first; a name no line can hold is never written.
TEST(WrittenRecord, KeepsTheNewestFilesAndEveryUntoldCopy) {
  testing::TempFolder dir;
  WrittenRecord record;
  record.Newest("/untold").told = false;
  for (std::size_t n = 0; n < kWrittenRecordFiles + 5; ++n)
    record.Newest("/f" + std::to_string(n)).written = Sha256Hex(std::to_string(n));
  record.Newest("/two\nlines").written = Sha256Hex("x");
  ASSERT_TRUE(SaveWrittenRecord(record, dir.path()));
  const WrittenRecord read = LoadWrittenRecord(dir.path());
  ASSERT_EQ(read.files.size(), kWrittenRecordFiles);
  EXPECT_EQ(read.files.front().file, "/untold");
  EXPECT_EQ(read.files[1].file, "/f6");
  EXPECT_EQ(read.files.back().file, "/f" + std::to_string(kWrittenRecordFiles + 4));
}

}  // namespace
}  // namespace vm
