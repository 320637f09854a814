/*
 * Boils a run's results table down to a few peak figures, then lays several such sets out as text,
 * one line per variant. PickFigures fills a VariantFigures from the table's columns; StudyTable
 * takes these with their labels and measures each against the first line's. A run without a
 * written RPM cell keeps ran false, and its line then carries a message in place of figures.
 */
#include "sim/study/study_figures.h"

#include <algorithm>
#include <cstdio>

#include "sim/table/result_rows.h"

namespace vm {
namespace {

// Change of `value` against `base` in per cent, 0 when the base is 0.
double PercentChange(double value, double base) {
  // A value of 330 against a base of 300 gives 10.
  return base == 0 ? 0 : 100 * (value - base) / base;
}

std::string Format(const char* pattern, double value) {
  char text[32];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

}  // namespace

VariantFigures PickFigures(const RunResults& results) {
  VariantFigures f;
  int torqueAt = 0, powerAt = 0, lowest = 0;
  // Points start at column 1, so index 0 can stand for "none found yet". The strict comparisons
  // keep the earliest column among equals: torques of 300, 310, 310 report the RPM of the second.
  for (int c = 1; c <= results.RpmPointCount && c < kResultColumnCount; ++c) {
    if (!ResultCellWritten(results, c, row::RpmRow)) continue;
    if (torqueAt == 0 || ResultCellNumber(results, c, row::TorqueRow) >
                             ResultCellNumber(results, torqueAt, row::TorqueRow))
      torqueAt = c;
    if (powerAt == 0 || ResultCellNumber(results, c, row::PowerRow) >
                            ResultCellNumber(results, powerAt, row::PowerRow))
      powerAt = c;
    if (lowest == 0 ||
        ResultCellNumber(results, c, row::RpmRow) < ResultCellNumber(results, lowest, row::RpmRow))
      lowest = c;
  }
  // The first written column sets all three indices, so this one test also covers powerAt and
  // lowest.
  if (torqueAt == 0) return f;
  f.ran = true;
  f.peakTorque = ResultCellNumber(results, torqueAt, row::TorqueRow);
  f.torqueRpm = ResultCellNumber(results, torqueAt, row::RpmRow);
  f.volEffAtTorquePeak = ResultCellNumber(results, torqueAt, row::VolEffRow);
  f.peakPower = ResultCellNumber(results, powerAt, row::PowerRow);
  f.powerRpm = ResultCellNumber(results, powerAt, row::RpmRow);
  f.chargeTempAtLowRpm = ResultCellNumber(results, lowest, row::IntakeTempRow);
  return f;
}

std::string StudyTable(const std::vector<StudyLine>& lines, bool csv) {
  if (lines.empty()) return {};
  // Starting at the heading's own length also keeps the unsigned width - 7 below from wrapping
  // round when every label is shorter.
  size_t width = 7;  // "variant"
  for (const StudyLine& l : lines) width = std::max(width, l.label.size());
  const VariantFigures& base = lines.front().figures;
  std::string out;
  if (csv) {
    out =
        "variant,torque,torque_rpm,power,power_rpm,ve_at_torque_peak,charge_temp_low_rpm,"
        "torque_change_pct,power_change_pct,ve_change_pct\n";
  } else {
    out = std::string("variant") + std::string(width - 7, ' ') +
          "   torque    rpm    power    rpm  VE@Tpk  charge  dTorque  dPower     dVE\n";
  }
  for (const StudyLine& l : lines) {
    const VariantFigures& f = l.figures;
    if (!f.ran) {
      out +=
          l.label + (csv ? ",no result\n"
                         : std::string(width - l.label.size(), ' ') + "   no RPM point finished\n");
      continue;
    }
    // The order here must match both headings above and the patterns in aligned, which are paired
    // with it by index.
    const double figures[] = {f.peakTorque,
                              f.torqueRpm,
                              f.peakPower,
                              f.powerRpm,
                              f.volEffAtTorquePeak,
                              f.chargeTempAtLowRpm,
                              PercentChange(f.peakTorque, base.peakTorque),
                              PercentChange(f.peakPower, base.peakPower),
                              PercentChange(f.volEffAtTorquePeak, base.volEffAtTorquePeak)};
    // The plus flag prints a sign on gains too, so 10 becomes +10.0%; the CSV form leaves out the
    // percent sign.
    const char* aligned[] = {" %8.1f", " %6.0f",    " %8.1f",    " %6.0f",   " %7.1f",
                             " %7.1f", " %+7.1f%%", " %+6.1f%%", " %+6.1f%%"};
    if (csv) {
      out += l.label;
      for (double v : figures) out += Format(",%g", v);
    } else {
      out += l.label + std::string(width - l.label.size(), ' ');
      for (size_t i = 0; i < std::size(figures); ++i) out += Format(aligned[i], figures[i]);
    }
    out += '\n';
  }
  return out;
}

}  // namespace vm
