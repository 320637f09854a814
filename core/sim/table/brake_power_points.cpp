#include "sim/table/brake_power_points.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/spec_slots.h"
#include "platform/number_forms.h"
#include "platform/trim_blanks.h"
#include "sim/table/impossible_points.h"
#include "sim/table/result_rows.h"

namespace vm {

double BrakePowerPoints::FirstPowerlessAboveAllPower() const {
  if (withPower == 0) return 0;
  // A stretch lies wholly below or above any RPM with power.
  for (const RpmStretch& stretch : powerlessStretches)
    if (stretch.first > highestWithPower) return stretch.first;
  return 0;
}

BrakePowerPoints CountBrakePower(const RunResults& results) {
  BrakePowerPoints counted;
  struct Point {
    double rpm;
    bool power;
    bool powerless;
  };
  std::vector<Point> points;
  // Every point the run reached is judged for its figures, its RPM cell
  // written or not.
  const int reached = std::clamp(static_cast<int>(results.RpmPointCount), 0, kResultColumnCount - 1);
  for (int p = 1; p < kResultColumnCount; ++p) {
    const double rpm = ResultCellNumber(results, p, row::RpmRow);
    const std::string& torque = results.ResultsTable[p][row::TorqueRow];
    // A point the run did not reach has no torque written.
    if (rpm <= 0 || !ResultCellWritten(results, p, row::TorqueRow) || TrimBlanks(torque).empty())
      continue;
    const bool notPhysical = p <= reached && PointImpossible(results, p);
    const bool power = LeadingNumber(torque) > 0 && !notPhysical;
    points.push_back({rpm, power, !power && !notPhysical});
  }
  std::stable_sort(points.begin(), points.end(),
                   [](const Point& a, const Point& b) { return a.rpm < b.rpm; });
  bool inStretch = false;
  for (const Point& point : points) {
    ++counted.shown;
    if (counted.shown == 1) {
      counted.lowestShown = point.rpm;
      counted.lowestGivesPower = point.power;
    }
    if (point.power) {
      ++counted.withPower;
      counted.highestWithPower = point.rpm;
    }
    if (point.powerless) {
      if (counted.powerless++ == 0) counted.firstPowerless = point.rpm;
      if (inStretch)
        counted.powerlessStretches.back().last = point.rpm;
      else
        counted.powerlessStretches.push_back({point.rpm, point.rpm});
    }
    inStretch = point.powerless;
  }
  counted.topPowerless = inStretch;
  return counted;
}

LowerRpmPower PowerAtFirstPoint(const RunResults& results) {
  if (results.Status.Failed() || results.RpmPointCount < 1) return LowerRpmPower::NotTried;
  if (PointImpossible(results, 1)) return LowerRpmPower::NotPhysical;
  return ResultCellNumber(results, 1, row::TorqueRow) > 0 ? LowerRpmPower::Power
                                                          : LowerRpmPower::NoPower;
}

int LowerRpmToTry(const RunResults& results, const EngineData& engine) {
  const int reached = results.RpmPointCount;
  if (reached < 1 || CountBrakePower(results).withPower > 0) return 0;
  // The RPMs the run reached, counted as the driver counts them: a point
  // that failed (or the one a stop at an error ended on) has none written.
  const double start = std::floor(engine.Number(slot::StartRpm) + 0.5);
  const double step = std::floor(engine.Number(slot::RpmStep) + 0.5);
  const double lowest = std::min(start, start + (reached - 1) * step);
  return lowest > kUsualRpm ? kUsualRpm : 0;
}

}  // namespace vm
