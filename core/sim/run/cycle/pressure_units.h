#pragma once

namespace vm {

// The cycle keeps its pressures in dyn/cm²; what the user reads is in psi.
inline constexpr double kPsiPerDyn = 1.4505e-5;

}  // namespace vm
