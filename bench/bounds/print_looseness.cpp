// How loose the marks of figures that are not physical are: each point of
// the shipped engines' runs (each over its own range, 500 / 20 / 500 and
// 1000 / 20 / 500) is written again with the whole cycle's work times a
// factor (torque, power, BMEP, IMEP and thermal efficiency with it, BSFC
// over it), and the largest factor the rule still leaves unmarked is
// found. Printed per engine and range: the point where it is largest, the
// torque it leaves unmarked there beside the engine's own, and the factor;
// then the largest torque left unmarked at any point of the range against
// the engine's own peak torque over it.
//
//   velmora_looseness [ENGINE FILE]...
// Points the rule marks as run, or without brake power, are passed over.
// Ends with 2 when a run fails to show.

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "engine/spec_slots.h"
#include "platform/number_forms.h"
#include "platform/scripted_prompter.h"
#include "sim/run/driver/headless_calculation.h"
#include "sim/table/figure_bounds.h"
#include "sim/table/impossible_points.h"
#include "sim/table/result_rows.h"
#include "support/scratch_program_folder.h"

namespace {

// Point `p` of `table` with the whole cycle's work times `factor`: its
// torque, power, BMEP, IMEP and thermal efficiency with it, and its BSFC
// over it.
vm::RunResults Scaled(const vm::RunResults& table, int p, double factor) {
  vm::RunResults scaled = table;
  const auto scale = [&](int row, double by) {
    if (!vm::ResultCellWritten(table, p, row)) return;
    vm::SetResultCell(scaled, p, row, vm::PlainText(vm::ResultCellNumber(table, p, row) * by, 7));
  };
  for (const int row : {vm::row::TorqueRow, vm::row::PowerRow, vm::row::BmepRow, vm::row::ImepRow,
                        vm::row::ThermalEfficiencyRow})
    scale(row, factor);
  scale(vm::row::BsfcRow, 1 / factor);
  return scaled;
}

// The largest factor, to a tenth of a per cent, that leaves point `p`
// unmarked; `most` where even that does.
double LargestUnmarked(const vm::RunResults& table, const vm::FigureBounds& bounds, int p,
                       double most) {
  const auto marked = [&](double f) { return vm::PointImpossible(Scaled(table, p, f), bounds, p); };
  if (!marked(most)) return most;
  double low = 1, high = most;
  while (high / low > 1.001) {
    const double mid = (low + high) / 2;
    (marked(mid) ? high : low) = mid;
  }
  return low;
}

}  // namespace

int main(int argc, char** argv) {
  vm::bench::ScratchProgramFolder folder;
  if (!folder.ok()) {
    std::cerr << "The scratch program folder cannot be made.\n";
    return 1;
  }
  const std::vector<std::filesystem::path> engines =
      vm::bench::NamedOrShippedEngines(argc, argv, folder.path());
  constexpr double kMostFactor = 1000;
  const struct {
    const char *start, *steps, *step;
  } ranges[] = {{nullptr, nullptr, nullptr}, {"500", "20", "500"}, {"1000", "20", "500"}};

  int failures = 0;
  std::printf("%-30s %-12s %6s %9s %9s %7s %9s %9s %6s\n", "engine", "range", "RPM", "own lb-ft",
              "unmarked", "factor", "peak", "most", "x peak");
  for (const auto& file : engines) {
    for (const auto& range : ranges) {
      vm::ScriptedPrompter prompter;
      prompter.answers.assign(200, vm::Answer::Yes);
      vm::ScopedPrompter scope(prompter);
      vm::HeadlessCalculation calc(folder.path());
      std::string problem;
      if (!calc.LoadEngine(file, problem)) {
        ++failures;
        continue;
      }
      std::string label = "own range";
      if (range.start) {
        calc.engine.SpecStore[vm::slot::StartRpm] = range.start;
        calc.engine.SpecStore[vm::slot::RpmStepCount] = range.steps;
        calc.engine.SpecStore[vm::slot::RpmStep] = range.step;
        label = std::string(range.start) + "/" + range.steps + "/" + range.step;
      }
      calc.Run();
      const vm::RunResults& table = *calc.results;
      const vm::FigureBounds bounds = vm::BoundsOf(calc.engine);
      double worst = 0, worstTorque = 0, worstRpm = 0, ownTorque = 0, peak = 0, most = 0;
      for (int p = 1; p <= table.RpmPointCount && p < vm::kResultColumnCount; ++p) {
        const double torque = vm::ResultCellNumber(table, p, vm::row::TorqueRow);
        if (!(torque > 0) || vm::PointImpossible(table, bounds, p)) continue;
        const double factor = LargestUnmarked(table, bounds, p, kMostFactor);
        peak = std::max(peak, torque);
        most = std::max(most, torque * factor);
        if (factor > worst) {
          worst = factor;
          ownTorque = torque;
          worstTorque = torque * factor;
          worstRpm = vm::ResultCellNumber(table, p, vm::row::RpmRow);
        }
      }
      if (worst == 0) {
        std::printf("%-30s %-12s no point with torque\n", file.filename().string().c_str(),
                    label.c_str());
        continue;
      }
      std::printf("%-30s %-12s %6.0f %9.1f %9.1f %7.2f %9.1f %9.1f %6.2f\n",
                  file.filename().string().c_str(), label.c_str(), worstRpm, ownTorque, worstTorque,
                  worst, peak, most, most / peak);
    }
  }
  return failures == 0 ? 0 : 2;
}
