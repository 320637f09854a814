#pragma once
// The values of one calculation that the driver's loops keep and the engine
// models read or change between them: where the run is (chain run, RPM
// point, cycle, crank angle), the convergence history of the point, and the
// shared data and windows the run works on.
#include <bitset>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "settings/config_data.h"
#include "settings/preferences.h"
#include "sim/models/held_value_fault.h"
#include "sim/run/chain/chain_plan.h"
#include "sim/run/driver/convergence_test.h"
#include "sim/run/driver/run_error_trap.h"
#include "sim/run/driver/run_host.h"
#include "sim/run/driver/tuning_flags.h"
#include "sim/run/record/cycle_data_file.h"
#include "sim/run/record/cycle_recorder.h"
#include "sim/table/result_cell_writer.h"
#include "sim/table/results_grid.h"
#include "sim/table/results_table.h"

namespace vm {

// Multiply a spec of the length, area or volume class to get inches,
// square inches or cubic inches: 1 unless the preferences are in
// millimetres.
struct UnitFactors {
  double LengthFactor = 1;
  double AreaFactor = 1;
  double VolumeFactor = 1;
};

// The pass bar fills over the 180 recorded steps of a cycle.
inline constexpr double kPassBarUnit = kProgressBarFullWidth / 180;

struct RunState {
  RunState(EngineData& engine, const Preferences& prefs, ShellState& shell, RunResults& results,
           ResultsGrid& grid, ConfigData& config, TuningFlags& tuning, RunHost& host,
           RunErrorTrap& trap, const std::filesystem::path& folder)
      : engine(engine),
        prefs(prefs),
        shell(shell),
        results(results),
        grid(grid),
        config(config),
        tuning(tuning),
        host(host),
        trap(trap),
        folder(folder) {}

  // --- what the run works on ---
  EngineData& engine;  // chain runs write their step values into its specs
  const Preferences& prefs;
  ShellState& shell;    // ChainFlag, StopRequest and the results flags
  RunResults& results;  // the table, its rows in use and the run status
  ResultsGrid& grid;
  ConfigData& config;  // TunePressuresFlag: which window is the live one
  TuningFlags& tuning;
  RunHost& host;
  RunErrorTrap& trap;
  // The program folder: the chain spec lists and the report's labels are
  // read there, the cycle-data file written there.
  const std::filesystem::path& folder;

  // --- set once per run ---
  UnitFactors units;
  ChainPlan chain;  // chain runs only
  ChainRunLabels chainRunLabels;
  RepeatabilitySettings repeatability;
  CycleDataFile cycleFile;  // single runs only
  CycleRecorderState recorder;
  std::string RpmFailureList;  // chain runs: RPMs given up, by chain run

  // --- set at every chain pass ---
  int16_t StartRpm = 0;
  int16_t RpmPointLimit = 0;  // points to run; minus the points started when a model failed
  int16_t RpmStep = 0;
  int CrankStep = 2;         // degrees
  int CrankStartOffset = 2;  // even, at least 2: the models' set-up sets it

  // --- the RPM point ---
  int16_t PointRpm = 0;
  int16_t PointNumber = 0;       // RpmPointCount once the point started
  ConvergenceState convergence;  // x, its history and CycleCount of the point
  double CycleWork = 0;          // the cycle's work; at the point's end, averaged

  // --- the cycle and the crank step ---
  float CrankAngle = 0;     // degrees, 0 = 720 firing top dead centre
  int RecordStepIndex = 0;  // recorded steps of this cycle, 0..180
  int NextPollStep = 10;
  int SubStepCount = 0;

  // The number of the stretch of the run now under way; an error report
  // names it. The models may set finer numbers inside their calls.
  int Block = 0;

  int ChainFlag() const { return shell.ChainFlag; }
  bool ChainRun() const { return shell.ChainFlag != 0; }
  int16_t RpmPointCount() const { return results.RpmPointCount; }
  // Runs one statement under the run's error trap. A value the cycle can
  // not hold is the run saying it can not follow the engine at this point: the
  // point is marked so, whatever the user answers and the point then shows.
  // Any other step that fails at a point the run goes on from marks the
  // point too: its figures are not the calculation's whole work.
  // The point keeps the value the user was asked about there, or, where no
  // question was asked, the first it could not hold: the notes then tell
  // the figure the question showed, not one of a later step.
  template <class F>
  bool Guard(F&& statement) {
    const bool atPoint = results.RpmPointCount > 0 && results.RpmPointCount < kResultColumnCount;
    const auto point = static_cast<std::size_t>(atPoint ? results.RpmPointCount : 0);
    const int askedBefore = trap.QuestionsAsked();
    bool held = false;
    std::string heldWhat;
    const bool ran = trap.Guard(Block, PointRpm, [&] {
      try {
        statement();
      } catch (const HeldValueFault& fault) {
        if (atPoint) {
          results.SaidCanNotRun.set(point);
          if (results.CouldNotHold[point].empty()) results.CouldNotHold[point] = fault.what;
          heldWhat = fault.what;
        }
        held = true;
        throw;
      }
    });
    if (held && atPoint && trap.QuestionsAsked() != askedBefore && !heldAsked_.test(point)) {
      results.CouldNotHold[point] = heldWhat;
      heldAsked_.set(point);
    }
    if (!ran && !held && atPoint) results.StepFailed.set(point);
    return ran;
  }

 private:
  // The points whose value not held is the one a question showed.
  std::bitset<kResultColumnCount> heldAsked_;
};

}  // namespace vm
