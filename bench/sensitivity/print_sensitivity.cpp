// Prints how an engine answers single changes of its specs: the engine as
// its file gives it, then one line per variant with peak torque and power,
// their RPMs, VE at the torque peak, the charge temperature at the lowest
// RPM and the change against the engine as it is. Usage:
//   velmora_sensitivity [engine file...] [--set NAME=VALUE]... [--vary NAME=VALUE]...
//                       [--sweep NAME=v1,v2,...]... [--csv]
// NAME is a spec slot's name (CompressionRatio, IntakeRunnerLength, ...);
// --set changes the base and every variant. Without an engine file the
// current engine of the shipped data is studied.
#include <iostream>
#include <string>
#include <vector>

#include "platform/program_folder.h"
#include "platform/scripted_prompter.h"
#include "sim/study/study_run.h"
#include "support/scratch_program_folder.h"

int main(int argc, char** argv) {
  vm::StudyPlan plan;
  std::string problem;
  if (!vm::ParseStudyArgs(std::vector<std::string>(argv + 1, argv + argc), plan, problem)) {
    std::cerr << problem << '\n';
    return 1;
  }
  vm::bench::ScratchProgramFolder folder;
  if (!folder.ok()) {
    std::cerr << "The scratch program folder cannot be made.\n";
    return 1;
  }
  std::vector<std::filesystem::path> engines(plan.engineFiles.begin(), plan.engineFiles.end());
  if (engines.empty()) engines.push_back(vm::ResolvePath("CURENGPR.QRV", folder.path()));

  int failures = 0;
  for (const auto& file : engines) {
    // Messages the models would show are not wanted between the lines.
    vm::ScriptedPrompter prompter;
    vm::ScopedPrompter scope(prompter);
    std::vector<vm::StudyLine> lines;
    if (!plan.csv) std::cout << "== " << file.filename().string() << '\n';
    if (!vm::RunStudy(file, folder.path(), plan, lines, problem)) {
      std::cerr << file.string() << ": " << problem << '\n';
      ++failures;
      continue;
    }
    std::cout << vm::StudyTable(lines, plan.csv);
  }
  return failures == 0 ? 0 : 2;
}
