#pragma once
// What the progress window shows at the start of every cycle: the RPM, the
// point and pass numbers, the bar over the RPM points, the rolling list of
// the cycles' approximate volumetric efficiencies, and in a chain run the
// time the rest of the chain will take.
#include <array>
#include <string>

#include "sim/run/driver/run_state.h"

namespace vm {

// Appends one cycle's VE to the point's list, keeping the list short
// enough for its label: the oldest characters go first.
void AppendVolumetricEff(std::string& list, double ve);

// Shows the run's live window and the cycle's captions and bar; appends
// `ve` (the cycle just finished) to `veList` from the second cycle on.
void ShowCycleProgress(RunState& run, std::string& veList, double ve);

// The chain frame's caption with `minutes` left, to a tenth of a minute.
std::string ChainTimeCaption(double minutes);

// In a chain run, estimates the time left from the time taken so far and
// the points done; shown as the mean of the last three estimates once
// there are three. `estimates` keeps the two before this one.
void ShowChainTimeEstimate(RunState& run, std::array<double, 2>& estimates);

}  // namespace vm
