#pragma once
// How a printed analysis report is laid out: each page is a three-line
// header over that page's share of the report text.
#include <array>
#include <string>
#include <vector>

#include "results/analysis_report.h"

namespace vm {

// The report text of page `page` (1-based): from its start up to the
// next page's start, the last page to the end. Empty outside the pages.
std::string ReportPageText(const AnalysisReport& report, int page);

// The report text's lines; the text begins with a line end, so the first
// line is empty.
std::vector<std::string> ReportLines(const std::string& text);

struct ReportHeaderFields {
  std::string EngineFileName;  // the file of the engine whose run is analysed
  std::array<std::string, 2> TitleComments;
  std::string Date;  // "12-31-2004"
  std::string Time;  // "1:05:09 pm", the same on every page
};

// Columns of the header's items (1-based).
inline constexpr int kHeaderMiddleColumn = 28;
inline constexpr int kHeaderRightColumn = 62;

// The three header lines of page `page` of `pageCount`, items at columns
// 1, 28 and 62: the program and date, the engine and first title comment
// and time, "Analysis Report", the second comment and "Page 1 of  2".
std::array<std::string, 3> ReportPageHeader(const ReportHeaderFields& fields, int page,
                                            int pageCount);

}  // namespace vm
