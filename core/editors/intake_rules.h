#pragma once
// The intake system editor's own logic beside the shared frame: the
// captions that follow the manifold type, which plenum specs and
// restriction rows are usable, the carburetor flag it writes for the fuel
// delivery, its two notices for a supercharged engine and the questions
// and menus of its calculation buttons.
#include <array>
#include <optional>
#include <string>

#include "editors/editor_table.h"
#include "platform/prompter.h"

namespace vm {

const EditorSpec& IntakeEditorSpec();

// Spec items of the intake section.
inline constexpr int kIntakeTaperItem = 4;
inline constexpr int kManifoldTypeItem = 5;
inline constexpr int kIntakeHeatItem = 6;
inline constexpr int kSecondaryThrottlesItem = 8;
inline constexpr int kPlenumVolumeItem = 12;
// Option and check slots stored beside the specs.
inline constexpr int kFuelCalcOffItem = 15;
inline constexpr int kEstimatePlenumItem = 16;
inline constexpr int kFirstCheckItem = 17;  // 17..20 tick items 8..11

// What the manifold type (list position `manifold`) puts in the
// carburetor or throttle-body group and the fuel delivery frame.
struct ManifoldCaptions {
  std::string fuelLabel;   // the fuel delivery frame's text
  std::string carbFrame;   // the carburetor or throttle-body frame
  std::string lengthName;  // item 13
  std::string areaName;    // item 14
};
ManifoldCaptions ManifoldTypeCaptions(int manifold, bool millimetres);

// The taper applies to a tapered runner (design position 1) only.
bool TaperEnabled(int runnerDesign);

// The plenum group: its two options and frame, its caption, and items
// 12, 13 and 14 (by position 0..2).
struct PlenumState {
  bool optionsEnabled = true;
  // A supercharged engine's frame caption; nothing leaves it as it is.
  std::optional<std::string> caption;
  std::array<bool, 3> itemsEnabled{};
};
// `estimate`: "Estimate Specs" is chosen; `superchargerType` and
// `cylinders` are the spec store's numbers; `heat` the intake heat's list
// position. More cylinders than one plenum can feed (8 with a dual plenum
// or exhaust heat, else 4) leave the plenum length and area unused.
PlenumState PlenumSpecsState(bool estimate, double superchargerType, int manifold, int heat,
                             double cylinders);

// The four restriction check boxes (secondary throttles, air cleaner, air
// meter, restrictor) and the rows they govern (items 8..11).
struct CheckedSpecs {
  std::array<bool, 4> boxEnabled{};
  std::array<bool, 4> ticked{};
  std::array<bool, 4> rowEnabled{};
};
// An air meter and a restrictor belong to a manifold whose shown text
// names "EFI"; otherwise they are cleared and unusable.
CheckedSpecs CheckedSpecsState(const std::string& manifoldText, const std::array<bool, 4>& ticked);

// CarburetorFlag as stored: "0" for an injected manifold, else "1".
std::string CarburetorFlagText(int manifold);

// The notice of the first activation in a run on a supercharged engine
// (SuperchargerType 3 is a turbocharger).
Message SuperchargedActivationNotice(double superchargerType);
// The notice of every choice of a manifold type on a supercharged engine.
Message SuperchargedManifoldNotice();

// The question a "Clc" button asks before its menu, if any.
std::optional<Message> IntakeCalcQuestion(int item);
// The menu a "Clc" button opens given the answer to its question (ignored
// by buttons that ask none); 0 opens nothing.
int IntakeCalcMenu(int item, Answer answer);

}  // namespace vm
