/*
 * Gathers the engine specs and preferences that the result reduction needs into one
 * `ReductionSpecs`. Lengths are converted to inches here, so the formulas that use them need no
 * unit checks. Selector values that must be whole numbers pass through `ToWhole16` and may end up
 * missing.
 */
#include "sim/run/reduce/reduction_specs.h"

#include <algorithm>
#include <cmath>

#include "engine/spec_switches.h"
#include "platform/number_forms.h"
#include "platform/unit_factors.h"

namespace vm::reduction {

// A failed conversion becomes a missing value, so a statement that reads it with `Need` fails
// instead of running on a wrong choice.
Maybe ToWhole16(double value) {
  int16_t whole = 0;
  if (ToInt16(value, whole) != 0) return std::nullopt;
  return whole;
}

ReductionSpecs ReadReductionSpecs(const EngineData& engine, const Preferences& prefs) {
  ReductionSpecs s;
  auto n = [&](int slot) { return engine.Number(slot); };
  s.UnitToInch = prefs.MetricUnits() ? 1 / units::kMmPerInch : 1;
  s.CoolantTemp = n(slot::CoolantTemp);
  s.Bore = n(slot::Bore) * s.UnitToInch;
  s.Stroke = n(slot::Stroke) * s.UnitToInch;
  s.RodLength = n(slot::RodLength) * s.UnitToInch;
  s.CylinderCount = n(slot::CylinderCount);
  s.ExhaustPortLength = n(slot::ExhaustPortLength) * s.UnitToInch;
  s.CompressionRatio = n(slot::CompressionRatio);
  s.Octane = n(slot::FuelOctane);
  // The spec switch means "off", so it is inverted here: switch on gives 0.
  s.FuelCalcOn = static_cast<int16_t>(SwitchOn(engine, slot::FuelCalcOff) ? 0 : 1);
  s.InjectorRating = n(slot::InjectorRating);
  s.InjectorRatedPressure = n(slot::InjectorRatedPressure);
  s.FuelPressure = n(slot::FuelPressure);
  s.PressureControl = ToWhole16(n(slot::FuelPressureControl));
  s.InjectorCount = n(slot::InjectorCount);
  s.FiringDivisor = n(slot::InjectorFiring) + 1;
  // A loss of 15 gives a factor of 0.85; with the preference at 0 the loss is ignored.
  s.ChassisDynoFactor =
      prefs.Prefs[kPrefAllowChassisDynoLoss] != 0 ? 1 - n(slot::ChassisDynoLoss) * 0.01 : 1;
  s.PistonSkirt = n(slot::PistonSkirt);
  s.BearingSize = n(slot::BearingSize);
  s.CoolingKind = ToWhole16(n(slot::CoolingSystem));
  s.FanChoice = n(slot::CoolingFan);
  s.PumpChoice = n(slot::WaterPumpDrive);
  s.RingChoice = n(slot::PistonRings);
  s.CrankKind = ToWhole16(n(slot::CrankDesign));
  // Choice 1 and lower give 0, choice 3 gives 200.
  s.AccelRateValue = std::max((n(slot::AccelRate) - 1) * 100, 0.0);
  s.JetNumbers = prefs.Prefs[kPrefJetRecommendationStyle] == 1;
  s.OldCalcMatch = prefs.Prefs[kPrefOldCalcMatch] == 1;
  return s;
}

}  // namespace vm::reduction
