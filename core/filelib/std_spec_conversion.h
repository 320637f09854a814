#pragma once
// Specs written by the smaller standard edition keep some values in other
// units, codes or places. These put a standard-edition head or cam, already
// placed in the spec store, into this edition's layout, and estimate this
// edition's supercharger values from a standard-edition engine file's
// supercharger items. Used by the import of standard-edition engine files
// and by the example loader.
#include <array>
#include <string>

#include "engine/engine_data.h"

namespace vm {

struct StdConversion {
  // The head's sizes are in millimetres: the exhaust port length written
  // is then 76.2 (mm) instead of 3 (inches).
  bool millimetres = false;
  // The example applied (its name, CR LF, its description): becomes the
  // cam's comment, with a maker abbreviation at its start spelled out.
  std::string example;
  // Becomes the cam's file name.
  std::string camFileName;
};

// Reworks the head (component 2) or the cam (component 6) of `engine`.
// Any other component shows "Should not happen" and changes nothing;
// the answer is then false.
bool ConvertToProSpecs(int component, EngineData& engine, const StdConversion& how);

// This edition's supercharger values for a standard-edition engine.
struct StdSupercharger {
  char kind = 'N';         // 'N' none, 'C' centrifugal, 'R' roots, 'T' turbo
  int count = 1;           // units
  char throttle = 'B';     // 'B' before the blower (no blower), 'D' after
  double boostLimit = 0;   // psi; 10000 means no limit
  double intercooler = 0;  // intercooler efficiency, fraction
  double efficiency = 0;   // centrifugal island / roots thermal efficiency, fraction
  double driveRatio = 0;   // belt or gear ratio
  double islandCfm = 0;    // centrifugal
  double pressureRatio = 0;
  double islandRpm = 0;
  double maxSafeRpm = 0;
  int leakageCode = 0;      // roots: -1, 0 or 1
  double displacement = 0;  // roots, cubic inches per revolution
  double turboEfficiency = 0;
  double turboPressureRatio = 0;
  double turbineEfficiency = 0;
  double nozzleArea = 0;  // square inches
  double turboIslandCfm = 0;
};

// `items` are the standard-edition file's items (90..109 are read, as
// numbers; texts that are not numbers read 0). `cylinders` and
// `cubicInchesPerCylinder` size an estimated turbo.
StdSupercharger EstimateStdSupercharger(const std::array<std::string, 361>& items, int cylinders,
                                        double cubicInchesPerCylinder);

}  // namespace vm
