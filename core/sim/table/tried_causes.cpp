/*
 * Chooses the RPM at which a failed run is tried again and puts into words what such a trial
 * found. The choice reads the run's result columns and its status, and takes a later source only
 * when the earlier ones gave nothing. The sentence is built from the trial alone. Neither function
 * changes its input or keeps anything between calls.
 */
#include "sim/table/tried_causes.h"

#include <algorithm>

#include "platform/number_forms.h"
#include "sim/table/brake_power_points.h"
#include "sim/table/impossible_points.h"
#include "sim/table/result_rows.h"

namespace vm {
namespace {

const char* Mended(CauseMend mend) {
  switch (mend) {
    case CauseMend::Power:
      return "gives power";
    case CauseMend::Physical:
      return "gives physical figures";
    case CauseMend::NoError:
      return "runs without an error";
  }
  return "";
}

}  // namespace

int FailedRpmToTry(const RunResults& results, double startRpm, double rpmStep) {
  const auto rpmOf = [&](int point) {
    const double rpm = ResultCellNumber(results, point, row::RpmRow);
    // Points count from 1: with a start of 2000 and a step of 500, point 3 lies at 2000 + 2 * 500
    // = 3000.
    return rpm > 0 ? rpm : startRpm + (point - 1) * rpmStep;
  };
  // A count past the last column is cut to it, and a zero or negative one skips the loop.
  const int reached =
      std::clamp(static_cast<int>(results.RpmPointCount), 0, kResultColumnCount - 1);
  double lowest = 0;
  for (int p = 1; p <= reached; ++p) {
    if (!PointImpossible(results, p)) continue;
    const double rpm = rpmOf(p);
    if (lowest == 0 || rpm < lowest) lowest = rpm;
  }
  if (lowest == 0 && results.Status.failure == RunFailure::TurbochargerFailed)
    lowest = rpmOf(results.Status.failedPoint);
  if (lowest == 0) lowest = CountBrakePower(results).firstPowerless;
  // The fraction is dropped, so 2750.5 gives 2750.
  return lowest > 0 ? static_cast<int>(lowest) : 0;
}

std::string TriedCauseSentence(const CauseTrial& trial) {
  const std::vector<TriedCause>& causes = trial.Causes;
  if (causes.empty()) return {};
  const std::string at = "Tried again at" + SignedText(trial.Rpm) + " RPM with ";
  if (causes.size() == 1) {
    const TriedCause& c = causes[0];
    return at + c.named + " moved in from the end of its range to " + c.movedIn + ", the engine " +
           Mended(c.mend) + " there.  Move it in and calculate again.";
  }
  std::string each;
  for (std::size_t i = 0; i < causes.size(); ++i) {
    // Three causes join as "A; B; and C", two as "A; and B".
    if (i > 0) each += i + 1 == causes.size() ? "; and " : "; ";
    each += std::string(Mended(causes[i].mend)) + " with " + causes[i].named + " at " +
            causes[i].movedIn;
  }
  return at + "one setting at a time moved in from the end of its range, the engine " + each +
         ".  Move them in and calculate again.";
}

}  // namespace vm
