/*
 * Turns pairs of valve tilts into one compound angle for each side, and a port's two flows into a
 * percentage of anti-reversion. The compute functions read the form's rows and write masked text
 * to its outputs, or an empty text when the inputs are lacking.
 */
#include "calcmenus/valve_angle_antireversion.h"

#include <cmath>

#include "engine/spec_slots.h"
#include "platform/number_forms.h"
#include "platform/trim_blanks.h"

namespace vm {
namespace {

constexpr int kAngleRows = 8;
constexpr double kRadiansPerDegree = 2 * 3.14159 / 360;

}  // namespace

double CompoundValveAngle(double primary, double canted) {
  const double p = std::tan(primary * kRadiansPerDegree);
  const double c = std::tan(canted * kRadiansPerDegree);
  // The tangents combine like the sides of a right triangle: 10 and 10 degrees have tangents of
  // 0.176, whose root sum of 0.249 gives about 14.0 degrees.
  return std::atan(std::sqrt(c * c + p * p)) / kRadiansPerDegree;
}

void PrefillValveAngles(EstimateContext& context) {
  CalcForm& form = context.form;
  const EngineData& engine = context.engine;
  if (engine.SpecStore[slot::ValveAnglesMarker] == "Angles set") {
    for (int k = 1; k <= kAngleRows; ++k) {
      form.Row(k).text = engine.SpecStore[static_cast<std::size_t>(slot::ValveAnglesMarker + k)];
    }
  }
  form.useCaption = "Keep Data";
}

void ComputeValveAngles(EstimateContext& context) {
  CalcForm& form = context.form;
  for (int side = 0; side < 2; ++side) {
    // Side 0 uses rows 1 and 2, side 1 rows 4 and 5.
    const int primary = 1 + 3 * side;
    if (TrimBlanks(form.Row(primary).text).empty() &&
        TrimBlanks(form.Row(primary + 1).text).empty()) {
      form.SetOutput(side, "");
      continue;
    }
    form.SetOutput(
        side, FormatMask(CompoundValveAngle(form.RowValue(primary), form.RowValue(primary + 1)),
                         "###.#"));
  }
}

void PrefillAntiReversion(EstimateContext& context) {
  context.form.caption += " - " + context.form.SideWord;
}

void ComputeAntiReversion(EstimateContext& context) {
  CalcForm& form = context.form;
  const double normal = form.RowValue(1);
  const double reverse = form.RowValue(2);
  if (normal == 0 || reverse == 0) {
    form.SetOutput(0, "");
    return;
  }
  // A forward flow of 200 and a reverse flow of 150 give 25; a reverse flow above the forward one
  // gives a negative figure.
  form.SetOutput(0, FormatMask((1 - reverse / normal) * 100, "##"));
}

}  // namespace vm
