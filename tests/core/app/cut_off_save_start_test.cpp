// A re-save of a test killed at every step of putting its three files in
// place, then the next start: the test opens whole, as the earlier save or
// the new one, and the user is told once which it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/folder_lock_start.h"
#include "engine/spec_slots.h"
#include "platform/program_folder.h"
#include "platform/sha256.h"
#include "platform/text_file.h"
#include "results/results_display.h"
#include "results/retrieve_specs.h"
#include "results/test_library_edits.h"
#include "results/test_results_file.h"
#include "saving/file_set_record.h"
#include "saving/program_folder_key.h"
#include "saving/save_file.h"
#include "sim/run/record/cycle_data_file.h"
#include "support/planted_record.h"
#include "support/key_losses.h"
#include "support/killed_process.h"
#include "support/shown_results_fixture.h"
#include "support/whole_set.h"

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
// The user's own files beside the test, under names the start keeps files
// under: never removed, never written over.
const FolderBytes kUsersFiles = {{"T1.DAT.earlier", "the user's T1.DAT.earlier"},
                                 {"T1.DAT,velmora-changing.unknown", "the user's notes"}};
// A re-save going forward: three files set aside, three put in place,
// three removed, and the record.
constexpr int kForwardSteps = 10;

class CutOffSaveStart : public ShownResultsTest {
 protected:
  void SetUp() override {
    FillNinePointRun();
    baseCycles = *ReadFileBytes(CycleDataPath(programFolder));
  }

  void Prepare(const SaveMarks& marks) {
    FillNinePointRun();
    ShowCalcResults(Context());
    engine.SpecStore[slot::Bore] = marks.bore;
    std::ofstream(CycleDataPath(programFolder), std::ios::binary | std::ios::trunc)
        << baseCycles << marks.cycles;
  }

  // The earlier save on the disk beside the user's own files under names
  // the start keeps files under, the new one ready to be saved.
  void SaveEarlierThenPrepareNew() {
    fs::remove_all(folder());
    fs::create_directories(folder());
    Prepare(kEarlier);
    ASSERT_TRUE(SaveTestResults(Context(), kDyno, kEarlier.description));
    users = kUsersFiles;
    for (const auto& [name, bytes] : users) ASSERT_TRUE(SaveFileAtomic(folder() / name, bytes));
    Prepare(kNew);
    prompter.shown.clear();
  }

  // The new one's save, its process killed after `steps` steps (moves and
  // removals), with its `failAt`-th move failing first where that is not 0;
  // how the process ended.
  WorkEnd SaveNewKilledAfter(int steps, int failAt = 0) {
    return RunInOwnProcess([&] {
      KillingMover mover(steps, failAt);
      SaveTestResults(Context(), kDyno, kNew.description, &mover);
    });
  }

  // The next start; what it told the user.
  std::vector<Message> Start() {
    prompter.shown.clear();
    ProgramFolderLock lock;
    EXPECT_EQ(StartOnProgramFolder(lock, home.path()), FolderLockStart::Go);
    return prompter.shown;
  }

  // The test opened as the program opens it, results, cycle data and
  // specs each from their own file: all three of one save. Beside it the
  // user's files as they were, and, where `keptBeside`, what the start
  // kept.
  void ExpectOpensAs(const SaveMarks& marks, bool keptBeside = false) {
    const FolderBytes files = BytesIn(folder());
    std::vector<std::string> tests;
    for (const auto& [name, bytes] : TestFilesBesideKept(files, users)) tests.push_back(name);
    EXPECT_EQ(tests, (std::vector<std::string>{"T1.DAT", "T1.PLT", "T1.SPC"}));
    for (const auto& [name, bytes] : files) {
      if (!IsTestFileName(name) && !keptBeside) {
        EXPECT_TRUE(users.count(name)) << name;
      }
    }
    for (const auto& [name, bytes] : users) {
      ASSERT_TRUE(files.count(name)) << name;
      EXPECT_EQ(files.at(name), bytes) << name;
    }

    const auto described = DescribeTestFile(folder() / "T1.DAT");
    ASSERT_TRUE(described);
    EXPECT_EQ(described->description, marks.description);
    fs::remove(CycleDataPath(programFolder));
    prompter.shown.clear();
    ASSERT_TRUE(LoadTestFile(Context(), kDyno, "DAT"));
    EXPECT_TRUE(prompter.shown.empty()) << prompter.shown.front().text;
    EXPECT_EQ(ReadFileBytes(CycleDataPath(programFolder)), baseCycles + marks.cycles);

    engine.SpecStore[slot::Bore] = "9.9";
    prompter.answers = {Answer::Yes, Answer::No};  // retrieve the specs, without saving first
    RetrieveSpecsForShownTest(Context());
    EXPECT_NE(shell.OpenFailedFlag, 1);
    EXPECT_EQ(engine.SpecStore[slot::Bore], marks.bore);
  }

  fs::path folder() const { return home.path() / "SAVEDDTA" / "DYNO1"; }

  std::string baseCycles;
  // The user's files beside the test.
  FolderBytes users;
};

// The sentence a cut-off save of T1 is told in.
const std::string kWhere =
    "The test DYNO1\\T1 in the folder SAVEDDTA/DYNO1 of the program folder was being saved.";

TEST_F(CutOffSaveStart, EveryCutOffReSaveOpensWholeAndIsReportedOnce) {
  const std::string& where = kWhere;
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
      const WorkEnd end = SaveNewKilledAfter(steps, failAt);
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
      ExpectOpensAs(failAt == 0 ? kNew : kEarlier);
      // Cut off with only its record left to remove, the new save stood
      // whole: nothing was completed, and nothing is said.
      if (failAt == 0 && steps == kForwardSteps - 1) {
        EXPECT_TRUE(told.empty()) << told.front().text;
        continue;
      }
      ASSERT_EQ(told.size(), 1u);
      const std::string& text = told[0].text;
      EXPECT_NE(text.find(where), std::string::npos) << text;
      EXPECT_NE(text.find(failAt == 0 ? "The new save was completed."
                                      : "The save was undone: the test saved before under "
                                        "this name is as it was."),
                std::string::npos)
          << text;
      EXPECT_EQ(text.find(home.path().string()), std::string::npos) << text;
      // Told once: the start after that has nothing to say.
      EXPECT_TRUE(Start().empty());
    }
    // Forward: three set aside, three put in place, three removed and the
    // record. Undoing after the k-th move: k - 1 moves back, the three
    // staged files removed while the record names them, the record.
    EXPECT_EQ(kills, failAt == 0 ? kForwardSteps : failAt + 3) << "failAt " << failAt;
  }
}

// The program folder moved between the cut-off save and the start: the
// start names the test's folder where the user finds it now, from the
// program folder.
TEST_F(CutOffSaveStart, TheStartNamesTheFolderWhereItIsNow) {
  SaveEarlierThenPrepareNew();
  ASSERT_EQ(SaveNewKilledAfter(2), WorkEnd::Killed);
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
  EXPECT_NE(text.find(kWhere), std::string::npos) << text;
  EXPECT_EQ(text.find(moved.string()), std::string::npos) << text;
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
    ASSERT_EQ(SaveNewKilledAfter(steps), WorkEnd::Killed);
    // Killed before removing its record alone, the save was whole.
    EXPECT_EQ(Start().size(), steps < 3 ? 1u : 0u);
    ExpectOpensAs(kNew);
  }
}

// The program folder's key file lost after a re-save was cut off: the key
// proves nothing of this release's records, so the start puts the save
// right all the same, as it does with the key there, says no word of the
// key, and leaves the key file as it found it (a folder, a link the user
// made, a damaged file: none is made anew or replaced). No byte of the
// earlier save or of the user's files beside it is lost.
class CutOffSaveStartKeyLost : public CutOffSaveStart,
                               public ::testing::WithParamInterface<KeyLoss> {};

TEST_P(CutOffSaveStartKeyLost, LosesNoSave) {
  const KeyLoss& loss = GetParam();
  const fs::path key = home.path() / kProgramFolderKeyName;
  const fs::path elsewhere = home.path().string() + "-elsewhere.key";
  const std::string theirs = "0123456789abcdef0123456789abcdef\n";
  for (int failAt = 0; failAt <= 6; ++failAt) {
    bool killed = true;
    for (int steps = failAt; killed; ++steps) {
      SCOPED_TRACE("failAt " + std::to_string(failAt) + ", killed after step " +
                   std::to_string(steps));
      // A key of this folder's, as the last release made it, at the save.
      fs::remove_all(key);
      ASSERT_FALSE(testing::FolderKey(home.path()).empty());
      SaveEarlierThenPrepareNew();
      const WorkEnd end = SaveNewKilledAfter(steps, failAt);
      ASSERT_NE(end, WorkEnd::Other);
      killed = end == WorkEnd::Killed;
      ASSERT_TRUE(SaveFileAtomic(elsewhere, theirs));
      loss.lose(key, elsewhere);
      const fs::file_status keyBefore = fs::symlink_status(key);
      const std::optional<std::string> keyBytes = ReadFileBytes(key);

      const std::vector<Message> told = Start();
      EXPECT_EQ(ReadFileBytes(elsewhere), theirs);
      std::string all;
      for (const Message& m : told) all += m.text + "\n";
      const bool whole = !killed || (failAt == 0 && steps == kForwardSteps - 1);
      ExpectOpensAs(failAt == 0 ? kNew : kEarlier);
      EXPECT_EQ(all.find(kWhere) != std::string::npos, !whole) << all;
      EXPECT_EQ(all.find("key"), std::string::npos) << all;
      EXPECT_EQ(all.find("Velmora Pro can prove"), std::string::npos) << all;
      // Whatever the start has to say, it says in one message.
      EXPECT_LE(told.size(), 1u) << all;
      // The key file as the loss left it.
      EXPECT_EQ(fs::symlink_status(key).type(), keyBefore.type());
      EXPECT_EQ(ReadFileBytes(key), keyBytes);
      // Told once: the start after that has nothing to say, and the
      // folder stays as it is.
      const FolderBytes once = BytesIn(folder());
      EXPECT_TRUE(Start().empty());
      EXPECT_EQ(BytesIn(folder()), once);
    }
  }
  fs::remove(elsewhere);
}

INSTANTIATE_TEST_SUITE_P(KeyFile, CutOffSaveStartKeyLost, ::testing::ValuesIn(kKeyLosses),
                         KeyLossName);

// A test renamed over another, or copied over another from a second
// folder, its process killed at every step going forward and in the
// undoing after a failed move, beside the user's files under names the
// start keeps files under, with the key file as the program made it, lost,
// or holding another program folder's key (copied in from there): the key
// proves nothing of this release's records, so the start puts each right
// whatever the key file holds. No byte is lost, no file of the user's is
// touched.
TEST_F(CutOffSaveStart, EveryCutOffRenamingOrCopyComesOutWholeWhateverTheKeyFile) {
  const FolderBytes users = {{"T2.DAT.earlier", "the user's T2.DAT.earlier"},
                             {"T2.DAT,velmora-changing.unknown", "the user's notes"}};
  // (An earlier start kept files under ".earlier" names: a user's file so
  // named stays as it is.)
  const FolderBytes t1 = {{"T1.DAT", "t1 results"}, {"T1.SPC", "t1 specs"}, {"T1.PLT", "t1 cycles"}};
  const FolderBytes t2 = {{"T2.DAT", "t2 results"}, {"T2.SPC", "t2 specs"}, {"T2.PLT", "t2 cycles"}};
  const FolderBytes t1AsT2 = {
      {"T2.DAT", "t1 results"}, {"T2.SPC", "t1 specs"}, {"T2.PLT", "t1 cycles"}};
  auto with = [](FolderBytes a, const FolderBytes& b) {
    a.insert(b.begin(), b.end());
    return a;
  };
  const fs::path other = home.path() / "SAVEDDTA" / "DYNO2";
  struct Case {
    const char* what;
    FolderBytes earlier;  // the tests in DYNO1 before
    FolderBytes later;    // after
    void (*run)(const fs::path& home, FileMover*);
    std::string told;
  };
  const Case cases[] = {
      {"a renaming over another", with(t1, t2), t1AsT2,
       [](const fs::path& home, FileMover* m) { RenameTest(home, "DYNO1", "T1.DAT", "T2", m); },
       "The test DYNO1\\T1 in the folder SAVEDDTA/DYNO1 of the program folder was being renamed T2."},
      {"a copy over another", t2, t1AsT2,
       [](const fs::path& home, FileMover* m) { CopyTest(home, "DYNO2", "T2.DAT", "DYNO1", m); },
       "The test DYNO1\\T2 was being copied to the folder SAVEDDTA/DYNO1 of the program folder."},
  };
  const fs::path key = home.path() / kProgramFolderKeyName;
  enum class KeyFile { Kept, Deleted, Theirs };
  // Three set aside, three moved, three removed, and the record.
  constexpr int kSteps = 10;
  for (const Case& c : cases) {
    for (const KeyFile keyFile : {KeyFile::Kept, KeyFile::Deleted, KeyFile::Theirs}) {
      // failAt 0: forward to the end; 5: the second move fails, then undone.
      for (const int failAt : {0, 5}) {
        bool killed = true;
        for (int steps = failAt; killed; ++steps) {
          SCOPED_TRACE(std::string(c.what) + ", key file " +
                       std::to_string(static_cast<int>(keyFile)) + ", failAt " +
                       std::to_string(failAt) + ", killed after step " + std::to_string(steps));
          fs::remove_all(key);
          ASSERT_FALSE(testing::FolderKey(home.path()).empty());
          fs::remove_all(folder());
          fs::remove_all(other);
          fs::create_directories(folder());
          fs::create_directories(other);
          for (const auto& [name, bytes] : with(c.earlier, users))
            ASSERT_TRUE(SaveFileAtomic(folder() / name, bytes));
          // The copy's source: T1's bytes as the test T2 of another folder.
          for (const auto& [name, bytes] : t1AsT2) ASSERT_TRUE(SaveFileAtomic(other / name, bytes));
          const WorkEnd end = RunInOwnProcess([&] {
            KillingMover mover(steps, failAt);
            c.run(programFolder, &mover);
          });
          ASSERT_NE(end, WorkEnd::Other);
          killed = end == WorkEnd::Killed;
          if (keyFile == KeyFile::Deleted) fs::remove(key);
          if (keyFile == KeyFile::Theirs) {
            ASSERT_TRUE(SaveFileAtomic(key, std::string(kAnotherFoldersKey) + "\n"));
          }

          const FolderBytes before = BytesIn(folder());
          const std::vector<Message> told = Start();
          std::string all;
          for (const Message& m : told) all += m.text + "\n";
          const FolderBytes after = BytesIn(folder());
          for (const auto& [name, bytes] : users) EXPECT_EQ(after.at(name), bytes) << name;
          const bool whole = !killed || (failAt == 0 && steps == kSteps - 1);
          EXPECT_EQ(after, with(failAt == 0 ? c.later : c.earlier, users));
          EXPECT_EQ(all.find(c.told) != std::string::npos, !whole) << all;
          EXPECT_EQ(all.find("key"), std::string::npos) << all;
          EXPECT_EQ(BytesIn(other), t1AsT2);
          EXPECT_TRUE(Start().empty());
          EXPECT_EQ(BytesIn(folder()), after);
        }
      }
    }
  }
}

// A folder named as the key file from before the saves on: no key is ever
// made, and none is needed: every cut-off save is put right as in a folder
// with its key, and the start says no word of the key.
TEST_F(CutOffSaveStart, WithNoKeyEverMadeEveryCutOffReSaveIsPutRight) {
  const fs::path key = home.path() / kProgramFolderKeyName;
  fs::remove_all(key);
  fs::create_directory(key);
  for (int failAt = 0; failAt <= 6; ++failAt) {
    bool killed = true;
    for (int steps = failAt; killed; ++steps) {
      SCOPED_TRACE("failAt " + std::to_string(failAt) + ", killed after step " +
                   std::to_string(steps));
      SaveEarlierThenPrepareNew();
      const WorkEnd end = SaveNewKilledAfter(steps, failAt);
      ASSERT_NE(end, WorkEnd::Other);
      killed = end == WorkEnd::Killed;
      std::string all;
      for (const Message& m : Start()) all += m.text + "\n";
      ExpectOpensAs(failAt == 0 ? kNew : kEarlier);
      EXPECT_EQ(all.find("key"), std::string::npos) << all;
      EXPECT_EQ(all.find("can prove"), std::string::npos) << all;
      // Nothing of the program's left: the user's files under such names
      // stay as they are.
      for (const auto& [name, bytes] : BytesIn(folder())) {
        if (!users.count(name)) {
          EXPECT_EQ(name.find(",velmora-"), std::string::npos) << name;
        }
      }
      EXPECT_TRUE(fs::is_directory(fs::symlink_status(key)));
    }
  }
}

// A re-save cut off, then a file of another's put under a name the set
// uses, or over one of its files: the start moves and removes only files
// holding the bytes its record recorded, so the user's file stays as it is
// and the test opens whole. A user's file under the name an earlier file is
// set aside under beside a save not yet begun: the save is undone, with
// the key or without it, never finished over it.
TEST_F(CutOffSaveStart, TheStartMovesOnlyFilesHoldingTheBytesItRecorded) {
  struct Case {
    const char* what;
    int steps;          // the save killed after
    const char* file;   // then this file written
    bool keyKept;
    const SaveMarks* opensAs;
    const char* told;
  };
  const Case cases[] = {
      {"the user's file under the results' set-aside name, the key kept", 0,
       "T1.DAT,velmora-previous", true, &kEarlier,
       "The save was undone: the test saved before under this name is as it was."},
      {"the user's file under the results' set-aside name, the key deleted", 0,
       "T1.DAT,velmora-previous", false, &kEarlier,
       "The save was undone: the test saved before under this name is as it was."},
      {"another's file under the staged specs' name, part-way", 4, "T1.SPC,velmora-staging",
       true, &kEarlier,
       "The save was undone: the test saved before under this name is as it was."},
      {"the user's file over the specs set aside, the new test in place", 7,
       "T1.SPC,velmora-previous", true, &kNew, "The new save was completed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home.path() / kProgramFolderKeyName);
    ASSERT_FALSE(testing::FolderKey(home.path()).empty());
    SaveEarlierThenPrepareNew();
    ASSERT_EQ(SaveNewKilledAfter(c.steps), WorkEnd::Killed);
    const std::string theirs = std::string("the user's ") + c.file;
    fs::remove(folder() / c.file);
    home.Write((fs::path("SAVEDDTA/DYNO1") / c.file).string(), theirs);
    if (!c.keyKept) fs::remove(home.path() / kProgramFolderKeyName);
    users[c.file] = theirs;

    std::string all;
    for (const Message& m : Start()) all += m.text + "\n";
    EXPECT_NE(all.find(c.told), std::string::npos) << all;
    ExpectOpensAs(*c.opensAs);
    // Holding bytes no record recorded, it is another's, whatever its name.
    EXPECT_EQ(ReadFileBytes(folder() / c.file), theirs);
    EXPECT_TRUE(Start().empty());
    ExpectOpensAs(*c.opensAs);
  }
}

// The start's sentence names a test by the files its record changed, never
// by the record's own name, and the folder from the program folder; it
// says "completed" only where it completed something.
TEST_F(CutOffSaveStart, TheSentenceNamesTheTestByItsFilesAndSaysCompletedOnlyWhenItWas) {
  SaveEarlierThenPrepareNew();
  ASSERT_EQ(SaveNewKilledAfter(4), WorkEnd::Killed);
  // The record taken away under another name beside the test.
  const fs::path record = folder() / "T1.DAT,velmora-changing";
  ASSERT_TRUE(fs::exists(record));
  fs::rename(record, folder() / "x,velmora-changing");
  const std::vector<Message> told = Start();
  ASSERT_EQ(told.size(), 1u);
  const std::string& text = told[0].text;
  EXPECT_NE(text.find(kWhere + "  The new save was completed."), std::string::npos) << text;
  EXPECT_EQ(text.find("The test x"), std::string::npos) << text;
  EXPECT_EQ(text.find(home.path().string()), std::string::npos) << text;
  ExpectOpensAs(kNew);

  // A record found where its set had nothing left to change: the start
  // takes it away and says nothing was completed, nor anything at all.
  FileSetRecord done;
  done.key = testing::FolderKey(home.path());
  done.setAside = {folder() / "T1.DAT"};
  done.moves = {{StagingPath(folder() / "T1.DAT"), folder() / "T1.DAT"}};
  done.setAsideDigests = {Sha256Hex("the earlier results")};
  done.moveDigests = {Sha256Hex(*ReadFileBytes(folder() / "T1.DAT"))};
  ASSERT_TRUE(testing::PlantRecord(folder() / "y,velmora-changing", done));
  EXPECT_TRUE(Start().empty());
  ExpectOpensAs(kNew);
}

}  // namespace
}  // namespace vm::testing
