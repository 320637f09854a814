/*
 * Moves the window's values between the engine's text items and the boxes, and checks them against
 * limits in the display unit. FillWatchBoxes loads the texts, CheckWatchSpec judges one edited box
 * without storing it, and StoreWatchSpecs writes the boxes back and sets the marker that makes the
 * next fill read them from the head. Filling and storing share one table of boxes and slots, so
 * what is stored returns to the same box.
 */
#include "seeengine/watch_boxes.h"

#include <cmath>

#include "engine/engine_data.h"
#include "engine/spec_slots.h"
#include "platform/number_forms.h"
#include "platform/trim_blanks.h"
#include "platform/unit_factors.h"
#include "settings/preferences.h"

namespace vm {

namespace {

// Boxes 1..8 and the head items that keep them.
struct StoredBox {
  int box;
  int slot;
};
// Box 0 has no row, so neither filling nor storing touches its item.
constexpr StoredBox kStoredBoxes[] = {
    {kBoxExhaustAngle, slot::ExhaustValveAngle},
    {kBoxExhaustSecondary, slot::ExhaustValveCantAngle},
    {kBoxExhaustToHead, slot::ExhaustValveDeckDistance},
    {kBoxIntakeAngle, slot::IntakeValveAngle},
    {kBoxIntakeSecondary, slot::IntakeValveCantAngle},
    {kBoxIntakeToHead, slot::IntakeValveDeckDistance},
    {kBoxGasket, slot::HeadGasketThickness},
    {kBoxDeckClearance, slot::DeckHeightClearance},
};

// Boxes 1..6 and the See-Engine defaults that fill them when the head has
// no angles of its own.
constexpr StoredBox kDefaultBoxes[] = {
    {kBoxGasket, slot::DefaultGasketThickness},
    {kBoxDeckClearance, slot::DefaultDeckClearance},
    {kBoxExhaustAngle, slot::DefaultExhaustValveAngle},
    {kBoxExhaustToHead, slot::DefaultExhaustValveDeckDistance},
    {kBoxIntakeAngle, slot::DefaultIntakeValveAngle},
    {kBoxIntakeToHead, slot::DefaultIntakeValveDeckDistance},
};

// Both limits are themselves allowed. Callers narrow the value to float as the limits were, so a
// number typed exactly at a limit isn't refused through rounding.
bool OutOfRange(float value, const WatchBoxLimits& limits, int box) {
  const auto i = static_cast<size_t>(box);
  return value > limits.SpecMax[i] || value < limits.SpecMin[i];
}

}  // namespace

double WatchUnitFor(bool metric) { return metric ? units::kMmPerInch : 1; }

WatchBoxLimits WatchBoxLimitsFor(double u) {
  struct Row {
    const char* name;
    double min;
    double max;
  };
  // The rows must stand in the order of the box indexes, as the loop copies them by position. Only
  // lengths take the unit: the gasket may reach 0.1 in or 2.54 mm, while angles stay at 35
  // degrees.
  const Row rows[kWatchBoxCount] = {
      {"Crank Deg", 0, 900},
      {"Gasket Thickness", 0, 0.1 * u},
      {"Deck Ht Clearance", -0.3 * u, 0.5 * u},
      {"Exhaust Valve Angle", 0, 35},
      {"Exhaust Valve Clearance", -0.3 * u, 1 * u},
      {"Intake Valve Angle", 0, 35},
      {"Intake Valve Clearance", -0.3 * u, 1 * u},
      {"Exhaust Secondary Valve Angle", 0, 35},
      {"Intake Secondary Valve Angle", 0, 35},
  };
  WatchBoxLimits limits;
  for (size_t i = 0; i < kWatchBoxCount; ++i) {
    limits.SpecMin[i] = static_cast<float>(rows[i].min);
    limits.SpecMax[i] = static_cast<float>(rows[i].max);
    limits.WatchSpecNames[i] = rows[i].name;
  }
  return limits;
}

void FillWatchBoxes(const EngineData& engine, const WatchBoxLimits& limits, WatchBoxTexts& boxes) {
  if (engine.SpecStore[slot::ValveAnglesMarker] == kAnglesSet) {
    for (const StoredBox& b : kStoredBoxes)
      boxes[static_cast<size_t>(b.box)] = engine.SpecStore[b.slot];
  } else {
    // The defaults hold no secondary angles, so boxes 7 and 8 keep the texts they came with, but
    // still go through the check below.
    for (const StoredBox& b : kDefaultBoxes)
      boxes[static_cast<size_t>(b.box)] = engine.SpecStore[b.slot];
  }
  for (int i = 0; i < kWatchBoxCount; ++i) {
    std::string& text = boxes[static_cast<size_t>(i)];
    text = TrimBlanks(text);
    // Zero lies within every box's limits, so the replacement is itself valid. A number in range
    // keeps its own spelling and is not rewritten as CheckWatchSpec does.
    if (OutOfRange(static_cast<float>(LeadingNumber(text)), limits, i)) text = "0";
  }
}

WatchBoxCheck CheckWatchSpec(int index, const std::string& text, const WatchBoxLimits& limits) {
  WatchBoxCheck check;
  if (text.empty() || index < 0 || index >= kWatchBoxCount) return check;
  // Asked before the text is read as a number, so that an oversized one goes to the refusal with
  // its sign.
  if (TooLargeNumber(text, false)) {
    // Beyond every limit, and named as typed, having no shorter form.
    check.text = TrimBlanks(text);
    // Either infinity lies outside all the limits, so this path always ends in the warning.
    check.value = check.text.starts_with('-') ? -HUGE_VAL : HUGE_VAL;
  } else {
    check.value = LeadingNumber(text);
    check.text = PlainText(check.value);
  }
  if (!OutOfRange(static_cast<float>(check.value), limits, index)) {
    check.outcome = WatchBoxCheck::kAccepted;
    return check;
  }
  const auto i = static_cast<size_t>(index);
  check.outcome = WatchBoxCheck::kRefused;
  check.warning.title = "Warning";
  check.warning.icon = Icon::Exclamation;
  check.warning.text = limits.WatchSpecNames[i] + " = " + check.text + ".  Value must be between " +
                       SignedText(limits.SpecMin[i], 7) + " and " +
                       SignedText(limits.SpecMax[i], 7);
  return check;
}

bool StoreHeadItem(EngineData& engine, int slot, const std::string& text) {
  std::string& item = engine.SpecStore[slot];
  // Compared as text, not as numbers: replacing ".5" by "0.5" counts as a change and sets both
  // flags. The flags are only ever set here, so an unchanged item leaves earlier marks standing.
  if (item == text) return false;
  item = text;
  engine.ChangedFlags[kHead] = 1;
  engine.ChangedFlags[kTotalEngine] = 1;
  return true;
}

bool StoreWatchSpecs(const WatchBoxTexts& boxes, EngineData& engine) {
  bool changed = StoreHeadItem(engine, slot::ValveAnglesMarker, kAnglesSet);
  // The call stands before the "or" so that every slot is written. The other way round, the first
  // change would keep the remaining boxes from being stored.
  for (const StoredBox& b : kStoredBoxes)
    changed = StoreHeadItem(engine, b.slot, boxes[static_cast<size_t>(b.box)]) || changed;
  return changed;
}

WatchBoxes WatchBoxesOf(const WatchBoxTexts& b) {
  WatchBoxes out;
  out.crankDegrees = b[kBoxCrankDegrees];
  out.gasketThickness = b[kBoxGasket];
  out.deckClearance = b[kBoxDeckClearance];
  out.exhaustValveAngle = b[kBoxExhaustAngle];
  out.exhaustValveToHead = b[kBoxExhaustToHead];
  out.intakeValveAngle = b[kBoxIntakeAngle];
  out.intakeValveToHead = b[kBoxIntakeToHead];
  out.exhaustSecondaryAngle = b[kBoxExhaustSecondary];
  out.intakeSecondaryAngle = b[kBoxIntakeSecondary];
  return out;
}

// Choice 1 asks for 0, choice 11 for .1 in or 1 mm, and choice 21 for .2 in or 2 mm. Choices such
// as 0 or 22 get the same goal as choice 11.
std::array<double, 2> SetValveClearanceGoals(const Preferences& prefs) {
  const double step = prefs.MetricUnits() ? 0.1 : 0.01;
  auto goal = [step](int choice) { return step * (choice >= 1 && choice <= 21 ? choice - 1 : 10); };
  return {goal(prefs.Prefs[kPrefIntakeValveClearanceGoal]),
          goal(prefs.Prefs[kPrefExhaustValveClearanceGoal])};
}

}  // namespace vm
