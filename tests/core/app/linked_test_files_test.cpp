// A test's files the user made links to files elsewhere: every command that
// writes a test (saving it again, copying a test onto it, renaming a test
// onto it) writes where each link leads, and the link stays as the user
// made it; a link whose file is gone from a folder that is there gets the
// file made there; a link that leads where no file can be is refused with
// words, and nothing changes. A save through links killed at any step comes out whole at the
// next start, with the links as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/folder_lock_start.h"
#include "engine/spec_slots.h"
#include "platform/text_file.h"
#include "results/history_log.h"
#include "results/results_display.h"
#include "results/test_library_edits.h"
#include "results/test_results_file.h"
#include "saving/program_folder_lock.h"
#include "settings/config_file.h"
#include "sim/run/record/cycle_data_file.h"
#include "support/killed_process.h"
#include "support/shown_results_fixture.h"
#include "support/temp_folder.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;
}  // namespace
namespace linked_files {
namespace fs = std::filesystem;

enum class LinkKind { Absolute, Relative, Chain };
enum class Command { SaveAgain, CopyOnto, RenameOnto, Delete };

const char* Named(LinkKind k) {
  return k == LinkKind::Absolute ? "absolute" : k == LinkKind::Relative ? "relative" : "chain";
}
const char* Named(Command c) {
  return c == Command::SaveAgain    ? "save again"
         : c == Command::CopyOnto   ? "copy onto"
         : c == Command::RenameOnto ? "rename onto"
                                    : "delete";
}

// A folder's names, each with what it is: a plain file's bytes, or a
// link's text.
using Listing = std::map<std::string, std::string>;
Listing ListingOf(const fs::path& folder) {
  Listing names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (fs::is_symlink(entry.symlink_status()))
      names[name] = "link to " + fs::read_symlink(entry.path()).string();
    else if (fs::is_regular_file(entry.symlink_status()))
      names[name] = *ReadFileBytes(entry.path());
    else
      names[name] = "(other)";
  }
  return names;
}

// Names the program writes only while it changes files.
bool ProgramsOwn(const std::string& name) { return name.find(",velmora-") != std::string::npos; }

class LinkedTestFiles : public ShownResultsTest {
 protected:
  fs::path folder() const { return home.path() / "SAVEDDTA" / "DYNO1"; }
  fs::path other() const { return home.path() / "SAVEDDTA" / "DYNO2"; }

  // The test's file `name` in the test folder made a link of kind `kind`
  // to "REAL.<ext>" in the folder away, which takes the file's bytes.
  void MakeLink(const std::string& name, LinkKind kind) {
    const std::string ext = fs::path(name).extension().string();
    const fs::path real = away.path() / ("REAL" + ext);
    fs::rename(folder() / name, real);
    switch (kind) {
      case LinkKind::Absolute:
        fs::create_symlink(real, folder() / name);
        break;
      case LinkKind::Relative:
        fs::create_symlink(fs::canonical(real).lexically_relative(fs::canonical(folder())),
                           folder() / name);
        break;
      case LinkKind::Chain:
        fs::create_symlink("REAL" + ext, away.path() / ("HOP" + ext));
        fs::create_symlink(away.path() / ("HOP" + ext), folder() / name);
        break;
    }
  }

  // The test's files `t1` in the test folder, with one made a link.
  void PutTest(const fs::path& where, const std::map<std::string, std::string>& files) {
    fs::create_directories(where);
    for (const auto& [name, bytes] : files)
      std::ofstream(where / name, std::ios::binary) << bytes;
  }

  // A nine-point run shown afresh, with no History folder and no index in
  // the program folder, and `outside` the only files of the folder `away`.
  // Over an `earlier` run, the log of one entry drops it and its files are
  // set aside while the new run's take their names.
  void FreshRunBeside(const Listing& outside, bool earlier) {
    fs::remove_all(home.path() / "HISTORY");
    fs::remove(home.path() / kConfigFileName);
    fs::remove_all(away.path());
    fs::create_directories(away.path());
    PutTest(away.path(), outside);
    config = ConfigData{};
    prefs.HistoryCount = 1;
    FillNinePointRun();
    ShowCalcResults(Context());
    engine.ComponentFileNames[0] = "Untitled";
    if (earlier) {
      ASSERT_TRUE(AddToHistoryLog(Context()));
    }
  }

  // A run ready to be saved: its results told apart by `description`, its
  // specs by the bore, its cycle data by `cycles`.
  void PrepareRun(bool chain, const std::string& bore, const std::string& cycles) {
    if (chain) {
      FillChainRun(2, 3);
    } else {
      FillNinePointRun();
    }
    engine.SpecStore[slot::Bore] = bore;
    if (!chain) {
      const std::string base = *ReadFileBytes(CycleDataPath(programFolder));
      std::ofstream(CycleDataPath(programFolder), std::ios::binary | std::ios::trunc)
          << base << cycles;
    }
  }

  TempFolder away;
};

const TestLocation kDyno{TestPlace::Library, "DYNO1", "T1"};

// Each test file kind × each kind of link × each command that writes a
// test: the link stays as it was and where it leads holds the new bytes,
// nothing of the program's is left beside the link or where it leads, and
// the test opens whole.
TEST_F(LinkedTestFiles, EveryCommandWritesWhereEachLinkLeadsAndKeepsTheLink) {
  for (const std::string ext : {"DAT", "SPC", "PLT", "CHN"}) {
    const bool chain = ext == "CHN";
    const std::string results = chain ? "CHN" : "DAT";
    for (const LinkKind kind : {LinkKind::Absolute, LinkKind::Relative, LinkKind::Chain}) {
      for (const Command command : {Command::SaveAgain, Command::CopyOnto, Command::RenameOnto}) {
        SCOPED_TRACE(ext + ", " + Named(kind) + " link, " + Named(command));
        fs::remove_all(home.path() / "SAVEDDTA");
        fs::remove_all(away.path());
        fs::create_directories(away.path());
        fs::create_directories(folder());
        const std::string linked = "T1." + ext;
        std::string expected;  // what the link's target holds afterwards
        if (command == Command::SaveAgain) {
          PrepareRun(chain, "3.5", "earlier cycles");
          ASSERT_TRUE(SaveTestResults(Context(), kDyno, "earlier save"));
          MakeLink(linked, kind);
          PrepareRun(chain, "4.125", "new cycles");
          prompter.shown.clear();
          ASSERT_TRUE(SaveTestResults(Context(), kDyno, "new save"));
          EXPECT_TRUE(prompter.shown.empty());
          const std::string mark = ext == "SPC" ? "4.125" : ext == "PLT" ? "new cycles" : "new save";
          expected = mark;  // a part of the new bytes
        } else {
          std::map<std::string, std::string> t1 = {{"T1." + results, "t1 results"},
                                                   {"T1.SPC", "t1 specs"}};
          std::map<std::string, std::string> t2 = {{"T2." + results, "t2 results"},
                                                   {"T2.SPC", "t2 specs"}};
          if (!chain) {
            t1["T1.PLT"] = "t1 cycles";
            t2["T2.PLT"] = "t2 cycles";
          }
          PutTest(folder(), t1);
          MakeLink(linked, kind);
          if (command == Command::CopyOnto) {
            std::map<std::string, std::string> source;
            for (const auto& [name, bytes] : t2) source["T1" + name.substr(2)] = bytes;
            PutTest(other(), source);
            ASSERT_EQ(CopyTest(home.path(), "DYNO2", "T1." + results, "DYNO1"), std::nullopt);
          } else {
            PutTest(folder(), t2);
            ASSERT_EQ(RenameTest(home.path(), "DYNO1", "T2." + results, "T1"), std::nullopt);
            EXPECT_FALSE(fs::exists(fs::symlink_status(folder() / ("T2." + results))));
          }
          expected = t2["T2." + ext];
        }
        // The link as the user made it, where it leads holding the new bytes.
        const fs::path link = folder() / linked;
        ASSERT_TRUE(fs::is_symlink(fs::symlink_status(link)));
        EXPECT_TRUE(fs::equivalent(link, away.path() / ("REAL." + ext)));
        const std::optional<std::string> held = ReadFileBytes(away.path() / ("REAL." + ext));
        ASSERT_TRUE(held);
        if (command == Command::SaveAgain) {
          EXPECT_NE(held->find(expected), std::string::npos);
        } else {
          EXPECT_EQ(*held, expected);
        }
        for (const fs::path& where : {folder(), away.path()})
          for (const auto& [name, what] : ListingOf(where))
            EXPECT_FALSE(ProgramsOwn(name)) << where / name;
        if (command == Command::SaveAgain) {
          EXPECT_NE(ReadFileBytes(folder() / ("T1." + results))->find("new save"),
                    std::string::npos);
          EXPECT_NE(ReadFileBytes(folder() / "T1.SPC")->find("4.125"), std::string::npos);
          if (!chain) {
            EXPECT_NE(ReadFileBytes(folder() / "T1.PLT")->find("new cycles"), std::string::npos);
          }
        }
      }
    }
  }
}

// A test kept with its cycles through a link, saved again once with no
// cycle data (its .PLT goes from where the link leads, and the link stays)
// and then with cycles: they go where the link leads again, where the file
// is made anew, and the test opens whole with them.
TEST_F(LinkedTestFiles, CyclesSavedAfterASaveWithoutThemGoWhereTheLinkLeads) {
  fs::create_directories(folder());
  PrepareRun(false, "3.5", "earlier cycles");
  ASSERT_TRUE(SaveTestResults(Context(), kDyno, "earlier save"));
  MakeLink("T1.PLT", LinkKind::Absolute);
  const std::string cycleData = *ReadFileBytes(CycleDataPath(programFolder));
  fs::remove(CycleDataPath(programFolder));
  ASSERT_TRUE(SaveTestResults(Context(), kDyno, "no cycles"));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder() / "T1.PLT")));
  EXPECT_FALSE(fs::exists(away.path() / "REAL.PLT"));

  std::ofstream(CycleDataPath(programFolder), std::ios::binary) << cycleData;
  PrepareRun(false, "4.125", "new cycles");
  std::string cause;
  ASSERT_TRUE(SaveTestResults(Context(), kDyno, "new save", nullptr, &cause)) << cause;
  EXPECT_EQ(fs::read_symlink(folder() / "T1.PLT"), away.path() / "REAL.PLT");
  EXPECT_NE(ReadFileBytes(away.path() / "REAL.PLT").value_or("").find("new cycles"),
            std::string::npos);
  for (const fs::path& where : {folder(), away.path()})
    for (const auto& [name, what] : ListingOf(where)) EXPECT_FALSE(ProgramsOwn(name)) << name;
  EXPECT_NE(ReadFileBytes(folder() / "T1.DAT")->find("new save"), std::string::npos);
}

// A link into a folder that is away, to a folder, or round in a loop: every command
// is refused in words naming the test as the library shows it and the
// file, and nothing changes, neither beside the link nor where the link
// points; a delete takes none of the test's other files.
TEST_F(LinkedTestFiles, ALinkToNoFileIsRefusedAndNothingChanges) {
  enum class Bad { Nowhere, Folder, Loop };
  for (const Bad bad : {Bad::Nowhere, Bad::Folder, Bad::Loop}) {
    for (const Command command :
         {Command::SaveAgain, Command::CopyOnto, Command::RenameOnto, Command::Delete}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(bad)) + ", " + Named(command));
      fs::remove_all(home.path() / "SAVEDDTA");
      fs::remove_all(away.path());
      fs::create_directories(away.path());
      fs::create_directories(folder());
      if (command == Command::SaveAgain) {
        PrepareRun(false, "3.5", "earlier cycles");
        ASSERT_TRUE(SaveTestResults(Context(), kDyno, "earlier save"));
      } else {
        PutTest(folder(), {{"T1.DAT", "t1 results"}, {"T1.SPC", "t1 specs"}, {"T1.PLT", "t1 cycles"}});
      }
      fs::remove(folder() / "T1.PLT");
      switch (bad) {
        case Bad::Nowhere:
          // Into a folder that is away, as on a disk not there now.
          fs::create_symlink(away.path() / "DISK AWAY" / "GONE.PLT", folder() / "T1.PLT");
          break;
        case Bad::Folder:
          fs::create_directories(away.path() / "A FOLDER");
          fs::create_symlink(away.path() / "A FOLDER", folder() / "T1.PLT");
          break;
        case Bad::Loop:
          fs::create_symlink(away.path() / "LOOP.PLT", folder() / "T1.PLT");
          fs::create_symlink(folder() / "T1.PLT", away.path() / "LOOP.PLT");
          break;
      }
      const Listing before = ListingOf(folder());
      const Listing awayBefore = ListingOf(away.path());
      std::string words;
      if (command == Command::SaveAgain) {
        PrepareRun(false, "4.125", "new cycles");
        prompter.shown.clear();
        std::string cause;
        EXPECT_FALSE(SaveTestResults(Context(), kDyno, "new save", nullptr, &cause));
        words = cause;
      } else if (command == Command::CopyOnto) {
        PutTest(other(), {{"T1.DAT", "t2 results"}, {"T1.SPC", "t2 specs"}, {"T1.PLT", "t2 cycles"}});
        words = CopyTest(home.path(), "DYNO2", "T1.DAT", "DYNO1").value_or("");
        EXPECT_EQ(words.rfind("The test DYNO2\\T1 could not be copied:", 0), 0u) << words;
      } else if (command == Command::Delete) {
        words = DeleteTest(home.path(), "DYNO1", "T1.DAT").value_or("");
        // The words every road gives for the test's own file.
        EXPECT_EQ(
            words.rfind("The test DYNO1\\T1 can not be opened, copied, renamed or deleted:", 0), 0u)
            << words;
        EXPECT_NE(words.find("T1.PLT"), std::string::npos) << words;
      } else {
        PutTest(folder(), {{"T2.DAT", "t2 results"}, {"T2.SPC", "t2 specs"}, {"T2.PLT", "t2 cycles"}});
        const Listing withT2 = ListingOf(folder());
        words = RenameTest(home.path(), "DYNO1", "T2.DAT", "T1").value_or("");
        EXPECT_EQ(words.rfind("The test DYNO1\\T2 could not be renamed:", 0), 0u) << words;
        EXPECT_EQ(ListingOf(folder()), withT2);
      }
      EXPECT_NE(words.find("leads to no file"), std::string::npos) << words;
      if (command != Command::RenameOnto) {
        EXPECT_EQ(ListingOf(folder()), before);
      }
      EXPECT_EQ(ListingOf(away.path()), awayBefore);
    }
  }
}

// A save again through links (the results file absolute, the cycle data a
// chain, the specs relative; the cycle data's file there, or gone from the
// folder the link leads into), its process killed after every step going
// forward, and in the undoing after its first or third move fails: the
// next start puts it right, so that the test opens whole as one save or
// the other, every link stays as the user made it, and nothing of the
// program's is left beside the links or where they lead.
TEST_F(LinkedTestFiles, KilledAtEveryStepItComesOutWholeAtTheStart) {
  for (const bool cyclesGone : {false, true}) {
    for (const int failAt : {0, 1, 3}) {
      bool killed = true;
      for (int steps = failAt; killed; ++steps) {
        SCOPED_TRACE(std::string(cyclesGone ? "cycles gone, " : "") + "failAt " +
                     std::to_string(failAt) + ", killed after step " + std::to_string(steps));
        fs::remove_all(home.path() / "SAVEDDTA");
        fs::remove_all(away.path());
        fs::create_directories(away.path());
        fs::create_directories(folder());
        PrepareRun(false, "3.5", "earlier cycles");
        ASSERT_TRUE(SaveTestResults(Context(), kDyno, "earlier save"));
        MakeLink("T1.DAT", LinkKind::Absolute);
        MakeLink("T1.SPC", LinkKind::Relative);
        MakeLink("T1.PLT", LinkKind::Chain);
        if (cyclesGone) fs::remove(away.path() / "REAL.PLT");
        const Listing links = ListingOf(folder());
        PrepareRun(false, "4.125", "new cycles");
        const WorkEnd end = RunInOwnProcess([&] {
          KillingMover mover(steps, failAt);
          std::string cause;
          SaveTestResults(Context(), kDyno, "new save", &mover, &cause);
        });
        ASSERT_NE(end, WorkEnd::Other);
        killed = end == WorkEnd::Killed;
        {
          ProgramFolderLock lock;
          EXPECT_EQ(StartOnProgramFolder(lock, home.path()), FolderLockStart::Go);
        }
        EXPECT_EQ(ListingOf(folder()), links);
        for (const auto& [name, what] : ListingOf(away.path())) {
          EXPECT_FALSE(ProgramsOwn(name)) << name;
        }
        // One save or the other, whole.
        const bool isNew = failAt == 0;
        EXPECT_NE(ReadFileBytes(away.path() / "REAL.DAT")->find(isNew ? "new save" : "earlier save"),
                  std::string::npos);
        EXPECT_NE(ReadFileBytes(away.path() / "REAL.SPC")->find(isNew ? "4.125" : "3.5"),
                  std::string::npos);
        const std::optional<std::string> cycles = ReadFileBytes(away.path() / "REAL.PLT");
        if (cyclesGone && !isNew) {
          EXPECT_FALSE(cycles);
        } else {
          EXPECT_NE(cycles.value_or("").find(isNew ? "new cycles" : "earlier cycles"),
                    std::string::npos);
        }
        ASSERT_LT(steps, 40);
      }
    }
  }
}

// A renaming of T2 onto the test T1 whose three files the user keeps
// through links, its process killed after every step going forward, and
// in the undoing after its second move fails: the next start puts it
// right, so that T2 is whole under the name T1 where the links lead, or
// both tests are as they were; the links stay as the user made them, and
// nothing of the program's is left beside them or where they lead.
TEST_F(LinkedTestFiles, KilledAtEveryStepARenamingOntoLinksComesOutWhole) {
  const Listing t1 = {{"T1.DAT", "t1 results"}, {"T1.SPC", "t1 specs"}, {"T1.PLT", "t1 cycles"}};
  const Listing t2 = {{"T2.DAT", "t2 results"}, {"T2.SPC", "t2 specs"}, {"T2.PLT", "t2 cycles"}};
  for (const int failAt : {0, 2}) {
    bool killed = true;
    // With a move failing, the kills fall in the undoing.
    for (int steps = failAt; killed; ++steps) {
      SCOPED_TRACE("failAt " + std::to_string(failAt) + ", killed after step " +
                   std::to_string(steps));
      ASSERT_LT(steps, 40);
      fs::remove_all(home.path() / "SAVEDDTA");
      fs::remove_all(away.path());
      fs::create_directories(away.path());
      PutTest(folder(), {t1.begin(), t1.end()});
      for (const char* ext : {"DAT", "SPC", "PLT"})
        MakeLink(std::string("T1.") + ext, LinkKind::Absolute);
      PutTest(folder(), {t2.begin(), t2.end()});
      const WorkEnd end = RunInOwnProcess([&] {
        KillingMover mover(steps, failAt);
        RenameTest(home.path(), "DYNO1", "T2.DAT", "T1", &mover);
      });
      ASSERT_NE(end, WorkEnd::Other);
      killed = end == WorkEnd::Killed;
      {
        ProgramFolderLock lock;
        EXPECT_EQ(StartOnProgramFolder(lock, home.path()), FolderLockStart::Go);
      }
      const Listing after = ListingOf(folder());
      for (const char* ext : {"DAT", "SPC", "PLT"}) {
        const std::string name = std::string("T1.") + ext;
        ASSERT_EQ(after.count(name), 1u) << name;
        EXPECT_EQ(after.at(name),
                  "link to " + (away.path() / ("REAL." + std::string(ext))).string());
      }
      for (const fs::path& where : {folder(), away.path()})
        for (const auto& [name, what] : ListingOf(where)) EXPECT_FALSE(ProgramsOwn(name)) << name;
      // One test or the other under the name T1, whole.
      const bool renamed = after.count("T2.DAT") == 0;
      for (const char* ext : {"DAT", "SPC", "PLT"}) {
        const std::string t2Name = std::string("T2.") + ext;
        const std::string held =
            ReadFileBytes(away.path() / ("REAL." + std::string(ext))).value_or("");
        EXPECT_EQ(held, renamed ? t2.at(t2Name) : t1.at(std::string("T1.") + ext));
        if (!renamed) {
          EXPECT_EQ(after.count(t2Name) ? after.at(t2Name) : "", t2.at(t2Name));
        }
      }
      if (failAt != 0) {
        EXPECT_FALSE(renamed);
      }
    }
  }
}

// Renames and removes as the program's mover does, but at its `swapAt`-th
// step (moves and removals, from 0) the folder `folder` is swapped for a
// link to `outside`, and swapped back at the step after; with `failAt`
// (counting moves from 1) that move fails, as on a full disk, so that the
// swap also falls in the undoing.
class SwappingMover final : public FileMover {
 public:
  SwappingMover(fs::path folder, fs::path outside, int swapAt, int failAt)
      : folder_(std::move(folder)), outside_(std::move(outside)), swapAt_(swapAt), failAt_(failAt) {}
  ~SwappingMover() override { SwapBack(); }
  void Move(const fs::path& from, const fs::path& to, std::error_code& ec) override {
    Step();
    if (++moves_ == failAt_) {
      ec = std::make_error_code(std::errc::no_space_on_device);
      return;
    }
    fs::rename(from, to, ec);
  }
  void Remove(const fs::path& path, std::error_code& ec) override {
    Step();
    fs::remove(path, ec);
  }
  bool swapped() const { return swapped_; }
  // The folder back in its place, where the change ended swapped.
  void SwapBack() {
    if (!inside_) return;
    fs::remove(folder_);
    fs::rename(Real(), folder_);
    inside_ = false;
  }

 private:
  fs::path Real() const { return folder_.string() + " REAL"; }
  void Step() {
    SwapBack();
    if (steps_++ != swapAt_) return;
    fs::rename(folder_, Real());
    fs::create_symlink(outside_, folder_);
    swapped_ = inside_ = true;
  }
  fs::path folder_, outside_;
  int swapAt_, failAt_;
  int steps_ = 0, moves_ = 0;
  bool swapped_ = false, inside_ = false;
};

// The test folder swapped for a link to a folder outside, holding a test of
// the same name, at each step of each kind of change to a test (saving it
// again, copying a test onto it, renaming a test onto it, deleting it),
// going forward and in the undoing after a failed move, and swapped back:
// nothing outside changes, nothing of the program's is left on either side,
// no test is left half changed, and a change refused says so in true
// words: none names a staged file as in the way, none a file as a folder,
// none a path the user never saw.
TEST_F(LinkedTestFiles, AFolderSwappedForALinkMidChangeGetsNothingOutside) {
  const Listing outsideTest = {
      {"T1.DAT", "outside results"}, {"T1.SPC", "outside specs"}, {"T1.PLT", "outside cycles"}};
  for (const Command command :
       {Command::SaveAgain, Command::CopyOnto, Command::RenameOnto, Command::Delete}) {
    // A delete moves no file, so none fails.
    for (const int failAt : {0, 2}) {
      if (command == Command::Delete && failAt != 0) continue;
      bool reached = true;
      for (int swapAt = 0; reached; ++swapAt) {
        SCOPED_TRACE(std::string(Named(command)) + ", failAt " + std::to_string(failAt) +
                     ", swapped at step " + std::to_string(swapAt));
        fs::remove_all(home.path() / "SAVEDDTA");
        fs::remove_all(away.path());
        fs::create_directories(away.path());
        fs::create_directories(folder());
        PutTest(away.path(), {outsideTest.begin(), outsideTest.end()});
        SwappingMover mover(folder(), away.path(), swapAt, failAt);
        std::string words;
        bool done = false;
        if (command == Command::SaveAgain) {
          PrepareRun(false, "3.5", "earlier cycles");
          ASSERT_TRUE(SaveTestResults(Context(), kDyno, "earlier save"));
          PrepareRun(false, "4.125", "new cycles");
          done = SaveTestResults(Context(), kDyno, "new save", &mover, &words);
        } else {
          PutTest(folder(), {{"T1.DAT", "t1 results"}, {"T1.SPC", "t1 specs"}, {"T1.PLT", "t1 cycles"}});
          if (command == Command::CopyOnto) {
            PutTest(other(), {{"T1.DAT", "t2 results"}, {"T1.SPC", "t2 specs"}, {"T1.PLT", "t2 cycles"}});
            words = CopyTest(home.path(), "DYNO2", "T1.DAT", "DYNO1", &mover).value_or("");
          } else if (command == Command::Delete) {
            words = DeleteTest(home.path(), "DYNO1", "T1.DAT", &mover).value_or("");
          } else {
            PutTest(folder(), {{"T2.DAT", "t2 results"}, {"T2.SPC", "t2 specs"}, {"T2.PLT", "t2 cycles"}});
            words = RenameTest(home.path(), "DYNO1", "T2.DAT", "T1", &mover).value_or("");
          }
          done = words.empty();
        }
        mover.SwapBack();
        reached = mover.swapped();
        ASSERT_LT(swapAt, 40);
        if (!reached) break;
        EXPECT_EQ(ListingOf(away.path()), outsideTest);
        for (const auto& [name, what] : ListingOf(folder())) EXPECT_FALSE(ProgramsOwn(name)) << name;
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(folder())));
        // The change made whole, or refused whole with true words.
        const Listing after = ListingOf(folder());
        if (command == Command::Delete) {
          EXPECT_TRUE(after.empty()) << "a test left half deleted: " << after.size() << " files";
        } else if (command == Command::SaveAgain) {
          EXPECT_NE(after.at("T1.DAT").find(done ? "new save" : "earlier save"), std::string::npos);
          EXPECT_NE(after.at("T1.PLT").find(done ? "new cycles" : "earlier cycles"),
                    std::string::npos);
        } else {
          EXPECT_EQ(after.at("T1.DAT"), done ? "t2 results" : "t1 results");
          EXPECT_EQ(after.at("T1.SPC"), done ? "t2 specs" : "t1 specs");
        }
        EXPECT_EQ(done, failAt == 0) << words;
        EXPECT_EQ(words.find("is in the way"), std::string::npos) << words;
        EXPECT_EQ(words.find("find this folder"), std::string::npos) << words;
        EXPECT_EQ(words.find("/proc/"), std::string::npos) << words;
        EXPECT_TRUE(prompter.shown.empty() || prompter.shown.back().text.find("/proc/") ==
                                                  std::string::npos);
      }
    }
  }
}

// The History folder swapped for a link to a folder outside, holding a run
// of the same number, at each step of a run's save into the log (its files,
// their set-aside earlier ones, the index that goes in with them), going
// forward and in the undoing after a failed move, and swapped back:
// nothing outside changes, nothing of the program's is left on either
// side, the run and its entry go in whole or not at all, and what the
// program says is true and names the folder as the user knows it.
TEST_F(LinkedTestFiles, AHistoryFolderSwappedForALinkMidRunGetsNothingOutside) {
  const fs::path history = home.path() / "HISTORY";
  // Another log's run of the same number, and its index staged as the
  // program stages its own.
  const Listing outsideRun = {{"00.DAT", "outside results"},
                              {"00.SPC", "outside specs"},
                              {"00.PLT", "outside cycles"},
                              {std::string(kConfigFileName) + ",velmora-staging", "outside index"}};
  for (const bool earlier : {false, true}) {
    for (const int failAt : {0, 2}) {
      bool reached = true;
      for (int swapAt = 0; reached; ++swapAt) {
        SCOPED_TRACE(std::string(earlier ? "over an earlier run" : "first run") + ", failAt " +
                     std::to_string(failAt) + ", swapped at step " + std::to_string(swapAt));
        ASSERT_NO_FATAL_FAILURE(FreshRunBeside(outsideRun, earlier));
        const HistoryIndex before = config.History;
        prompter.shown.clear();
        bool done = false;
        {
          SwappingMover mover(history, away.path(), swapAt, failAt);
          done = AddToHistoryLog(Context(), &mover);
          mover.SwapBack();
          reached = mover.swapped();
        }
        ASSERT_LT(swapAt, 40);
        if (!reached) break;
        EXPECT_EQ(ListingOf(away.path()), outsideRun);
        // A run undone because the folder was swapped when its files were
        // in place takes away the History folder it made itself.
        const bool madeGone = !done && !earlier && !fs::exists(fs::symlink_status(history));
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(history)) || madeGone);
        if (madeGone) fs::create_directory(history);
        for (const auto& [name, what] : ListingOf(history)) EXPECT_FALSE(ProgramsOwn(name)) << name;
        for (const auto& [name, what] : ListingOf(home.path())) EXPECT_FALSE(ProgramsOwn(name)) << name;
        // The run made whole with its entry in the index, or refused whole:
        // refused where a move failed, and where the folder was swapped
        // when its files were in place (the entry would have listed files
        // the name no longer led to), saying so.
        if (failAt != 0) {
          EXPECT_FALSE(done);
        } else if (!done) {
          ASSERT_EQ(prompter.shown.size(), 1u);
          EXPECT_NE(prompter.shown[0].text.find("was replaced by another"), std::string::npos)
              << prompter.shown[0].text;
        }
        const Listing after = ListingOf(history);
        ConfigData read;
        EngineData scratch;
        if (done) {
          ASSERT_EQ(after.count("00.DAT"), 1u);
          EXPECT_NE(after.at("00.DAT").find("\r\nHistory Log\r\n"), std::string::npos);
          ASSERT_TRUE(ReadWriteConfig(1, read, scratch, home.path()));
          EXPECT_EQ(read.History.HistoryFileNumbers[0], "00");
          EXPECT_EQ(read.History.HistoryTitles[0], config.History.HistoryTitles[0]);
          EXPECT_TRUE(prompter.shown.empty());
        } else {
          EXPECT_EQ(config.History.HistoryTitles, before.HistoryTitles);
          EXPECT_EQ(after.count("00.DAT"), earlier ? 1u : 0u);
          if (earlier) {
            ASSERT_TRUE(ReadWriteConfig(1, read, scratch, home.path()));
            EXPECT_EQ(read.History.HistoryTitles, before.HistoryTitles);
          } else {
            EXPECT_FALSE(fs::exists(home.path() / kConfigFileName));
          }
          EXPECT_EQ(prompter.shown.size(), 1u);
        }
        for (const auto& message : prompter.shown) {
          EXPECT_EQ(message.text.find("/proc/"), std::string::npos) << message.text;
          EXPECT_EQ(message.text.find("is in the way"), std::string::npos) << message.text;
          EXPECT_EQ(message.text.find("find this folder"), std::string::npos) << message.text;
          EXPECT_EQ(message.text.find("Can not replace"), std::string::npos) << message.text;
        }
      }
    }
  }
}

// Renames and removes as the program's mover does, with the folder `folder`
// swapped for a link to `outside` from before the change opens it until
// its `backAt`-th step (moves and removals, from 0).
class SwappedBackMover final : public FileMover {
 public:
  SwappedBackMover(fs::path folder, fs::path outside, int backAt)
      : folder_(std::move(folder)), backAt_(backAt) {
    fs::rename(folder_, Real());
    fs::create_symlink(outside, folder_);
  }
  ~SwappedBackMover() override { SwapBack(); }
  void Move(const fs::path& from, const fs::path& to, std::error_code& ec) override {
    Step();
    fs::rename(from, to, ec);
  }
  void Remove(const fs::path& path, std::error_code& ec) override {
    if (!back_) removedWhileSwapped_ = true;
    Step();
    fs::remove(path, ec);
  }
  // Whether the change reached the step the folder came back at.
  bool back() const { return back_; }
  // Whether the change came to remove a file before the folder was back:
  // the set was in place, and its index in, while the link still led
  // outside.
  bool removedWhileSwapped() const { return removedWhileSwapped_; }
  void SwapBack() {
    if (!fs::is_symlink(fs::symlink_status(folder_))) return;
    fs::remove(folder_);
    fs::rename(Real(), folder_);
  }

 private:
  fs::path Real() const { return folder_.string() + " REAL"; }
  void Step() {
    if (steps_++ != backAt_) return;
    SwapBack();
    back_ = true;
  }
  fs::path folder_;
  int backAt_;
  int steps_ = 0;
  bool back_ = false, removedWhileSwapped_ = false;
};

// The History folder swapped for a link to a folder outside before a run
// opens it, and put back at each step of the run's save: the run followed
// the link as it stood, and where the link no longer leads there by the
// time its entry would go in, the run is undone: the folder outside holds
// what it held, the History folder and the index are as they were, and the
// program says why in words naming the folder as the user knows it. Only a
// link that stood until the entry was in keeps the run where it led.
TEST_F(LinkedTestFiles, AHistoryLinkTurnedBackMidRunLeavesNothingWhereItLed) {
  const fs::path history = home.path() / "HISTORY";
  const Listing outsideRun = {
      {"00.DAT", "outside results"}, {"00.SPC", "outside specs"}, {"00.PLT", "outside cycles"}};
  for (const bool earlier : {false, true}) {
    for (int backAt = 0;; ++backAt) {
      SCOPED_TRACE(std::string(earlier ? "over an earlier run" : "first run") +
                   ", put back at step " + std::to_string(backAt));
      ASSERT_LT(backAt, 40);
      ASSERT_NO_FATAL_FAILURE(FreshRunBeside(outsideRun, earlier));
      fs::create_directories(history);
      const Listing historyBefore = ListingOf(history);
      const HistoryIndex before = config.History;
      prompter.shown.clear();
      bool done = false;
      bool removedWhileSwapped = false;
      {
        SwappedBackMover mover(history, away.path(), backAt);
        done = AddToHistoryLog(Context(), &mover);
        mover.SwapBack();
        removedWhileSwapped = mover.removedWhileSwapped();
        if (!mover.back()) break;  // the link stood for the whole run
      }
      EXPECT_EQ(done, removedWhileSwapped);
      if (done) continue;
      EXPECT_EQ(ListingOf(away.path()), outsideRun);
      EXPECT_EQ(ListingOf(history), historyBefore);
      for (const auto& [name, what] : ListingOf(home.path()))
        EXPECT_FALSE(ProgramsOwn(name)) << name;
      EXPECT_EQ(config.History.HistoryTitles, before.HistoryTitles);
      ConfigData read;
      EngineData scratch;
      if (earlier) {
        ASSERT_TRUE(ReadWriteConfig(1, read, scratch, home.path()));
        EXPECT_EQ(read.History.HistoryTitles, before.HistoryTitles);
      } else {
        EXPECT_FALSE(fs::exists(home.path() / kConfigFileName));
      }
      ASSERT_EQ(prompter.shown.size(), 1u);
      const std::string& told = prompter.shown.front().text;
      EXPECT_NE(told.find("could not be added to the History Log"), std::string::npos) << told;
      EXPECT_NE(told.find(history.string()), std::string::npos) << told;
      EXPECT_EQ(told.find("/proc/"), std::string::npos) << told;
    }
  }
}

// A save through links cut off part-way, and the folder the links lead to
// away at the next start (a disk not mounted): that start leaves the set
// as it is, its record too, and the first start that reaches the folder
// again finishes it.
TEST_F(LinkedTestFiles, ASetWhoseLinksLeadNowhereAtTheStartWaitsForALaterStart) {
  fs::create_directories(folder());
  PrepareRun(false, "3.5", "earlier cycles");
  ASSERT_TRUE(SaveTestResults(Context(), kDyno, "earlier save"));
  for (const char* ext : {"DAT", "SPC", "PLT"}) MakeLink(std::string("T1.") + ext, LinkKind::Absolute);
  PrepareRun(false, "4.125", "new cycles");
  // Cut off with every earlier file set aside and the first new one in place.
  ASSERT_EQ(RunInOwnProcess([&] {
              KillingMover mover(4);
              SaveTestResults(Context(), kDyno, "new save", &mover);
            }),
            WorkEnd::Killed);
  const Listing cutOff = ListingOf(folder());
  const fs::path gone = away.path().string() + " AWAY";
  fs::rename(away.path(), gone);
  const Listing awayCutOff = ListingOf(gone);
  {
    ProgramFolderLock lock;
    EXPECT_EQ(StartOnProgramFolder(lock, home.path()), FolderLockStart::Go);
  }
  EXPECT_EQ(ListingOf(folder()), cutOff);
  EXPECT_EQ(ListingOf(gone), awayCutOff);
  fs::rename(gone, away.path());
  {
    ProgramFolderLock lock;
    EXPECT_EQ(StartOnProgramFolder(lock, home.path()), FolderLockStart::Go);
  }
  for (const auto& [name, what] : ListingOf(folder())) EXPECT_FALSE(ProgramsOwn(name)) << name;
  for (const auto& [name, what] : ListingOf(away.path())) EXPECT_FALSE(ProgramsOwn(name)) << name;
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder() / "T1.DAT")));
  EXPECT_NE(ReadFileBytes(folder() / "T1.DAT")->find("new save"), std::string::npos);
  EXPECT_NE(ReadFileBytes(folder() / "T1.SPC")->find("4.125"), std::string::npos);
  EXPECT_NE(ReadFileBytes(folder() / "T1.PLT")->find("new cycles"), std::string::npos);
}

}  // namespace linked_files
}  // namespace vm::testing
