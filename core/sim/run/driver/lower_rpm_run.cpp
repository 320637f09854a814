#include "sim/run/driver/lower_rpm_run.h"

#include "sim/run/driver/one_point_apart.h"
#include "sim/table/brake_power_points.h"

namespace vm {

LowerRpmTrial RunAtLowerRpm(const EngineData& engine, const Preferences& prefs, int rpm,
                            const CycleModelsMaker& makeModels) {
  LowerRpmTrial trial{rpm, LowerRpmPower::NotTried};
  const std::unique_ptr<OnePointApart> run = RunOnePointApart(engine, prefs, rpm, makeModels);
  if (!run) return trial;
  const BrakePowerPoints point = CountBrakePower(*run->aside->results);
  if (point.lowestGivesPower)
    trial.Found = LowerRpmPower::Power;
  else if (point.NoneGivesPower())
    trial.Found = LowerRpmPower::NoPower;
  return trial;
}

}  // namespace vm
