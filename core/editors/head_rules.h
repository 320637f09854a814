#pragma once
// The cylinder head editor's own logic beside the shared frame: the
// choice per side between one flow coefficient and a measured flow table,
// what each choice enables, and where its calculation buttons lead.
#include <string>

#include "editors/editor_table.h"

namespace vm {

// The head's entry in the editor table.
const EditorSpec& HeadEditorSpec();

// Sides of the head: the intake items come first, the exhaust ones eight
// items later.
inline constexpr int kIntakeSide = 0;
inline constexpr int kExhaustSide = 1;
inline constexpr int kHeadSideStride = 8;

// Items of one side, to add to 8 * side.
inline constexpr int kValvesPortsItem = 0;
inline constexpr int kValveDiameterItem = 1;
inline constexpr int kSingleFlowCoefItem = 4;

// The head editor's own buttons.
inline constexpr int kIntakeFlowTableButton = 4;  // the exhaust one is 5
inline constexpr int kSeeLayoutButton = 6;
inline constexpr int kAnglesButton = 8;
// "Angles" opens its calculation for the valve-angle items, which begin
// with their marker; it is always on the intake side.
inline constexpr int kValveAnglesItem = 20;
inline constexpr int kAnglesCalcMenu = 35;

// The stored flow-model choice of a side: only "1" is the single
// coefficient; anything else (also " 1" or nothing) is the flow table.
bool UsesSingleFlowCoef(const std::string& storedChoice);
// What the head stores for that choice.
std::string FlowModelText(bool singleFlowCoef);

// What a side's flow-model choice enables: the "Flow Table" button, or
// the single coefficient's caption, box and "Clc" button.
struct FlowModelEnabling {
  bool flowTableButton = false;
  bool singleFlowCoef = false;
};
FlowModelEnabling EnablingFor(bool singleFlowCoef);

// The calculation menu behind item `item`'s "Clc" button and its side
// (the exhaust items lie above 8); the valve-angle items are "Angles"'s.
int HeadCalcMenu(int item);
int HeadCalcSide(int item);

}  // namespace vm
