/*
 * Formats numbers for the history log, with fewer decimals as they grow.
 */
#include "results/history_format.h"

#include "platform/number_forms.h"

namespace vm {

std::string FormatByMagnitude(float value) {
  const double v = value;
  if (v > 100) return FormatMask(v, "######0");
  if (v > 10) return FormatMask(v, "######.0");
  return FormatMask(v, "######.00");
}

std::string FormatDifference(std::string_view first, std::string_view second) {
  const double x = LeadingNumber(first);
  const double y = LeadingNumber(second);
  const char* mask = "######.00";
  // Both numbers must reach a limit: 250 and 9.5 keep two decimals and give "240.50".
  if (x >= 10 && y >= 10) mask = x >= 100 && y >= 100 ? "######0" : "######.0";
  return FormatMask(x - y, mask);
}

}  // namespace vm
