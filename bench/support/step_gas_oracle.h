#pragma once
// A second reading of a run's gas, apart from the program's: a wrapper of
// the real engine models that reads, after each crank step, the intake
// port's gas at the valve, the exhaust port's, the cylinder's and the mass
// through each valve, straight from the models' state, and keeps the last
// cycle of each RPM point. The sweeps judge by it whether the gas behind a
// voided temperature row was possible, and whether a point whose gas no
// engine holds is marked.
#include <array>
#include <memory>
#include <string>

#include "engine/engine_data.h"
#include "sim/run/driver/cycle_models.h"
#include "sim/table/results_table.h"

namespace vm::bench {

// One place's gas over the last cycle of a point.
struct WatchedGas {
  double inMass = 0, inMassTempR = 0;      // flowing toward the cylinder (intake) or out (exhaust)
  double backMass = 0, backMassTempR = 0;  // the other way
  double leastTempR = 0;                   // the coldest temperature met, deg R
  double leastPotential = 0;               // least T / p^(0.4/1.4) met, R / psia^k
  double tempAtLeastPotential = 0, psiAtLeastPotential = 0;
  bool any = false;
};

struct WatchedPoint {
  WatchedGas intake, exhaust, cylinder;
  double manifoldPsi = 0;  // the model's manifold pressure at the point, psia
  bool read = false;
};

using WatchedPoints = std::array<WatchedPoint, kResultColumnCount>;

// The models maker for a Calc HP: the first models it makes (the user's
// run) are watched into `points`; the trials' are the real models alone.
CycleModelsMaker GasWatchingModels(std::shared_ptr<WatchedPoints> points);

// The gas of point `p` judged apart from the rule: each place's gas that
// no engine fed by `specs` holds, in words; empty where all of it is
// possible. Every parcel came from the charge, at rest no colder than the
// inlet air less its fuel's whole evaporation at the richest mixture, at
// no more than the station's or the manifold's pressure, and cooled no
// further than reversible expansion to its own pressure takes it, less
// what the model's own steps take (below half of it no sound run's port
// gas goes; its cylinder gas does, and is bounded by absolute zero alone).
std::vector<std::string> ImpossibleWatchedGas(const WatchedPoint& p, const EngineData& specs);

// "in at 166 F, 25.5 % back at 711 F; coldest 52 F at 13.1 psia": a place's gas in words.
std::string WatchedGasText(const WatchedGas& g);

}  // namespace vm::bench
