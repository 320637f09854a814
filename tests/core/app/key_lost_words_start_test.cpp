// The start's words on a save of a test cut off under the last release
// (its record under the last release's name) while the program folder's
// key file was lost: the record proves nothing then, so the start changes
// nothing and tells where each piece of the test lies. What it says of the test is
// what the disk shows: whole as changed once every new file is in place
// and the earlier ones are set aside or removed, and a staged name whose
// file was moved into its place is not named as missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "saving/file_set.h"
#include "saving/file_set_record.h"
#include "saving/program_folder_key.h"
#include "saving/save_file.h"
#include "support/planted_record.h"
#include "support/killed_process.h"
#include "support/program_start.h"
#include "support/temp_folder.h"

// A namespace of its own: the folder's tests are compiled together.
namespace vm::testing::key_lost_words_start {
namespace {
namespace fs = std::filesystem;

const char* const kEndings[] = {".DAT", ".SPC", ".PLT"};

// The test T1 of the test folder WALK14 saved again, the save killed after
// `steps` steps (three set aside, three put in place, three removed, the
// record), its record then under the last release's name, the key file
// lost, and the start; what it said.
std::string SaidAfterSaveKilled(int steps) {
  TempFolder home;
  home.Write("VMPCNFG.QRV", "the configuration");
  EXPECT_FALSE(testing::FolderKey(home.path()).empty());
  const fs::path folder = home.path() / "SAVEDDTA" / "WALK14";
  std::vector<FileReplacement> set;
  for (const char* ending : kEndings) {
    home.Write("SAVEDDTA/WALK14/T1" + std::string(ending), std::string("earlier") + ending);
    const fs::path file = folder / ("T1" + std::string(ending));
    EXPECT_TRUE(WriteStagedFile(StagingPath(file), std::string("new") + ending, nullptr));
    set.push_back({StagingPath(file), file});
  }
  const WorkEnd end = RunInOwnProcess([&] {
    KillingMover mover(steps);
    ReplaceFileSet(set, nullptr, nullptr, &mover, FileSetKind::Save);
  });
  EXPECT_EQ(end, WorkEnd::Killed);
  const fs::path record = FileSetRecordPath(folder / "T1.DAT");
  fs::rename(record, record.string().substr(0, record.string().size() -
                                                    kFileSetRecordSuffix.size()) +
                         std::string(kLastReleaseRecordSuffix));
  fs::remove(home.path() / kProgramFolderKeyName);
  std::string said;
  for (const Message& m : StartOn(home.path())) said += m.text + "\n";
  return said;
}

TEST(KeyLostWordsAtStart, ATestWholeAsChangedIsToldSoWithItsEarlierPieces) {
  // Every new file in place, the earlier ones all set aside, then one, two
  // of them removed.
  for (const int steps : {6, 7, 8}) {
    SCOPED_TRACE("killed after step " + std::to_string(steps));
    const std::string said = SaidAfterSaveKilled(steps);
    EXPECT_NE(said.find("The test WALK14\\T1 in the folder SAVEDDTA/WALK14 of the program folder is "
                        "whole as changed: "
                        "the new T1.DAT is in its place; the new T1.SPC is in its place; the new "
                        "T1.PLT is in its place; the earlier T1.DAT "),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("incomplete or mixed"), std::string::npos) << said;
    EXPECT_EQ(said.find("To make a test whole"), std::string::npos) << said;
  }
}

TEST(KeyLostWordsAtStart, AStagedNameWhoseFileIsInPlaceIsNotCalledMissing) {
  // T1.DAT in its place, T1.SPC and T1.PLT waiting under their staged names.
  const std::string said = SaidAfterSaveKilled(4);
  EXPECT_NE(said.find("the new T1.DAT is in its place"), std::string::npos) << said;
  EXPECT_EQ(said.find("T1.DAT,velmora-staging"), std::string::npos) << said;
  EXPECT_NE(said.find("the new T1.SPC lies in T1.SPC,velmora-staging"), std::string::npos) << said;
}

}  // namespace
}  // namespace vm::testing::key_lost_words_start
