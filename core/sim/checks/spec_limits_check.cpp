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
#include "engine/spec_help_file.h"
#include "engine/spec_kinds.h"
#include "filelib/combo_list.h"
#include "platform/number_forms.h"
#include "sim/checks/input_check_steps.h"

namespace vm {

std::string OutsideLimitsText(const std::string& caption, const std::string& menuName,
                              const std::string& text, double low, double high) {
  return "The setting " + caption + " in the " + menuName + " Menu is " +
         (text.empty() ? std::string("Blank") : "'" + text + "'") + ".  It must lie between " +
         PlainText(low, 7) + " and " + PlainText(high, 7) +
         ".  Please correct this problem before trying to Calculate Performance.";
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
    const auto count = ComboChoiceCount(menu, item);
    const double last = count ? *count - 1 : std::floor(help.UpperLimit());
    if (number >= 0 && number <= last) return true;
    return StopCheck(context.shell, OutsideLimitsText(help.caption, menuName, text, 0, last));
  }
  // A choice that may be typed over is a value; left blank it reads as 0,
  // which the model takes as "not given".
  if (kind == kKindEditableChoice && number == 0) return true;
  // Compared as the editors compare: in single precision, both limits
  // allowed.
  const float value = static_cast<float>(number);
  const float high = help.UpperLimit();
  if (std::isfinite(value) && !(value > high) && !(value < help.min)) return true;
  return StopCheck(context.shell, OutsideLimitsText(help.caption, menuName, text, help.min, high));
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
    {kExhaust, slot::OpenHeaders, "Open Headers", "Exhaust", 1},
    {kExhaust, slot::CollectorModel, "Collector Specs", "Exhaust", 2},
    {kRootsSupercharger, slot::SuperchargerType, "Type of Supercharger", "Supercharger", 4},
}};

// A menu the run does not use keeps whatever its lists hold.
bool MenuInUse(const EngineData& engine, int menu) {
  const double type = engine.Number(slot::SuperchargerType);
  switch (menu) {
    case kFuelDelivery:
      return engine.Number(slot::FuelCalcOff) != 1;
    case kValveTrainDynamics:
      return engine.Number(slot::CalcValveTrainDynamics) == 1;
    case kRootsSupercharger:
      return type == 1 || type == 4;
    case kCentrifugalSupercharger:
      return type == 2 || type == 4;
    case kTurbocharger:
      return type == 3;
    default:
      return true;
  }
}

}  // namespace

bool MenuChoicesWithinLists(const InputCheckContext& context, const std::string& menuName,
                            int menu) {
  const EngineData& engine = context.engine;
  for (const OptionSetting& option : kOptionSettings) {
    if (option.menu != menu) continue;
    const double number = engine.Number(option.slot);
    if (number >= 0 && number <= option.last) continue;
    return StopCheck(context.shell,
                     OutsideLimitsText(option.caption, option.menuName,
                                       engine.SpecStore[option.slot], 0, option.last));
  }
  if (!MenuInUse(engine, menu)) return true;
  const auto help = ReadSpecHelpFile(menu, context.metricUnits);
  if (!help) return true;  // the blank scan names the missing file
  const int items = SectionStart[menu + 1] - SectionStart[menu];
  for (int item = 0; item < items && item < static_cast<int>(help->size()); ++item) {
    const int slot = SectionStart[menu] + item;
    // Nothing chosen is the blank scan's finding where the setting is needed.
    if (SpecKinds[slot] != kKindChoiceList || engine.Number(slot) == -1) continue;
    if (!SpecWithinLimits(context, menuName, menu, item, (*help)[static_cast<std::size_t>(item)]))
      return false;
  }
  return true;
}

}  // namespace vm
