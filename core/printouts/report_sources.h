#pragma once
// Gathers what a printed report reads from the program's shared state: the
// results as shown, the printout options, the preferences, the header texts
// with the date and time of the printout.
#include "printouts/results_report.h"
#include "results/results_context.h"

namespace vm {

struct ReportInputs {
  ReportResults results;
  ReportOptions options;
  ReportSources sources;
  ReportFrameSettings settings;
};

ReportInputs GatherReportInputs(const ResultsContext& context);

// The printout options in their stored order (1 on, 0 off).
ReportOptions OptionsFromStored(const std::array<int, 5>& stored);

}  // namespace vm
