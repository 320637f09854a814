// The printed analysis report: each page's share of the text and the
// header printed over it.
#include "results/analysis_print.h"

#include <gtest/gtest.h>

#include <string>

namespace vm {
namespace {

TEST(AnalysisPrint, PagesShareTheTextWithoutLosingACharacter) {
  AnalysisReport report;
  // Each page begins with the \r\n before its first line, so cutting at the stored starts loses
  // nothing: page 1 runs up to the start of page 2, and the last page to the end of the text.
  report.ReportText = "\r\nFirst page.\r\nEnds here.\r\nSecond.\r\nThird page.";
  std::size_t second = report.ReportText.find("\r\nSecond");
  std::size_t third = report.ReportText.find("\r\nThird");
  report.ReportPageStarts = {0, second, third};
  EXPECT_EQ(ReportPageText(report, 1), "\r\nFirst page.\r\nEnds here.");
  EXPECT_EQ(ReportPageText(report, 2), "\r\nSecond.");
  EXPECT_EQ(ReportPageText(report, 3), "\r\nThird page.");
  // Page numbers run from 1; 0 and a number past the last page give an empty text.
  EXPECT_EQ(ReportPageText(report, 4), "");
  EXPECT_EQ(ReportPageText(report, 0), "");
  std::string joined;
  for (int k = 1; k <= report.ReportPageCount(); ++k) joined += ReportPageText(report, k);
  EXPECT_EQ(joined, report.ReportText);
  // The page opens with a line break, hence the empty first entry.
  EXPECT_EQ(ReportLines(ReportPageText(report, 1)),
            (std::vector<std::string>{"", "First page.", "Ends here."}));
}

TEST(AnalysisPrint, HeaderItemsStandAtTheirColumns) {
  ReportHeaderFields fields;
  fields.EngineFileName = "SMALL BLOCK 350 STREET.QRV";
  fields.TitleComments = {"Fast Engines Shop, 555-0100, open Monday to Saturday", "J. Smith"};
  fields.Date = "12-31-2004";
  fields.Time = "1:05:09 pm";
  // Items start at columns 0, 27 and 61. Longer texts are cut: the file name to 18 characters,
  // which with the five of its label leaves four blanks, and the comment to the 34 columns between
  // 27 and 61.
  auto header = ReportPageHeader(fields, 2, 11);
  EXPECT_EQ(header[0].substr(0, 27), "Velmora Pro v3.3           ");
  EXPECT_EQ(header[0].substr(61), "Date: 12-31-2004");
  EXPECT_EQ(header[1].substr(0, 27), "Eng: SMALL BLOCK 350 ST    ");
  EXPECT_EQ(header[1].substr(27, 34), "Fast Engines Shop, 555-0100, open ");
  EXPECT_EQ(header[1].substr(61), "Time: 1:05:09 pm");
  EXPECT_EQ(header[2].substr(0, 27), "Analysis Report            ");
  EXPECT_EQ(header[2].substr(27, 8), "J. Smith");
  EXPECT_EQ(header[2].substr(61), "Page 2 of  11");
  EXPECT_EQ(ReportPageHeader(fields, 1, 1)[2].substr(61), "Page 1 of  1");
}

}  // namespace
}  // namespace vm
