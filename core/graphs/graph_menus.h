#pragma once
// What the graph window's menu commands do to the graph state and the
// display settings, and what the window must do next: take the cursor
// down, reload the graph, plan the axes, lay out the legend, refresh the
// menus, show a message or open a dialog. Also the states some menus set
// as they open. The window carries the follow-ups out; nothing here draws.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graphs/graph_menu_state.h"
#include "graphs/graph_state.h"

namespace vm {

struct ConfigData;

// What follows a command, in this order.
enum GraphFollowUp : unsigned {
  kFollowCursorDown = 1,
  kFollowReload = 2,
  kFollowAxes = 4,
  kFollowLegend = 8,
  kFollowMenus = 16,
  kFollowShowAll = 32,  // lift every line mark (the window holds the points)
  kFollowHideSome = 64  // apply every line mark; tell when there is none
};

struct GraphCommandOutcome {
  unsigned follow = 0;
  std::string message;  // shown before the follow-ups
  std::string title;    // the message's title; empty for the program's name
  std::string opens;    // the object name of the window to open, or empty
};

// What a command reads and writes beyond the graph state.
struct GraphMenuContext {
  ConfigData* config = nullptr;
  int* userColorsFlag = nullptr;
  int* saveDataMode = nullptr;
  int resultsState = 0;
  int commonListMode = 0;
  // The "Last" test's results file: there at all, and its one RPM when it
  // holds exactly one.
  bool lastTestFileExists = false;
  std::optional<double> lastTestOnlyRpm;
};

// Looks up the library's "Last" test for the Last switch: whether its
// results file is there and, on cycle graphs, its RPM when it holds only
// one. The test is looked up in the program folder `folder`.
void FindLastTest(const GraphState& state, const std::filesystem::path& folder,
                  GraphMenuContext& context);

// The command of menu item `item`; unknown items do nothing.
GraphCommandOutcome RunGraphCommand(std::string_view item, GraphState& state,
                                    GraphMenuContext& context);

// The message "Hide Some Graph Lines" shows when no line is marked.
extern const char* const kNoLinesToHideMessage;

// What the drop-down `menu` sets as it opens (enabling and checks; the
// Thick Lines submenu also switches to thick lines).
std::vector<MenuItemState> GraphMenuOpening(std::string_view menu, GraphState& state,
                                            GraphMenuContext& context);

}  // namespace vm
