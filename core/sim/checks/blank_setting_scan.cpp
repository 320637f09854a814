// The first stage of the input check: the component menus scanned, in
// their order, for a required setting left blank or "0".
#include <algorithm>
#include <array>
#include <initializer_list>

#include "engine/flow_coef.h"
#include "engine/spec_help_file.h"
#include "engine/spec_kinds.h"
#include "engine/spec_menus.h"
#include "engine/spec_switches.h"
#include "platform/number_forms.h"
#include "platform/trim_blanks.h"
#include "sim/checks/input_check_steps.h"

namespace vm {
namespace {

constexpr std::array<int, 10> kScannedMenus = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11};

// Which items of one menu are looked at; a menu passed over as a whole
// looks at none.
class MenuItems {
 public:
  void ScanUpTo(int last) { last_ = last; }
  void PassOver(std::initializer_list<int> items) {
    for (int item : items) required_[item] = false;
  }
  void PassOverRange(int first, int last) {
    for (int item = std::max(first, 0); item <= last; ++item) required_[item] = false;
  }
  int Last() const { return last_; }
  bool Required(int item) const { return required_[item]; }

 private:
  int last_ = -1;
  std::array<bool, 32> required_ = Filled();
  static std::array<bool, 32> Filled() {
    std::array<bool, 32> all{};
    all.fill(true);
    return all;
  }
};


// The blank-setting stop for item `item` of `menu`, named by its caption;
// without a readable help file the item is named by its place in the menu.
bool StopForItem(const InputCheckContext& context, int menu, int item) {
  auto caption = SpecCaption(menu, item, context.metricUnits, context.folder);
  if (caption) return StopCheck(context.shell, BlankSettingText(*caption, SpecMenuName(menu)));
  return StopCheck(context.shell,
                   "Setting number " + std::to_string(item + 1) + " in the " + SpecMenuName(menu) +
                       " Menu is either Blank or '0'.  Its name can not be shown because the help "
                       "file " +
                       SpecHelpFileName(menu, context.metricUnits) +
                       " is missing or incomplete.  Please correct this problem before trying to "
                       "Calculate Performance.");
}

// The test pressure (in slot `slot`) of a side measured on the flow bench:
// every coefficient of the table follows from it. None at all stops the
// check, as does one at which a bench reads nothing or the coefficients can
// not be worked out; any other pressure is one a bench may run at.
bool TestPressureUsable(const InputCheckContext& context, int slot, const std::string& place) {
  const double pressure = context.engine.Number(slot);
  if (pressure == 0) return StopCheck(context.shell, BlankSettingText("Test Pressure", place));
  const std::string setting = "The setting Test Pressure in the " + place + " Menu is '" +
                              TrimBlanks(context.engine.SpecStore[slot]);
  if (!(pressure > 0))
    return StopCheck(context.shell, setting +
                                        "'.  It must be above 0.  Please correct this problem "
                                        "before trying to Calculate Performance.");
  if (!FlowCoefFollowsFrom(pressure))
    return StopCheck(context.shell, setting +
                                        "'.  It is too large for the flow coefficients of the "
                                        "table to be worked out.  Please correct this problem "
                                        "before trying to Calculate Performance.");
  return true;
}

// The menu's fixed exceptions, its conditions and default writes. False
// when the menu has already stopped the check (the head's flow-table rule).
bool SetUpMenu(const InputCheckContext& context, int menu, MenuItems& items) {
  EngineData& engine = context.engine;
  auto value = [&](int item) { return engine.Number(SectionStart[menu] + item); };
  auto on = [&](int item) { return SwitchOn(engine, SectionStart[menu] + item); };
  const double supercharger = engine.Number(slot::SuperchargerType);
  switch (menu) {
    case 1:
      items.ScanUpTo(12);
      break;
    case 2:
      items.ScanUpTo(12);
      items.PassOver({5});
      // A side measured on the flow bench needs the pressure of its test
      // instead of its single flow coefficient.
      if (!on(16)) {
        items.PassOver({4});
        if (!TestPressureUsable(context, slot::IntakeFlowTestPressure,
                                "Intake Flow Table in the Head Specs") ||
            !FlowTableLiftsMeasurable(context, 0, "Intake Flow Table in the Head Specs"))
          return false;
      }
      if (!on(17)) {
        items.PassOver({12});
        if (!TestPressureUsable(context, slot::ExhaustFlowTestPressure,
                                "Exhaust Flow Table in the Head Specs") ||
            !FlowTableLiftsMeasurable(context, 1, "Exhaust Flow Table in the Head Specs"))
          return false;
      }
      break;
    case 3:
      items.ScanUpTo(14);
      items.PassOver({4});
      // Secondary throttles, air cleaner, air meter, restrictor: a rating
      // is needed only for a part that is fitted.
      for (int k = 0; k <= 3; ++k)
        if (!on(17 + k)) items.PassOver({8 + k});
      if (on(16)) items.PassOver({12, 13, 14});
      if (value(13) == 0) engine.SpecStore[slot::CarbLength] = "4";
      if (value(14) == 0) engine.SpecStore[slot::CarbArea] = "2";
      break;
    case 4: {
      if (SwitchOn(engine, slot::FuelCalcOff)) return true;
      items.ScanUpTo(12);
      items.PassOver({7, 9});
      const double manifold = engine.Number(slot::ManifoldType);
      if (manifold != 3 && manifold != 4 && manifold < 5)
        items.PassOverRange(0, 5);  // a carburettor: no injectors
      else
        items.PassOverRange(6, 12);  // injection: no venturis
      break;
    }
    case 5: {
      items.ScanUpTo(11);
      items.PassOver({11});
      const int design = static_cast<int>(std::clamp(RoundHalfEven(value(0)), -9.0, 3.0));
      if (design < 3) items.PassOverRange(design + 3, 6);  // header sections not built
      if (value(13) == 0) items.PassOver({9, 10, 11});
      if (value(13) == 1) items.PassOver({10, 11});
      if (on(12)) items.PassOver({8});
      break;
    }
    case 6:
      items.ScanUpTo(28);
      items.PassOver({2, 3, 9, 11, 12, 15, 16, 22, 24, 25, 26, 27});
      if (value(8) < 4) items.PassOver({5, 6});  // hydraulic lifters have no lash
      if (value(21) < 4) items.PassOver({18, 19});
      if (on(11)) items.PassOver({1, 2, 3, 4, 6, 9, 10});
      if (on(24)) items.PassOver({14, 15, 16, 17, 19, 22, 23});
      if (on(11) && on(24) && value(28) < 0) engine.SpecStore[slot::CamTimingReference] = "0";
      break;
    case 8:
      if (!SwitchOn(engine, slot::CalcValveTrainDynamics)) return true;
      items.ScanUpTo(13);
      items.PassOver({4, 11});
      if (value(0) == 1) items.PassOver({2, 3});
      if (value(7) == 1) items.PassOver({9, 10});
      break;
    // A centrifugal feeding a roots (4) runs both: both must be filled in.
    case 9:
      if (supercharger == 1 || supercharger == 4) items.ScanUpTo(9);
      if (value(8) == 0) items.PassOver({9});
      break;
    case 10:
      if (supercharger == 2 || supercharger == 4) items.ScanUpTo(11);
      if (value(10) == 0) items.PassOver({11});
      break;
    case 11:
      if (supercharger == 3) items.ScanUpTo(16);
      items.PassOverRange(6, 11);
      if (value(15) == 0) items.PassOver({16});
      break;
  }
  return true;
}

bool ScanMenu(const InputCheckContext& context, int menu) {
  // Its conditions read the menu's choices: one beyond its options would
  // steer the scan past settings the run needs.
  if (!MenuChoicesWithinLists(context, SpecMenuName(menu), menu)) return false;
  MenuItems items;
  if (!SetUpMenu(context, menu, items)) return false;
  // The limits the editors use; without a readable help file only the
  // blank settings are found.
  const auto help = ReadSpecHelpFile(menu, context.metricUnits, context.folder, items.Last() + 1);
  for (int item = 0; item <= items.Last(); ++item) {
    if (!items.Required(item)) continue;
    const int slot = SectionStart[menu] + item;
    const double value = context.engine.Number(slot);
    // A text box needs a number other than 0; a list needs a choice (an
    // editable one left blank reads as 0 and passes).
    const bool failed = SpecKinds[slot] == kKindTextBox ? value == 0 : value < 0;
    if (failed) return StopForItem(context, menu, item);
    if (help && item < static_cast<int>(help->size()) &&
        !SpecWithinLimits(context, SpecMenuName(menu), menu, item,
                          (*help)[static_cast<std::size_t>(item)]))
      return false;
  }
  // A setting the scan does not require is still read by the run: an
  // anti-reversion of 32,768 % ran to torques in the millions.
  return MenuValuesWithinLimits(context, SpecMenuName(menu), menu);
}

}  // namespace

bool ScanForBlankSettings(const InputCheckContext& context) {
  for (int menu : kScannedMenus)
    if (!ScanMenu(context, menu)) return false;
  return true;
}

}  // namespace vm
