#include "results/calc_commands.h"

#include <QMdiArea>

#include "results/results_display.h"
#include "results/results_window.h"
#include "shell/MDIForm1.h"
#include "shell/main_commands.h"
#include "sim/driver/calc_performance.h"
#include "sim/driver/input_check.h"
#include "sim/driver/qt_run_host.h"
#include "sim/driver/real_cycle_models.h"

namespace vm {

namespace {

void OpenResultsWindow(MDIForm1& main) {
  main.Picture2()->hide();
  main.Picture1()->hide();
  InstallResultsWindow(*main.MdiArea(), *main.Picture2(), *main.Picture1());
  ResultsHooks& hooks = ResultsWindowHooks();
  hooks.UpdateMainCaption = [&main] { main.UpdateMainCaption(); };
  hooks.UpdateComponentLabels = [&main] { main.RefreshSummary(); };
}

}  // namespace

CycleModelsMaker& CalcModelsMaker() {
  static CycleModelsMaker maker = [] { return std::make_unique<RealCycleModels>(); };
  return maker;
}

void CalcHp(MDIForm1& main) {
  ShellState& shell = Shell();
  if (RefuseWhileRunning(shell) || !CalcModelsMaker() || !main.DecimalCommaCheck()) return;
  CheckInputSpecs();
  if (shell.InputErrorFlag == 1) return;
  OpenResultsWindow(main);
  EraseResults(Results());
  // The results to come are the current engine's, no saved test's.
  ResultsViewModel().ShownTest.reset();
  ResultsViewModel().HistoryRetrievedFlag = 0;
  SetRunFlags(Engine(), shell);
  const ResultsContext results = ProgramResultsContext();
  ShowCalcResults(results);

  std::unique_ptr<CycleModels> models = CalcModelsMaker()();
  QtRunHost host;
  CalcPerformance(CalcContext(*models, host));
  if (shell.StopRequest == 2) {
    CloseResultsWindow();
    shell.CurrentComponent = kTotalEngine;
    main.UpdateMainCaption();
    return;
  }
  ShowCalcResults(results);
}

void PastTests(MDIForm1& main) {
  if (RefuseWhileRunning(Shell()) || !main.DecimalCommaCheck()) return;
  Shell().PastTestsFlag = 1;
  OpenResultsWindow(main);
  ShowCalcResults(ProgramResultsContext());
}

}  // namespace vm
