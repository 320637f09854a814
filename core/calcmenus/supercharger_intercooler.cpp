/*
 * Holds four independent calculations for supercharger and turbo parts: a pulley ratio, an air
 * flow by volume, a nozzle diameter and an intercooler rating. Each reads its rows, blanks the
 * result when an input it needs is empty or not positive where it would divide, and formats the
 * rest. ComputeNozzleDiameter also switches rows on and off to follow its method and housing
 * choices, and PrefillNozzleDiameter supplies the flow it can start from.
 */
#include "calcmenus/supercharger_intercooler.h"

#include <cmath>

#include "platform/number_forms.h"

namespace vm {

namespace {

// Nozzle diameter rows.
constexpr int kMethodRow = 1;
constexpr int kIslandRow = 2;
constexpr int kHousingRow = 3;
constexpr int kAreaRatioRow = 4;
constexpr int kRadiusRow = 5;
constexpr int kAreaRow = 6;
constexpr int kByNozzleArea = 1;
// The turbo editor's island CFM of a stage is item 6 x stage.
constexpr int kTurboStageItems = 6;

constexpr double kCircle = 3.1416;
constexpr double kStandardRankine = 520;
constexpr double kStandardInchesHg = 29.92;
constexpr double kStandardDensity = 0.0763;  // lb per cubic foot
constexpr double kIntercoolerRatingDrop = 10;

bool AnyEmpty(const CalcForm& form, std::initializer_list<int> rows) {
  for (int k : rows) {
    if (form.RowEmpty(k)) return true;
  }
  return false;
}

// The diameter of a circle of `area`, shown in the display unit; no area
// is no result.
std::string DiameterText(double area, double toDisplay) {
  // Written as a negated test so that a NaN area is blank as well.
  if (!(area > 0)) return "";
  return FormatMask(2 * std::sqrt(area / kCircle) * toDisplay, "###.00");
}

void EnableRows(CalcForm& form, int first, int last, bool enabled) {
  for (int k = first; k <= last; ++k) form.EnableRow(k, enabled);
}

}  // namespace

void ComputeBeltRatio(EstimateContext& context) {
  CalcForm& form = context.form;
  const double blower = form.RowValue(1);
  form.SetOutput(0, blower > 0 ? FormatMask(form.RowValue(2) / blower, "#####.00") : "");
}

void ComputeIslandCfm(EstimateContext& context) {
  CalcForm& form = context.form;
  const double rankine = form.RowValue(2);
  const double inchesHg = form.RowValue(3);
  if (AnyEmpty(form, {1, 2, 3}) || rankine <= 0 || inchesHg <= 0) {
    form.SetOutput(0, "");
    return;
  }
  // Standard density scaled down by heat and up by pressure. At 520 and 29.92 it stays 0.0763, so
  // a mass flow of 10 gives 131 CFM.
  const double density =
      (kStandardRankine / rankine) * (inchesHg / kStandardInchesHg) * kStandardDensity;
  form.SetOutput(0, FormatMask(form.RowValue(1) / density, "#####"));
}

void PrefillNozzleDiameter(EstimateContext& context) {
  CalcForm& form = context.form;
  // CalcMenuSide carries the stage number here, so stage 2 reads item 12.
  form.Row(kIslandRow).text = context.opener.SpecData(kTurboStageItems * form.CalcMenuSide);
}

void ComputeNozzleDiameter(EstimateContext& context) {
  CalcForm& form = context.form;
  const double l = context.units.LengthToInches;
  const int method = form.RowChoice(kMethodRow);
  if (method < 0) {
    EnableRows(form, kIslandRow, kAreaRow, false);
    return;
  }
  if (method == 0) {
    EnableRows(form, kHousingRow, kAreaRow, false);
    form.EnableRow(kIslandRow, true);
    if (form.RowEmpty(kIslandRow)) {
      form.SetOutput(0, "");
      return;
    }
    // The flow times 0.0046 is taken as square inches, and 1 / l turns the diameter into the
    // display unit. A flow of 500 gives 2.3 square inches, a diameter of 1.71 inches.
    form.SetOutput(0, DiameterText(form.RowValue(kIslandRow) * 0.004 * 1.15, 1 / l));
    return;
  }
  // Turns the whole group on first; the housing branches then switch off what they do not use, so
  // this must come before them.
  EnableRows(form, kHousingRow, kAreaRow, true);
  form.EnableRow(kIslandRow, false);
  const int housing = form.RowChoice(kHousingRow);
  if (housing < 0) {
    form.SetOutput(0, "");
    EnableRows(form, kAreaRatioRow, kAreaRow, false);
  } else if (housing == kByNozzleArea) {
    EnableRows(form, kAreaRatioRow, kRadiusRow, false);
    // Square centimetres in millimetre mode, the diameter in millimetres.
    const bool metric = context.units.LengthUnitText == "mm";
    // Times 100 makes square millimetres, so the root is already in millimetres and needs no
    // further conversion: 10 becomes 1000, a diameter of 35.68.
    const double area = form.RowValue(kAreaRow) * (metric ? 100 : 1);
    form.SetOutput(0, form.RowEmpty(kAreaRow) ? "" : DiameterText(area, 1));
  } else {
    // The A/R is quoted in inches whatever the radius is measured in.
    form.EnableRow(kAreaRow, false);
    // Only the radius needs converting to inches: a ratio of 0.8 at a radius of 2.5 inches gives 2
    // square inches, a diameter of 1.60.
    const double area = form.RowValue(kRadiusRow) * form.RowValue(kAreaRatioRow) * l;
    form.SetOutput(0, AnyEmpty(form, {kAreaRatioRow, kRadiusRow}) ? "" : DiameterText(area, 1 / l));
  }
}

void ComputeIntercoolerCfm(EstimateContext& context) {
  CalcForm& form = context.form;
  const double drop = form.RowValue(2);
  if (AnyEmpty(form, {1, 2}) || drop <= 0) {
    form.SetOutput(0, "");
    return;
  }
  // Flow follows the square root of the pressure drop, so a flow of 500 measured at a drop of 2.5
  // is rated at 500 * sqrt(10 / 2.5) = 1000.
  form.SetOutput(0,
                 FormatMask(form.RowValue(1) * std::sqrt(kIntercoolerRatingDrop / drop), "#####"));
}

}  // namespace vm
