/*
 * Estimates bearing friction, rotating inertia and the bore or stroke for a wanted displacement.
 * The prefills copy values from the opening editor's boxes into rows and notes. ComputeBearingCoef
 * and ComputeInertia then take bore and cylinder count from the engine's specs, while
 * ComputeBoreStroke works from the form's rows alone. Results that cannot be related to an engine
 * size are left blank.
 */
#include "calcmenus/short_block_estimators.h"

#include <cmath>

#include "engine/spec_slots.h"
#include "platform/number_forms.h"

namespace vm {
namespace {

// The short block editor's boxes.
constexpr int kBoreBox = 0;
constexpr int kStrokeBox = 1;
constexpr int kCylindersBox = 2;

constexpr int kBearingKindRow = 10;
constexpr int kRollerBearings = 1;
constexpr int kScaleRow = 1;

}  // namespace

void PrefillBearingCoef(EstimateContext& context) {
  CalcForm& form = context.form;
  const OpenerFields& opener = context.opener;
  form.noteText +=
      " " + opener.SpecData(kBoreBox) + " and # of Cylinders = " + opener.SpecData(kCylindersBox) +
      "." + form.SpecsNoteSuffix +
      "\r(Use similar dimensions for roller bearings, diameter measured to middle of "
      "roller, width is width of roller or diameter of balls.  Calculations for Roller "
      "Bearings are Very approximate.)";
  form.Row(4).text = opener.SpecData(kCylindersBox);
  // Position 0 is not the roller choice, so the form starts without the roller adjustment.
  form.Row(kBearingKindRow).listIndex = 0;
}

void ComputeBearingCoef(EstimateContext& context) {
  CalcForm& form = context.form;
  // One bearing set takes three consecutive rows, the first times the second squared times the
  // third, weighted by its share. The third set counts for a quarter.
  const auto set = [&form](int first, double share) {
    const double diameter = form.RowValue(first + 1);
    return share * form.RowValue(first) * diameter * diameter * form.RowValue(first + 2);
  };
  double s = 6 * (set(1, 1) + set(4, 1) + set(7, 0.25));
  // Pulls the sum towards 0.5, keeping a third of the distance: 6.5 becomes 0.5 + 0.33 * 6 = 2.48.
  // A zero sum is left out, since it would otherwise turn into a coefficient with no bearings
  // entered.
  if (form.RowChoice(kBearingKindRow) == kRollerBearings && s > 0) s = 0.5 + 0.33 * (s - 0.5);
  // The coefficient is a ratio of lengths, so it needs no unit conversion;
  // without a bore or a cylinder count there is nothing to relate it to.
  const double bore = context.engine.Number(slot::Bore);
  const double cylinders = context.engine.Number(slot::CylinderCount);
  if (bore <= 0 || cylinders <= 0) {
    form.SetOutput(0, "");
    return;
  }
  // Adding 0.5 before the floor rounds to two decimals. A sum of 600 with bore 4 and 8 cylinders
  // gives 60000 / 64 / 8 = 117.19, so 1.17.
  form.SetOutput(0, PlainText(std::floor(100 * s / (bore * bore * bore) / cylinders + 0.5) / 100));
}

void PrefillInertia(EstimateContext& context) {
  CalcForm& form = context.form;
  const double bore = LeadingNumber(context.opener.SpecData(kBoreBox));
  const double displacement = bore * bore * 0.7854 *
                              LeadingNumber(context.opener.SpecData(kStrokeBox)) *
                              LeadingNumber(context.opener.SpecData(kCylindersBox));
  const bool metric = context.units.LengthToInches != 1;
  form.noteText += " " +
                   (metric ? FormatMask(displacement * 0.001, "#####0.0") + " ccs."
                           : FormatMask(displacement, "###0.0") + " cu in.") +
                   form.SpecsNoteSuffix;
}

void ComputeInertia(EstimateContext& context) {
  CalcForm& form = context.form;
  const double l = context.units.LengthToInches;
  const double bore = context.engine.Number(slot::Bore) * l;
  const double stroke = context.engine.Number(slot::Stroke) * l;
  const double cylinders = context.engine.Number(slot::CylinderCount);
  // Rounded to a tenth of a cubic inch before it enters the estimate.
  const double cubicInches = std::floor(10 * bore * bore * 0.7854 * stroke * cylinders + 0.5) / 10;
  const int choice = form.RowChoice(kScaleRow);
  for (int k = 2; k <= 5; ++k) form.EnableRow(k, choice >= 0);
  if (choice < 0) {
    form.SetOutput(0, "");
    return;
  }
  // The engine's own parts, scaled by the choice, then two solid discs:
  // weight times the diameter in feet squared, over 8.
  const double engineParts = (1 - 0.2 * choice) * (0.1 + 0.007 * cubicInches);
  const auto disc = [&form, l](int row) {
    const double feet = form.RowValue(row + 1) / 12 * l;
    return 0.125 * form.RowValue(row) * feet * feet;
  };
  const double withFirst = engineParts + disc(2);
  // The second result stops at the first disc; the main result adds the other one from rows 4 and
  // 5.
  form.SetOutput(1, FormatMask(withFirst, "####.00"));
  form.SetOutput(0, FormatMask(withFirst + disc(4), "###.00"));
}

void PrefillBoreStroke(EstimateContext& context) {
  CalcForm& form = context.form;
  // The known dimension is the one not being solved for: the stroke when the bore is wanted,
  // otherwise the bore.
  form.Row(2).text =
      context.opener.SpecData(form.CalcMenuNumber == kBoreCalculator ? kStrokeBox : kBoreBox);
  form.Row(3).text = context.opener.SpecData(kCylindersBox);
}

void ComputeBoreStroke(EstimateContext& context) {
  CalcForm& form = context.form;
  const double l = context.units.LengthToInches;
  const double displacement = form.RowValue(1) / context.units.CcPerCubicInchDivisor;
  const double other = form.RowValue(2) * l;
  const double cylinders = form.RowValue(3);
  // Cleared first, so the early returns below leave a blank result.
  form.SetOutput(0, "");
  if (displacement == 0 || other == 0 || cylinders == 0) return;
  constexpr double kQuarterCircle = 3.14159 / 4;
  // The bore branch yields the bore squared, rooted further down once it is known to be positive.
  // For 350 cubic inches and 8 cylinders, stroke 3.5 gives 43.75 / 3.5 / 0.7854 = 15.92, a bore of
  // 3.99; bore 4 gives a stroke of 3.48.
  double result = form.CalcMenuNumber == kBoreCalculator
                      ? displacement / cylinders / other / kQuarterCircle
                      : displacement / cylinders / (other * other) / kQuarterCircle;
  // Negative entries give no physical bore or stroke.
  if (result <= 0) return;
  if (form.CalcMenuNumber == kBoreCalculator) result = std::sqrt(result);
  form.SetOutput(0, FormatMask(result / l, context.units.BoreStrokeFormat));
}

}  // namespace vm
