// A run being added to the History log killed at every step of putting its
// files and the log's index in place, then the next start: the log read back
// is the one before the run or the one with it, each entry opening its own
// run's files, and the start says which.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/folder_lock_start.h"
#include "engine/spec_slots.h"
#include "platform/text_file.h"
#include "results/history_log.h"
#include "results/results_display.h"
#include "saving/program_folder_key.h"
#include "saving/save_file.h"
#include "settings/config_file.h"
#include "support/planted_record.h"
#include "support/key_losses.h"
#include "support/killed_process.h"
#include "support/shown_results_fixture.h"
#include "support/whole_set.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

// Each run is told apart by its engine's name and bore.
struct LoggedRun {
  std::string engine;
  std::string bore;
};
const LoggedRun kLoggedRuns[] = {{"RUNA.QRV", "3.501"}, {"RUNB.QRV", "3.502"}, {"RUNC.QRV", "3.503"},
                     {"RUND.QRV", "3.504"}};

class CutOffHistoryRun : public ShownResultsTest {
 protected:
  void SetUp() override {
    FillNinePointRun();
    ShowCalcResults(Context());
  }

  void Prepare(const LoggedRun& run) {
    engine.ComponentFileNames[0] = run.engine;
    engine.SpecStore[slot::Bore] = run.bore;
  }

  // A log of `length` entries holding runs A, B and C, run D ready.
  void LogOfThreeThenPrepareD(int length) {
    fs::remove_all(home.path() / "HISTORY");
    fs::remove(home.path() / kConfigFileName);
    config.History = {};
    prefs.HistoryCount = length;
    for (int i = 0; i < 3; ++i) {
      Prepare(kLoggedRuns[i]);
      ASSERT_TRUE(AddToHistoryLog(Context()));
    }
    Prepare(kLoggedRuns[3]);
    prompter.shown.clear();
  }

  // The engines of the log's entries as the index on the disk lists them,
  // newest first; each entry's specs must be of its own run.
  std::vector<std::string> LogOnDisk() {
    ConfigData read;
    EngineData scratch;
    EXPECT_TRUE(ReadWriteConfig(1, read, scratch, home.path()));
    std::vector<std::string> engines;
    for (int i = 0; i < kHistoryStoredEntries; ++i) {
      const std::string& number = read.History.HistoryFileNumbers[static_cast<std::size_t>(i)];
      if (number.empty()) break;
      const std::string name = HistoryEngineName(read.History, i);
      engines.push_back(name);
      const auto specs = ReadFileBytes(home.path() / "HISTORY" / (number + ".SPC"));
      EXPECT_TRUE(specs) << name;
      for (const LoggedRun& run : kLoggedRuns) {
        if (run.engine != name || !specs) continue;
        EXPECT_NE(specs->find(run.bore), std::string::npos) << name << " opens another run's specs";
      }
      EXPECT_TRUE(fs::exists(home.path() / "HISTORY" / (number + ".DAT"))) << name;
    }
    return engines;
  }

  std::vector<Message> Start() {
    prompter.shown.clear();
    ProgramFolderLock lock;
    EXPECT_EQ(StartOnProgramFolder(lock, home.path()), FolderLockStart::Go);
    return prompter.shown;
  }
};

TEST_F(CutOffHistoryRun, EveryKillLeavesTheLogBeforeTheRunOrWithItWhole) {
  struct Case {
    const char* what;
    int length;
    std::vector<std::string> before, after;
  };
  const Case cases[] = {
      {"a full log", 3, {"RUNC.QRV", "RUNB.QRV", "RUNA.QRV"}, {"RUND.QRV", "RUNC.QRV", "RUNB.QRV"}},
      {"a log with room",
       5,
       {"RUNC.QRV", "RUNB.QRV", "RUNA.QRV"},
       {"RUND.QRV", "RUNC.QRV", "RUNB.QRV", "RUNA.QRV"}},
  };
  for (const Case& c : cases) {
    int kills = 0;
    int withRun = 0;
    int silent = 0;
    for (int steps = 0;; ++steps) {
      SCOPED_TRACE(std::string(c.what) + ", killed after step " + std::to_string(steps));
      LogOfThreeThenPrepareD(c.length);
      const WorkEnd end = RunInOwnProcess([&] {
        KillingMover mover(steps);
        AddToHistoryLog(Context(), &mover);
      });
      ASSERT_NE(end, WorkEnd::Other);
      const std::vector<Message> told = Start();
      const std::vector<std::string> log = LogOnDisk();
      if (end == WorkEnd::Finished) {
        EXPECT_TRUE(told.empty());
        EXPECT_EQ(log, c.after);
        break;
      }
      ++kills;
      ASSERT_TRUE(log == c.before || log == c.after) << log.size() << " entries";
      const bool added = log == c.after;
      withRun += added;
      if (told.empty()) {
        // Cut off with only the record left to remove: the run stood in
        // the log whole, and nothing was completed to tell of.
        ++silent;
        EXPECT_TRUE(added);
        continue;
      }
      ASSERT_EQ(told.size(), 1u);
      EXPECT_NE(told[0].text.find(added ? "The new save was completed."
                                        : "The save was undone"),
                std::string::npos)
          << told[0].text;
      EXPECT_TRUE(Start().empty());
      EXPECT_EQ(LogOnDisk(), log);
    }
    // Cut off before and after the index went in alike.
    EXPECT_GT(withRun, 0) << c.what;
    EXPECT_LT(withRun, kills) << c.what;
    EXPECT_EQ(silent, 1) << c.what;
  }
}

// The same kills with the program folder's key file deleted or holding
// another folder's key before the start: the key proves nothing of this
// release's records, so each run comes out as with the key, the log before
// the run or with it whole, told once, and the start says no word of a
// key; the key file stays as it was found.
TEST_F(CutOffHistoryRun, WithoutTheKeyEveryKillIsPutRightAllTheSame) {
  const fs::path key = home.path() / kProgramFolderKeyName;
  const std::vector<std::string> before = {"RUNC.QRV", "RUNB.QRV", "RUNA.QRV"};
  const std::vector<std::string> after = {"RUND.QRV", "RUNC.QRV", "RUNB.QRV"};
  for (const bool theirs : {false, true}) {
    int kills = 0;
    for (int steps = 0;; ++steps) {
      SCOPED_TRACE(std::string(theirs ? "another folder's key" : "the key deleted") +
                   ", killed after step " + std::to_string(steps));
      fs::remove_all(key);
      ASSERT_FALSE(testing::FolderKey(home.path()).empty());
      LogOfThreeThenPrepareD(3);
      const WorkEnd end = RunInOwnProcess([&] {
        KillingMover mover(steps);
        AddToHistoryLog(Context(), &mover);
      });
      ASSERT_NE(end, WorkEnd::Other);
      if (end == WorkEnd::Finished) break;
      ++kills;
      fs::remove(key);
      if (theirs) {
        ASSERT_TRUE(SaveFileAtomic(key, std::string(kAnotherFoldersKey) + "\n"));
      }
      const std::optional<std::string> keyBytes = ReadFileBytes(key);
      std::string all;
      for (const Message& m : Start()) all += m.text + "\n";
      const std::vector<std::string> log = LogOnDisk();
      EXPECT_TRUE(log == before || log == after) << log.size() << " entries";
      EXPECT_EQ(all.find("key"), std::string::npos) << all;
      EXPECT_EQ(all.find("can prove"), std::string::npos) << all;
      for (const auto& [name, bytes] : BytesIn(home.path() / "HISTORY"))
        EXPECT_EQ(name.find(",velmora-"), std::string::npos) << name;
      EXPECT_EQ(ReadFileBytes(key), keyBytes);
      EXPECT_TRUE(Start().empty());
      EXPECT_EQ(LogOnDisk(), log);
    }
    EXPECT_GT(kills, 0);
  }
}

}  // namespace
}  // namespace vm::testing
