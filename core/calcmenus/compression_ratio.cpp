/*
 * Works out a compression ratio by adding up the volumes left above the piston and comparing them
 * with the swept volume. The prefill writes the bore and stroke into the note and prepares the
 * rows; the computation then runs on the rows together with the engine's specs, in cubic inches
 * throughout, and converts back to cm3 only for the second output.
 */
#include "calcmenus/compression_ratio.h"

#include "engine/spec_slots.h"
#include "platform/number_forms.h"
#include "platform/unit_factors.h"

namespace vm {
namespace {

constexpr int kGapRow = 6;
constexpr int kAddGap = 1;
// The gap choice's label takes room from its list, whose right edge stays.
constexpr int kGapLabelWiden = 900;  // twips
constexpr int kGapListRaise = 50;    // twips

}  // namespace

void PrefillCompressionRatio(EstimateContext& context) {
  CalcForm& form = context.form;
  const EngineData& engine = context.engine;
  form.noteText += " " + engine.SpecStore[slot::Bore] +
                   " and Stroke = " + engine.SpecStore[slot::Stroke] + "." + form.SpecsNoteSuffix +
                   "\rEnter a negative (-) Dome CCs for a Piston Dish.  Enter a negative (-) Deck "
                   "Height Clearance if the piston goes above the deck at TDC.";
  // Row 4 is the gasket's diameter, which starts out equal to the bore.
  form.Row(4).text = engine.SpecStore[slot::Bore];
  CalcRow& gap = form.Row(kGapRow);
  gap.labelWidth += kGapLabelWiden;
  gap.listWidth -= kGapLabelWiden;
  gap.listLeft += kGapLabelWiden;
  gap.listRaise = kGapListRaise;
  gap.listIndex = -1;
}

void ComputeCompressionRatio(EstimateContext& context) {
  CalcForm& form = context.form;
  const double l = context.units.LengthToInches;
  // Bore and stroke come from the specs and not from the rows, so editing row 4 changes the gasket
  // term alone.
  const double bore = context.engine.Number(slot::Bore) * l;
  const double stroke = context.engine.Number(slot::Stroke) * l;
  const double swept = bore * bore * 0.7854 * stroke;
  const auto length = [&form, l](int row) { return form.RowValue(row) * l; };
  // Chamber less dome, the cylinder between piston and deck, the gasket.
  double clearance = (form.RowValue(1) - form.RowValue(2)) / units::kCm3PerIn3 +
                     0.7854 * bore * bore * length(5) + 0.7854 * length(4) * length(4) * length(3);
  const bool gap = form.RowChoice(kGapRow) == kAddGap;
  // The gap is a ring between the bore and the diameter in row 8, as high as row 7.
  if (gap) clearance += length(7) * 0.7854 * (bore * bore - length(8) * length(8));
  form.EnableRow(7, gap);
  form.EnableRow(8, gap);
  // Guards the division: no ratio exists without clearance volume.
  if (clearance == 0) {
    form.SetOutput(0, "");
    form.SetOutput(1, "0");
    return;
  }
  // A swept volume of 45 over a clearance of 5 gives (45 + 5) / 5 = 10.
  form.SetOutput(0, FormatMask((swept + clearance) / clearance, "##.00"));
  form.SetOutput(1, FormatMask(units::kCm3PerIn3 * clearance, "###.0"));
}

}  // namespace vm
