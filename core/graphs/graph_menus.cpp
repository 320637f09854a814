// The graph window's menu commands; see graph_menus.h.
#include "graphs/graph_menus.h"

#include <cstdlib>
#include <filesystem>

#include "results/test_location.h"
#include "results/test_results_file.h"
#include "settings/config_data.h"

namespace vm {

// Turns the object name of a menu item into writes to the graph state and display settings, plus
// an outcome naming the follow-ups, message or window that come next. RunGraphCommand searches
// three tables first, then a chain of names; the compare-with-last item goes through LastSwitch.
// That switch reads the file facts from the context, so FindLastTest has to fill them beforehand,
// under the same CycleGraphFlag. GraphMenuOpening works apart from the commands and returns item
// states for a drop-down.
const char* const kNoLinesToHideMessage =
    "No graphs have been selected to 'Hide'.  Right Click on the name of the graphs you want to "
    "hide in the Graph Legend (right side of graph screen) to select to hide them.  Right Click on "
    "them again to show them.  With the keyboard, Tab to the Graph Legend, move to a name with the "
    "Up/Down arrow keys and press the Space Bar to hide it or show it again.";

namespace {

constexpr unsigned kRedraw = kFollowAxes | kFollowLegend;

// Blanks around the title would only make a window manager cut it short.
const char* const kZoomHintTitle = "Instructions for Zooming";
const char* const kZoomHint =
    "After you click off this message, the graph will be drawn to the last 'Zoomed' scale used."
    "\r\r"
    "Move the mouse to upper left corner of an area you want to zoom in on.  Hold down the left "
    "mouse button while dragging the mouse to the lower right corner of the area to be zoomed.  "
    "Then release the mouse button to zoom in on this area."
    "\r\r"
    "If the zoomed area is too small, click on View and then on Full View.  Then click and drag "
    "the mouse to define the new area to zoom in on.  Zooming is possible most any time the "
    "vertical Cursor line is not on the graph."
    "\r\r"
    "This message is displayed only once for each new program session.";

struct DisplaySetting {
  const char* item;
  // Pointer to member, so one loop can write whichever int setting the row names; context.config
  // must point to an object before such an item runs.
  int ConfigData::*field;
  int value;
  unsigned follow;
  bool cursorDown;
};

// A setting changed by a pending shift or zoom is applied once, so the
// axes are planned once where a second plan would only repeat the first.
constexpr DisplaySetting kDisplaySettings[] = {
    {"mnuThinLines", &ConfigData::GraphStyleMode, 0, kFollowAxes, false},
    {"mnuThick", &ConfigData::LineThickness, 2, kFollowAxes, false},
    {"mnuThicker", &ConfigData::LineThickness, 4, kFollowAxes, false},
    {"mnuThickest", &ConfigData::LineThickness, 6, kFollowAxes, false},
    {"mnuAreaGraph", &ConfigData::GraphStyleMode, 2, kFollowAxes, false},
    {"mnuBarGraph", &ConfigData::GraphStyleMode, 3, kFollowAxes, false},
    {"mnuTapeGraph", &ConfigData::GraphStyleMode, 4, kFollowAxes, false},
    {"mnu3DArea", &ConfigData::GraphStyleMode, 5, kFollowAxes, false},
    {"mnuStdGrid", &ConfigData::GridMode, 0, kFollowAxes, false},
    {"mnuFineGrid", &ConfigData::GridMode, 1, kFollowAxes, false},
    {"mnuNoGrid", &ConfigData::GridMode, -1, kFollowAxes, false},
    {"mnuColorBlack", &ConfigData::GraphBackColor, 0, kRedraw, false},
    {"mnuColorGrey", &ConfigData::GraphBackColor, 7, kRedraw, false},
    {"mnuColorWhite", &ConfigData::GraphBackColor, 15, kRedraw, false},
    {"mnuAddTDC", &ConfigData::TdcMarkFlag, 1, kFollowAxes, true},
    {"mnuRemoveTDC", &ConfigData::TdcMarkFlag, 0, kFollowAxes, true},
};

// Graph kind items: the picker they open and the flags their captions
// name (cycle graphs, comparison), and the single-graph choice.
struct KindItem {
  const char* item;
  const char* opens;
  int cycle;
  int comparison;
  // For the single-graph items the number is 1 + comparison + 2 x cycle: cycle 1 with comparison 1
  // gives 4.
  int singleChoice;  // 0: not a single-graph item
};

constexpr KindItem kKindItems[] = {
    {"mnuRPMPlot", "frmPlotType", 0, 0, 0},
    {"mnuPlotRPMOverplots", "frmPlotType", 0, 1, 0},
    {"mnuCyclePlot", "frmPlotType", 1, 0, 0},
    {"mnuPlotCycleOverplot", "frmPlotType", 1, 1, 0},
    {"mnuSingleRPM", "frmPickSingle", 0, 0, 1},
    {"mnuSingleRPMOverplot", "frmPickSingle", 0, 1, 2},
    {"mnuSingleCycle", "frmPickSingle", 1, 0, 3},
    {"mnuSingleCycleOverplots", "frmPickSingle", 1, 1, 4},
};

// Items that only open their window.
struct PlainOpener {
  const char* item;
  const char* opens;
};

constexpr PlainOpener kPlainOpeners[] = {
    {"mnuQuickMixed", "frmPlotType"},       {"mnuQuickSingle", "frmPickSingle"},
    {"mnuEditCList", "frmFileList"},        {"mnuPickfromCList", "frmComList"},
    {"mnuPickCycleRPM", "frmPicRPM"},       {"mnuQkPicRPM", "frmPicRPM"},
    {"mnuFormatEditTitles", "frmEdtGraph"}, {"mnuPrintComments", "frmGrCom"},
    {"mnuSpecifyAxes", "grphscal"},
};

// Switches the last test's overlay off only if resultsState is nonzero and both flags are 1; any
// other mix switches it on. With resultsState 0 and both flags 1, for example, it goes through the
// file check and sets them again.
GraphCommandOutcome LastSwitch(GraphState& state, const GraphMenuContext& context) {
  GraphCommandOutcome out;
  if (context.resultsState != 0 && state.ComparisonFlag == 1 && state.LastTestOverlayFlag == 1) {
    state.ComparisonFlag = 0;
    state.LastTestOverlayFlag = 0;
  } else {
    // Returns before any write, so a missing file leaves the graph state as it was and the outcome
    // holds just the message.
    if (!context.lastTestFileExists) {
      out.message = "File with Last test results missing.";
      return out;
    }
    // LastTestCycleRpm keeps its earlier value when the lookup found no single RPM.
    if (state.CycleGraphFlag == 1 && context.lastTestOnlyRpm)
      state.LastTestCycleRpm = *context.lastTestOnlyRpm;
    state.LastTestOverlayFlag = 1;
    state.ComparisonFlag = 1;
    state.MultiRpmFlag = 0;
  }
  state.GraphViewMode = 1;
  state.window.CursorUndrawnFlag = 0;
  // The bits add up to 1 + 2 + 4 + 8 + 16 = 31; the cursor comes down before the reload, as the
  // enum orders them.
  out.follow = kFollowCursorDown | kFollowReload | kFollowMenus | kRedraw;
  return out;
}

}  // namespace

void FindLastTest(const GraphState& state, const std::filesystem::path& folder,
                  GraphMenuContext& context) {
  // Both answers are cleared first, so that an early return can not leave those of a previous
  // lookup for LastSwitch.
  context.lastTestFileExists = false;
  context.lastTestOnlyRpm.reset();
  const auto last = TestFilePath(TestLocation{TestPlace::Library, "", "LAST"}, "DAT", folder);
  std::error_code error;
  // The error code overload keeps a file system failure from throwing; it counts as a missing
  // file.
  if (!last || !std::filesystem::is_regular_file(*last, error)) return;
  context.lastTestFileExists = true;
  // LastSwitch uses the RPM on cycle graphs alone, so the file is described just for them.
  if (state.CycleGraphFlag != 1) return;
  const auto described = DescribeTestFile(*last);
  if (described && described->date != "-1" && described->rpmCount == 1)
    context.lastTestOnlyRpm = described->firstRpm;
}

// Names must match exactly, case included, and the first match ends the search. The caller has to
// set the context's three pointers, which the items that write settings dereference.
GraphCommandOutcome RunGraphCommand(std::string_view item, GraphState& state,
                                    GraphMenuContext& context) {
  GraphCommandOutcome out;
  for (const DisplaySetting& s : kDisplaySettings) {
    if (item != s.item) continue;
    context.config->*s.field = s.value;
    out.follow = s.follow | (s.cursorDown ? kFollowCursorDown : 0u);
    return out;
  }
  for (const KindItem& k : kKindItems) {
    if (item != k.item) continue;
    state.CycleGraphFlag = k.cycle;
    state.ComparisonFlag = k.comparison;
    if (k.singleChoice != 0) state.SingleGraphMenuChoice = k.singleChoice;
    out.opens = k.opens;
    return out;
  }
  for (const PlainOpener& p : kPlainOpeners) {
    if (item == p.item) {
      out.opens = p.opens;
      return out;
    }
  }
  if (item == "mnuDefaultLineColors" || item == "mnuUserDefineLineColors") {
    *context.userColorsFlag = item == "mnuUserDefineLineColors" ? 1 : 0;
    // Line colours are held in the loaded sets, so a new choice of colours needs a reload, not
    // just a redraw.
    out.follow = kFollowReload;
  } else if (item == "mnuViewFull") {
    state.GraphViewMode = 1;
    out.follow = kFollowCursorDown | kRedraw | kFollowMenus;
  } else if (item == "mnuViewZoom") {
    // The view switches each time the item is chosen; the hint is added while the flag is still 0.
    if (state.ZoomHintShownFlag == 0) {
      state.ZoomHintShownFlag = 1;
      out.message = kZoomHint;
      out.title = kZoomHintTitle;
    }
    state.GraphViewMode = 0;
    out.follow = kFollowCursorDown | kRedraw | kFollowMenus;
  } else if (item == "mnuShowAll") {
    out.follow = kFollowShowAll | kRedraw;
  } else if (item == "mnuHideGraphLines") {
    out.follow = kFollowHideSome;
  } else if (item == "mnuQuickCycleRPM") {
    // 0 gives 1 and 1 gives 0, so the item flips between RPM and cycle graphs.
    state.CycleGraphFlag = std::abs(1 - state.CycleGraphFlag);
    state.window.CursorUndrawnFlag = 0;
    out.follow = kFollowCursorDown | kFollowReload | kFollowMenus;
  } else if (item == "mnuCompareLastPerformance") {
    return LastSwitch(state, context);
  } else if (item == "mnuChainTq" || item == "mnuChainHP") {
    state.SingleRpmType = item == "mnuChainHP" ? 1 : 0;
    state.GraphViewMode = 1;
    out.follow = kFollowCursorDown | kFollowReload | kRedraw | kFollowMenus;
  } else if (item == "mnuPlotFileSave" || item == "mnuFileMove") {
    *context.saveDataMode = item == "mnuPlotFileSave" ? 1 : 0;
    out.opens = "frmSaveData";
  } else if (item == "mnuHistoryLog" || item == "mnuQuickCommonList") {
    out.opens = context.commonListMode == 1 ? "frmComList" : "frmHistory";
  }
  return out;
}

// An entry fills in just the fields its menu governs; a field left without a value says nothing
// about the item. A menu name not listed gives an empty list.
std::vector<MenuItemState> GraphMenuOpening(std::string_view menu, GraphState& state,
                                            GraphMenuContext& context) {
  std::vector<MenuItemState> items;
  const auto set = [&items](const char* name, std::optional<bool> enabled,
                            std::optional<bool> checked) {
    MenuItemState item(name);
    item.enabled = enabled;
    item.checked = checked;
    items.push_back(std::move(item));
  };
  const bool results = context.resultsState != 0;
  if (menu == "mnuFile") {
    set("mnuPlotFileSave", results, std::nullopt);
    set("mnuPickCycleRPM", state.CycleGraphFlag != 0, std::nullopt);
  } else if (menu == "mnuFormat") {
    const bool user = *context.userColorsFlag == 1;
    set("mnuUserDefineLineColors", std::nullopt, user);
    set("mnuDefaultLineColors", std::nullopt, !user);
  } else if (menu == "mnuPlotType") {
    set("mnuRPMPlot", results, std::nullopt);
    set("mnuCyclePlot", results, std::nullopt);
  } else if (menu == "mnuSingleGraphType") {
    // With results the checks are left alone. Without them both items are disabled and the checks
    // rewritten, mnuSingleRPM being checked when CycleGraphFlag is below 1.
    if (results) {
      set("mnuSingleRPM", true, std::nullopt);
      set("mnuSingleCycle", true, std::nullopt);
    } else {
      set("mnuSingleRPM", false, state.CycleGraphFlag < 1);
      set("mnuSingleCycle", false, false);
      set("mnuSingleRPMOverplot", std::nullopt, false);
    }
  } else if (menu == "mnuThickLines") {
    // Opening this submenu already writes the settings: GraphStyleMode becomes 1 before an item is
    // picked. The three thickness rows of kDisplaySettings rely on that, since they write
    // LineThickness alone.
    ConfigData& config = *context.config;
    config.GraphStyleMode = 1;
    // A thickness outside 2, 4 and 6 becomes 2, so one of the three items is checked: 1 turns into
    // 2 and checks mnuThick.
    if (config.LineThickness != 4 && config.LineThickness != 6) config.LineThickness = 2;
    set("mnuThick", std::nullopt, config.LineThickness == 2);
    set("mnuThicker", std::nullopt, config.LineThickness == 4);
    set("mnuThickest", std::nullopt, config.LineThickness == 6);
  }
  return items;
}

}  // namespace vm
