#pragma once
// The engine specs and preferences the result reduction reads at every RPM
// point, as numbers in inches.
#include "engine/engine_data.h"
#include "settings/preferences.h"
#include "sim/run/reduce/reduction_math.h"

namespace vm::reduction {

struct ReductionSpecs {
  double UnitToInch = 1;
  double CoolantTemp = 0;  // deg F
  double Bore = 0, Stroke = 0, RodLength = 0;
  double CylinderCount = 0;
  double ExhaustPortLength = 0;
  double CompressionRatio = 0;
  double Octane = 0;
  Maybe FuelCalcOn;  // 0 = fuel calculations off
  double InjectorRating = 0, InjectorRatedPressure = 0, FuelPressure = 0;
  Maybe PressureControl;
  double InjectorCount = 0;
  double FiringDivisor = 1;
  double ChassisDynoFactor = 1;
  double PistonSkirt = 0;
  double BearingSize = 0;
  Maybe CoolingKind;  // above 0 = air cooled
  double FanChoice = 0, PumpChoice = 0;
  double RingChoice = 0;
  Maybe CrankKind;
  double AccelRateValue = 0;  // RPM per second
  bool JetNumbers = false;    // show jets as jet numbers, not diameters
  bool OldCalcMatch = false;  // match the older calculations closely
};

ReductionSpecs ReadReductionSpecs(const EngineData& engine, const Preferences& prefs);

// 16-bit whole number, halves to even; missing when out of range.
Maybe ToWhole16(double value);

}  // namespace vm::reduction
