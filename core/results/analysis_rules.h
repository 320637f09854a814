#pragma once
// The rules of the analysis report: run in a fixed order over the results,
// each grades one finding against thresholds that depend on the
// application and the induction, and names the paragraph that explains it,
// often followed by a fixed piece of advice.
#include <string>
#include <vector>

#include "results/analysis_facts.h"
#include "results/analysis_paragraph.h"

namespace vm {

// The entries of the analysis options window as they stand.
struct AnalysisEntries {
  bool ShortForm = false;
  std::string RpmEntry;         // the "Desired HP Peak RPM" box as typed
  int ApplicationIndex = 0;     // list position; -1 when nothing is chosen
  std::string ApplicationText;  // the chosen item's text
};

// The paragraphs of a report in the order they are appended.
std::vector<ParagraphRequest> SelectParagraphs(const AnalysisFacts& facts,
                                               const AnalysisEntries& entries);

}  // namespace vm
