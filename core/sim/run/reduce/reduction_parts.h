#pragma once
// The larger pieces of the result reduction: the friction model, the fuel
// metering cells and the knock index.
#include "sim/models/rpm_point_values.h"
#include "sim/run/reduce/reduction_math.h"
#include "sim/run/reduce/reduction_specs.h"

namespace vm::reduction {

// The ring drag factor of a piston-ring choice (0..6).
double RingFactor(double ringChoice);

// Friction torque of the whole engine, lb ft: piston and rings, bearings,
// valve train, accessories (with the diesel pumps) and crank windage.
// `volEffPercent` enters only for the diesel fuels.
Maybe FrictionTorque(const ReductionSpecs& specs, const RpmPointValues& point,
                     const Maybe& volEffPercent);

// Fuel constants of a fuel kind.
struct FuelConstants {
  double StoichFuelAir;
  double HeatPerAirLb;  // BTU per lb of air at the stoichiometric ratio
  double FuelDensityFactor;
};
FuelConstants FuelConstantsFor(int fuelKind);

// What rows 40 and 41 get.
struct FuelMeteringCells {
  bool Off = false;  // fuel calculations off: both rows blank
  Maybe PrimaryJet;  // carburettor jets, inches or jet numbers
  Maybe SecondaryJet;
  int JetDecimals = 4;
  bool Injected = false;
  bool PressureTooLow = false;  // injector pressure of 1 psi or less
  Maybe Duty;                   // %
  Maybe PulseWidth;             // ms
};
FuelMeteringCells FuelMetering(const ReductionSpecs& specs, const RpmPointValues& point,
                               const Maybe& fuelFlow);

// The knock index of the point from its knock integral.
Maybe KnockIndex(const ReductionSpecs& specs, const RpmPointValues& point);

}  // namespace vm::reduction
