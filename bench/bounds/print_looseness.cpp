// How loose the marks of figures that are not physical are: each point of
// the shipped engines' runs (each over its own range, 500 / 20 / 500 and
// 1000 / 20 / 500) is written again with its torque times a factor, its
// power and BMEP with it, and the largest factor the rule still leaves
// unmarked is found. Printed per engine and range: the point where it is
// largest, the torque it leaves unmarked there beside the engine's own,
// and the factor.
//
//   velmora_looseness [ENGINE FILE]...
// Points the rule marks as run, or without brake power, are passed over.
// Ends with 2 when a run fails to show.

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

// Point `p` of `table` with its torque, power and BMEP times `factor`.
vm::RunResults Scaled(const vm::RunResults& table, int p, double factor) {
  vm::RunResults scaled = table;
  for (const int row : {vm::row::TorqueRow, vm::row::PowerRow, vm::row::BmepRow}) {
    if (!vm::ResultCellWritten(table, p, row)) continue;
    vm::SetResultCell(scaled, p, row,
                      vm::PlainText(vm::ResultCellNumber(table, p, row) * factor, 7));
  }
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
  std::printf("%-34s %-16s %6s %9s %11s %8s\n", "engine", "range", "RPM", "own lb-ft", "unmarked",
              "factor");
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
      double worst = 0, worstTorque = 0, worstRpm = 0, ownTorque = 0;
      for (int p = 1; p <= table.RpmPointCount && p < vm::kResultColumnCount; ++p) {
        const double torque = vm::ResultCellNumber(table, p, vm::row::TorqueRow);
        if (!(torque > 0) || vm::PointImpossible(table, bounds, p)) continue;
        const double factor = LargestUnmarked(table, bounds, p, kMostFactor);
        if (factor > worst) {
          worst = factor;
          ownTorque = torque;
          worstTorque = torque * factor;
          worstRpm = vm::ResultCellNumber(table, p, vm::row::RpmRow);
        }
      }
      if (worst == 0) {
        std::printf("%-34s %-16s no point with torque\n", file.filename().string().c_str(),
                    label.c_str());
        continue;
      }
      std::printf("%-34s %-16s %6.0f %9.1f %11.1f %8.2f\n", file.filename().string().c_str(),
                  label.c_str(), worstRpm, ownTorque, worstTorque, worst);
    }
  }
  return failures == 0 ? 0 : 2;
}
