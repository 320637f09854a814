// Choosing the tests of a graph and naming them.
#include "graphs/graph_tests.h"

#include <algorithm>
#include <string_view>

#include "graphs/common_list_file.h"
#include "platform/number_forms.h"
#include "platform/text_case.h"
#include "platform/trim_blanks.h"

namespace vm {
namespace {

// The names the program gives the tests of a graph.
constexpr std::string_view kCurrentName = "Current";
constexpr std::string_view kLastName = "LAST";
constexpr std::string_view kChainName = "Chain Results";

// The location's own folder, when TestFolderText yields one, replaces the fallback path, so
// fallbackFile counts only when the place is unknown or has no folder text. The location is moved
// into the test last, after its name has been read.
GraphTest SavedTest(std::optional<TestLocation> location, std::string fallbackFile) {
  GraphTest test;
  test.kind = GraphTestKind::Saved;
  if (location) {
    if (auto folder = TestFolderText(*location)) {
      fallbackFile = *folder + "\\" + location->name;
    }
  }
  test.fileText = fallbackFile + ".DAT";
  test.location = std::move(location);
  return test;
}

// The "Last" test of the library, asked at LastTestCycleRpm.
GraphTest LastTest(const GraphState& state) {
  GraphTest test = SavedTest(TestLocation{TestPlace::Library, "", "LAST"}, "SAVEDDTA\\LAST");
  test.name = kLastName;
  test.rpmText = SignedText(state.LastTestCycleRpm);
  return test;
}

// The history entries marked for graphing, newest first, at most five.
std::vector<GraphTest> HistoryTests(const ResultsContext& ctx) {
  const HistoryIndex& history = ctx.config.History;
  const int count = std::min(ctx.prefs.HistoryCount, kHistorySize);
  std::vector<GraphTest> tests;
  // Entry 0 is left out because it stands for the current results, whose title CurrentHistoryName
  // reads. The smaller of the stored count and kHistorySize keeps the index inside the tables.
  for (int i = 1; i < count && static_cast<int>(tests.size()) < kMaxHistoryTests; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (history.HistoryGraphFlags[k] != 1) continue;
    const std::string number = TrimBlanks(history.HistoryFileNumbers[k]);
    std::optional<TestLocation> location;
    // An entry without a valid number is still added, with no location, so it keeps its place
    // among the tests.
    if (ValidHistoryNumber(number)) location = TestLocation{TestPlace::History, "", number};
    GraphTest test = SavedTest(location, "HISTORY\\" + number);
    test.name = TrimBlanks(history.HistoryGraphTitles[k]);
    int32_t rpm = 0;
    ToInt32(LeadingNumber(history.HistoryCycleRpms[k]), rpm);
    test.rpmText = PlainText(rpm);
    tests.push_back(std::move(test));
  }
  return tests;
}

// The chosen tests of the common list whose files are all there.
std::vector<GraphTest> CommonListTests(const std::filesystem::path& folder) {
  std::vector<GraphTest> tests;
  for (const std::string& line : UpdateCommonList(kCommonListLoader, folder).chosenLines) {
    // For "T1 @ 6000 RPM" the mark is found at 2: the name is "T1", and the text from 5 on, cut at
    // its next blank, gives "6000". Without a mark the whole line is the name and the RPM text
    // stays empty.
    const std::size_t at = UpperCase(line).find(" @");
    const std::string name = line.substr(0, at);
    GraphTest test = SavedTest(CommonEntryTest(line), "SAVEDDTA\\" + name);
    test.name = name;
    // A line that ends right at the "@" fails this length test; substr would throw for a start
    // beyond the end.
    if (at != std::string::npos && at + 3 <= line.size()) {
      const std::string rest = line.substr(at + 3);
      test.rpmText = rest.substr(0, rest.find(' '));
    }
    tests.push_back(std::move(test));
  }
  return tests;
}

}  // namespace

// A blank title, or one with "untitled" in it in any letter case, does not count as a name.
std::string CurrentHistoryName(const ResultsContext& ctx) {
  const std::string& title = ctx.shell.TestTitle;
  if (!TrimBlanks(title).empty() && UpperCase(title).find("UNTITLED") == std::string::npos) {
    return title;
  }
  return ctx.config.History.HistoryGraphTitles[0];
}

// The first case that applies decides: a plain graph, then several RPMs, then a chain run, then
// overlays. ApplyChainRules sets comparison and clears multi-RPM, which is what lets a chain graph
// reach its own branch.
std::vector<GraphTest> ChooseGraphTests(const ResultsContext& ctx, const GraphState& state) {
  const bool history = state.OverlayFromHistory == 1;
  GraphTest current;
  current.name = history ? CurrentHistoryName(ctx) : std::string(kCurrentName);
  std::vector<GraphTest> tests;

  if (state.ComparisonFlag != 1 && state.MultiRpmFlag != 1) return {current};
  if (state.MultiRpmFlag == 1) {
    for (int t = 0; t < MultiRpmSetCount(state); ++t) {
      current.wantedRpm = state.MultiRpmList[static_cast<std::size_t>(t)];
      tests.push_back(current);
    }
    return tests;
  }
  if (ctx.shell.ChainFlag != 0) {
    GraphTest step;
    step.kind = GraphTestKind::ChainStep;
    step.name = kChainName;
    // The flag is one more than the number of steps: 4 gives three tests, and 1 gives none.
    tests.assign(static_cast<std::size_t>(std::max(ctx.shell.ChainFlag - 1, 0)), step);
    return tests;
  }
  // The current results lead the list when there are any, so the overlays follow them in loading
  // order.
  if (ctx.shell.ResultsState != kResultsNone) tests.push_back(current);
  std::vector<GraphTest> overlays;
  // The "Last" overlay goes before both other sources, even when the history log is the source.
  if (state.LastTestOverlayFlag == 1) {
    overlays.push_back(LastTest(state));
  } else if (history) {
    overlays = HistoryTests(ctx);
  } else {
    overlays = CommonListTests(ctx.folder);
  }
  for (GraphTest& test : overlays) tests.push_back(std::move(test));
  return tests;
}

}  // namespace vm
