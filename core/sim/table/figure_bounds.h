#pragma once
// The bounds the rule of impossible_points.h reads a table by: what this
// engine, fed by the specs that made the table, can reach. They are made
// from those specs, so that no reader judges a table without them (the
// run, the runs trying a cure, a test put back, the History window, the
// printouts); a test whose specs could not be read is judged by the bounds
// any specs can reach, which leaves out every bound a spec sets.
#include <optional>

#include "engine/engine_data.h"

namespace vm {

struct FigureBounds {
  // The station pressure of the specs' weather, psi; for specs not read,
  // the highest any station reads.
  double baroPsi = 0;
  // Whether the specs' engine is supercharged, so that its intake row reads
  // a boost in psi; nothing where the specs were not read (the row's title
  // then tells).
  std::optional<bool> boosted;
  // The bounds below are the specs' own; each is nothing for specs not read.
  // The station pressure, to bound a pressure from below (the one above is
  // the loosest bound of a vacuum, for specs not read).
  std::optional<double> stationPsi;
  // The coldest charge at rest the engine can hold, deg F: the inlet air
  // less all its fuel's evaporation (the rule allows for the speed the
  // port's gas moves at).
  std::optional<double> coldestChargeF;
  // The density of the inlet air, lb/ft3: the nitrous's share of the charge.
  std::optional<double> airDensity;
  // The share of the inlet air's mass that is water vapour, a fraction: it
  // scales the knock index by (1 - 12 x the share).
  std::optional<double> vaporMassFraction;
  // The air-standard Otto efficiency of the compression ratio, a fraction.
  std::optional<double> ottoEfficiency;
  // The most of the engine's brake work the dyno's row reads: 1, or more
  // where a chassis dyno loss below 0 is typed.
  double mostDynoShare = 1;
  // Indicated power per CFM of the air flow row that no cycle passes, hp,
  // its air burnt with all the fuel its oxygen takes; a leaner mixture
  // (below `stoichFuelAir` where `leanCutsHeat`) gives that share of it.
  std::optional<double> mostHpPerAirCfm;
  std::optional<double> stoichFuelAir;
  bool leanCutsHeat = true;
  // The least fuel per brake power, lb/(hp h).
  std::optional<double> leastBsfc;
};

// What the engine of `specs` can reach.
FigureBounds BoundsOf(const EngineData& specs);

// For a test put back whose specs could not be read: what any specs can
// reach.
FigureBounds BoundsOfUnreadSpecs();

// The bounds of specs kept with a table: `specs`, or for a test whose specs
// could not be read (nullptr), those of BoundsOfUnreadSpecs.
FigureBounds BoundsOfSpecsRead(const EngineData* specs);

}  // namespace vm
