/*
 * Scans the torque and the power row of the grid into a RowSummary each, copies these into the
 * peaks and builds the two-line label from them. The caller's peaks and label are changed in
 * place, so whatever a branch does not write keeps its earlier value.
 */
#include "results/peak_summary.h"

#include "platform/number_forms.h"
#include "results/history_format.h"
#include "sim/table/result_rows.h"

namespace vm {
namespace {

struct RowSummary {
  // Starts far below 0 so that a row of negative figures still finds its peak: -50 and -20 give
  // -20.
  float peak = -10000;
  std::string peakRpm;
  double sum = 0;
  int count = 0;
  bool peakNotPhysical = false;
  bool averageNotPhysical = false;
};

RowSummary SummarizeRow(const ResultsGrid& grid, int row,
                        const std::bitset<kResultColumnCount>& notPhysical) {
  RowSummary s;
  bool found = false;
  for (int c = 0; c < grid.Columns(); ++c) {
    const double value = LeadingNumber(grid.Text(row, c));
    if (value == 0) continue;
    const bool marked = c < kResultColumnCount && notPhysical.test(static_cast<std::size_t>(c));
    // Strictly greater, so the first of equal peaks stays: 400 at 3000 and again at 3500 RPM gives
    // 3000. The mark is replaced along with the peak.
    if (static_cast<float>(value) > s.peak) {
      s.peak = static_cast<float>(value);
      s.peakRpm = grid.Text(row::RpmRow, c);
      s.peakNotPhysical = marked;
      found = true;
    }
    s.sum += value;
    ++s.count;
    // One marked column is enough to mark the average, and a later unmarked one does not clear it.
    s.averageNotPhysical = s.averageNotPhysical || marked;
  }
  // The RPM as a number with its sign position: " 6500"; " 0" for none.
  s.peakRpm = SignedText(found ? LeadingNumber(s.peakRpm) : 0);
  return s;
}

std::string LabelLine(const char* name, float peak, const std::string& rpm, float average) {
  // MarkedPeakLabel finds its pieces by "PkTq=", "PkHP=" and "  Avg=", so a change of this wording
  // must be made there too.
  return std::string(name) + FormatByMagnitude(peak) + "@" +
         FormatMask(LeadingNumber(rpm), "#####") + "  Avg=" + FormatByMagnitude(average);
}

}  // namespace

void ShowPeakSummary(const ResultsGrid& grid, int chainFlag,
                     const std::bitset<kResultColumnCount>& notPhysical, PeakSummary& peaks,
                     std::string& label) {
  if (chainFlag != 0) {
    label = "Not available for\rchain calculations";
    return;
  }
  const RowSummary torque = SummarizeRow(grid, row::TorqueRow, notPhysical);
  const RowSummary power = SummarizeRow(grid, row::PowerRow, notPhysical);
  peaks.PeakTorqueNotPhysical = torque.peakNotPhysical;
  peaks.AvgTorqueNotPhysical = torque.averageNotPhysical;
  peaks.PeakPowerNotPhysical = power.peakNotPhysical;
  peaks.AvgPowerNotPhysical = power.averageNotPhysical;
  peaks.PeakTorque = torque.peak;
  peaks.PeakTorqueRpm = torque.peakRpm;
  peaks.PeakPower = power.peak;
  peaks.PeakPowerRpm = power.peakRpm;
  if (torque.count > 0) peaks.AvgTorque = static_cast<float>(torque.sum / torque.count);
  if (power.count > 0) peaks.AvgPower = static_cast<float>(power.sum / power.count);
  // One row without values is enough to keep the old label, though the peaks above have been
  // updated by then.
  if (torque.count == 0 || power.count == 0) return;
  label = LabelLine("PkTq=", peaks.PeakTorque, peaks.PeakTorqueRpm, peaks.AvgTorque) + "\r" +
          LabelLine("PkHP=", peaks.PeakPower, peaks.PeakPowerRpm, peaks.AvgPower);
}

}  // namespace vm
