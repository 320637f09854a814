// Every file the program writes, made by the user a link to a file
// elsewhere, written by each command that writes it as the program calls
// that command: the link stays and leads where it led, the file it leads to
// takes the new bytes, and nothing of the save is left beside either; or the
// command is refused with words and nothing changed. A link may be
// absolute, relative, a chain of two or lead to another disk, or to a file
// gone from a folder that is there, which the command makes; one that leads
// nowhere (its disk away) and a file in a folder that can not be written
// are refused so.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/main_exit.h"
#include "examples/example_removal.h"
#include "examples/user_categories.h"
#include "filelib/calc_error_log.h"
#include "filelib/compressor_map_file.h"
#include "filelib/engine_file.h"
#include "filelib/open_engine_file.h"
#include "filelib/save_engine_file.h"
#include "graphs/ascii_export.h"
#include "graphs/common_list_file.h"
#include "graphs/graph_file_lines.h"
#include "graphs/graph_scales.h"
#include "graphs/plot_pattern_file.h"
#include "graphs/plot_type_file.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "prefs/engine_curve_file.h"
#include "prefs/pref_form.h"
#include "prefs/vehicle_programs.h"
#include "results/history_grid.h"
#include "results/history_log.h"
#include "results/results_display.h"
#include "results/test_library_edits.h"
#include "results/test_location.h"
#include "saving/save_file.h"
#include "seeengine/watch_table_file.h"
#include "settings/config_file.h"
#include "settings/pref_file.h"
#include "sim/run/record/cycle_data_file.h"
#include "support/locked_folder.h"
#include "support/shown_results_fixture.h"
#include "support/temp_folder.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

// What a command did: wrote its file or not, and the words it gave (an
// error it returned, or the messages it showed).
struct Outcome {
  bool done = false;
  std::string words;
};

class LinkWriteTest;

// A file the program writes and a command that writes it.
struct WrittenFile {
  const char* name;
  // Where the file lies in the program folder.
  std::function<fs::path(const fs::path& home)> place;
  // What the file holds before the command.
  std::string before;
  // Puts the program's state as the command expects it, before each of
  // the command's runs, so that every run writes the same bytes.
  std::function<void(LinkWriteTest&)> prepare;
  std::function<Outcome(LinkWriteTest&)> command;
  // What it holds after the command was refused: as before, unless the
  // command empties a file it could not write (the cycles of another run).
  std::optional<std::string> refusedLeaves = std::nullopt;
  // The command takes the file away (a test deleted): a link goes itself,
  // and the file it leads to stays as it was.
  bool removes = false;
};

enum class LinkKind { Absolute, Relative, Chain, OtherDisk, FileGone, Nowhere, ReadOnlyTarget };

std::string KindName(LinkKind kind) {
  switch (kind) {
    case LinkKind::Absolute:
      return "Absolute";
    case LinkKind::Relative:
      return "Relative";
    case LinkKind::Chain:
      return "ChainOfTwo";
    case LinkKind::OtherDisk:
      return "OnAnotherDisk";
    case LinkKind::FileGone:
      return "FileGoneFolderThere";
    case LinkKind::Nowhere:
      return "LeadingNowhere";
    case LinkKind::ReadOnlyTarget:
      return "TargetFolderReadOnly";
  }
  return {};
}

std::function<fs::path(const fs::path&)> At(std::string relative) {
  return [relative](const fs::path& home) { return ResolvePath(relative, home); };
}

std::function<fs::path(const fs::path&)> HistoryFile(std::string extension) {
  return [extension](const fs::path& home) {
    return *TestFilePath(TestLocation{TestPlace::History, "", "00"}, extension, home);
  };
}

std::string Bytes(const fs::path& path) {
  auto bytes = ReadFileBytes(path);
  return bytes ? *bytes : std::string("<none>");
}

// The names in `folder` and the folders in it that only a save of the
// program's own gives (staged, set aside, their records), relative to it;
// the folder's key aside. Links to folders are not followed.
std::set<std::string> ProgramsNames(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.find(",velmora") != std::string::npos)
      names.insert(fs::relative(it->path(), folder).string());
  }
  return names;
}

// A folder of the test's own on another file system than the program
// folder (the memory disk), where the machine has one; removed afterwards.
class OtherDiskFolder {
 public:
  explicit OtherDiskFolder(const fs::path& home) {
    const fs::path disk = "/dev/shm";
    struct stat homeStat {
    }, diskStat{};
    if (::stat(home.c_str(), &homeStat) != 0 || ::stat(disk.c_str(), &diskStat) != 0 ||
        homeStat.st_dev == diskStat.st_dev)
      return;
    std::string pattern = (disk / "velmora-link-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~OtherDiskFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  OtherDiskFolder(const OtherDiskFolder&) = delete;
  OtherDiskFolder& operator=(const OtherDiskFolder&) = delete;
  // Empty where the machine has no other disk to write.
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

class LinkWriteTest : public ShownResultsTest,
                      public ::testing::WithParamInterface<std::tuple<std::size_t, LinkKind>> {
 public:
  // The rows' commands reach the program's state as its windows do.
  using ShownResultsTest::config;
  using ShownResultsTest::Context;
  using ShownResultsTest::engine;
  using ShownResultsTest::fileHooks;
  using ShownResultsTest::home;
  using ShownResultsTest::names;
  using ShownResultsTest::prefs;
  using ShownResultsTest::programFolder;
  using ShownResultsTest::prompter;
  using ShownResultsTest::shell;

  LinkWriteTest() {
    FillNinePointRun();
    ShowCalcResults(Context());
    ShowOnGrid();
    engine.ComponentFileNames[0] = "Untitled";
    // A log of one entry: each run takes over the number of the one before,
    // "00", and so writes through what the user made of its files.
    prefs.HistoryCount = 1;
  }

  FileLibraryContext File() { return {engine, shell, prefs, fileHooks, programFolder}; }
  // The log holding one earlier run, numbered "00".
  void OneEarlierRun() {
    config.History = HistoryIndex{};
    config.History.HistoryTitles[0] = "earlier run";
    config.History.HistoryFileNumbers[0] = "00";
  }
  ExampleState Examples() {
    ExampleState state;
    const std::string root = home.path().string() + "/";
    state.ExampleFolder = root + "vmexmp/";
    state.ExampleComboFolder = root + "vmexmp/combo/";
    state.ExampleTextFolder = root + "vmexmp/text/";
    state.ExampleKindCode = "hed";
    return state;
  }
  // Leaves the program as its main window does, answering Yes to each
  // question; done when all was stored without a word.
  Outcome Leave() {
    ShellHooks shellHooks;
    StartupRun run;
    prompter.answers = {Answer::Yes, Answer::Yes};
    const bool ends = LeaveProgram(MainContext{engine, shell, prefs, config, names, fileHooks,
                                               shellHooks, run, programFolder});
    // The question whether to quit is no word about the files.
    Outcome outcome = ShownWords(ends);
    outcome.done = ends && prompter.shown.size() == 1;
    if (!prompter.shown.empty()) outcome.words.erase(0, prompter.shown.front().text.size());
    return outcome;
  }
  // The list position of the user category `name`.
  int PositionOf(const std::string& name) {
    for (const UserCategory& c : ListUserCategories(Examples(), programFolder)) {
      if (c.name == name) return c.position;
    }
    return -1;
  }
  AsciiExportSource ExportSource() {
    return {grid,  results->RpmPointCount,      results->ResultRowCount, shell.ChainFlag,
            names, CycleDataPath(programFolder)};
  }
  AsciiExportChoice ExportChoice() {
    const AsciiLists lists = FillAsciiLists(ExportSource(), false);
    AsciiExportChoice choice;
    choice.mode = lists.mode;
    choice.commas = true;
    choice.dataTypes = lists.dataTypes;
    choice.selected.assign(lists.dataTypes.size(), false);
    choice.selected.at(0) = true;
    return choice;
  }
  Outcome ShownWords(bool done) {
    Outcome outcome{done, {}};
    for (const Message& m : prompter.shown) outcome.words += m.text;
    return outcome;
  }

  TempFolder outside;
};

// Two patterns of the RPM graphs, as the pattern file holds them.
std::string TwoPatterns() {
  std::string bytes;
  for (const char* name : {"Torque", "Power"}) {
    NewPattern pattern;
    pattern.lists = {1, 0, 0, 0, 0, 0, 0, 0, 0};
    pattern.name = name;
    for (const std::string& line : PatternLines(pattern)) bytes += line + "\r\n";
  }
  return bytes;
}

// The file of `component` saved into its library folder by the library's
// Save, under a name it was opened as.
WrittenFile LibraryFile(const char* name, int component, std::string library) {
  return {name, At(library + "/My Part"), "an earlier part\r\n",
          [component, library](LinkWriteTest& t) {
            t.shell.CurrentComponent = component;
            t.shell.ComponentTitle = ComponentKindTitle(component);
            t.shell.LibraryFolder = library;
            t.engine.ComponentFileNames[static_cast<std::size_t>(component)] = "My Part";
            t.shell.SaveMode = kSaveLibraryFile;
          },
          [](LinkWriteTest& t) { return t.ShownWords(SaveEngineFile(t.File())); }};
}

Outcome Saved(bool done, const std::string& error = {}) { return {done, error}; }

// The test T1 of the library folder DYNO1, whose file `extension` the row
// makes; the other two are put there plain before each run.
std::function<void(LinkWriteTest&)> PutTestBeside(const std::string& name,
                                                  const std::string& extension) {
  return [name, extension](LinkWriteTest& t) {
    for (const char* ext : {"DAT", "SPC", "PLT"})
      if (ext != extension)
        t.home.Write("SAVEDDTA/DYNO1/" + name + "." + ext, "its other file\r\n");
  };
}

// The test's file `extension` taken away by the delete of the test.
WrittenFile DeletedTestFile(const char* row, const std::string& extension) {
  WrittenFile file{row, At("SAVEDDTA/DYNO1/T1." + extension), "the test's file\r\n",
                   PutTestBeside("T1", extension), [](LinkWriteTest& t) {
                     const EditRefusal refused = DeleteTest(t.programFolder, "DYNO1", "T1.DAT");
                     return Saved(!refused, refused.value_or(""));
                   }};
  file.removes = true;
  return file;
}

// The test's file `extension` written by the renaming of the test R1 onto
// it, R1 made anew before each run.
WrittenFile RenamedOntoFile(const char* row, const std::string& extension) {
  return {row, At("SAVEDDTA/DYNO1/R2." + extension), "the earlier test's file\r\n",
          [extension](LinkWriteTest& t) {
            PutTestBeside("R2", extension)(t);
            for (const char* ext : {"DAT", "SPC", "PLT"})
              t.home.Write(std::string("SAVEDDTA/DYNO1/R1.") + ext,
                           std::string("the renamed test's ") + ext + "\r\n");
          },
          [](LinkWriteTest& t) {
            const EditRefusal refused = RenameTest(t.programFolder, "DYNO1", "R1.DAT", "R2");
            return Saved(!refused, refused.value_or(""));
          }};
}

const std::vector<WrittenFile>& WrittenFiles() {
  static const std::vector<WrittenFile> files = {
      {"ConfigurationByTheHistoryWindow", At(kConfigFileName), "settings kept elsewhere\r\n",
       [](LinkWriteTest& t) { t.OneEarlierRun(); },
       [](LinkWriteTest& t) { return t.ShownWords(StoreHistoryIndex(t.Context())); }},
      {"ConfigurationByAHistoryRun", At(kConfigFileName), "settings kept elsewhere\r\n",
       [](LinkWriteTest& t) { t.OneEarlierRun(); },
       [](LinkWriteTest& t) { return t.ShownWords(AddToHistoryLog(t.Context())); }},
      {"ConfigurationAtTheEnd", At(kConfigFileName), "settings kept elsewhere\r\n", nullptr,
       [](LinkWriteTest& t) { return t.Leave(); }},
      {"HistoryResultsByAHistoryRun", HistoryFile("DAT"), "an earlier run's results\r\n",
       [](LinkWriteTest& t) { t.OneEarlierRun(); },
       [](LinkWriteTest& t) { return t.ShownWords(AddToHistoryLog(t.Context())); }},
      {"HistorySpecsByAHistoryRun", HistoryFile("SPC"), "an earlier run's specs\r\n",
       [](LinkWriteTest& t) { t.OneEarlierRun(); },
       [](LinkWriteTest& t) { return t.ShownWords(AddToHistoryLog(t.Context())); }},
      {"HistoryCyclesByAHistoryRun", HistoryFile("PLT"), "an earlier run's cycles\r\n",
       [](LinkWriteTest& t) { t.OneEarlierRun(); },
       [](LinkWriteTest& t) { return t.ShownWords(AddToHistoryLog(t.Context())); }},
      DeletedTestFile("TestResultsByTheDelete", "DAT"),
      DeletedTestFile("TestSpecsByTheDelete", "SPC"),
      DeletedTestFile("TestCyclesByTheDelete", "PLT"),
      RenamedOntoFile("TestResultsByARenamingOnto", "DAT"),
      RenamedOntoFile("TestSpecsByARenamingOnto", "SPC"),
      RenamedOntoFile("TestCyclesByARenamingOnto", "PLT"),
      {"PreferencesByTheirWindow", At(kPrefFileName), "preferences kept elsewhere\r\n", nullptr,
       [](LinkWriteTest& t) {
         PrefForm form(
             PrefFormContext{t.prefs, t.config, t.shell, t.engine, t.names, t.programFolder});
         form.Load();
         return t.ShownWords(form.Ok() == PrefOkResult::Stored);
       }},
      {"CurrentEngineBySave", At(kCurrentEngineFile), "an earlier engine\r\n",
       [](LinkWriteTest& t) { t.shell.SaveMode = kSaveCurrentEngine; },
       [](LinkWriteTest& t) { return t.ShownWords(SaveEngineFile(t.File())); }},
      {"CurrentEngineStoredAtTheEnd", At(kCurrentEngineFile), "an earlier engine\r\n", nullptr,
       [](LinkWriteTest& t) { return t.ShownWords(StoreCurrentEngine(t.File())); }},
      {"CurrentEngineAtTheEnd", At(kCurrentEngineFile), "an earlier engine\r\n", nullptr,
       [](LinkWriteTest& t) { return t.Leave(); }},
      LibraryFile("EngineFileOfTheLibrary", kTotalEngine, "Users Total Engine Files"),
      LibraryFile("ShortBlockFileOfTheLibrary", kShortBlock, "Users Short Block Files"),
      LibraryFile("HeadFileOfTheLibrary", kHead, "Users Head Files"),
      LibraryFile("IntakeFileOfTheLibrary", kIntake, "Users Intake Files"),
      LibraryFile("ExhaustFileOfTheLibrary", kExhaust, "Users Exhaust Files"),
      LibraryFile("CamFileOfTheLibrary", kCamValveTrain, "Users Cam Valve Train Files"),
      LibraryFile("RootsFileOfTheLibrary", kRootsSupercharger, "Users Roots SC Files"),
      LibraryFile("CentrifugalFileOfTheLibrary", kCentrifugalSupercharger,
                  "Users Centrifugal SC Files"),
      LibraryFile("TurboFileOfTheLibrary", kTurbocharger, "Users Turbocharger Files"),
      {"CommonListRewritten", [](const fs::path& home) { return CommonListPath(home); },
       "an earlier list\r\n", nullptr,
       [](LinkWriteTest& t) {
         return t.ShownWords(RewriteCommonList({"T4 @ 5000 1/4/2026"}, {true}, t.programFolder));
       }},
      {"CommonListTestAdded", [](const fs::path& home) { return CommonListPath(home); },
       "A @ 1 d\r\n1\r\n", nullptr,
       [](LinkWriteTest& t) {
         return t.ShownWords(AppendCommonEntry(TestLocation{TestPlace::Library, "", "T4"}, 5000,
                                               "1/4/2026", true, t.programFolder));
       }},
      {"CommonListEntriesDeleted", [](const fs::path& home) { return CommonListPath(home); },
       "A @ 1 d\r\n1\r\nB @ 2 d\r\n0\r\n", nullptr,
       [](LinkWriteTest& t) { return t.ShownWords(DeleteCommonEntries({true}, t.programFolder)); }},
      {"PatternsAddedTo",
       [](const fs::path& home) { return PlotDataFile(GraphKind::Rpm, "PLOTS.FMT", home); }, "",
       nullptr,
       [](LinkWriteTest& t) {
         NewPattern added;
         added.lists = {1, 0, 0, 0, 0, 0, 0, 0, 0};
         added.name = "Torque";
         added.comment = "c";
         return t.ShownWords(AppendPattern(GraphKind::Rpm, added, t.programFolder));
       }},
      {"PatternDeleted",
       [](const fs::path& home) { return PlotDataFile(GraphKind::Rpm, "PLOTS.FMT", home); },
       TwoPatterns(), nullptr,
       [](LinkWriteTest& t) {
         return t.ShownWords(DeletePattern(GraphKind::Rpm, 1, t.programFolder));
       }},
      {"ScaleSettingsSavedOver", At("Scales-RPM/MY SCALES"), "1000\r\n7000\r\n0\r\n500\r\n",
       [](LinkWriteTest& t) {
         t.prompter.inputs = {"MY SCALES"};
         t.prompter.answers = {Answer::Yes};
       },
       [](LinkWriteTest& t) {
         return t.ShownWords(SaveScaleSetAsked(0, {"2000", "6500", "0", "600"}, t.programFolder));
       }},
      {"PlotTypes",
       [](const fs::path& home) { return PlotDataFile(GraphKind::Rpm, "PLOTS.CFG", home); },
       "earlier plot types\r\n", nullptr,
       [](LinkWriteTest& t) {
         return t.ShownWords(SavePlotConfig(GraphKind::Rpm, PlotTypeFormat{}, SavedPatternStore{},
                                            t.programFolder));
       }},
      {"AsciiExport", At("EXPORT.TXT"), "an earlier export\r\n", nullptr,
       [](LinkWriteTest& t) {
         return t.ShownWords(
             WriteAsciiExport(t.programFolder / "EXPORT.TXT", t.ExportSource(), t.ExportChoice()));
       }},
      {"CompressorMap", At("CENTMAP/TEST.CMP"), "an earlier map\r\n", nullptr,
       [](LinkWriteTest& t) {
         std::string error;
         const bool done = WriteCompressorMapFile(
             CompressorMapWriteTarget("X:\\OLD\\CENTMAP\\TEST.CMP", t.programFolder),
             CompressorMapData{}, &error);
         return Saved(done, error);
       }},
      {"EngineCurveForTheVehicleProgram", At(std::string("VEHICLE/") + kEngineCurveFileName),
       "an earlier curve\r\n", nullptr,
       [](LinkWriteTest& t) {
         std::string error;
         const bool done =
             WriteEngineCurveFile((t.programFolder / "VEHICLE").string(), {"VMP", "349.8"}, &error);
         return Saved(done, error);
       }},
      {"SeeEngineTable", [](const fs::path& home) { return WatchTablePath(home); },
       "an earlier table\r\n", nullptr,
       [](LinkWriteTest& t) {
         std::string error;
         const bool done = SaveWatchTable(WatchTablePath(t.programFolder), 3000, WatchCycle{},
                                          WatchGeometry{}, error);
         return Saved(done, error);
       }},
      {"UserCategoryList", At("vmexmp/userheds"), "blank\r\n000\r\n",
       [](LinkWriteTest& t) {
         t.home.Write("vmexmp/userhed.new", "a head category\r\n");
         std::error_code ec;
         fs::remove(t.home.path() / "vmexmp" / "userhed.001", ec);
       },
       [](LinkWriteTest& t) {
         return t.ShownWords(AddUserCategory(t.Examples(), t.programFolder, "My Heads"));
       }},
      {"UserCategoryRenamed", At("vmexmp/userheds"), "blank\r\n000\r\nMine\r\n001\r\n",
       [](LinkWriteTest& t) { t.home.Write("vmexmp/userhed.001", "heads\r\nUser Ex Mine\r\n"); },
       [](LinkWriteTest& t) {
         return t.ShownWords(
             RenameUserCategory(t.Examples(), t.programFolder, t.PositionOf("Mine"), "Yours"));
       }},
      {"UserCategoryDeleted", At("vmexmp/userheds"), "blank\r\n000\r\nMine\r\n001\r\n",
       [](LinkWriteTest& t) { t.home.Write("vmexmp/userhed.001", "heads\r\nUser Ex Mine\r\n"); },
       [](LinkWriteTest& t) {
         return t.ShownWords(
             DeleteUserCategory(t.Examples(), t.programFolder, t.PositionOf("Mine")));
       }},
      {"ExampleRemoved", At("vmexmp/HOLLcfm.NEW"),
       *ReadFileBytes(ShippedDataDir() / "vmexmp" / "HOLLcfm.NEW"), nullptr,
       [](LinkWriteTest& t) {
         return t.ShownWords(RemoveExample(t.programFolder / "vmexmp" / "HOLLcfm.NEW", 1));
       }},
      {"CyclesOfARetrievedTest", [](const fs::path& home) { return CycleDataPath(home); },
       "an earlier run's cycles\r\n",
       [](LinkWriteTest& t) {
         // The log's run, to be retrieved, its cycles apart from those shown.
         t.OneEarlierRun();
         const fs::path cycles = CycleDataPath(t.programFolder);
         const fs::path keep = t.outside.path() / "cycles in place";
         std::error_code ec;
         fs::rename(cycles, keep, ec);
         t.home.Write("PLOTDATA/PLOTDATA.TMP", "the run's own cycles\r\n");
         EXPECT_TRUE(AddToHistoryLog(t.Context()));
         fs::remove(cycles, ec);
         fs::rename(keep, cycles, ec);
         t.prompter.shown.clear();
       },
       [](LinkWriteTest& t) { return t.ShownWords(RetrieveHistoryTest(t.Context(), 0)); }, ""},
      {"CyclesOfARun", [](const fs::path& home) { return CycleDataPath(home); },
       "an earlier run's cycles\r\n", nullptr,
       [](LinkWriteTest& t) {
         CycleDataFile file;
         CycleRecord buffer{};
         const bool done = file.Create(CycleDataPath(t.programFolder)) &&
                           WriteRpmList(file, buffer, 2500, 500, 9) && file.Flush();
         file.Close();
         // The end of the run tells of the cycles it could not keep.
         return Saved(done, file.WriteError() != 0 ? WriteFailureReason(file.WriteError()) : "");
       }},
      {"CalculationErrorLog", [](const fs::path& home) { return CalcErrorLog::Path(home); },
       "earlier errors\r\n", nullptr,
       [](LinkWriteTest& t) {
         CalcErrorLog log;
         log.Reset(t.programFolder);
         ReportCalcError(log, 1, "Calculation error at 3000 RPM");
         log.Close();
         return t.ShownWords(t.prompter.shown.empty());
       }},
  };
  return files;
}

// Makes `place` a link of `kind` to a file holding `before` outside the
// program folder; the file it leads to, and the link between in a chain.
struct MadeLink {
  fs::path text;    // what the link holds
  fs::path target;  // the file it leads to
  fs::path middle;  // the link between, in a chain
};

MadeLink MakeLink(LinkKind kind, const fs::path& place, const fs::path& elsewhere,
                  const std::string& before) {
  MadeLink made;
  const fs::path name = place.filename();
  const fs::path far = elsewhere / (kind == LinkKind::Nowhere ? "disk away" : "far");
  made.target = far / name;
  if (kind != LinkKind::Nowhere) fs::create_directories(far);
  if (kind != LinkKind::Nowhere && kind != LinkKind::FileGone) {
    EXPECT_TRUE(WriteWholeFile(made.target, before, false));
  }
  made.text = made.target;
  if (kind == LinkKind::Relative) made.text = fs::relative(made.target, place.parent_path());
  if (kind == LinkKind::Chain) {
    made.middle = elsewhere / "near" / name;
    fs::create_directories(made.middle.parent_path());
    fs::create_symlink(fs::path("..") / "far" / name, made.middle);
    made.text = made.middle;
  }
  fs::create_directories(place.parent_path());
  fs::create_symlink(made.text, place);
  return made;
}

TEST_P(LinkWriteTest, TheLinkStaysAndItsFileTakesTheBytesOrTheCommandIsRefused) {
  const auto [row, kind] = GetParam();
  const WrittenFile& file = WrittenFiles()[row];
  const fs::path place = file.place(home.path());
  std::error_code ec;

  // The bytes the command writes to a plain file.
  if (file.prepare) file.prepare(*this);
  fs::create_directories(place.parent_path());
  fs::remove(place, ec);
  ASSERT_TRUE(WriteWholeFile(place, file.before, false));
  prompter.shown.clear();
  const Outcome plain = file.command(*this);
  ASSERT_TRUE(plain.done) << plain.words;
  const std::string written = Bytes(place);
  ASSERT_NE(written, file.before) << "the command wrote nothing new";
  fs::remove(place, ec);
  // A link to a file gone does as the command does where no file is: a
  // command that edits the file may find nothing to edit.
  Outcome missing;
  std::optional<std::string> madeWhereMissing;
  if (kind == LinkKind::FileGone) {
    if (file.prepare) file.prepare(*this);
    prompter.shown.clear();
    missing = file.command(*this);
    if (fs::exists(fs::symlink_status(place, ec))) madeWhereMissing = Bytes(place);
    fs::remove(place, ec);
  }

  if (file.prepare) file.prepare(*this);
  std::optional<OtherDiskFolder> otherDisk;
  if (kind == LinkKind::OtherDisk) {
    otherDisk.emplace(home.path());
    if (otherDisk->path().empty()) GTEST_SKIP() << "no other disk here";
  }
  const MadeLink link =
      MakeLink(kind, place, otherDisk ? otherDisk->path() : outside.path(), file.before);
  std::optional<LockedFolder> locked;
  if (kind == LinkKind::ReadOnlyTarget) {
    locked.emplace(link.target.parent_path());
    if (!locked->locked()) GTEST_SKIP() << "no folder here refuses its user";
  }
  const std::set<std::string> besideBefore = ProgramsNames(home.path());
  prompter.shown.clear();
  const Outcome outcome = file.command(*this);
  const std::string& words = outcome.words;

  if (file.removes && kind == LinkKind::FileGone) {
    // A test's file whose link leads to no file holds nothing of the test:
    // the delete is refused in words, as every command refuses it, and the
    // link stays (it took the link away before, untold).
    EXPECT_FALSE(outcome.done);
    EXPECT_NE(words.find("is a link that leads to no file"), std::string::npos) << words;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(place, ec))) << "the link was taken";
    EXPECT_FALSE(fs::exists(fs::symlink_status(link.target, ec))) << "a file was made";
    EXPECT_EQ(ProgramsNames(home.path()), besideBefore) << "left in the program folder";
    return;
  }
  if (file.removes && kind != LinkKind::Nowhere) {
    // Taken away as a link, wherever it leads: the file there is the user's.
    EXPECT_TRUE(outcome.done) << words;
    EXPECT_FALSE(fs::exists(fs::symlink_status(place, ec))) << "the link stays";
    EXPECT_EQ(Bytes(link.target), file.before) << "the file it led to changed";
    if (!link.middle.empty()) {
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link.middle, ec)));
    }
    EXPECT_EQ(ProgramsNames(home.path()), besideBefore) << "left in the program folder";
    EXPECT_TRUE(ProgramsNames(link.target.parent_path()).empty()) << "left beside its file";
    return;
  }
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(place, ec))) << "the link was replaced";
  EXPECT_EQ(fs::read_symlink(place, ec), link.text) << "the link leads elsewhere";
  if (!link.middle.empty()) {
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link.middle, ec)));
  }
  EXPECT_EQ(ProgramsNames(home.path()), besideBefore) << "left in the program folder";
  EXPECT_TRUE(ProgramsNames(link.target.parent_path()).empty()) << "left beside its file";
  if (!link.middle.empty()) {
    EXPECT_TRUE(ProgramsNames(link.middle.parent_path()).empty());
  }
  switch (kind) {
    case LinkKind::Absolute:
    case LinkKind::Relative:
    case LinkKind::Chain:
    case LinkKind::OtherDisk:
      EXPECT_TRUE(outcome.done) << words;
      EXPECT_TRUE(Bytes(link.target) == written)
          << "its file holds: " << Bytes(link.target).substr(0, 60);
      break;
    case LinkKind::FileGone:
      EXPECT_EQ(outcome.done, missing.done) << words;
      if (madeWhereMissing) {
        EXPECT_TRUE(Bytes(link.target) == *madeWhereMissing)
            << "its file holds: " << Bytes(link.target).substr(0, 60);
      } else {
        EXPECT_FALSE(fs::exists(fs::symlink_status(link.target, ec))) << "a file was made";
      }
      break;
    case LinkKind::Nowhere:
      // What a command tells besides (a run kept without its index) is its
      // own: the file is refused, in words.
      EXPECT_FALSE(words.empty()) << "refused without a word";
      EXPECT_FALSE(fs::exists(link.target.parent_path(), ec)) << "the disk away was made";
      break;
    case LinkKind::ReadOnlyTarget:
      // A file the program rewrites in place may still take its bytes there.
      if (Bytes(link.target) != written) {
        EXPECT_FALSE(words.empty()) << "refused without a word";
        const std::string left = file.refusedLeaves.value_or(file.before);
        EXPECT_TRUE(Bytes(link.target) == left)
            << "its file holds: " << Bytes(link.target).substr(0, 60);
      }
      break;
  }
}

std::string RowName(const ::testing::TestParamInfo<LinkWriteTest::ParamType>& info) {
  return std::string(WrittenFiles()[std::get<0>(info.param)].name) + "_" +
         KindName(std::get<1>(info.param));
}

std::vector<std::size_t> EveryFileWritten() {
  std::vector<std::size_t> rows(WrittenFiles().size());
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = i;
  return rows;
}

const auto kEveryLinkKind =
    ::testing::Values(LinkKind::Absolute, LinkKind::Relative, LinkKind::Chain, LinkKind::OtherDisk,
                      LinkKind::FileGone, LinkKind::Nowhere, LinkKind::ReadOnlyTarget);

INSTANTIATE_TEST_SUITE_P(EveryWrite, LinkWriteTest,
                         ::testing::Combine(::testing::ValuesIn(EveryFileWritten()),
                                            kEveryLinkKind),
                         RowName);

}  // namespace
}  // namespace vm::testing
