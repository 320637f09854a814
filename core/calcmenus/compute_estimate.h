#pragma once
// Turning the calculation window's rows into its outputs: the unit
// constants of a run, the calculators the window can compute, by number,
// each with its optional pre-fill from the specs, and the shared duct area.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "calcmenus/calc_description.h"
#include "calcmenus/calc_form.h"
#include "calcmenus/opener_fields.h"
#include "editors/editor_hooks.h"
#include "engine/engine_data.h"
#include "platform/prompter.h"
#include "settings/preferences.h"

namespace vm {

struct CalcUnits {
  double LengthToInches = 1;          // a displayed length times this is inches
  std::string LengthUnitText = "\"";  // "mm" or the inch mark
  double CcPerCubicInchDivisor = 1;   // a displayed volume over this is cubic inches
  double MetricThousandth = 1;
  std::string BoreStrokeFormat = "#######.###";
};

// The constants of a run in millimetres or in inches.
CalcUnits CalcUnitsFor(bool metric);

// What one computation works with: `units` are those of `prefs`.
struct EstimateContext {
  CalcForm& form;
  const CalcUnits& units;
  const OpenerFields& opener;
  const EngineData& engine;
  const Preferences& prefs;
  Prompter& prompter;
  // The program folder, whose tables a calculator reads.
  const std::filesystem::path& folder;
};

using CalcStep = void (*)(EstimateContext& context);

struct Calculator {
  CalcStep prefill = nullptr;  // fills rows from the specs when the window loads
  CalcStep compute = nullptr;
};

// The calculators by number. A calculator joins the window by one entry
// here; tests may add their own. One for the program: a table of what each
// calculator does, not of anything a run or a window holds.
std::map<int, Calculator>& CalcDispatch();

// True when calculator `number` can be computed, so the buttons that open
// it are live.
bool CalcMenuAvailable(int number);
// True when a "Clc" button for calculator `number` opens something: the
// calculation window is part of the program and can compute it.
bool CalcButtonLive(int number);

// Runs the pre-fill, or the computation, of the form's calculator with the
// unit constants and defaults of `prefs` as they are now. A calculator
// without one does nothing. A computation that fails leaves no result
// (output 0 empty) and returns the failure, which only a load reports.
// The calculators' tables are read from the program folder `folder`.
std::optional<CalcLoadFailure> RunCalcPrefill(CalcForm& form, const OpenerFields& opener,
                                              const EngineData& engine, Prompter& prompter,
                                              const Preferences& prefs,
                                              const std::filesystem::path& folder);
std::optional<CalcLoadFailure> ComputeEstimate(CalcForm& form, const OpenerFields& opener,
                                               const EngineData& engine, Prompter& prompter,
                                               const Preferences& prefs,
                                               const std::filesystem::path& folder);

// The cross-section of a duct of dimensions a by b: the rectangle and the
// slot with half-circle ends, whose end diameter is the smaller dimension
// (the first when they are equal).
struct PortArea {
  double rectangle = 0;
  double roundedEnds = 0;
};
PortArea RoundedPortArea(double a, double b);

}  // namespace vm
