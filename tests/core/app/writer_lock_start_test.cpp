// Whether a start may put a cut-off change right is decided by its writer's
// lock, not by who wrote it. A change whose writer still runs (stopped
// part-way, holding its record's lock) is never touched nor told, by its
// own folder's start or another's through a link; once its writer is gone,
// whichever start finds it first leaves it exactly as the writer's own
// start would. The owner's change is put right wherever the folder went
// since (renamed, moved, copied to another disk or restored, which give it
// other numbers), with no word of a key. Records of the last release (the
// fixtures were written by its own binary, tools/last_release/run.sh) are
// still put right in the folder's own tree, and left alone through a link.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "saving/file_set.h"
#include "saving/program_folder_key.h"
#include "saving/record_lock.h"
#include "saving/save_file.h"
#include "support/folder_tree.h"
#include "support/killed_process.h"
#include "support/planted_record.h"
#include "support/program_start.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

// A namespace of its own: the folder's tests are compiled together.
namespace vm::testing::writer_lock_start {
namespace {
namespace fs = std::filesystem;

const char* const kEndings[] = {".DAT", ".SPC", ".PLT"};
// The steps of a re-save of three files: three set aside, three put in
// place, three removed, and the record.
constexpr int kSteps = 10;

std::string Said(const fs::path& home) {
  std::string said;
  for (const Message& m : StartOn(home)) said += m.text + "\n";
  return said;
}

// The test T1 of SAVEDDTA/D in `home` saved again, with `mover`.
void SaveAgain(const fs::path& home, FileMover* mover) {
  const fs::path d = home / "SAVEDDTA" / "D";
  std::vector<FileReplacement> set;
  for (const char* ending : kEndings) {
    const fs::path file = d / (std::string("T1") + ending);
    WriteStagedFile(StagingPath(file), std::string("T1 now") + ending, nullptr);
    set.push_back({StagingPath(file), file});
  }
  ReplaceFileSet(set, nullptr, nullptr, mover, FileSetKind::Save);
}

void SaveEarlier(const TempFolder& top, const std::string& home) {
  for (const char* ending : kEndings)
    top.Write(home + "/SAVEDDTA/D/T1" + ending, std::string("T1 then") + ending);
}

// Whether the test stands whole, as one save or the other, with nothing of
// the program's left beside it.
::testing::AssertionResult Whole(const fs::path& home) {
  const std::map<std::string, std::string> tree = Tree(home / "SAVEDDTA" / "D");
  for (const auto& [name, bytes] : tree)
    if (name.find(",velmora-") != std::string::npos)
      return ::testing::AssertionFailure() << name << " left";
  // Each file holds its save's words and its ending ("T1 now.DAT", or as
  // the last release's fixtures hold them, "T1 now .DAT").
  for (const char* save : {"T1 then", "T1 now"}) {
    bool all = true;
    for (const char* ending : kEndings) {
      const auto it = tree.find(std::string("T1") + ending);
      all = all && it != tree.end() &&
            (it->second == save + std::string(ending) ||
             it->second == save + std::string(" ") + ending);
    }
    if (all) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the test is neither save";
}

// A save at work in a process of its own, stopped after `steps` steps of
// its set: its record's lock held until it is killed.
class SaveAtWork {
 public:
  SaveAtWork(const fs::path& home, int steps) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::alarm(30);
      class Stopping final : public FileMover {
       public:
        Stopping(int steps, int ready) : steps_(steps), ready_(ready) {}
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
          if (done_++ != steps_) return;
          const char stopped = 's';
          if (::write(ready_, &stopped, 1) != 1) ::_exit(1);
          for (;;) ::pause();
        }
        int steps_;
        int ready_;
        int done_ = 0;
      } mover(steps, ready[1]);
      SaveAgain(home, &mover);
      ::_exit(0);
    }
    ::close(ready[1]);
    char got = 0;
    stopped_ = ::read(ready[0], &got, 1) == 1;
    ::close(ready[0]);
  }
  ~SaveAtWork() { Kill(); }
  SaveAtWork(const SaveAtWork&) = delete;
  SaveAtWork& operator=(const SaveAtWork&) = delete;

  // Whether it stopped part-way (else it ran to its end).
  bool stopped() const { return stopped_; }
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool stopped_ = false;
};

// B saving T1 in its test folder D, which A keeps through a link, stopped
// at every step: neither A's start nor B's own touches or tells it while B
// holds its lock. Once B is gone, A's start puts it right exactly as B's
// own start puts right the same change in a copy of B.
TEST(WriterLockAtStart, AChangeAtWorkIsNeverTouchedAndOnceItsWriterIsGoneAnyStartPutsItRight) {
  int atWork = 0;
  for (int steps = 0; steps < kSteps; ++steps) {
    SCOPED_TRACE("stopped after step " + std::to_string(steps));
    TempFolder top;
    SaveEarlier(top, "B");
    fs::create_directories(top.path() / "A" / "SAVEDDTA");
    fs::create_directory_symlink(top.path() / "B" / "SAVEDDTA" / "D",
                                 top.path() / "A" / "SAVEDDTA" / "D");
    SaveAtWork save(top.path() / "B", steps);
    ASSERT_TRUE(save.stopped());
    ++atWork;
    const FolderSnapshot before = SnapshotOf(top.path() / "B" / "SAVEDDTA");
    EXPECT_EQ(Said(top.path() / "A"), "");
    EXPECT_EQ(Said(top.path() / "B"), "");
    EXPECT_EQ(SnapshotOf(top.path() / "B" / "SAVEDDTA"), before);

    save.Kill();
    fs::copy(top.path() / "B", top.path() / "B copy", fs::copy_options::recursive);
    const std::string saidA = Said(top.path() / "A");
    const std::string saidOwn = Said(top.path() / "B copy");
    EXPECT_TRUE(Whole(top.path() / "B"));
    EXPECT_EQ(Tree(top.path() / "B" / "SAVEDDTA" / "D"),
              Tree(top.path() / "B copy" / "SAVEDDTA" / "D"));
    EXPECT_EQ(saidA.empty(), saidOwn.empty()) << saidA << saidOwn;
    EXPECT_EQ(saidA.find("key"), std::string::npos) << saidA;
    // Put right once: B's own start after A's has nothing left to do.
    EXPECT_EQ(Said(top.path() / "B"), "");
  }
  EXPECT_EQ(atWork, kSteps);
}

// The owner's road: A's re-save cut off at every step, then A as it was,
// renamed, copied elsewhere (a move to another disk, a restore by tar or
// cp -a: every file and folder numbered anew), or with its key file gone:
// each start puts the change right as on the folder untouched, and says no
// word of a key.
TEST(WriterLockAtStart, TheOwnersCutOffChangeIsPutRightWhereverTheFolderWent) {
  struct Road {
    const char* what;
    fs::path (*go)(const fs::path& home);
  };
  const Road roads[] = {
      {"as it was", [](const fs::path& home) { return home; }},
      {"renamed",
       [](const fs::path& home) {
         const fs::path to = home.parent_path() / "A renamed";
         fs::rename(home, to);
         return to;
       }},
      {"copied elsewhere",
       [](const fs::path& home) {
         const fs::path to = home.parent_path() / "disk" / "A";
         fs::create_directories(to.parent_path());
         fs::copy(home, to, fs::copy_options::recursive);
         fs::remove_all(home);
         return to;
       }},
      {"its key file gone",
       [](const fs::path& home) {
         fs::remove(home / kProgramFolderKeyName);
         return home;
       }},
  };
  int putRight = 0, cases = 0;
  // The test as the start left it on the folder as it was, step by step.
  std::map<int, std::map<std::string, std::string>> asItWas;
  for (const Road& road : roads) {
    for (int steps = 0; steps < kSteps; ++steps) {
      SCOPED_TRACE(std::string(road.what) + ", cut off after step " + std::to_string(steps));
      TempFolder top;
      SaveEarlier(top, "A");
      ASSERT_FALSE(FolderKey(top.path() / "A").empty());
      const WorkEnd end = RunInOwnProcess([&] {
        KillingMover mover(steps);
        SaveAgain(top.path() / "A", &mover);
      });
      ASSERT_EQ(end, WorkEnd::Killed);
      ++cases;
      const fs::path home = road.go(top.path() / "A");
      const std::string said = Said(home);
      EXPECT_EQ(said.find("key"), std::string::npos) << said;
      EXPECT_EQ(said.find("can prove"), std::string::npos) << said;
      const ::testing::AssertionResult whole = Whole(home);
      EXPECT_TRUE(whole);
      if (whole) ++putRight;
      // As on the folder that stayed where it was.
      const auto tree = Tree(home / "SAVEDDTA" / "D");
      if (!asItWas.count(steps)) asItWas[steps] = tree;
      EXPECT_EQ(tree, asItWas[steps]);
      EXPECT_EQ(Said(home), "");
    }
  }
  EXPECT_EQ(putRight, cases);
}

// Two programs saving one test at once, one of them through its link to
// the other's test folder, round after round: each save is whole (the
// test is one save or the other, never a mix, the second waiting for the
// first's change in the folder), nothing of the program's is left beside it
// once swept, and the start after them has nothing to put right.
TEST(WriterLockAtStart, TwoProgramsSavingOneTestThroughALinkLeaveItWhole) {
  TempFolder top;
  SaveEarlier(top, "B");
  fs::create_directories(top.path() / "A" / "SAVEDDTA");
  fs::create_directory_symlink(top.path() / "B" / "SAVEDDTA" / "D",
                               top.path() / "A" / "SAVEDDTA" / "D");
  int bothSaved = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> savers;
    for (const char* home : {"A", "B"}) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::close(go[1]);
        char byte = 0;
        if (::read(go[0], &byte, 1) != 0) ::_exit(3);
        ::alarm(30);
        const fs::path d = top.path() / home / "SAVEDDTA" / "D";
        // As the program's saves of a test do: one at a time in the folder
        // from before the staged names are chosen.
        const FolderChangeLock oneAtATime(d, kChangeLockPatience);
        if (!oneAtATime.Held()) ::_exit(2);
        std::vector<FileReplacement> set;
        for (const char* ending : kEndings) {
          const fs::path file = d / (std::string("T1") + ending);
          const fs::path staged = FreeStagingPath(file);
          if (!WriteStagedFile(staged, std::string("T1 now") + ending)) ::_exit(1);
          set.push_back({staged, file});
        }
        ::_exit(ReplaceFileSet(set) ? 0 : 1);
      }
      savers.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]);  // both go at once
    int saved = 0;
    for (const pid_t pid : savers) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      ASSERT_TRUE(WIFEXITED(status)) << status;
      saved += WEXITSTATUS(status) == 0;
    }
    bothSaved += saved == 2;
    // Nothing is left to put right, and the test is one save or the other.
    EXPECT_EQ(Said(top.path() / "A"), "");
    EXPECT_EQ(Said(top.path() / "B"), "");
    EXPECT_TRUE(Whole(top.path() / "B"));
  }
  EXPECT_EQ(bothSaved, 20);
}

// The start's own files keep the user's links: the key file and the file
// that remembers what was told, kept through links into a disk that is
// away, stay links, are never replaced by files, and the start says no
// word of a key; where it has something to remember, it says that the
// link leads nowhere and where it remembers instead, once.
TEST(StartFilesAtStart, ALinkThatLeadsNowhereNowIsToldAsThatAndKept) {
  TempFolder top;
  const fs::path home = top.path() / "home";
  fs::create_directories(home / "SAVEDDTA" / "D");
  const fs::path away = top.path() / "stick";  // a disk that is away
  for (const char* own : {"velmora.key", "velmora.told"})
    fs::create_symlink(away / own, home / own);
  // A record no save of the program's wrote: told once.
  top.Write("home/SAVEDDTA/D/x,velmora-changing", "notes of the user's\n");
  const std::string said = Said(home);
  EXPECT_NE(said.find("The file velmora.told is a link to " + (away / "velmora.told").string() +
                      ", where there is no file to write now: what Velmora Pro told at this "
                      "start is remembered in velmora.told (2) instead."),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find("key"), std::string::npos) << said;
  for (const char* own : {"velmora.key", "velmora.told"})
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(home / own))) << own;
  EXPECT_FALSE(fs::exists(away));
  EXPECT_EQ(Said(home), "");
}

// A program folder's copy of the fixture of a re-save the last release cut
// off after `steps` steps, as `home` below `top`.
fs::path LastReleaseFolder(const TempFolder& top, const std::string& home, int steps) {
  const fs::path fixture = fs::path(VELMORA_FIXTURE_DIR) / "last_release_records" /
                           ("step" + std::to_string(steps));
  fs::copy(fixture, top.path() / home, fs::copy_options::recursive);
  return top.path() / home;
}

int LastReleaseFixtures() {
  int count = 0;
  while (fs::exists(fs::path(VELMORA_FIXTURE_DIR) / "last_release_records" /
                    ("step" + std::to_string(count))))
    ++count;
  return count;
}

// Records the last release's binary wrote, its key beside them: in the
// folder's own tree (copied, so numbered anew) each is put right; with the
// key file gone, each is left as it stands and told once.
TEST(LastReleaseRecordsAtStart, ArePutRightInTheFoldersOwnTreeByItsKey) {
  const int fixtures = LastReleaseFixtures();
  ASSERT_GE(fixtures, 9);
  for (int steps = 0; steps < fixtures; ++steps) {
    SCOPED_TRACE("cut off after step " + std::to_string(steps));
    TempFolder top;
    const fs::path home = LastReleaseFolder(top, "B", steps);
    const std::string said = Said(home);
    EXPECT_TRUE(Whole(home)) << said;
    EXPECT_EQ(said.find("key"), std::string::npos) << said;
    EXPECT_EQ(Said(home), "");

    const fs::path keyless = LastReleaseFolder(top, "C", steps);
    fs::remove(keyless / kProgramFolderKeyName);
    const std::map<std::string, std::string> before = Tree(keyless / "SAVEDDTA");
    const std::string toldOnce = Said(keyless);
    EXPECT_EQ(Tree(keyless / "SAVEDDTA"), before);
    const bool recordLeft = before.count("D/T1.DAT,velmora-replacing") > 0;
    EXPECT_EQ(toldOnce.find("T1.DAT,velmora-replacing") != std::string::npos, recordLeft)
        << toldOnce;
    EXPECT_EQ(Said(keyless), "");
  }
}

// A copied from B under the last release, so both hold one key; A keeps
// B's test folder through a link. A's start touches and tells nothing of
// B's records; B's own start then puts each right.
TEST(LastReleaseRecordsAtStart, ThroughALinkAreLeftAloneWhateverKeyTheyHold) {
  const int fixtures = LastReleaseFixtures();
  for (int steps = 0; steps < fixtures; ++steps) {
    SCOPED_TRACE("cut off after step " + std::to_string(steps));
    TempFolder top;
    const fs::path b = LastReleaseFolder(top, "B", steps);
    const fs::path a = top.path() / "A";
    fs::create_directories(a / "SAVEDDTA");
    fs::copy_file(b / kProgramFolderKeyName, a / kProgramFolderKeyName);
    fs::create_directory_symlink(b / "SAVEDDTA" / "D", a / "SAVEDDTA" / "D");
    const FolderSnapshot before = SnapshotOf(b / "SAVEDDTA");
    EXPECT_EQ(Said(a), "");
    EXPECT_EQ(SnapshotOf(b / "SAVEDDTA"), before);
    Said(b);
    EXPECT_TRUE(Whole(b));
  }
}

}  // namespace
}  // namespace vm::testing::writer_lock_start
