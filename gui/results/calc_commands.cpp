#include "results/calc_commands.h"

#include <QMdiArea>

#include "app/main_commands.h"
#include "app/main_window.h"
#include "results/past_tests.h"
#include "results/results_display.h"
#include "results/results_window_hooks.h"
#include "sim/checks/input_check.h"
#include "sim/live/qt_run_host.h"
#include "sim/run/driver/calculation_driver.h"
#include "sim/run/cycle/real_cycle_models.h"

namespace vm {

namespace {

void OpenResultsWindow(MainWindow& main) {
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

void CalcHp(MainWindow& main) {
  if (RefuseWhileRunning(Shell()) || !CalcModelsMaker() || !main.DecimalCommaCheck()) return;
  StartCalculation(main, {});
}

bool StartCalculation(MainWindow& main, const std::function<void()>& closeCaller) {
  ShellState& shell = Shell();
  if (!CalcModelsMaker()) return false;
  CheckInputSpecs([&main](int noticeCode) { main.ShowNotice(noticeCode); });
  if (shell.InputErrorFlag == 1) return false;
  if (closeCaller) closeCaller();
  OpenResultsWindow(main);
  EraseResults(Results());
  BeginNewResults(ResultsViewModel());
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
    return true;
  }
  ShowCalcResults(results);
  return true;
}

void PastTests(MainWindow& main) {
  if (RefuseWhileRunning(Shell()) || !main.DecimalCommaCheck()) return;
  if (!PreparePastTests(ProgramResultsContext())) return;
  Shell().PastTestsFlag = 1;
  OpenResultsWindow(main);
  ShowCalcResults(ProgramResultsContext());
}

}  // namespace vm
