#pragma once
// What no engine can show, read from the results table as every reader
// sees it (a run just ended, or a saved test put back): the one place that
// says when a figure, and so an RPM point, is not physical. A run that
// leaves such a point is told so in its notes, never shown as normal.
//
// One rule, row by row: each row of a point has the bounds an engine can
// give and the agreement with its neighbours in the same column that the
// physics requires (impossible_points.cpp lists them beside each other).
// A figure outside is not physical, and so are all the figures of its
// point, with two exceptions: where a point makes no brake power, the
// figures formed from the brake power (mechanical efficiency, BSFC) are
// not defined, and only they are marked, the point's other figures being
// an engine past its power, which is physical; a jet or injector figure
// below 0 is marked alone, as it sizes the metering the engine would need
// and is no figure of the engine's own; and so is a knock index no charge
// and air give, as it only rates the point's other figures (a cold
// charge's index below 0 is the index's own, and no mark); and so are the
// intake and exhaust temperatures, quotients of signed step masses that
// back flow carries anywhere: the gas behind them, where the run read it
// (RunResults::Gas), voids its point where no engine holds it.
// The bounds are those of the engine that made the table, fed by its specs
// (figure_bounds.h): every reader hands them in.
// The run's own word counts too: where it said it can not follow the
// engine (RunResults::SaidCanNotRun), or a step of its calculation failed
// there and it went on (RunResults::StepFailed), the point is not physical
// whatever its figures read.
// The figures themselves stay as the calculation wrote them.
#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <vector>

#include "sim/table/figure_bounds.h"
#include "sim/table/results_table.h"

namespace vm {

// One figure outside its row's bounds at a point.
struct NotPhysicalFigure {
  int row = 0;
  // As the notes name it: "a volumetric efficiency below 0 (-12.3)".
  std::string what;
  // False for a figure formed from a brake power the point does not make,
  // a jet or injector figure, a knock index, or an intake or exhaust
  // temperature: it alone is marked, not its point.
  bool voidsPoint = true;
};

// The figures of point `column` (from 1) outside their rows' bounds.
std::vector<NotPhysicalFigure> NotPhysicalFigures(const RunResults& results,
                                                  const FigureBounds& bounds, int column);

// The gas the run read at point `column` (RunResults::Gas) that no engine
// holds: each place whose reading voids the point, the others unread;
// nothing where the gas voids nothing or was not read. A saved test keeps
// it, so that it opens marked as the run showed it.
std::optional<GasReadings> GasNoEngineHolds(const RunResults& results, const FigureBounds& bounds,
                                            int column);

// What the table shows that is not physical at point `column`, each as the
// notes name it; empty for a point whose figures an engine can give.
// Figures that are only not defined for want of brake power are left out.
std::vector<std::string> ImpossibleFigures(const RunResults& results, const FigureBounds& bounds,
                                           int column);

// The run said it could not hold a value of its cycle at point `column`
// (RunResults::CouldNotHold tells which, where it did).
bool SaidCanNotHold(const RunResults& results, int column);

// A step of the calculation failed at point `column` and the run went on.
bool SaidStepFailed(const RunResults& results, int column);

// Point `column` (from 1) of the table: its figures or the run's word.
bool PointImpossible(const RunResults& results, const FigureBounds& bounds, int column);

// The points of a single run's table, by column, whose figures are shown
// and not physical: among the points the run reached, those with any cell
// written. Their figures are marked wherever they are shown, so that no
// one reads them as results.
std::bitset<kResultColumnCount> ImpossiblePoints(const RunResults& results,
                                                 const FigureBounds& bounds);

// Every cell of a single run's table to be marked as not physical, by
// column then row: each written cell of a point in ImpossiblePoints, and
// the cells not defined at a point without brake power. The RPM row is
// never among them (it names the point), nor the rows that are no figure
// of the cycle: the error count, the valve toss, the piston's speed and
// acceleration, the supercharger's speed, the nitrous flow (its system's
// setting at the RPM) and, where no nitrous flows, its fuel (0 whatever
// the cycle gave).
using NotPhysicalCellMarks = std::array<std::bitset<kResultRowCapacity>, kResultColumnCount>;
NotPhysicalCellMarks NotPhysicalCells(const RunResults& results, const FigureBounds& bounds);

}  // namespace vm
