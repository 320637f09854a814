#pragma once
// The current engine: every spec as text in one store, with its head flow
// table, the names and comments of its component files and the flags that
// say what changed since it was loaded or saved.
#include <array>
#include <string>

#include "engine/spec_slots.h"
#include "platform/number_forms.h"

namespace vm {

// Component numbers: they number the spec sections, editors, help files,
// choice lists, file names, comments and changed flags alike.
enum ComponentNumber : int {
  kTotalEngine = 0,
  kShortBlock = 1,
  kHead = 2,
  kIntake = 3,
  kFuelDelivery = 4,
  kExhaust = 5,
  kCamValveTrain = 6,
  kAlternateCam = 7,
  kValveTrainDynamics = 8,
  kRootsSupercharger = 9,
  kCentrifugalSupercharger = 10,
  kTurbocharger = 11,
  kCalcConditions = 12,
  kNitrousOxide = 13,
  kSparkCurve = 14,
  kChainSettings = 15,
  kSavedTestShown = 20,
};

inline constexpr int kSpecSlotCount = 341;

// First slot of each section 1..16; elements 0 and 17 stay 0. Section 7
// (alternate cam) owns no slots.
inline constexpr std::array<int, 18> SectionStart = {0,   0,   20,  50,  80,  110, 130, 170, 170,
                                                     190, 205, 225, 250, 280, 300, 310, 330, 0};
// The section starts of the earlier "2.10" layout, for reading its files.
inline constexpr std::array<int, 18> OldSectionStart = {0,   0,   13,  34,  52,  68,  79,  79,  99,
                                                        115, 125, 138, 155, 173, 185, 191, 202, 0};

struct EngineData {
  std::array<std::string, kSpecSlotCount> SpecStore;
  // FlowTable[side][column][row]: side 0 intake, 1 exhaust; column 0 lift,
  // 1 flow (CFM); rows 0..7 are the test points.
  std::string FlowTable[3][3][9];
  // One line of text per side, carried only by the total engine file.
  std::array<std::string, 3> FlowTableHeader1, FlowTableHeader2, FlowTableHeader3;
  std::array<int, 17> ChangedFlags{};
  std::array<int, 17> SavedChangedFlags{};
  // Indexed by the component numbers that have files (0,1,2,3,5,6,9,10,11).
  std::array<std::string, 13> ComponentFileNames;
  std::array<std::string, 13> ComponentComments;

  // The slot's text read as a number (its leading number; 0 when none).
  double Number(int slot) const { return LeadingNumber(SpecStore[slot]); }
  // Item `item` of section `section`.
  std::string& Item(int section, int item) { return SpecStore[SectionStart[section] + item]; }
  const std::string& Item(int section, int item) const {
    return SpecStore[SectionStart[section] + item];
  }
};

}  // namespace vm
