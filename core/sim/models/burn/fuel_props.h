#pragma once
// The fuel of a run: its kind and class from the fuel choice, and the
// properties the cycle simulation and the result reduction need.
#include "engine/engine_data.h"

namespace vm {

// Fuel choice rows, in the order of the fuel choice list.
inline constexpr int kFuelChoiceCount = 16;

struct FuelProps {
  int FuelKind = 0;   // 0..2 base fuels, 4..6 gaseous, 7..10 diesel
  int FuelClass = 0;  // 0..2
  double FuelOctaneInUse = 0;
  double FuelAirDisplacement = 1;  // share of air left beside a gaseous fuel
  double FreshGasConstant = 0;     // psi in3/(lb R)
  double BurnedGasConstant = 0;
  double GasConstantRise = 0;      // burned minus fresh
  double FuelAirRatio = 0;         // lb fuel per lb air
  double StoichFuelAir = 0;        // the fuel-air ratio whose oxygen burns all the fuel
  double FuelConstantD = 0;        // BTU per lb of air
  double FuelHeatValue = 0;        // erg per g of fuel, at a fuel-air ratio of 0.068
  double FuelEnergyFactor = 0;
};

// Whether the fuel choice is one of the diesels: a compression-ignition
// engine, which has neither a spark to knock nor a throttle to idle against.
bool CompressionIgnition(const EngineData& engine);

// Sets `runStatus` to 0, or to -1 after telling the user, for a fuel the
// models do not handle (the fuel values then stay 0).
FuelProps SetFuelProps(const EngineData& engine, double VaporMassFraction, int& runStatus);

}  // namespace vm
