#pragma once
// The plan of a chain calculation: one or two specs stepped through a range
// of values, the whole engine run once for every combination.
#include <array>
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/engine_data.h"

namespace vm {

struct ChainPlan {
  std::chrono::steady_clock::time_point RunStartTime;
  int ChainFlag = 0;
  int ChainedSpecCount = 1;
  std::array<int, 2> ChainRunCounts{};
  std::array<double, 2> ChainStartValues{};
  std::array<double, 2> ChainStepSizes{};
  int ChainTotalRuns = 0;
  std::array<std::string, 2> ChainSpecNames, ChainSpecAbbrevs;
  std::array<int, 2> ChainSpecSections{}, ChainSpecItems{};
  // The spec texts to put back when the chain is over; for the cam advance
  // also both centerlines (an empty saved exhaust centerline: none to restore).
  std::array<std::string, 2> ChainSavedTexts;
  std::array<std::string, 2> SavedIntakeCenterlines, SavedExhaustCenterlines;
  double ChainCamAdvance = 0;  // degrees, retard negative
};

struct ChainSetupResult {
  bool ok = true;
  std::string message;  // for the user when not ok
};

// Builds the plan from the chain settings (section 15) and the chain spec
// lists calc\chain.spc and calc\chain.abr of the program folder `folder`. A chained cam advance is
// first rewritten from the centerlines ("4.0 Advance"). Refuses lists that are missing or shorter
// than their count, and entries that name no spec slot.
ChainSetupResult InitChainRun(EngineData& engine, ChainPlan& plan,
                              const std::filesystem::path& folder);

}  // namespace vm
