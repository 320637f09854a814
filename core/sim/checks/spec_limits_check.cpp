// The part of the input check that holds each spec in use to the limits of
// its help file, the same limits the editors hold a typed value to, and
// each choice to its list or its option buttons. A file edited by hand,
// damaged, or from another program can carry any number, and a value such
// as a negative runner length, a billion cylinders, the ten-millionth piston
// ring choice or supercharger type 90 runs to a result that looks normal
// and is not.
#include <array>
#include <cmath>

#include "engine/engine_data.h"
#include "engine/list_positions.h"
#include "engine/spec_help_file.h"
#include "engine/spec_kinds.h"
#include "engine/spec_menus.h"
#include "engine/spec_switches.h"
#include "filelib/combo_list.h"
#include "platform/number_forms.h"
#include "sim/checks/input_check.h"
#include "sim/checks/input_check_steps.h"

namespace vm {

std::string OutsideLimitsText(const std::string& caption, const std::string& menuName,
                              const std::string& text, double low, double high) {
  return "The setting " + caption + " in the " + menuName + " Menu is " +
         (text.empty() ? std::string("Blank") : "'" + text + "'") + ".  It must lie between " +
         PlainText(low, 7) + " and " + PlainText(high, 7) +
         ".  Please correct this problem before trying to Calculate Performance.";
}

std::string NotAChoiceText(const std::string& caption, const std::string& menuName,
                           const std::string& text, const std::string& choices) {
  return "The setting " + caption + " in the " + menuName + " Menu is '" + text +
         "'.  It must be one of its choices: " + choices +
         ".  Please correct this problem before trying to Calculate Performance.";
}

std::string NotWholeText(const std::string& caption, const std::string& menuName,
                         const std::string& text, double low, double high) {
  return "The setting " + caption + " in the " + menuName + " Menu is '" + text +
         "'.  It must be a whole number from " + PlainText(low, 7) + " to " + PlainText(high, 7) +
         ".  Please correct this problem before trying to Calculate Performance.";
}

bool ChoiceWithinList(const InputCheckContext& context, const std::string& caption,
                      const std::string& menuName, const std::string& text, double position,
                      double last) {
  if (ChoicePositionValid(position, last)) return true;
  // Between two positions is no choice at all: each reader would round or
  // compare it its own way.
  if (position >= 0 && position <= last)
    return StopCheck(
        context.shell,
        NotAChoiceText(caption, menuName, text, "a whole number from 0 to " + PlainText(last, 7)));
  return StopCheck(context.shell, OutsideLimitsText(caption, menuName, text, 0, last));
}

bool SpecWithinLimits(const InputCheckContext& context, const std::string& menuName, int menu,
                      int item, const SpecHelp& help) {
  const int slot = SectionStart[menu] + item;
  const std::string& text = context.engine.SpecStore[slot];
  const double number = context.engine.Number(slot);
  const int kind = SpecKinds[slot];
  if (kind == kKindChoiceList) {
    // The position in the list: the model looks the choice up by it. The
    // help file's whole-number limit stands in for a list it can not read.
    const auto count = ComboChoiceCount(menu, item, context.folder);
    const double last = count ? *count - 1 : std::floor(help.UpperLimit());
    // A fraction in a list read as a whole position runs the choice it
    // rounds to, the one its editor shows.
    if (ListChoiceRead(slot, number, last)) return true;
    return ChoiceWithinList(context, help.caption, menuName, text, number, last);
  }
  // A choice that may be typed over is a value; left blank it reads as 0,
  // which the model takes as "not given".
  if (kind == kKindEditableChoice && number == 0) return true;
  // Compared as the editors compare: in single precision, both limits
  // allowed.
  const float value = static_cast<float>(number);
  const float high = help.UpperLimit();
  if (!std::isfinite(value) || value > high || value < help.min)
    return StopCheck(context.shell,
                     OutsideLimitsText(help.caption, menuName, text, help.min, high));
  // A count or an RPM its editor takes in whole numbers: each reader would
  // take a fraction its own way (8.5 cylinders ran to a torque between
  // those of 8 and 9).
  if (help.wholeNumbers && number != std::floor(number))
    return StopCheck(context.shell, NotWholeText(help.caption, menuName, text, help.min, high));
  return true;
}

namespace {

// Settings chosen among a menu's option buttons: stored as the number of
// the option, blank for the first. No list file counts them.
struct OptionSetting {
  int menu;  // the menu whose turn checks it
  int slot;
  const char* caption;
  const char* menuName;
  int last;  // the last option's number
};

// The supercharger type decides which supercharger menus are scanned, so
// it is checked at the first of them.
constexpr std::array<OptionSetting, 3> kOptionSettings = {{
    {kExhaust, slot::CollectorModel, "Collector Specs", "Exhaust", 2},
    {kRootsSupercharger, slot::SuperchargerType, "Type of Supercharger", "Supercharger", 4},
    {kNitrousOxide, slot::NitrousSystemType, "Type of Nitrous System", "Nitrous Oxide", 3},
}};

// The on/off switches, each checked at the turn of the menu that shows it,
// before anything steered by it: the flow-coefficient switches decide the
// head's rules, the fuel delivery switch whether its menu is scanned, the
// dynamics switch whether menu 8 is.
struct SwitchSetting {
  int menu;
  int slot;
  const char* caption;
  const char* menuName;
  const char* choices;  // the two choices as the editor names them
};

constexpr const char* kTicked = "1 (ticked) or 0 (not ticked)";
constexpr const char* kFlowModel = "1 (Use Single Flow Coef) or 0 (Use Flow Table)";

constexpr std::array<SwitchSetting, 15> kSwitchSettings = {{
    {kHead, slot::IntakeUseSingleFlowCoef, "Intake Single Flow Coef or Flow Table", "Heads",
     kFlowModel},
    {kHead, slot::ExhaustUseSingleFlowCoef, "Exhaust Single Flow Coef or Flow Table", "Heads",
     kFlowModel},
    {kIntake, slot::FuelCalcOff, "Fuel Delivery Calculations", "Intake", "1 (No) or 0 (Yes)"},
    {kIntake, slot::EstimatePlenumSpecs, "Plenum Specs", "Intake",
     "1 (Estimate Specs) or 0 (Use Specs Below)"},
    {kIntake, slot::HasSecondaryThrottles, "Secondary Throttles", "Intake", kTicked},
    {kIntake, slot::HasAirCleaner, "Air Cleaner", "Intake", kTicked},
    {kIntake, slot::HasAirMeter, "Air Meter", "Intake", kTicked},
    {kIntake, slot::HasRestrictor, "Restrictor", "Intake", kTicked},
    {kExhaust, slot::OpenHeaders, "Open Headers", "Exhaust",
     "1 (Open Headers) or 0 (Full Exhaust)"},
    {kCamValveTrain, slot::IntakeUseCamFile, "Intake Use a Cam File", "Cam/Valve Train", kTicked},
    {kCamValveTrain, slot::ExhaustUseCamFile, "Exhaust Use a Cam File", "Cam/Valve Train", kTicked},
    {kCamValveTrain, slot::CalcValveTrainDynamics, "Calculate Valve Train Dynamics",
     "Cam/Valve Train", "1 (Yes) or 0 (No)"},
    {kCalcConditions, slot::NitrousOff, "Nitrous Oxide", "Calculation Conditions",
     "1 (No Nitrous Oxide) or 0 (With Nitrous Oxide)"},
    {kCalcConditions, slot::ChainOff, "Chain Calculations", "Calculation Conditions",
     "1 (Off) or 0 (On)"},
    {kSparkCurve, slot::SparkSetsBurnRate, "Spark Sets Burn Rate", "Spark Curve",
     "1 (Yes) or 0 (No)"},
}};

// The nitrous and spark curve specs are read only when the calculation
// conditions use them; otherwise nothing of them counts.
bool MenuRead(const EngineData& engine, int menu) {
  if (menu == kNitrousOxide) return !SwitchOn(engine, slot::NitrousOff);
  if (menu == kSparkCurve) return engine.Number(slot::SparkMode) == 1;
  return true;
}

// Whether the run reads the value of `slot` as a number; a setting it
// passes over may hold what it likes.
bool ValueRead(const EngineData& engine, int slot) {
  switch (slot) {
    case slot::IntakeFlowCoef:
      return SwitchOn(engine, slot::IntakeUseSingleFlowCoef);
    case slot::ExhaustFlowCoef:
      return SwitchOn(engine, slot::ExhaustUseSingleFlowCoef);
    // A rating of a part that is not fitted.
    case slot::SecondaryThrottles:
    case slot::AirCleanerCfm:
    case slot::AirMeterCfm:
    case slot::RestrictorCfm:
      return SwitchOn(engine, slot - slot::SecondaryThrottles + slot::HasSecondaryThrottles);
    // The gross valve lifts: the cam editor shows lobe lift times rocker
    // ratio, which the run takes from those two. A lift has no unit class,
    // so a change of units leaves it in the units the editor last wrote it
    // in until the editor shows it again; held to the other units' limits
    // it would stop every run.
    case slot::IntakeValveLift:
    case slot::ExhaustValveLift:
    // File names.
    case slot::IntakeCamFile:
    case slot::ExhaustCamFile:
    case slot::CompressorMapPath:
    case slot::CompressorMapPath + 1:
    // The flow tables' test pressures, held by the flow-table rule where a
    // table is used.
    case slot::IntakeFlowTestPressure:
    case slot::ExhaustFlowTestPressure:
    // The RPM range, held with the rounding the run gives it.
    case slot::StartRpm:
    case slot::RpmStepCount:
    case slot::RpmStep:
      return false;
    case slot::BaroPressure:
    case slot::IntakeAirTemp:
    case slot::DewPoint:
    case slot::Elevation:
      return engine.Number(slot::WeatherMode) >= 2;  // the entered weather
    default:
      return true;
  }
}

// The carburettor's set-up looks the power valve up in its list on every
// engine, its fuel delivery calculated or not: a position far outside the
// list fails the run where the menu is otherwise left unread.
bool ReadWhateverTheMenu(int slot) { return slot == slot::PowerValve; }

// Holds each setting of `menu` that `checked` picks to the limits its help
// file gives, where the run reads it.
template <class Checked>
bool MenuSettingsWithinLimits(const InputCheckContext& context, const std::string& menuName,
                              int menu, Checked checked) {
  const bool menuUsed = MenuUsedByRun(context.engine, menu);
  const auto help = ReadSpecHelpFile(menu, context.metricUnits, context.folder);
  if (!help) return true;  // the blank scan names the missing file
  const int items = SectionStart[menu + 1] - SectionStart[menu];
  for (int item = 0; item < items && item < static_cast<int>(help->size()); ++item) {
    const int slot = SectionStart[menu] + item;
    if (!(menuUsed || ReadWhateverTheMenu(slot)) || !checked(slot)) continue;
    if (!SpecWithinLimits(context, menuName, menu, item, (*help)[static_cast<std::size_t>(item)]))
      return false;
  }
  return true;
}

}  // namespace

std::string SwitchCaption(int slot) {
  // The chain window's frame of its two options.
  if (slot == slot::ChainSpecCount) return "# Specs to Chain";
  for (const SwitchSetting& setting : kSwitchSettings)
    if (setting.slot == slot) return setting.caption;
  for (const OptionSetting& option : kOptionSettings)
    if (option.slot == slot) return option.caption;
  return {};
}

bool MenuChoicesWithinLists(const InputCheckContext& context, const std::string& menuName,
                            int menu) {
  const EngineData& engine = context.engine;
  if (!MenuRead(engine, menu)) return true;
  for (const SwitchSetting& setting : kSwitchSettings) {
    if (setting.menu != menu || SwitchValueValid(engine, setting.slot)) continue;
    return StopCheck(context.shell,
                     NotAChoiceText(setting.caption, setting.menuName,
                                    engine.SpecStore[setting.slot], setting.choices));
  }
  for (const OptionSetting& option : kOptionSettings) {
    if (option.menu != menu) continue;
    if (!ChoiceWithinList(context, option.caption, option.menuName, engine.SpecStore[option.slot],
                          engine.Number(option.slot), option.last))
      return false;
  }
  // Nothing chosen is the blank scan's finding where the setting is needed.
  return MenuSettingsWithinLimits(context, menuName, menu, [&engine](int slot) {
    return SpecKinds[slot] == kKindChoiceList && engine.Number(slot) != -1;
  });
}

bool MenuValuesWithinLimits(const InputCheckContext& context, const std::string& menuName,
                            int menu) {
  const EngineData& engine = context.engine;
  // Blank or "0" a setting is not given: the blank scan decides where that
  // is allowed. Lists hold positions, which MenuChoicesWithinLists checks.
  return MenuSettingsWithinLimits(context, menuName, menu, [&engine](int slot) {
    return SpecKinds[slot] != kKindChoiceList && ValueRead(engine, slot) &&
           engine.Number(slot) != 0;
  });
}

}  // namespace vm
