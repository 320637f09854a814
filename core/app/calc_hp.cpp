#include "app/calc_hp.h"

#include "app/main_commands.h"
#include "engine/spec_slots.h"
#include "results/results_display.h"
#include "sim/checks/input_check.h"
#include "sim/checks/unasked_check.h"
#include "sim/run/driver/calculation_driver.h"
#include "sim/run/driver/cure_trials.h"
#include "sim/table/results_table.h"

namespace vm {

CalcHpOutcome RunCalcHp(const ResultsContext& context, AcceptedWarnings& accepted,
                        TuningFlags& tuning, DuctMeshes& ducts, const CycleModelsMaker& makeModels,
                        const CalcHpWindows& windows) {
  ShellState& shell = context.shell;
  if (RefuseWhileRunning(shell)) return CalcHpOutcome::Running;
  CheckInputSpecs({context.engine, shell, accepted, context.errorLog, context.folder,
                   context.prefs.MetricUnits(), windows.showNotice});
  if (shell.InputErrorFlag == 1) return CalcHpOutcome::InputRefused;
  if (windows.openResults) windows.openResults();
  EraseResults(context.results);
  BeginNewResults(context.view);
  SetRunFlags(context.engine, shell);
  ShowCalcResults(context);

  std::unique_ptr<CycleModels> models = makeModels(ducts, context.errorLog);
  std::unique_ptr<RunHost> host = windows.makeHost();
  CalcContext calc(*models, *host, context.engine, context.prefs, shell, context.results,
                   context.grid, context.config, tuning, ducts, context.errorLog, context.folder);
  // Told after the run with the rest of what it could not keep.
  calc.unkept = &context.view.UntoldUnkept;
  CalcPerformance(calc);
  if (shell.StopRequest == 2) {
    if (windows.closeResults) windows.closeResults();
    shell.CurrentComponent = kTotalEngine;
    return CalcHpOutcome::Abandoned;
  }
  // RPMs that failed: the cure is tried as the user would follow it, in
  // whole runs of the range, and the notes tell what those runs showed. A
  // run the user stopped is not followed by trials; a stop asked during
  // them ends them and keeps the run's results. The windows' events are
  // handled while they run, so they count as the calculation running: no
  // other run starts and no spec changes under them. Each trial's engine
  // meets the check as the user's rerun of it would, the warnings the user
  // has let pass answered again as the user answered them; those the rerun
  // asks again are told with the cure.
  if (shell.ChainFlag == 0 && shell.StopRequest == 0) {
    const bool metric = context.prefs.MetricUnits();
    const RunCheck check = [&accepted, metric, &context](EngineData& trial) {
      return CheckTrialEngine(trial, accepted, metric, context.folder);
    };
    shell.RunInProgress = 1;
    context.results.Cures = TryCures(context.results, context.engine, context.asOpened,
                                     context.prefs, context.folder, check, makeModels, *host);
    shell.RunInProgress = 0;
    shell.StopRequest = 0;
  }
  ShowCalcResults(context);
  return CalcHpOutcome::Shown;
}

}  // namespace vm
