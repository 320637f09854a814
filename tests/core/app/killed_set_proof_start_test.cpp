// Saves, renamings and copies of a test and runs added to the History log,
// killed before every step of their work on the disk (each file opened to
// write, written, renamed, linked or removed), after the last one, and at
// random instants,
// in folders holding a user's files under every name such a change uses;
// then the program folder's key file kept, deleted, damaged or holding
// another folder's key, and the next start.
//
// At every instant each file the program made under a staged or set-aside
// name is named by a record of it: the record comes first. Whatever the key
// file holds (the key proves nothing of this release's records), the start
// makes every set whole, the new one or the earlier one, and leaves nothing
// of its own behind. No user's file is removed, renamed or written over,
// and a second start has nothing to do or say.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/folder_lock_start.h"
#include "engine/spec_slots.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "results/history_log.h"
#include "results/results_display.h"
#include "results/test_library_edits.h"
#include "results/test_results_file.h"
#include "saving/file_set.h"
#include "saving/file_set_record.h"
#include "saving/program_folder_key.h"
#include "saving/program_folder_lock.h"
#include "saving/save_file.h"
#include "settings/config_file.h"
#include "sim/run/record/cycle_data_file.h"
#include "support/planted_record.h"
#include "support/folder_tree.h"
#include "support/key_losses.h"
#include "support/killed_process.h"
#include "support/killed_steps.h"
#include "support/memory_folder.h"
#include "support/set_changes.h"
#include "support/shown_results_fixture.h"

// A namespace of its own: the folder's tests are compiled together.
namespace vm::testing::killed_set_proof {
namespace {
namespace fs = std::filesystem;

enum class KeyFile { Kept, Deleted, Damaged, Theirs };

struct KillCase {
  Change change;
  KeyFile key;
};

std::string KeyName(KeyFile key) {
  switch (key) {
    case KeyFile::Kept:
      return "key_kept";
    case KeyFile::Deleted:
      return "key_deleted";
    case KeyFile::Damaged:
      return "key_damaged";
    case KeyFile::Theirs:
      return "another_folders_key";
  }
  return {};
}

// Each run of the History log told apart by its engine's name and bore.
struct LoggedRun {
  std::string engine;
  std::string bore;
};
const LoggedRun kRuns[] = {
    {"RUNA.QRV", "3.501"}, {"RUNB.QRV", "3.502"}, {"RUNC.QRV", "3.503"}, {"RUND.QRV", "3.504"}};

const std::string kDyno1 = "SAVEDDTA/DYNO1";
const std::string kDyno2 = "SAVEDDTA/DYNO2";
const std::string kHistory = "HISTORY";
const char* const kEndings[] = {".DAT", ".SPC", ".PLT"};

// Path below the program folder -> bytes.
using Files = std::map<std::string, std::string>;

bool IsRecordName(const std::string& name) {
  return name.find(kFileSetRecordSuffix) != std::string::npos;
}
bool ProgramsOwnName(const std::string& name) {
  return IsRecordName(name) || name.find(kStagingSuffix) != std::string::npos ||
         name.find(kSetAsideSuffix) != std::string::npos || name.find(".earlier") != std::string::npos;
}
bool StartsOwn(const std::string& path) {
  return fs::path(path).parent_path().empty() && path.starts_with("velmora.");
}

class KilledSetStart : public ShownResultsTest, public ::testing::WithParamInterface<KillCase> {
 protected:
  // The program folder the fixture made, moved into memory: each case
  // saves and starts hundreds of times.
  KilledSetStart() {
    fs::copy(home.path(), memory.path(), fs::copy_options::recursive);
    programFolder = memory.path();
  }

  const fs::path& folder() const { return memory.path(); }

  void SetUp() override {
    FillNinePointRun();
    ShowCalcResults(Context());
    baseCycles = *ReadFileBytes(CycleDataPath(programFolder));
  }

  Change change() const { return GetParam().change; }

  // The folder the change works in, and the test it puts in place there.
  std::string Folder() const {
    return change() == Change::HistoryRun ? kHistory : kDyno1;
  }
  std::string Stem() const {
    return change() == Change::HistoryRun ? "00" : change() == Change::Rename ? "T2" : "T1";
  }

  // Every name of the change's own beside its test: staged, set aside, its
  // record and the record's own staged name, and the History index staged.
  // Of the `choice`-th choice of each name (ChosenName), where a user's
  // files hold the ones before.
  std::vector<std::string> NamesTheChangeUses(int choice = 1) const {
    std::vector<std::string> names;
    auto chosen = [&](const std::string& file, std::string_view suffix) {
      return ChosenName(file, suffix, choice).string();
    };
    for (const char* e : kEndings) {
      const std::string file = Folder() + "/" + Stem() + e;
      names.push_back(chosen(file, kStagingSuffix));
      names.push_back(chosen(file, kSetAsideSuffix));
      names.push_back(chosen(file, kFileSetRecordSuffix));
      names.push_back(chosen(file, kFileSetRecordSuffix) + std::string(kStagingSuffix));
      names.push_back(chosen(file, kStagingSuffix) + std::string(kFileSetRecordSuffix));
    }
    if (change() == Change::HistoryRun) {
      names.push_back(chosen(kHistory + "/" + std::string(kConfigFileName), kStagingSuffix));
      if (choice == 1) names.push_back(std::string(kFileSetMarkerName));
    }
    return names;
  }

  // The user's files of each variant: under the names the start keeps
  // files under alone, then besides under each name the change uses, then
  // under all of them and the second choice of each, so that the change
  // goes through their third.
  std::vector<Files> UserVariants() const {
    const std::string stem = Folder() + "/" + Stem();
    const Files base = {{stem + ".DAT.earlier", "the user's earlier"},
                        {stem + ".DAT,velmora-changing.unknown", "the user's notes"}};
    std::vector<Files> variants = {base};
    Files all = base;
    for (const std::string& name : NamesTheChangeUses()) {
      Files one = base;
      one[name] = "the user's " + name;
      all[name] = one[name];
      variants.push_back(one);
    }
    for (const std::string& name : NamesTheChangeUses(2)) all[name] = "the user's " + name;
    variants.push_back(all);
    return variants;
  }

  void PrepareSave(const std::string& bore, const std::string& cycles) {
    FillNinePointRun();
    ShowCalcResults(Context());
    engine.SpecStore[slot::Bore] = bore;
    std::ofstream(CycleDataPath(programFolder), std::ios::binary | std::ios::trunc)
        << baseCycles << cycles;
  }
  void PrepareRun(const LoggedRun& run) {
    engine.ComponentFileNames[0] = run.engine;
    engine.SpecStore[slot::Bore] = run.bore;
  }

  // Written as a user's tool writes a file, not through the program's own
  // saves, which would keep a record of it.
  void Write(const std::string& path, const std::string& bytes) {
    fs::create_directories((folder() / path).parent_path());
    std::ofstream(folder() / path, std::ios::binary) << bytes;
  }

  // The folder as it was before the change, with `users` beside it, and a
  // new key of this folder's.
  void SetUpEarlier(const Files& users) {
    for (const char* f : {"SAVEDDTA", "HISTORY", "velmora.key", "velmora.nokey"})
      fs::remove_all(folder() / f);
    fs::remove(folder() / kConfigFileName);
    fs::remove(folder() / (std::string(kConfigFileName) + std::string(kStagingSuffix)));
    ASSERT_FALSE(testing::FolderKey(folder()).empty());
    fs::create_directories(folder() / kDyno1);
    fs::create_directories(folder() / kDyno2);
    switch (change()) {
      case Change::Save:
        PrepareSave("3.5", "earlier cycles");
        ASSERT_TRUE(SaveTestResults(Context(), {TestPlace::Library, "DYNO1", "T1"}, "earlier save"));
        PrepareSave("4.125", "new cycles");
        break;
      case Change::Rename:
        for (const char* e : kEndings) {
          Write(kDyno1 + "/T1" + e, std::string("t1 ") + e);
          Write(kDyno1 + "/T2" + e, std::string("t2 ") + e);
        }
        break;
      case Change::Copy:
        for (const char* e : kEndings) {
          Write(kDyno1 + "/T1" + e, std::string("earlier t1 ") + e);
          Write(kDyno2 + "/T1" + e, std::string("new t1 ") + e);
        }
        break;
      case Change::HistoryRun:
        config.History = {};
        prefs.HistoryCount = 3;
        for (int i = 0; i < 3; ++i) {
          PrepareRun(kRuns[i]);
          ASSERT_TRUE(AddToHistoryLog(Context()));
        }
        PrepareRun(kRuns[3]);
        break;
    }
    for (const auto& [path, bytes] : users) Write(path, bytes);
    prompter.shown.clear();
  }

  void RunChange() {
    switch (change()) {
      case Change::Save:
        SaveTestResults(Context(), {TestPlace::Library, "DYNO1", "T1"}, "new save");
        break;
      case Change::Rename:
        RenameTest(programFolder, "DYNO1", "T1.DAT", "T2");
        break;
      case Change::Copy:
        CopyTest(programFolder, "DYNO2", "T1.DAT", "DYNO1");
        break;
      case Change::HistoryRun:
        AddToHistoryLog(Context());
        break;
    }
  }

  // The change killed before its `steps`-th step; how it ended.
  WorkEnd KilledBeforeStep(int steps) {
    return RunInOwnProcess([&] {
      KillBeforeStep(steps);
      RunChange();
      KillBeforeStep(-1);
    });
  }

  // The change killed from outside `micros` microseconds after it began.
  WorkEnd KilledAfter(int micros) {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::alarm(30);
      ::close(ready[0]);
      const char go = 1;
      if (::write(ready[1], &go, 1) != 1) ::_exit(2);
      RunChange();
      ::_exit(0);
    }
    ::close(ready[1]);
    char go = 0;
    EXPECT_EQ(::read(ready[0], &go, 1), 1);
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(micros));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return WorkEnd::Killed;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? WorkEnd::Finished : WorkEnd::Other;
  }

  // The folders the change works in, by path below the program folder.
  Files SetFiles() const {
    Files files;
    for (const std::string& set : {kDyno1, kDyno2, kHistory}) {
      if (!fs::is_directory(folder() / set)) continue;
      for (const auto& entry : fs::directory_iterator(folder() / set))
        if (entry.is_regular_file())
          files[set + "/" + entry.path().filename().string()] = *ReadFileBytes(entry.path());
    }
    return files;
  }

  // The engines of the log on the disk, newest first.
  std::vector<std::string> Log() {
    ConfigData read;
    EngineData scratch;
    if (!ReadWriteConfig(1, read, scratch, folder())) return {"no log"};
    std::vector<std::string> engines;
    for (int i = 0; i < kHistoryStoredEntries; ++i) {
      if (read.History.HistoryFileNumbers[static_cast<std::size_t>(i)].empty()) break;
      engines.push_back(HistoryEngineName(read.History, i));
    }
    return engines;
  }

  std::string Start() {
    prompter.shown.clear();
    ProgramFolderLock lock;
    EXPECT_EQ(StartOnProgramFolder(lock, folder()), FolderLockStart::Go);
    std::string told;
    for (const Message& m : prompter.shown) told += m.text + "\n";
    return told;
  }

  void LoseKey() {
    const fs::path key = folder() / kProgramFolderKeyName;
    switch (GetParam().key) {
      case KeyFile::Kept:
        break;
      case KeyFile::Deleted:
        fs::remove(key);
        break;
      case KeyFile::Damaged:
        fs::remove(key);
        std::ofstream(key, std::ios::binary) << "0123456789abcdef0123\x01\n";
        break;
      case KeyFile::Theirs:
        fs::remove(key);
        std::ofstream(key, std::ios::binary) << kAnotherFoldersKey << "\n";
        break;
    }
  }

  // The faults of one kill: `earlier` and `later` the folders as they were
  // before the change and after it ran whole, `users` the user's files.
  std::vector<std::string> FaultsOfOneKill(const Files& users, const Files& earlier,
                                           const Files& later,
                                           const std::vector<std::string>& logBefore,
                                           const std::vector<std::string>& logAfter) {
    std::vector<std::string> faults;
    const std::string key = ReadFileBytes(folder() / kProgramFolderKeyName).value_or("");
    const FolderSnapshot killed = SnapshotOf(folder());
    RecordFirst(killed, users, faults);
    LoseKey();
    // The writer is gone: the change is put right whatever the key file.
    const bool proof = true;
    const std::map<std::string, std::string> named = NamedFiles(killed);
    const std::string told = Start();
    const FolderSnapshot started = SnapshotOf(folder());
    for (const auto& [path, bytes] : users) {
      const auto then = killed.find(path);
      const auto now = started.find(path);
      if (then == killed.end() || then->second.bytes != bytes) {
        faults.push_back("a user's file removed or written over by the change: " + path);
      } else if (now == started.end() || now->second.bytes != bytes ||
                 now->second.inode != then->second.inode) {
        // A file under a record's name can not be told from a record the
        // program can not prove it wrote: the start sets it aside whole, as
        // it does every such record, and says so naming it. Only that is
        // allowed; anything else done to a user's file is a fault.
        const bool setAside =
            IsFileSetRecordName(fs::path(path).filename().string()) &&
            std::any_of(started.begin(), started.end(), [&](const auto& entry) {
              return entry.first.starts_with(path + ".unknown") &&
                     entry.second.inode == then->second.inode;
            });
        if (setAside && told.find(fs::path(path).filename().string()) != std::string::npos) continue;
        std::string now = "gone";
        for (const auto& [other, entry] : started)
          if (entry.inode == then->second.inode) now = "now " + other;
        faults.push_back(std::string(setAside ? "a user's file under a record's name set aside untold"
                                              : "a user's file removed, renamed or written over "
                                                "by the start") +
                         ": " + path + " (" + now + ")");
      }
    }
    if (proof) {
      // A staged file cut off while it was written, or a user's, holding
      // other bytes than its record's: both stay, the record marked told,
      // and the start named the staged file once.
      const std::set<std::string> leftTold = LeftAndTold(started, told);
      // The user's files are judged above, wherever they went.
      auto theirs = [&](const std::string& path) {
        // A record cut off within its key line proves nothing: it is set
        // aside and told, as any record without proof.
        const bool toldStray = path.find(",velmora-changing.unknown") != std::string::npos &&
                               told.find(fs::path(path).filename().string()) != std::string::npos;
        return toldStray || leftTold.count(path) ||
               std::any_of(users.begin(), users.end(), [&](const auto& user) {
                 return path == user.first || path.starts_with(user.first + ".unknown");
               });
      };
      auto ours = [&](Files files) {
        std::erase_if(files, [&](const auto& file) { return theirs(file.first); });
        return files;
      };
      const Files files = ours(SetFiles());
      const Files earlierOurs = ours(earlier);
      const Files laterOurs = ours(later);
      const bool wasEarlier = files == earlierOurs;
      if (!wasEarlier && files != laterOurs) {
        std::string listed;
        for (const auto& [path, bytes] : files)
          if (!earlierOurs.count(path) || earlierOurs.at(path) != bytes)
            listed += " " + path +
                      (laterOurs.count(path) && laterOurs.at(path) == bytes ? "(new)" : "(?)");
        for (const auto& [path, bytes] : earlierOurs)
          if (!files.count(path)) listed += " -" + path;
        faults.push_back("not whole, new or earlier: " + listed + "; told: " + told);
      }
      for (const auto& [path, entry] : started)
        if (ProgramsOwnName(fs::path(path).filename().string()) && !theirs(path) &&
            !files.count(path))
          faults.push_back("left behind: " + path);
      if (change() == Change::HistoryRun && (wasEarlier ? logBefore : logAfter) != Log())
        faults.push_back("the log does not list the History folder's runs");
    } else {
      Unchanged(killed, started, "changed without proof", faults);
      ClaimsAsTheDiskShows(told, SetFiles(), earlier, later, faults);
      for (const auto& [path, recordPath] : named)
        if (killed.count(path) &&
            told.find(fs::path(path).filename().string()) == std::string::npos)
          faults.push_back("a file a record names not told: " + path + ", named by " + recordPath +
                           "; told: " + told);
    }
    const FolderSnapshot again = SnapshotOf(folder());
    const std::string toldAgain = Start();
    if (!toldAgain.empty()) faults.push_back("a second start told: " + toldAgain);
    Unchanged(again, SnapshotOf(folder()), "changed by a second start", faults);
    return faults;
  }

  // Each state the start tells of a test is the one its files on the disk
  // show: as before the change, as the change leaves it, or neither.
  static void ClaimsAsTheDiskShows(const std::string& told, const Files& now,
                                   const Files& earlier, const Files& later,
                                   std::vector<std::string>& faults) {
    static const std::regex claim(
        "The test (\\S+) in the folder (\\S+) of the program folder is (whole as it was before|"
        "not there, as before|whole as changed|wholly renamed|left incomplete or mixed)");
    auto testIn = [](const Files& files, const std::string& folder, const std::string& stem) {
      Files test;
      for (const auto& [path, bytes] : files) {
        const fs::path file = path;
        if (file.parent_path() == folder && file.stem() == stem &&
            IsTestFileName(file.filename().string()))
          test[path] = bytes;
      }
      return test;
    };
    for (std::sregex_iterator it(told.begin(), told.end(), claim), end; it != end; ++it) {
      const std::string folder = (*it)[2].str();
      // Named as the library names it: "<folder>\\<name>", the name last.
      const std::string named = (*it)[1].str();
      const std::string stem = named.substr(named.rfind('\\') + 1);
      const Files is = testIn(now, folder, stem);
      const Files was = testIn(earlier, folder, stem);
      const Files will = testIn(later, folder, stem);
      const std::string state = (*it)[3].str();
      const bool so = state == "whole as it was before" ? is == was && !was.empty()
                      : state == "not there, as before" ? is.empty() && was.empty()
                      : state == "whole as changed"     ? is == will && !will.empty()
                      : state == "wholly renamed"       ? is.empty() && will.empty()
                                                        : is != was && is != will;
      if (!so) faults.push_back("a claim the disk does not show: " + it->str() + "; told: " + told);
    }
  }

  // Every file of the program's own under a staged or set-aside name is
  // named by a record of its folder.
  void RecordFirst(const FolderSnapshot& tree, const Files& users,
                   std::vector<std::string>& faults) {
    std::set<std::string> proven;
    for (const auto& [path, entry] : tree) {
      const std::string name = fs::path(path).filename().string();
      if (!IsFileSetRecordName(name) || entry.kind != TreeEntry::Kind::File) continue;
      const auto record = ParseFileSetRecord(entry.bytes, fs::path(path).parent_path());
      if (!record) continue;
      for (std::size_t i = 0; i < record->setAside.size(); ++i)
        proven.insert(SetAsideNameOf(*record, i).string());
      for (const FileMove& m : record->moves) proven.insert(m.from.string());
      if (!record->marker.empty()) proven.insert(record->marker.string());
    }
    for (const auto& [path, entry] : tree) {
      const std::string name = fs::path(path).filename().string();
      const bool staged = IsStagingName(name) || name.ends_with(kSetAsideSuffix);
      if (!staged || (users.count(path) && users.at(path) == entry.bytes)) continue;
      // A record being written, staged.
      const std::string record = name.substr(0, name.size() - kStagingSuffix.size());
      if (IsFileSetRecordName(record) && IsStagingName(name)) {
        const auto staged = ParseFileSetRecord(entry.bytes, fs::path(path).parent_path());
        if (staged) continue;
      }
      if (!proven.count(path))
        faults.push_back("a file of the program's named by no record: " + path);
    }
  }

  // The stage records of `tree`, marked told, and their
  // staged files, where `told` names the staged file.
  static std::set<std::string> LeftAndTold(const FolderSnapshot& tree, const std::string& told) {
    std::set<std::string> left;
    for (const auto& [path, entry] : tree) {
      if (!IsFileSetRecordName(fs::path(path).filename().string())) continue;
      const auto record = ParseFileSetRecord(entry.bytes, fs::path(path).parent_path());
      if (!record || record->kind != FileSetKind::Stage || !record->told)
        continue;
      const std::string staged = record->moves.front().from.string();
      if (told.find(fs::path(staged).filename().string() + ".") == std::string::npos) continue;
      left.insert(path);
      left.insert(staged);
    }
    return left;
  }

  // Each file a record of `tree` names, by the record naming it.
  static std::map<std::string, std::string> NamedFiles(const FolderSnapshot& tree) {
    std::map<std::string, std::string> named;
    for (const auto& [path, entry] : tree) {
      if (!IsFileSetRecordName(fs::path(path).filename().string())) continue;
      const auto record = ParseFileSetRecord(entry.bytes, fs::path(path).parent_path());
      if (!record) continue;
      for (std::size_t i = 0; i < record->setAside.size(); ++i) {
        named[record->setAside[i].string()] = path;
        named[SetAsideNameOf(*record, i).string()] = path;
      }
      for (const FileMove& m : record->moves) {
        named[m.from.string()] = path;
        named[m.to.string()] = path;
      }
      if (!record->marker.empty()) named[record->marker.string()] = path;
    }
    return named;
  }

  // Nothing changed from `before` to `after` but the start's own files and
  // records set aside under new names, holding their bytes.
  static void Unchanged(const FolderSnapshot& before, const FolderSnapshot& after,
                        const std::string& what, std::vector<std::string>& faults) {
    // The bytes under names a record is set aside under that were free.
    std::set<std::string> setAsideRecords;
    for (const auto& [path, entry] : after)
      if (!before.count(path) && path.find(",velmora-changing.unknown") != std::string::npos)
        setAsideRecords.insert(entry.bytes);
    std::set<std::string> paths;
    for (const auto& [path, entry] : before) paths.insert(path);
    for (const auto& [path, entry] : after) paths.insert(path);
    for (const std::string& p : paths) {
      if (StartsOwn(p)) continue;
      const auto b = before.find(p);
      const auto a = after.find(p);
      if (b != before.end() && a != after.end() && b->second == a->second) continue;
      if (b != before.end() && a == after.end() &&
          IsFileSetRecordName(fs::path(p).filename().string()) &&
          setAsideRecords.count(b->second.bytes))
        continue;
      if (b == before.end() && p.find(",velmora-changing.unknown") != std::string::npos) continue;
      faults.push_back(what + ": " + p +
                       (b == before.end() ? " made" : a == after.end() ? " gone" : " changed"));
    }
  }

  MemoryFolder memory;
  std::string baseCycles;
};

// The kills each kind of fault was found in, a kind told by the words of a
// fault before its colon.
void Tally(const std::vector<std::string>& faults, std::map<std::string, int>& kinds) {
  std::set<std::string> found;
  for (const std::string& f : faults) found.insert(f.substr(0, f.find(':')));
  for (const std::string& kind : found) ++kinds[kind];
}

std::string Tallied(const std::map<std::string, int>& kinds) {
  std::string text;
  for (const auto& [kind, count] : kinds) text += "\n  " + kind + ": " + std::to_string(count);
  return text;
}

// The variants of the user's files killed at every step in a case: the one
// with none of the change's names taken and the one with all of them, and a
// quarter of those with one name taken, another quarter for each key state,
// so that the four key states of a change take every name between them
// (the change goes through each, and costs a whole campaign where it did).
// With VELMORA_KILL_EVERY_VARIANT set, as by hand, every case takes every
// variant.
std::vector<Files> VariantsOfTheCase(const std::vector<Files>& variants, KeyFile key) {
  if (std::getenv("VELMORA_KILL_EVERY_VARIANT") != nullptr) return variants;
  std::vector<Files> chosen = {variants.front(), variants.back()};
  for (std::size_t i = 1; i + 1 < variants.size(); ++i)
    if ((i - 1) % 4 == static_cast<std::size_t>(key)) chosen.push_back(variants[i]);
  return chosen;
}

// Killed before every step of the change, beside each variant of the
// user's files.
TEST_P(KilledSetStart, AtEveryStepWithTheKeyWholeWithoutItNothingChangedAndAllNamed) {
  int kills = 0;
  int failing = 0;
  std::map<std::string, int> kinds;
  for (const Files& users : VariantsOfTheCase(UserVariants(), GetParam().key)) {
    SetUpEarlier(users);
    const Files earlier = SetFiles();
    const std::vector<std::string> logBefore = change() == Change::HistoryRun ? Log() : std::vector<std::string>{};
    ASSERT_EQ(KilledBeforeStep(-1), WorkEnd::Finished);
    const Files later = SetFiles();
    const std::vector<std::string> logAfter = change() == Change::HistoryRun ? Log() : std::vector<std::string>{};
    for (int steps = 0;; ++steps) {
      SetUpEarlier(users);
      const WorkEnd end = KilledBeforeStep(steps);
      ASSERT_NE(end, WorkEnd::Other) << steps;
      // The change ran whole: what a kill after its last step leaves.
      const bool finished = end == WorkEnd::Finished;
      kills += finished ? 0 : 1;
      const std::vector<std::string> faults =
          FaultsOfOneKill(users, earlier, later, logBefore, logAfter);
      if (!faults.empty()) {
        Tally(faults, kinds);
        if (++failing <= 10) {
          std::string text;
          for (const std::string& f : faults) text += "\n  " + f;
          std::string names;
          for (const auto& [path, bytes] : users) names += " " + path;
          ADD_FAILURE() << (finished ? "run whole" : "killed before step " + std::to_string(steps))
                        << ", the user's files" << names << text;
        }
      }
      if (finished) break;
    }
  }
  EXPECT_EQ(failing, 0) << "of " << kills << " kills" << Tallied(kinds);
  EXPECT_GT(kills, 0);
}

// Killed from outside at random instants; the seed names each.
TEST_P(KilledSetStart, AtRandomInstantsWithTheKeyWholeWithoutItNothingChangedAndAllNamed) {
  const std::vector<Files> variants = UserVariants();
  std::map<std::string, int> kinds;
  std::mt19937 rng(static_cast<unsigned>(static_cast<int>(change()) * 4 + static_cast<int>(GetParam().key)));
  int kills = 0;
  int failing = 0;
  constexpr int kInstants = 24;
  for (int i = 0; i < kInstants; ++i) {
    const Files& users = i % 2 ? variants.front() : variants[rng() % variants.size()];
    SetUpEarlier(users);
    const Files earlier = SetFiles();
    const std::vector<std::string> logBefore = change() == Change::HistoryRun ? Log() : std::vector<std::string>{};
    // As long as the whole change takes, fork and all.
    const auto began = std::chrono::steady_clock::now();
    ASSERT_EQ(KilledBeforeStep(-1), WorkEnd::Finished);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - began);
    const Files later = SetFiles();
    const std::vector<std::string> logAfter = change() == Change::HistoryRun ? Log() : std::vector<std::string>{};
    SetUpEarlier(users);
    const int micros = static_cast<int>(rng() % static_cast<unsigned>(took.count() + 1));
    const WorkEnd end = KilledAfter(micros);
    ASSERT_NE(end, WorkEnd::Other);
    kills += end == WorkEnd::Killed;
    const std::vector<std::string> faults =
        FaultsOfOneKill(users, earlier, later, logBefore, logAfter);
    if (faults.empty()) continue;
    Tally(faults, kinds);
    if (++failing > 10) continue;
    std::string text;
    for (const std::string& f : faults) text += "\n  " + f;
    ADD_FAILURE() << "instant " << i << ", killed " << micros << " us after it began" << text;
  }
  EXPECT_EQ(failing, 0) << "of " << kInstants << " instants, " << kills << " killed"
                        << Tallied(kinds);
}

std::vector<KillCase> AllCases() {
  std::vector<KillCase> cases;
  for (Change c : {Change::Save, Change::Rename, Change::Copy, Change::HistoryRun})
    for (KeyFile k : {KeyFile::Kept, KeyFile::Deleted, KeyFile::Damaged, KeyFile::Theirs})
      cases.push_back({c, k});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Changes, KilledSetStart, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<KillCase>& c) {
                           return ChangeName(c.param.change) + "_" + KeyName(c.param.key);
                         });

}  // namespace
}  // namespace vm::testing::killed_set_proof
