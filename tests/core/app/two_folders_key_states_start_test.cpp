// Two program folders, A and B, one folder of B's reached from A's tree:
// either A's link leads into it, or B keeps it inside A's own plain tree
// (B's link leads to a plain folder of A's library). A's key file is in
// each state a user meets: A's own, deleted (a folder restored without
// it), damaged, never made (A never started yet), or copied from B (A made
// as a copy of B). B saves a test again, renames one, copies one over
// another or adds a run to its History log in that folder, and is
//   - cut off at every step, then A starts, then B;
//   - running, holding its lock, stopped between two steps while A starts,
//     then going on to the end;
//   - racing A's start, with no stop.
// Running, B holds its record's lock: A changes nothing of B's and tells
// nothing, and B's change comes out as it leaves it uncut. Cut off, B's
// change is put right by whichever start finds it first, A's or B's own,
// exactly as B's own start alone leaves it, and told once, by that start.
// A never says a word of a key, whatever its key file holds, and changes
// none of its own files.
//
// The axes are crossed crosswise, not in full: at each step every key
// state, each with one direction, the direction turning from step to step.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "results/test_library_edits.h"
#include "saving/file_set.h"
#include "saving/program_folder_key.h"
#include "saving/program_folder_lock.h"
#include "saving/save_file.h"
#include "support/planted_record.h"
#include "support/folder_tree.h"
#include "support/killed_process.h"
#include "support/program_start.h"
#include "support/set_changes.h"
#include "support/temp_folder.h"

// A namespace of its own: the folder's tests are compiled together.
namespace vm::testing::two_folders_key_states {
namespace {
namespace fs = std::filesystem;

enum class KeyState { Own, Deleted, Damaged, NeverMade, CopiedFromB };
enum class Direction { ALinksIntoB, BKeepsItsFolderInA };

constexpr KeyState kKeyStates[] = {KeyState::Own, KeyState::Deleted, KeyState::Damaged,
                                   KeyState::NeverMade, KeyState::CopiedFromB};
const char* const kEndings[] = {".DAT", ".SPC", ".PLT"};

const char* KeyStateName(KeyState state) {
  switch (state) {
    case KeyState::Own:
      return "A's own key";
    case KeyState::Deleted:
      return "A's key deleted";
    case KeyState::Damaged:
      return "A's key damaged";
    case KeyState::NeverMade:
      return "A's key never made";
    case KeyState::CopiedFromB:
      return "A's key copied from B";
  }
  return "";
}

// The two program folders below one folder, and where the folder of B's
// change lies.
struct World {
  fs::path top;
  fs::path a;
  fs::path b;
  // B's folder of the change by B's own path, and where it lies.
  fs::path bFolder;
  fs::path liesIn;
};

// B with its test R1 in its test folder D, another R1 in E, and a History
// log of one run; A with a test of its own and its History log, and its
// key file as `state` says. Each file's bytes are its name.
World MakeWorld(const fs::path& top, Change change, Direction direction, KeyState state) {
  World w{top, top / "A", top / "B", {}, {}};
  const bool history = change == Change::HistoryRun;
  w.bFolder = history ? w.b / "HISTORY" : w.b / "SAVEDDTA" / "D";
  w.liesIn = direction == Direction::BKeepsItsFolderInA ? w.a / "SAVEDDTA" / "BD" : w.bFolder;
  fs::create_directories(w.liesIn);
  fs::create_directories(w.b / "SAVEDDTA" / "E");
  fs::create_directories(w.b / "SAVEDDTA" / "D");
  fs::create_directories(w.a / "SAVEDDTA" / "T");
  fs::create_directories(w.a / "HISTORY");
  auto write = [](const fs::path& file, const std::string& bytes) {
    EXPECT_TRUE(WriteWholeFile(file, bytes, false));
  };
  write(w.b / "VMPCNFG.QRV", "the index");
  EXPECT_FALSE(testing::FolderKey(w.b).empty());
  for (const char* ending : kEndings) {
    const std::string test = history ? "00" : "R1";
    write(w.liesIn / (test + ending), test + ending);
    write(w.b / "SAVEDDTA" / "E" / (std::string("R1") + ending), std::string("E's R1") + ending);
  }
  if (direction == Direction::BKeepsItsFolderInA) {
    fs::remove_all(w.bFolder);
    fs::create_directory_symlink(w.liesIn, w.bFolder);
  } else {
    fs::create_directory_symlink(w.bFolder, w.a / "SAVEDDTA" / "LINK");
  }
  write(w.a / "VMPCNFG.QRV", "A's index");
  write(w.a / "SAVEDDTA" / "T" / "T1.DAT", "A's test");
  write(w.a / "HISTORY" / "00.DAT", "A's run");
  const fs::path key = w.a / kProgramFolderKeyName;
  switch (state) {
    case KeyState::Own:
      EXPECT_FALSE(testing::FolderKey(w.a).empty());
      break;
    case KeyState::Deleted:
      EXPECT_FALSE(testing::FolderKey(w.a).empty());
      fs::remove(key);
      break;
    case KeyState::Damaged:
      write(key, "a key half written\n");
      break;
    case KeyState::NeverMade:
      break;
    case KeyState::CopiedFromB:
      fs::copy_file(w.b / kProgramFolderKeyName, key);
      break;
  }
  return w;
}

// B's change, its steps through `mover`. Whether it was made.
bool RunChange(const World& w, Change change, FileMover& mover) {
  switch (change) {
    case Change::Save:
    case Change::HistoryRun: {
      const std::string test = change == Change::Save ? "R1" : "00";
      std::vector<FileReplacement> set;
      for (const char* ending : kEndings) {
        const fs::path file = w.bFolder / (test + ending);
        if (!WriteStagedFile(StagingPath(file), "new " + test + ending, nullptr)) return false;
        set.push_back({StagingPath(file), file});
      }
      if (change == Change::Save)
        return ReplaceFileSet(set, nullptr, nullptr, &mover, FileSetKind::Save);
      // The History log's index staged beside the run, renamed into the
      // program folder once the run is in place, as a run adds itself.
      FileSetCommit commit;
      commit.marker = StagingPath(w.bFolder / "VMPCNFG.QRV");
      if (!WriteStagedFile(commit.marker, "the index with the run", nullptr)) return false;
      commit.make = [&](std::string*) {
        std::error_code ec;
        fs::rename(commit.marker, w.b / "VMPCNFG.QRV", ec);
        return !ec;
      };
      return ReplaceFileSet(set, nullptr, nullptr, &mover, FileSetKind::Save, &commit);
    }
    case Change::Rename:
      return !RenameTest(w.b, "D", "R1.DAT", "R2", &mover);
    case Change::Copy:
      return !CopyTest(w.b, "E", "R1.DAT", "D", &mover);
  }
  return false;
}

// Renames and removes as the program's mover does, but stops its process
// (as a debugger or a busy system may) before the `stopAt`-th step.
class StoppingMover final : public FileMover {
 public:
  explicit StoppingMover(int stopAt) : stopAt_(stopAt) {}
  void Move(const fs::path& from, const fs::path& to, std::error_code& ec) override {
    Step();
    fs::rename(from, to, ec);
  }
  void Remove(const fs::path& path, std::error_code& ec) override {
    Step();
    fs::remove(path, ec);
  }

 private:
  void Step() {
    if (steps_++ == stopAt_) ::raise(SIGSTOP);
  }
  int stopAt_;
  int steps_ = 0;
};

// How B's running change went while A started: it ran to its end before
// the step it was to stop at, or was stopped there and went on; whether
// it was made.
struct Running {
  bool stopped = false;
  bool made = false;
};

// B's change in a process of its own holding B's lock, stopped before the
// step `stopAt` while `whileRunning` runs (a negative `stopAt`: never
// stopped, `whileRunning` racing it from its start).
Running RunBWhile(const World& w, Change change, int stopAt,
                  const std::function<void()>& whileRunning) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(30);
    ProgramFolderLock lock;
    if (lock.Take(w.b) != ProgramFolderLock::Outcome::Held) ::_exit(2);
    StoppingMover mover(stopAt);
    ::_exit(RunChange(w, change, mover) ? 0 : 1);
  }
  Running running;
  int status = 0;
  if (stopAt < 0) {
    whileRunning();
    ::waitpid(pid, &status, 0);
  } else {
    ::waitpid(pid, &status, WUNTRACED);
    if (WIFSTOPPED(status)) {
      running.stopped = true;
      whileRunning();
      ::kill(pid, SIGCONT);
      ::waitpid(pid, &status, 0);
    }
  }
  running.made = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return running;
}

// B's change, its process killed after `steps` steps. Whether it was
// killed (else it ran to its end).
bool CutOff(const World& w, Change change, int steps) {
  const WorkEnd end = RunInOwnProcess([&] {
    ProgramFolderLock lock;
    lock.Take(w.b);
    KillingMover mover(steps);
    RunChange(w, change, mover);
  });
  EXPECT_NE(end, WorkEnd::Other);
  return end == WorkEnd::Killed;
}

// B's files, and those of its folder kept in A, as they are: bytes by
// path, links not followed.
std::map<std::string, std::string> BsFiles(const World& w) {
  std::map<std::string, std::string> files;
  for (const auto& [path, bytes] : Tree(w.b)) files["B/" + path] = bytes;
  if (w.liesIn != w.bFolder)
    for (const auto& [path, bytes] : Tree(w.liesIn)) files["A's BD/" + path] = bytes;
  files.erase("B/velmora.lock");
  return files;
}

// The same, written alike in two worlds: the folder above both as "TOP",
// the key a record holds and the identities of folders as "X"; B's key
// file, made at random, and what it remembers having told, by folder
// identity, left out.
std::map<std::string, std::string> AsInAnyWorld(const World& w) {
  std::map<std::string, std::string> files = BsFiles(w);
  files.erase("B/velmora.key");
  files.erase("B/velmora.told");
  const std::string top = w.top.string();
  for (auto& [path, bytes] : files) {
    for (std::size_t at = bytes.find(top); at != std::string::npos; at = bytes.find(top, at))
      bytes.replace(at, top.size(), "TOP");
  }
  WithKeysAndIdentitiesAsX(files);
  return files;
}

// A's own files, but those the start keeps for itself and B's folder kept
// in A's tree.
std::map<std::string, std::string> AsOwnFiles(const World& w) {
  std::map<std::string, std::string> files = Tree(w.a);
  for (const char* own : {"velmora.key", "velmora.lock", "velmora.told", "velmora.nokey"})
    files.erase(own);
  std::erase_if(files, [](const auto& entry) { return entry.first.starts_with("SAVEDDTA/BD/"); });
  return files;
}

// A's start while B runs: it changes nothing of B's and none of its own
// files, and tells nothing (no word of a key either); the start after it
// is silent too.
void ExpectAStartsLeavingBAlone(const World& w) {
  const auto bBefore = BsFiles(w);
  const auto aBefore = AsOwnFiles(w);
  const std::string said = SaidAtStart(w.a);
  EXPECT_EQ(BsFiles(w), bBefore);
  EXPECT_EQ(AsOwnFiles(w), aBefore);
  EXPECT_EQ(said, "");
  EXPECT_EQ(SaidAtStart(w.a), "");
  EXPECT_EQ(BsFiles(w), bBefore);
}

std::string Trace(KeyState state, Direction direction, const std::string& b) {
  return std::string(KeyStateName(state)) +
         (direction == Direction::ALinksIntoB ? ", A's link into B" : ", B's folder in A's tree") +
         ", " + b;
}

class TwoFoldersKeyStatesAtStart : public ::testing::TestWithParam<Change> {};

TEST_P(TwoFoldersKeyStatesAtStart, ACutOffBComesOutAsIfItStartedAlone) {
  const Change change = GetParam();
  int cases = 0;
  int putRightByA = 0;
  for (int steps = 0;; ++steps) {
    bool finished = false;
    for (std::size_t k = 0; k < std::size(kKeyStates); ++k) {
      const KeyState state = kKeyStates[k];
      const Direction direction =
          (steps + k) % 2 == 0 ? Direction::ALinksIntoB : Direction::BKeepsItsFolderInA;
      SCOPED_TRACE(Trace(state, direction, "B cut off after step " + std::to_string(steps)));
      TempFolder alone;
      const World bAlone = MakeWorld(alone.path(), change, direction, state);
      if (!CutOff(bAlone, change, steps)) {
        finished = true;
        break;
      }
      // Silent only where the set was cut off with nothing left but its
      // record to remove.
      const std::string saidAlone = SaidAtStart(bAlone.b);

      TempFolder both;
      const World w = MakeWorld(both.path(), change, direction, state);
      ASSERT_TRUE(CutOff(w, change, steps));
      const auto aBefore = AsOwnFiles(w);
      const std::string saidA = SaidAtStart(w.a);
      EXPECT_EQ(AsOwnFiles(w), aBefore);
      EXPECT_EQ(saidA.find("key"), std::string::npos) << saidA;
      EXPECT_EQ(SaidAtStart(w.a), "");
      const std::string saidB = SaidAtStart(w.b);
      // Told once, by the start that put it right.
      EXPECT_TRUE(saidB.empty() || saidB == saidAlone) << saidB;
      EXPECT_FALSE(!saidA.empty() && !saidB.empty()) << saidA << saidB;
      EXPECT_EQ(saidA.empty() && saidB.empty(), saidAlone.empty()) << saidA << saidB;
      if (!saidA.empty()) ++putRightByA;
      EXPECT_EQ(AsInAnyWorld(w), AsInAnyWorld(bAlone));
      ++cases;
    }
    if (finished) break;
  }
  EXPECT_GT(cases, 0);
  RecordProperty("cases", cases);
  RecordProperty("put right by A's start", putRightByA);
}

TEST_P(TwoFoldersKeyStatesAtStart, ARunningBGoesOnToItsEndUntouched) {
  const Change change = GetParam();
  // B's change uncut, in either direction.
  std::map<Direction, std::map<std::string, std::string>> uncut;
  for (const Direction direction : {Direction::ALinksIntoB, Direction::BKeepsItsFolderInA}) {
    TempFolder alone;
    const World w = MakeWorld(alone.path(), change, direction, KeyState::Own);
    StoppingMover never(-1);
    ASSERT_TRUE(RunChange(w, change, never));
    EXPECT_EQ(SaidAtStart(w.b), "");
    uncut[direction] = AsInAnyWorld(w);
  }
  int cases = 0;
  // Stopped before each step in turn, then racing (no stop).
  for (int stopAt = 0;; ++stopAt) {
    bool ranThrough = false;
    for (std::size_t k = 0; k < std::size(kKeyStates); ++k) {
      const KeyState state = kKeyStates[k];
      const Direction direction =
          (stopAt + k) % 2 == 0 ? Direction::ALinksIntoB : Direction::BKeepsItsFolderInA;
      SCOPED_TRACE(Trace(state, direction, "B stopped before step " + std::to_string(stopAt)));
      TempFolder top;
      const World w = MakeWorld(top.path(), change, direction, state);
      const Running running =
          RunBWhile(w, change, stopAt, [&] { ExpectAStartsLeavingBAlone(w); });
      if (!running.stopped) {
        ranThrough = true;
        break;
      }
      EXPECT_TRUE(running.made);
      EXPECT_EQ(SaidAtStart(w.b), "");
      EXPECT_EQ(AsInAnyWorld(w), uncut[direction]);
      ++cases;
    }
    if (ranThrough) break;
  }
  for (const KeyState state : kKeyStates) {
    for (const Direction direction : {Direction::ALinksIntoB, Direction::BKeepsItsFolderInA}) {
      SCOPED_TRACE(Trace(state, direction, "B racing A's start"));
      TempFolder top;
      const World w = MakeWorld(top.path(), change, direction, state);
      std::string said;
      const Running running = RunBWhile(w, change, -1, [&] { said = SaidAtStart(w.a); });
      EXPECT_TRUE(running.made);
      EXPECT_EQ(said, "");
      EXPECT_EQ(SaidAtStart(w.b), "");
      EXPECT_EQ(AsInAnyWorld(w), uncut[direction]);
      ++cases;
    }
  }
  RecordProperty("cases", cases);
}

INSTANTIATE_TEST_SUITE_P(Changes, TwoFoldersKeyStatesAtStart,
                         ::testing::Values(Change::Save, Change::Rename, Change::Copy,
                                           Change::HistoryRun),
                         ChangeParamName);

}  // namespace
}  // namespace vm::testing::two_folders_key_states
