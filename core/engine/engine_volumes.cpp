/*
 * Turns bore and stroke into cubic-inch volumes, converting millimetres first so that the rest
 * works in inches.
 */
#include "engine/engine_volumes.h"

#include "platform/unit_factors.h"

namespace vm {

EngineVolumes ComputeEngineVolumes(double bore, double stroke, double cylinders,
                                   double compressionRatio, bool millimetres) {
  if (millimetres) {
    bore /= units::kMmPerInch;
    stroke /= units::kMmPerInch;
  }
  EngineVolumes volumes;
  volumes.cylinder = bore * bore * 0.7854 * stroke;
  volumes.engine = volumes.cylinder * cylinders;
  // Swept volume over ratio less one: 50 cu in at 11 leaves 5.
  if (compressionRatio != 1) volumes.chamber = volumes.cylinder / (compressionRatio - 1);
  return volumes;
}

}  // namespace vm
