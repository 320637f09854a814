// A re-save of a test killed at every step of putting its three files in
// place, then the next start: the test opens whole, as the earlier save or
// the new one, and the user is told once which it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/folder_lock_start.h"
#include "engine/spec_slots.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "results/results_display.h"
#include "results/retrieve_specs.h"
#include "results/test_results_file.h"
#include "sim/run/record/cycle_data_file.h"
#include "support/killed_process.h"
#include "support/shown_results_fixture.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

const TestLocation kDyno{TestPlace::Library, "DYNO1", "T1"};

// What tells the two saves apart in each of the test's three files.
struct SaveMarks {
  std::string description;  // in the results file
  std::string bore;         // in the engine specs
  std::string cycles;       // appended to the cycle data
};
const SaveMarks kEarlier{"earlier save", "3.5", "earlier cycles"};
const SaveMarks kNew{"new save", "4.125", "new cycles"};

class CutOffSaveStart : public ShownResultsTest {
 protected:
  void SetUp() override {
    FillNinePointRun();
    baseCycles = *ReadFileBytes(CycleDataPath());
  }

  void Prepare(const SaveMarks& marks) {
    FillNinePointRun();
    ShowCalcResults(Context());
    engine.SpecStore[slot::Bore] = marks.bore;
    std::ofstream(CycleDataPath(), std::ios::binary | std::ios::trunc) << baseCycles
                                                                       << marks.cycles;
  }

  // The earlier save on the disk, the new one ready to be saved.
  void SaveEarlierThenPrepareNew() {
    fs::remove_all(folder());
    fs::create_directories(folder());
    Prepare(kEarlier);
    ASSERT_TRUE(SaveTestResults(Context(), kDyno, kEarlier.description));
    Prepare(kNew);
    prompter.shown.clear();
  }

  // The next start; what it told the user.
  std::vector<Message> Start() {
    prompter.shown.clear();
    ProgramFolderLock lock;
    EXPECT_EQ(StartOnProgramFolder(lock, home.path()), FolderLockStart::Go);
    return prompter.shown;
  }

  // The test opened as the program opens it, results, cycle data and
  // specs each from their own file: all three of one save.
  void ExpectOpensAs(const SaveMarks& marks) {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder()))
      files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"T1.DAT", "T1.PLT", "T1.SPC"}));

    const auto described = DescribeTestFile(folder() / "T1.DAT");
    ASSERT_TRUE(described);
    EXPECT_EQ(described->description, marks.description);
    fs::remove(CycleDataPath());
    prompter.shown.clear();
    ASSERT_TRUE(LoadTestFile(Context(), kDyno, "DAT"));
    EXPECT_TRUE(prompter.shown.empty()) << prompter.shown.front().text;
    EXPECT_EQ(ReadFileBytes(CycleDataPath()), baseCycles + marks.cycles);

    engine.SpecStore[slot::Bore] = "9.9";
    prompter.answers = {Answer::Yes, Answer::No};  // retrieve the specs, without saving first
    RetrieveSpecsForShownTest(Context());
    EXPECT_NE(shell.OpenFailedFlag, 1);
    EXPECT_EQ(engine.SpecStore[slot::Bore], marks.bore);
  }

  fs::path folder() const { return home.path() / "SAVEDDTA" / "DYNO1"; }

  std::string baseCycles;
};

TEST_F(CutOffSaveStart, EveryCutOffReSaveOpensWholeAndIsReportedOnce) {
  const std::string where =
      "The test T1.DAT in the folder " + folder().string() + " was being saved.";
  // failAt 0: the save goes forward to its end. failAt k: its k-th move
  // fails (a full disk), and the kills fall in the undoing that follows.
  for (int failAt = 0; failAt <= 6; ++failAt) {
    const int firstKill = failAt;  // kills before the failure are the forward rows
    bool killed = true;
    int kills = 0;
    for (int steps = firstKill; killed; ++steps) {
      SCOPED_TRACE("failAt " + std::to_string(failAt) + ", killed after step " +
                   std::to_string(steps));
      SaveEarlierThenPrepareNew();
      const WorkEnd end = RunInOwnProcess([&] {
        KillingMover mover(steps, failAt);
        SaveTestResults(Context(), kDyno, kNew.description, &mover);
      });
      ASSERT_NE(end, WorkEnd::Other);
      killed = end == WorkEnd::Killed;
      const std::vector<Message> told = Start();
      if (!killed) {
        // The save ran to its end: saved, or refused with its message, and
        // nothing left for the start to say.
        EXPECT_TRUE(told.empty());
        ExpectOpensAs(failAt == 0 ? kNew : kEarlier);
        break;
      }
      ++kills;
      ASSERT_EQ(told.size(), 1u);
      const std::string& text = told[0].text;
      EXPECT_NE(text.find(where), std::string::npos) << text;
      EXPECT_NE(text.find(failAt == 0 ? "The new save was completed."
                                      : "The save was undone: the test saved before under "
                                        "this name (if any) is as it was."),
                std::string::npos)
          << text;
      ExpectOpensAs(failAt == 0 ? kNew : kEarlier);
      // Told once: the start after that has nothing to say.
      EXPECT_TRUE(Start().empty());
    }
    // Forward: three set aside, three put in place, three removed and the
    // record. Undoing after the k-th move: k - 1 moves back, the record.
    EXPECT_EQ(kills, failAt == 0 ? 10 : failAt) << "failAt " << failAt;
  }
}

// The program folder moved between the cut-off save and the start: the
// start names the test's folder where the user finds it now.
TEST_F(CutOffSaveStart, TheStartNamesTheFolderWhereItIsNow) {
  SaveEarlierThenPrepareNew();
  ASSERT_EQ(RunInOwnProcess([&] {
              KillingMover mover(2);
              SaveTestResults(Context(), kDyno, kNew.description, &mover);
            }),
            WorkEnd::Killed);
  const fs::path moved = home.path().string() + "-moved";
  fs::rename(home.path(), moved);
  prompter.shown.clear();
  {
    ProgramFolderLock lock;
    EXPECT_EQ(StartOnProgramFolder(lock, moved), FolderLockStart::Go);
  }
  fs::rename(moved, home.path());
  ASSERT_EQ(prompter.shown.size(), 1u);
  const std::string& text = prompter.shown[0].text;
  EXPECT_NE(text.find("The test T1.DAT in the folder " + (moved / "SAVEDDTA" / "DYNO1").string() +
                      " was being saved."),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find(folder().string()), std::string::npos) << text;
  ExpectOpensAs(kNew);
}

// The first save of a test, cut off: the start finishes it, since there is
// no earlier test to go back to.
TEST_F(CutOffSaveStart, AFirstSaveCutOffIsFinished) {
  for (int steps = 0; steps < 4; ++steps) {
    SCOPED_TRACE(steps);
    fs::remove_all(folder());
    fs::create_directories(folder());
    Prepare(kNew);
    ASSERT_EQ(RunInOwnProcess([&] {
                KillingMover mover(steps);
                SaveTestResults(Context(), kDyno, kNew.description, &mover);
              }),
              WorkEnd::Killed);
    ASSERT_EQ(Start().size(), 1u);
    ExpectOpensAs(kNew);
  }
}

}  // namespace
}  // namespace vm::testing
