/*
 * Answers the dynamics editor's questions from an item number or valve-train type alone, keeping
 * no state. Fields a rule leaves unset tell the window to keep what it shows.
 */
#include "editors/dynamics_rules.h"

namespace vm {

FollowerRule FollowerRuleFor(int typeIndex) {
  FollowerRule rule;
  switch (typeIndex) {
    case 1:
      // A bucket: no rocker arm and no separate follower.
      rule.itemsEnabled = false;
      break;
    case 0:
    case 4:
      rule.massCaption = "Eff Lifter Mass, gms";
      rule.massHelp =
          "Effective dynamic lifter mass (mass of components which move with lifter).  Use the "
          "Clc button to add up the correct weight fractions of lifter side component.  p 47";
      rule.itemsEnabled = true;
      rule.massCalcEnabled = true;
      break;
    case 2:
    case 3:
      rule.massCaption = "Rocker Arm Mass, gms";
      rule.massHelp =
          "Enter mass of portion of rocker arm which pivots (without the shaft or fulcrum).  Be "
          "sure to include correct portion of rocker arm mass in Eff Valve Mass spec in this "
          "menu.  p 47";
      rule.itemsEnabled = true;
      // Applied after the items are enabled, this switches the mass button off again while its box
      // stays usable.
      rule.massCalcEnabled = false;
      break;
    // An unlisted type returns an empty rule, which changes nothing.
    default:
      break;
  }
  return rule;
}

bool NeverStoredDynamicsItem(int item) {
  return item == dynamics_item::LifterStiffness ||
         item == dynamics_item::Exhaust + dynamics_item::LifterStiffness;
}

int DynamicsCalcMenu(int item) {
  // The remainder folds exhaust items onto the intake ones: item 10 gives 3, so menu 32, and
  // DynamicsCalcSide gives 1.
  switch (item % dynamics_item::Exhaust) {
    case 1:
      return 30;
    case 2:
      return 31;
    case 3:
      return 32;
    case 5:
    case 6:
      return 34;
    default:
      return 0;
  }
}

int DynamicsCalcSide(int item) { return item > dynamics_item::Exhaust ? 1 : 0; }

}  // namespace vm
