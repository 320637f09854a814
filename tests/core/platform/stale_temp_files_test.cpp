/*
 * Sweeps a temporary home folder twice and checks, by the counts returned and by which files
 * remain, that leftover names go and lookalikes stay.
 */
#include "platform/stale_temp_files.h"

#include <gtest/gtest.h>

#include "platform/text_file.h"
#include "support/temp_folder.h"

namespace vm {
namespace {
namespace fs = std::filesystem;

TEST(RemoveStaleTempFiles, RemovesWhatInterruptedSavesLeftAndNothingElse) {
  testing::TempFolder home;
  // HISTORY/00.DAT.tmp goes though no 00.DAT stands beside it, while notes.tmp, equally alone,
  // stays: the ending by itself proves nothing.
  const struct {
    const char* file;
    bool left;  // by an interrupted save
  } files[] = {
      {"VMPCNFG.QRV.tmp", true},
      {"HISTORY/00.DAT.tmp", true},
      {"SAVEDDTA/DYNO1/T1.PLT.tmp", true},
      {"Users Head Files/My Head.QRV.tmp", true},
      {"pref.tmp", true},  // beside "pref"
      {"pref", false},
      {"VMPCNFG.QRV", false},
      {"PLOTDATA/PLOTDATA.TMP", false},
      {"Users Head Files/notes.tmp", false},
      {"SAVEDDTA/DYNO1/T1.DAT", false},
      {".tmp", false},
  };
  for (const auto& f : files) home.Write(f.file, "bytes");
  // A save's own temporary name, as the program forms it.
  EXPECT_EQ(SaveTempPath(home.path() / "VMPCNFG.QRV"), home.path() / "VMPCNFG.QRV.tmp");

  // Must equal the number of rows marked true above, so a new leftover row raises it.
  EXPECT_EQ(RemoveStaleTempFiles(home.path()), 5);
  for (const auto& f : files) EXPECT_EQ(fs::exists(home.path() / f.file), !f.left) << f.file;
  EXPECT_EQ(RemoveStaleTempFiles(home.path()), 0);
}

}  // namespace
}  // namespace vm
