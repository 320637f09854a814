// The part of the input check that holds each spec in use to the limits of
// its help file, the same limits the editors hold a typed value to. A file
// edited by hand, damaged, or from another program can carry any number,
// and a value such as a negative runner length or a billion cylinders runs
// to a result that looks normal and is not.
#include <cmath>

#include "engine/spec_kinds.h"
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

bool SpecWithinLimits(const InputCheckContext& context, const std::string& menuName, int slot,
                      const SpecHelp& help) {
  if (SpecKinds[slot] != kKindTextBox) return true;
  // Compared as the editors compare: in single precision, both limits
  // allowed.
  const float value = static_cast<float>(context.engine.Number(slot));
  const float high = help.UpperLimit();
  if (std::isfinite(value) && !(value > high) && !(value < help.min)) return true;
  return StopCheck(
      context.shell,
      OutsideLimitsText(help.caption, menuName, context.engine.SpecStore[slot], help.min, high));
}

}  // namespace vm
