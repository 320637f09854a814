#pragma once
// Which RPM points of the results table give brake power, read as the
// notes read it: a point shown (its RPM and torque written) gives power
// when its torque is above 0 and its figures are physical; one whose
// figures no engine gives is counted apart (impossible_points.h). Past
// some RPM the friction and pumping losses take all the work the
// cylinders do, and the table shows torques of 0 and below.
#include "sim/table/results_table.h"

namespace vm {

struct BrakePowerPoints {
  int shown = 0;              // points with an RPM and a torque
  int powerless = 0;          // of them, physical ones with a torque of 0 or below
  double firstPowerless = 0;  // the lowest RPM of those
  double lowestShown = 0;     // the lowest RPM shown
  bool lowestGivesPower = false;

  // Every point shown gives no power.
  bool NoneGivesPower() const { return shown > 0 && powerless == shown; }
};

BrakePowerPoints CountBrakePower(const RunResults& results);

// A usual RPM, where an engine that runs makes power.
inline constexpr int kUsualRpm = 3000;

// The RPM to try below the range shown, when no point shown gives power
// and every one lies above the usual RPM; 0 when there is none to try (the
// range shows power, or reaches down to the usual RPM already).
int LowerRpmToTry(const BrakePowerPoints& points);

}  // namespace vm
