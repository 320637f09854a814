#pragma once
// What no engine can show, read from the results table as every reader
// sees it (a run just ended, or a saved test put back): the one place that
// says when an RPM point's figures are not physical. A run that leaves such
// a point is told so in its notes, never shown as normal.
//
// A point is impossible when any of these holds:
// - the run said it can not follow the engine there (RunResults::SaidCanNotRun);
// - its torque, power, volumetric efficiency or air flow was not written
//   or is no number;
// - its volumetric efficiency or air flow is below 0;
// - it shows torque or power above 0 from an air flow of 0 or a fuel flow
//   of 0 or below: work from nothing drawn in or burnt;
// - its indicated thermal efficiency ("Thermal Eff, %") was written blank
//   or no number (no fuel's heat to form it from) or is above 100 %: more
//   work out than the fuel's heat;
// - its indicated mean pressure is below -150 psi: a pumping loop that
//   costs ten atmospheres, beyond any intake or exhaust;
// - its volumetric efficiency is above 200 % times the supercharger's
//   pressure ratio (1 without one): beyond any intake tuning.
// Negative brake torque on its own is not impossible: past some RPM the
// friction and pumping losses take all the work the cylinders do.
#include <string>
#include <vector>

#include "sim/table/results_table.h"

namespace vm {

// What the table shows that is not physical at point `column` (from 1),
// each as the notes name it ("no torque", "a volumetric efficiency below 0
// (-12.3)"); empty for a point whose figures an engine can give.
std::vector<std::string> ImpossibleFigures(const RunResults& results, int column);

// The run said it could not hold a value of its cycle at point `column`
// (RunResults::CouldNotHold tells which, where it did).
bool SaidCanNotHold(const RunResults& results, int column);

// Point `column` (from 1) of the table: its figures or the run's word.
bool PointImpossible(const RunResults& results, int column);

}  // namespace vm
