#include "results/analysis_options.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/number_forms.h"

namespace vm {

char ApplicationLetter(int listPosition) {
  switch (listPosition) {
    case 0:
      return 'M';
    case 1:
      return 'S';
    default:
      return 'R';
  }
}

std::string DesiredPeakRpmText(const ConfigData& config) {
  return std::to_string(config.DesiredPeakRpm);
}

void SaveAnalysisOptions(ConfigData& config, bool shortFormTicked, std::string_view rpmEntry,
                         int listPosition) {
  config.AnalysisShortForm[0] = shortFormTicked ? 1 : 0;
  // The option is kept as a 16-bit number in the configuration file; an
  // entry such as 40000 is held at the largest one rather than failing.
  double whole = std::floor(LeadingNumber(rpmEntry));
  if (std::isnan(whole)) whole = 0;
  whole = std::clamp(whole, double(std::numeric_limits<int16_t>::min()),
                     double(std::numeric_limits<int16_t>::max()));
  config.DesiredPeakRpm = static_cast<int>(whole);
  config.ApplicationClass = listPosition;
}

}  // namespace vm
