// The main guard of the file format: over ten thousand files the program's
// editors, calculators and importers make, of the total engine and of every
// component kind, each written by the program's own writer and read back on
// every road a user opens it by. None may be refused or set aside, each
// must come back with its values, and the check before a run may stop none
// for a value its editor made. A sign of damage costs the user a question,
// so such notices must stay rare: they are counted and their causes listed.
// The files are the same on every run (the seed in round_trip_files.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "file_fixture.h"
#include "filelib/engine_file.h"
#include "filelib/engine_file_damage.h"
#include "filelib/engine_file_load.h"
#include "filelib/old_file_import.h"
#include "filelib/open_engine_file.h"
#include "filelib/valve_angles.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "round_trip_files.h"
#include "saving/damaged_copy.h"
#include "saving/program_folder_seed.h"
#include "sim/checks/input_check.h"
#include "sim/run/driver/headless_calculation.h"
#include "support/go_on_prompter.h"
#include "support/temp_folder.h"

namespace vm::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kRoundTripFiles = 10080;

#if defined(__SANITIZE_ADDRESS__)
// The sanitizers look for memory faults, not for refused files: there the
// roads through the disk take every fourth file and the check every
// thirty-second, as they run several times slower.
constexpr std::size_t kDiskRoadStride = 4;
constexpr std::size_t kCheckStride = 32;
#else
constexpr std::size_t kDiskRoadStride = 1;
constexpr std::size_t kCheckStride = 8;
#endif

// What a file of `component` holds, compared.
std::string Difference(const EngineData& want, const EngineData& got, int component) {
  auto slots = [&](int first, int last) -> std::string {
    for (int s = first; s < last; ++s)
      if (want.SpecStore[static_cast<std::size_t>(s)] != got.SpecStore[static_cast<std::size_t>(s)])
        return "slot " + std::to_string(s) + ": '" + want.SpecStore[static_cast<std::size_t>(s)] +
               "' came back as '" + got.SpecStore[static_cast<std::size_t>(s)] + "'";
    return "";
  };
  auto table = [&]() -> std::string {
    for (int side = 0; side < 2; ++side)
      for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 8; ++row)
          if (want.FlowTable[side][column][row] != got.FlowTable[side][column][row])
            return "flow cell " + std::to_string(side) + "/" + std::to_string(column) + "/" +
                   std::to_string(row) + ": '" + want.FlowTable[side][column][row] +
                   "' came back as '" + got.FlowTable[side][column][row] + "'";
    return "";
  };
  auto comment = [&](int c) -> std::string {
    const auto i = static_cast<std::size_t>(c);
    if (want.ComponentComments[i] == got.ComponentComments[i]) return "";
    return "comment of " + std::to_string(c) + " came back as '" + got.ComponentComments[i] + "'";
  };
  std::string found;
  if (component == kTotalEngine) {
    found = slots(0, SectionStart[16] + 7);
    if (found.empty()) found = table();
    for (int c : kFileComponents)
      if (found.empty()) found = comment(c);
    if (found.empty() && (want.FlowTableHeader1 != got.FlowTableHeader1 ||
                          want.FlowTableHeader2 != got.FlowTableHeader2 ||
                          want.FlowTableHeader3 != got.FlowTableHeader3))
      found = "a flow table header";
    return found;
  }
  const int first = SectionStart[component];
  found = slots(first, first + SectionLineCount(component, false));
  if (found.empty() && component == kIntake) found = slots(SectionStart[4], SectionStart[5]);
  // The cam file's last line is the supercharger type, never taken.
  if (found.empty() && component == kCamValveTrain)
    found = slots(SectionStart[8], SectionStart[9] - 1);
  if (found.empty() && component == kHead) found = table();
  if (found.empty()) found = comment(component);
  return found;
}

// Made by the editors, the choice lists and the comment box, not imported.
bool MadeByTheEditors(const MadeFile& file) {
  return file.road == "editors" || file.road == "choices" || file.road == "flow table" ||
         file.road == "comments";
}

EngineFileImage ImageOf(const std::string& bytes, int component) {
  TextReader reader(bytes);
  std::string lineOne;
  reader.ReadLine(lineOne);
  return ReadEngineFileBody(reader, component, false);
}


class RoundTripTest : public FileTest {
 protected:
  RoundTripTest() {
    SeedProgramFolder(ShippedDataDir(), folder.path());
    hooks.ImportOldEngineFile = ImportOldEngineFile;
  }

  // Hands each file to `use` with its number, and answers how many.
  int ForEachFile(const std::function<void(const MadeFile&, std::size_t)>& use) {
    RoundTripMaker maker(Context());
    std::size_t n = 0;
    maker.Make(kRoundTripFiles, [&](const MadeFile& file) { use(file, n++); });
    return static_cast<int>(n);
  }

  static std::string Written(const MadeFile& file) {
    return WriteEngineFile(file.engine, file.component, file.metric);
  }
  static std::string Name(const MadeFile& file, std::size_t n) {
    return file.road + " file " + std::to_string(n) + " (component " +
           std::to_string(file.component) + ")";
  }

  std::string LastShown() const {
    return prompter.shown.empty() ? std::string() : prompter.shown.back().text;
  }
  static std::string Listed(const std::map<std::string, int>& counts) {
    std::string list;
    for (const auto& [what, count] : counts) list += "\n  " + std::to_string(count) + " x " + what;
    return list;
  }

  // Opens `bytes` as `component` from its library in `mode`, in the units
  // of the file; false when refused.
  bool OpenFromLibrary(const std::string& bytes, int component, bool metric, int openMode) {
    int mode = openMode;
    const std::string library = LibraryOf(component);
    folder.Write(library + "/ROUNDTRIP", bytes);
    Front(component, library);
    shell.ChosenPath = "ROUNDTRIP";
    shell.OpenFailedFlag = 0;
    prefs.Prefs[kPrefMetricUnits] = metric ? 1 : 0;
    OpenEngineFile(mode, Context());
    return shell.OpenFailedFlag == 0;
  }
};

TEST_F(RoundTripTest, TheFilesCoverEveryKindAndEveryRoad) {
  std::map<int, int> kinds;
  std::map<std::string, int> roads;
  const int files = ForEachFile([&](const MadeFile& file, std::size_t) {
    ++kinds[file.component];
    ++roads[file.road];
  });
  EXPECT_GE(files, 10000);
  std::cout << files << " files, seed " << kRoundTripSeed << ":";
  for (const auto& [road, count] : roads) std::cout << ' ' << count << ' ' << road << ',';
  for (const auto& [kind, count] : kinds) std::cout << " component " << kind << ": " << count << ',';
  std::cout << '\n';
  for (int c : RoundTripComponents()) EXPECT_GT(kinds[c], 100) << c;
  for (const char* road : {"editors", "choices", "flow table", "comments", "standard import",
                           "earlier import", "earlier layout"})
    EXPECT_GT(roads[road], 100) << road;
}

// The reader gives back every value the writer wrote, and a second save
// writes the same bytes.
TEST_F(RoundTripTest, EveryFileReadsBackWithItsValues) {
  int differing = 0;
  ForEachFile([&](const MadeFile& file, std::size_t n) {
    const std::string bytes = Written(file);
    EngineData read;
    LoadImageIntoEngine(ImageOf(bytes, file.component), read);
    const std::string difference = Difference(file.engine, read, file.component);
    if (!difference.empty() && ++differing <= 10) ADD_FAILURE() << Name(file, n) << ": " << difference;
    EngineData again = file.engine;
    LoadImageIntoEngine(ImageOf(bytes, file.component), again);
    if (WriteEngineFile(again, file.component, file.metric) != bytes && ++differing <= 10)
      ADD_FAILURE() << Name(file, n) << ": written again it differs";
  });
  EXPECT_EQ(differing, 0);
}

// The check before Calc HP, on the engine each file gives (a component
// loaded into the engine it was made with), stops none of them for a value
// its editor made; its questions are answered Yes. The check reads its
// help files for each engine, so it runs on every eighth file. A rule over
// two settings (a connecting rod no longer than the stroke) is no value of
// one editor: such stops are counted and listed, not failed.
TEST_F(RoundTripTest, TheCheckBeforeARunStopsNoneForAValueItsEditorMade) {
  std::map<std::string, int> causes;
  std::map<std::string, int> combinations;
  int checked = 0;
  ForEachFile([&](const MadeFile& file, std::size_t n) {
    if (!file.edited || n % kCheckStride != 0) return;
    EngineData engine = file.engine;
    LoadImageIntoEngine(ImageOf(Written(file), file.component), engine);
    GoOnPrompter user;
    ScopedPrompter scope(user);
    ShellState state;
    AcceptedWarnings accepted;
    CalcErrorLog log;
    CheckInputSpecs({engine, state, accepted, log, folder.path(), file.metric});
    ++checked;
    if (state.InputErrorFlag != 1 || user.shown.empty()) return;
    const std::string& text = user.shown.back().text;
    const std::string cause = text.substr(0, std::min(text.find("  It must"), text.find('(')));
    if (text.rfind("The setting ", 0) != 0 && text.find("Blank or '0'") == std::string::npos) {
      ++combinations[cause];
      return;
    }
    if (causes[cause]++ == 0) ADD_FAILURE() << Name(file, n) << " stopped: " << text;
  });
  std::string list;
  for (const auto& [cause, count] : combinations)
    list += "\n  " + std::to_string(count) + " x " + cause;
  std::cout << checked << " engines checked; stopped by a rule over two settings:" << list << '\n';
  EXPECT_GT(checked * static_cast<int>(kCheckStride), 5600);
  EXPECT_TRUE(causes.empty()) << causes.size() << " causes";
}

// A file the program writes from what its editors and importers made is no
// sign of damage: where the damage rules see one, the user is asked a
// question about a good file. None the editors made is told so; of the
// imports, whose tables may hold two rows side by side that read the same
// before a comment that starts with a reading, under 1 in 1,000.
TEST_F(RoundTripTest, NoFileTheEditorsMadeIsToldDamaged) {
  std::map<std::string, int> causes;
  int notices = 0;
  int editorsNotices = 0;
  const int files = ForEachFile([&](const MadeFile& file, std::size_t) {
    const std::string bytes = Written(file);
    const EngineFileDamage damage =
        FindEngineFileDamage(bytes, ImageOf(bytes, file.component), folder.path());
    if (damage.line == 0) return;
    ++notices;
    if (MadeByTheEditors(file)) ++editorsNotices;
    TextReader reader(bytes);
    std::string at;
    for (int line = 1; line <= damage.line && reader.ReadLine(at);) ++line;
    ++causes[file.road + ", component " + std::to_string(file.component) + ", line " +
             std::to_string(damage.line) + " '" + at + "': " + damage.reason];
  });
  std::string list;
  for (const auto& [cause, count] : causes) list += "\n  " + std::to_string(count) + " x " + cause;
  std::cout << notices << " damage notices over " << files << " files" << list << '\n';
  EXPECT_GT(files, 10000);
  EXPECT_EQ(editorsNotices, 0) << list;
  EXPECT_LT(notices * 1000, files) << list;
}

// The library's open gives back every value, with no notice on a file the
// editors made; nothing is refused or set aside.
TEST_F(RoundTripTest, EveryFileOpensFromItsLibraryWithItsValues) {
  std::map<std::string, int> refused;
  std::map<std::string, int> told;
  int differing = 0;
  int files = 0;
  int notices = 0;
  ForEachFile([&](const MadeFile& file, std::size_t n) {
    if (n % kDiskRoadStride != 0) return;
    prompter.shown.clear();
    engine = file.engine;
    if (!OpenFromLibrary(Written(file), file.component, file.metric, kOpenLoad)) {
      if (refused[file.road]++ == 0)
        ADD_FAILURE() << "refused " << Name(file, n) << ": " << LastShown();
      return;
    }
    ++files;
    if (!prompter.shown.empty()) {
      ++notices;
      if (MadeByTheEditors(file) && told[file.road]++ == 0)
        ADD_FAILURE() << Name(file, n) << " opened with: " << LastShown();
    }
    // A load takes the valve angles a comment names into an unmarked head.
    EngineData want = file.engine;
    if (file.component == kTotalEngine || file.component == kHead)
      SetValveAnglesFromComments(want, file.component);
    const std::string difference = Difference(want, engine, file.component);
    if (!difference.empty() && ++differing <= 10)
      ADD_FAILURE() << Name(file, n) << " opened: " << difference;
  });
  EXPECT_TRUE(refused.empty()) << Listed(refused);
  EXPECT_TRUE(told.empty()) << Listed(told);
  EXPECT_LT(notices * 1000, files);
  EXPECT_EQ(differing, 0);
}

// The library browser's preview of each file.
TEST_F(RoundTripTest, EveryFileShowsInThePreview) {
  std::map<std::string, int> refused;
  ForEachFile([&](const MadeFile& file, std::size_t n) {
    if (n % kDiskRoadStride != 0) return;
    prompter.shown.clear();
    if (!OpenFromLibrary(Written(file), file.component, file.metric, kOpenPreview) &&
        refused[file.road]++ == 0)
      ADD_FAILURE() << "no preview of " << Name(file, n) << ": " << LastShown();
  });
  EXPECT_TRUE(refused.empty()) << Listed(refused);
}

// Each total engine as the current engine at the start, and in the
// headless calculation: loaded with its values, and never set aside.
TEST_F(RoundTripTest, EveryTotalEngineLoadsAtTheStartAndHeadless) {
  std::map<std::string, int> refused;
  int differing = 0;
  int totals = 0;
  ForEachFile([&](const MadeFile& file, std::size_t n) {
    if (file.component != kTotalEngine || n % kDiskRoadStride != 0) return;
    ++totals;
    const std::string bytes = Written(file);
    folder.Write(kCurrentEngineFile, bytes);
    prompter.shown.clear();
    shell = ShellState();
    engine = EngineData();
    prefs.Prefs[kPrefMetricUnits] = file.metric ? 1 : 0;
    if (!LoadCurrentEngine(Context())) {
      if (refused["the start, " + file.road]++ == 0)
        ADD_FAILURE() << "the start refused " << Name(file, n) << ": " << LastShown();
    } else if (const std::string difference = Difference(file.engine, engine, kTotalEngine);
               !difference.empty() && ++differing <= 10) {
      ADD_FAILURE() << Name(file, n) << " at the start: " << difference;
    }
    EXPECT_EQ(folder.Read(kCurrentEngineFile), bytes) << Name(file, n);
    HeadlessCalculation calc(folder.path());
    std::string problem;
    if (!calc.LoadEngine(folder.Resolve(kCurrentEngineFile), problem)) {
      if (refused["headless, " + file.road]++ == 0)
        ADD_FAILURE() << "the headless load refused " << Name(file, n) << ": " << problem;
    } else if (const std::string difference = Difference(file.engine, calc.engine, kTotalEngine);
               !difference.empty() && ++differing <= 10) {
      ADD_FAILURE() << Name(file, n) << " loaded headless: " << difference;
    }
  });
  EXPECT_GT(totals * static_cast<int>(kDiskRoadStride), 1000);
  // Nothing beside the current engine: no file set aside.
  for (const auto& entry : fs::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().filename().string().find(kCurrentEngineFile + std::string(",")),
              std::string::npos)
        << entry.path();
  EXPECT_FALSE(fs::exists(DamagedCopyPath(folder.Resolve(kCurrentEngineFile))));
  EXPECT_TRUE(refused.empty()) << Listed(refused);
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace vm::testing
