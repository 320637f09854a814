#pragma once
// The valve-train dynamics editor's rules: what the valve-train type of a
// side does to its follower items, which items it never writes, and the
// calculation menus behind its "Clc" buttons.
#include <optional>
#include <string>

namespace vm {

// Items of the intake side; the exhaust side's are 7 further on.
namespace dynamics_item {
inline constexpr int Type = 0;
inline constexpr int RockerStiffness = 2;
inline constexpr int FollowerMass = 3;
inline constexpr int LifterStiffness = 4;
inline constexpr int Exhaust = 7;
}  // namespace dynamics_item

// What a side's valve-train type (list position) does to its rocker-arm
// stiffness and follower-mass items.
struct FollowerRule {
  // The caption and help text of the follower-mass item; none keeps them.
  std::optional<std::string> massCaption;
  std::optional<std::string> massHelp;
  // Caption, box and "Clc" button of both items enabled, or disabled; none
  // leaves them as they are.
  std::optional<bool> itemsEnabled;
  // The follower-mass "Clc" button alone, after the items.
  std::optional<bool> massCalcEnabled;
};
FollowerRule FollowerRuleFor(int typeIndex);

// The lifter stiffness is the program's own estimate: its box shows this
// and its slot is never written by the editor.
inline const std::string kProgramWillGuess = "Program will guess";
bool NeverStoredDynamicsItem(int item);

// The calculation menu and side behind item `item`'s "Clc" button (0 for
// an item without one).
int DynamicsCalcMenu(int item);
int DynamicsCalcSide(int item);

}  // namespace vm
