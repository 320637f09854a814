// Two program states in one process, each over a program folder of its
// own with a different shipped engine open: a Calc HP in each gives the
// results and notes that engine gives alone, writes its cycle-data file,
// history and error log into its own folder, and changes nothing in the
// other's folder nor in the folder the process started with.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/calc_hp.h"
#include "app/program_state.h"
#include "filelib/engine_file.h"
#include "filelib/open_engine_file.h"
#include "platform/program_folder.h"
#include "platform/scripted_prompter.h"
#include "platform/text_file.h"
#include "saving/program_folder_seed.h"
#include "sim/run/cycle/real_cycle_models.h"
#include "sim/run/record/cycle_data_file.h"
#include "sim/table/result_rows.h"
#include "support/go_on_prompter.h"
#include "support/temp_folder.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

// Every file under `folder`, by its path inside it, with its bytes.
using FolderFiles = std::map<std::string, std::string>;

FolderFiles FilesIn(const fs::path& folder) {
  FolderFiles files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec))
      files[fs::relative(it->path(), folder).generic_string()] = *ReadFileBytes(it->path());
  }
  return files;
}

// The names of the files that differ between `before` and `after`, each
// with a mark: + made, - gone, * changed.
std::string Differences(const FolderFiles& before, const FolderFiles& after) {
  std::string told;
  for (const auto& [name, bytes] : after) {
    const auto was = before.find(name);
    if (was == before.end())
      told += "+" + name + "\n";
    else if (was->second != bytes)
      told += "*" + name + "\n";
  }
  for (const auto& [name, bytes] : before)
    if (!after.count(name)) told += "-" + name + "\n";
  return told;
}

// One run of the program: its state over its own seeded program folder,
// with a shipped total engine open.
struct OwnProgram {
  explicit OwnProgram(const std::string& engineFile) {
    program.folder = home.path();
    EXPECT_TRUE(SeedProgramFolder(ShippedDataDir(), home.path()));
    // The run's errors go to its error log, as the preference asks.
    program.prefs.Prefs[kPrefWriteErrorLog] = 1;
    ShellState& shell = program.shell;
    shell.CurrentComponent = 0;
    shell.ComponentTitle = ComponentKindTitle(0);
    shell.LibraryFolder = "Example Total Engine Files";
    shell.ChosenPath = engineFile;
    int mode = kOpenLoad;
    OpenEngineFile(mode, ProgramFileContext(program));
    EXPECT_EQ(shell.OpenFailedFlag, 0) << engineFile;
  }

  CalcHpOutcome CalcHp() {
    CalcHpWindows windows;
    windows.makeHost = [] { return std::make_unique<SilentRunHost>(); };
    const CycleModelsMaker models = [](DuctMeshes& ducts, CalcErrorLog& log) {
      return std::unique_ptr<CycleModels>(std::make_unique<RealCycleModels>(ducts, log));
    };
    return RunCalcHp(ProgramResultsContext(program), program.acceptedWarnings, program.tuning,
                     program.ducts, models, windows);
  }

  // The RPMs of the results table.
  std::string RpmRow() const {
    std::string row;
    for (int p = 1; p <= program.results.RpmPointCount; ++p)
      row += std::to_string(std::stoi(
                 program.results.ResultsTable[static_cast<std::size_t>(p)][row::RpmRow])) +
             "|";
    return row;
  }

  // What of the run the user sees: the rows of the results table in use
  // at each RPM point, and the notes.
  std::string Shown() const {
    const RunResults& results = program.results;
    std::string shown;
    for (int p = 0; p <= results.RpmPointCount; ++p) {
      for (int r = 0; r < results.ResultRowCount; ++r)
        shown +=
            results.ResultsTable[static_cast<std::size_t>(p)][static_cast<std::size_t>(r)] + "|";
      shown += "\n";
    }
    return shown + program.view.Notes.NotesText;
  }

  TempFolder home;
  vm::ProgramState program;
};

// A different shipped engine in each.
constexpr const char* kFirstEngine = "350 SB V8 Street.QRV";
constexpr const char* kSecondEngine = "2.0L 16V Turbo.QRV";

class TwoProgramStatesTest : public ::testing::Test {
 protected:
  // Each engine run alone, in a program folder of its own, gives what a run
  // of it shows wherever it runs.
  std::string ShownAlone(const char* engineFile) {
    OwnProgram alone(engineFile);
    if (alone.CalcHp() != CalcHpOutcome::Shown) {
      ADD_FAILURE() << engineFile << " is not shown";
      return {};
    }
    return alone.Shown();
  }

  // Runs the two states one after the other and checks that each run's
  // results, notes and files are its own. `started` is the folder the
  // process started with.
  void RunBoth(const fs::path& started) {
    const std::string aloneFirst = ShownAlone(kFirstEngine);
    const std::string aloneSecond = ShownAlone(kSecondEngine);
    ASSERT_NE(aloneFirst, aloneSecond);

    OwnProgram first(kFirstEngine);
    OwnProgram second(kSecondEngine);
    const FolderFiles startedBefore = FilesIn(started);
    const FolderFiles secondBefore = FilesIn(second.home.path());
    const FolderFiles firstBefore = FilesIn(first.home.path());

    ASSERT_EQ(first.CalcHp(), CalcHpOutcome::Shown);
    EXPECT_EQ(Differences(secondBefore, FilesIn(second.home.path())), "");
    const FolderFiles firstAfter = FilesIn(first.home.path());
    const std::string firstWrote = Differences(firstBefore, firstAfter);

    ASSERT_EQ(second.CalcHp(), CalcHpOutcome::Shown);
    EXPECT_EQ(Differences(firstAfter, FilesIn(first.home.path())), "");
    const std::string secondWrote = Differences(secondBefore, FilesIn(second.home.path()));
    EXPECT_EQ(Differences(startedBefore, FilesIn(started)), "");

    // Each shows what its engine shows alone, the other run between.
    EXPECT_EQ(first.Shown(), aloneFirst);
    EXPECT_EQ(second.Shown(), aloneSecond);
    // Each run wrote its cycle-data file and its history in its own folder.
    for (const OwnProgram* own : {&first, &second}) {
      const std::string& wrote = own == &first ? firstWrote : secondWrote;
      EXPECT_NE(wrote.find("PLOTDATA/PLOTDATA.TMP"), std::string::npos) << wrote;
      EXPECT_NE(wrote.find("HISTORY/"), std::string::npos) << wrote;
      // The cycle-data file's first record lists this run's RPMs.
      CycleDataFile cycles;
      ASSERT_TRUE(cycles.OpenForReading(CycleDataPath(own->program.folder)));
      CycleRecord rpms{};
      ASSERT_TRUE(cycles.Read(1, rpms));
      std::string listed;
      for (int p = 0; p < own->program.results.RpmPointCount; ++p)
        listed += std::to_string(static_cast<int>(rpms[static_cast<std::size_t>(p)])) + "|";
      EXPECT_EQ(listed, own->RpmRow());
      // An error log the run wrote is in its own folder.
      if (own->program.errorLog.Opened()) {
        EXPECT_TRUE(fs::exists(own->home.path() / "Calc Error Log.txt"));
      }
    }
    EXPECT_NE(first.RpmRow() + first.Shown(), second.RpmRow() + second.Shown());
  }

  GoOnPrompter user;
  ScopedPrompter scoped{user};
};

// The process's own program folder is a third copy of the shipped data: the
// files the two runs only read could be read from it unseen, but nothing
// either run writes may land there.
TEST_F(TwoProgramStatesTest, EachRunWritesOnlyItsOwnFolder) {
  TempFolder started;
  ASSERT_TRUE(SeedProgramFolder(ShippedDataDir(), started.path()));
  RunBoth(started.path());
}

// The process's own program folder is empty: each run finds everything it
// reads, the help files the input check holds the specs to among them, in
// its own folder.
TEST_F(TwoProgramStatesTest, EachRunReadsOnlyItsOwnFolder) {
  TempFolder started;
  RunBoth(started.path());
}

}  // namespace
}  // namespace vm::testing
