/*
 * Computes a plenum volume either as length times a cross-section or as a percentage of engine
 * displacement. PrefillPlenumVolume appends the displacement to a note that stays hidden until
 * ComputePlenumVolume finds the share method chosen. Each computation also resets which rows are
 * enabled, so the form follows the chosen method and shape.
 */
#include "calcmenus/plenum_volume.h"

#include "engine/spec_slots.h"
#include "platform/number_forms.h"

namespace vm {

namespace {

constexpr int kMethodRow = 1;
constexpr int kShapeRow = 2;
constexpr int kLengthRow = 3;
constexpr int kWidthRow = 4;
constexpr int kDepthRow = 5;
constexpr int kSecondDepthRow = 6;
constexpr int kShareRow = 7;

constexpr int kShareMethod = 1;
constexpr int kTwoDepths = 3;

// Bore and stroke as the specs give them: cubic inches, or cubic
// millimetres in millimetre mode.
double Displacement(const EngineData& engine) {
  // 0.7854 is a quarter of pi. Bore 4, stroke 3.5 and 8 cylinders give 16 * 0.7854 * 3.5 * 8 =
  // 351.9.
  const double bore = engine.Number(slot::Bore);
  return bore * bore * 0.7854 * engine.Number(slot::Stroke) * engine.Number(slot::CylinderCount);
}

}  // namespace

void PrefillPlenumVolume(EstimateContext& context) {
  CalcForm& form = context.form;
  const double displacement = Displacement(context.engine);
  if (context.units.MetricThousandth != 1) {
    form.noteText += " " + FormatMask(displacement * 0.001, "#####0.0") + " ccs.";
  } else {
    form.noteText += " " + FormatMask(displacement, "###0.0") + " cu in.";
  }
  form.noteText += form.SpecsNoteSuffix;
  form.noteShown = false;
}

void ComputePlenumVolume(EstimateContext& context) {
  CalcForm& form = context.form;
  const double thousandth = context.units.MetricThousandth;
  const double length = form.RowValue(kLengthRow);
  const double width = form.RowValue(kWidthRow);
  const double depth = form.RowValue(kDepthRow);
  const double rectangle = width * depth;
  const double rounded = RoundedPortArea(width, depth).roundedEnds;
  // The mean of the two depths times the width: depths 4 and 6 on a width of 10 give 50.
  const double twoDepths = (depth + form.RowValue(kSecondDepthRow)) * 0.5 * width;
  // Everything below the method row goes off first; the branch taken then turns its own rows back
  // on.
  for (int k = kShapeRow; k <= kShareRow; ++k) form.EnableRow(k, false);

  const int method = form.RowChoice(kMethodRow);
  if (method < 0) {
    form.SetOutput(0, "");
    return;
  }
  if (method == kShareMethod) {
    form.EnableRow(kShareRow, true);
    const CalcRow& shares = form.Row(kShareRow);
    const int item = shares.listIndex;
    // The chosen entry's leading number is a percentage, so 80 becomes 0.8. No selection counts as
    // a share of 0.
    const double share = item >= 0 && item < static_cast<int>(shares.entries.size())
                             ? LeadingNumber(shares.entries[static_cast<std::size_t>(item)]) / 100
                             : 0;
    form.SetOutput(0, FormatMask(share * Displacement(context.engine) * thousandth, "######.0"));
    form.noteShown = true;
    return;
  }
  form.noteShown = false;
  for (int k = kShapeRow; k <= kSecondDepthRow; ++k) form.EnableRow(k, true);
  const std::string unit = context.units.LengthToInches != 1 ? "mm" : "in";
  const int shape = form.RowChoice(kShapeRow);
  double area = 0;
  if (shape == kTwoDepths) {
    form.Row(kDepthRow).label = "Depth at Side, " + unit;
    if (!form.RowEmpty(kSecondDepthRow)) area = twoDepths;
  } else {
    form.Row(kDepthRow).label = "Depth, " + unit;
    form.EnableRow(kSecondDepthRow, false);
    if (shape == 0) area = rectangle;
    // The middle shape lies halfway between the square-cornered and the fully rounded section.
    if (shape == 1) area = (rounded + rectangle) * 0.5;
    if (shape == 2) area = rounded;
  }
  const double volume = length * area * thousandth;
  // The area stays 0 with no shape chosen or an empty second depth, so those cases come out blank
  // here too.
  form.SetOutput(0, volume == 0 ? "" : FormatMask(volume, "######.0"));
}

}  // namespace vm
