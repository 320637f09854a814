#pragma once
// The taper of a duct, the included angle between its walls in degrees,
// from its cross-sections at both ends and its length: an intake runner
// from the intake editor, the collector from the exhaust editor. The
// length is the opener's own box, read at every computation.
#include "calcmenus/compute_estimate.h"

namespace vm {

inline constexpr int kTaperCalculator = 24;

// The diameter of a circle with the cross-section described by the five
// rows from `kindRow` on (kind, diameter, area, width, height), enabling
// the rows the kind uses; 0 when there is none.
double TaperEndDiameter(CalcForm& form, int kindRow, bool metric);

// Puts the opener's length into the note and its diameter into row 2.
void PrefillTaper(EstimateContext& context);
void ComputeTaper(EstimateContext& context);

}  // namespace vm
