#pragma once
// The cure of a run with RPMs that failed, tried as the user would follow
// it: each setting near an end of its range (nearest first, at most three)
// moved in and the run's whole range run again from its own Starting RPM,
// each judged on the RPMs the run failed at; the one whose run gives power
// (or figures an engine can give) at most of them, losing nothing the run
// had elsewhere, is the cure (a run the turbocharger stops is judged on the
// RPMs before its stop, those it did not reach giving nothing). Where no RPM
// gave power and none mends the run, a range from a usual RPM run as the
// user would set it (brake_power_points.h). A move to the value a setting
// holds, or one whose run gives the run's own table, is no setting tried
// (CureTrials::settingRuns). Each trial is a whole run apart (run_apart.h),
// so the trials cost at most four runs of the range; the Calc HP use case
// makes them after the run, tells the run's host what is being tried, and
// hands the answer to the notes with the results. Each trial's engine first
// meets the check the user's rerun would meet, handed in by Calc HP, as the
// check lies above the run.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/engine_data.h"
#include "settings/preferences.h"
#include "sim/run/driver/cycle_models.h"
#include "sim/run/driver/run_host.h"
#include "sim/table/cure_trial.h"
#include "sim/table/figure_bounds.h"
#include "sim/table/results_table.h"

namespace vm {

// The most whole runs a cure's trials make: settings, then the range.
inline constexpr int kMostSettingRuns = 3;
inline constexpr int kMostCureRuns = kMostSettingRuns + 1;

// The check before a run, as the user's rerun of a trial's engine meets it:
// writes its defaults into `engine` and tells whether the run would start
// with nothing asked but the warnings the user already let pass, answered
// as before, and which of those it would ask again; it does not run where
// the check would stop or ask anything else.
using RunCheck = std::function<TrialCheck(EngineData& engine)>;

// A single run's results whose RPMs failed somewhere (no power, figures no
// engine gives by `bounds`, those of the engine that made them, a
// turbocharger without an operating point, a stop at an error): the runs
// that need a cure.
bool RunNeedsCure(const RunResults& results, const FigureBounds& bounds);

// Tries the cure of `shown`, the results of a run on `engine`; `made` false
// (nothing run) for a run that needs none. A setting whose run mends every
// RPM that failed with power ends the trials. Each trial's engine passes
// `check` before it is run; one it stops or asks about is not run and is
// no cure, and the next setting near an end is tried in its place. The
// warnings let pass that the check asks again before the cure found are
// kept with it (CureTrials::warnedAgain), answered Yes in its run. Each
// trial run is announced to `host` (RunHost::CureTrialStarted) and a stop
// asked there ends them with `stopped` set; `shown` is only read. The
// trials read the program folder `folder`, as the run shown did.
CureTrials TryCures(const RunResults& shown, const EngineData& engine, const Preferences& prefs,
                    const std::filesystem::path& folder, const RunCheck& check,
                    const CycleModelsMaker& makeModels, RunHost& host);

// What a trial tries, as its host is told: "Exh System CFM Rating at 100,
// 1000 to 10500 RPM", "1000 to 5000 RPM".
std::string SettingTrialText(const std::string& caption, const std::string& value, int start,
                             int steps, int step);
std::string RangeTrialText(int start, int steps, int step);

}  // namespace vm
