#pragma once
// Which RPM points of the results table give brake power, read as the
// notes read it: a point shown (its RPM and torque written) gives power
// when its torque is above 0 and its figures are physical; one whose
// figures no engine gives is counted apart (impossible_points.h). Past
// some RPM the friction and pumping losses take all the work the
// cylinders do, and the table shows torques of 0 and below.
#include <vector>

#include "engine/engine_data.h"
#include "sim/table/cure_trial.h"
#include "sim/table/figure_bounds.h"
#include "sim/table/results_table.h"

namespace vm {

struct BrakePowerPoints {
  int shown = 0;              // points with an RPM and a torque
  int powerless = 0;          // of them, physical ones with a torque of 0 or below
  int withPower = 0;          // of them, physical ones with a torque above 0
  double firstPowerless = 0;  // the lowest RPM of the powerless ones
  double lowestShown = 0;     // the lowest RPM shown
  bool lowestGivesPower = false;
  double highestWithPower = 0;  // the highest RPM that gives power; 0 when none does
  // The powerless points by RPM, a stretch broken by any point reached
  // that is not powerless, its torque written or not.
  std::vector<RpmStretch> powerlessStretches;
  bool topPowerless = false;  // the highest RPM shown is powerless
  // The points with power by RPM, a stretch broken by any point reached
  // without it.
  std::vector<RpmStretch> powerStretches;

  // No point shown gives power an engine can give.
  bool NoneGivesPower() const { return shown > 0 && withPower == 0; }
  // The powerless points are one stretch that runs to the highest RPM
  // shown: every RPM shown from the first of them up gives no power.
  bool PowerlessFromFirstUp() const { return powerlessStretches.size() == 1 && topPowerless; }
};

// `results` judged by `bounds`, those of the engine that made them.
BrakePowerPoints CountBrakePower(const RunResults& results, const FigureBounds& bounds);

// A usual RPM, where an engine that runs makes power.
inline constexpr int kUsualRpm = 3000;

// The lower RPM range to run after a run on `engine` (whose specs judge its
// figures) where no RPM gave
// power and every RPM reached lies above the usual RPM (a stop at an error
// counts as such an RPM): from the usual RPM with its own step size, as
// many steps as stay below its RPMs (at most its own number). Not run
// (start 0) otherwise: where some RPM gave power, a range from the run's
// own start and step that ends below the RPMs that failed shows nothing
// the table does not, and is no cure.
RangeTrial LowerRangeToTry(const RunResults& results, const EngineData& engine);

}  // namespace vm
