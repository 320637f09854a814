// Prints the results table of a whole calculation for each engine file
// named on the command line (every shipped example engine when none is),
// so that what the benchmark times can be seen: RPM, torque, power, VE and
// the other rows, with the run's status.
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/scripted_prompter.h"
#include "sim/run/driver/headless_calculation.h"
#include "support/scratch_program_folder.h"

int main(int argc, char** argv) {
  vm::bench::ScratchProgramFolder folder;
  if (!folder.ok()) {
    std::cerr << "The scratch program folder cannot be made.\n";
    return 1;
  }
  const std::vector<std::filesystem::path> engines =
      vm::bench::NamedOrShippedEngines(argc, argv, folder.path());

  int failures = 0;
  for (const auto& file : engines) {
    // Messages the models would show go to the output instead of a window.
    vm::ScriptedPrompter prompter;
    vm::ScopedPrompter scope(prompter);
    vm::HeadlessCalculation calc(folder.path());
    std::string problem;
    std::cout << "== " << file.filename().string() << '\n';
    if (!calc.LoadEngine(file, problem)) {
      std::cout << "   " << problem << "\n\n";
      ++failures;
      continue;
    }
    // A file with signs of damage runs, as after a Yes to the question
    // before a run, and the sign is printed.
    if (calc.damage.line != 0)
      std::cout << "   " << (calc.damage.ended ? "ends early, after line " : "damage shown at line ")
                << (calc.damage.ended ? calc.damage.line - 1 : calc.damage.line) << '\n';
    calc.Run();
    const vm::RunResults& results = *calc.results;
    // The status as results files keep it: the rows in use, or the
    // failure's negative code.
    std::cout << "   run status " << vm::StoredRowCount(results.ResultRowCount, results.Status)
              << ", " << results.RpmPointCount << " RPM points\n";
    for (const auto& shown : prompter.shown) std::cout << "   message: " << shown.text << '\n';
    std::cout << calc.ResultsText() << '\n';
    if (results.Status.Failed() || results.ResultRowCount != 50) ++failures;
  }
  return failures == 0 ? 0 : 2;
}
