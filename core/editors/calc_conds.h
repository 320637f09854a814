#pragma once
// The calculation conditions window's logic (section 12): what its controls
// show when it comes to the front, which of them the choices leave usable,
// how they are written back, the RPM preview and the notes on barometric
// pressure and elevation.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editors/spec_values.h"
#include "engine/engine_data.h"
#include "platform/prompter.h"

namespace vm {

inline constexpr int kCalcCondsSection = 12;
inline constexpr int kCalcCondsItems = 16;  // items 0..15 have a box or a list

// Items of section 12 the rules read.
inline constexpr int kWeatherItem = 0;
inline constexpr int kCoolingItem = 5;
inline constexpr int kCoolantTempItem = 6;
inline constexpr int kChassisDynoItem = 8;
inline constexpr int kStartRpmItem = 9;
inline constexpr int kRpmStepCountItem = 10;
inline constexpr int kRpmStepItem = 11;
inline constexpr int kFuelItem = 12;
inline constexpr int kOctaneItem = 13;
inline constexpr int kSparkItem = 14;

// What the window's controls hold.
struct CalcCondsControls {
  std::array<SpecControlValue, kCalcCondsItems> items;
  // "No Nitrous Oxide" is on; nothing when neither option is, for a text
  // that is none of the two: it is then stored back as it was.
  std::optional<bool> noNitrous = false;
  // "No" under " Do Chain Calculations ? " is on; nothing as above.
  std::optional<bool> noChain = false;
};

// The controls filled from section 12; `choiceCounts[i]` is the number of
// lines in item i's list (read for choice items only). The two switches
// are read as the run and the check before it read them. Reads only: the
// changed flags stay as they were.
CalcCondsControls FillCalcConds(const EngineData& engine,
                                const std::array<int, kCalcCondsItems>& choiceCounts);

// The two switches shown with neither option on, by their captions and
// the texts they hold.
std::vector<HeldText> CalcCondsSwitchesWithoutChoice(const EngineData& engine);

// Writes the controls back: a slot whose text differs takes the new text;
// when its number differs too, the section and the engine are marked
// changed. A choice list whose file could not be read stores nothing.
void StoreCalcConds(const CalcCondsControls& controls,
                    const std::array<bool, kCalcCondsItems>& listReadable, EngineData& engine);

// Item 6's caption and explanation for a liquid-cooled engine, as help12.txt
// gave them at the last activation.
struct CoolantTexts {
  std::string caption;
  std::string help;
};

// Which controls the choices leave usable.
struct CalcCondsRules {
  bool ownWeather = false;     // items 1..4 and the dew point button
  bool octaneVisible = false;  // item 13
  CoolantTexts coolant;        // item 6's caption and explanation
  bool sparkFrame = false;     // the spark frame and its list
  bool seeSparkSpecs = false;  // "See Specs"
};

// From the list positions (-1 none) and the chosen fuel line's text.
CalcCondsRules ApplyCalcCondsRules(int weather, int cooling, int fuel, const std::string& fuelLine,
                                   int spark, const CoolantTexts& liquidCooled);

// "RPM Preview:" and the RPMs of the three boxes' texts.
std::string UpdateRpmPreview(const std::string& startRpm, const std::string& stepCount,
                             const std::string& step);

// The notes box of the barometric pressure and elevation "Clc" buttons,
// read from the program folder `folder`.
Message BaroNotesMessage(const std::filesystem::path& folder);

}  // namespace vm
