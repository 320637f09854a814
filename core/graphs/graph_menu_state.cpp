// Captions, checks, enabling and visibility of the graph window's menus.
#include "graphs/graph_menu_state.h"

#include <array>

namespace vm {
namespace {

// Works out how the graph window's menus should look and returns it as a list of item changes,
// touching no window itself. GraphMenuState covers what follows from the graph and the results,
// GraphListModeMenus what follows from the common list mode. One item may appear several times,
// each entry setting another property or replacing an earlier one, so the order of the list
// matters.
MenuItemState Caption(const char* name, std::string caption) {
  MenuItemState item{name};
  item.caption = std::move(caption);
  return item;
}

MenuItemState Enabled(const char* name, bool enabled) {
  MenuItemState item{name};
  item.enabled = enabled;
  return item;
}

}  // namespace

std::vector<MenuItemState> GraphMenuState(const GraphState& state, int chainFlag,
                                          int commonListMode, int resultsState) {
  std::vector<MenuItemState> items;
  items.push_back(
      Caption("mnuCursor", state.GraphCursorFlag == 1 ? "Turn Cursor Off" : "Turn Cursor On"));
  items.push_back(Enabled("mnuAxes", true));
  MenuItemState full{"mnuViewFull"}, zoom{"mnuViewZoom"};
  // The two checks exclude each other: mode 0 is the zoomed view with fixed scales, and other
  // modes count as full.
  full.checked = state.GraphViewMode != 0;
  zoom.checked = state.GraphViewMode == 0;
  items.push_back(full);
  items.push_back(zoom);

  const bool chain = chainFlag != 0;
  for (const char* name : {"mnuFileMove", "mnuEditCList", "mnuPickfromCList", "mnuPickCycleRPM",
                           "mnuSingleGraphType", "mnuPlotType"})
    items.push_back(Enabled(name, !chain));
  // These items give way to the chain items below, so they are hidden as well as disabled in a
  // chain run.
  for (const char* name : {"mnuQuickMixed", "mnuQuickCommonList", "mnuQuickCycleRPM", "mnuQkPicRPM",
                           "mnuCompareLastPerformance", "mnuQuickSingle"}) {
    MenuItemState item = Enabled(name, !chain);
    item.visible = !chain;
    items.push_back(item);
  }
  for (const char* name : {"mnuChain", "mnuChainTq", "mnuChainHP"}) {
    MenuItemState item = Enabled(name, chain);
    item.visible = chain;
    items.push_back(item);
  }

  if (chain) {
    // Capitals mark the active choice, here and in the captions that follow.
    const bool torque = state.SingleRpmType < 1;
    items.push_back(Caption("mnuChainTq", torque ? "TQ" : "tq"));
    items.push_back(Caption("mnuChainHP", torque ? "hp" : "HP"));
    // The remaining captions belong to items that a chain run hides.
    return items;
  }

  const bool single = state.SingleGraphFlag != 0;
  items.push_back(Caption("mnuQuickMixed", single ? " mixed" : " MIXED"));
  items.push_back(Caption("mnuQuickSingle", single ? "SINGLE" : "single"));
  const bool cycle = state.CycleGraphFlag == 1;
  items.push_back(Caption("mnuQuickCycleRPM", cycle ? "rpm-CYC " : "RPM-cyc"));
  items.push_back(Enabled("mnuQkPicRPM", cycle));
  const bool commonList = commonListMode == 1;
  const std::string upper = commonList ? "LIST" : "HISTORY LOG (LIST)";
  const std::string lower = commonList ? "list" : "history log (list)";
  if (state.LastTestOverlayFlag == 1) {
    items.push_back(Caption("mnuCompareLastPerformance", "LAST"));
    items.push_back(Caption("mnuQuickCommonList", lower));
  } else {
    items.push_back(Caption("mnuCompareLastPerformance", "last"));
    items.push_back(Caption("mnuQuickCommonList", state.ComparisonFlag != 0 ? upper : lower));
    // Added after the cycle entry for the same item, so it must stay later in the list to override
    // it: without results there is no RPM to pick.
    if (resultsState == 0) items.push_back(Enabled("mnuQkPicRPM", false));
  }
  return items;
}

std::vector<MenuItemState> GraphListModeMenus(int commonListMode) {
  const bool commonList = commonListMode == 1;
  std::vector<MenuItemState> items;
  MenuItemState save{"mnuPlotFileSave"};
  // Only the property that matters in each mode is set; the other keeps its default.
  if (commonList)
    save.enabled = true;
  else
    save.visible = false;
  items.push_back(save);
  for (const char* name : {"mnuFileMove", "mnuEditCList", "mnuPickfromCList", "mnuPickCycleRPM"}) {
    MenuItemState item{name};
    item.visible = commonList;
    items.push_back(item);
  }
  MenuItemState history{"mnuHistoryLog"};
  history.visible = !commonList;
  items.push_back(history);
  return items;
}

}  // namespace vm
