// A save cut off in a folder of the program folder that the user keeps on
// another disk, through a link (the folder itself, or the library it lies
// in): the next start puts it right as in the plain folder, and sweeps the
// leftover of a cut-off single-file save there. Each layout is made twice,
// once plain and once linked, and the start must leave the same files and
// say the same words; with the key lost it changes nothing but the record's
// name, and names the test and where its pieces lie the same way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sha256.h"
#include "platform/text_file.h"
#include "saving/file_set.h"
#include "saving/file_set_record.h"
#include "saving/program_folder_key.h"
#include "saving/save_file.h"
#include "support/planted_record.h"
#include "support/hang_guard.h"
#include "support/killed_process.h"
#include "support/program_start.h"
#include "support/temp_folder.h"
#include "support/whole_set.h"

// A namespace of its own: the folder's tests are compiled together.
namespace vm::testing::linked_folder_start {
namespace {
namespace fs = std::filesystem;

// A folder the start walks, and where the link to elsewhere is made: none
// (plain), the folder itself, or a folder above it.
struct Layout {
  const char* folder;
  const char* linkAt;
};

const char* const kWalkedFolders[] = {"SAVEDDTA", "SAVEDDTA/D", "HISTORY"};

std::vector<Layout> LinkedLayoutsOf(const char* folder) {
  std::vector<Layout> layouts = {{folder, folder}};
  if (std::string(folder).find('/') != std::string::npos) layouts.push_back({folder, "SAVEDDTA"});
  return layouts;
}

// A program folder with its key below `top`, the folder of `layout` made,
// plain or as a link to a folder on the "disk" beside it.
fs::path MakeProgramFolder(const TempFolder& top, const Layout& layout) {
  const fs::path home = top.path() / "home";
  top.Write("home/VMPCNFG.QRV", "the configuration");
  EXPECT_FALSE(testing::FolderKey(home).empty());
  const std::string linkAt = layout.linkAt;
  if (!linkAt.empty()) {
    const fs::path elsewhere = top.path() / "disk" / "kept here";
    fs::create_directories(elsewhere);
    fs::create_directories((home / linkAt).parent_path());
    fs::create_directory_symlink(elsewhere, home / linkAt);
  }
  fs::create_directories(home / layout.folder);
  return home;
}

// In `folder`: the test T1 saved before, its new files staged, and a save
// of both killed after `steps` steps; beside it a cut-off save of a single
// file (its record written, its file staged, not yet in place) and a file
// of the user's. Whether the set's save was cut off.
bool LeaveCutOffSaves(const fs::path& home, const fs::path& folder, int steps) {
  auto write = [&](const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(WriteNewFile(folder / name, bytes, false, nullptr)) << name;
  };
  write("T1.DAT", "earlier results");
  write("T1.SPC", "earlier specs");
  write("T1.DAT,velmora-staging", "new results");
  write("T1.SPC,velmora-staging", "new specs");
  write("notes.txt", "the user's notes");
  write("ENGINE.QRV", "the earlier engine");
  const fs::path staged = StagingPath(folder / "ENGINE.QRV");
  FileSetRecord stage;
  stage.kind = FileSetKind::Stage;
  stage.key = testing::FolderKey(home);
  stage.moves = {{staged, folder / "ENGINE.QRV"}};
  stage.moveDigests = {Sha256Hex("the new engine")};
  write(StageRecordPath(staged).filename().string(), FileSetRecordBytes(stage, folder));
  write(staged.filename().string(), "the new engine");
  const WorkEnd end = RunInOwnProcess([&] {
    KillingMover mover(steps);
    ReplaceFileSet({{StagingPath(folder / "T1.DAT"), folder / "T1.DAT"},
                    {StagingPath(folder / "T1.SPC"), folder / "T1.SPC"}},
                   nullptr, nullptr, &mover);
  });
  EXPECT_NE(end, WorkEnd::Other);
  return end == WorkEnd::Killed;
}

// The files of `folder`, this program folder's key in them written as
// "KEY" and the folders' identities a record holds as "ID": each layout's
// folder is made with a key of its own, and lies elsewhere.
FolderBytes BytesWithoutKey(const fs::path& folder, const std::string& key) {
  FolderBytes files = BytesIn(folder);
  for (auto& [name, bytes] : files) {
    for (std::size_t at = bytes.find(key); !key.empty() && at != std::string::npos;
         at = bytes.find(key, at))
      bytes.replace(at, key.size(), "KEY");
    for (const std::string line : {"folder-identity\n", "place-identity\n"}) {
      const std::size_t at = bytes.find(line);
      if (at == std::string::npos) continue;
      const std::size_t from = at + line.size();
      bytes.replace(from, bytes.find('\n', from) - from, "ID");
    }
  }
  return files;
}

// What a start left in the folder of a layout, and what it said.
struct Outcome {
  FolderBytes before;
  FolderBytes after;
  std::string told;
};

Outcome StartAfterCutOffSave(const Layout& layout, int steps, bool keyLost) {
  TempFolder top;
  const fs::path home = MakeProgramFolder(top, layout);
  const fs::path folder = home / layout.folder;
  Outcome outcome;
  EXPECT_TRUE(LeaveCutOffSaves(home, folder, steps)) << "the save ran to its end";
  const std::string key = testing::FolderKey(home);
  if (keyLost) fs::remove(home / kProgramFolderKeyName);
  outcome.before = BytesWithoutKey(folder, key);
  for (const Message& m : StartOn(home)) outcome.told += m.text + "\n";
  outcome.after = BytesWithoutKey(folder, key);
  // Told once: the start after it has nothing to do or say.
  EXPECT_TRUE(StartOn(home).empty());
  EXPECT_EQ(BytesWithoutKey(folder, key), outcome.after);
  return outcome;
}

// The set's files as one save left them: "earlier" or "new".
std::string SaveOf(const FolderBytes& files) {
  if (files.count("T1.DAT") && files.count("T1.SPC")) {
    if (files.at("T1.DAT") == "earlier results" && files.at("T1.SPC") == "earlier specs")
      return "earlier";
    if (files.at("T1.DAT") == "new results" && files.at("T1.SPC") == "new specs") return "new";
  }
  return "a mix";
}

TEST(LinkedFolderAtStart, ACutOffSaveIsPutRightAndToldAsInThePlainFolder) {
  // Killed with one earlier file set aside, and with one new file in place.
  const int killSteps[] = {1, 3};
  for (const char* folder : kWalkedFolders) {
    for (const int steps : killSteps) {
      for (const bool keyLost : {false, true}) {
        SCOPED_TRACE(std::string(folder) + ", killed after step " + std::to_string(steps) +
                     (keyLost ? ", the key lost" : ", the key kept"));
        const Outcome plain = StartAfterCutOffSave({folder, ""}, steps, keyLost);
        // The plain folder as the start leaves it, the key kept or lost
        // (it proves nothing of this release's records): the set finished,
        // the leftover swept, nothing of the program's left.
        ASSERT_FALSE(plain.told.empty());
        EXPECT_EQ(SaveOf(plain.after), "new");
        EXPECT_EQ(plain.after.at("ENGINE.QRV"), "the earlier engine");
        for (const auto& [name, bytes] : plain.after)
          EXPECT_EQ(name.find(",velmora-"), std::string::npos) << name;
        for (const Layout& linked : LinkedLayoutsOf(folder)) {
          SCOPED_TRACE(std::string("linked at ") + linked.linkAt);
          const Outcome through = StartAfterCutOffSave(linked, steps, keyLost);
          EXPECT_EQ(through.before, plain.before);
          EXPECT_EQ(through.after, plain.after);
          EXPECT_EQ(through.told, plain.told);
        }
      }
    }
  }
}

// Links that lead back into the program folder, around in a loop, or two
// to one folder on another disk: every cut-off save is put right once, told
// once, by the path of the folder itself where it lies in the program
// folder, else by the first link to it in the order of the names.
TEST(LinkedFolderAtStart, LoopsAndTwoLinksToOneFolderPutEachSaveRightOnce) {
  TempFolder top;
  const fs::path home = MakeProgramFolder(top, {"SAVEDDTA/D", ""});
  const fs::path elsewhere = top.path() / "disk" / "X";
  fs::create_directories(elsewhere);
  fs::create_directory_symlink(home / "SAVEDDTA", home / "SAVEDDTA" / "LOOP");
  fs::create_directory_symlink(home, home / "SAVEDDTA" / "D" / "UP");
  fs::create_directory_symlink(elsewhere, home / "SAVEDDTA" / "A");
  fs::create_directory_symlink(elsewhere, home / "SAVEDDTA" / "B");
  fs::create_directory_symlink(home / "SAVEDDTA" / "D", elsewhere / "BACK");
  ASSERT_TRUE(LeaveCutOffSaves(home, home / "SAVEDDTA" / "D", 3));
  ASSERT_TRUE(LeaveCutOffSaves(home, elsewhere, 3));

  std::string told;
  for (const Message& m : EndsBeforeHangGuard("the start", [&] { return StartOn(home); }))
    told += m.text + "\n";
  const std::string sentences[] = {
      "The test A\\T1 in the folder SAVEDDTA/A of the program folder was being saved.",
      "The test D\\T1 in the folder SAVEDDTA/D of the program folder was being saved."};
  std::size_t toldSets = 0;
  for (std::size_t at = told.find("was being saved."); at != std::string::npos;
       at = told.find("was being saved.", at + 1))
    ++toldSets;
  EXPECT_EQ(toldSets, 2u) << told;
  for (const std::string& sentence : sentences)
    EXPECT_NE(told.find(sentence), std::string::npos) << told;
  for (const fs::path& folder : {home / "SAVEDDTA" / "D", elsewhere}) {
    const FolderBytes after = BytesIn(folder);
    EXPECT_EQ(SaveOf(after), "new") << folder;
    EXPECT_EQ(after.at("ENGINE.QRV"), "the earlier engine") << folder;
    for (const auto& [name, bytes] : after)
      EXPECT_EQ(name.find(",velmora-"), std::string::npos) << name;
  }
  EXPECT_TRUE(EndsBeforeHangGuard("the next start", [&] { return StartOn(home); }).empty());
}

}  // namespace
}  // namespace vm::testing::linked_folder_start
