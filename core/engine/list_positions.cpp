/*
 * Turns a list's stored number into a choice, rounding fractions just for the lists named in the
 * switch.
 */
#include "engine/list_positions.h"

#include "engine/spec_slots.h"
#include "engine/spec_switches.h"
#include "platform/number_forms.h"

namespace vm {

bool ListReadAsWholePosition(int slot) {
  switch (slot) {
    case slot::CylinderLeakage:
    case slot::CrankDesign:
    case slot::ChamberDesign:
    case slot::IntakeHeat:
    case slot::FuelPressureControl:
    case slot::CamTimingReference:
    case slot::TurboTurbineEff:
      return true;
    default:
      return false;
  }
}

std::optional<int> ListChoiceRead(int slot, double position, double last) {
  if (ChoicePositionValid(position, last)) return static_cast<int>(position);
  // Tested before rounding, since -0.4 would otherwise round to choice 0.
  if (!ListReadAsWholePosition(slot) || !(position >= 0)) return std::nullopt;
  const double whole = RoundHalfEven(position);
  // The limit applies to the rounded number: with a last choice of 3, 3.4 passes as 3 but 3.5
  // becomes 4 and is refused.
  if (!(whole <= last)) return std::nullopt;
  return static_cast<int>(whole);
}

}  // namespace vm
