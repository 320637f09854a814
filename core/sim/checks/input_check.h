#pragma once
// The check of the engine's specs before every calculation: first a scan
// of the component menus for settings left blank or "0", then the run's
// RPM range and chained specs, then the plausibility of the engine as a
// whole. Stops, warnings and the diesel spec questions are message boxes;
// the callers start the calculation only when InputErrorFlag is 0
// afterwards.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "filelib/calc_error_log.h"
#include "sim/checks/accepted_warnings.h"

namespace vm {

// Loads and shows the notice window modeless with a NoticeCode and returns
// at once; it calls `closedByUser` once the user has closed the notice
// (never when the program takes it away).
using NoticeOpener = std::function<void(int noticeCode, std::function<void()> closedByUser)>;

struct InputCheckContext {
  EngineData& engine;
  ShellState& shell;  // InputErrorFlag, NewResultsFlag
  AcceptedWarnings& accepted;
  CalcErrorLog& errorLog;
  // The program folder, whose help files give the specs' captions and
  // limits and whose chain spec lists the check looks the chained specs up
  // in.
  const std::filesystem::path& folder;
  bool metricUnits = false;  // specs in millimetres
  // None where nothing can show a window.
  NoticeOpener openNotice = {};
  // Where set, a warning the user let pass (its place held in `accepted`)
  // passes again at values other than those it was let pass with, answered
  // Yes as the user answered it and shown to no one, its first sentence
  // added here: the check of an engine the program tries for the user on
  // its own, which tells what the user's rerun would be asked. None for the
  // user's own runs, where such a warning is asked again.
  std::vector<std::string>* warningsLetPassAgain = nullptr;
  // Beside each added there, its first sentence as the user let it pass.
  std::vector<std::string>* warningsAsLetPass = nullptr;
};

// The caption the check names an on/off switch or a setting chosen among
// option buttons by ("Nitrous Oxide"), as the editors name it when it holds
// none of its choices.
std::string SwitchCaption(int slot);

// Sets shell.InputErrorFlag to 1 (do not calculate) or 0. Writes the
// defaults and the corrections the user agreed to into the engine's specs;
// they stay whether or not the check stops.
void CheckInputSpecs(const InputCheckContext& context);

}  // namespace vm
