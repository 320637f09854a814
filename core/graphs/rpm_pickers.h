#pragma once
// The two RPM pickers' rules. A cycle graph shows one RPM point of each
// test: the RPM chooser asks at which RPM a test joining the common list is
// graphed, and the cycle RPM picker chooses the current results' RPM, the
// "Last" test's RPM, or several RPMs of the current results at once. A
// test's RPMs are always its first RPM plus a fixed step per point, taken
// from the numbers the test file or the results grid hold.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "results/test_location.h"

namespace vm {

struct GraphState;
struct HistoryIndex;
class ResultsGrid;
struct TestFileDescription;

inline constexpr const char* kChooseRpmFirst = "Choose (click on) an RPM first.";
inline constexpr const char* kChooseOneRpm = "You must choose at least one RPM.";
inline constexpr const char* kLastTestMissing = "File with Last test results missing.";
// The chooser's explanation, lines broken with a carriage return.
extern const char* const kAskRpmHelp;

// `count` RPMs from `first` in steps of `step`.
std::vector<int> RpmSeries(int first, int step, int count);
// The RPMs of a described test file: its first RPM stepped by the
// difference to its second.
std::vector<int> DescribedRpms(const TestFileDescription& description);
// The RPMs of the results shown: row 0 of the grid, `points` columns.
std::vector<int> ShownResultsRpms(const ResultsGrid& grid, int points);

// What the RPM chooser adds: the test, its date as entries carry it and
// the RPMs to choose from.
struct RpmChoices {
  TestLocation test;
  std::string date;
  std::vector<int> rpms;
};

// A test of the user folder `folder` of the library of `programFolder`
// picked in the browser by its results file name: described from its own
// file. Nothing (after the description's own message) when the file can
// not be read or is no test.
std::optional<RpmChoices> BrowsedTestChoices(const std::string& folder,
                                             const std::string& resultsFile,
                                             const std::filesystem::path& programFolder);
// The test just saved, which the title names ("Test Results [ folder\name
// ]"); its RPMs are those shown, its date today's (`today`). Nothing when
// the title names no test of the library.
std::optional<RpmChoices> SavedTestChoices(const std::string& testTitle, const ResultsGrid& grid,
                                           int points, const std::string& today);

// The cycle RPM picker's lists as they open, and as "Yes"/"No" changes.
struct PickedRpmLists {
  bool multi = false;           // several RPMs of the current results
  bool optionsEnabled = false;  // "Yes"/"No" (off while tests are overlaid)
  bool yes = false;
  std::string currentCaption;  // "RPM for Current Test" or "Multi-RPMs ..."
  std::vector<int> current;    // the current results' RPMs
  std::vector<bool> currentSelected;
  bool currentEnabled = false;
  std::vector<int> last;  // the "Last" test's RPMs
  int lastSelected = -1;
  bool lastEnabled = false;
  std::string message;  // to show after filling; empty when none
};

struct PickerInputs {
  int resultsState = 0;
  int points = 0;  // RPM points of the current results
  const ResultsGrid* grid = nullptr;
};

// Fills the lists; ends several-RPM graphs until OK starts them again and
// sets CycleRpm (and LastTestCycleRpm) to the RPMs preselected. The "Last"
// test is looked up in the program folder `folder`.
PickedRpmLists FillRpmLists(GraphState& state, const HistoryIndex& history,
                            const PickerInputs& inputs, const std::filesystem::path& folder);

// OK with the items chosen (`currentSelected` for the current list, in
// either mode; `lastSelected` -1 for none). Stores the RPMs and the two
// remembered ones; a message when the window must stay, else nothing.
std::optional<std::string> AcceptPickedRpms(GraphState& state, HistoryIndex& history,
                                            const PickedRpmLists& lists, bool yes,
                                            const std::vector<bool>& currentSelected,
                                            int lastSelected);

// "Save && Graph", once the RPM of the test just saved is chosen: the
// graphs show that test. With the common list as the list of tests
// (`commonListMode` 1) they overlay the tests chosen there, the saved one
// among them; with the history log the test saved is the current results,
// graphed at the RPM chosen.
void GraphSavedTest(GraphState& state, HistoryIndex& history, int commonListMode, int rpm);

// Whether the results window's "Graph" first asks for the cycle RPM. Chain
// results have no cycles: their graph leaves the cycle graph whatever the
// graph window showed last, and asks nothing.
bool GraphAsksCycleRpm(const GraphState& state, int resultsState, int points, bool chain);

}  // namespace vm
