/*
 * Maps a side's stored flow-model text to what it enables, and an item number to its calculation
 * menu and side.
 */
#include "editors/head_rules.h"

namespace vm {

const EditorSpec& HeadEditorSpec() { return *FindSpecEditor("frmHead"); }

bool UsesSingleFlowCoef(const std::string& storedChoice) { return storedChoice == "1"; }

std::string FlowModelText(bool singleFlowCoef) { return singleFlowCoef ? "1" : "0"; }

FlowModelEnabling EnablingFor(bool singleFlowCoef) { return {!singleFlowCoef, singleFlowCoef}; }

int HeadCalcMenu(int item) {
  // This must come before the remainder: 20 % 8 is 4, which would open menu 4.
  if (item == kValveAnglesItem) return kAnglesCalcMenu;
  switch (item % kHeadSideStride) {
    case 2:
      return 3;
    case 4:
      return 4;
    case 5:
      return 5;
    case 6:
      // Item 14 leaves the same remainder but has no menu.
      return item == 6 ? 6 : 0;
    default:
      return 0;
  }
}

int HeadCalcSide(int item) {
  return item > kHeadSideStride && item != kValveAnglesItem ? kExhaustSide : kIntakeSide;
}

}  // namespace vm
