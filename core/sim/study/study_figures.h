#pragma once
// The figures a single-change study sets side by side for each variant,
// picked from its results table, and the table of those figures with each
// variant's change against the base in per cent.
#include <string>
#include <vector>

#include "sim/table/results_table.h"

namespace vm {

struct VariantFigures {
  bool ran = false;  // false: the run gave no RPM point
  double peakTorque = 0, torqueRpm = 0;
  double peakPower = 0, powerRpm = 0;
  double volEffAtTorquePeak = 0;  // %
  double chargeTempAtLowRpm = 0;  // the "Int Charge Temp" row at the lowest RPM point
};

// Reads the figures from the RPM points the run finished.
VariantFigures PickFigures(const RunResults& results);

struct StudyLine {
  std::string label;
  VariantFigures figures;
};

// One line per variant, the first line the base: aligned columns with a
// heading, or comma-separated values with a heading line when `csv`. The
// changes against the base are of peak torque, peak power and VE.
std::string StudyTable(const std::vector<StudyLine>& lines, bool csv);

}  // namespace vm
