// The graph window's state apart from drawing: its size and place, its
// caption, the activation's resets, and the menu captions and states.
#include <gtest/gtest.h>

#include <map>

#include "graphs/graph_activation.h"
#include "graphs/graph_menu_state.h"
#include "settings/preferences.h"

namespace vm {
namespace {

// Checks the values the graph window works out before anything is drawn: its rectangle, its
// caption, the resets on activation, and its menu captions and states. The menu functions return
// lists of partial item states, which Merged folds into one state per name so that a test can look
// at the final result. Tests that change one GraphState step by step rely on the flags set earlier
// in the same test.
TEST(SizeGraphWindow, CentresOnASmallAreaAndFillsALargeOne) {
  // On the small area the window is larger than the area, by 15 in width and 30 in height.
  // Centring then gives negative offsets: (9600 - 9615) / 2 is -7.5, cut to -7, and (7200 - 7230)
  // / 2 is -15.
  GraphWindowRect small = SizeGraphWindow(9600, 7200, false);
  EXPECT_EQ(small.width, 9615);
  EXPECT_EQ(small.height, 7230);
  EXPECT_EQ(small.left, -7);
  EXPECT_EQ(small.top, -15);
  // Both sides lose 500 here. The same area with false loses only 100 in width and has its top at
  // 50 instead of 300.
  GraphWindowRect dot = SizeGraphWindow(15360, 11520, true);
  EXPECT_EQ(dot.width, 14860);
  EXPECT_EQ(dot.height, 11020);
  EXPECT_EQ(dot.left, 50);
  EXPECT_EQ(dot.top, 300);
  GraphWindowRect plain = SizeGraphWindow(15360, 11520, false);
  EXPECT_EQ(plain.width, 15260);
  EXPECT_EQ(plain.height, 11020);
  EXPECT_EQ(plain.left, 50);
  EXPECT_EQ(plain.top, 50);
}

TEST(GraphActivation, CaptionNamesTheEngineAndTheTest) {
  EXPECT_EQ(GraphWindowCaption("V8.SPC", "Run 3"), "Velmora Pro [V8.SPC]      Run 3");
}

TEST(GraphActivation, ResetsPatternsFontViewModeAndCursor) {
  GraphState state;
  Preferences prefs;
  // Starts each value away from its reset value, so a reset that is left out shows up below.
  prefs.Prefs[kPrefGraphLabelFont] = 9;
  state.GraphViewMode = 2;
  state.GraphCursorFlag = 1;
  state.window.LinePatterns[7] = 4;
  EXPECT_TRUE(PrepareGraphActivation(state, prefs));
  EXPECT_EQ(prefs.Prefs[kPrefGraphLabelFont], 0);
  EXPECT_EQ(state.window.LabelFontIndex, 0);
  EXPECT_EQ(state.GraphViewMode, 0);
  EXPECT_EQ(state.GraphCursorFlag, 0);
  // Patterns are reset by position, not all to the same value: entry 7 returns to 2 while entry 5
  // is 0.
  EXPECT_EQ(state.window.LinePatterns[7], 2);
  EXPECT_EQ(state.window.LinePatterns[5], 0);

  // Coming to the front again keeps the scales the user fixed, whatever
  // the preference for new graphs; the full view stays the full view.
  for (int autoscaleNewGraph : {0, 1}) {
    prefs.Prefs[kPrefAutoscaleNewGraph] = autoscaleNewGraph;
    state.GraphViewMode = 0;
    PrepareGraphActivation(state, prefs);
    EXPECT_EQ(state.GraphViewMode, 0);
    state.GraphViewMode = 1;
    PrepareGraphActivation(state, prefs);
    EXPECT_EQ(state.GraphViewMode, 1);
  }
}

// Later entries win, but only in the fields they set: a caption given first stays when a later
// entry for that name sets just visible. A name that never occurred makes at() throw, which fails
// the test.
std::map<std::string, MenuItemState> Merged(const std::vector<MenuItemState>& items) {
  std::map<std::string, MenuItemState> out;
  for (const MenuItemState& i : items) {
    // try_emplace creates the state only for a new name and otherwise returns the one already
    // there, so earlier fields are kept.
    MenuItemState& m = out.try_emplace(i.name, i.name).first->second;
    if (i.caption) m.caption = i.caption;
    if (i.enabled) m.enabled = i.enabled;
    if (i.visible) m.visible = i.visible;
    if (i.checked) m.checked = i.checked;
  }
  return out;
}

// The second argument, 1, marks chain results. Capitals show the choice in force: type 0 gives TQ
// and hp, type 1 gives tq and HP.
TEST(GraphMenus, ChainResultsHideTheQuickItemsAndShowTorqueOrPower) {
  GraphState state;
  auto m = Merged(GraphMenuState(state, 1, 1, 1));
  for (const char* name : {"mnuQuickMixed", "mnuQuickSingle", "mnuQuickCommonList",
                           "mnuCompareLastPerformance", "mnuQuickCycleRPM", "mnuQkPicRPM"})
    EXPECT_FALSE(*m.at(name).visible) << name;
  EXPECT_TRUE(*m.at("mnuChain").visible);
  EXPECT_EQ(*m.at("mnuChainTq").caption, "TQ");
  EXPECT_EQ(*m.at("mnuChainHP").caption, "hp");
  state.SingleRpmType = 1;
  m = Merged(GraphMenuState(state, 1, 1, 1));
  EXPECT_EQ(*m.at("mnuChainTq").caption, "tq");
  EXPECT_EQ(*m.at("mnuChainHP").caption, "HP");
}

TEST(GraphMenus, CaptionsShowTheModesInForce) {
  GraphState state;
  state.SingleGraphFlag = 1;
  auto m = Merged(GraphMenuState(state, 0, 1, 1));
  EXPECT_EQ(*m.at("mnuQuickMixed").caption, " mixed");
  EXPECT_EQ(*m.at("mnuQuickSingle").caption, "SINGLE");
  EXPECT_EQ(*m.at("mnuQuickCycleRPM").caption, "RPM-cyc");
  EXPECT_EQ(*m.at("mnuCompareLastPerformance").caption, "last");
  // The RPM picker is for cycle graphs, so it is off here and comes on below once CycleGraphFlag
  // is 1 and there are results.
  EXPECT_FALSE(*m.at("mnuQkPicRPM").enabled);
  EXPECT_FALSE(*m.at("mnuChain").visible);
  EXPECT_TRUE(*m.at("mnuViewFull").checked);
  EXPECT_EQ(*m.at("mnuCursor").caption, "Turn Cursor On");

  state.CycleGraphFlag = 1;
  state.ComparisonFlag = 1;
  // The third argument is the list mode: 0 gives the history log caption, 1 the plain list one.
  m = Merged(GraphMenuState(state, 0, 0, 1));
  EXPECT_EQ(*m.at("mnuQuickCycleRPM").caption, "rpm-CYC ");
  EXPECT_TRUE(*m.at("mnuQkPicRPM").enabled);
  EXPECT_EQ(*m.at("mnuQuickCommonList").caption, "HISTORY LOG (LIST)");
  // With no results the RPM picker has nothing to pick from.
  m = Merged(GraphMenuState(state, 0, 0, 0));
  EXPECT_FALSE(*m.at("mnuQkPicRPM").enabled);

  // The overlay also sets the capitals: "last" becomes "LAST", while the list caption falls back
  // to small letters although ComparisonFlag is still 1.
  state.LastTestOverlayFlag = 1;
  m = Merged(GraphMenuState(state, 0, 1, 1));
  EXPECT_EQ(*m.at("mnuCompareLastPerformance").caption, "LAST");
  EXPECT_EQ(*m.at("mnuQuickCommonList").caption, "list");
}

TEST(GraphMenus, ListModeChoosesCommonListOrHistoryItems) {
  auto common = Merged(GraphListModeMenus(1));
  EXPECT_TRUE(*common.at("mnuPlotFileSave").enabled);
  EXPECT_TRUE(*common.at("mnuPickfromCList").visible);
  EXPECT_FALSE(*common.at("mnuHistoryLog").visible);
  auto history = Merged(GraphListModeMenus(0));
  // In history mode the save item is hidden, not just disabled, so the test looks at visible
  // instead of enabled.
  EXPECT_FALSE(*history.at("mnuPlotFileSave").visible);
  EXPECT_FALSE(*history.at("mnuEditCList").visible);
  EXPECT_TRUE(*history.at("mnuHistoryLog").visible);
}

}  // namespace
}  // namespace vm
