#pragma once
// The peak summary: peak torque and power with the RPM of each peak, and
// their averages over the RPM points, read from the grid's torque row (1)
// and power row (2), for the label at the top of the results window and
// for the history log.
#include <bitset>
#include <string>

#include "results/results_view.h"
#include "sim/table/results_grid.h"

namespace vm {

// Chain results (`chainFlag` not 0) only get "Not available for" /
// "chain calculations" in the label; the figures stay. Zero cells count
// for nothing. A row without any value keeps its average, its peak is
// -10000 at " 0", and the label keeps its text. A peak found in, or an
// average counting, a column of `notPhysical` is marked as not physical.
void ShowPeakSummary(const ResultsGrid& grid, int chainFlag,
                     const std::bitset<kResultColumnCount>& notPhysical, PeakSummary& peaks,
                     std::string& label);

}  // namespace vm
