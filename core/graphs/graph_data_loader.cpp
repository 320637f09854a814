// Loading the graph's sets: the decisions on types, tests and limits, and
// the reading of each test's source into its sets.
#include "graphs/graph_data_loader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <system_error>

#include "filelib/open_engine_file.h"
#include "graphs/axis_scale.h"
#include "graphs/graph_colors.h"
#include "graphs/graph_tests.h"
#include "graphs/plot_type_file.h"
#include "graphs/recorded_cycle.h"
#include "platform/number_forms.h"
#include "platform/prompter.h"
#include "platform/text_case.h"
#include "platform/trim_blanks.h"
#include "results/not_physical_marks.h"
#include "results/saved_test_marks.h"
#include "results/test_file_read.h"

namespace vm {
namespace {
namespace fs = std::filesystem;

// The data types of every test of the graph.
struct GraphTypes {
  // Only the first `count` entries of codes and multipliers are in use, and they are packed
  // without gaps.
  int count = 0;
  std::array<int, 5> codes{};
  std::array<int, 5> multipliers{};
  int xAxis = 0;
  int titleFlag = 0;  // 1: the value axis keeps the plot type file's title
  std::string yTitle;
};

GraphTypes SingleTypes(const GraphState& state, bool cycle) {
  GraphTypes types;
  types.count = 1;
  // The state counts single types from 0 while codes count from 1, so a stored type 0 becomes code
  // 1. The multiplier entry stays 0.
  types.codes[0] = cycle ? state.SingleCycleType + 1 : state.SingleRpmType + 1;
  types.xAxis = cycle ? state.CycleXAxis : state.ActiveCycleXAxis;
  types.yTitle = state.YAxisTitle;
  return types;
}

// The plot type file's types, the empty ones taken out. Without the file
// the types of the previous graph stay.
GraphTypes MixedTypes(const GraphState& state, bool cycle, const fs::path& folder) {
  PlotTypeFormat format;
  for (int i = 0; i < kMaxTypesPerTest; ++i) {
    // graphCodes alternates code and multiplier: type 0 uses entries 0 and 1, type 1 entries 2 and
    // 3. Entry 8 is the cycle X axis. Filling them before the read is what lets the previous
    // graph's types survive without a file.
    format.graphCodes[static_cast<std::size_t>(2 * i)] = state.GraphedTypes[i];
    format.graphCodes[static_cast<std::size_t>(2 * i + 1)] = state.GraphedTypeMultipliers[i];
  }
  format.graphCodes[8] = state.ActiveCycleXAxis;
  format.patternName = state.YAxisTitle;
  ReadPlotTypeFile(cycle ? GraphKind::Cycle : GraphKind::Rpm, format, folder);
  GraphTypes types;
  types.titleFlag = format.useSavedPatternFlag;
  types.yTitle = format.patternName;
  types.xAxis = cycle ? format.graphCodes[8] : state.ActiveCycleXAxis;
  for (int i = 0; i < kMaxTypesPerTest; ++i) {
    const int code = format.graphCodes[static_cast<std::size_t>(2 * i)];
    // Codes below 1 are empty places. Codes 3, 0, 7 become 3, 7 with a count of 2, and each
    // multiplier moves along with its code.
    if (code < 1) continue;
    types.codes[static_cast<std::size_t>(types.count)] = code;
    types.multipliers[static_cast<std::size_t>(types.count)] =
        format.graphCodes[static_cast<std::size_t>(2 * i + 1)];
    ++types.count;
  }
  return types;
}

// Without a comma, find gives npos and substr returns the whole name.
std::string BeforeComma(const std::string& name) { return name.substr(0, name.find(',')); }

std::string TypeName(const ResultsContext& ctx, bool cycle, int code) {
  // Cycle codes count from 1 into CycleNames, whereas an RPM code is used directly as the index
  // into OutputLabels. A code outside its table gives an empty name.
  if (cycle) {
    return code >= 1 && code <= static_cast<int>(ctx.names.CycleNames.size())
               ? ctx.names.CycleNames[static_cast<std::size_t>(code - 1)]
               : std::string();
  }
  return code >= 0 && code < static_cast<int>(ctx.names.OutputLabels.size())
             ? ctx.names.OutputLabels[static_cast<std::size_t>(code)]
             : std::string();
}

std::string LimitMessage(int lines, int types, int tests, int limit, int kept) {
  // SignedText puts a blank before a number that is not negative, so the text around the numbers
  // carries none of its own there.
  return "You have selected to make" + SignedText(lines) + " graphs (" + SignedText(types) +
         " graphs for each of" + SignedText(tests) +
         " data files).  This is above the program's limit of" + SignedText(limit) +
         " graphs.\r\rOnly the first" + SignedText(kept) + " files will be graphed.";
}

int RoundedRpm(double value) {
  int32_t rpm = 0;
  ToInt32(value, rpm);
  return rpm;
}

// What one test gives its sets.
struct TestSource {
  // While this stays false, FillSet flags every point of the test's sets as missing.
  bool usable = false;
  int points = 0;                                   // RPM graphs: the test's RPM points
  // Points into Load::files_, as fileMarks does, so neither may be used after the Load object is
  // gone.
  const TestFileContents* file = nullptr;           // saved tests
  const NotPhysicalCellMarks* fileMarks = nullptr;  // their cells not physical
  std::vector<CycleRecord> cycle;                   // cycle graphs: the 180 records
  double timeFactor = 0;                            // seconds per crank degree
  int chainStep = 0;                                // chain results: the step (0-based)
};

class Load {
 public:
  Load(const ResultsContext& ctx, GraphState& state, bool cycle, const GraphTypes& types)
      : ctx_(ctx), state_(state), cycle_(cycle), types_(types) {}

  // Fills the sets of test t into `plot` and names it.
  void FillTest(int t, const GraphTest& test, GraphPlot& plot) {
    // The source is worked out once for a test and then shared by all its types. A source that
    // fails to open still goes through FillSet, so the set count and numbering stay as
    // LoadGraphData laid them out.
    TestSource source;
    std::string name = test.name;
    if (test.kind == GraphTestKind::Saved) {
      name = OpenSaved(t, test, source, name);
    } else if (test.kind == GraphTestKind::ChainStep) {
      source.usable = true;
      // The test's place in the list is taken as its chain step, so chain tests must arrive in
      // step order.
      source.chainStep = t;
      source.points = ctx_.results.RpmPointCount;
    } else if (cycle_) {
      name += " " + OpenCurrentCycle(test, source);
    } else {
      source.usable = true;
      source.points = ctx_.results.RpmPointCount;
    }
    // Tests beyond the name table still get their sets filled; they just have no entry here.
    if (t < kTestTableSize) setNames_[static_cast<std::size_t>(t)] = name;
    for (int j = 0; j < types_.count; ++j) FillSet(t, j, test, source, plot);
  }

  // Names and ranges gather in these members, and LoadGraphData copies them to the state once the
  // last test is filled.
  std::array<std::string, kTestTableSize> setNames_;
  std::array<std::string, kLineTypeNameCount> lineTypeNames_;
  // The limits start inverted so that the first real point can replace them. If no point is real,
  // they stay at -10000 and 10000.
  double xMax_ = -10000, xMin_ = 10000, yMax_ = -10000, yMin_ = 10000;

 private:
  void Report(const std::string& file, const std::string& text) {
    // One message for each file in a load, whatever the case of its name: the first problem
    // reported for a file hides later ones. The DAT and PLT files of a test have different names
    // and so count separately.
    if (reported_.insert(UpperCase(file)).second) ShowMessage(text);
  }

  struct ReadFile {
    // A failed outcome is kept in the map too, so a bad file is not tried again for the next test
    // that uses it.
    ReadOutcome outcome = ReadOutcome::Missing;
    TestFileContents contents;
    NotPhysicalCellMarks marks{};
  };

  // The saved test's results file, read once a load, with its marks.
  const ReadFile* ReadResults(const GraphTest& test) {
    const std::string unreadable =
        "Test File " + test.fileText + " could not be read, so it is left out of the graph.";
    if (!test.location) {
      Report(test.fileText, unreadable);
      return nullptr;
    }
    const auto path = TestFilePath(*test.location, "DAT", ctx_.folder);
    // The resolved path is the key, or the shown file text when no path can be formed. try_emplace
    // adds an entry only for a new key, so one file graphed at three RPMs is read once.
    auto [entry, fresh] = files_.try_emplace(path ? path->string() : test.fileText);
    if (fresh) {
      entry->second.outcome =
          path ? ReadTestFile(*path, "DAT", entry->second.contents) : ReadOutcome::Missing;
    }
    switch (entry->second.outcome) {
      case ReadOutcome::Read:
        // Marks are needed only for RPM graphs, and only on the first read; later tests of the
        // same file reuse those in the entry.
        if (fresh && !cycle_)
          entry->second.marks =
              MarksOfSavedTest(entry->second.contents, *test.location, ctx_.folder).cells;
        return &entry->second;
      case ReadOutcome::Missing:
        Report(test.fileText, unreadable);
        break;
      case ReadOutcome::NotATestFile:
        Report(test.fileText,
               "Test File " + test.fileText +
                   " is not in Velmora Pro format.  Unexpected results are possible.");
        break;
      case ReadOutcome::BadFormat:
        Report(test.fileText, "Test File " + test.fileText +
                                  " has incorrect data format, so it is left out of the graph.");
        break;
    }
    // Every outcome other than Read ends here, and a null result makes OpenSaved treat the test as
    // having no data.
    return nullptr;
  }

  // The description and engine comment of test t, read again only when
  // another test takes that place.
  void KeepDescription(int t, const TestLocation& location, const TestFileContents& file) {
    if (t >= kTestTableSize) return;
    const auto k = static_cast<std::size_t>(t);
    const auto path = TestFilePath(location, "DAT", ctx_.folder);
    const std::string key = path ? UpperCase(path->string()) : std::string();
    // The same file in the same place keeps its texts, so comments the user edited in the graph
    // survive a reload. The key is the upper-case path, which makes the comparison ignore case.
    if (state_.SetFileKeys[k] == key) return;
    state_.SetFileKeys[k] = key;
    state_.SetDescriptions[k] = file.description;
    state_.SetEngineComments[k] = FirstEngineComment(location);
  }

  std::string FirstEngineComment(const TestLocation& location) {
    const auto spc = TestFilePath(location, "SPC", ctx_.folder);
    std::error_code ec;
    const auto folder = TestFolderText(location);
    // A test without an engine file beside it simply gets a blank engine comment, with no message.
    if (!spc || !folder || !fs::is_regular_file(*spc, ec)) return {};
    // A shell state of its own: the reading changes the file choice and the
    // component in front, which the program's own must keep.
    auto scratch = std::make_unique<ShellState>();
    scratch->LibraryFolder = *folder;
    scratch->ChosenPath = location.name + ".SPC";
    ReadEngineComments(
        FileLibraryContext{ctx_.engine, *scratch, ctx_.prefs, ctx_.fileHooks, ctx_.folder});
    return scratch->PreviewComments[0];
  }

  // Opens a saved test; returns its set name.
  std::string OpenSaved(int t, const GraphTest& test, TestSource& source, std::string name) {
    std::string rpmText = test.rpmText;
    const ReadFile* read = ReadResults(test);
    const TestFileContents* file = read ? &read->contents : nullptr;
    if (read) source.fileMarks = &read->marks;
    if (file) {
      KeepDescription(t, *test.location, *file);
      source.file = file;
      source.points = file->points;
      // For an RPM graph the results file is enough. A cycle graph becomes usable only further
      // down, when the PLT records have been read.
      source.usable = !cycle_;
    } else if (t < kTestTableSize) {
      // No description of another test is left standing for this one.
      const auto k = static_cast<std::size_t>(t);
      // Clearing the key as well makes KeepDescription read the texts again if the earlier file
      // returns to this place.
      state_.SetFileKeys[k].clear();
      state_.SetDescriptions[k].clear();
      state_.SetEngineComments[k].clear();
    }
    if (!cycle_) return name;
    if (file) {
      // The cycle block of the asked RPM among the test's evenly spaced
      // RPMs; the first RPM when the test has no such RPM.
      const int n = file->points, a = file->firstRpm, b = file->secondRpm;
      const double asked = LeadingNumber(rpmText);
      int r = -1;
      // RPM points are rebuilt from the first two. With 2000 and 2500, an asked 3000 matches at k
      // = 2, since 2 * 500 + 2000 = 3000, and block 2 is read. Fewer than two points give no step,
      // so the search is skipped.
      for (int k = 0; n >= 2 && k < n && r < 0; ++k) {
        if (asked == static_cast<double>(k) * (b - a) + a) r = k;
      }
      if (r < 0) {
        // The name, time factor and any message must follow the RPM really used, so the text is
        // replaced before they are made. A test with fewer than two points keeps the asked text
        // and uses block 0.
        if (n >= 2) {
          rpmText = SignedText(a);
          state_.LastTestCycleRpm = a;
        }
        r = 0;
      }
      const auto plt = TestFilePath(*test.location, "PLT", ctx_.folder);
      auto records = plt ? ReadRecordedCycle(*plt, r) : std::nullopt;
      // Takes the last four characters of the shown name for the extension and replaces them.
      const std::string pltText = test.fileText.substr(0, test.fileText.size() - 4) + ".PLT";
      if (records) {
        source.cycle = std::move(*records);
        source.usable = true;
      } else {
        Report(pltText, "Test File " + pltText + " does not hold the cycle data of" +
                            SignedText(LeadingNumber(rpmText)) +
                            " RPM, so it is left out of the graph.");
      }
    }
    source.timeFactor = TimeFactor(LeadingNumber(rpmText));
    // The RPM joins the name even when the test could not be read, so its place in the legend
    // still tells which run was asked for.
    return name + " " + rpmText;
  }

  // Opens the current cycle data at the RPM asked for; returns the RPM text.
  std::string OpenCurrentCycle(const GraphTest& test, TestSource& source) {
    // The RPM comes from the test itself if it names one, else from the first history RPM when the
    // overlay is from the history, else from the RPM chosen for the graph.
    double wanted = state_.CycleRpm;
    if (test.wantedRpm != 0) {
      wanted = test.wantedRpm;
    } else if (state_.OverlayFromHistory == 1) {
      wanted = LeadingNumber(ctx_.config.History.HistoryCycleRpms[0]);
    }
    const int count = ctx_.results.RpmPointCount;
    int r = -1;
    // Row 0 of the grid holds the RPMs and column 0 the labels, so points start at column 1 and
    // block r is the column less one.
    for (int j = 1; j <= count && r < 0; ++j) {
      if (RoundedRpm(LeadingNumber(ctx_.grid.Text(0, j))) == wanted) r = j - 1;
    }
    // An RPM that the results do not have falls back to their last point, where a saved test falls
    // back to its first. With no points at all, wanted becomes 0.
    if (r < 0) {
      r = count - 1;
      wanted = count > 0 ? RoundedRpm(LeadingNumber(ctx_.grid.Text(0, count))) : 0;
    }
    // Zero means that no cycle RPM has been chosen yet; the one just settled on is then remembered
    // in the state.
    if (state_.CycleRpm == 0) state_.CycleRpm = wanted;
    auto records = ReadRecordedCycle(CycleDataPath(ctx_.folder), r);
    if (records) {
      source.cycle = std::move(*records);
      source.usable = true;
    } else {
      Report("PLOTDATA\\PLOTDATA.TMP",
             "The cycle data file PLOTDATA\\PLOTDATA.TMP does not hold the cycle data of" +
                 SignedText(wanted) + " RPM, so the current results are left out of the graph.");
    }
    source.timeFactor = TimeFactor(wanted);
    return SignedText(wanted);
  }

  // An engine turns 6 * rpm degrees in a second (360 degrees over 60 seconds). At 3000 RPM that is
  // 18000 degrees, so one degree takes 1/18000 s. An RPM of 0 gives 0 instead of a division by
  // zero.
  static double TimeFactor(double rpm) { return rpm > 0 ? 1.0 / (6.0 * rpm) : 0.0; }

  // The name of type j's set in test t (before its multiplier text).
  std::string SetTypeName(int j, const GraphTest& test, const TestSource& source) const {
    const int code = types_.codes[static_cast<std::size_t>(j)];
    if (cycle_) return TypeName(ctx_, true, code);
    if (test.kind == GraphTestKind::ChainStep) {
      const auto cut = [](const std::string& title, const char* mark) {
        const std::size_t at = title.find(mark);
        // Drops the mark and the four characters before it: a mark found at position 10 leaves the
        // first 6 characters. A mark that is absent or nearer the start than 4 gives an empty
        // text.
        return at == std::string::npos || at < 4 ? std::string() : title.substr(0, at - 4);
      };
      // Each chain step takes three grid rows after the first two: step 0 has torque in row 2 and
      // HP in row 3, step 1 has them in rows 5 and 6.
      const int row = 3 * source.chainStep + 2;
      return cut(ctx_.grid.Text(row, 0), "Tq") + "  " + cut(ctx_.grid.Text(row + 1, 0), "HP");
    }
    if (source.file) {
      // The label comes from the saved file's own column 0, not from the grid of the current
      // results.
      return code >= 0 && code < source.file->rows
                 ? source.file->cells[static_cast<std::size_t>(code)][0]
                 : std::string();
    }
    // A saved test that could not be read stays nameless; falling through would give it the
    // current results' label.
    if (test.kind == GraphTestKind::Saved) return {};
    return ctx_.grid.Text(code, 0);
  }

  // The text of RPM point k (1-based) of type j's row, and the point's RPM.
  std::pair<std::string, double> RpmCell(int j, int k, const GraphTest& test,
                                         const TestSource& source, int& row) const {
    if (test.kind == GraphTestKind::ChainStep) {
      // Uses the same row layout as SetTypeName, with SingleRpmType 0 for torque and 1 for HP.
      // Step 1 with HP reads row 3 + 2 + 1 = 6.
      row = 3 * source.chainStep + 2 + state_.SingleRpmType;
      return {ctx_.grid.Text(row, k), LeadingNumber(ctx_.grid.Text(0, k))};
    }
    row = types_.codes[static_cast<std::size_t>(j)];
    if (source.file) {
      const auto& cells = source.file->cells;
      const auto column = static_cast<std::size_t>(k);
      std::string text =
          row >= 0 && row < source.file->rows ? cells[static_cast<std::size_t>(row)][column] : "";
      // Row 0 of a saved test holds its RPMs, so the X value belongs to the file and may differ
      // from the current results' RPM at the same k.
      return {text, source.file->rows > 0 ? LeadingNumber(cells[0][column]) : 0.0};
    }
    return {ctx_.grid.Text(row, k), LeadingNumber(ctx_.grid.Text(0, k))};
  }

  // Whether the cell at `row` of RPM point k (1-based) is not physical: as
  // the results shown mark it, or as a saved test's own marks do. A chain
  // run's table has none.
  bool MarkedCell(const GraphTest& test, const TestSource& source, int row, int k) const {
    // The bounds are checked before either table is indexed, because row comes from a type code
    // and may lie outside the results.
    if (test.kind == GraphTestKind::ChainStep || row < 0 || row >= kResultRowCapacity ||
        k >= kResultColumnCount)
      return false;
    if (test.kind == GraphTestKind::Saved)
      return source.fileMarks &&
             (*source.fileMarks)[static_cast<std::size_t>(k)].test(static_cast<std::size_t>(row));
    return ctx_.shell.ChainFlag == 0 && NotPhysicalCell(ctx_.view, row, k);
  }

  void FillSet(int t, int j, const GraphTest& test, const TestSource& source, GraphPlot& plot) {
    const AxisMultiplier multiplier =
        FormatAxisScale(types_.multipliers[static_cast<std::size_t>(j)]);
    // Set numbers count from 1, hence the m - 1 in each table index below. The colour goes by the
    // same number.
    const int m = GraphSetNumber(t, j, types_.count);
    if (m - 1 < kLineTypeNameCount) {
      lineTypeNames_[static_cast<std::size_t>(m - 1)] =
          SetTypeName(j, test, source) + multiplier.text;
    }
    GraphSet& set = plot.sets[static_cast<std::size_t>(m - 1)];
    set.color = SetLineColor(ctx_.config.GraphBackColor, m, ctx_.prefs);
    set.points.assign(static_cast<std::size_t>(plot.pointsPerSet), GraphPoint{});
    // Sets of one plot have the same length, so a test with fewer RPM points is filled up with
    // points flagged missing.
    for (int k = 1; k <= plot.pointsPerSet; ++k) {
      GraphPoint& point = set.points[static_cast<std::size_t>(k - 1)];
      bool real = source.usable;
      double value = 0, x = 0;
      if (real && cycle_) {
        const CycleRecord& record = source.cycle[static_cast<std::size_t>(k - 1)];
        // Fields 0 and 1 of a record are volume and crank degrees, so type code 1 is found in
        // field 2. A code without a field plots as 0 and still counts as a real point.
        const int field = types_.codes[static_cast<std::size_t>(j)] + 1;
        value = field >= 2 && field < kCycleRecordFields ? record[static_cast<std::size_t>(field)]
                                                         : 0.0f;
        // Axis 0 is crank degrees, 1 is volume, and other values mean time. At 3000 RPM, 90
        // degrees gives 90 / 18000 = 0.005 s.
        x = types_.xAxis == 0   ? record[1]
            : types_.xAxis == 1 ? record[0]
                                : record[1] * source.timeFactor;
      } else if (real) {
        real = k <= source.points;
        if (real) {
          int row = 0;
          auto [text, rpm] = RpmCell(j, k, test, source, row);
          // This row holds words instead of numbers, so LeadingNumber can not be used on it.
          value = row == kValveEventWordRow ? ValveEventWordValue(text) : LeadingNumber(text);
          x = rpm;
          point.notPhysical = MarkedCell(test, source, row, k);
        }
      }
      if (!real) {
        // A missing point repeats the last real value and X, so its stored position lies within
        // the data already seen. The continue keeps it out of the data range. Before the first
        // real point of a load it sits at 0, 0.
        point = GraphPoint{lastValue_, lastX_, true};
        continue;
      }
      // The multiplier scales the value only, never X. The range below is taken from the stored
      // floats, so it agrees with the points as drawn.
      point.value = static_cast<float>(value * multiplier.factor);
      point.x = static_cast<float>(x);
      point.missing = false;
      yMax_ = std::max(yMax_, static_cast<double>(point.value));
      yMin_ = std::min(yMin_, static_cast<double>(point.value));
      xMax_ = std::max(xMax_, static_cast<double>(point.x));
      xMin_ = std::min(xMin_, static_cast<double>(point.x));
      lastValue_ = point.value;
      lastX_ = point.x;
    }
  }

  const ResultsContext& ctx_;
  GraphState& state_;
  bool cycle_;
  const GraphTypes& types_;
  // A map keeps its entries at fixed addresses while others are added, which the pointers in
  // TestSource rely on.
  std::map<std::string, ReadFile> files_;
  std::set<std::string> reported_;
  // Not reset between sets or tests, so a set that starts with missing points takes over the last
  // real point of the set filled before it.
  float lastX_ = 0, lastValue_ = 0;
};

// What a graph shows, as far as its scales go: RPM or cycle data, the X
// axis, and each data type with its multiplier.
std::string GraphKey(bool cycle, const GraphTypes& types) {
  // An RPM graph with code 1 and multiplier 0 gives "rpm 1x0"; a cycle graph on axis 0 with codes
  // 3 and 5 may give "cycle 0 3x2 5x0". The same types in another order count as another graph.
  std::string key = cycle ? "cycle " + std::to_string(types.xAxis) : "rpm";
  for (int i = 0; i < types.count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    key += " " + std::to_string(types.codes[k]) + "x" + std::to_string(types.multipliers[k]);
  }
  return key;
}

std::string XAxisTitle(bool cycle, int xAxis) {
  if (!cycle) return "RPM";
  return xAxis == 0 ? "Crank Degrees" : xAxis == 1 ? "Cyl Volume, cu in" : "Time after TDC, sec";
}

}  // namespace

int ValveEventWordValue(const std::string& text) {
  const std::string upper = UpperCase(text);
  // "&" must be tested first: "IN & EX" also contains "IN" and would otherwise give 1 instead of
  // 3.
  if (upper.find('&') != std::string::npos) return 3;
  if (upper.find("IN") != std::string::npos) return 1;
  if (upper.find("EX") != std::string::npos) return 2;
  return 0;
}

GraphLoadOutcome LoadGraphData(const ResultsContext& ctx, GraphState& state, GraphPlot& plot) {
  // Set before the tests are opened, because OpenCurrentCycle reads it to choose the RPM.
  state.OverlayFromHistory =
      state.LastTestOverlayFlag == 1 || ctx.prefs.Prefs[kPrefCommonListMode] == 1 ? 0 : 1;
  const bool chain = ctx.shell.ChainFlag != 0;
  const int limit = MaxGraphSets(chain);
  if (chain) ApplyChainRules(state);
  if (state.ComparisonFlag == 0 && ctx.shell.ResultsState == kResultsNone) {
    state.ComparisonFlag = 1;
  }
  const bool cycle = state.CycleGraphFlag == 1;
  if (!cycle) state.MultiRpmFlag = 0;

  // A chain run is always graphed with a single type, whatever the single or mixed choice says.
  GraphTypes types = state.SingleGraphFlag == 1 || chain ? SingleTypes(state, cycle)
                                                         : MixedTypes(state, cycle, ctx.folder);
  if (chain) types.titleFlag = 0;
  std::vector<GraphTest> tests;
  // With no types the test list stays empty and the load ends at the "No graphs selected." check
  // below.
  if (types.count > 0) tests = ChooseGraphTests(ctx, state);
  int testCount = static_cast<int>(tests.size());
  int lineCount = types.count * testCount;
  if (lineCount > limit) {
    // Whole tests are kept, never part of one. With a limit of 30, 4 types and 9 tests ask for 36
    // lines; 30 / 4 keeps 7 tests and 28 lines.
    const int kept = limit / types.count;
    ShowMessage(LimitMessage(lineCount, types.count, testCount, limit, kept), "Too Many Graphs");
    testCount = kept;
    lineCount = types.count * testCount;
    tests.resize(static_cast<std::size_t>(testCount));
  }
  // This return must come before the plot and the names are touched, since the caller goes on
  // showing the previous graph.
  if (lineCount < 1) {
    ShowMessage("No graphs selected.");
    return GraphLoadOutcome::NoGraphs;
  }

  if (types.titleFlag == 0) {
    types.yTitle.clear();
    for (int i = 0; i < types.count; ++i) {
      if (i > 0) types.yTitle += ", ";
      // Commas separate the types in the joined title, so each name is cut at its own comma first.
      types.yTitle += BeforeComma(TypeName(ctx, cycle, types.codes[static_cast<std::size_t>(i)]));
    }
  }
  plot.pointsPerSet = cycle ? kCyclePointsPerSet : kRpmPointsPerSet;
  // All sets are made before filling, because FillSet writes to them by set number and does not
  // add any.
  plot.sets.assign(static_cast<std::size_t>(lineCount), GraphSet{});
  Load load(ctx, state, cycle, types);
  for (int t = 0; t < testCount; ++t) load.FillTest(t, tests[static_cast<std::size_t>(t)], plot);

  state.TypesPerTest = types.count;
  state.GraphTestCount = testCount;
  state.GraphLineCount = lineCount;
  // These become the starting values in MixedTypes at the next load.
  state.GraphedTypes = types.codes;
  state.GraphedTypeMultipliers = types.multipliers;
  if (cycle) state.ActiveCycleXAxis = types.xAxis;
  state.YAxisTitle = types.yTitle;
  state.XAxisTitle = XAxisTitle(cycle, types.xAxis);
  state.SetNames = load.setNames_;
  state.LineTypeNames = load.lineTypeNames_;
  GraphWindowFields& window = state.window;
  window.CrankDegreeAxisFlag = cycle && types.xAxis == 0 ? 1 : 0;
  window.DataXMax = load.xMax_;
  window.DataXMin = load.xMin_;
  window.DataYMax = load.yMax_;
  window.DataYMin = load.yMin_;
  // Mode 2 means that scales were just typed. It has to be noted here because the next line turns
  // it into plain mode 0, the fixed scales.
  const bool scalesJustTyped = state.GraphViewMode == 2;
  state.GraphViewMode = state.GraphViewMode == 2 || state.GraphViewMode == 0 ? 0 : 1;
  // Fixed scales belong to the graph they were set on: another graph shows
  // its full view, unless the preferences keep the scales for new graphs.
  const std::string key = GraphKey(cycle, types);
  // On the first load the stored key is empty, so the view mode is left alone. Scales just typed
  // are kept too, even when the graph has changed.
  if (state.GraphViewMode == 0 && !scalesJustTyped &&
      ctx.prefs.Prefs[kPrefAutoscaleNewGraph] != 1 && !window.LoadedGraphKey.empty() &&
      window.LoadedGraphKey != key)
    state.GraphViewMode = 1;
  window.LoadedGraphKey = key;
  // Both tables go by line, and the lines now stand for new sets, so a line hidden in the old
  // graph must not hide one here.
  window.HiddenLines.fill(0);
  window.LinePointCounts.fill(-1);
  return GraphLoadOutcome::Loaded;
}

}  // namespace vm
