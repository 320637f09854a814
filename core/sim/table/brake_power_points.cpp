#include "sim/table/brake_power_points.h"

#include <algorithm>

#include "platform/number_forms.h"
#include "platform/trim_blanks.h"
#include "sim/table/impossible_points.h"
#include "sim/table/result_rows.h"

namespace vm {

BrakePowerPoints CountBrakePower(const RunResults& results) {
  BrakePowerPoints counted;
  // Every point the run reached is judged for its figures, its RPM cell
  // written or not.
  const int reached = std::clamp(static_cast<int>(results.RpmPointCount), 0, kResultColumnCount - 1);
  for (int p = 1; p < kResultColumnCount; ++p) {
    const double rpm = ResultCellNumber(results, p, row::RpmRow);
    const std::string& torque = results.ResultsTable[p][row::TorqueRow];
    // A point the run did not reach has no torque written.
    if (rpm <= 0 || !ResultCellWritten(results, p, row::TorqueRow) || TrimBlanks(torque).empty())
      continue;
    ++counted.shown;
    const bool notPhysical = p <= reached && PointImpossible(results, p);
    const bool power = LeadingNumber(torque) > 0 && !notPhysical;
    if (counted.shown == 1 || rpm < counted.lowestShown) {
      counted.lowestShown = rpm;
      counted.lowestGivesPower = power;
    }
    if (power || notPhysical) continue;
    if (counted.powerless++ == 0 || rpm < counted.firstPowerless) counted.firstPowerless = rpm;
  }
  return counted;
}

int LowerRpmToTry(const BrakePowerPoints& points) {
  return points.NoneGivesPower() && points.lowestShown > kUsualRpm ? kUsualRpm : 0;
}

}  // namespace vm
