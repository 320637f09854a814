/*
 * Computes two estimate forms: the flow rating of an air cleaner and the area of a carburettor or
 * throttle body. Each has a prefill step and a compute step; the compute step reads the chosen
 * way, enables just the rows that way uses, and writes output 0. The carburettor prefill must run
 * first, because it stores the note that the compute step later puts back.
 */
#include "calcmenus/air_cleaner_carb_area.h"

#include <cmath>

#include "platform/number_forms.h"

namespace vm {

const std::string kCarbAreaFromCfmNote =
    "Total CFM of carb or throttle body at 20.4\" water (1.5\" mercury).  This simple estimate "
    "assumes duct is somewhat larger than throttle area itself.";

namespace {

// Air cleaner rows.
constexpr int kWayRow = 1;
constexpr int kElementWidthRow = 2;
constexpr int kElementHeightRow = 3;
constexpr int kFirstElementRow = 4;
constexpr int kSecondElementRow = 5;
constexpr int kMeasuredFlowRow = 6;
constexpr int kMeasuredDropRow = 7;

constexpr int kFixedRating = 0;
constexpr int kCircularElement = 1;
constexpr int kMeasuredFlow = 3;
constexpr double kAirCleanerRatingDrop = 3;

// Carburettor area rows.
constexpr int kAreaWayRow = 1;
constexpr int kRatingRow = 2;
constexpr int kPrimaryCountRow = 3;
constexpr int kPrimaryBoreRow = 4;
constexpr int kSecondaryCountRow = 5;
constexpr int kSecondaryBoreRow = 6;

void EnableRows(CalcForm& form, int first, int last, bool enabled) {
  for (int k = first; k <= last; ++k) form.EnableRow(k, enabled);
}

}  // namespace

// Fitted curve from a flow rating to a diameter in inches: 600 gives about 2.62. A negative rating
// has no square root, so the caller must rule it out; 0 still gives 0.2.
double ThrottleDiameterOfRating(double cfm) {
  return -0.000286 * cfm + 0.0509 * std::sqrt(cfm) + 0.272 * std::pow(cfm, 0.25) + 0.2;
}

void PrefillAirCleaner(EstimateContext& context) { context.form.Row(kWayRow).listRaise = 50; }

void ComputeAirCleaner(EstimateContext& context) {
  CalcForm& form = context.form;
  const CalcUnits& units = context.units;
  // Sizes are converted to inches first because the rating factor below applies per square inch.
  double width = form.RowValue(kElementWidthRow) * units.LengthToInches;
  const double height = form.RowValue(kElementHeightRow) * units.LengthToInches;
  const int way = form.RowChoice(kWayRow);
  if (way < 0 || way == kFixedRating) {
    EnableRows(form, kElementWidthRow, kMeasuredDropRow, false);
    // No air cleaner at all: a rating far beyond any engine's flow.
    form.SetOutput(0, way == kFixedRating ? "100000" : "");
    return;
  }
  if (way == kMeasuredFlow) {
    EnableRows(form, kElementWidthRow, kSecondElementRow, false);
    EnableRows(form, kMeasuredFlowRow, kMeasuredDropRow, true);
    const double drop = form.RowValue(kMeasuredDropRow);
    // Flow varies with the square root of the pressure drop, so the measurement is scaled to a
    // drop of 3: 600 measured at 1.5 becomes about 849. A drop of zero or less would break the
    // division and gives 0.
    const double flow =
        drop > 0 ? form.RowValue(kMeasuredFlowRow) * std::sqrt(kAirCleanerRatingDrop / drop) : 0;
    form.SetOutput(0, FormatMask(flow, "######"));
    return;
  }
  // Both groups are set on each pass, since the way chosen before may have left them the other way
  // round.
  EnableRows(form, kElementWidthRow, kSecondElementRow, true);
  EnableRows(form, kMeasuredFlowRow, kMeasuredDropRow, false);
  if (way == kCircularElement) {
    form.Row(kElementWidthRow).label = "Diameter, " + units.LengthUnitText;
    width *= 3.14;  // the element's circumference
  } else {
    form.Row(kElementWidthRow).label = "Width, " + units.LengthUnitText;
  }
  // Five per square inch of element face: a round element 10 inches across and 3 high gives 31.4 *
  // 5 * 3 = 471.
  double rating = width * 5 * height;
  const int first = form.RowChoice(kFirstElementRow);
  if (first == 1) rating *= 1.4;
  // Either list left without a choice zeroes the rating, and the output then stays blank rather
  // than showing a half-answered estimate.
  if (first < 0) rating = 0;
  const int second = form.RowChoice(kSecondElementRow);
  if (second == 0) rating *= 0.7;
  if (second < 0) rating = 0;
  form.SetOutput(0, rating == 0 ? "" : FormatMask(rating, "######"));
}

void PrefillCarbArea(EstimateContext& context) {
  CalcForm& form = context.form;
  // The form's own note is set aside for the bore way. Run this once per form: a second call would
  // save the emptied note over it.
  form.SavedNoteText = form.noteText;
  form.noteText.clear();
  form.Row(kRatingRow).text = context.opener.SpecData(7);
}

void ComputeCarbArea(EstimateContext& context) {
  CalcForm& form = context.form;
  // There is no separate metric flag here; a length factor other than 1 means metric units.
  const bool metric = context.units.LengthToInches != 1;
  double area = 0;
  const int way = form.RowChoice(kAreaWayRow);
  if (way < 0) {
    EnableRows(form, kRatingRow, kSecondaryBoreRow, false);
  } else if (way == 0) {
    form.noteText = kCarbAreaFromCfmNote;
    form.EnableRow(kRatingRow, true);
    EnableRows(form, kPrimaryCountRow, kSecondaryBoreRow, false);
    const double cfm = form.RowValue(kRatingRow);
    // The curve has no value below nothing.
    if (cfm >= 0) {
      const double d = ThrottleDiameterOfRating(cfm);
      // A rating of 600 gives about 5.40 square inches, or 34.82 square centimetres after the
      // metric step.
      area = 3.1416 * (d / 2) * (d / 2);
      if (metric) area *= 2.54 * 2.54;
    }
  } else {
    // Puts the form's own note back, as the rating way may have replaced it.
    form.noteText = form.SavedNoteText;
    form.EnableRow(kRatingRow, false);
    EnableRows(form, kPrimaryCountRow, kSecondaryCountRow, true);
    const double secondaries = form.RowValue(kSecondaryCountRow);
    // The secondary bore matters only when there are secondaries; with a count of 0 its term in
    // the sum is zero whatever the row still holds.
    form.EnableRow(kSecondaryBoreRow, secondaries > 0);
    const double d1 = form.RowValue(kPrimaryBoreRow);
    const double d2 = form.RowValue(kSecondaryBoreRow);
    // 0.7854 is pi / 4, so each term is count times circle area: two 1.75 inch primaries alone
    // give 4.81. In metric, two 44 mm bores give 3041 before the division and 30.41 after it.
    area = 0.7854 * form.RowValue(kPrimaryCountRow) * d1 * d1 + 0.7854 * secondaries * d2 * d2;
    if (metric) area /= 100;  // square millimetres to square centimetres
  }
  form.SetOutput(0, area == 0 ? "" : FormatMask(area, "##.00"));
}

}  // namespace vm
