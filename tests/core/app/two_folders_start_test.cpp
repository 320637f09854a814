// Two program folders, A and B, beside each other. B saves a test again,
// renames one, copies one over another or adds a run to its History log,
// and is killed part-way; its key file is kept, or lost. A's user has made
// a link that leads into B's folders, to a folder both share, up, to the
// root or round in a loop, in each place A writes (its top, SAVEDDTA, a
// test folder, HISTORY). A starts first, then B.
//
// B's writer is gone: whichever start finds its record first, A's through
// its link or B's own, puts the change right exactly as B's start alone
// does, and tells it once; A changes none of its own files and says no
// word of a key.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "results/test_library_edits.h"
#include "saving/file_set.h"
#include "saving/program_folder_key.h"
#include "saving/save_file.h"
#include "support/planted_record.h"
#include "support/folder_tree.h"
#include "support/killed_process.h"
#include "support/program_start.h"
#include "support/set_changes.h"
#include "support/temp_folder.h"

// A namespace of its own: the folder's tests are compiled together.
namespace vm::testing::two_folders_start {
namespace {
namespace fs = std::filesystem;

const char* const kEndings[] = {".DAT", ".SPC", ".PLT"};

// B's change of its files, its process killed after `steps` steps. Whether
// it was killed.
bool ChangeKilled(const fs::path& b, Change change, int steps) {
  const fs::path d = b / "SAVEDDTA" / "D";
  const WorkEnd end = RunInOwnProcess([&] {
    KillingMover mover(steps);
    switch (change) {
      case Change::Save:
      case Change::HistoryRun: {
        const fs::path folder = change == Change::Save ? d : b / "HISTORY";
        const std::string test = change == Change::Save ? "R1" : "00";
        std::vector<FileReplacement> set;
        for (const char* ending : kEndings) {
          const fs::path file = folder / (test + ending);
          WriteStagedFile(StagingPath(file), "new " + test + ending, nullptr);
          set.push_back({StagingPath(file), file});
        }
        if (change == Change::Save) {
          ReplaceFileSet(set, nullptr, nullptr, &mover, FileSetKind::Save);
          break;
        }
        // The History log's index staged beside the run, renamed into the
        // program folder once the run is in place, as a run adds itself.
        FileSetCommit commit;
        commit.marker = StagingPath(folder / "VMPCNFG.QRV");
        WriteStagedFile(commit.marker, "the index with the run", nullptr);
        commit.make = [&](std::string*) {
          std::error_code ec;
          fs::rename(commit.marker, b / "VMPCNFG.QRV", ec);
          return !ec;
        };
        ReplaceFileSet(set, nullptr, nullptr, &mover, FileSetKind::Save, &commit);
        break;
      }
      case Change::Rename:
        RenameTest(b, "D", "R1.DAT", "R2", &mover);
        break;
      case Change::Copy:
        CopyTest(b, "E", "R1.DAT", "D", &mover);
        break;
    }
  });
  EXPECT_NE(end, WorkEnd::Other);
  return end == WorkEnd::Killed;
}

// Program folder B below `top`: its configuration, the test R1 in its test
// folder D (kept in `top`/SHARED through a link where `shared`), another
// R1 in its test folder E, and a History log of one run, each file's bytes
// its name.
void MakeB(const TempFolder& top, bool shared) {
  const fs::path b = top.path() / "B";
  top.Write("B/VMPCNFG.QRV", "the index");
  EXPECT_FALSE(testing::FolderKey(b).empty());
  const std::string d = shared ? "SHARED" : "B/SAVEDDTA/D";
  for (const char* ending : kEndings) {
    top.Write(d + "/R1" + ending, std::string("R1") + ending);
    top.Write("B/SAVEDDTA/E/R1" + std::string(ending), std::string("E's R1") + ending);
    top.Write("B/HISTORY/00" + std::string(ending), std::string("00") + ending);
  }
  if (shared) fs::create_directory_symlink(top.path() / "SHARED", b / "SAVEDDTA" / "D");
}

// Where A's link stands, and where it leads.
const char* const kPlaces[] = {"", "SAVEDDTA", "SAVEDDTA/T", "HISTORY"};
struct Target {
  const char* what;
  std::string (*path)(const fs::path& top, const fs::path& place);
};
const Target kTargets[] = {
    {"B", [](const fs::path& top, const fs::path&) { return (top / "B").string(); }},
    {"B's SAVEDDTA",
     [](const fs::path& top, const fs::path&) { return (top / "B" / "SAVEDDTA").string(); }},
    {"B's test folder",
     [](const fs::path& top, const fs::path&) { return (top / "B" / "SAVEDDTA" / "D").string(); }},
    {"the folder both share",
     [](const fs::path& top, const fs::path&) { return (top / "SHARED").string(); }},
    {"the folder above both", [](const fs::path& top, const fs::path&) { return top.string(); }},
    {"the root", [](const fs::path&, const fs::path&) { return std::string("/"); }},
    {"the folder it stands in", [](const fs::path&, const fs::path& place) { return place.string(); }},
};

// One program folder A for each place and target, below `top`, each with
// its key, its configuration and a test T1 in its test folder T (where
// SHARED is B's test folder, A's own T is a link to it as well).
std::vector<fs::path> MakeAs(const TempFolder& top, bool shared) {
  std::vector<fs::path> as;
  for (const char* place : kPlaces) {
    for (const Target& target : kTargets) {
      const std::string name = "A" + std::to_string(as.size());
      const fs::path a = top.path() / name;
      top.Write(name + "/VMPCNFG.QRV", "A's index");
      top.Write(name + "/SAVEDDTA/T/T1.DAT", "A's test");
      top.Write(name + "/HISTORY/00.DAT", "A's run");
      EXPECT_FALSE(testing::FolderKey(a).empty());
      if (shared) fs::create_directory_symlink(top.path() / "SHARED", a / "SAVEDDTA" / "S");
      fs::create_directory_symlink(target.path(top.path(), a / place), a / place / "LINK");
      as.push_back(a);
    }
  }
  return as;
}

// What lies outside the program folders A below `top`: B's and the shared
// folder, with `top` itself written "TOP" where a link names it. B's lock
// is no file of its sets.
std::map<std::string, std::string> OutsideA(const fs::path& top) {
  std::map<std::string, std::string> tree;
  for (const char* folder : {"B", "SHARED"}) {
    if (!fs::exists(top / folder)) continue;
    for (auto [path, bytes] : Tree(top / folder)) {
      if (const std::size_t at = bytes.find(top.string()); at != std::string::npos)
        bytes.replace(at, top.string().size(), "TOP");
      tree[std::string(folder) + "/" + path] = bytes;
    }
  }
  tree.erase("B/velmora.lock");
  return tree;
}

// B's files and words after its start, when A started first and when B
// started alone.
struct BStart {
  std::map<std::string, std::string> files;
  std::string said;
};

// B's files as `files` holds them, written alike wherever B was made: the
// key a record holds as "KEY" and the identities of folders as "ID" (a B
// made anew has a key and folders of its own); its key file, made at
// random, and what it remembers having told, by folder identity, left out.
std::map<std::string, std::string> AsAnyB(std::map<std::string, std::string> files) {
  files.erase("B/velmora.key");
  files.erase("B/velmora.told");
  WithKeysAndIdentitiesAsX(files);
  return files;
}

BStart StartB(const fs::path& top) {
  BStart start;
  start.said = SaidAtStart(top / "B");
  start.files = AsAnyB(OutsideA(top));
  return start;
}

// B made and cut off below `top` as `change` after `steps` steps, its key
// file lost after where `keyLost`. A copy of B would be another program
// folder, with records that are copies: B alone is made anew.
void MakeBCutOff(const TempFolder& top, bool shared, Change change, int steps, bool keyLost) {
  fs::remove_all(top.path() / "B");
  fs::remove_all(top.path() / "SHARED");
  MakeB(top, shared);
  ASSERT_TRUE(ChangeKilled(top.path() / "B", change, steps));
  if (keyLost) fs::remove(top.path() / "B" / kProgramFolderKeyName);
}

class TwoFoldersAtStart : public ::testing::TestWithParam<Change> {};

TEST_P(TwoFoldersAtStart, AStartsFirstAndBComesOutAsIfItStartedAlone) {
  const Change change = GetParam();
  // One set aside, one new file in place, one earlier file removed; a
  // renaming has one file moved, and all.
  const std::vector<int> kills =
      change == Change::Rename ? std::vector<int>{0, 2} : std::vector<int>{0, 3, 6};
  int cases = 0;
  for (const bool shared : {false, true}) {
    TempFolder top;
    const std::vector<fs::path> as = MakeAs(top, shared);
    for (const int steps : kills) {
      for (const bool keyLost : {false, true}) {
        SCOPED_TRACE(std::string(shared ? "D shared" : "D B's own") + ", killed after step " +
                     std::to_string(steps) + (keyLost ? ", B's key lost" : ", B's key kept"));
        MakeBCutOff(top, shared, change, steps, keyLost);
        TempFolder alone;
        MakeBCutOff(alone, shared, change, steps, keyLost);
        BStart startedAlone = StartB(alone.path());
        ASSERT_FALSE(startedAlone.said.empty());

        int told = 0;
        for (const fs::path& a : as) {
          SCOPED_TRACE(a.filename().string());
          auto aBefore = Tree(a);
          const std::string said = SaidAtStart(a);
          EXPECT_EQ(said.find("key"), std::string::npos) << said;
          told += !said.empty();
          // A's own files as they were: A had nothing left part-way.
          auto aAfter = Tree(a);
          for (const char* own : {"velmora.lock", "velmora.told"}) {
            aBefore.erase(own);
            aAfter.erase(own);
          }
          EXPECT_EQ(aAfter, aBefore);
          ++cases;
        }
        BStart afterA = StartB(top.path());
        told += !afterA.said.empty();
        EXPECT_TRUE(afterA.said.empty() || afterA.said == startedAlone.said) << afterA.said;
        EXPECT_EQ(told, 1);
        EXPECT_EQ(afterA.files, startedAlone.files);
      }
    }
  }
  RecordProperty("starts of A", cases);
}

INSTANTIATE_TEST_SUITE_P(Changes, TwoFoldersAtStart,
                         ::testing::Values(Change::Save, Change::Rename, Change::Copy,
                                           Change::HistoryRun),
                         ChangeParamName);

}  // namespace
}  // namespace vm::testing::two_folders_start
