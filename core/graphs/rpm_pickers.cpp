/*
 * Works out which RPMs a test offers, which of them the picker shows as chosen, and what an
 * accepted choice writes to the graph state and the history. The RPMs come from a test file's
 * description or from the shown results grid, and both are built as an even series. FillRpmLists
 * runs before AcceptPickedRpms, which needs the lists it made together with the window's
 * selections. Entry 0 of HistoryCycleRpms remembers the current test's RPM and entry 1 that of the
 * "Last" test.
 */
#include "graphs/rpm_pickers.h"

#include <cmath>
#include <filesystem>

#include "graphs/common_list_file.h"
#include "graphs/graph_state.h"
#include "platform/number_forms.h"
#include "results/test_library.h"
#include "results/test_results_file.h"
#include "settings/history_index.h"
#include "sim/table/results_grid.h"

namespace vm {

const char* const kAskRpmHelp =
    "Help:\rListed here are the RPMs which were run for the test you chose.  When Cycle Graphs "
    "are made (Cyl. Pressure, Runner Velocity, etc.), they are made only for 1 RPM.  Choose the "
    "RPM you want to plot for these cases.  (For some Cycle Graphs, the program will pick the "
    "closest RPM from this test to graph with the other tests.\r\rThis RPM is not used when you "
    "make RPM graphs, like torque and HP vs RPM.";

namespace {

int Rounded(double value) { return static_cast<int>(std::lround(value)); }

// A remembered RPM as the history index keeps it (text), as a whole RPM.
int RememberedRpm(const std::string& text) { return Rounded(LeadingNumber(text)); }

// "Test Results [ folder\name ]": the test between the brackets.
std::optional<TestLocation> TitledTest(const std::string& title) {
  const auto open = title.find('[');
  // Looking for the closing bracket from the end lets the name contain one itself.
  const auto close = title.rfind(']');
  if (open == std::string::npos || close == std::string::npos || close <= open) return {};
  std::string inside = title.substr(open + 1, close - open - 1);
  const auto first = inside.find_first_not_of(' ');
  const auto last = inside.find_last_not_of(' ');
  if (first == std::string::npos) return {};
  inside = inside.substr(first, last - first + 1);
  // The first backslash divides the text: "[ dyno\run1 ]" gives folder "dyno" and name "run1".
  // Without one, the folder keeps its default.
  const auto slash = inside.find('\\');
  TestLocation test;
  if (slash == std::string::npos) {
    test.name = inside;
  } else {
    test.folder = inside.substr(0, slash);
    test.name = inside.substr(slash + 1);
  }
  if (!ValidTestLocation(test)) return {};
  return test;
}

}  // namespace

std::vector<int> RpmSeries(int first, int step, int count) {
  std::vector<int> rpms;
  // First 2000, step 500 and count 4 give 2000, 2500, 3000, 3500; a count of 0 or less gives an
  // empty list.
  for (int i = 0; i < count; ++i) rpms.push_back(first + step * i);
  return rpms;
}

std::vector<int> DescribedRpms(const TestFileDescription& description) {
  const int count = std::max<int>(0, description.rpmCount);
  // Only the first two RPMs are used and the rest follow at the same spacing: 2000 and 2250 with a
  // count of 3 give 2000, 2250, 2500.
  const int step = count > 1 ? description.secondRpm - description.firstRpm : 0;
  return RpmSeries(description.firstRpm, step, count);
}

std::vector<int> ShownResultsRpms(const ResultsGrid& grid, int points) {
  const int first = Rounded(LeadingNumber(grid.Text(0, 1)));
  // With a single point the second column is empty and counts as 0.
  const int step = points > 1 ? Rounded(LeadingNumber(grid.Text(0, 2))) - first : 0;
  return RpmSeries(first, step, points);
}

std::optional<RpmChoices> BrowsedTestChoices(const std::string& folder,
                                             const std::string& resultsFile,
                                             const std::filesystem::path& programFolder) {
  const FileNameParts parts = SplitFileName(resultsFile);
  RpmChoices choices;
  choices.test = TestLocation{TestPlace::Library, folder, parts.base};
  // The folder and name are checked before a path is built from them.
  if (!ValidTestLocation(choices.test)) return {};
  const auto folderPath = LibraryFolderPath(folder, programFolder);
  if (!folderPath) return {};
  const auto described = DescribeTestFile(*folderPath / resultsFile);
  // A date of "-1" counts as no test, just as in FillRpmLists.
  if (!described || described->date == "-1") return {};
  choices.date = CommonListDate(described->date);
  choices.rpms = DescribedRpms(*described);
  return choices;
}

std::optional<RpmChoices> SavedTestChoices(const std::string& testTitle, const ResultsGrid& grid,
                                           int points, const std::string& today) {
  const auto test = TitledTest(testTitle);
  if (!test) return {};
  // The RPMs come from the shown grid and the date from the caller, so the test's own file is not
  // read here.
  return RpmChoices{*test, CommonListDate(today), ShownResultsRpms(grid, points)};
}

PickedRpmLists FillRpmLists(GraphState& state, const HistoryIndex& history,
                            const PickerInputs& inputs, const std::filesystem::path& folder) {
  PickedRpmLists lists;
  state.MultiRpmFlag = 0;
  lists.yes = state.MultiRpmChoice == 1;
  const bool overlaid = state.ComparisonFlag != 0 || state.LastTestOverlayFlag != 0;
  lists.optionsEnabled = !overlaid;
  // A remembered multi-RPM choice takes effect only when no other test is overlaid; yes still
  // reports it while the options are disabled.
  lists.multi = !overlaid && state.MultiRpmChoice == 1;
  lists.currentCaption = "RPM for Current Test";
  if (inputs.resultsState != 0 && inputs.grid) {
    lists.current = ShownResultsRpms(*inputs.grid, inputs.points);
    lists.currentSelected.assign(lists.current.size(), false);
    lists.currentEnabled = true;
    if (lists.multi) {
      for (std::size_t i = 0; i < lists.current.size(); ++i) {
        for (int k = 0; k < kMaxMultiRpmSets; ++k) {
          // 0 fills the unused entries of MultiRpmList, so it must not count as a match.
          if (state.MultiRpmList[k] != 0 && state.MultiRpmList[k] == lists.current[i])
            lists.currentSelected[i] = true;
        }
      }
      // When none of the remembered RPMs belongs to this test, the first row is marked so that the
      // list opens with a selection.
      if (std::find(lists.currentSelected.begin(), lists.currentSelected.end(), true) ==
              lists.currentSelected.end() &&
          !lists.currentSelected.empty())
        lists.currentSelected[0] = true;
      lists.currentCaption = "Multi-RPMs for Current Test";
      // Multi mode excludes an overlay, so the "Last" list is not filled and both single RPMs in
      // state stay as they are.
      return lists;
    }
    state.CycleRpm = RememberedRpm(history.HistoryCycleRpms[0]);
    bool matched = false;
    for (std::size_t i = 0; i < lists.current.size(); ++i) {
      if (state.CycleRpm != 0 && lists.current[i] == state.CycleRpm) {
        lists.currentSelected[i] = true;
        matched = true;
      }
    }
    if (!matched && !lists.current.empty()) {
      lists.currentSelected[0] = true;
      // The state follows the fallback row, so that it names an RPM this test has.
      state.CycleRpm = lists.current[0];
    }
    // A single RPM leaves nothing to choose. Its list is disabled, and AcceptPickedRpms then does
    // not insist on a selection.
    lists.currentEnabled = inputs.points > 1;
  }
  // The "Last" test: without its file (or with a file that is no test) its
  // list stays empty and disabled, so OK takes the current RPM alone. A
  // first run has no "Last" test yet; that is worth a word only when the
  // graph is to show it.
  const auto last = TestFilePath(TestLocation{TestPlace::Library, "", "LAST"}, "DAT", folder);
  // With the error_code form a file system error does not throw but reads as a missing file.
  std::error_code error;
  if (!last || !std::filesystem::is_regular_file(*last, error)) {
    if (state.LastTestOverlayFlag != 0) lists.message = kLastTestMissing;
    return lists;
  }
  const auto described = DescribeTestFile(*last);
  if (!described || described->date == "-1") return lists;
  state.LastTestCycleRpm = RememberedRpm(history.HistoryCycleRpms[1]);
  lists.last = DescribedRpms(*described);
  for (std::size_t i = 0; i < lists.last.size(); ++i) {
    if (lists.last[i] == state.LastTestCycleRpm) lists.lastSelected = static_cast<int>(i);
  }
  // The first row also serves when the remembered RPM is not in this test. Only the selection
  // falls back here; LastTestCycleRpm takes that row's RPM when the choice is accepted.
  if ((lists.last.size() == 1 || state.LastTestCycleRpm == 0 || lists.lastSelected < 0) &&
      !lists.last.empty())
    lists.lastSelected = 0;
  lists.lastEnabled = lists.last.size() > 1 && state.LastTestOverlayFlag != 0;
  return lists;
}

std::optional<std::string> AcceptPickedRpms(GraphState& state, HistoryIndex& history,
                                            const PickedRpmLists& lists, bool yes,
                                            const std::vector<bool>& currentSelected,
                                            int lastSelected) {
  state.MultiRpmFlag = 0;
  state.MultiRpmChoice = yes ? 1 : 0;
  std::vector<int> chosen;
  // The flags come from the caller and may be fewer than the rows; rows without a flag count as
  // not selected.
  for (std::size_t i = 0; i < lists.current.size() && i < currentSelected.size(); ++i) {
    if (currentSelected[i]) chosen.push_back(lists.current[i]);
  }
  if (!lists.multi) {
    // Only an enabled list can hold up OK, since the user can not select in a disabled one.
    if ((lists.currentEnabled && chosen.empty()) || (lists.lastEnabled && lastSelected < 0))
      return std::string(kChooseRpmFirst);
    // The first marked row wins. With none, 0 goes to the state and the history, and FillRpmLists
    // later takes that as nothing remembered.
    state.CycleRpm = chosen.empty() ? 0 : chosen.front();
    history.HistoryCycleRpms[0] = std::to_string(static_cast<int>(state.CycleRpm));
    const bool haveLast = lastSelected >= 0 && lastSelected < static_cast<int>(lists.last.size());
    state.LastTestCycleRpm = haveLast ? lists.last[static_cast<std::size_t>(lastSelected)] : 0;
    history.HistoryCycleRpms[1] = std::to_string(static_cast<int>(state.LastTestCycleRpm));
    return std::nullopt;
  }
  // This refusal leaves MultiRpmList alone, but by now MultiRpmFlag is cleared and MultiRpmChoice
  // holds the new answer.
  if (chosen.empty()) return std::string(kChooseOneRpm);
  for (int k = 0; k < kMaxMultiRpmSets; ++k) {
    // Selections beyond kMaxMultiRpmSets are dropped in list order, and the zeros clear entries
    // left from a longer earlier choice.
    state.MultiRpmList[k] = k < static_cast<int>(chosen.size()) ? chosen[k] : 0;
  }
  state.MultiRpmFlag = 1;
  return std::nullopt;
}

void GraphSavedTest(GraphState& state, HistoryIndex& history, int commonListMode, int rpm) {
  state.MultiRpmFlag = 0;
  state.LastTestOverlayFlag = 0;
  // Mode 1 turns comparison on and returns before the cycle RPM and the history are touched; in
  // other modes rpm becomes the remembered RPM of the current test.
  if (commonListMode == 1) {
    state.ComparisonFlag = 1;
    return;
  }
  state.CycleRpm = rpm;
  history.HistoryCycleRpms[0] = std::to_string(rpm);
}

bool GraphAsksCycleRpm(const GraphState& state, int resultsState, int points, bool chain) {
  // The question is put only when current results hold more than one RPM and a cycle graph is
  // asked for; chain suppresses it altogether.
  return !chain && resultsState != 0 && state.CycleGraphFlag == 1 && points > 1;
}

}  // namespace vm
