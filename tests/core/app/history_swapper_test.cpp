// The History folder swapped for a link to a folder outside around every
// step of a run added to the log: its looks at the folder, the moves and
// removals of its files, the proofs and the index going in. Three ways of
// swapping are generated at each step: swapped and put back at the next
// step; swapped until the run ends; the folder taken away for a step (its
// name leading nowhere), then the link put in its place, then the folder
// put back. Whatever the interleaving, when the run ends every entry the
// index on the disk lists has its files in the folder the name HISTORY
// leads to then, or the swap came after the run was added; nothing is
// written outside; a run not added is told; and once the folder is back
// nothing of the program's is left, and no History folder was made beside
// the real one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/text_file.h"
#include "results/history_log.h"
#include "results/results_display.h"
#include "settings/config_file.h"
#include "support/shown_results_fixture.h"
#include "support/temp_folder.h"

namespace vm::testing {
namespace history_swap {
namespace fs = std::filesystem;

using Listing = std::map<std::string, std::string>;
Listing ListingOf(const fs::path& folder) {
  Listing names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (fs::is_symlink(it->symlink_status())) {
      names[name] = "link to " + fs::read_symlink(it->path()).string();
    } else if (fs::is_regular_file(it->symlink_status())) {
      names[name] = ReadFileBytes(it->path()).value_or("?");
    } else {
      names[name] = "(folder)";
    }
  }
  return names;
}

enum class Swap { ForOneStep, UntilTheEnd, AwayThenLinked };
const char* Named(Swap s) {
  return s == Swap::ForOneStep    ? "swapped for one step"
         : s == Swap::UntilTheEnd ? "swapped until the end"
                                  : "taken away, then linked";
}

// Renames and removes as the program's mover does, and at its `at`-th step
// (moves, removals and the steps between, from 0) swaps the folder
// `folder` for a link to `outside` as `how` says. Notes the first step at
// which `indexed()` holds: the index is on the disk with the run.
class HistorySwapper final : public FileMover {
 public:
  HistorySwapper(fs::path folder, fs::path outside, Swap how, int at, std::function<bool()> indexed)
      : folder_(std::move(folder)),
        outside_(std::move(outside)),
        how_(how),
        at_(at),
        indexed_(std::move(indexed)) {}
  void Move(const fs::path& from, const fs::path& to, std::error_code& ec) override {
    Step();
    fs::rename(from, to, ec);
  }
  void Remove(const fs::path& path, std::error_code& ec) override {
    Step();
    fs::remove(path, ec);
  }
  void Between() override { Step(); }

  bool reached() const { return reached_; }
  // The step the index was first found in with the run; -1 if never.
  int indexedAt() const { return indexedAt_; }
  // The folder back in its place; false where something else took its
  // name meanwhile (a folder the program made), which stays.
  bool PutBack() {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(folder_, ec))) fs::remove(folder_, ec);
    if (!fs::exists(fs::symlink_status(Real(), ec))) return true;
    if (fs::exists(fs::symlink_status(folder_, ec))) return false;
    fs::rename(Real(), folder_, ec);
    return !ec;
  }
  fs::path Real() const { return folder_.string() + " REAL"; }

 private:
  void Step() {
    const int step = steps_++;
    if (indexedAt_ < 0 && indexed_()) indexedAt_ = step;
    std::error_code ec;
    const int since = step - at_;
    if (since < 0) return;
    if (since == 0) {
      reached_ = true;
      fs::rename(folder_, Real(), ec);
      if (how_ != Swap::AwayThenLinked) fs::create_symlink(outside_, folder_, ec);
      return;
    }
    if (how_ == Swap::AwayThenLinked && since == 1) {
      fs::create_symlink(outside_, folder_, ec);
      return;
    }
    const int backAt = how_ == Swap::ForOneStep ? 1 : how_ == Swap::AwayThenLinked ? 2 : -1;
    if (since == backAt) PutBack();
  }
  fs::path folder_, outside_;
  Swap how_;
  int at_;
  std::function<bool()> indexed_;
  int steps_ = 0;
  int indexedAt_ = -1;
  bool reached_ = false;
};

class HistorySwap : public ShownResultsTest {
 protected:
  fs::path History() const { return home.path() / "HISTORY"; }

  // A nine-point run shown afresh, with `outside` the only files of the
  // folder away; over an `earlier` run in the log of one entry, which the
  // new run drops and whose files it takes over.
  void FreshRun(const Listing& outside, bool earlier) {
    fs::remove_all(History());
    fs::remove_all(History().string() + " REAL");
    fs::remove(home.path() / kConfigFileName);
    fs::remove_all(away.path());
    fs::create_directories(away.path());
    for (const auto& [name, bytes] : outside)
      std::ofstream(away.path() / name, std::ios::binary) << bytes;
    config = ConfigData{};
    prefs.HistoryCount = 1;
    FillNinePointRun();
    ShowCalcResults(Context());
    engine.ComponentFileNames[0] = "Untitled";
    fs::create_directories(History());
    if (earlier) {
      ASSERT_TRUE(AddToHistoryLog(Context()));
    }
    // The new run's entry told from the earlier one by its engine's name.
    engine.ComponentFileNames[0] = "Second";
    prompter.shown.clear();
  }

  // The log's index as the disk holds it; nothing where there is none.
  std::optional<HistoryIndex> IndexOnDisk() {
    if (!fs::exists(home.path() / kConfigFileName)) return std::nullopt;
    ConfigData read;
    EngineData scratch;
    if (!ReadWriteConfig(1, read, scratch, home.path())) return std::nullopt;
    return read.History;
  }

  TempFolder away;
};

TEST_F(HistorySwap, AroundEveryStepOfTheRunTheLogListsOnlyWhatHistoryHolds) {
  const Listing outsideRun = {
      {"00.DAT", "outside results"}, {"00.SPC", "outside specs"}, {"00.PLT", "outside cycles"}};
  int cases = 0, added = 0, refused = 0, afterAdded = 0;
  for (const bool earlier : {false, true}) {
    for (const Swap how : {Swap::ForOneStep, Swap::UntilTheEnd, Swap::AwayThenLinked}) {
      for (int at = 0;; ++at) {
        SCOPED_TRACE(std::string(earlier ? "over an earlier run, " : "first run, ") + Named(how) +
                     " at step " + std::to_string(at));
        ASSERT_LT(at, 60);
        ASSERT_NO_FATAL_FAILURE(FreshRun(outsideRun, earlier));
        const std::string realFolder = fs::canonical(History()).string();
        const std::optional<HistoryIndex> indexBefore = IndexOnDisk();
        std::string newTitle;
        HistorySwapper swapper(History(), away.path(), how, at, [&] {
          const std::optional<HistoryIndex> now = IndexOnDisk();
          return now && !newTitle.empty() && now->HistoryTitles[0] == newTitle;
        });
        // The title the run gives its entry: the log's own, for the
        // mover to tell the index with the run.
        newTitle = HistoryTitle(Context().Now(), "Second");
        const bool done = AddToHistoryLog(Context(), &swapper);
        if (!swapper.reached()) {
          swapper.PutBack();
          break;
        }
        ++cases;
        // When the run ends: every entry listed is in the folder the name
        // leads to then, unless the swap came after the run was added.
        const std::optional<HistoryIndex> index = IndexOnDisk();
        const bool swapAfterAdded = swapper.indexedAt() >= 0 && at > swapper.indexedAt() + 1;
        if (done) {
          ++added;
          ASSERT_TRUE(index);
          EXPECT_EQ(index->HistoryTitles[0], newTitle);
          if (!swapAfterAdded) {
            EXPECT_TRUE(fs::exists(History() / (index->HistoryFileNumbers[0] + ".DAT")))
                << "the log lists an entry that is not in HISTORY";
          } else {
            ++afterAdded;
          }
          EXPECT_TRUE(prompter.shown.empty());
        } else {
          ++refused;
          // Not added: the index as it was, and said so once.
          EXPECT_EQ(index.has_value(), indexBefore.has_value());
          if (index && indexBefore) {
            EXPECT_EQ(index->HistoryTitles, indexBefore->HistoryTitles);
          }
          ASSERT_EQ(prompter.shown.size(), 1u);
          EXPECT_NE(prompter.shown[0].text.find("could not be added to the History Log"),
                    std::string::npos)
              << prompter.shown[0].text;
          EXPECT_EQ(prompter.shown[0].text.find("/proc/"), std::string::npos);
        }
        // Nothing written outside, told or untold.
        EXPECT_EQ(ListingOf(away.path()), outsideRun);
        // The folder back: no History folder made beside it, nothing of the
        // program's left in it or in the program folder.
        EXPECT_TRUE(swapper.PutBack()) << "a History folder was made beside the real one";
        ASSERT_TRUE(fs::is_directory(fs::symlink_status(History())));
        EXPECT_EQ(fs::canonical(History()).string(), realFolder);
        for (const fs::path& where : {History(), home.path()})
          for (const auto& [name, what] : ListingOf(where))
            EXPECT_EQ(name.find(",velmora-"), std::string::npos) << where / name;
        // The log as the disk keeps it, once the folder is back: each entry
        // it lists opens its own files.
        if (const std::optional<HistoryIndex> kept = IndexOnDisk()) {
          if (!kept->HistoryFileNumbers[0].empty() && !swapAfterAdded) {
            EXPECT_TRUE(fs::exists(History() / (kept->HistoryFileNumbers[0] + ".DAT")));
          }
        }
      }
    }
  }
  EXPECT_GT(added, 0);
  EXPECT_GT(refused, 0);
  RecordProperty("cases", cases);
  RecordProperty("added", added);
  RecordProperty("refused", refused);
  RecordProperty("swappedAfterAdded", afterAdded);
}

}  // namespace history_swap
}  // namespace vm::testing
