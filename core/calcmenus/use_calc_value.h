#pragma once
// "Use Calc Value": the result of the open calculation goes into its spec
// slot once it exists and lies in the calculator's normal range, and the
// follow-up questions offer to take over a second spec typed in the window.
#include "calcmenus/calc_form.h"
#include "engine/engine_data.h"
#include "platform/prompter.h"

namespace vm {

struct CalcUseResult {
  bool close = false;    // the window closes
  bool written = false;  // the spec store took the result
};

// `currentComponent` picks the intercooler the intercooler calculator
// writes. Only a write marks the engine changed.
CalcUseResult UseCalcValue(const CalcForm& form, EngineData& engine, int currentComponent,
                           Prompter& prompter);

}  // namespace vm
