/*
 * Joins the component file names, the print time and the user's comment into three lines, set
 * apart by fixed runs of blanks, so the second name on a line shifts with the length of the first.
 */
#include "printouts/layout_heading.h"

#include "platform/number_forms.h"

namespace vm {

std::optional<std::array<std::string, 3>> LayoutPrintHeading(
    const EngineData& engine, const std::tm& now, const std::optional<std::string>& answer) {
  if (!answer || answer->empty()) return std::nullopt;
  const auto& names = engine.ComponentFileNames;
  return std::array<std::string, 3>{
      "  Engine: " + names[kTotalEngine] + std::string(35, ' ') + "Head Specs for: " + names[kHead],
      "  Intake Specs for: " + names[kIntake] + std::string(19, ' ') +
          "Exhaust Specs for: " + names[kExhaust],
      "  Printed " + FormatDateTime(now, "m/d/yy h:mm am/pm") + std::string(17, ' ') +
          "  Comment:  " + *answer};
}

}  // namespace vm
