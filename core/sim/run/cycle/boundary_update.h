#pragma once
// The per-cycle update of both ends of the gas path, run at the start of
// every cycle from the air the last cycle trapped: inlet restriction,
// exhaust temperature and back pressure, the supercharger or turbocharger
// with its intercooler, the carburettor drop, the manifold's heating of the
// charge, the duct end states, and the burn of the coming cycle.
#include "filelib/calc_error_log.h"
#include "sim/models/ducts/duct_state.h"
#include "sim/run/cycle/engine_model.h"
#include "sim/run/driver/run_state.h"

namespace vm {

// Passes the fixed-point iterations of the update may take.
inline constexpr int kBoundaryIterationPasses = 100;

// False when the turbocharger (or the compressor map of a centrifugal
// supercharger) finds no operating point: the RPM point cannot be run. A
// roots blower that does not settle marks the point unreliable instead.
bool UpdateBoundaries(EngineModel& model, DuctMeshes& ducts, RunState& run, CalcErrorLog& log);

}  // namespace vm
