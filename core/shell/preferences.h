#pragma once
// The user's preference settings, kept in the file "pref".
#include <array>
#include <string>

namespace vm {

// Named elements of Prefs.
inline constexpr int kPrefOldCalcMatch = 12;        // 1: the earlier version's model constants
inline constexpr int kPrefCycleChannelChoice = 15;  // 1: cycle channel 21 is "BTU Heat"
inline constexpr int kPrefMetricUnits = 22;         // 1: millimetres
inline constexpr int kPrefExternalDriveIndex = 30;

struct Preferences {
  std::array<int, 61> Prefs{};
  // The two program title comment lines printed in report headers.
  std::array<std::string, 3> TitleComments;

  bool MetricUnits() const { return Prefs[kPrefMetricUnits] == 1; }
};

// The program's one set of preferences.
Preferences& Prefs();

}  // namespace vm
