#include "sim/checks/unasked_check.h"

#include "engine/shell_state.h"
#include "filelib/calc_error_log.h"
#include "platform/scripted_prompter.h"
#include "sim/checks/input_check.h"

namespace vm {

bool CheckLetsRunUnasked(EngineData& engine, const AcceptedWarnings& accepted, bool metricUnits) {
  // Its own flags, log and warnings: what it meets is remembered nowhere.
  ShellState shell;
  AcceptedWarnings remembered = accepted;
  CalcErrorLog log;
  // A question answers its default button, which ends the check there.
  ScriptedPrompter unseen;
  {
    ScopedPrompter scoped(unseen);
    CheckInputSpecs({engine, shell, remembered, log, metricUnits});
  }
  const bool asked =
      !unseen.shown.empty() || !unseen.inputPrompts.empty() || !unseen.fileRequests.empty();
  return shell.InputErrorFlag == 0 && !asked;
}

}  // namespace vm
