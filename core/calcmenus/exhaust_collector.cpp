#include "calcmenus/exhaust_collector.h"

#include <cmath>

#include "engine/spec_slots.h"
#include "platform/number_forms.h"

namespace vm {

namespace {

constexpr int kBaseRow = 1;
constexpr int kSystemKindRow = 2;

constexpr int kPipeDiameterRow = 1;
constexpr int kPipeCountRow = 2;
constexpr int kSizeRow = 3;

// Items 0..2 of the size list make the collector smaller than the pipes'
// total area, the later ones larger.
constexpr int kLastSmallerItem = 2;

double SystemFactor(int item) {
  switch (item) {
    case -1:
      return 0;
    case 0:
      return 5;
    case 1:
      return 1.5;
    case 3:
      return 0.5;
    default:
      return 1;
  }
}

}  // namespace

void ComputeExhaustCfm(EstimateContext& context) {
  CalcForm& form = context.form;
  const double flow = form.RowValue(kBaseRow) * 1.6 * SystemFactor(form.RowChoice(kSystemKindRow));
  form.SetOutput(0, flow == 0 ? "" : FormatMask(flow, "######"));
}

void PrefillCollector(EstimateContext& context) {
  CalcForm& form = context.form;
  const EngineData& engine = context.engine;
  const double design = engine.Number(slot::ExhaustDesign);
  const int lastSection = design == 3   ? slot::HeaderSection3Diameter
                          : design != 0 ? slot::HeaderSection2Diameter
                                        : slot::HeaderPrimaryDiameter;
  form.Row(kPipeDiameterRow).text = engine.SpecStore[static_cast<std::size_t>(lastSection)];
  // Six cylinders and more feed two collectors, one per bank; an odd
  // count's half is written as a whole number, a half rounded up (the
  // larger bank's pipes), as the mask writes it.
  const double cylinders = engine.Number(slot::CylinderCount);
  if (cylinders < 6 || cylinders != std::floor(cylinders)) {
    form.Row(kPipeCountRow).text = engine.SpecStore[slot::CylinderCount];
  } else {
    form.Row(kPipeCountRow).text = FormatMask(cylinders / 2, "##");
  }
}

void ComputeCollector(EstimateContext& context) {
  CalcForm& form = context.form;
  const double pipe = form.RowValue(kPipeDiameterRow);
  const double pipes = form.RowValue(kPipeCountRow);
  form.EnableRow(kPipeCountRow, false);
  const CalcRow& sizes = form.Row(kSizeRow);
  const int item = sizes.listIndex;
  if (item < 0 || item >= static_cast<int>(sizes.entries.size())) {
    form.SetOutput(0, "");
    return;
  }
  const double share = LeadingNumber(sizes.entries[static_cast<std::size_t>(item)]) / 100;
  const double factor = item <= kLastSmallerItem ? 1 - share : 1 + share;
  const double area = factor * pipes * 0.7854 * pipe * pipe;
  form.SetOutput(0, area < 0 ? "" : FormatMask(std::sqrt(area / 0.7854), "###.00"));
}

}  // namespace vm
