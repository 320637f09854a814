/*
 * Runs the input check once on a copy of the engine, answering Yes to its questions, and returns a
 * check that holds later trials against the warnings so accepted.
 */
#include "support/rerun_check.h"

#include "engine/shell_state.h"
#include "filelib/calc_error_log.h"
#include "platform/scripted_prompter.h"
#include "sim/checks/accepted_warnings.h"
#include "sim/checks/input_check.h"
#include "sim/checks/unasked_check.h"

namespace vm::bench {

RunCheck UserRerunCheck(const EngineData& engine, bool metricUnits,
                        const std::filesystem::path& folder) {
  // The user's own check of the run, on a copy: each warning let pass.
  EngineData checked = engine;
  ShellState shell;
  AcceptedWarnings accepted;
  CalcErrorLog log;
  ScriptedPrompter user;
  user.answers.assign(200, Answer::Yes);
  {
    ScopedPrompter scoped(user);
    CheckInputSpecs({checked, shell, accepted, log, folder, metricUnits});
  }
  // Captured by value, since the check is called after these locals are gone.
  return [accepted, metricUnits, folder](EngineData& trial) {
    return CheckTrialEngine(trial, accepted, metricUnits, folder);
  };
}

}  // namespace vm::bench
