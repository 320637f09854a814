#pragma once
// The sentences telling what the runs trying a cure showed (cure_trial.h):
// the setting whose move mended the run, or the lower range with what its
// run showed. Each tells a run the program made, as that run.
#include <string>
#include <vector>

#include "sim/table/cure_trial.h"

namespace vm {

// "Run again with 'Exh System CFM Rating' at 100 instead of 10 (Exhaust
// System Specs), over the same RPMs from the same Starting RPM, the table
// shows power at all 20 RPMs.  Set it to 100 and calculate again."; or the
// range's run; empty when neither was found. The warnings the check before
// that run asked again are told as the road to it: "..., the check before
// the run asks again the warning you let pass, \"...\"; answered Yes, the
// table shows ...  Set it to 188 and calculate again.  Answer Yes to that
// warning when it is asked."
// `rangePoints`, the RPMs of the user's range where known, tells a run
// the turbocharger stopped short of them: "..., the turbocharger stops it
// after 18 of the 20 RPMs and the table shows ...".
std::string CureSentence(const CureTrials& trials, int rangePoints = 0);

// A setting mended the run, or the lower range's run gave power.
bool CureFound(const CureTrials& trials);

// "2500, 4000 to 4500 and 9500 RPM": each stretch by its ends.
std::string StretchesText(const std::vector<RpmStretch>& stretches);

}  // namespace vm
