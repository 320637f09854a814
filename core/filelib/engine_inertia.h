#pragma once
// The rotating inertia of an engine (crank, rods, pistons, flywheel), lb ft2.
#include <string_view>

#include "settings/preferences.h"

namespace vm {

// Displacement in cubic inches of the whole engine; InertiaText the engine's
// rotating-inertia spec: a typed number, or a choice beginning "Eng" (engine
// only) or "Typ" (a typical installation).
double EstimateEngineInertia(double Displacement, std::string_view InertiaText,
                             const Preferences& prefs);

}  // namespace vm
