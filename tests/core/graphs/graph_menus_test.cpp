// The graph window's menu commands and the states menus set as they open:
// settings with their follow-ups, graph kinds with their pickers, the
// Last switch, hiding lines and the opening rules with and without
// current results.
#include "graphs/graph_menus.h"

#include <gtest/gtest.h>

#include "settings/config_data.h"

namespace vm {
namespace {

// Runs the graph window's commands by item name and checks what they store and what they ask for
// next. Fixture owns a GraphState, a ConfigData and two plain ints, and gives the last three to a
// GraphMenuContext by pointer, so a test can read back what a command wrote. Run passes state and
// context to RunGraphCommand, whose outcome carries follow bits, a window to open and a message;
// GraphMenuOpening gives item states instead, which Find looks up by name. State lasts between
// calls on one Fixture, so the order of calls within a test matters.
struct Fixture {
  Fixture() {
    // The context points at members of this same object, so a copied Fixture would still write
    // through to the original's config and ints.
    context.config = &config;
    context.userColorsFlag = &userColors;
    context.saveDataMode = &saveDataMode;
    // 1 stands for current results being there; tests of their absence set 0 before the first
    // call.
    context.resultsState = 1;
  }
  GraphCommandOutcome Run(const char* item) { return RunGraphCommand(item, state, context); }
  // The pointer leads into the caller's vector, so it is good only until that vector is assigned
  // again. An item not in the list gives null, which a test may check for but must not
  // dereference.
  const MenuItemState* Find(const std::vector<MenuItemState>& items, const char* name) {
    for (const MenuItemState& i : items)
      if (i.name == name) return &i;
    return nullptr;
  }
  GraphState state;
  ConfigData config;
  int userColors = 0;
  // Starts at neither 0 nor 1, the two values the save and move commands store, so a command that
  // stores nothing is noticed.
  int saveDataMode = -1;
  GraphMenuContext context;
};

// The follow bits are compared whole, so an extra bit fails as surely as a missing one.
TEST(GraphMenus, DisplaySettingsStoreTheirValueAndPlanTheAxesOnce) {
  Fixture f;
  EXPECT_EQ(f.Run("mnuFineGrid").follow, kFollowAxes);
  EXPECT_EQ(f.config.GridMode, 1);
  EXPECT_EQ(f.Run("mnuThickest").follow, kFollowAxes);
  EXPECT_EQ(f.config.LineThickness, 6);
  EXPECT_EQ(f.Run("mnuColorGrey").follow, kFollowAxes | kFollowLegend);
  EXPECT_EQ(f.config.GraphBackColor, 7);
  EXPECT_EQ(f.Run("mnuAddTDC").follow, kFollowAxes | kFollowCursorDown);
  EXPECT_EQ(f.config.TdcMarkFlag, 1);
  // The line colour choice is stored through userColorsFlag, not in ConfigData, and asks for a
  // reload instead of new axes.
  EXPECT_EQ(f.Run("mnuUserDefineLineColors").follow, kFollowReload);
  EXPECT_EQ(f.userColors, 1);
}

TEST(GraphMenus, GraphKindItemsSetTheirFlagsAndOpenThePicker) {
  struct Case {
    const char* item;
    const char* opens;
    int cycle, comparison;
  };
  for (const Case c :
       {Case{"mnuPlotRPMOverplots", "frmPlotType", 0, 1}, Case{"mnuCyclePlot", "frmPlotType", 1, 0},
        Case{"mnuSingleRPM", "frmPickSingle", 0, 0},
        Case{"mnuSingleCycleOverplots", "frmPickSingle", 1, 1}}) {
    Fixture f;
    // Both flags start opposite to the expected value (an expected 1 starts as 0), so an item that
    // leaves a flag alone fails.
    f.state.CycleGraphFlag = 1 - c.cycle;
    f.state.ComparisonFlag = 1 - c.comparison;
    EXPECT_EQ(f.Run(c.item).opens, c.opens) << c.item;
    EXPECT_EQ(f.state.CycleGraphFlag, c.cycle) << c.item;
    EXPECT_EQ(f.state.ComparisonFlag, c.comparison) << c.item;
  }
  // The quick item opens the same picker as mnuSingleRPM but must leave both flags as they were;
  // starting them at 1 shows a reset.
  Fixture f;
  f.state.CycleGraphFlag = 1;
  f.state.ComparisonFlag = 1;
  EXPECT_EQ(f.Run("mnuQuickSingle").opens, "frmPickSingle");
  EXPECT_EQ(f.state.CycleGraphFlag, 1);
  EXPECT_EQ(f.state.ComparisonFlag, 1);
}

TEST(GraphMenus, SaveAndMoveSetTheSaveMode) {
  Fixture f;
  EXPECT_EQ(f.Run("mnuPlotFileSave").opens, "frmSaveData");
  EXPECT_EQ(f.saveDataMode, 1);
  f.Run("mnuFileMove");
  EXPECT_EQ(f.saveDataMode, 0);
}

TEST(GraphMenus, LastSwitchWithoutTheFileChangesNothing) {
  Fixture f;
  // Mode 1 is the full view, so starting from 0 would reveal a switch that changed the view before
  // finding the file missing.
  f.state.GraphViewMode = 0;
  const GraphCommandOutcome out = f.Run("mnuCompareLastPerformance");
  EXPECT_EQ(out.message, "File with Last test results missing.");
  EXPECT_EQ(out.follow, 0u);
  EXPECT_EQ(f.state.LastTestOverlayFlag, 0);
  EXPECT_EQ(f.state.GraphViewMode, 0);
}

TEST(GraphMenus, LastSwitchTurnsTheOverlayOnAndOff) {
  Fixture f;
  f.context.lastTestFileExists = true;
  f.context.lastTestOnlyRpm = 4500;
  f.state.CycleGraphFlag = 1;
  f.state.MultiRpmFlag = 1;
  // Tests the reload bit alone; other follow bits may be set as well.
  EXPECT_TRUE(f.Run("mnuCompareLastPerformance").follow & kFollowReload);
  EXPECT_EQ(f.state.LastTestOverlayFlag, 1);
  EXPECT_EQ(f.state.ComparisonFlag, 1);
  EXPECT_EQ(f.state.MultiRpmFlag, 0);
  // The single RPM found in the saved test is taken over for the cycle graph.
  EXPECT_EQ(f.state.LastTestCycleRpm, 4500);
  f.Run("mnuCompareLastPerformance");
  EXPECT_EQ(f.state.LastTestOverlayFlag, 0);
  EXPECT_EQ(f.state.ComparisonFlag, 0);
  // Without current results the overlay stays on.
  f.context.resultsState = 0;
  // The first call turns the overlay on again; the second would turn it off if there were current
  // results.
  f.Run("mnuCompareLastPerformance");
  f.Run("mnuCompareLastPerformance");
  EXPECT_EQ(f.state.LastTestOverlayFlag, 1);
}

TEST(GraphMenus, ZoomHintOncePerRunAndViewModes) {
  Fixture f;
  const GraphCommandOutcome hint = f.Run("mnuViewZoom");
  EXPECT_EQ(hint.title, "Instructions for Zooming");
  // rfind with position 0 can match only at the start, so a result of 0 means the message begins
  // with this text.
  EXPECT_EQ(hint.message.rfind("After you click off this message, the graph will be drawn to the "
                               "last 'Zoomed' scale used.\r\rMove the mouse to upper left corner",
                               0),
            0u);
  // Four paragraphs, the last saying it comes once a session.
  std::size_t breaks = 0;
  // Stepping by 2 moves past the pair just found, so one break is not counted twice.
  for (std::size_t at = hint.message.find("\r\r"); at != std::string::npos;
       at = hint.message.find("\r\r", at + 2))
    ++breaks;
  EXPECT_EQ(breaks, 3u);
  EXPECT_NE(hint.message.find("\r\rThis message is displayed only once for each new program "
                              "session."),
            std::string::npos);
  EXPECT_EQ(f.state.GraphViewMode, 0);
  EXPECT_TRUE(f.Run("mnuViewZoom").message.empty());
  EXPECT_TRUE(f.Run("mnuViewFull").follow & kFollowCursorDown);
  EXPECT_EQ(f.state.GraphViewMode, 1);
  EXPECT_EQ(f.Run("mnuQuickCycleRPM").follow, kFollowCursorDown | kFollowReload | kFollowMenus);
  EXPECT_EQ(f.state.CycleGraphFlag, 1);
}

TEST(GraphMenuOpening, WithoutCurrentResults) {
  Fixture f;
  f.context.resultsState = 0;
  // The states are optional values: comparing with false fails for a state left unset, so these
  // lines prove that each was really set.
  auto items = GraphMenuOpening("mnuSingleGraphType", f.state, f.context);
  EXPECT_EQ(f.Find(items, "mnuSingleRPM")->enabled, false);
  EXPECT_EQ(f.Find(items, "mnuSingleRPM")->checked, true);
  EXPECT_EQ(f.Find(items, "mnuSingleCycle")->checked, false);
  EXPECT_EQ(f.Find(items, "mnuSingleRPMOverplot")->checked, false);
  items = GraphMenuOpening("mnuFile", f.state, f.context);
  EXPECT_EQ(f.Find(items, "mnuPlotFileSave")->enabled, false);
  EXPECT_EQ(f.Find(items, "mnuPickCycleRPM")->enabled, false);
  items = GraphMenuOpening("mnuPlotType", f.state, f.context);
  EXPECT_EQ(f.Find(items, "mnuRPMPlot")->enabled, false);
  EXPECT_EQ(f.Find(items, "mnuCyclePlot")->enabled, false);
}

TEST(GraphMenuOpening, WithCurrentResultsNoCheckChanges) {
  Fixture f;
  f.state.CycleGraphFlag = 1;
  auto items = GraphMenuOpening("mnuSingleGraphType", f.state, f.context);
  EXPECT_EQ(f.Find(items, "mnuSingleRPM")->enabled, true);
  // Here EXPECT_FALSE asks whether checked holds a value at all, so it passes because the opening
  // leaves the check mark alone. The next line goes further: that item is not in the list.
  EXPECT_FALSE(f.Find(items, "mnuSingleRPM")->checked);
  EXPECT_FALSE(f.Find(items, "mnuSingleRPMOverplot"));
  items = GraphMenuOpening("mnuFile", f.state, f.context);
  EXPECT_EQ(f.Find(items, "mnuPlotFileSave")->enabled, true);
  EXPECT_EQ(f.Find(items, "mnuPickCycleRPM")->enabled, true);
}

TEST(GraphMenuOpening, ThickLinesSwitchesStyleAndChecksTheThickness) {
  Fixture f;
  f.config.LineThickness = 3;
  // Opening this menu is not a pure query: it writes the config, turning thickness 3 into 2, and
  // the check marks then follow the new value.
  auto items = GraphMenuOpening("mnuThickLines", f.state, f.context);
  EXPECT_EQ(f.config.GraphStyleMode, 1);
  EXPECT_EQ(f.config.LineThickness, 2);
  EXPECT_EQ(f.Find(items, "mnuThick")->checked, true);
  EXPECT_EQ(f.Find(items, "mnuThickest")->checked, false);
  f.userColors = 1;
  items = GraphMenuOpening("mnuFormat", f.state, f.context);
  EXPECT_EQ(f.Find(items, "mnuUserDefineLineColors")->checked, true);
  EXPECT_EQ(f.Find(items, "mnuDefaultLineColors")->checked, false);
}

}  // namespace
}  // namespace vm
