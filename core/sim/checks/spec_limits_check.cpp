// The part of the input check that holds each spec in use to the limits of
// its help file, the same limits the editors hold a typed value to, and
// each choice to its list. A file edited by hand, damaged, or from another
// program can carry any number, and a value such as a negative runner
// length, a billion cylinders or the ten-millionth piston ring choice runs
// to a result that looks normal and is not.
#include <cmath>

#include "engine/engine_data.h"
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

}  // namespace vm
