/*
 * Bounds the lifts a flow table can hold at a valve, from the stored diameter brought to inches.
 */
#include "engine/flow_table_lifts.h"

#include <algorithm>

#include "engine/spec_slots.h"
#include "platform/number_forms.h"
#include "platform/unit_factors.h"

namespace vm {

double ValveDiameterInches(const EngineData& engine, int side, bool millimetres) {
  const double stored =
      engine.Number(side == 0 ? slot::IntakeValveDiameter : slot::ExhaustValveDiameter);
  return millimetres ? stored / units::kMmPerInch : stored;
}

double HighestFlowTableLift(const EngineData& engine, int side, bool millimetres) {
  const double diameter = ValveDiameterInches(engine, side, millimetres);
  // Without a diameter there is no L/D limit, so the typed 3 in stands; a 2 in valve also ends at
  // 3.
  if (!(diameter > 0)) return kHighestTypedLift;
  // The L/D road writes its lift to the thousandth.
  return std::max(kHighestTypedLift, LeadingNumber(FormatMask(diameter, "#.000")));
}

}  // namespace vm
