/*
 * Finds the full taper angle between two ends of an intake runner or exhaust collector.
 * PrefillTaper copies the entrance diameter from the opening editor and quotes the length in the
 * note. ComputeTaper reads that length from the editor again, has TaperEndDiameter reduce each end
 * to an equivalent circle, and turns the difference into degrees.
 */
#include "calcmenus/taper.h"

#include <cmath>

#include "platform/number_forms.h"

namespace vm {

namespace {

constexpr int kEntranceKindRow = 1;
constexpr int kExitKindRow = 6;
constexpr int kEntranceDiameterRow = 2;

// The opener's fields: the intake editor's runner diameter and length,
// the exhaust editor's collector length and diameter.
constexpr int kRunnerDiameterField = 0;
constexpr int kRunnerLengthField = 2;
constexpr int kCollectorLengthField = 9;
constexpr int kCollectorDiameterField = 10;

enum EndKind { kCircle = 0, kByArea = 1, kRectangle = 2, kRoundedEnds = 3, kBetween = 4 };

bool ExhaustSide(const CalcForm& form) { return form.CalcMenuSide == 1; }

}  // namespace

// Reads one end from the five rows starting at kindRow, the kind followed by diameter, area, width
// and height, and enables just those the kind uses. Returns 0 when no kind is chosen or the area
// is negative; ComputeTaper takes 0 as no result.
double TaperEndDiameter(CalcForm& form, int kindRow, bool metric) {
  const int diameterRow = kindRow + 1;
  const int areaRow = kindRow + 2;
  const int widthRow = kindRow + 3;
  const int heightRow = kindRow + 4;
  const int kind = form.RowChoice(kindRow);
  form.EnableRow(diameterRow, kind == kCircle);
  form.EnableRow(areaRow, kind == kByArea);
  form.EnableRow(widthRow, kind > kByArea);
  form.EnableRow(heightRow, kind > kByArea);
  if (kind < 0) return 0;
  if (kind == kCircle) return form.RowValue(diameterRow);
  if (kind == kByArea) {
    // For an area of 10 square centimetres, sqrt(10 / 0.7854) = 3.568 centimetres, or 35.68
    // millimetres.
    const double area = form.RowValue(areaRow);
    if (area < 0) return 0;
    // An area in square centimetres gives a diameter in millimetres.
    return std::sqrt(area / 0.7854) * (metric ? 10 : 1);
  }
  const PortArea port = RoundedPortArea(form.RowValue(widthRow), form.RowValue(heightRow));
  // The rounded-ends area stands unless the kind is a rectangle or the shape midway between the
  // two.
  double area = port.roundedEnds;
  if (kind == kRectangle) area = port.rectangle;
  if (kind == kBetween) area = (port.rectangle + port.roundedEnds) / 2;
  if (area < 0) return 0;
  return 2 * std::sqrt(area / 3.1416);
}

void PrefillTaper(EstimateContext& context) {
  CalcForm& form = context.form;
  const bool exhaust = ExhaustSide(form);
  const int lengthField = exhaust ? kCollectorLengthField : kRunnerLengthField;
  form.noteText += " " + context.opener.SpecData(lengthField) + form.SpecsNoteSuffix;
  form.Row(kEntranceDiameterRow).text =
      context.opener.SpecData(exhaust ? kCollectorDiameterField : kRunnerDiameterField);
  if (exhaust) {
    form.groupTitles = {"Specs at Entrance (by primaries)", "Specs at Collector Exit"};
  }
}

void ComputeTaper(EstimateContext& context) {
  CalcForm& form = context.form;
  const bool exhaust = ExhaustSide(form);
  const double length =
      LeadingNumber(context.opener.SpecData(exhaust ? kCollectorLengthField : kRunnerLengthField));
  // Warns without returning, so the rows are still enabled for the chosen kinds; the taper then
  // comes out as 0.
  if (length == 0) {
    context.prompter.Show(
        Message{"You must enter a value for " +
                    std::string(exhaust ? "Collector Length" : "Intake Runner Length") +
                    " before this Calculation Menu will calculate a correct Taper.\r\r"
                    "Recommend you click on Cancel now.",
                ""});
  }
  const bool metric = context.units.LengthToInches != 1;
  const double entrance = TaperEndDiameter(form, kEntranceKindRow, metric);
  // Stored before the exit is examined, so it is updated even when no taper can be given.
  form.TaperImpliedDiameter = entrance;
  const double exit = TaperEndDiameter(form, kExitKindRow, metric);
  if (entrance == 0 || exit == 0) {
    form.SetOutput(0, "");
    return;
  }
  // Each side leans by half the difference in diameter, and doubling gives the included angle.
  // From 1.5 to 2.0 over a length of 5, atan(0.05) is 2.86 degrees, so the taper is 5.72. A
  // narrowing passage gives a negative angle.
  const double taper =
      length == 0 ? 0 : 2 * (180 * std::atan(((exit - entrance) / 2) / length) / 3.14159);
  form.SetOutput(0, FormatMask(taper, "##.00"));
}

}  // namespace vm
