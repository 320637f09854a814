#pragma once
// Which RPM points of the results table give brake power, read as the
// notes read it: a point shown (its RPM and torque written) gives power
// when its torque is above 0 and its figures are physical; one whose
// figures no engine gives is counted apart (impossible_points.h). Past
// some RPM the friction and pumping losses take all the work the
// cylinders do, and the table shows torques of 0 and below.
#include <vector>

#include "engine/engine_data.h"
#include "sim/table/lower_rpm_trial.h"
#include "sim/table/results_table.h"

namespace vm {

// RPMs next to one another among the points shown, lowest first.
struct RpmStretch {
  double first = 0;
  double last = 0;
};

struct BrakePowerPoints {
  int shown = 0;              // points with an RPM and a torque
  int powerless = 0;          // of them, physical ones with a torque of 0 or below
  int withPower = 0;          // of them, physical ones with a torque above 0
  double firstPowerless = 0;  // the lowest RPM of the powerless ones
  double lowestShown = 0;     // the lowest RPM shown
  bool lowestGivesPower = false;
  double highestWithPower = 0;  // the highest RPM that gives power; 0 when none does
  // The powerless points by RPM, a stretch broken by any point shown that
  // is not powerless.
  std::vector<RpmStretch> powerlessStretches;
  bool topPowerless = false;  // the highest RPM shown is powerless

  // No point shown gives power an engine can give.
  bool NoneGivesPower() const { return shown > 0 && withPower == 0; }
  // The powerless points are one stretch that runs to the highest RPM
  // shown: every RPM shown from the first of them up gives no power.
  bool PowerlessFromFirstUp() const { return powerlessStretches.size() == 1 && topPowerless; }
  // Of the powerless points, those above every RPM with power, where a
  // lower range keeps only RPMs that give power: the lowest of them, 0 when
  // none lies there or no RPM gives power.
  double FirstPowerlessAboveAllPower() const;
};

BrakePowerPoints CountBrakePower(const RunResults& results);

// What the first point of a run of one RPM found, judged as the notes judge
// the points shown; NotTried when the run failed before it.
LowerRpmPower PowerAtFirstPoint(const RunResults& results);

// A usual RPM, where an engine that runs makes power.
inline constexpr int kUsualRpm = 3000;

// The RPM to try below the range of a run on `engine`, when no point gives
// power and every one the run reached lies above the usual RPM: those
// shown, those that failed and the one a stop at an error ended on.
// 0 when there is none to try (the range shows power, or reaches down to
// the usual RPM already).
int LowerRpmToTry(const RunResults& results, const EngineData& engine);

}  // namespace vm
