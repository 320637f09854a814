#include "sim/run/driver/cure_trials.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/spec_menus.h"
#include "engine/spec_slots.h"
#include "platform/trim_blanks.h"
#include "sim/run/driver/run_apart.h"
#include "sim/table/brake_power_points.h"
#include "sim/table/impossible_points.h"
#include "sim/table/result_rows.h"
#include "sim/table/settings_at_limits.h"

namespace vm {
namespace {

// The share of a run's peak torque by which a trial's torque at an RPM
// that failed must rise to count as brought nearer power.
constexpr double kTorqueMoved = 0.01;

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

namespace {

// How far the run's figures at the RPMs that failed point at a side of the
// engine: the exhaust's back pressure at the exhaust, the intake's vacuum
// at the intake, each as a share of the most an engine that breathes
// freely shows there (the notes call a vacuum above 2 "Hg a small carb).
struct Pointing {
  double intake = 0;
  double exhaust = 0;
};

constexpr double kFreeVacuum = 2;        // "Hg
constexpr double kFreeBackPressure = 2;  // psi

Pointing PointingOf(const RunResults& shown, const FigureBounds& bounds, int steps) {
  Pointing at;
  for (int p = 1; p <= steps && p < kResultColumnCount; ++p) {
    if (Gave(shown, bounds, p).power || !ResultCellWritten(shown, p, row::RpmRow)) continue;
    at.intake =
        std::max(at.intake, ResultCellNumber(shown, p, row::IntakeVacuumRow) / kFreeVacuum);
    at.exhaust = std::max(at.exhaust,
                          ResultCellNumber(shown, p, row::ExhaustBackPressureRow) /
                              kFreeBackPressure);
  }
  return at;
}

// The side a setting belongs to: 1 the intake's breathing, 2 the
// exhaust's, 0 neither.
int SideOf(int slot) {
  if ((slot >= slot::IntakeValvesPorts && slot <= slot::IntakeAntiReversion) ||
      (slot >= slot::IntakeValveAngle && slot <= slot::IntakeValveDeckDistance) ||
      (slot >= SectionStart[kIntake] && slot < SectionStart[kIntake + 1]) ||
      (slot >= slot::IntakeCenterline && slot < slot::ExhaustCenterline))
    return 1;
  if ((slot >= slot::ExhaustValvesPorts && slot <= slot::ExhaustAntiReversion) ||
      (slot >= slot::ExhaustValveAngle && slot <= slot::ExhaustValveDeckDistance) ||
      (slot >= SectionStart[kExhaust] && slot < SectionStart[kExhaust + 1]) ||
      (slot >= slot::ExhaustCenterline && slot < slot::CamAdvance))
    return 2;
  return 0;
}

// How far the run's figures point at `slot`: 0 where they do not, nor
// where its side shows no more than a free-breathing engine does.
double PointedAt(const Pointing& at, int slot) {
  const int side = SideOf(slot);
  const double share = side == 1 ? at.intake : side == 2 ? at.exhaust : 0;
  return share > 1 ? share : 0;
}

// The settings in the order to try them: those the run's figures point
// at most first, then the nearest their ends.
void OrderByPointing(std::vector<SettingAtLimit>& settings, const Pointing& at) {
  std::stable_sort(settings.begin(), settings.end(),
                   [&](const SettingAtLimit& a, const SettingAtLimit& b) {
                     const double pa = PointedAt(at, a.slot), pb = PointedAt(at, b.slot);
                     if (pa != pb) return pa > pb;
                     return a.nearness < b.nearness;
                   });
}

// The caption the progress window names a trial by: a valve train's
// setting with its side, as both sides share their captions.
std::string TrialCaption(int slot, const std::string& caption) {
  if (slot >= SectionStart[kValveTrainDynamics] && slot < slot::SuperchargerType)
    return (slot < slot::ExhaustValveTrainType ? "Intake " : "Exhaust ") + caption;
  return caption;
}

// The points (from 1) at which the run `shown` failed and the run `other`
// gave power, each judged by the bounds of the engine that made it.
std::vector<int> PowerWhereFailed(const RunResults& shown, const FigureBounds& shownBounds,
                                  const RunResults& other, const FigureBounds& otherBounds,
                                  int steps) {
  std::vector<int> points;
  for (int p = 1; p <= steps && p < kResultColumnCount; ++p)
    if (!Gave(shown, shownBounds, p).power && Gave(other, otherBounds, p).power)
      points.push_back(p);
  return points;
}

// Whether the run `run` of `engine` ran clean at every point the run
// `shown` failed at: it asked nothing and did not stop, and each of those
// points shows figures an engine gives, no step failed there. Only such a
// run tells what the engine gives at those RPMs; `nearEnds`, whether the
// engine has a setting near an end of its range, makes none clean.
bool RanClean(const RunResults& shown, const FigureBounds& shownBounds, const RunResults& r,
              int questions, const FigureBounds& bounds, int steps, bool nearEnds) {
  if (nearEnds || questions > 0 || r.Status.Failed() || r.RpmPointCount < steps) return false;
  for (int p = 1; p <= steps && p < kResultColumnCount; ++p) {
    if (Gave(shown, shownBounds, p).power) continue;
    if (!ResultCellWritten(r, p, row::TorqueRow) || PointImpossible(r, bounds, p)) return false;
  }
  return true;
}

// Whether the run shown, on an engine with nothing changed since it was
// opened, shows that engine broken: a setting near an end of its range
// (`nearEnds`), a stop short of its RPMs, or a step of the calculation that
// failed at an RPM that failed. Figures no engine gives alone are not
// counted: an engine run past its reach shows them too.
bool ShownBroken(const RunResults& shown, const FigureBounds& bounds, int steps, bool nearEnds) {
  if (nearEnds || shown.Status.Failed()) return true;
  const int reached = std::min(static_cast<int>(shown.RpmPointCount), steps);
  for (int p = 1; p <= reached && p < kResultColumnCount; ++p)
    if (!Gave(shown, bounds, p).power && SaidStepFailed(shown, p)) return true;
  return false;
}

// The engine with the run's own RPMs.
EngineData WithRange(EngineData engine, const EngineData& ranged) {
  for (int slot : {slot::StartRpm, slot::RpmStepCount, slot::RpmStep})
    engine.SpecStore[slot] = ranged.SpecStore[slot];
  return engine;
}

class Trials {
 public:
  Trials(const RunResults& shown, const EngineData& engine, const Preferences& prefs,
         const std::filesystem::path& folder, const RunCheck& check,
         const CycleModelsMaker& makeModels, RunHost& host)
      : shown_(shown), engine_(engine), shownBounds_(BoundsOf(engine)), prefs_(prefs),
        folder_(folder), check_(check), makeModels_(makeModels), host_(host) {
    start_ = WholeNumber(engine, slot::StartRpm);
    steps_ = WholeNumber(engine, slot::RpmStepCount);
    step_ = WholeNumber(engine, slot::RpmStep);
  }

  CureTrials& Result() { return trials_; }
  const RunResults& Shown() const { return shown_; }
  // Each run's table is judged by the bounds of the engine that made it:
  // the shown one by the user's engine, a trial's by the engine it ran.
  const FigureBounds& ShownBounds() const { return shownBounds_; }
  int Steps() const { return steps_; }
  void SetMost(int most) { most_ = most; }

  // A run of `trial` announced as `what`, after the check the user's rerun
  // meets; nothing where the check stops it or a stop is asked.
  std::unique_ptr<RunApart> Run(EngineData& trial, const std::string& what, TrialCheck& met) {
    met = check_(trial);
    if (!met.runs) return nullptr;
    Announce(what + ", " + RangeTrialText(start_, steps_, step_));
    std::unique_ptr<RunApart> run = RunEngineApart(trial, prefs_, folder_, makeModels_, host_);
    ++total_;
    trials_.stopped = host_.StopRequest() > 0;
    return trials_.stopped ? nullptr : std::move(run);
  }

  // `s` at `value` as its trial's engine, with what the check met there;
  // nothing where the trial costs no run. A value the user's rerun would
  // be stopped at, or asked about other than the warnings let pass before,
  // is no cure the user can follow as told. Nor, for a setting moved in, is
  // one the check still warns about: the user let the warning pass at the
  // value they typed, and a cure that lands on another warned value is
  // moved further in instead. A move to the value the setting holds
  // already (or one the check writes back), as its editor compares them,
  // is no move either.
  std::optional<EngineData> TrialEngine(const SettingAtLimit& s, const std::string& value,
                                        bool undone, TrialCheck& met) const {
    EngineData moved = engine_;
    moved.SpecStore[s.slot] = value;
    met = check_(moved);
    if (!met.runs || (!undone && !met.warnedAgain.empty())) return std::nullopt;
    if (static_cast<float>(moved.Number(s.slot)) == static_cast<float>(engine_.Number(s.slot)))
      return std::nullopt;
    return moved;
  }

  bool WouldRun(const SettingAtLimit& s, const std::string& value, bool undone) const {
    TrialCheck met;
    return TrialEngine(s, value, undone, met).has_value();
  }

  // Tries `s` at `value` (its own caption and value as now in `was`),
  // keeping it as the cure where it mends more than the one kept. False
  // where it cost no run.
  bool TrySetting(const SettingAtLimit& s, const std::string& value, bool undone) {
    TrialCheck met;
    const std::optional<EngineData> moved = TrialEngine(s, value, undone, met);
    if (!moved) return false;
    Announce(SettingTrialText(TrialCaption(s.slot, s.caption), value, start_, steps_, step_));
    const std::unique_ptr<RunApart> run =
        RunEngineApart(*moved, prefs_, folder_, makeModels_, host_);
    ++runs_;
    ++total_;
    trials_.stopped = host_.StopRequest() > 0;
    if (trials_.stopped || !run) return true;
    if (value == s.middle) middlesRun_.push_back(s.slot);
    const FigureBounds bounds = BoundsOf(*moved);
    // Its run tells what the engine gives at the RPMs that failed all the
    // same, the setting's end aside.
    Saw(*run->aside->results, bounds,
        RanClean(shown_, shownBounds_, *run->aside->results, run->questions, bounds, steps_,
                 !SettingsNearTheirEnds(*moved, prefs_.MetricUnits(), folder_).empty()));
    // A move whose run gives the very table the user's run gave changed
    // nothing the run reads: the setting was not tried as a cure.
    if (SameTable(shown_, *run->aside->results)) return true;
    ++trials_.settingRuns;
    Keep(s, value, undone, *run, bounds, met);
    return true;
  }

  // What a run made over the run's own RPMs showed at those that failed,
  // its table judged by `bounds`: power at some of them, or more torque
  // than the run shown had there (the move brought them nearer power);
  // and, where it ran clean there (`clean`, RanClean), that an engine the
  // models follow gives what it shows there.
  void Saw(const RunResults& run, const FigureBounds& bounds, bool clean) {
    ++triedThere_;
    if (!PowerWhereFailed(shown_, shownBounds_, run, bounds, steps_).empty() ||
        NearerPower(run, bounds))
      movedThere_ = true;
    cleanThere_ = cleanThere_ || clean;
  }

  // The run shown itself, running clean at the RPMs that failed, shows
  // them failing on an engine the models follow.
  void SawShown(bool clean) { cleanThere_ = cleanThere_ || clean; }

  // The RPMs that failed lie past what the engine gives: another run was
  // made there (the engine as opened, a setting moved), none brought any
  // of them nearer power, and one run made (the run shown among them) ran
  // clean there. The engine as opened running clean there tells it alone
  // (OpenedGave::Same).
  bool PastShown() const {
    const bool middlesRun =
        std::all_of(middlesNeeded_.begin(), middlesNeeded_.end(), [&](int slot) {
          return std::find(middlesRun_.begin(), middlesRun_.end(), slot) != middlesRun_.end();
        });
    return trials_.opened == OpenedGave::Same ||
           (triedThere_ > 0 && !movedThere_ && cleanThere_ && middlesRun && !trials_.stopped &&
            !trials_.setting);
  }

  // The settings of `near`, each near an end of its range, that stand off
  // the middle of their range: an RPM that failed lies past the engine
  // only where a run with each of them at its middle was made, as moving
  // a setting further in can bring power where a quarter in did not.
  void NeedMiddles(const std::vector<SettingAtLimit>& near) {
    for (const SettingAtLimit& s : near) {
      EngineData moved = engine_;
      moved.SpecStore[s.slot] = s.middle;
      if (static_cast<float>(moved.Number(s.slot)) != static_cast<float>(engine_.Number(s.slot)))
        middlesNeeded_.push_back(s.slot);
    }
  }

  // Some run made ran clean at the RPMs that failed.
  bool CleanShown() const { return cleanThere_; }

  // Keeps what `run`, with `s` at `value` (its table judged by `bounds`),
  // mended, where it mends more than the cure kept.
  void Keep(const SettingAtLimit& s, const std::string& value, bool undone, const RunApart& run,
            const FigureBounds& bounds, TrialCheck& met) {
    std::optional<Mends> mends = Mended(shown_, shownBounds_, run, bounds, steps_);
    if (!mends || (trials_.setting && !MendsMore(*mends, *trials_.setting))) return;
    keptPower_ = PowerWhereFailed(shown_, shownBounds_, *run.aside->results, bounds, steps_);
    const BrakePowerPoints power = CountBrakePower(*run.aside->results, bounds);
    trials_.setting =
        SettingCure{s.slot,        s.caption,           SettingPlaceOpened(engine_, s.slot),
                    s.text,        value,               mends->gives,
                    power.shown,   power.withPower,     mends->failed,
                    mends->mended, std::move(mends->at), undone};
    trials_.warnedAgain = std::move(met.warnedAgain);
    trials_.letPass = std::move(met.letPass);
  }

  // A setting kept mends every RPM that failed with power, or every one of
  // them at which the engine as opened had power: the others lie past
  // what the engine gives, and no further trial can mend more that counts.
  bool MendedAll() const {
    if (!trials_.setting || trials_.setting->gives != CureGives::Power) return false;
    if (trials_.setting->mended == trials_.setting->failed) return true;
    return !openedPower_.empty() &&
           std::all_of(openedPower_.begin(), openedPower_.end(), [&](int p) {
             return std::find(keptPower_.begin(), keptPower_.end(), p) != keptPower_.end();
           });
  }

  // The points that failed at which the engine as opened had power.
  void OpenedPowerAt(std::vector<int> points) { openedPower_ = std::move(points); }

  // Tells the host a trial starts.
  void Announce(const std::string& what) {
    ++number_;
    host_.CureTrialStarted(what, number_, std::max(most_, number_));
  }

  int Runs() const { return runs_; }
  // Every run made after the run shown: settings, the engine as opened and
  // a range.
  int Total() const { return total_; }
  void CountRun() { ++total_; }
  int Started() const { return number_; }

 private:
  const RunResults& shown_;
  const EngineData& engine_;
  const FigureBounds shownBounds_;
  const Preferences& prefs_;
  const std::filesystem::path& folder_;
  const RunCheck& check_;
  const CycleModelsMaker& makeModels_;
  RunHost& host_;
  CureTrials trials_;
  int start_ = 0, steps_ = 0, step_ = 0;
  int number_ = 0, most_ = 0, runs_ = 0, total_ = 0;
  std::vector<int> openedPower_, keptPower_;
  // Runs made over the run's own RPMs; whether one brought an RPM that
  // failed nearer power, and whether one (the run shown among them) ran
  // clean there; the settings whose run at the middle of their range is
  // needed before those RPMs are said to lie past the engine, and those
  // so run.
  int triedThere_ = 0;
  bool movedThere_ = false, cleanThere_ = false;
  std::vector<int> middlesNeeded_, middlesRun_;

  // Whether `run` (judged by `bounds`) shows more torque than the run
  // shown at an RPM that failed, both points' figures ones an engine
  // gives, by more than a hundredth of the run shown's peak torque (any
  // rise where the run shown has no power anywhere).
  bool NearerPower(const RunResults& run, const FigureBounds& bounds) const {
    double peak = 0;
    for (int p = 1; p <= steps_ && p < kResultColumnCount; ++p)
      if (Gave(shown_, shownBounds_, p).power)
        peak = std::max(peak, ResultCellNumber(shown_, p, row::TorqueRow));
    const double margin = kTorqueMoved * peak;
    for (int p = 1; p <= steps_ && p < kResultColumnCount; ++p) {
      const PointGave before = Gave(shown_, shownBounds_, p);
      if (before.power || !before.physical || !Gave(run, bounds, p).physical) continue;
      if (ResultCellNumber(run, p, row::TorqueRow) >
          ResultCellNumber(shown_, p, row::TorqueRow) + margin)
        return true;
    }
    return false;
  }
};

// The settings of `near`, each near an end of its range, moved in: those
// the run's figures point at first, then the nearest their ends. One moved
// a quarter of its range in that mends none of the RPMs that failed (or
// that could not be tried there: the check stops it or still warns) is
// moved to the middle of its range, far enough to show whether moving it
// mends at all. At most kMostSettingRuns setting runs, and `most` runs
// after the run shown in all.
void TryNearTheirEnds(Trials& trials, std::vector<SettingAtLimit> near, const Pointing& at,
                      int most) {
  CureTrials& result = trials.Result();
  OrderByPointing(near, at);
  const auto room = [&] { return trials.Runs() < kMostSettingRuns && trials.Total() < most; };
  for (const SettingAtLimit& s : near) {
    if (!room()) break;
    trials.TrySetting(s, s.movedIn, false);
    if (result.stopped || trials.MendedAll()) break;
    const bool mended = result.setting && result.setting->slot == s.slot;
    if (!mended && room() && s.middle != s.movedIn) trials.TrySetting(s, s.middle, false);
    if (result.stopped || trials.MendedAll()) break;
  }
}

// How many runs TryNearTheirEnds can make of `near` after `made` runs,
// `settingRuns` of them a setting's: each move the check lets run and that
// changes the setting, within its bounds. The most it can make, whatever
// each run mends.
int RunsNearTheirEnds(const Trials& trials, const std::vector<SettingAtLimit>& near, int most,
                      int made, int settingRuns) {
  int runs = 0;
  for (const SettingAtLimit& s : near) {
    for (const std::string* value : {&s.movedIn, &s.middle}) {
      if (value == &s.middle && s.middle == s.movedIn) continue;
      if (settingRuns + runs < kMostSettingRuns && made + runs < most &&
          trials.WouldRun(s, *value, false))
        ++runs;
    }
  }
  return runs;
}

// The engine's own settings near an end of their range, as for an engine
// with nothing changed; and those of the engine as opened that were near
// an end there and have been moved in since, from where they stand now: a
// setting moved a quarter in as a cure told can be found further in, at
// the middle of its range.
std::vector<SettingAtLimit> OwnSettingsNearTheirEnds(const EngineData& engine,
                                                     const EngineData& opened, bool metric,
                                                     const std::filesystem::path& folder) {
  std::vector<SettingAtLimit> near = SettingsNearTheirEnds(engine, metric, folder);
  for (SettingAtLimit s : SettingsNearTheirEnds(opened, metric, folder)) {
    const bool listed = std::any_of(near.begin(), near.end(),
                                    [&](const SettingAtLimit& n) { return n.slot == s.slot; });
    if (listed || !SettingReadByRun(engine, s.slot)) continue;
    s.text = TrimBlanks(engine.SpecStore[s.slot]);
    near.push_back(std::move(s));
  }
  return near;
}

// The user's changes since the engine was opened, tried first: the engine
// as opened, then each change undone alone (those the run's figures point
// at most first), as the error question itself advises. Where the engine
// as opened, running clean there, gives no power at any RPM that failed,
// those RPMs lie past what the engine gives and no setting is tried.
// Where it gives none there but did not run clean (the engine was opened
// broken), it shows nothing of what the engine gives: the engine's own
// settings near an end of their range are tried as for an engine with
// nothing changed. Where undoing no change alone mends (the engine as
// opened loses power the changed one has elsewhere), the changes standing
// near an end of their range are moved in, as settings near their ends are
// where nothing was changed.
void TryTheChanges(Trials& trials, const EngineData& engine, const EngineData& opened,
                   const std::vector<SettingAtLimit>& changes,
                   const std::vector<SettingAtLimit>& nearEnds, const Pointing& at, bool metric,
                   const std::filesystem::path& folder, int most, int rangeRuns) {
  CureTrials& result = trials.Result();
  std::vector<SettingAtLimit> undo = changes;
  OrderByPointing(undo, at);
  if (undo.size() > static_cast<std::size_t>(kMostSettingRuns)) undo.resize(kMostSettingRuns);
  // Where the number changed is the only difference, the engine as opened
  // is that change undone: its run is not made twice.
  const bool openedIsTheUndo =
      changes.size() == 1 && ChangedSettingsOfTheRun(engine, opened).size() == 1;
  int undoRuns = 0;
  if (!openedIsTheUndo)
    for (const SettingAtLimit& c : undo)
      if (trials.WouldRun(c, c.movedIn, true)) ++undoRuns;
  std::vector<SettingAtLimit> changedNearEnds;
  for (const SettingAtLimit& s : nearEnds)
    for (const SettingAtLimit& c : changes)
      if (c.slot == s.slot) changedNearEnds.push_back(s);
  EngineData asOpened = WithRange(opened, engine);
  const bool openedNearEnds = !SettingsNearTheirEnds(asOpened, metric, folder).empty();
  const std::vector<SettingAtLimit> own =
      OwnSettingsNearTheirEnds(engine, asOpened, metric, folder);
  // The progress window is told the most runs either road after the engine
  // as opened can take, so that it never counts a last trial with another
  // to come; each road, once known, counts its own.
  const int changesRoad =
      std::min(most, 1 + undoRuns +
                         RunsNearTheirEnds(trials, changedNearEnds, most, 1 + undoRuns, undoRuns));
  const int brokenRoad = 1 + RunsNearTheirEnds(trials, own, most, 1, 0);
  trials.SetMost(std::max(changesRoad, brokenRoad) + rangeRuns);
  TrialCheck met;
  const std::unique_ptr<RunApart> run =
      trials.Run(asOpened, "the engine as last opened or saved", met);
  if (result.stopped) {
    result.opened = OpenedGave::NotRun;
    return;
  }
  if (run) {
    const FigureBounds openedBounds = BoundsOf(asOpened);
    std::vector<int> power = PowerWhereFailed(trials.Shown(), trials.ShownBounds(),
                                              *run->aside->results, openedBounds, trials.Steps());
    result.openedBroken = !RanClean(trials.Shown(), trials.ShownBounds(), *run->aside->results,
                                    run->questions, openedBounds, trials.Steps(), openedNearEnds);
    trials.Saw(*run->aside->results, openedBounds, !result.openedBroken);
    if (power.empty()) {
      if (!result.openedBroken) {
        result.opened = OpenedGave::Same;
        trials.SetMost(trials.Started() + rangeRuns);
        return;
      }
      result.opened = OpenedGave::Broken;
      trials.NeedMiddles(own);
      trials.SetMost(trials.Started() +
                     RunsNearTheirEnds(trials, own, most, trials.Total(), trials.Runs()) +
                     rangeRuns);
      TryNearTheirEnds(trials, own, at, most);
      return;
    }
    result.opened = OpenedGave::Power;
    trials.OpenedPowerAt(std::move(power));
    if (openedIsTheUndo && !SameTable(trials.Shown(), *run->aside->results)) {
      ++result.settingRuns;
      trials.Keep(changes.front(), changes.front().movedIn, true, *run, openedBounds, met);
    }
  } else {
    result.opened = OpenedGave::NotRun;
  }
  if (!openedIsTheUndo) {
    for (const SettingAtLimit& c : undo) {
      if (trials.MendedAll() || trials.Total() >= most) break;
      trials.TrySetting(c, c.movedIn, true);
      if (result.stopped) break;
    }
  }
  if (result.setting || result.stopped) return;
  trials.NeedMiddles(changedNearEnds);
  trials.SetMost(trials.Started() +
                 RunsNearTheirEnds(trials, changedNearEnds, most, trials.Total(), trials.Runs()) +
                 rangeRuns);
  TryNearTheirEnds(trials, changedNearEnds, at, most);
}

// Runs `lower`, a range from a usual RPM, where no RPM of the run gave
// power and no setting mended it; kept where its run asked nothing, or
// where an error it asked about (answered No) ended it after RPMs with
// power, told with the RPM it stopped at. A range the check would stop or
// ask about is not run.
void TryLowerRange(Trials& trials, const EngineData& engine, const RangeTrial& lower,
                   const Preferences& prefs, const std::filesystem::path& folder,
                   const RunCheck& check, const CycleModelsMaker& makeModels, RunHost& host) {
  CureTrials& result = trials.Result();
  EngineData lowered = engine;
  lowered.SpecStore[slot::StartRpm] = std::to_string(lower.start);
  lowered.SpecStore[slot::RpmStepCount] = std::to_string(lower.steps);
  lowered.SpecStore[slot::RpmStep] = std::to_string(lower.step);
  TrialCheck met = check(lowered);
  if (!met.runs) return;
  trials.Announce(RangeTrialText(lower.start, lower.steps, lower.step));
  const std::unique_ptr<RunApart> run = RunEngineApart(lowered, prefs, folder, makeModels, host);
  trials.CountRun();
  result.stopped = host.StopRequest() > 0;
  if (result.stopped || !run) return;
  const RunResults& r = *run->aside->results;
  const BrakePowerPoints power = CountBrakePower(r, BoundsOf(lowered));
  const bool stoppedOnError = r.Status.failure == RunFailure::StoppedOnError &&
                              r.RpmPointCount > 0 &&
                              !ResultCellWritten(r, r.RpmPointCount, row::RpmRow);
  if ((run->questions > 0 || r.Status.Failed()) && !(stoppedOnError && power.withPower > 0)) return;
  result.range = lower;
  if (stoppedOnError) result.range.stoppedAt = lower.start + (r.RpmPointCount - 1) * lower.step;
  result.range.shown = power.shown;
  result.range.withPower = power.withPower;
  result.range.power = power.powerStretches;
  result.warnedAgain = std::move(met.warnedAgain);
  result.letPass = std::move(met.letPass);
}

}  // namespace

CureTrials TryCures(const RunResults& shown, const EngineData& engine, const EngineData* opened,
                    const Preferences& prefs, const std::filesystem::path& folder,
                    const RunCheck& check, const CycleModelsMaker& makeModels, RunHost& host) {
  Trials trials(shown, engine, prefs, folder, check, makeModels, host);
  if (!RunNeedsCure(shown, trials.ShownBounds())) return {};
  CureTrials& result = trials.Result();
  result.made = true;
  const Pointing at = PointingOf(shown, trials.ShownBounds(), trials.Steps());
  const bool metric = prefs.MetricUnits();
  result.opened = OpenedGave::Unchanged;
  const std::vector<SettingAtLimit> near = SettingsNearTheirEnds(engine, metric, folder);
  // Where no RPM gave power, a range from a usual RPM is run last whichever
  // road the trials took; the settings leave it a run.
  const RangeTrial lower = LowerRangeToTry(shown, engine);
  const int rangeRuns = lower.Run() ? 1 : 0;
  const int most = kMostCureRuns - rangeRuns;
  // The run shown counts among the runs made at its RPMs: running clean at
  // those that failed, it shows them failing on an engine the models follow.
  trials.SawShown(RanClean(shown, trials.ShownBounds(), shown, 0, trials.ShownBounds(),
                           trials.Steps(), !near.empty()));
  if (opened && !ChangedSettingsOfTheRun(engine, *opened).empty()) {
    result.changed = ChangedSettingsNamed(engine, *opened, metric, folder);
    TryTheChanges(trials, engine, *opened, ChangedNumbersOfTheRun(engine, *opened, metric, folder),
                  near, at, metric, folder, most, rangeRuns);
  } else {
    // Nothing changed since the engine was opened: the run shown is the
    // engine as opened, and the settings near their ends are tried.
    result.openedBroken = ShownBroken(shown, trials.ShownBounds(), trials.Steps(), !near.empty());
    trials.SetMost(RunsNearTheirEnds(trials, near, most, 0, 0) + rangeRuns);
    trials.NeedMiddles(near);
    TryNearTheirEnds(trials, near, at, most);
  }
  result.pastShown = trials.PastShown();
  result.cleanShown = trials.CleanShown();
  if (!result.setting && !result.stopped && lower.Run()) {
    trials.SetMost(trials.Started() + 1);
    TryLowerRange(trials, engine, lower, prefs, folder, check, makeModels, host);
  }
  if (trials.Started() > 0) host.CureTrialsEnded();
  return std::move(result);
}

}  // namespace vm
