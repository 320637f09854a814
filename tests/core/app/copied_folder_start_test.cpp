// A program folder copied whole while a save of it was cut off (a copy, a
// folder moved to another disk, restored from a backup), and what the start
// remembers having told: the copy's start puts the copied save right in the
// copy as the original's own start does in the original, and says no word
// of a key; each keeps the key file it has.
// What the start told is kept in `velmora.told`, through a link the user
// made, beside a folder of that name, and only for records it still finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "saving/file_set.h"
#include "saving/file_set_recovery.h"
#include "saving/program_folder_key.h"
#include "saving/save_file.h"
#include "support/planted_record.h"
#include "support/folder_tree.h"
#include "support/killed_process.h"
#include "support/program_start.h"
#include "support/temp_folder.h"

// A namespace of its own: the folder's tests are compiled together.
namespace vm::testing::copied_folder_start {
namespace {
namespace fs = std::filesystem;

const char* const kEndings[] = {".DAT", ".SPC", ".PLT"};

std::string Said(const fs::path& home) {
  std::string said;
  for (const Message& m : StartOn(home)) said += m.text + "\n";
  return said;
}

// Program folder `home` with the test R1 in its test folder D, saved again
// and killed after `steps` steps. Whether it was killed.
bool SaveCutOff(const TempFolder& top, const std::string& home, int steps) {
  const fs::path d = top.path() / home / "SAVEDDTA" / "D";
  for (const char* ending : kEndings) top.Write(home + "/SAVEDDTA/D/R1" + ending, "R1 then");
  EXPECT_FALSE(testing::FolderKey(top.path() / home).empty());
  const WorkEnd end = RunInOwnProcess([&] {
    KillingMover mover(steps);
    std::vector<FileReplacement> set;
    for (const char* ending : kEndings) {
      const fs::path file = d / (std::string("R1") + ending);
      WriteStagedFile(StagingPath(file), "R1 now", nullptr);
      set.push_back({StagingPath(file), file});
    }
    ReplaceFileSet(set, nullptr, nullptr, &mover, FileSetKind::Save);
  });
  EXPECT_NE(end, WorkEnd::Other);
  return end == WorkEnd::Killed;
}

TEST(CopiedProgramFolderAtStart, PutsTheCopiedSaveRightAndSaysNoWordOfAKey) {
  for (const int steps : {0, 2, 4, 7}) {
    SCOPED_TRACE("cut off after step " + std::to_string(steps));
    TempFolder top;
    ASSERT_TRUE(SaveCutOff(top, "B", steps));
    fs::copy(top.path() / "B", top.path() / "A", fs::copy_options::recursive);
    const std::string keyA = top.Read("A/velmora.key");

    for (const char* home : {"A", "B"}) {
      const std::string said = Said(top.path() / home);
      EXPECT_EQ(said.find("key"), std::string::npos) << said;
      EXPECT_EQ(said.find("is no record"), std::string::npos) << said;
      // Whole, as one save or the other, with nothing of the program's left.
      const std::string r1 = top.Read(std::string(home) + "/SAVEDDTA/D/R1.DAT");
      EXPECT_TRUE(r1 == "R1 then" || r1 == "R1 now") << r1;
      for (const char* ending : kEndings)
        EXPECT_EQ(top.Read(std::string(home) + "/SAVEDDTA/D/R1" + ending), r1) << ending;
      for (const auto& entry : fs::directory_iterator(top.path() / home / "SAVEDDTA" / "D"))
        EXPECT_EQ(entry.path().filename().string().find(",velmora-"), std::string::npos)
            << entry.path();
      EXPECT_EQ(Said(top.path() / home), "");
    }
    EXPECT_EQ(top.Read("A/velmora.key"), keyA);
    EXPECT_EQ(top.Read("A/SAVEDDTA/D/R1.DAT"), top.Read("B/SAVEDDTA/D/R1.DAT"));
  }
}

// A record no save of the program's wrote (one without the digests every
// record of the program's holds), in a test folder.
void PlantKeylessRecord(const TempFolder& top, const std::string& folder) {
  top.Write(folder + "/T1.DAT", "a test");
  top.Write(folder + "/T1.DAT,velmora-changing",
            "VMPRO-FILE-SET\nforward\nsave\nmove\nT1.DAT,velmora-staging\nT1.DAT\nend\n");
}

TEST(ToldRecords, AreToldOnceWhereverTheUserKeepsWhatWasToldAndNoLonger) {
  struct Case {
    const char* what;
    void (*prepare)(const TempFolder& top);
    const char* keptIn;  // where what was told is kept, below `top`
  };
  const Case cases[] = {
      {"in the program folder", [](const TempFolder&) {}, "home/velmora.told"},
      {"through a link the user made",
       [](const TempFolder& top) {
         fs::create_directories(top.path() / "kept");
         fs::create_symlink(top.path() / "kept" / "told.txt", top.path() / "home" / "velmora.told");
       },
       "kept/told.txt"},
      {"a folder in its place",
       [](const TempFolder& top) { fs::create_directories(top.path() / "home" / "velmora.told"); },
       "home/velmora.told (2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder top;
    const fs::path home = top.path() / "home";
    fs::create_directories(home / "SAVEDDTA");
    c.prepare(top);
    PlantKeylessRecord(top, "home/SAVEDDTA/D");
    const auto before = Tree(home / "SAVEDDTA");
    EXPECT_NE(Said(home).find("is no record Velmora Pro can prove it wrote"), std::string::npos);
    EXPECT_EQ(Said(home), "");
    EXPECT_EQ(Tree(home / "SAVEDDTA"), before);
    EXPECT_NE(top.Read(c.keptIn), "");
    if (std::string(c.what) == "through a link the user made") {
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status(home / "velmora.told")));
    }

    // Twenty folders in turn behind one link, each with such a record:
    // each told once, and only the one still found kept.
    for (int i = 0; i < 20; ++i) {
      const std::string folder = "elsewhere" + std::to_string(i);
      PlantKeylessRecord(top, folder);
      fs::remove(home / "SAVEDDTA" / "L");
      fs::create_directory_symlink(top.path() / folder, home / "SAVEDDTA" / "L");
      const std::string said = Said(home);
      EXPECT_NE(said.find("The file T1.DAT,velmora-changing in the folder SAVEDDTA/L"),
                std::string::npos)
          << said;
      EXPECT_EQ(said.find("SAVEDDTA/D"), std::string::npos) << said;
    }
    const std::string kept = top.Read(c.keptIn);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), '\n'), 2) << kept;
  }
}

}  // namespace
}  // namespace vm::testing::copied_folder_start
