#pragma once
// The engine's swept and chamber volumes from bore, stroke, cylinder count
// and compression ratio: the one place the program works them out for the
// main window's summary and the short block editor's displacement panel.
#include <optional>

#include "platform/unit_factors.h"

namespace vm {

struct EngineVolumes {
  double cylinder = 0;  // cu in, swept by one cylinder
  double engine = 0;    // cu in, all cylinders
  // cu in above the piston at top dead centre; none at a ratio of exactly 1,
  // where it would divide by zero.
  std::optional<double> chamber;
};

// `bore` and `stroke` in inches, or in millimetres when `millimetres`.
EngineVolumes ComputeEngineVolumes(double bore, double stroke, double cylinders,
                                   double compressionRatio, bool millimetres);

}  // namespace vm
