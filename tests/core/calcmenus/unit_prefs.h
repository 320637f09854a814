#pragma once
// The preferences a calculator is run with in a test: the inch or the
// millimetre units, everything else as at a fresh start.
#include "settings/preferences.h"

namespace vm::testing {

inline Preferences UnitPrefs(bool metric) {
  Preferences prefs;
  prefs.Prefs[kPrefMetricUnits] = metric ? 1 : 0;
  return prefs;
}

}  // namespace vm::testing
