// The readers of the graph, help, calculation, example, flow-bench, import
// and link files fed damaged copies of a good file (fixed seed): none
// crashes or hangs, and where the program writes the file again, what it
// writes reads back and writes again the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "calcmenus/calc_description.h"
#include "examples/example_catalogue.h"
#include "examples/example_pick.h"
#include "examples/flow_bench_file.h"
#include "examples/flow_bench_import.h"
#include "filelib/engine_file.h"
#include "filelib/engine_file_load.h"
#include "filelib/old_file_import.h"
#include "filelib/open_engine_file.h"
#include "filelib/std_engine_import.h"
#include "graphs/common_list_file.h"
#include "graphs/graph_scales.h"
#include "graphs/plot_pattern_file.h"
#include "graphs/plot_type_file.h"
#include "graphs/recorded_cycle.h"
#include "help/help_text.h"
#include "mutation_check.h"
#include "platform/scripted_prompter.h"
#include "platform/text_file.h"
#include "prefs/vehicle_link.h"
#include "seeengine/watch_outlines.h"
#include "sim/run/record/cycle_data_file.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

// Copies made of each good file. Several tests that damage more than one file use a half or a
// third of it, 150 or 100 copies a file.
constexpr int kCopies = 300;

std::string Shipped(const fs::path& relative) {
  return ReadFileBytes(ShippedDataDir() / relative).value_or("");
}

// An unreadable fixture gives an empty text. Both tests that use fixtures stop on that before they
// make any copies.
std::string Fixture(const fs::path& relative) {
  return ReadFileBytes(fs::path(VELMORA_FIXTURE_DIR) / relative).value_or("");
}

// The lines go through the program's own TextWriter, so they end the way the program ends them.
std::string JoinedLines(const std::vector<std::string>& lines) {
  TextWriter writer;
  for (const std::string& line : lines) writer.Line(line);
  return writer.Bytes();
}

// A file of the current layout of `component`: read, loaded into an
// engine and written again; nothing when it is not one or is cut short.
std::optional<std::string> ComponentRoundTrip(const std::string& bytes, int component) {
  TextReader reader(bytes);
  std::string lineOne;
  reader.ReadLine(lineOne);
  // Only the current layout is written back, so any other first line gives nothing to compare. The
  // same reader then goes on to the body, which starts right after the line already read.
  if (ClassifyLineOne(lineOne, ComponentKindTitle(component)) != LineOneClass::Current)
    return std::nullopt;
  EngineFileImage image = ReadEngineFileBody(reader, component, false);
  // A body that breaks off is dropped here, before any of it reaches an engine.
  if (!image.complete) return std::nullopt;
  EngineData engine;
  LoadImageIntoEngine(image, engine);
  // The engine is new for each call, so what is written depends on the bytes alone. The unit comes
  // from line one, so a millimetre file is written as one again.
  return WriteEngineFile(engine, component, IsMillimetreFile(lineOne));
}

// Each test has its own folder and a scripted prompter, so damaged copies never touch the shipped
// files, and messages from the readers go to the script.
class LaterReaderMutation : public ::testing::Test {
 protected:
  TempFolder home;
  ScriptedPrompter prompter;
  ScopedPrompter scoped{prompter};
};

TEST_F(LaterReaderMutation, PlotTypeFiles) {
  for (GraphKind kind : {GraphKind::Rpm, GraphKind::Cycle}) {
    const std::string name = kind == GraphKind::Rpm ? "RPMPLOTS.CFG" : "CYCPLOTS.CFG";
    auto roundTrip = [&](const std::string& bytes) -> std::optional<std::string> {
      // The reader takes a folder and not bytes, so each copy replaces the one before it under the
      // name the reader looks for.
      home.Write("PLOTDATA/" + name, bytes);
      PlotTypeFormat format;
      if (!ReadPlotTypeFile(kind, format, home.path())) return std::nullopt;
      return PlotTypeFileBytes(format, SavedPatternStore{});
    };
    EXPECT_GT(CheckCopies(Shipped(fs::path("PLOTDATA") / name), kCopies, roundTrip), 0) << name;
  }
}

TEST_F(LaterReaderMutation, PatternFiles) {
  for (GraphKind kind : {GraphKind::Rpm, GraphKind::Cycle}) {
    const std::string name = kind == GraphKind::Rpm ? "RPMPLOTS.FMT" : "CYCPLOTS.FMT";
    // A rewrite keeps the patterns read, each as its twelve lines.
    auto roundTrip = [&](const std::string& bytes) -> std::optional<std::string> {
      home.Write("PLOTDATA/" + name, bytes);
      // A damaged pattern file is not refused as a whole: the reader gives whatever patterns it
      // finds. This round trip therefore has a result for every copy, even when no pattern is
      // read.
      std::vector<std::string> lines;
      for (const PatternRecord& record : ReadPatternFile(kind, home.path()))
        lines.insert(lines.end(), record.lines.begin(), record.lines.end());
      return JoinedLines(lines);
    };
    EXPECT_GT(CheckCopies(Shipped(fs::path("PLOTDATA") / name), kCopies, roundTrip), 0) << name;
  }
}

TEST_F(LaterReaderMutation, CommonLists) {
  // A record is two lines, the entry and its mark. For i = 5 the entry begins "DYNO2\T5 @ 5000"
  // and the mark is 1; even numbers get 0. Both marks must be in the good file so that a rewrite
  // has to keep them apart.
  std::string good;
  for (int i = 0; i < 12; ++i)
    good += "DYNO" + std::to_string(i % 3) + "\\T" + std::to_string(i) + " @ " +
            std::to_string(2500 + 500 * i) + " 12-13-2026\r\n" + (i % 2 ? "1" : "0") + "\r\n";
  auto roundTrip = [&](const std::string& bytes) -> std::optional<std::string> {
    home.Write("PLOTDATA/CMMNLIST.", bytes);
    std::vector<std::string> items;
    std::vector<bool> chosen;
    for (const CommonRecord& record : ReadCommonListRecords(home.path())) {
      // The two lists go together by position, so an entry and its mark are added in the same
      // step.
      items.push_back(record.entry);
      chosen.push_back(record.Chosen());
    }
    EXPECT_TRUE(RewriteCommonList(items, chosen, home.path()));
    // The rewrite goes over the copy just read, so these are the bytes the program itself leaves
    // on disk.
    return ReadFileBytes(CommonListPath(home.path()));
  };
  EXPECT_GT(CheckCopies(good, kCopies, roundTrip), 0);
}

TEST_F(LaterReaderMutation, ScaleSets) {
  const fs::path folder = ShippedDataDir() / ScaleFolderName(0);
  // directory_iterator throws on a missing folder, so this check has to stop the test first.
  ASSERT_TRUE(fs::is_directory(folder));
  // The first file found serves as the good one. The order of a directory listing is unspecified,
  // so another machine may damage another set, even with the same seed.
  const std::string good = ReadFileBytes(fs::directory_iterator(folder)->path()).value_or("");
  auto roundTrip = [&](const std::string& bytes) -> std::optional<std::string> {
    home.Write(ScaleFolderName(0) + "/M", bytes);
    // The set is read under the name M, the one the copy was written as. A refused set has nothing
    // to write back.
    const auto set = ReadScaleSet(0, "M", home.path());
    if (!set) return std::nullopt;
    return JoinedLines({set->begin(), set->end()});
  };
  EXPECT_GT(CheckCopies(good, kCopies, roundTrip), 0);
}

// The good file is built here with the program's own writer, two points of full cycles. Recorded
// cycles are only read in this test, so it counts the whole cycles it got instead of comparing a
// rewrite.
TEST_F(LaterReaderMutation, CycleData) {
  CycleDataFile file;
  ASSERT_TRUE(file.Create(home.path() / "good.PLT"));
  CycleRecord record{};
  ASSERT_TRUE(WriteRpmList(file, record, 2500, 500, 2));
  for (int point = 0; point < 2; ++point)
    for (int step = 0; step < kRecordedStepsPerCycle; ++step) {
      // Each value depends on field and step: field 3 of step 4 is 3 + 4 * 0.5 = 5. Halves of this
      // size are exact in a float.
      for (int f = 0; f < kCycleRecordFields; ++f) record[f] = static_cast<float>(f + step * 0.5);
      ASSERT_TRUE(file.Write(CycleRecordNumber(point, step), record));
    }
  // The file must be closed before its bytes are taken, or the last records might still be in a
  // buffer.
  file.Close();
  const std::string good = home.Read("good.PLT");
  int whole = 0;
  auto read = [&](const std::string& bytes) -> std::optional<std::string> {
    const fs::path path = home.Write("M.PLT", bytes);
    // Point 2 was never written, so the reader is also asked for a cycle beyond the two in the
    // good file.
    for (int point : {0, 1, 2})
      if (auto cycle = ReadRecordedCycle(path, point)) {
        // A damaged file may give a cycle or none, but a cycle that is given must have all its
        // steps.
        EXPECT_EQ(cycle->size(), static_cast<std::size_t>(kRecordedStepsPerCycle));
        // This counts cycles and not copies, so one copy can add more than one. A total of 0 would
        // mean the reader turned everything down and the check above never ran.
        ++whole;
      }
    return std::nullopt;
  };
  CheckCopies(good, kCopies, read);
  EXPECT_GT(whole, 0);
}

TEST_F(LaterReaderMutation, SeeEngineOutlines) {
  for (const char* name : {"INTPORT.DAT", "EXHPORT.DAT", "VALVE.DAT"}) {
    int read = 0;
    auto readOutline = [&](const std::string& bytes) -> std::optional<std::string> {
      const fs::path path = home.Write("TEXT/M.DAT", bytes);
      Outline outline;
      std::string message;
      // The three files are all read with the same pair of limits. A refused outline is fine for a
      // damaged copy, but at least one copy of each file must still be read.
      if (ReadOutlineFile(path, kPortMaxPoints, kValveMinPoints, outline, message)) ++read;
      return std::nullopt;
    };
    CheckCopies(Shipped(fs::path("TEXT") / name), kCopies / 2, readOutline);
    EXPECT_GT(read, 0) << name;
  }
}

TEST_F(LaterReaderMutation, HelpPages) {
  for (const char* name : {"HELPM0.TXT", "HLPIM1.TXT"}) {
    auto read = [&](const std::string& bytes) -> std::optional<std::string> {
      home.Write(std::string("HELP/") + name, bytes);
      const HelpText text =
          ReadHelpText(name, name[1] == 'E' ? 0 : 1, 2, "Cylinder Head", home.path());
      // HELPM0 is asked for as page 0 and HLPIM1 as page 1, chosen by the second letter of the
      // name. The file name follows from the request and not from the contents, so no damage to
      // the text may change it.
      EXPECT_EQ(text.fileName, name);
      return std::nullopt;
    };
    CheckCopies(Shipped(fs::path("HELP") / name), kCopies / 2, read);
  }
}

TEST_F(LaterReaderMutation, CalculatorDescriptions) {
  for (const char* name : {"BORE.CLC", "AIRCLR.CLC", "ANTIRV.CLC"}) {
    auto read = [&](const std::string& bytes) -> std::optional<std::string> {
      TextReader reader(bytes);
      CalcLoadFailures failures;
      const CalcDescription d = ReadCalcDescription(reader, failures);
      // Damage must not make the reader give more rows than the calculator has.
      EXPECT_LE(d.rows.size(), static_cast<std::size_t>(kCalcRowCount));
      for (const CalcRowDescription& row : d.rows) {
        // Either limit may be missing after damage, so the order is checked only where a row has
        // both.
        if (row.high && row.low) {
          EXPECT_LE(*row.low, *row.high);
        }
      }
      return std::nullopt;
    };
    CheckCopies(Shipped(fs::path("CALC") / name), kCopies / 3, read);
  }
}

TEST_F(LaterReaderMutation, ExampleCatalogues) {
  // The whole example folder is copied, so the files beside the catalogue are there too, and only
  // the catalogue in the test's own folder gets overwritten.
  fs::copy(ShippedDataDir() / "vmexmp", home.path() / "vmexmp", fs::copy_options::recursive);
  // The folders in the state are plain text with a closing slash, so the root gets one as well.
  const std::string root = home.path().string() + "/";
  for (const char* name : {"AMC-cam.NEW", "26OLcam.NEW"}) {
    int listed = 0;
    auto read = [&](const std::string& bytes) -> std::optional<std::string> {
      home.Write(std::string("vmexmp/") + name, bytes);
      // State and grid are new for each copy, so nothing listed from an earlier one can pass for a
      // result. The folders, kind and category must be set before PrepareExampleKind, and the
      // catalogue is loaded after it.
      ExampleState state;
      state.ExampleFolder = root + "vmexmp/";
      state.ExampleComboFolder = root + "vmexmp/combo/";
      state.ExampleTextFolder = root + "vmexmp/text/";
      state.ExampleKindCode = "cam";
      state.ExampleCategory = name;
      PrepareExampleKind(state, 6);
      ExampleGrid grid;
      std::string intake, exhaust;
      if (LoadExampleCatalogue(state, home.path(), grid, ExampleGridMeasures{}, false, 1, intake,
                               exhaust))
        ++listed;
      return std::nullopt;
    };
    CheckCopies(Shipped(fs::path("vmexmp") / name), kCopies / 2, read);
    // Checked for each catalogue by itself, so one that loads cannot cover for one that never
    // does.
    EXPECT_GT(listed, 0) << name;
  }
}

// A flow-bench test read, checked and imported into a head; the head file
// then written reads back and writes again the same.
TEST_F(LaterReaderMutation, FlowBenchFilesAndTheirImport) {
  int imported = 0;
  auto roundTrip = [&](const std::string& bytes) -> std::optional<std::string> {
    // What this function returns is a head file, so when that text is fed back in it goes the way
    // of engine files. The flow-bench signature is tested first, so a file that carries it is
    // always parsed as a test.
    if (bytes.rfind(kFlowBenchSignature, 0) != 0 && bytes.rfind("VMPRO-QRV-", 0) == 0)
      return ComponentRoundTrip(bytes, kHead);
    FlowBenchTest test;
    if (ParseFlowBenchTest(bytes, test) != FlowBenchRefusal::kNone) return std::nullopt;
    // The answers are set again for each copy, so two are ready however many the copy before it
    // used up.
    prompter.answers = {Answer::Yes, Answer::Yes};
    if (!CheckFlowBenchTest(test, "M.SVL")) return std::nullopt;
    EngineData engine;
    // The braces set all options to 0, and the next line turns on just the one.
    FlowImportOptions options{};
    options[kImportBlankOut] = 1;
    if (!ImportFlowBenchHead(test, "M.SVL", options, false, engine)) return std::nullopt;
    // Head files fed back in have returned further up, so this counts only tests that were really
    // imported. The total is for both fixtures together.
    ++imported;
    return WriteEngineFile(engine, kHead, false);
  };
  for (const char* name : {"DERIVED.SVL", "HEAD13.SVL"}) {
    const std::string good = Fixture(fs::path("flowbench/SVLDAT/Racing Heads") / name);
    ASSERT_FALSE(good.empty()) << name;
    CheckCopies(good, kCopies / 2, roundTrip);
  }
  EXPECT_GT(imported, 0);
}

// Earlier versions' files and the standard edition's total engines, taken
// into an engine that is then saved in the current layout.
TEST_F(LaterReaderMutation, EarlierAndStandardEditionImports) {
  const struct {
    const char* fixture;
    int component;
  } files[] = {{"oldfiles/OLDTOTAL.350", 0},
               {"oldfiles/OLDHEAD.HEA", kHead},
               {"stdfiles/STD32.454", 0},
               {"stdfiles/STD30.350", 0}};
  fs::copy(ShippedDataDir() / "COMBO", home.path() / "COMBO", fs::copy_options::recursive);
  for (const auto& f : files) {
    int taken = 0;
    auto roundTrip = [&](const std::string& bytes) -> std::optional<std::string> {
      // As in the flow-bench test, this takes what the import wrote when it is fed back in.
      if (bytes.rfind("VMPRO-QRV-", 0) == 0) return ComponentRoundTrip(bytes, f.component);
      TextReader reader(bytes);
      std::string lineOne;
      reader.ReadLine(lineOne);
      EngineData scratch;
      ShellState shell;
      // The import takes its component from the shell, so this is set before either import is
      // called.
      shell.CurrentComponent = f.component;
      // The two imports get their input differently: the standard edition's goes on with the
      // reader, already past line one, while the one for earlier versions is given a path and so
      // needs the copy on disk.
      const fs::path path = home.Write("M.OLD", bytes);
      // Only component 0 is tried as a standard edition file. A standard file whose first line is
      // damaged past recognition goes to the other import, which has to cope with it.
      const int kind = f.component == 0 && StdEditionKind(lineOne) > 0
                           ? ImportStdEngineFile(lineOne, kOpenLoad, reader, scratch, shell)
                           : ImportOldEngineFile(lineOne, kOpenLoad, path, scratch, shell);
      // Zero or less means nothing was taken, so the scratch engine is not saved.
      if (kind <= 0) return std::nullopt;
      ++taken;
      // Saved, and taken as the saved file reads back: a comment line the
      // import leaves blank is not kept by the reader of engine files.
      return ComponentRoundTrip(WriteEngineFile(scratch, f.component, shell.MetricFileFlag == 1),
                                f.component);
    };
    const std::string good = Fixture(f.fixture);
    ASSERT_FALSE(good.empty()) << f.fixture;
    CheckCopies(good, kCopies / 3, roundTrip);
    // Counted for each fixture, so every one of the four must be taken at least once.
    EXPECT_GT(taken, 0) << f.fixture;
  }
}

TEST_F(LaterReaderMutation, VehicleLinkResults) {
  std::vector<std::string> lines;
  // For i = 5 the line is "6.250000, result 5", as to_string writes a double with six decimals.
  for (int i = 0; i < 32; ++i)
    lines.push_back(std::to_string(i * 1.25) + ", result " + std::to_string(i));
  auto read = [&](const std::string& bytes) -> std::optional<std::string> {
    // The slots are new for each copy. The reader gives no result that is checked here, so the
    // test asks only that it comes to an end on any damage.
    std::array<std::string, kVehicleSummarySlots> slots;
    ReadVehicleResultLines(bytes, slots);
    return std::nullopt;
  };
  CheckCopies(JoinedLines(lines), kCopies, read);
}

}  // namespace
}  // namespace vm::testing
