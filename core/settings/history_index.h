#pragma once
// The index of the last runs kept in the history log: one column per
// quantity, entry 0 the newest run. Entries 0..99 are kept in the
// configuration file; 100 and 101 are working room for the log's shifting.
#include <array>
#include <string>

namespace vm {

inline constexpr int kHistorySize = 102;
inline constexpr int kHistoryStoredEntries = 100;
// The graphs overlay at most this many entries marked "Graph?" beside the
// newest run, which is always graphed.
inline constexpr int kHistoryGraphMarks = 5;

struct HistoryIndex {
  std::array<std::string, kHistorySize> HistoryTitles;
  std::array<std::string, kHistorySize> HistoryPeakPowers;
  std::array<std::string, kHistorySize> HistoryPeakPowerRpms;
  std::array<std::string, kHistorySize> HistoryPeakTorques;
  std::array<std::string, kHistorySize> HistoryPeakTorqueRpms;
  std::array<std::string, kHistorySize> HistoryAvgTorques;
  std::array<std::string, kHistorySize> HistoryAvgPowers;
  // Two-digit name nn of the entry's files in the history folder.
  std::array<std::string, kHistorySize> HistoryFileNumbers;
  std::array<int, kHistorySize> HistoryKeepFlags{};
  // 1: overlay this entry on the graphs.
  std::array<int, kHistorySize> HistoryGraphFlags{};
  std::array<std::string, kHistorySize> HistoryGraphTitles;
  // RPM (as text) at which the entry's cycle data is graphed.
  std::array<std::string, kHistorySize> HistoryCycleRpms;
};

}  // namespace vm
