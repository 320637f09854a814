// A cut-off save of this program folder that the start can not put right:
// the user is told once, in a few words naming the test and its folder in
// the program folder, the files stay as they are, and the starts after it
// are silent.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/folder_lock_start.h"
#include "platform/program_folder.h"
#include "platform/scripted_prompter.h"
#include "platform/sha256.h"
#include "platform/text_file.h"
#include "saving/file_set_record.h"
#include "saving/program_folder_key.h"
#include "saving/program_folder_lock.h"
#include "support/planted_record.h"
#include "support/temp_folder.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

std::map<std::string, std::string> TestFolderFiles(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (!IsFileSetRecordName(entry.path().filename().string()))
      files[entry.path().filename().string()] = *ReadFileBytes(entry.path());
  return files;
}

std::vector<Message> StartTelling(const fs::path& home) {
  ScriptedPrompter prompter;
  ScopedPrompter scoped(prompter);
  ProgramFolderLock lock;
  EXPECT_EQ(StartOnProgramFolder(lock, home), FolderLockStart::Go);
  return prompter.shown;
}

TEST(UnfinishedSetAtStart, IsToldOnceWithEveryNameWholeAndLeftAsItIs) {
  // A test's name as long as the system allows, and one longer.
  const std::string longName = std::string(240, 'n') + ".DAT";
  const std::string longerName = std::string(480, 'n') + ".DAT";
  struct Case {
    const char* what;
    std::vector<std::string> files;  // in SAVEDDTA/DYNO1
    std::string kind;
    std::vector<std::string> lines;  // the record's, with the digests the program records
    std::string test;                // the first file the set puts in place, as told
  };
  const Case cases[] = {
      {"an earlier file whose name can not take the set-aside ending",
       {"V.DAT", longName},
       "rename",
       {"aside", longName, "sha256", Sha256Hex("bytes of " + longName.substr(0, 8)), "move", "V.DAT",
        longName, "sha256", Sha256Hex("bytes of V.DAT")},
       "DYNO1\\" + std::string(240, 'n')},
      {"a file whose new name can not be given",
       {"V.DAT"},
       "rename",
       {"move", "V.DAT", longerName, "sha256", Sha256Hex("bytes of V.DAT")},
       "DYNO1\\" + std::string(480, 'n')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder home;
    const fs::path folder = home.path() / "SAVEDDTA" / "DYNO1";
    for (const std::string& file : c.files)
      home.Write("SAVEDDTA/DYNO1/" + file, "bytes of " + file.substr(0, 8));
    std::string record =
        "VMPRO-FILE-SET\nforward\n" + c.kind + "\nfolder-key\n" + testing::FolderKey(home.path()) + "\n";
    for (const std::string& line : c.lines) record += line + "\n";
    home.Write("SAVEDDTA/DYNO1/V.DAT,velmora-changing", record + "end\n");
    const auto before = TestFolderFiles(folder);

    const std::vector<Message> told = StartTelling(home.path());
    ASSERT_EQ(told.size(), 1u);
    const std::string& text = told[0].text;
    EXPECT_NE(text.find("The test " + c.test +
                        " in the folder SAVEDDTA/DYNO1 of the program folder could "
                        "not be put right (a name is longer than the system allows)."),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find(home.path().string()), std::string::npos) << text;
    EXPECT_EQ(TestFolderFiles(folder), before);

    for (int again = 0; again < 2; ++again) {
      EXPECT_TRUE(StartTelling(home.path()).empty());
      EXPECT_EQ(TestFolderFiles(folder), before);
    }
  }
}

}  // namespace
}  // namespace vm::testing
