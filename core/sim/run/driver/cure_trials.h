#pragma once
// The cure of a run with RPMs that failed, tried as the user would follow
// it, each trial a whole run of the run's range from its own Starting RPM,
// judged on the RPMs the run failed at. The user's own changes come first:
// where the user changed a setting the run reads since the engine was
// last opened or saved, the engine as opened is run. Where it gives power
// at some RPM that failed, each change is undone alone (at most three,
// those the run's figures point at first) until one mends every RPM the
// engine as opened had power at, and where undoing none mends, the
// changes standing near an end of their range are moved in as below.
// Where it gives no power at any RPM that failed, it answers for the
// engine only where it ran clean there (nothing marked not physical, no
// step failed, no setting near an end of its range): then those RPMs lie
// past what this engine gives and no setting is tried. An engine opened
// broken answers nothing: its own settings near an end (and those that
// were near an end as opened, moved in since) are tried as for an engine
// with nothing changed, so that a setting further in is found. Where
// nothing was changed, the settings near an end of their range are moved
// in (the ones the run's figures point at first: the exhaust's back
// pressure at the exhaust, the intake's vacuum at the intake; then the
// nearest), a quarter of the range, then to its middle where that mended
// none of the RPMs or the check still warns about it there. Whichever road
// the trials took, where no RPM gave power and no setting mends, a range
// from a usual RPM is run as the user would set it (brake_power_points.h);
// its run is told where it shows power, though an error it asked about
// ended it above them. Whichever road, what is concluded of the RPMs that
// failed comes from the cleanest run made there, the run shown among
// them, not from which baseline was run: where one ran clean there, none
// brought any of them nearer power (power, or more torque than the run
// shown had) and each setting near an end was run at the middle of its
// range where it stands off it, they lie past what the engine gives
// (CureTrials::pastShown); where one ran clean, the user is not sent to
// hunt for a problem spec (CureTrials::cleanShown).
// A setting's run is the cure where it gives power (or figures an engine
// can give) at most of the RPMs that failed, losing nothing the run had
// elsewhere (a run the turbocharger stops is judged on the RPMs before its
// stop, those it did not reach giving nothing). A trial costs a run only
// where it can change the table: a setting the run does not read, or a
// move to the value the run used, is not run; one whose run gives the
// run's own table is no setting tried (CureTrials::settingRuns). The
// trials cost at most four runs of the range; the Calc HP use case makes
// them after the run, tells the run's host what is being tried, and hands
// the answer to the notes with the results. Each trial's engine first
// meets the check the user's rerun would meet, handed in by Calc HP, as
// the check lies above the run.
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
// (nothing run) for a run that needs none. `opened` is the engine as the
// user last opened or saved it, handed down by its owner; nothing where it
// is not known, which counts as nothing changed. A setting whose run mends every
// RPM that failed with power, or every one the engine as opened had power
// at, ends the trials; the host is told the most trials that may come as
// the check lets run, never fewer than come, so that it never counts a
// last trial before another. Each trial's engine passes `check` before it is run; one
// it stops or asks about, or a setting moved in that it still warns about,
// is not run and is no cure: the setting is tried further in, or the next
// one near an end in its place. The
// warnings let pass that the check asks again before the cure found are
// kept with it (CureTrials::warnedAgain), answered Yes in its run. Each
// trial run is announced to `host` (RunHost::CureTrialStarted) and a stop
// asked there ends them with `stopped` set; `shown` is only read. The
// trials read the program folder `folder`, as the run shown did.
CureTrials TryCures(const RunResults& shown, const EngineData& engine, const EngineData* opened,
                    const Preferences& prefs, const std::filesystem::path& folder,
                    const RunCheck& check, const CycleModelsMaker& makeModels, RunHost& host);

// What a trial tries, as its host is told: "Exh System CFM Rating at 100,
// 1000 to 10500 RPM", "1000 to 5000 RPM".
std::string SettingTrialText(const std::string& caption, const std::string& value, int start,
                             int steps, int step);
std::string RangeTrialText(int start, int steps, int step);

}  // namespace vm
