#pragma once
// The cycle keeps its pressures in dyn/cm²; what the user reads is in psi.
#include "platform/unit_factors.h"

namespace vm {

using units::kPsiPerDyn;

}  // namespace vm
