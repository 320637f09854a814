/*
 * Connects calculator numbers to the functions that fill and compute the calculation window. A
 * request for a prefill or an estimate goes through one shared runner, which looks the form's
 * number up in the table, works out the units from the current preferences, bundles everything
 * into a context and calls the step. Steps report results by writing to the form; an exception
 * becomes a returned failure. The menu and button checks read the same table, so an added entry
 * takes effect in all of them at once.
 */
#include "calcmenus/compute_estimate.h"

#include <exception>

#include "calcmenus/air_cleaner_carb_area.h"
#include "calcmenus/air_meter_restrictor.h"
#include "calcmenus/carb_cfm.h"
#include "calcmenus/compression_ratio.h"
#include "calcmenus/dew_point.h"
#include "calcmenus/exhaust_collector.h"
#include "calcmenus/flow_coef_estimators.h"
#include "calcmenus/plenum_volume.h"
#include "calcmenus/port_diameter.h"
#include "calcmenus/short_block_estimators.h"
#include "calcmenus/spring_rate.h"
#include "calcmenus/supercharger_intercooler.h"
#include "calcmenus/taper.h"
#include "calcmenus/valve_angle_antireversion.h"
#include "calcmenus/valve_train_mass.h"
#include "calcmenus/venturi_cd.h"

namespace vm {

CalcUnits CalcUnitsFor(bool metric) {
  CalcUnits units;
  if (metric) {
    units.LengthToInches = 1 / 25.4;
    units.LengthUnitText = "mm";
    units.CcPerCubicInchDivisor = 16.39;
    units.MetricThousandth = 1.0 / 1000;
    units.BoreStrokeFormat = "#######.##";
  }
  return units;
}

// Built on the first call and shared from then on. Callers get the table itself, not a copy, so
// entries they add or change are seen by every later lookup. Each number can have only one entry,
// but several numbers may share the same functions.
std::map<int, Calculator>& CalcDispatch() {
  static std::map<int, Calculator> table = {
      {50, {nullptr, ComputeDewPoint}},
      {30, {nullptr, ComputeValveMass}},
      {31, {nullptr, ComputeRockerStiffness}},
      {32, {nullptr, ComputeLifterMass}},
      {34, {nullptr, ComputeSpringRate}},
      {40, {nullptr, ComputeBeltRatio}},
      {41, {nullptr, ComputeBeltRatio}},
      {42, {PrefillAirMeterRestrictor, ComputeAirMeterRestrictor}},
      {43, {PrefillAirMeterRestrictor, ComputeAirMeterRestrictor}},
      {45, {nullptr, ComputeIslandCfm}},
      {46, {PrefillNozzleDiameter, ComputeNozzleDiameter}},
      {47, {nullptr, ComputeIntercoolerCfm}},
      {9, {PrefillCarbCfm, ComputeCarbCfm}},
      {22, {nullptr, ComputeCarbFlowBench}},
      {10, {PrefillAirCleaner, ComputeAirCleaner}},
      {29, {PrefillCarbArea, ComputeCarbArea}},
      {11, {nullptr, ComputeVenturiCd}},
      {12, {PrefillPlenumVolume, ComputePlenumVolume}},
      {16, {nullptr, ComputeExhaustCfm}},
      {17, {PrefillCollector, ComputeCollector}},
      {24, {PrefillTaper, ComputeTaper}},
      {1, {PrefillBearingCoef, ComputeBearingCoef}},
      {2, {PrefillInertia, ComputeInertia}},
      {61, {PrefillBoreStroke, ComputeBoreStroke}},
      {62, {PrefillBoreStroke, ComputeBoreStroke}},
      {6, {PrefillCompressionRatio, ComputeCompressionRatio}},
      {35, {PrefillValveAngles, ComputeValveAngles}},
      {5, {PrefillAntiReversion, ComputeAntiReversion}},
      {3, {PrefillPortDiameter, ComputePortDiameter}},
      {7, {PrefillPortDiameter, ComputePortDiameter}},
      {14, {PrefillPortDiameter, ComputePortDiameter}},
      {4, {PrefillFlowCoef, ComputeFlowCoef}},
      {8, {PrefillFlowCoef, ComputeFlowCoef}},
      {15, {PrefillFlowCoef, ComputeFlowCoef}},
  };
  return table;
}

// An entry that has only a prefill does not count as available.
bool CalcMenuAvailable(int number) {
  const auto found = CalcDispatch().find(number);
  return found != CalcDispatch().end() && found->second.compute != nullptr;
}

bool CalcButtonLive(int number) {
  return static_cast<bool>(EditorWindowHooks().OpenCalcWindow) && CalcMenuAvailable(number);
}

namespace {

// The member pointer selects prefill or compute, so both steps get the same lookup, units and
// fault handling.
std::optional<CalcLoadFailure> RunStep(CalcStep Calculator::*which, CalcForm& form,
                                       const OpenerFields& opener, const EngineData& engine,
                                       Prompter& prompter, const Preferences& prefs,
                                       const std::filesystem::path& folder) {
  const auto found = CalcDispatch().find(form.CalcMenuNumber);
  // An unknown number and an absent step both count as success, so calculators without a prefill
  // load without a failure.
  if (found == CalcDispatch().end() || !(found->second.*which)) return std::nullopt;
  const CalcUnits units = CalcUnitsFor(prefs.MetricUnits());
  // The context holds references, among them one to the local units, so a step must not keep it
  // after returning.
  EstimateContext context{form, units, opener, engine, prefs, prompter, folder};
  try {
    (found->second.*which)(context);
  } catch (const std::exception& fault) {
    // A throw skips whatever the step still had to do, so row checking is switched back on here,
    // and output 0 is emptied so that an earlier result does not stand as the answer. Rows already
    // changed by the step keep their new values.
    form.RowCheckSuppressed = 0;
    form.SetOutput(0, "");
    return CalcLoadFailure{5, fault.what()};
  }
  return std::nullopt;
}

}  // namespace

std::optional<CalcLoadFailure> RunCalcPrefill(CalcForm& form, const OpenerFields& opener,
                                              const EngineData& engine, Prompter& prompter,
                                              const Preferences& prefs,
                                              const std::filesystem::path& folder) {
  // A failed prefill does not block the estimate: the load calls the computation next, on whatever
  // rows are there.
  return RunStep(&Calculator::prefill, form, opener, engine, prompter, prefs, folder);
}

std::optional<CalcLoadFailure> ComputeEstimate(CalcForm& form, const OpenerFields& opener,
                                               const EngineData& engine, Prompter& prompter,
                                               const Preferences& prefs,
                                               const std::filesystem::path& folder) {
  return RunStep(&Calculator::compute, form, opener, engine, prompter, prefs, folder);
}

PortArea RoundedPortArea(double a, double b) {
  PortArea area;
  area.rectangle = a * b;
  // The straight part is the smaller side times the difference of the sides, and the two half
  // circles together make one full circle. For 2 by 1 that is 1 + 0.7854 = 1.7854 against a
  // rectangle of 2; equal sides leave just the circle.
  area.roundedEnds = b < a ? b * (a - b) + 0.7854 * b * b : a * (b - a) + 0.7854 * a * a;
  return area;
}

}  // namespace vm
