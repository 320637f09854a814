#include "results/calc_commands.h"

#include <QMdiArea>

#include "app/form_registry.h"
#include "app/main_commands.h"
#include "app/main_window.h"
#include "editors/spec_editor_window.h"
#include "engine/shell_state.h"
#include "results/notice_with_results.h"
#include "results/past_tests.h"
#include "results/results_window_hooks.h"
#include "sim/live/progress_window.h"
#include "sim/live/qt_run_host.h"
#include "sim/run/cycle/real_cycle_models.h"

namespace vm {

namespace {

// The main window's panels give way to the results window as it loads
// (see InstallResultsWindow).
void OpenResultsWindow(MainWindow& main) {
  InstallResultsWindow(*main.MdiArea(), *main.Picture2(), *main.Picture1(), main.Program());
  ResultsHooks& hooks = ResultsWindowHooks();
  hooks.UpdateMainCaption = [&main] { main.UpdateMainCaption(); };
  hooks.UpdateComponentLabels = [&main] { main.RefreshSummary(); };
}

// The click on "Calc HP" takes the activation from an editor left open,
// which stores what it shows and closes as it hears of the loss; the click
// can come first, and the check would read the specs as they were before
// the editor. An editor that has a window of its own open stays, as it
// does when it loses the activation, as `shell` tells.
void CloseEditorsLeftOpen(const ShellState& shell) {
  if (shell.ChildWindowFlag == 1) return;
  for (const QString& name : UnloadedFormNames()) {
    auto* editor = qobject_cast<SpecEditorWindow*>(LoadedForm(name));
    if (editor && editor->isVisible()) editor->close();
  }
}

}  // namespace

CycleModelsMaker& CalcModelsMaker() {
  static CycleModelsMaker maker = [](DuctMeshes& ducts, CalcErrorLog& log) {
    return std::make_unique<RealCycleModels>(ducts, log);
  };
  return maker;
}

void CalcHp(MainWindow& main) {
  ShellState& shell = main.Program().shell;
  if (RefuseWhileRunning(shell) || !CalcModelsMaker()) return;
  CloseEditorsLeftOpen(shell);
  if (!main.DecimalCommaCheck()) return;
  StartCalculation(main, {});
}

bool StartCalculation(MainWindow& main, const std::function<void()>& closeCaller) {
  if (!CalcModelsMaker()) return false;
  CalcHpWindows windows;
  windows.showNotice = [&main](int noticeCode, const std::function<void()>& closedByUser) {
    main.ShowNotice(noticeCode, closedByUser);
    // The note stays up beside the run: turning to it to read or close it
    // is not leaving the calculation. Then it goes with the run's results.
    if (main.Notice()) {
      MarkOpenedByRun(main.Notice());
      KeepNoticeWithResults(*main.Notice(), *main.MdiArea());
    }
  };
  windows.openResults = [&main, &closeCaller] {
    if (closeCaller) closeCaller();
    OpenResultsWindow(main);
  };
  windows.closeResults = [] { CloseResultsWindow(); };
  windows.makeHost = [&main] {
    ProgramState& program = main.Program();
    return std::make_unique<QtRunHost>(program.shell, program.config, program.tuning,
                                       program.paragraphLines, program.shownMap, program.folder);
  };
  const CalcHpOutcome outcome =
      RunCalcHp(ProgramResultsContext(main.Program()), main.Program().acceptedWarnings,
                main.Program().tuning, main.Program().ducts, CalcModelsMaker(), windows);
  if (outcome == CalcHpOutcome::Abandoned) main.UpdateMainCaption();
  return outcome != CalcHpOutcome::InputRefused && outcome != CalcHpOutcome::Running;
}

void PastTests(MainWindow& main) {
  if (RefuseWhileRunning(main.Program().shell) || !main.DecimalCommaCheck()) return;
  ShowPastTests(ProgramResultsContext(main.Program()), [&main] { OpenResultsWindow(main); });
}

}  // namespace vm
