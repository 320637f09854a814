#pragma once
// The nine boxes of the See-Engine window: the crank degrees to show and the
// chamber dimensions (gasket, deck clearance, each valve's primary and
// secondary angle and its distance from the head surface). Their limits
// and warning names, their filling from the head specs or the engine's
// See-Engine defaults, the range check when one is left, the write-back
// into the head specs, and the desired piston-to-valve clearances.
#include <array>
#include <string>

#include "platform/prompter.h"
#include "seeengine/watch_data.h"

namespace vm {

struct EngineData;
struct Preferences;

inline constexpr int kWatchBoxCount = 9;
// The boxes by index.
inline constexpr int kBoxCrankDegrees = 0;
inline constexpr int kBoxGasket = 1;
inline constexpr int kBoxDeckClearance = 2;
inline constexpr int kBoxExhaustAngle = 3;
inline constexpr int kBoxExhaustToHead = 4;
inline constexpr int kBoxIntakeAngle = 5;
inline constexpr int kBoxIntakeToHead = 6;
inline constexpr int kBoxExhaustSecondary = 7;
inline constexpr int kBoxIntakeSecondary = 8;

using WatchBoxTexts = std::array<std::string, kWatchBoxCount>;

// Head item 20 holds this once items 21..28 hold the valve geometry.
inline constexpr char kAnglesSet[] = "Angles set";

// 1 when lengths are shown in inches, 25.4 when in millimetres.
double WatchUnitFor(bool metric);

// Limits in single precision, as they are compared, and the names the
// range warning gives the boxes.
struct WatchBoxLimits {
  std::array<float, kWatchBoxCount> SpecMin{};
  std::array<float, kWatchBoxCount> SpecMax{};
  std::array<std::string, kWatchBoxCount> WatchSpecNames;
};
WatchBoxLimits WatchBoxLimitsFor(double unit);

// The boxes as the window opens: from head items 21..28 when the head holds
// valve angles ("Angles set"), else boxes 1..6 from the See-Engine defaults
// with boxes 0, 7 and 8 kept; then every text trimmed, and a number outside
// its box's limits shown as "0" without a word.
void FillWatchBoxes(const EngineData& engine, const WatchBoxLimits& limits, WatchBoxTexts& boxes);

// What leaving box `index` with `text` comes to.
struct WatchBoxCheck {
  enum Outcome {
    kNothing,   // an empty box: left as it is
    kRefused,   // out of range: the warning is shown, the old text returns
    kAccepted,  // the box shows `text`, and the frame follows it
  } outcome = kNothing;
  std::string text;  // the box's text as a plain number
  double value = 0;
  Message warning;
};
WatchBoxCheck CheckWatchSpec(int index, const std::string& text, const WatchBoxLimits& limits);

// Writes boxes 1..8 into the head items (box 0 is not kept) and marks the
// head "Angles set". When any item's text changes, the head and the total
// engine are marked changed, so that the change is offered for saving; true
// then.
bool StoreWatchSpecs(const WatchBoxTexts& boxes, EngineData& engine);

// Writes `text` into spec slot `slot` of the head; when that changes the
// item, the head and the total engine are marked changed: true then.
bool StoreHeadItem(EngineData& engine, int slot, const std::string& text);

// The boxes as the cycle loader reads them.
WatchBoxes WatchBoxesOf(const WatchBoxTexts& boxes);

// The desired intake (element 0) and exhaust (element 1) piston-to-valve
// clearances in the display unit: choice k of 1..21 asks for k - 1 steps of
// .01 in (.1 mm), any other choice for 10 steps.
std::array<double, 2> SetValveClearanceGoals(const Preferences& prefs);

}  // namespace vm
