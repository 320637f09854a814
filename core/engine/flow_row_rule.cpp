#include "engine/flow_row_rule.h"

#include <cmath>

#include "platform/number_forms.h"

namespace vm {

std::optional<std::string> ReadingBelowAnyPort(double reading, double lift, double coef) {
  if (!(reading > 0) || lift < 0) return std::nullopt;
  // Judged as the table shows it: a coefficient shown as .050 stands.
  if (!(std::round(coef * 1000) < std::round(kLowestPortFlowCoef * 1000))) return std::nullopt;
  const std::string at = lift > 0 ? " at " + FormatMask(lift, "#.000") + " in lift" : " with no lift";
  return "a reading of " + PlainText(reading) + " CFM" + at + " is a Flow Coef of " +
         FormatMask(coef, "#.000") + ", far below any port's";
}

}  // namespace vm
