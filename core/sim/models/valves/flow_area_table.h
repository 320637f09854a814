#pragma once
// Effective flow area of a valve and its port at every crank step of the
// valve's event: the head's flow-bench table turned into flow coefficients
// against lift, then the valve curtain times the coefficient at each
// step's lift, in series with the runner.
#include <array>
#include <cstdint>

#include "engine/engine_data.h"
#include "sim/models/valves/valve_tables.h"

namespace vm {

// Rows in ascending order of lift; column 0 the lift (in), column 1 the
// flow coefficient. Only the first RowCount rows are valid.
using FlowCoefTable = std::array<std::array<double, 3>, 11>;

// Fills `table` from the side's flow-bench rows of `engine.FlowTable`
// (side 0 intake, 1 exhaust), sorted by lift, rows without flow left out.
// Returns the number of rows: 0 when the side's flow column is empty.
// `valveCount` becomes 1 when it is 0, as the coefficient counts it.
int16_t BuildFlowCoefTable(const EngineData& engine, FlowCoefTable& table, double valveDiameter,
                           int16_t& valveCount, int16_t side);

// The coefficient at a lift of a quarter of the valve diameter: the row at
// that lift, else interpolated between the rows around it, the first row's
// when every lift is above it and the last row's when every lift is below.
double QuarterLiftFlowCoef(const FlowCoefTable& table, int16_t rowCount, double quarterLift);

// Walks entries 1 .. valveOpenDuration / crankDegreesPerEntry + 1 of
// `valveLiftTable` (lifts at or below 0.0001 in are raised to 0.0001 in the
// lift table itself) and writes each entry's effective flow area (in2).
// `curtainPerLift` = valves x 3.1416 x valveDiameter; `runnerFlowArea` =
// runner flow coefficient x ports x 0.7854 x runner diameter^2.
void BuildFlowAreaTable(int16_t valveOpenDuration, int16_t crankDegreesPerEntry,
                        LiftTable& valveLiftTable, const FlowCoefTable& table,
                        double valveDiameter, double quarterLift, FlowAreaTable& flowAreaTable,
                        int16_t rowCount, double curtainPerLift, double runnerFlowArea,
                        double& maxFlowArea);

}  // namespace vm
