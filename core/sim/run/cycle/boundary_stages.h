#pragma once
// The stages of the per-cycle boundary update shared between
// boundary_update.cpp, which runs them in order, and turbo_boundary.cpp,
// which runs the exhaust side and the turbocharger over again to match the
// boost to the air it will trap. Not for other callers.
#include <string>

#include "filelib/calc_error_log.h"
#include "sim/models/ducts/duct_state.h"
#include "sim/run/cycle/engine_model.h"
#include "sim/run/driver/run_state.h"

namespace vm::boundary {

// What the stages of the update share.
struct Update {
  EngineModel& m;
  DuctMeshes& ducts;
  RunState& run;
  CalcErrorLog& log;
  BoundaryState& b;
  double rpm;
  double n;
  double air = 0;      // lb per cylinder per cycle, the estimate
  double airFlow = 0;  // lb/s of the engine
  double exhaustFlow = 0;
  double backPressure = 0;
  bool trial = false;  // a trial of the turbocharger match reports nothing

  // Writes `what` to the calc error log, once a run for each `reported`.
  void Report(bool& reported, const std::string& what);
};

// The air estimate, with the engine's air flow and the inlet restriction's
// drop that follow from it.
void SetAir(Update& u, double air);

// The exhaust temperature and the back pressure of the pipe.
void ExhaustSide(Update& u);

// The air entering the compressor, behind a carburettor or throttle
// upstream of it.
void CompressorInlet(Update& u);

// The turbocharger run until it stands still; false when it finds no
// operating point.
bool SettleTurbocharger(Update& u);

// The density of the charge the compressor delivers (psi / R).
double DeliveredDensity(const Update& u);

// Measures from the last two cycles how the trapped air follows the
// delivered density; `trapped` is 0 at a point's first cycle.
void MeasureTrappingExponent(BoundaryState& b, double trapped);

// The air the coming cycle will trap with the boost its own exhaust gives,
// or `estimate` when it cannot be told.
double MatchedTurboAir(Update& u, double estimate, double trapped);

}  // namespace vm::boundary
