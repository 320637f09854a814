/*
 * Derives flow coefficients for a head's valves, or for a runner attached to the head, from bench
 * readings typed into a form. PrefillFlowCoef comes first: it writes the valve count, diameter and
 * lift limits into rows, and ComputeFlowCoef reads the count and diameter back. ComputeFlowCoef
 * evaluates the first bench point in inches, then either fits a curve through up to three points
 * or separates the runner's loss from the head's. Missing readings end in a blank result.
 */
#include "calcmenus/flow_coef_estimators.h"

#include <cmath>
#include <vector>

#include "engine/spec_slots.h"
#include "filelib/flow_curve_fit.h"
#include "platform/number_forms.h"
#include "settings/preferences.h"

namespace vm {
namespace {

constexpr int kValveCountRow = 2;
constexpr int kDiameterRow = 3;
constexpr int kLiftRow = 4;
constexpr int kFlowRow = 5;
constexpr int kPointsRow = 6;  // the valve calculator's point count
constexpr int kRunnerRow = 6;  // the runner calculators' diameter
constexpr int kRunnerFlowRow = 7;
constexpr int kRatingOutput = 1;
// A runner's coefficient on its own section is held to this.
constexpr double kRunnerCoefCap = 3;

std::string Plural(int count) { return count > 1 ? "s" : ""; }

// Gives a lift near factor / 80 of the diameter, rounded to whole steps of 0.05. A diameter of 2
// with factor 10 gives 20 / 4 = 5 steps, so 0.25; factor 30 gives 15 steps, so 0.75.
double LiftStep(double factor, double diameter) {
  return 0.05 * std::floor(factor * diameter / 4 + 0.5);
}

void NoResult(CalcForm& form) {
  form.SetOutput(0, "");
  form.outputs[kRatingOutput].shown = false;
}

}  // namespace

FlowLiftWindow SetFlowLiftRange(double valveDiameter, int calculator) {
  const bool valve = calculator == kValveFlowCoefCalculator;
  const double low = LiftStep(valve ? 10 : 17, valveDiameter);
  FlowLiftWindow window{FormatMask(low, "##.000"),
                        FormatMask(LiftStep(valve ? 30 : 35, valveDiameter), "##.000")};
  // A zero or very small diameter rounds both ends to the same step, so the high end moves up one
  // step to keep the window open: a diameter of 0 gives 0 to 0.05.
  if (LeadingNumber(window.low) == LeadingNumber(window.high)) {
    window.high = FormatMask(low + 0.05, "##.000");
  }
  return window;
}

void PrefillFlowCoef(EstimateContext& context) {
  CalcForm& form = context.form;
  const EngineData& engine = context.engine;
  const int side = form.CalcMenuSide;
  const bool valve = form.CalcMenuNumber == kValveFlowCoefCalculator;
  // The head window's own boxes for its calculator; the stored specs for
  // the runner windows.
  const double diameter =
      valve ? LeadingNumber(context.opener.SpecData(8 * side + 1))
            : engine.Number(side == 1 ? slot::ExhaustValveDiameter : slot::IntakeValveDiameter);
  const int layout = valve ? context.opener.CmbSpecData(8 * side)
                           : static_cast<int>(std::lround(engine.Number(
                                 side == 1 ? slot::ExhaustValvesPorts : slot::IntakeValvesPorts)));
  const double runner =
      engine.Number(side == 1 ? slot::HeaderPrimaryDiameter : slot::IntakeRunnerDiameter);
  const FlowLiftWindow window = SetFlowLiftRange(diameter, form.CalcMenuNumber);
  int valves = 1;
  int ports = 1;
  // Layout 0 or no selection means one valve and one port, 1 two valves on one port, 2 two valves
  // and two ports, 3 three valves on one port, and 4 or more three valves and three ports.
  if (layout >= 1) valves = layout == 1 || layout == 2 ? 2 : 3;
  if (layout == 2) ports = 2;
  if (layout >= 4) ports = 3;
  const std::string diameterText = FormatMask(diameter, "##.000");
  form.noteText = "Enter flow data for " + std::to_string(valves) + "   " + diameterText +
                  "\" diameter " + form.SideWord + " valve" + Plural(valves) +
                  " at a valve lift from " + window.low + "\" to " + window.high + "\" .";
  form.Row(kLiftRow).high = LeadingNumber(window.high);
  form.Row(kLiftRow).low = LeadingNumber(window.low);
  form.Row(kDiameterRow).text = diameterText;
  form.Row(kValveCountRow).text = std::to_string(valves);
  form.EnableRow(kValveCountRow, false);
  form.EnableRow(kDiameterRow, false);
  form.Row(1).text = context.prefs.DefaultTestPressure;
  if (valve) return;
  const std::string runners = std::to_string(ports) + " Runner" + Plural(ports);
  form.groupTitles[1] += runners;
  form.Row(kRunnerRow).text = FormatMask(runner, "##.00");
  form.Row(kRunnerFlowRow).label += runners + ", CFM";
  form.noteText += "\rFor Flow with Runner, enter flow obtained at the same lift with the " +
                   std::to_string(ports) + " runner" + Plural(ports) + " attached to head.";
}

void ComputeFlowCoef(EstimateContext& context) {
  CalcForm& form = context.form;
  const bool valve = form.CalcMenuNumber == kValveFlowCoefCalculator;
  int points = 1;
  if (valve) {
    const int choice = form.RowChoice(kPointsRow);
    // Choices 1 and 2 mean two and three points; no choice or another one leaves a single point.
    // Rows 7 and 8 hold the second point's lift and flow, rows 9 and 10 the third's.
    if (choice == 1 || choice == 2) points = choice + 1;
    for (int k = 7; k <= 10; ++k) form.EnableRow(k, points >= (k <= 8 ? 2 : 3));
  }
  const double l = context.units.LengthToInches;
  const double pressure = FlowBenchPressure(form.RowValue(1));
  const int valves = static_cast<int>(std::lround(form.RowValue(kValveCountRow)));
  const double diameter = form.RowValue(kDiameterRow) * l;
  if (form.RowEmpty(kLiftRow) || form.RowEmpty(kFlowRow)) {
    NoResult(form);
    return;
  }
  std::vector<FlowPoint> bench{{form.RowValue(kLiftRow) * l, form.RowValue(kFlowRow)}};
  if (points >= 2) bench.push_back({form.RowValue(7) * l, form.RowValue(8)});
  if (points >= 3) bench.push_back({form.RowValue(9) * l, form.RowValue(10)});
  const FlowPointValue first = EvaluateFlowPoint(bench[0], pressure, diameter, valves);
  if (first.area == 0) {
    NoResult(form);
    return;
  }
  if (valve) {
    // No point with a measured coefficient (all flows 0, or a bench
    // pressure at or below the atmosphere) fits nothing.
    const FlowCurveFit fit = FitCurve(bench, pressure, diameter, valves);
    if (!fit.fitted) {
      NoResult(form);
      return;
    }
    // The fit gives its coefficient as text in hundredths, so 60 becomes 0.6.
    form.SetOutput(0, FormatMask(LeadingNumber(fit.coefficientText) * 0.01, "##.000"));
    form.SetOutput(kRatingOutput, fit.rating);
    form.outputs[kRatingOutput].shown = true;
    return;
  }
  const double runner = form.RowValue(kRunnerRow) * l;
  const double headAlone = first.coefficient;
  double withRunner =
      EvaluateFlowPoint({bench[0].lift, form.RowValue(kRunnerFlowRow)}, pressure, diameter, valves)
          .coefficient;
  // Without both coefficients and a runner section there is nothing to
  // refer the runner's loss to.
  if (form.RowEmpty(kRunnerRow) || form.RowEmpty(kRunnerFlowRow) || headAlone <= 0 ||
      withRunner <= 0 || runner <= 0) {
    form.SetOutput(0, "");
    return;
  }
  // Equal coefficients would divide by zero in the next step, and a larger one with the runner
  // would put a negative number under the root. Holding it just below the head's keeps the result
  // finite.
  if (withRunner >= headAlone) withRunner = 0.999 * headAlone;
  // Losses add as inverse squares, so the runner's part is the difference. With 0.6 for the head
  // alone and 0.5 with the runner, 4 - 2.778 = 1.222, and 1 / sqrt(1.222) = 0.905.
  const double onValve = 1 / std::sqrt(1 / (withRunner * withRunner) - 1 / (headAlone * headAlone));
  // Refers the coefficient to the runner's section instead of the valve area: 0.905 on an area of
  // 2.4 with a runner diameter of 2 gives 0.905 * 2.4 / 3.1416 = 0.69.
  double onRunner = onValve * first.area / (0.7854 * runner * runner);
  if (onRunner > kRunnerCoefCap) onRunner = kRunnerCoefCap;
  form.SetOutput(0, FormatMask(onRunner, "####.00"));
}

}  // namespace vm
