#include "sim/checks/check_stop_forecast.h"

#include "engine/shell_state.h"
#include "filelib/calc_error_log.h"
#include "platform/scripted_prompter.h"
#include "sim/checks/accepted_warnings.h"
#include "sim/checks/input_check.h"

namespace vm {

std::optional<std::string> ForeseeCheckStop(const EngineData& engine, bool metricUnits,
                                            const std::filesystem::path& folder) {
  // The check writes its defaults into the engine it is given.
  EngineData copy = engine;
  ShellState shell;
  AcceptedWarnings accepted;
  CalcErrorLog log;
  // Every question answers its default button, No, which ends the check
  // there; nothing reaches the user.
  ScriptedPrompter unseen;
  {
    ScopedPrompter scoped(unseen);
    CheckInputSpecs({copy, shell, accepted, log, folder, metricUnits});
  }
  if (shell.InputErrorFlag != 1 || unseen.shown.empty()) return std::nullopt;
  for (const Message& shown : unseen.shown)
    if (shown.buttons != Buttons::OK) return std::nullopt;
  // A stop is the check's last word.
  return unseen.shown.back().text;
}

}  // namespace vm
