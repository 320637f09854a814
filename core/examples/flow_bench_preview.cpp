// The flow-bench test preview.
#include "examples/flow_bench_preview.h"

#include <cmath>

#include "platform/number_forms.h"

namespace vm {
namespace {

// A double, so that dividing the whole-number pressure by it keeps the fraction; between integers
// 10 / 28 would be 0.
constexpr double kRatedPressure = 28;  // inches of water of the peak flows

// Codes below 1 give "1", from 1 up to but not including 3 give "2", and 3 or more give "3".
std::string ValveNumber(const std::string& code) {
  const double value = LeadingNumber(code);
  return value < 1 ? "1" : value >= 3 ? "3" : "2";
}

std::string SidePanel(const FlowBenchTest& test, int side, int pressure) {
  const auto& h = test.header;
  // Zero for the intake, so the valve entries are shifted only for the exhaust. The peak flow and
  // peak lift have their own shift of two entries.
  const std::size_t step = static_cast<std::size_t>(svl::kSideStep * side);
  const double peak = LeadingNumber(h[svl::kIntakePeakFlow + 2 * static_cast<std::size_t>(side)]);
  const std::string& peakLift = h[svl::kIntakePeakLift + 2 * static_cast<std::size_t>(side)];
  const std::string portText = test.ports.empty() ? std::string()
                               : side == 0        ? test.ports[0].firstText
                                                  : test.ports[0].secondText;
  // Flow goes with the square root of the pressure: at 7 inches the factor is the root of 7 / 28,
  // or 0.5, so a peak of 200 CFM shows as 100.
  return std::string(side == 0 ? "Intake:" : "Exhaust:") +
         "\r# Vlvs: " + ValveNumber(h[svl::kIntakeValveCode + step]) +
         "\rVlv Dia: " + h[svl::kIntakeValveDiameter + step] +
         "\rCFM:" + FormatMask(peak * std::sqrt(pressure / kRatedPressure), "#####.0") + " @" +
         peakLift + "\r" + portText;
}

}  // namespace

FlowBenchPreview PreviewFlowBenchTest(const FlowBenchTest& test, const std::string& fileName,
                                      int pressure) {
  FlowBenchPreview preview;
  // Appended, because the field already starts with its label.
  preview.chosenFile += fileName;
  preview.intake = SidePanel(test, 0, pressure);
  preview.exhaust = SidePanel(test, 1, pressure);
  preview.heading = "Preview  (max CFMs corrected to" + SignedText(pressure) +
                    "\")\rHead #: " + test.header[svl::kHeadNumber];
  preview.comments = test.testComments;
  return preview;
}

}  // namespace vm
