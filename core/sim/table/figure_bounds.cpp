#include "sim/table/figure_bounds.h"

#include <cmath>

#include "engine/spec_slots.h"
#include "platform/guarded.h"
#include "sim/models/atmosphere.h"

namespace vm {
namespace {

constexpr double kInHgPerPsi = 2.036;
// No station's barometer reads more: the bound where the specs are unknown.
constexpr double kHighestBarometerInHg = 32.1;

}  // namespace

FigureBounds BoundsOf(const EngineData& specs) {
  FigureBounds b = BoundsOfUnreadSpecs();
  try {
    const double psi = SetAtmosphere(specs).BaroPressurePsi;
    if (std::isfinite(psi) && psi > 0) b.baroPsi = psi;
  } catch (const ArithmeticFault&) {
  }
  b.boosted = specs.Number(SectionStart[9] - 1) != 0;
  return b;
}

FigureBounds BoundsOfUnreadSpecs() {
  FigureBounds b;
  b.baroPsi = kHighestBarometerInHg / kInHgPerPsi;
  return b;
}

FigureBounds BoundsOfSpecsRead(const EngineData* specs) {
  return specs ? BoundsOf(*specs) : BoundsOfUnreadSpecs();
}

}  // namespace vm
