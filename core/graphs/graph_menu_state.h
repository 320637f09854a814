#pragma once
// What the graph window's menu bar shows of the graph state: captions
// whose capitals mark the modes in force, check marks, and the items that
// are enabled or shown for chain results, the common list or the history
// log. The window applies the list as it stands.
#include <optional>
#include <string>
#include <vector>

#include "graphs/graph_state.h"

namespace vm {

struct MenuItemState {
  explicit MenuItemState(std::string itemName) : name(std::move(itemName)) {}

  std::string name;  // the item's object name
  std::optional<std::string> caption;
  std::optional<bool> enabled;
  std::optional<bool> visible;
  std::optional<bool> checked;
};

// The items that follow the graph state: after every load and change.
std::vector<MenuItemState> GraphMenuState(const GraphState& state, int chainFlag,
                                          int commonListMode, int resultsState);

// The file items that follow the common list mode preference (1: common
// list, else the history log): on every activation.
std::vector<MenuItemState> GraphListModeMenus(int commonListMode);

}  // namespace vm
