#pragma once
// Loading the calculation window: the calculator's description file is
// chosen and read, the window built from it, the specs put into its rows
// and the first estimate computed. The first thing that fails is told
// once; the window opens all the same with what could be read.
#include <filesystem>

#include "calcmenus/calc_form.h"
#include "calcmenus/opener_fields.h"
#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "platform/prompter.h"
#include "settings/preferences.h"

namespace vm {

struct CalcLoadRequest {
  int number = 0;
  int openerSide = 0;
  int extraHeight = 0;
};

// Sets the shell's calculator, side and manual page, and shows the load's
// first failure as "Error = <number>  <description>". The description is
// the inch or the millimetre one as `prefs` choose, read with the
// calculator's tables from the program folder `folder`.
CalcForm LoadCalcForm(const CalcLoadRequest& request, const OpenerFields& opener,
                      const EngineData& engine, ShellState& shell, const Preferences& prefs,
                      Prompter& prompter, const std::filesystem::path& folder);

}  // namespace vm
