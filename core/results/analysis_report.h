#pragma once
// The analysis report of the current results: a heading with the peaks,
// the paragraphs the rules choose, and the pages its printing keeps to.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "results/analysis_facts.h"
#include "results/analysis_rules.h"

namespace vm {

struct AnalysisReport {
  // Lines each preceded by carriage return and line feed.
  std::string ReportText;
  // Offsets into ReportText where the pages begin; the first is 0. As many
  // as the report needs.
  std::vector<std::size_t> ReportPageStarts{0};
  int ReportPageCount() const { return static_cast<int>(ReportPageStarts.size()); }
  // The file name of the engine whose run the report analyses, for its
  // printed header; blank when that engine's specs are not known.
  std::string EngineFileName;
};

inline constexpr const char* kDesiredRpmMessage =
    "You must enter a 'Desired HP Peak RPM' between 1500 and 30000 to produce an Analysis "
    "Report.";
inline constexpr const char* kNoResultsMessage =
    "There are no calculated results to analyze.  Calculate the engine's performance first.";

// Builds the report from the options window's entries. An RPM entry
// outside 1500..30000 (or not a number) is refused with its message, as are
// results without a calculated RPM point; nothing is built then. The
// paragraphs are those of the program folder `folder`.
std::optional<AnalysisReport> BuildAnalysisReport(const AnalysisEntries& entries,
                                                  const AnalysisFacts& facts,
                                                  const std::filesystem::path& folder);

}  // namespace vm
