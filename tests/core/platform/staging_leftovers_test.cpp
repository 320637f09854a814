#include "platform/staging_leftovers.h"

#include <gtest/gtest.h>

#include "platform/text_file.h"
#include "support/temp_folder.h"

namespace vm {
namespace {
namespace fs = std::filesystem;

TEST(RemoveStagingLeftovers, RemovesTheProgramsStagingFilesAndNothingElse) {
  testing::TempFolder home;
  const std::string staging(kStagingSuffix);
  const struct {
    std::string file;
    bool staging;  // a name only the program's saves give
  } files[] = {
      {"VMPCNFG.QRV" + staging, true},
      {"HISTORY/00.DAT" + staging, true},
      {"SAVEDDTA/DYNO1/T1.PLT" + staging + staging, true},
      {"Users Head Files/My Head.QRV" + staging, true},
      {"mystuff/notes" + staging, true},
      {"VMPCNFG.QRV", false},
      {"VMPCNFG.QRV.tmp", false},
      {"pref.tmp", false},
      {"pref", false},
      {"PLOTDATA/PLOTDATA.TMP", false},
      {"SAVEDDTA/DYNO1/T1.DAT.part", false},
      {"Users Head Files/notes.tmp", false},
      {staging, false},
      {"mystuff/notes" + staging + ".txt", false},
  };
  for (const auto& f : files) home.Write(f.file, "bytes");
  fs::create_directories(home.path() / ("folder" + staging));
  // A save's staging name, as the program forms it.
  EXPECT_EQ(StagingPath(home.path() / "VMPCNFG.QRV"), home.path() / ("VMPCNFG.QRV" + staging));

  EXPECT_EQ(RemoveStagingLeftovers(home.path()), 5);
  for (const auto& f : files) EXPECT_EQ(fs::exists(home.path() / f.file), !f.staging) << f.file;
  EXPECT_TRUE(fs::is_directory(home.path() / ("folder" + staging)));
  EXPECT_EQ(RemoveStagingLeftovers(home.path()), 0);
}

}  // namespace
}  // namespace vm
