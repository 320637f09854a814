#include "sim/run/driver/cure_trials.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/spec_menus.h"
#include "engine/spec_slots.h"
#include "sim/run/driver/run_apart.h"
#include "sim/table/brake_power_points.h"
#include "sim/table/impossible_points.h"
#include "sim/table/result_rows.h"
#include "sim/table/settings_at_limits.h"

namespace vm {
namespace {

// What a point of a run gave.
struct PointGave {
  bool physical = false;  // figures an engine can give
  bool power = false;     // and a torque above 0
};

PointGave Gave(const RunResults& results, const FigureBounds& bounds, int point) {
  PointGave gave;
  if (point > results.RpmPointCount || !ResultCellWritten(results, point, row::TorqueRow))
    return gave;
  gave.physical = !PointImpossible(results, bounds, point);
  gave.power = gave.physical && ResultCellNumber(results, point, row::TorqueRow) > 0;
  return gave;
}

// What the whole run `moved` mended of `shown` over `steps` RPMs, each
// table judged by the bounds of the engine that made it, and judged
// on the RPMs `shown` failed at (no power, or figures no engine gives):
// power at some of them, else figures an engine can give at some where
// `shown` had none; nothing where it asked a question, stopped short on
// anything but the turbocharger, or lost power or such figures `shown` had
// at any RPM. A run the turbocharger stopped is judged on the RPMs before
// its stop, as the user's rerun shows them: an RPM it did not reach gives
// nothing, so it mends only where `shown` had nothing to lose there.
struct Mends {
  CureGives gives = CureGives::Power;
  int failed = 0;  // without power; for figures an engine can give, without those
  int mended = 0;  // of the failed, those given what `gives` says
  std::vector<RpmStretch> at = {};
};

std::optional<Mends> Mended(const RunResults& shown, const FigureBounds& shownBounds,
                            const RunApart& moved, const FigureBounds& movedBounds, int steps) {
  const RunResults& m = *moved.aside->results;
  const bool turbochargerStopped = m.Status.failure == RunFailure::TurbochargerFailed;
  if (moved.questions > 0 || (m.Status.Failed() && !turbochargerStopped) ||
      (!turbochargerStopped && m.RpmPointCount < steps))
    return std::nullopt;
  Mends power{CureGives::Power}, physical{CureGives::Physical};
  // A stretch of mended RPMs is broken by any RPM that is not.
  const auto mark = [](Mends& mends, bool now, double rpm, bool& in) {
    if (now) {
      ++mends.mended;
      if (in)
        mends.at.back().last = rpm;
      else
        mends.at.push_back({rpm, rpm});
    }
    in = now;
  };
  bool inPower = false, inPhysical = false;
  for (int p = 1; p <= steps && p < kResultColumnCount; ++p) {
    const PointGave now = Gave(m, movedBounds, p);
    const PointGave before = Gave(shown, shownBounds, p);
    if ((before.power && !now.power) || (before.physical && !now.physical)) return std::nullopt;
    const double rpm = ResultCellNumber(m, p, row::RpmRow);
    if (before.power) {
      inPower = inPhysical = false;
      continue;
    }
    ++power.failed;
    if (!before.physical) ++physical.failed;
    mark(power, now.power, rpm, inPower);
    mark(physical, !before.physical && now.physical && !now.power, rpm, inPhysical);
  }
  if (power.mended > 0) return power;
  if (physical.mended > 0) return physical;
  return std::nullopt;
}

// Whether `a` mends more of the failed RPMs than `b`: more of them with
// power, else more with figures an engine can give.
bool MendsMore(const Mends& a, const SettingCure& b) {
  if ((a.gives == CureGives::Power) != (b.gives == CureGives::Power))
    return a.gives == CureGives::Power;
  return a.mended > b.mended;
}

// Whether two runs gave the same table: the same RPMs done, every cell and
// every point said to be past the models alike.
bool SameTable(const RunResults& a, const RunResults& b) {
  return a.RpmPointCount == b.RpmPointCount && a.ResultsTable == b.ResultsTable &&
         a.SaidCanNotRun == b.SaidCanNotRun && a.StepFailed == b.StepFailed;
}

int WholeNumber(const EngineData& engine, int slot) {
  return static_cast<int>(std::floor(engine.Number(slot) + 0.5));
}

}  // namespace

std::string RangeTrialText(int start, int steps, int step) {
  const int top = start + (steps - 1) * step;
  return std::to_string(start) + (top != start ? " to " + std::to_string(top) : "") + " RPM";
}

std::string SettingTrialText(const std::string& caption, const std::string& value, int start,
                             int steps, int step) {
  return caption + " at " + value + ", " + RangeTrialText(start, steps, step);
}

bool RunNeedsCure(const RunResults& results, const FigureBounds& bounds) {
  switch (results.Status.failure) {
    case RunFailure::StoppedOnError:
    case RunFailure::TurbochargerFailed: return true;
    case RunFailure::None: break;
    default: return false;
  }
  const int reached = std::clamp(static_cast<int>(results.RpmPointCount), 0, kResultColumnCount - 1);
  for (int p = 1; p <= reached; ++p)
    if (PointImpossible(results, bounds, p)) return true;
  return CountBrakePower(results, bounds).powerless > 0;
}

CureTrials TryCures(const RunResults& shown, const EngineData& engine, const Preferences& prefs,
                    const std::filesystem::path& folder, const RunCheck& check,
                    const CycleModelsMaker& makeModels, RunHost& host) {
  CureTrials trials;
  // Each run's table is judged by the bounds of the engine that made it:
  // the shown one by the user's engine, a trial's by the engine it ran.
  const FigureBounds shownBounds = BoundsOf(engine);
  if (!RunNeedsCure(shown, shownBounds)) return trials;
  trials.made = true;
  const int start = WholeNumber(engine, slot::StartRpm);
  const int steps = WholeNumber(engine, slot::RpmStepCount);
  const int step = WholeNumber(engine, slot::RpmStep);
  const std::vector<SettingAtLimit> near =
      SettingsAtTheirLimits(engine, prefs.MetricUnits(), folder);
  const RangeTrial lower = LowerRangeToTry(shown, engine);
  const int most = std::min<int>(static_cast<int>(near.size()), kMostSettingRuns) +
                   (lower.Run() ? 1 : 0);
  int number = 0;
  // A stop asked during a trial, or between two, ends them.
  const auto stopped = [&] {
    trials.stopped = host.StopRequest() > 0;
    return trials.stopped;
  };
  // Every setting near an end is tried, and the one that mends most of the
  // RPMs that failed is told; one that mends them all ends the trials.
  int settingRuns = 0;
  for (const SettingAtLimit& s : near) {
    if (settingRuns == kMostSettingRuns) break;
    // A value the user's rerun would be stopped at, or asked about other
    // than the warnings let pass before, is no cure the user can follow as
    // told; it costs no run. Those warnings asked again are answered as the
    // user answered them, and told with the cure.
    EngineData moved = engine;
    moved.SpecStore[s.slot] = s.movedIn;
    TrialCheck met = check(moved);
    if (!met.runs) continue;
    // A move to the value the setting holds already (or one the check
    // writes back), as its editor compares them, is no move: it costs no
    // run and is not told as tried.
    if (static_cast<float>(moved.Number(s.slot)) == static_cast<float>(engine.Number(s.slot)))
      continue;
    host.CureTrialStarted(SettingTrialText(s.caption, s.movedIn, start, steps, step), ++number,
                          most);
    const std::unique_ptr<RunApart> run = RunEngineApart(moved, prefs, folder, makeModels, host);
    ++settingRuns;
    if (stopped()) break;
    if (!run) continue;
    // A move whose run gives the very table the user's run gave changed
    // nothing the run reads: the setting was not tried as a cure.
    if (SameTable(shown, *run->aside->results)) continue;
    ++trials.settingRuns;
    const FigureBounds movedBounds = BoundsOf(moved);
    std::optional<Mends> mends = Mended(shown, shownBounds, *run, movedBounds, steps);
    if (!mends || (trials.setting && !MendsMore(*mends, *trials.setting))) continue;
    const BrakePowerPoints power = CountBrakePower(*run->aside->results, movedBounds);
    trials.setting =
        SettingCure{s.slot,        s.caption,           SettingPlaceOpened(engine, s.slot),
                    s.text,        s.movedIn,           mends->gives,
                    power.shown,   power.withPower,     mends->failed,
                    mends->mended, std::move(mends->at)};
    trials.warnedAgain = std::move(met.warnedAgain);
    trials.letPass = std::move(met.letPass);
    if (trials.setting->gives == CureGives::Power &&
        trials.setting->mended == trials.setting->failed)
      break;
  }
  if (!trials.setting && !trials.stopped && lower.Run()) {
    EngineData lowered = engine;
    lowered.SpecStore[slot::StartRpm] = std::to_string(lower.start);
    lowered.SpecStore[slot::RpmStepCount] = std::to_string(lower.steps);
    lowered.SpecStore[slot::RpmStep] = std::to_string(lower.step);
    // Nor is a range the check would stop or ask about, or whose run asks
    // a question: neither is told.
    TrialCheck met = check(lowered);
    if (met.runs) {
      host.CureTrialStarted(RangeTrialText(lower.start, lower.steps, lower.step), ++number, most);
      const std::unique_ptr<RunApart> run =
          RunEngineApart(lowered, prefs, folder, makeModels, host);
      if (!stopped() && run && run->questions == 0 && !run->aside->results->Status.Failed()) {
        const BrakePowerPoints power = CountBrakePower(*run->aside->results, BoundsOf(lowered));
        trials.range = lower;
        trials.range.shown = power.shown;
        trials.range.withPower = power.withPower;
        trials.range.power = power.powerStretches;
        trials.warnedAgain = std::move(met.warnedAgain);
        trials.letPass = std::move(met.letPass);
      }
    }
  }
  if (number > 0) host.CureTrialsEnded();
  return trials;
}

}  // namespace vm
