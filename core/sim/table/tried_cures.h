#pragma once
// The sentences telling what the runs trying a cure showed (cure_trial.h):
// the setting whose move mended the run, or the lower range with what its
// run showed. Each tells a run the program made, as that run.
#include <string>
#include <vector>

#include "sim/table/cure_trial.h"

namespace vm {

// The one sentence naming the cure and what the run trying it showed:
// "With 'Exh System CFM Rating' (Exhaust System Specs) at 100, a rerun
// showed power at all 20 RPMs: set it to 100 and calculate again."; the
// user's own change undone as "... back at 600 as last opened or saved, a
// rerun showed ...: set it back and calculate again."; or the range's run,
// "With Starting RPM 3000, Number of RPM Steps 20 and RPM Step Size 500 in
// Calculate Performance Conditions, a run showed ...", where an error
// ended that run "... 10 of the 15 RPMs it calculated before an error at
// 10500 RPM ended it."; empty when neither
// was found. `rangePoints`, the RPMs of the user's range where known,
// tells a rerun the turbocharger stopped short of them: "power at 15 of
// the 18 RPMs before the turbocharger stopped it".
std::string CureSentence(const CureTrials& trials, int rangePoints = 0);

// The road to the cure told, each step its own short sentence after it:
// how the setting's window is opened where the main window has no button
// of its name ("Intake Valve Train Specs is in Valve Train Dynamics Specs,
// opened from See Specs for Dynamics in Cam/Valve Train Specs."), and the
// warnings the check before its run asked again, each let pass before
// ("Answer Yes to \"...\", the warning the rerun's check asked again.").
// Empty where there is neither.
std::string CureRoad(const CureTrials& trials);

// The window a setting's place names beside its caption: the place without
// the road to it, a side's frame without its window ("Intake Valve Train
// Specs").
std::string SettingWindowNamed(const std::string& place);

// A setting mended the run, or the lower range's run gave power.
bool CureFound(const CureTrials& trials);

// "2500, 4000 to 4500 and 9500 RPM": each stretch by its ends.
std::string StretchesText(const std::vector<RpmStretch>& stretches);

}  // namespace vm
