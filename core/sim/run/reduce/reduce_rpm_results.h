#pragma once
// The reduction of one converged RPM point into its column of the results
// table and of the results grid.
#include "engine/engine_data.h"
#include "settings/preferences.h"
#include "sim/models/rpm_point_values.h"
#include "sim/table/result_cell_writer.h"
#include "sim/table/results_grid.h"
#include "sim/table/results_table.h"

namespace vm {

// Writes rows 0..42 of column `point.RpmPointCount` (a chain run only its
// step's RPM, torque and power rows, with their titles) and leaves
// `results.ResultRowCount` at the last row written + 1. Changes in `point`:
// `ChargePerCylinder` (corrected for the fuel and nitrous volume),
// `KnockValue` (the knock index) and `CalcErrorValue` (at least 1 when a
// result of the point could not be computed; its rows are then blank).
// The grid is enabled while the point is written. The run's windows are the
// driver's and the host's business, before and after.
void ReduceRpmResults(RpmPointValues& point, const EngineData& engine, const Preferences& prefs,
                      int chainFlag, const ChainRunLabels& chainRunLabels, RunResults& results,
                      ResultsGrid& grid);

}  // namespace vm
