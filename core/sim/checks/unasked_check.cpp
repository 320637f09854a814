#include "sim/checks/unasked_check.h"

#include "engine/shell_state.h"
#include "filelib/calc_error_log.h"
#include "platform/scripted_prompter.h"
#include "sim/checks/input_check.h"

namespace vm {

TrialCheck CheckTrialEngine(EngineData& engine, const AcceptedWarnings& accepted, bool metricUnits,
                            const std::filesystem::path& folder) {
  // Its own flags, log and warnings: what it meets is remembered nowhere.
  ShellState shell;
  AcceptedWarnings remembered = accepted;
  CalcErrorLog log;
  // A question reaching the prompter answers its default button, which ends
  // the check there; the warnings let pass are answered before they reach it.
  ScriptedPrompter unseen;
  TrialCheck met;
  {
    ScopedPrompter scoped(unseen);
    CheckInputSpecs({.engine = engine,
                     .shell = shell,
                     .accepted = remembered,
                     .errorLog = log,
                     .folder = folder,
                     .metricUnits = metricUnits,
                     .warningsLetPassAgain = &met.warnedAgain,
                     .warningsAsLetPass = &met.letPass});
  }
  const bool asked =
      !unseen.shown.empty() || !unseen.inputPrompts.empty() || !unseen.fileRequests.empty();
  met.runs = shell.InputErrorFlag == 0 && !asked;
  if (!met.runs) {
    met.warnedAgain.clear();
    met.letPass.clear();
  }
  return met;
}

}  // namespace vm
