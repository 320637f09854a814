// A test's delete killed at every step, going forward and in the undoing
// after a move that fails: the next start comes out with the test whole or
// gone whole, never a companion file left behind the library's back, and
// tells the user once what it did, naming the test. The delete's files are
// generated as the user keeps them: all plain, one kept through a link to a
// file elsewhere (which stays), the engine specs shared with a chain test
// (which keeps them).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/folder_lock_start.h"
#include "results/test_library.h"
#include "results/test_library_edits.h"
#include "saving/program_folder_lock.h"
#include "support/killed_process.h"
#include "support/shown_results_fixture.h"
#include "support/temp_folder.h"

namespace vm::testing {
namespace killed_delete {
namespace fs = std::filesystem;

using Listing = std::map<std::string, std::string>;
Listing ListingOf(const fs::path& folder) {
  Listing names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (fs::is_symlink(it->symlink_status())) {
      names[name] = "link to " + fs::read_symlink(it->path()).string();
    } else {
      std::ifstream in(it->path(), std::ios::binary);
      names[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  return names;
}

enum class Layout { Plain, SpecsLinked, ResultsLinked, SpecsShared };
const char* Named(Layout l) {
  switch (l) {
    case Layout::Plain:
      return "plain files";
    case Layout::SpecsLinked:
      return "specs through a link";
    case Layout::ResultsLinked:
      return "results through a link";
    case Layout::SpecsShared:
      return "specs shared with a chain test";
  }
  return "";
}

class KilledDeleteStart : public ShownResultsTest {
 protected:
  fs::path Dyno() const { return home.path() / "SAVEDDTA" / "DYNO1"; }

  // DYNO1 holds T1 and the test T2, which no delete of T1 touches.
  void Prepare(Layout layout) {
    fs::remove_all(home.path() / "SAVEDDTA");
    fs::remove_all(away.path());
    fs::create_directories(away.path());
    fs::create_directories(Dyno());
    for (const char* name : {"T1.DAT", "T1.SPC", "T1.PLT", "T2.DAT", "T2.SPC", "T2.PLT"})
      std::ofstream(Dyno() / name, std::ios::binary) << "bytes of " << name;
    auto linkAway = [&](const std::string& name) {
      fs::rename(Dyno() / name, away.path() / name);
      fs::create_symlink(away.path() / name, Dyno() / name);
    };
    if (layout == Layout::SpecsLinked) linkAway("T1.SPC");
    if (layout == Layout::ResultsLinked) linkAway("T1.DAT");
    if (layout == Layout::SpecsShared)
      std::ofstream(Dyno() / "T1.CHN", std::ios::binary) << "chain";
  }

  // What the start says, the program folder's lock taken as the program
  // takes it.
  std::vector<std::string> Start() {
    prompter.shown.clear();
    ProgramFolderLock lock;
    EXPECT_EQ(StartOnProgramFolder(lock, home.path()), FolderLockStart::Go);
    std::vector<std::string> said;
    for (const auto& message : prompter.shown) said.push_back(message.text);
    return said;
  }

  TempFolder away;
};

TEST_F(KilledDeleteStart, ADeleteKilledAtEveryStepComesOutWholeAtTheNextStart) {
  int cases = 0, finished = 0, undone = 0;
  for (const Layout layout :
       {Layout::Plain, Layout::SpecsLinked, Layout::ResultsLinked, Layout::SpecsShared}) {
    for (const int failAt : {0, 2}) {
      bool killed = true;
      for (int steps = 0; killed; ++steps) {
        SCOPED_TRACE(std::string(Named(layout)) + ", failAt " + std::to_string(failAt) +
                     ", killed after step " + std::to_string(steps));
        ASSERT_LT(steps, 20);
        Prepare(layout);
        const Listing before = ListingOf(Dyno());
        const Listing awayBefore = ListingOf(away.path());
        const WorkEnd end = RunInOwnProcess([&] {
          KillingMover mover(steps, failAt);
          DeleteTest(home.path(), "DYNO1", "T1.DAT", &mover);
        });
        ASSERT_NE(end, WorkEnd::Other);
        killed = end == WorkEnd::Killed;
        const std::vector<std::string> said = Start();
        const Listing after = ListingOf(Dyno());
        ++cases;
        // Nothing of the program's left, T2 and the files away untouched.
        for (const auto& [name, what] : after)
          EXPECT_EQ(name.find(",velmora-"), std::string::npos) << name;
        for (const char* name : {"T2.DAT", "T2.SPC", "T2.PLT"})
          EXPECT_EQ(after.count(name) ? after.at(name) : "", before.at(name)) << name;
        EXPECT_EQ(ListingOf(away.path()), awayBefore);
        // T1 whole as it was, or gone whole: a link of it that goes after
        // the set may stay behind a kill, with its test still listed.
        Listing t1Before, t1After;
        for (const auto& [name, what] : before)
          if (name.starts_with("T1.")) t1Before[name] = what;
        for (const auto& [name, what] : after)
          if (name.starts_with("T1.")) t1After[name] = what;
        Listing kept;  // what a whole delete leaves of T1
        if (layout == Layout::SpecsShared) {
          kept = {{"T1.CHN", "chain"}, {"T1.SPC", before.at("T1.SPC")}};
        }
        const bool gone = t1After == kept;
        const bool whole = t1After == t1Before;
        // A link of T1's is taken away in a step of its own, a companion's
        // before the set of plain files, the results file's after it: cut
        // off there, T1 is still listed, for a delete again.
        bool listedPart = false;
        if (!gone && !whole && layout == Layout::SpecsLinked) {
          listedPart =
              t1After == Listing{{"T1.DAT", before.at("T1.DAT")}, {"T1.PLT", before.at("T1.PLT")}};
        }
        if (!gone && !whole && layout == Layout::ResultsLinked) {
          listedPart = t1After == Listing{{"T1.DAT", before.at("T1.DAT")}};
        }
        if (listedPart) {
          EXPECT_EQ(LibraryTests("DYNO1", false, home.path()),
                    (std::vector<std::string>{"T1.DAT", "T2.DAT"}));
        }
        EXPECT_TRUE(gone || whole || listedPart) << "T1 left with " << t1After.size() << " files";
        // Killed once its move failed (the kill then falls in the undoing),
        // or not killed at all: the test is as it was, but for a companion's
        // link that went before the set.
        if (failAt != 0 && (steps >= failAt + 1 || !killed)) {
          EXPECT_TRUE(whole || listedPart) << "a delete that failed was not undone";
        }
        finished += gone;
        undone += whole;
        // Told once, naming the test, where the start put a set right.
        ASSERT_LE(said.size(), 1u);
        if (!said.empty()) {
          EXPECT_EQ(said[0].rfind("Velmora Pro was stopped last time before it had finished "
                                  "deleting a test.",
                                  0),
                    0u)
              << said[0];
          EXPECT_NE(said[0].find("The test DYNO1\\T1 in the folder SAVEDDTA/DYNO1 of the program "
                                 "folder was being deleted.  The delete was "),
                    std::string::npos)
              << said[0];
          // The set of plain files finished or undone, told as it was.
          bool plainLeft = false;
          for (const auto& [name, what] : t1After)
            plainLeft |= !what.starts_with("link to ") && !kept.count(name);
          EXPECT_NE(said[0].find(plainLeft ? "The delete was undone: the files it had set aside "
                                             "are back in place."
                                           : "The delete was completed"),
                    std::string::npos)
              << said[0];
          // Completed with the results file's link still there: said so,
          // with the way to take it away.
          const bool resultsLinkLeft = !plainLeft && t1After.count("T1.DAT") != 0;
          EXPECT_EQ(said[0].find("but for T1.DAT, a link the user made") != std::string::npos,
                    resultsLinkLeft)
              << said[0];
        }
        // A second start finds nothing more to do or to tell.
        EXPECT_TRUE(Start().empty());
        EXPECT_EQ(ListingOf(Dyno()), after);
        // What is left of T1 the library lists, and a delete again takes
        // it whole, the files away staying.
        if (listedPart) {
          EXPECT_EQ(DeleteTest(home.path(), "DYNO1", "T1.DAT"), std::nullopt);
          for (const auto& [name, what] : ListingOf(Dyno()))
            EXPECT_FALSE(name.starts_with("T1.")) << name;
          EXPECT_EQ(ListingOf(away.path()), awayBefore);
        }
      }
    }
  }
  EXPECT_GT(finished, 0);
  EXPECT_GT(undone, 0);
  RecordProperty("cases", cases);
}

}  // namespace killed_delete
}  // namespace vm::testing
