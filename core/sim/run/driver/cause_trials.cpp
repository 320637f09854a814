#include "sim/run/driver/cause_trials.h"

#include <optional>

#include "sim/run/driver/one_point_apart.h"
#include "sim/table/impossible_points.h"
#include "sim/table/result_rows.h"
#include "sim/table/settings_at_limits.h"

namespace vm {
namespace {

// How the one point of a run apart came out.
struct PointOutcome {
  bool error = false;     // a message or question, or a failed run
  bool physical = false;  // figures an engine can give
  bool power = false;     // and a torque above 0
};

std::optional<PointOutcome> RunPoint(const EngineData& engine, const Preferences& prefs, int rpm,
                                     const CycleModelsMaker& makeModels) {
  const std::unique_ptr<OnePointApart> run = RunOnePointApart(engine, prefs, rpm, makeModels);
  if (!run) return std::nullopt;
  const RunResults& r = *run->aside->results;
  PointOutcome out;
  out.error = run->messages > 0 || r.Status.Failed();
  out.physical = r.RpmPointCount >= 1 && !PointImpossible(r, 1);
  out.power = out.physical && ResultCellNumber(r, 1, row::TorqueRow) > 0;
  return out;
}

// What `moved` mended of `base`, the strongest first; nothing where it
// mended nothing or lost something `base` had.
std::optional<CauseMend> Mended(const PointOutcome& base, const PointOutcome& moved) {
  if ((moved.error && !base.error) || (base.physical && !moved.physical) ||
      (base.power && !moved.power))
    return std::nullopt;
  if (moved.power && !base.power) return CauseMend::Power;
  if (moved.physical && !base.physical) return CauseMend::Physical;
  if (base.error && !moved.error) return CauseMend::NoError;
  return std::nullopt;
}

}  // namespace

CauseTrial TryCausesAt(const EngineData& engine, const Preferences& prefs, int rpm,
                       const CycleModelsMaker& makeModels) {
  CauseTrial trial;
  if (rpm <= 0) return trial;
  const std::vector<SettingAtLimit> near = SettingsAtTheirLimits(engine, prefs.MetricUnits());
  if (near.empty()) return trial;
  const std::optional<PointOutcome> base = RunPoint(engine, prefs, rpm, makeModels);
  if (!base) return trial;
  trial.Rpm = rpm;
  // Run apart, the point may hold where it failed in the run's sequence:
  // then no move can show a cause.
  if (base->power && !base->error) return trial;
  for (const SettingAtLimit& s : near) {
    EngineData moved = engine;
    moved.SpecStore[s.slot] = s.movedIn;
    const std::optional<PointOutcome> out = RunPoint(moved, prefs, rpm, makeModels);
    if (!out) continue;
    if (const std::optional<CauseMend> mend = Mended(*base, *out))
      trial.Causes.push_back({s.slot, NameSettings({s}), s.movedIn, *mend});
  }
  return trial;
}

}  // namespace vm
