// The RPM chooser's and the cycle RPM picker's lists, preselections and
// what their OK stores.
#include "graphs/rpm_pickers.h"

#include <string>
#include <vector>

#include "graphs/graph_state.h"
#include "saved_tests_fixture.h"
#include "settings/history_index.h"

namespace vm {
namespace {

using testing::SavedTestsTest;

class RpmPickersTest : public SavedTestsTest {
 protected:
  // Current results of `points` points from `first` in steps of `step`.
  PickerInputs Current(int points, int first = 2000, int step = 500) {
    // RPMs start at index 1 and index 0 is left empty, hence the one extra place. The result
    // points to the shared grid, so a later call also changes what earlier inputs see.
    grid.SetShape(2, points + 1);
    for (int k = 1; k <= points; ++k) grid.SetText(0, k, std::to_string(first + (k - 1) * step));
    return {1, points, &grid};
  }
  GraphState state;
  HistoryIndex history;
};

TEST_F(RpmPickersTest, ChooserListsTheTestsRpmsFromItsNumbers) {
  struct Case {
    int points, first, step;
    std::vector<int> expected;
  };
  // Each case saves over the same test, so the list has to come from the file as it is now. The
  // case of one point has step 0.
  const Case cases[] = {
      {9, 2000, 500, {2000, 2500, 3000, 3500, 4000, 4500, 5000, 5500, 6000}},
      // Five-digit RPMs, which a preview sentence cuts short.
      {3, 10000, 1000, {10000, 11000, 12000}},
      {1, 4000, 0, {4000}},
  };
  for (const Case& c : cases) {
    SaveTest("SAVEDDTA/ENG/T", c.points, c.first, c.step);
    const auto choices = BrowsedTestChoices("ENG", "T.DAT", home.path());
    ASSERT_TRUE(choices);
    EXPECT_EQ(choices->rpms, c.expected) << c.first;
    EXPECT_EQ(choices->test.folder, "ENG");
    EXPECT_EQ(choices->test.name, "T");
    EXPECT_FALSE(choices->date.empty());
    // Only the day is kept: a blank would mean that the time came along with it.
    EXPECT_EQ(choices->date.find(' '), std::string::npos);
  }
}

TEST_F(RpmPickersTest, ChooserRefusesNamesOutsideTheLibrary) {
  // Refused in turn are a folder that climbs out of the library, a file name with a path in it,
  // and a test that does not exist.
  EXPECT_FALSE(BrowsedTestChoices("..", "T.DAT", home.path()));
  EXPECT_FALSE(BrowsedTestChoices("ENG", "..\\..\\x.DAT", home.path()));
  EXPECT_FALSE(BrowsedTestChoices("ENG", "NONE.DAT", home.path()));
}

TEST_F(RpmPickersTest, JustSavedTestIsTheTitlesAndGraphsTheShownRpms) {
  Current(3, 3000, 1000);
  // Folder and name are taken from between the title's brackets in the case they are written, and
  // the date is cut at its first blank. A title without brackets, or with ".." for a folder, gives
  // no choices.
  const auto choices = SavedTestChoices("Test Results [ eng\\t1 ]", grid, 3, "4/20/2006 2:05");
  ASSERT_TRUE(choices);
  EXPECT_EQ(choices->test.folder, "eng");
  EXPECT_EQ(choices->test.name, "t1");
  EXPECT_EQ(choices->date, "4/20/2006");
  EXPECT_EQ(choices->rpms, (std::vector<int>{3000, 4000, 5000}));
  EXPECT_FALSE(SavedTestChoices("Test Results [ ..\\x ]", grid, 3, "d"));
  EXPECT_FALSE(SavedTestChoices("Current Engine", grid, 3, "d"));
}

TEST_F(RpmPickersTest, PickerPreselectsTheRememberedRpmAndOkStoresIt) {
  // Entry 0 remembers the current test's RPM and entry 1 the Last test's. From 2000 in steps of
  // 500, 4500 is at index 5.
  history.HistoryCycleRpms[0] = "4500";
  const PickedRpmLists lists = FillRpmLists(state, history, Current(9), programFolder);
  EXPECT_FALSE(lists.multi);
  ASSERT_EQ(lists.current.size(), 9u);
  EXPECT_TRUE(lists.currentSelected[5]);
  // Filling the lists already sets the RPM in the state, before any OK.
  EXPECT_EQ(state.CycleRpm, 4500);
  std::vector<bool> chosen(9, false);
  chosen[5] = true;
  // An accepted choice returns no message, so false here means success; a refusal returns the text
  // to show.
  EXPECT_FALSE(AcceptPickedRpms(state, history, lists, false, chosen, lists.lastSelected));
  EXPECT_EQ(state.CycleRpm, 4500);
  EXPECT_EQ(history.HistoryCycleRpms[0], "4500");
}

TEST_F(RpmPickersTest, RememberedRpmNotRunTakesTheFirst) {
  // 4750 lies between two RPMs that were run. The nearest is not sought: the first of the list is
  // taken.
  history.HistoryCycleRpms[0] = "4750";
  const PickedRpmLists lists = FillRpmLists(state, history, Current(9), programFolder);
  EXPECT_TRUE(lists.currentSelected[0]);
  EXPECT_EQ(state.CycleRpm, 2000);
}

TEST_F(RpmPickersTest, WithoutLastTestOkTakesTheCurrentRpmAlone) {
  // A first run has no "Last" test: its list is empty without a word,
  // unless the graph is to show that test.
  state.LastTestOverlayFlag = 1;
  EXPECT_EQ(FillRpmLists(state, history, Current(9), programFolder).message, kLastTestMissing);
  state.LastTestOverlayFlag = 0;
  PickedRpmLists lists = FillRpmLists(state, history, Current(9), programFolder);
  EXPECT_EQ(lists.message, "");
  EXPECT_TRUE(lists.last.empty());
  EXPECT_FALSE(lists.lastEnabled);
  std::vector<bool> chosen(9, false);
  chosen[2] = true;
  // Index 2 is 3000 RPM. The -1 says that nothing is chosen in the Last list, and its remembered
  // RPM becomes "0".
  EXPECT_FALSE(AcceptPickedRpms(state, history, lists, false, chosen, -1));
  EXPECT_EQ(state.CycleRpm, 3000);
  EXPECT_EQ(history.HistoryCycleRpms[1], "0");
  // With nothing marked in the current list the OK is refused with a message.
  EXPECT_EQ(AcceptPickedRpms(state, history, lists, false, std::vector<bool>(9, false), -1),
            std::string(kChooseRpmFirst));
}

TEST_F(RpmPickersTest, LastTestListFollowsTheOverlayAndItsRemberedRpm) {
  SaveTest("SAVEDDTA/LAST", 5, 3000, 500);
  // 4000 is at index 2 of the Last test's own list, which starts at 3000, not of the current
  // test's list.
  history.HistoryCycleRpms[1] = "4000";
  state.LastTestOverlayFlag = 1;
  PickedRpmLists lists = FillRpmLists(state, history, Current(9), programFolder);
  EXPECT_EQ(lists.message, "");
  EXPECT_EQ(lists.last, (std::vector<int>{3000, 3500, 4000, 4500, 5000}));
  EXPECT_EQ(lists.lastSelected, 2);
  EXPECT_TRUE(lists.lastEnabled);
  EXPECT_FALSE(lists.optionsEnabled);
  // Index 4 of the Last list is 5000, stored in both the state and the history.
  EXPECT_FALSE(AcceptPickedRpms(state, history, lists, false, lists.currentSelected, 4));
  EXPECT_EQ(state.LastTestCycleRpm, 5000);
  EXPECT_EQ(history.HistoryCycleRpms[1], "5000");

  // A Last test of one RPM: its list is disabled and its only RPM chosen.
  SaveTest("SAVEDDTA/LAST", 1, 3500, 0);
  lists = FillRpmLists(state, history, Current(9), programFolder);
  // The remembered 5000 is not in the new list of 3500 alone, so the first entry is chosen. OK
  // must still store it although the list is disabled.
  EXPECT_EQ(lists.lastSelected, 0);
  EXPECT_FALSE(lists.lastEnabled);
  EXPECT_FALSE(AcceptPickedRpms(state, history, lists, false, lists.currentSelected, 0));
  EXPECT_EQ(state.LastTestCycleRpm, 3500);
}

TEST_F(RpmPickersTest, SeveralRpmsPreselectTheListAndOkStoresTheChosenThenZeros) {
  state.MultiRpmChoice = 1;
  state.MultiRpmFlag = 1;
  state.MultiRpmList[0] = 3000;
  state.MultiRpmList[1] = 5000;
  const PickedRpmLists lists = FillRpmLists(state, history, Current(9), programFolder);
  // Filling the lists clears the flag; only an accepted choice of several RPMs sets it again, as
  // checked below.
  EXPECT_EQ(state.MultiRpmFlag, 0);
  EXPECT_TRUE(lists.multi);
  EXPECT_EQ(lists.currentCaption, "Multi-RPMs for Current Test");
  std::vector<bool> expected(9, false);
  // 3000 and 5000 are the third and seventh of the nine RPMs.
  expected[2] = expected[6] = true;
  EXPECT_EQ(lists.currentSelected, expected);

  std::vector<bool> none(9, false);
  // Several RPMs have their own message for an empty choice, unlike the single list.
  EXPECT_EQ(AcceptPickedRpms(state, history, lists, true, none, -1), std::string(kChooseOneRpm));
  std::vector<bool> chosen(9, false);
  // Indexes 0 and 4 give 2000 and 4000, stored from the front of the list in rising order; the
  // places after them hold 0.
  chosen[0] = chosen[4] = true;
  EXPECT_FALSE(AcceptPickedRpms(state, history, lists, true, chosen, -1));
  EXPECT_EQ(state.MultiRpmFlag, 1);
  EXPECT_EQ(state.MultiRpmList[0], 2000);
  EXPECT_EQ(state.MultiRpmList[1], 4000);
  for (int k = 2; k < kMaxMultiRpmSets; ++k) EXPECT_EQ(state.MultiRpmList[k], 0) << k;
}

// An overlaid test forces the single list and disables the options, but the user's choice of
// several RPMs is kept and still shown as "yes".
TEST_F(RpmPickersTest, OverlaidTestsKeepOneRpmWhateverTheChoice) {
  state.MultiRpmChoice = 1;
  state.ComparisonFlag = 1;
  const PickedRpmLists lists = FillRpmLists(state, history, Current(9), programFolder);
  EXPECT_FALSE(lists.multi);
  EXPECT_FALSE(lists.optionsEnabled);
  EXPECT_TRUE(lists.yes);
}

TEST_F(RpmPickersTest, GraphAsksOnlyForCycleGraphsOfSeveralPoints) {
  state.CycleGraphFlag = 1;
  // Asking needs all of these: a cycle graph, a results state other than 0, more than one point,
  // and no chain results. Each check below breaks one of them.
  EXPECT_TRUE(GraphAsksCycleRpm(state, 1, 9, false));
  EXPECT_FALSE(GraphAsksCycleRpm(state, 1, 1, false));
  EXPECT_FALSE(GraphAsksCycleRpm(state, 0, 9, false));
  // Chain results are graphed without cycles, whatever was shown last.
  EXPECT_FALSE(GraphAsksCycleRpm(state, 1, 9, true));
  state.CycleGraphFlag = 0;
  EXPECT_FALSE(GraphAsksCycleRpm(state, 1, 9, false));
}

TEST_F(RpmPickersTest, ATestSavedToBeGraphedIsGraphedFromEitherListOfTests) {
  state.LastTestOverlayFlag = 1;
  // Both flags are set beforehand because graphing a test from the common list has to clear them,
  // or the old overlay and RPM list would join the new graph.
  state.MultiRpmFlag = 1;
  GraphSavedTest(state, history, 1, 4500);  // the common list
  EXPECT_EQ(state.ComparisonFlag, 1);
  EXPECT_EQ(state.LastTestOverlayFlag, 0);
  EXPECT_EQ(state.MultiRpmFlag, 0);
  // Starts from a fresh state, so the flags left by the first call cannot decide the second.
  state = GraphState{};
  GraphSavedTest(state, history, 0, 5000);  // the history log: the current results
  EXPECT_EQ(state.ComparisonFlag, 0);
  // From the history log the RPM goes into the state and into entry 0, where the picker looks for
  // its preselection.
  EXPECT_EQ(state.CycleRpm, 5000);
  EXPECT_EQ(history.HistoryCycleRpms[0], "5000");
}

}  // namespace
}  // namespace vm
