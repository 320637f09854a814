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

BrakePowerPoints CountBrakePower(const RunResults& results, const FigureBounds& bounds) {
  BrakePowerPoints counted;
  struct Point {
    double rpm;
    bool power;
    bool powerless;
    bool shown = true;  // else a point with no torque, which only breaks a stretch
  };
  std::vector<Point> points;
  // Every point the run reached is judged for its figures, its RPM cell
  // written or not.
  const int reached = std::clamp(static_cast<int>(results.RpmPointCount), 0, kResultColumnCount - 1);
  for (int p = 1; p < kResultColumnCount; ++p) {
    const double rpm = ResultCellNumber(results, p, row::RpmRow);
    const std::string& torque = results.ResultsTable[p][row::TorqueRow];
    // A point the run did not reach has no torque written; one it reached
    // without a torque stands between the RPMs on either side of it.
    if (rpm <= 0) continue;
    if (!ResultCellWritten(results, p, row::TorqueRow) || TrimBlanks(torque).empty()) {
      if (p <= reached) points.push_back({rpm, false, false, false});
      continue;
    }
    const bool notPhysical = p <= reached && PointImpossible(results, bounds, p);
    const bool power = LeadingNumber(torque) > 0 && !notPhysical;
    points.push_back({rpm, power, !power && !notPhysical});
  }
  std::stable_sort(points.begin(), points.end(),
                   [](const Point& a, const Point& b) { return a.rpm < b.rpm; });
  bool inStretch = false, inPower = false;
  for (const Point& point : points) {
    if (point.power) {
      if (inPower)
        counted.powerStretches.back().last = point.rpm;
      else
        counted.powerStretches.push_back({point.rpm, point.rpm});
    }
    inPower = point.power;
    if (!point.shown) {
      inStretch = false;
      continue;
    }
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

RangeTrial LowerRangeToTry(const RunResults& results, const EngineData& engine) {
  RangeTrial range;
  const int reached = std::clamp(static_cast<int>(results.RpmPointCount), 0, kResultColumnCount - 1);
  if (reached < 1) return range;
  const int start = static_cast<int>(std::floor(engine.Number(slot::StartRpm) + 0.5));
  const int step = static_cast<int>(std::floor(engine.Number(slot::RpmStep) + 0.5));
  const int steps = static_cast<int>(std::floor(engine.Number(slot::RpmStepCount) + 0.5));
  if (start <= 0 || step <= 0 || steps < 1) return range;
  const FigureBounds bounds = BoundsOf(engine);
  const BrakePowerPoints power = CountBrakePower(results, bounds);
  // The RPMs that failed: no power, figures no engine gives, or the point a
  // stop ended on; a point whose RPM cell was not written lies where the
  // range puts it.
  double lowestFailed = power.powerless > 0 ? power.firstPowerless : 0;
  const auto failedAt = [&](double rpm) {
    if (lowestFailed == 0 || rpm < lowestFailed) lowestFailed = rpm;
  };
  for (int p = 1; p <= reached; ++p) {
    if (!PointImpossible(results, bounds, p)) continue;
    const double rpm = ResultCellNumber(results, p, row::RpmRow);
    failedAt(rpm > 0 ? rpm : start + (p - 1) * step);
  }
  if (results.Status.Failed()) failedAt(start + (reached - 1) * step);
  if (lowestFailed == 0) return range;
  // With power below the RPMs that failed, a range from the run's own start
  // and step that ends below them would only show the run's first points
  // again: the table shows them already.
  if (power.withPower > 0) return range;
  const int lowestReached = std::min(start, start + (reached - 1) * step);
  if (lowestReached <= kUsualRpm) return range;
  const int below = (lowestReached - 1 - kUsualRpm) / step + 1;
  range.start = kUsualRpm;
  range.steps = std::min(steps, below);
  range.step = step;
  return range;
}

}  // namespace vm
