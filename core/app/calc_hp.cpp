#include "app/calc_hp.h"

#include "app/main_commands.h"
#include "engine/spec_slots.h"
#include "results/results_display.h"
#include "sim/checks/input_check.h"
#include "sim/run/driver/calculation_driver.h"
#include "sim/run/driver/cause_trials.h"
#include "sim/run/driver/lower_rpm_run.h"
#include "sim/table/results_table.h"
#include "sim/table/tried_causes.h"

namespace vm {

CalcHpOutcome RunCalcHp(const ResultsContext& context, const CycleModelsMaker& makeModels,
                        const CalcHpWindows& windows) {
  ShellState& shell = context.shell;
  if (RefuseWhileRunning(shell)) return CalcHpOutcome::Running;
  CheckInputSpecs({context.engine, shell, AcceptedWarningMemory(), RunErrorLog(),
                   context.prefs.MetricUnits(), windows.showNotice});
  if (shell.InputErrorFlag == 1) return CalcHpOutcome::InputRefused;
  if (windows.openResults) windows.openResults();
  EraseResults(context.results);
  BeginNewResults(context.view);
  SetRunFlags(context.engine, shell);
  ShowCalcResults(context);

  std::unique_ptr<CycleModels> models = makeModels(Ducts(), RunErrorLog());
  std::unique_ptr<RunHost> host = windows.makeHost();
  CalcContext calc(*models, *host);
  calc.engine = &context.engine;
  calc.prefs = &context.prefs;
  calc.shell = &shell;
  calc.results = &context.results;
  calc.grid = &context.grid;
  calc.config = &context.config;
  // Told after the run with the rest of what it could not keep.
  calc.cycleDataLoss = &context.view.UntoldCycleDataLoss;
  CalcPerformance(calc);
  if (shell.StopRequest == 2) {
    if (windows.closeResults) windows.closeResults();
    shell.CurrentComponent = kTotalEngine;
    return CalcHpOutcome::Abandoned;
  }
  // No RPM reached gave power, or the user stopped the run at an error: the
  // notes say whether the engine makes power lower down, or none at all. A
  // point that failed: they name a setting only where moving it in mended
  // that point.
  if (shell.ChainFlag == 0) {
    TryLowerRpm(context.results, context.engine, context.prefs, makeModels);
    const int failed = FailedRpmToTry(context.results, context.engine.Number(slot::StartRpm),
                                      context.engine.Number(slot::RpmStep));
    context.results.Causes = TryCausesAt(context.engine, context.prefs, failed, makeModels);
  }
  ShowCalcResults(context);
  return CalcHpOutcome::Shown;
}

}  // namespace vm
