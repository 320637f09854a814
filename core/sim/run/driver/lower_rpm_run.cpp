/*
 * Runs an engine once more at a single lower RPM and stores the verdict on its power. TryLowerRpm
 * decides whether to, and RunAtLowerRpm does it.
 */
#include "sim/run/driver/lower_rpm_run.h"

#include "sim/run/driver/one_point_apart.h"
#include "sim/table/brake_power_points.h"

namespace vm {

LowerRpmTrial RunAtLowerRpm(const EngineData& engine, const Preferences& prefs, int rpm,
                            const CycleModelsMaker& makeModels) {
  LowerRpmTrial trial{rpm, LowerRpmPower::NotTried};
  const std::unique_ptr<OnePointApart> run = RunOnePointApart(engine, prefs, rpm, makeModels);
  // No run handed back, as when it would not start, leaves the answer at NotTried.
  if (run) trial.Found = PowerAtFirstPoint(*run->aside->results);
  return trial;
}

void TryLowerRpm(RunResults& results, const EngineData& engine, const Preferences& prefs,
                 const CycleModelsMaker& makeModels) {
  const int lower = LowerRpmToTry(results, engine);
  if (lower > 0) results.LowerRpm = RunAtLowerRpm(engine, prefs, lower, makeModels);
}

}  // namespace vm
